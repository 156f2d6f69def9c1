/*
 * Fills the sheet tables of a round-robin stage. LoadGroupPlan determines the groups and the
 * largest group size s, gives every group s rows and s * s cells, and then has games and entries
 * read in bulk. loadEntries puts the entries into rows and returns each group's map from position
 * to entry, which loadCells needs to turn pairs of positions into cells. Rows are filled in
 * reading order while cells go by position, so sorting by rank moves rows without moving results.
 */
#include "drawsheets/GroupSheetLoader.h"

#include "dao/DaoDefs.h"
#include "document/ZorDoc.h"
#include "drawsheets/GroupGameIndex.h"
#include "drawsheets/GroupGameList.h"
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <algorithm>

namespace zor::drawsheets {

namespace {

// A recordset recognises a field by the address of its member, so both values come by reference
// and have to be members of set itself; a copy would not be recognised.
bool groupPairSet(const CDaoRecordset& set, const short& won, const short& lost)
{
    return !set.IsFieldNull(&won) && !set.IsFieldNull(&lost);
}

// Gives an empty text when either half is null, so a half-filled sum never shows as if the other
// half were 0.
QString groupPair(const CDaoRecordset& set, const short& won, const short& lost)
{
    return groupPairSet(set, won, lost) ? zor::Sprintf(QStringLiteral("%hd:%hd"), int(won), int(lost)) : QString();
}

}  // namespace

// The result is also false when only the standings are wanted; the tables are sized by then, but
// no entries or games have been read into them.
bool CGroupSheetLoader::LoadGroupPlan(long compID, long subCompID, int groupCnt)
{
    m_d.m_GroupNums.clear();
    m_d.m_GroupGames.clear();
    m_d.m_GroupCnt = groupCnt;
    if (groupCnt <= 0) {
        m_d.m_GroupSizes.clear();
        m_d.ClearTables();
        return false;
    }
    CZorDoc* doc = m_loader.Doc();
    QList<Group> groups;
    // When the loader already holds the stage's groups they are used as they are and the query is
    // saved. Both branches have to yield the same order and the same clamped sizes, because a
    // group's place in this list decides its slots.
    if (const StageGroupRows* known = m_loader.KnownGroups(compID)) {
        // As the set below reads them: by group number, none first.
        QList<StageGroupRows::Row> rows;
        for (const StageGroupRows::Row& row : known->rows)
            if (!subCompID || row.id == subCompID)
                rows << row;
        // Numbers 2, none, 1 become none, 1, 2. When only one of the two rows has a number, the
        // one without goes first.
        std::stable_sort(rows.begin(), rows.end(), [](const StageGroupRows::Row& a, const StageGroupRows::Row& b) {
            return a.hasNumber != b.hasNumber ? !a.hasNumber : a.number < b.number;
        });
        for (const StageGroupRows::Row& row : std::as_const(rows))
            groups << Group{row.id, row.number, std::max(row.participants, 0)};
    } else {
        CSubCompetitionsSet subs(doc, doc->GetDatabase());
        subs.m_strFilter = subCompID ? zor::Sprintf(QStringLiteral("CompID = %ld And ID = %ld"), compID, subCompID)
                                     : zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
        subs.m_strSort = QStringLiteral("GroupNum");
        subs.Open(dbOpenSnapshot);
        for (; !subs.IsEOF(); subs.MoveNext()) {
            Group group;
            group.id = subs.m_ID;
            group.number = subs.IsFieldNull(&subs.m_GroupNum) ? 0 : subs.m_GroupNum;
            // A null or negative count becomes 0, as the sizes are multiplied into table lengths
            // below.
            group.size = subs.IsFieldNull(&subs.m_ParticipCnt) ? 0 : std::max<int>(subs.m_ParticipCnt, 0);
            groups << group;
        }
    }
    int s = 0;
    for (const Group& group : std::as_const(groups)) {
        s = std::max(s, group.size);
        m_d.m_GroupNums << unsigned(group.number);
    }
    m_d.m_MaxGroupSize = s;
    const int n = int(groups.size());
    m_d.m_GroupSizes = QList<unsigned>(n, 0);
    // Groups of 4 and 3 entries give s = 4 and n = 2, so 8 rows and 32 cells. The last cell of the
    // second group is 4 * (4 * 1 + 3) + 3 = 31; the smaller group simply leaves its fourth row and
    // column unused.
    m_d.ResizeRows(n * s);
    m_d.ResizeCells(n * s * s);
    m_d.m_GroupGames = QList<QList<CMatchPlanData::GroupGame>>(n);
    // The rows of all groups are read at once (a set per group opened and
    // searched per cell was most of the time of a stage of many groups).
    QList<long> ids;
    // This runs for each group before any entry or game is read, and ahead of the standings-only
    // return, so that case gets it too.
    for (const Group& group : std::as_const(groups)) {
        m_loader.SumsBeforeReading(compID, group.id, kGroupPlan);
        ids << group.id;
    }
    if (m_loader.StandingsOnly())
        return false;
    CSheetTexts texts(doc, kGroupPlan);
    CGroupGameIndex index;
    index.Read(doc, ids, texts);
    // Starting from 0 keeps out the -1 that an empty group without games yields.
    m_d.m_GroupRoundCnt = 0;
    for (const Group& group : std::as_const(groups))
        m_d.m_GroupRoundCnt = std::max(m_d.m_GroupRoundCnt, index.HighestRound(group.id, group.size));
    // loadEntries has to come first: it fills storedNames, which spares the game list a second
    // read of the same entries, and it returns the positions the cells are found by.
    QHash<long, QString> storedNames;
    const QList<QMap<int, long>> byPosition = loadEntries(groups, s, texts, storedNames);
    const QHash<long, QList<CMatchPlanData::GroupGame>> lists = CGroupGameList(doc).Read(index, storedNames);
    // A group's index is its place among the loaded groups: numbers with
    // gaps, or one group alone, still land inside the tables.
    for (int g = 0; g < n; ++g) {
        m_d.m_GroupSizes[g] = unsigned(groups[g].size);
        m_d.m_GroupGames[g] = lists.value(groups[g].id);
    }
    for (int g = 0; g < n; ++g)
        loadCells(groups[g].id, byPosition[g], g, s, index);
    return true;
}

// Walks the entries twice: first to collect names and persons so that the persons are read in one
// go, then to place each entry in a row.
QList<QMap<int, long>> CGroupSheetLoader::loadEntries(const QList<Group>& groups, int s, CSheetTexts& texts,
                                                      QHash<long, QString>& storedNames)
{
    const int n = int(groups.size());
    QHash<long, int> indexOf;
    QList<long> ids;
    for (int g = 0; g < n; ++g) {
        indexOf.insert(groups[g].id, g);
        ids << groups[g].id;
    }
    QList<QMap<int, long>> byPosition(n);  // per group: position -> entry
    QList<int> placed(n, 0);               // per group: rows placed so far
    QList<QStringList> unplaced(n);
    // Without groups the filter below would hold an empty "In ()".
    if (n == 0)
        return byPosition;
    const bool team = texts.IsTeamTournament();
    CZorDoc* doc = m_loader.Doc();
    CCompParticipantsSet entry(doc, doc->GetDatabase());
    entry.m_strFilter = QStringLiteral("SubCompID In (%1)").arg(SubCompIdList(ids));
    // The reading order becomes the row order within a group, so this choice alone decides whether
    // the sheet lists entries by rank or by position.
    entry.m_strSort = m_loader.Choices().m_SortForRanks ? QStringLiteral("IsNull(Rank) Desc,Rank,Position")
                                                        : QStringLiteral("Position");
    // Held as read (one statement): the rows are walked twice, names after the persons.
    entry.Open(dbOpenSnapshot);
    // The persons of every entry read at once, then the entries named.
    QList<long> persons;
    for (; !entry.IsEOF(); entry.MoveNext()) {
        storedNames.insert(entry.m_ID, entry.IsFieldNull(&entry.m_Name) ? QString() : entry.m_Name);
        persons << entry.m_PartID1;
        if (!entry.IsFieldNull(&entry.m_PartID2))
            persons << entry.m_PartID2;
    }
    texts.ReadEntryPersons(persons);
    // Each row added its first person, so an empty list means an empty set, where there is no
    // first record to go back to.
    if (!persons.isEmpty())
        entry.MoveFirst();
    for (; !entry.IsEOF(); entry.MoveNext()) {
        // A row whose group is not among those loaded gives -1 and is passed over.
        const int g = indexOf.value(entry.IsFieldNull(&entry.m_SubCompID) ? 0 : entry.m_SubCompID, -1);
        if (g < 0)
            continue;
        const Group& group = groups[g];
        const QString name = texts.GetEntryName(entry);
        const int a = entry.IsFieldNull(&entry.m_Position) ? 0 : entry.m_Position;
        // An entry needs a free row and a position from 1 to the group's size that nobody holds
        // yet; a null position counts as 0 and fails. In a group of 4, positions 1, 2, 2, 5 place
        // the first two entries and report the other two, so the first one read keeps a disputed
        // position.
        if (placed[g] >= group.size || a < 1 || a > group.size || byPosition[g].contains(a)) {
            unplaced[g] << zor::FormatString(IDS_PLAN_UNPLACED_ENTRY, group.number, name, a);
            continue;
        }
        byPosition[g].insert(a, entry.m_ID);
        // The third entry placed in the second group with s = 4 goes to row 4 * 1 + 2 = 6,
        // whatever its position is.
        const int row = RowSlot(s, g, placed[g]++);
        m_d.m_Slots[row].Name = name;
        m_d.m_Slots[row].PosText = CSheetTexts::GetEntryClub(entry);
        m_d.m_Slots[row].PartID = entry.m_ID;
        m_d.m_Slots[row].Position = a;
        m_d.m_Slots[row].SetsText = groupPair(entry, entry.m_SetsOrGamesWon, entry.m_SetsOrGamesLost);
        m_d.m_Slots[row].PointsText = groupPair(entry, entry.m_GamesOrPointsWon, entry.m_GamesOrPointsLost);
        const bool ranked = !entry.IsFieldNull(&entry.m_Rank);
        m_d.m_Slots[row].RankText = ranked ? zor::Sprintf(QStringLiteral("%hd"), int(entry.m_Rank)) : QString();
        const int flags = entry.IsFieldNull(&entry.m_CompareFlags) ? 0 : entry.m_CompareFlags;
        const bool setsSum = groupPairSet(entry, entry.m_BallsOrSetsWon, entry.m_BallsOrSetsLost);
        // Worked out even when a half is null, but used only behind setsSum. Sums of 9 and 5 give
        // 4, the other way round -4.
        const int setsDiff = entry.m_BallsOrSetsWon - entry.m_BallsOrSetsLost;
        // The higher the compare flags, the more notes are made. The slot matters because the
        // painter has fixed places: for teams TieBreak1, 2 and 3 stand under the first sum, the
        // second sum and the rank; otherwise TieBreak2 and 3 stand under the two sums and
        // TieBreak1 stays empty.
        if (team) {
            if (flags > 1 && setsSum)
                m_d.m_Slots[row].TieBreak1 = zor::FormatString(IDS_PLAN_SETS, setsDiff);
            if (flags > 2 && groupPairSet(entry, entry.m_TeamBallsWon, entry.m_TeamBallsLost))
                m_d.m_Slots[row].TieBreak2 =
                    zor::FormatString(IDS_PLAN_BALLS, entry.m_TeamBallsWon - entry.m_TeamBallsLost);
            // For teams this note is drawn under the rank, so it is made only for an entry that
            // has one.
            if (flags > 3 && ranked &&
                groupPairSet(entry, entry.m_DirGamesOrPointsCpWon, entry.m_DirGamesOrPointsCpLost))
                m_d.m_Slots[row].TieBreak3 = zor::FormatString(IDS_PLAN_DIRECT, int(entry.m_DirGamesOrPointsCpWon),
                                                               int(entry.m_DirGamesOrPointsCpLost));
        } else {
            if (flags > 1 && setsSum)
                m_d.m_Slots[row].TieBreak2 = zor::FormatString(IDS_PLAN_BALLS, setsDiff);
            if (flags > 3 && groupPairSet(entry, entry.m_DirGamesOrPointsCpWon, entry.m_DirGamesOrPointsCpLost))
                m_d.m_Slots[row].TieBreak3 = zor::FormatString(IDS_PLAN_DIRECT, int(entry.m_DirGamesOrPointsCpWon),
                                                               int(entry.m_DirGamesOrPointsCpLost));
        }
        // Marks the diagonal, where an entry would meet itself. Positions nobody was placed on get
        // no star.
        m_d.m_Cells[CellSlot(s, g, a, a)].CellText = QStringLiteral("*");
    }
    // Listed group by group, as the groups are loaded.
    for (const QStringList& list : std::as_const(unplaced))
        m_loader.Outcome().m_Unplaced << list;
    return byPosition;
}

// The map iterates by ascending position and second starts after first, so each pair is visited
// once and both of its cells are filled together.
void CGroupSheetLoader::loadCells(long subCompID, const QMap<int, long>& byPosition, int g, int s,
                                  const CGroupGameIndex& index)
{
    for (auto first = byPosition.cbegin(); first != byPosition.cend(); ++first) {
        for (auto second = std::next(first); second != byPosition.cend(); ++second) {
            bool swapped = false;
            const CGroupGameIndex::Game* game = index.FindPair(subCompID, first.value(), second.value(), swapped);
            if (!game)
                continue;
            // With s = 4, positions 1 and 3 of the second group give ab = 4 * (4 + 0) + 2 = 18 and
            // ba = 4 * (4 + 2) + 0 = 24.
            const int ab = CellSlot(s, g, first.key(), second.key());
            const int ba = CellSlot(s, g, second.key(), first.key());
            // The stored text is seen from the game's first side; it is turned here when the entry
            // of row ab is the second side, and turned once more for ba.
            const QString result = swapped ? CSheetTexts::SwapResultText(game->result) : game->result;
            m_d.m_Cells[ab].CellText = result;
            m_d.m_Cells[ba].CellText = CSheetTexts::SwapResultText(result);
            if (game->hasTable)
                m_d.m_Cells[ab].Table = m_d.m_Cells[ba].Table = game->tables;
            if (game->hasStart)
                m_d.m_Cells[ab].StartTime = m_d.m_Cells[ba].StartTime = game->startTime;
            m_d.m_ShownGames.insert(game->id, game->shown);
            // The sign tells which side the row's entry is on: negative means the second side.
            // Game 57 with the column's entry first gives -57 in ab and 57 in ba. m_ShownGames is
            // keyed by the positive ID, so a look-up from a cell has to drop the sign.
            m_d.m_Cells[ab].GameID = swapped ? -game->id : game->id;
            m_d.m_Cells[ba].GameID = -m_d.m_Cells[ab].GameID;
            m_d.m_Cells[ab].TakenOver = m_d.m_Cells[ba].TakenOver = game->takenOver ? 1 : 0;
        }
    }
}

}  // namespace zor::drawsheets
