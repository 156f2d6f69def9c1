#pragma once
#include "ui/UiOnly.h"
// 299 "Mannschaft nicht gefunden": a team name typed into the team players
// list that names no team; "Ja" adds it or takes the similar team selected,
// "Nein" leaves the cell.

#include "players/SimilarTeams.h"
#include "players/ui/SimNameDlg.h"

namespace zor {
class QtUiPort;
}

class CSimTeamDlg : public CSimNameDlg
{
    Q_OBJECT
public:
    explicit CSimTeamDlg(QWidget* parent = nullptr);
};

void RegisterSimTeamDialog(zor::QtUiPort& port);
