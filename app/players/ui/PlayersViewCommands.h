#pragma once
#include "ui/UiOnly.h"
// The players view's commands: it maps them through the view's command map
// (the printouts and the print choice, the optional columns, the filter and
// its dialog, the player data commands on the selected rows) and runs them
// over what the view gives them (IPlayersViewHost). It keeps what the filter dialog was answered
// last (the values and the club and team typed), so it opens with them again.

#include "kit/ui/CommandMap.h"
#include "players/PlayersFilter.h"

#include <QString>

class IPlayersViewHost;

class CPlayersViewCommands
{
public:
    CPlayersViewCommands(IPlayersViewHost& view, const zor::kit::CommandMap& map);

    // Shows or hides one optional column (its menu command).
    void ToggleColumn(int column);
    // The filter dialog; its answer filters the list.
    void OnFilter();
    // The player data commands (players/PlayerDataCommandIds.h) on the selected rows (PlayersViewData.cpp).
    void OnDataCommand(unsigned id);

private:
    void mapPrintCommands();
    void mapColumnCommands();
    void mapFilterAndDataCommands();
    // The pop-up of the print or preview commands at the mouse pointer.
    void showPrintChoice(bool preview);

    IPlayersViewHost& m_view;
    zor::kit::CommandMap m_map;
    players::FilterValues m_filterValues;
    QString m_filterClub, m_filterTeam;
};
