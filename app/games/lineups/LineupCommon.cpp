#include "games/lineups/LineupCommon.h"

#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"

namespace zor::lineups {

bool LoadPlayCounts(CZorDocument* doc, int code, PlayCounts& counts)
{
    counts = PlayCounts{};
    CMatchesAdmin admin(doc);
    PlayCounts read;
    read.code = code;
    if (!admin.TeamGames().GetNumOfGamesAndPlayers(code, read.games, read.singles, read.doubles, read.mixed,
                                                   &read.womenSingles, &read.womenDoubles))
        return false;
    counts = read;
    return true;
}

bool NoTeamDoubles()
{
    CRegistry reg;
    return reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("NoTeamDouble"), 0) != 0;
}

QString RowLabel(CZorDocument* doc, const CLineupLayout& layout, int row, short groupCode, char letter)
{
    // A pair is named once, on its first row.
    if (layout.SectionOf(row) != Section::Singles && (row - layout.FirstRow(layout.SectionOf(row))) % 2 == 1)
        return QString();
    CMatchesAdmin admin(doc);
    return admin.TeamGames().GetGameTypeText(layout.Counts().code, layout.KindOf(row), layout.NumberOf(row), groupCode,
                                             letter);
}

}  // namespace zor::lineups
