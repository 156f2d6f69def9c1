#pragma once
#include "ui/UiOnly.h"
// The teams view's commands: it maps them through the view's command map (the
// column sets and optional columns, the filter and its dialog, the flag, class and TTR
// commands on the selected teams, the commands on whole teams, the printouts)
// and runs those on teams through the core's CTeamCommands and CTeamBuilding,
// over the view's public API; the view's list and count follow each run.

#include "clubs/TeamCommands.h"
#include "kit/ui/CommandMap.h"

#include <QList>

class CTeamsView;

class CTeamsViewCommands
{
public:
    CTeamsViewCommands(CTeamsView& view, const zor::kit::CommandMap& map);

    // The filter dialog, and "Ungefiltert" (the class stays).
    void OnFilter();
    void OnUnfiltered();
    // The commands on the selected teams.
    void OnFlagCommand(zor::clubs::TeamFlag flag, bool set);
    void OnClassCommand(bool set);
    void OnTTRCommand(bool update);
    // The commands on whole teams: assign players, check, build, rename.
    void OnAssignPlayers();
    void OnEditLineUps();
    void OnCheckTeams();
    void OnBuildTeams();
    void OnRenameTeams();
    // After teams were marked as paid: the offer of their receipts
    // ("PrintEntryFeeAfterPaid" of the players' settings).
    void OfferReceipts(const QList<long>& teams);

private:
    void mapColumnCommands();
    void mapSelectionCommands();
    void mapHideCommands();
    void mapTeamCommands();
    void afterRun(const zor::clubs::TeamRun& run);

    CTeamsView& m_view;
    zor::kit::CommandMap m_map;
};
