#pragma once
#include "ui/UiOnly.h"
// 252 "Verein laut Q-TTR-Liste falsch": the not-found dialog with the choice
// of what "Ja" does: give the player the list's club (0), adapt the club name
// to the list's (1), or keep the club as correct (2, needs no candidate).

#include "players/ui/NotFndInListDlg.h"

class CClubNotFndInListDlg : public CNotFndInListDlg
{
    Q_OBJECT
public:
    CClubNotFndInListDlg(const QString& entry, const QStringList& candidates, QWidget* parent = nullptr);

    int m_nChoice = 0;  // in and out

    bool IsNewClubChosen() const { return m_nChoice == 0; }
    bool IsAdaptClubChosen() const { return m_nChoice == 1; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool NeedsNoCandidate() const override;
};
