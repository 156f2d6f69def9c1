#pragma once
#include "ui/UiOnly.h"
// 264 "Teilnehmer nicht gefunden": a participant of an imported file that the
// competition does not hold; starts on taking a similar participant, and
// names the competition in text 1108.

#include "players/ui/SimNameDlg.h"

class CSimPartDlg : public CSimNameDlg
{
    Q_OBJECT
public:
    explicit CSimPartDlg(QWidget* parent = nullptr);

    QString m_strCompetition;

protected:
    bool OnInitDialog() override;
};
