/*
 * Answers small questions for line-ups from the document and the user's profile, such as the game
 * counts of a play system, the team behind an entry and the label of a row. CheckPlaySystem builds
 * on LoadPlayCounts and adds the message for the user. RowLabel leaves the row arithmetic to
 * CLineupLayout and takes the wording from the team games.
 */
#include "games/lineups/LineupCommon.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

namespace zor::lineups {

bool LoadPlayCounts(CZorDocument* doc, int code, PlayCounts& counts)
{
    counts = PlayCounts{};
    CMatchesAdmin admin(doc);
    // Read into a local first, so a failed lookup that filled some of the numbers still leaves
    // counts at its defaults.
    PlayCounts read;
    read.code = code;
    if (!admin.TeamGames().GetNumOfGamesAndPlayers(code, read.games, read.singles, read.doubles, read.mixed,
                                                   &read.womenSingles, &read.womenDoubles))
        return false;
    counts = read;
    return true;
}

bool CheckPlaySystem(CZorDocument* doc, int code, PlayCounts& counts)
{
    // For a CZorDoc its own check comes first; when that refuses, no second message is shown here
    // and counts stays as passed in.
    if (auto* zorDoc = dynamic_cast<CZorDoc*>(doc); zorDoc && !zorDoc->CheckTeamPlaySystem(code))
        return false;
    if (LoadPlayCounts(doc, code, counts))
        return true;
    AfxMessageBox(zor::FormatString(IDS_BAD_PLAY_SYSTEM, QString::number(code)) + QStringLiteral("\n\n") +
                      zor::LoadString(IDS_PRESS_F1),
                  MB_OK, IDS_BAD_PLAY_SYSTEM);
    return false;
}

long TeamOfEntry(CZorDocument* doc, long entryID)
{
    if (entryID <= 0)
        return 0;
    CCompParticipantsSet set(doc, doc->GetDatabase());
    matchadmin::OpenWhere(set, matchadmin::IdCriteria(entryID));
    return set.IsEOF() ? 0 : matchadmin::ValueOr(set, set.m_PartID1);
}

bool NoTeamDoubles()
{
    CRegistry reg;
    return reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("NoTeamDouble"), 0) != 0;
}

// With 4 singles the first double takes rows 4 and 5: offset 0 is labelled, offset 1 returns an
// empty text.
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
