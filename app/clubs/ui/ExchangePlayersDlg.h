#pragma once
#include "ui/UiOnly.h"
// The player lists of the federation exchange (270 after an import, 267 after
// an export): one row per entry, the competition above its first player, the
// columns fitted to the list once it has its real width.

#include "players/ui/PlayersDlg.h"

#include <QStringList>

class CExchangePlayersDlg : public CPlayersDlg
{
    Q_OBJECT
public:
    CExchangePlayersDlg(unsigned templateId, const QString& section, const QStringList& competitions,
                        const QStringList& players, QWidget* parent);

protected:
    bool OnInitDialog() override;

private:
    const QStringList m_competitions;
    const QStringList m_players;
};
