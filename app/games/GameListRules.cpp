#include "games/GameListRules.h"

#include "games/GameListCommandIds.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"

namespace gamelist {

bool HintRefills(long hint)
{
    constexpr long kShown = hint::Competitions | hint::Clubs | hint::Participants | hint::CompParticipants |
                            hint::Games | hint::Results | hint::EntryNames;  // 0xDE
    constexpr long kLists = hint::Tables | hint::GameLists | hint::Teams | hint::sender::GameList;  // 0x20F800
    return (hint & kShown) != 0 || (hint & kLists) != 0;
}

CRefreshGate::Action CRefreshGate::OnHint(long hint, bool editorOpen)
{
    if (!HintRefills(hint))
        return Ignore;
    if (editorOpen) {
        m_bRefreshNeeded = true;
        return Marked;
    }
    return FillNow;
}

bool CRefreshGate::TakeMark()
{
    const bool marked = m_bRefreshNeeded;
    m_bRefreshNeeded = false;
    return marked;
}

QList<unsigned> CommandsRemovedFor(int tourneyKind)
{
    using namespace gamecmd;
    if (tourneyKind == TOURNEY_KIND_TEAM)
        return {PrintReferee, PreviewReferee, OptionsReferee, Sets3, Sets5, Sets7, SetsHide};
    return {PrintSheets, PreviewSheets, OptionsSheets, EnterResult, DeleteLineUps, SetsTeam};
}

int ColumnOfCommand(unsigned command)
{
    switch (command) {
    case gamecmd::ColCompetition: return ColCompetition;
    case gamecmd::ColGroup: return ColGroup;
    case gamecmd::ColRound: return ColRound;
    case gamecmd::ColMatchNum: return ColMatchNum;
    case gamecmd::ColStartTime: return ColStartTime;
    case gamecmd::ColCallable: return ColCallable;
    case gamecmd::ColPrinted: return ColPrinted;
    case gamecmd::SetsTeam: return ColSet1;
    default: return -1;
    }
}

unsigned CommandOfColumn(int column)
{
    for (unsigned c = gamecmd::ColCompetition; c <= gamecmd::ColPrinted; ++c)
        if (ColumnOfCommand(c) == column)
            return c;
    return 0;
}

unsigned SetColumnsAfter(unsigned hidden, int sets)
{
    const unsigned wanted = sets == 3 ? 0xF0000u : sets == 5 ? 0xC0000u : 0u;
    const unsigned current = hidden & kSetColumns;
    const unsigned sets_ = current == wanted ? kSetColumns : wanted;
    return (hidden & ~kSetColumns) | sets_;
}

}  // namespace gamelist
