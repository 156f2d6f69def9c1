/*
 * Reads entry and game rows with SQLite statements into the plain structs of Standings.h, sorted
 * by ID, and keeps the rows of recently read stages per connection. The free functions read afresh
 * on each call. For the cache, the connection's row watch marks written row numbers as dirty, and
 * Load rereads those rows before it copies the stage out. Load first compares a key that reveals
 * changes the watch was not told of. A writer of standings takes Told, runs one UPDATE and then
 * calls Stored, which spares the reread of that row.
 */
#include "matchadmin/StandingsRows.h"

#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

using namespace zor::standings;

namespace zor::matchadmin {

// Indexed by Field, so the order must follow that enum: EntryColumnList selects in this order and
// EntryAt stores by position. A swapped pair would put values into the wrong fields without any
// error.
const char* const kStandingsEntryColumns[FieldCount] = {"Rank",
                                                        "GamesOrPointsWon",
                                                        "GamesOrPointsLost",
                                                        "SetsOrGamesWon",
                                                        "SetsOrGamesLost",
                                                        "BallsOrSetsWon",
                                                        "BallsOrSetsLost",
                                                        "TeamBallsWon",
                                                        "TeamBallsLost",
                                                        "RankCode",
                                                        "FineRankCode",
                                                        "CompareFlags",
                                                        "DirGamesOrPointsCpWon",
                                                        "DirGamesOrPointsCpLost",
                                                        "DirSetsOrGamesCpWon",
                                                        "DirSetsOrGamesCpLost",
                                                        "DirBallsOrSetsCpWon",
                                                        "DirBallsOrSetsCpLost",
                                                        "DirTeamBallsCpWon",
                                                        "DirTeamBallsCpLost",
                                                        "RandomCode",
                                                        "TTRValue"};

namespace {

// Offset of SetsWon from the game's ID column: six leading columns and seven pairs of set scores
// give 6 + 14 = 20.
constexpr int kAfterSets = 6 + 2 * kSetCount;
// 20 + 5 = 25 columns; ReadGamesAgain finds the column it appends after them by this count.
constexpr int kGameColumns = kAfterSets + 5;  // ... SetPtsLost, OnlyForClickTT

// RowWritten compares against the same table names, so a name changed here must change there too,
// or writes would no longer mark rows dirty.
QString EntryTable(bool team)
{
    return team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers");
}

QString GameTable(bool team)
{
    return team ? QStringLiteral("TeamMatches") : QStringLiteral("Games");
}

// A small integer column as the record sets bind it (short, NULL kept).
Value ShortAt(const zor::dao::Statement& s, int col)
{
    // Values outside the range of short wrap: 40000 is read as -25536. Stored narrows in the same
    // way, so a value taken over from a writer equals the one a read would give.
    return s.IsNull(col) ? std::nullopt : Value(short(s.Int64(col)));
}

long LongAt(const zor::dao::Statement& s, int col)
{
    // NULL becomes 0, which is how Game expresses an empty side; other values are cut to 32 bits.
    return s.IsNull(col) ? 0 : long(qint32(s.Int64(col)));
}

QString EntryColumnList()
{
    QString sql = QStringLiteral("ID");
    for (const char* column : kStandingsEntryColumns)
        sql += QStringLiteral(", [%1]").arg(QLatin1String(column));
    return sql;
}

// first is the column holding the ID, with the fields right behind it. It is 0 for a plain read
// and 1 where SubCompID or rowid is selected in front.
Entry EntryAt(const zor::dao::Statement& s, int first)
{
    Entry e;
    e.id = LongAt(s, first);
    for (int f = 0; f < FieldCount; ++f)
        e.f[f] = ShortAt(s, first + f + 1);
    return e;
}

QString GameColumnList()
{
    QString sql = QStringLiteral("ID, RefID1, RefID2, Round, ResultWon, ResultLost");
    // Both markers in the text are replaced by the same number, so s = 1 gives Set1Won, Set1Lost.
    // GameAt relies on this alternation of won and lost.
    for (int s = 1; s <= kSetCount; ++s)
        sql += QStringLiteral(", Set%1Won, Set%1Lost").arg(s);
    return sql + QStringLiteral(", SetsWon, SetsLost, SetPtsWon, SetPtsLost, OnlyForClickTT");
}

// Copies of given-up games kept for the federation export never count.
bool ExportCopyAt(const zor::dao::Statement& s, int first)
{
    // The flag is the last of the game's columns, at first + 24; NULL means an ordinary game.
    return !s.IsNull(first + kAfterSets + 4) && qint32(s.Int64(first + kAfterSets + 4)) != 0;
}

Game GameAt(const zor::dao::Statement& s, int first)
{
    Game g;
    g.id = LongAt(s, first);
    g.ref1 = LongAt(s, first + 1);
    g.ref2 = LongAt(s, first + 2);
    g.round = int(short(LongAt(s, first + 3)));
    g.won = ShortAt(s, first + 4);
    g.lost = ShortAt(s, first + 5);
    // Set k lies at first + 6 + 2k and the column after it: the first set at 6 and 7, the seventh
    // at 18 and 19, directly before SetsWon at 20.
    for (int k = 0; k < kSetCount; ++k) {
        g.setWon[k] = ShortAt(s, first + 6 + 2 * k);
        g.setLost[k] = ShortAt(s, first + 7 + 2 * k);
    }
    g.setsWon = int(short(LongAt(s, first + kAfterSets)));
    g.setsLost = int(short(LongAt(s, first + kAfterSets + 1)));
    g.setPtsWon = int(short(LongAt(s, first + kAfterSets + 2)));
    g.setPtsLost = int(short(LongAt(s, first + kAfterSets + 3)));
    return g;
}

// Puts rows read in the index's order (row numbers ascending) in ID order;
// equal IDs keep that order, as a stable sort of what was read does.
template <class Row> void SortById(std::vector<Row>& rows, std::vector<qint64>& rowNumbers)
{
    // Sorts positions instead of rows, so that one order can be applied to both vectors and each
    // row keeps its number. IDs 7, 3, 7 with row numbers 1, 2, 3 give the order 1, 0, 2, hence IDs
    // 3, 7, 7 with row numbers 2, 1, 3.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto byId = [&](size_t a, size_t b) { return rows[a].id < rows[b].id; };
    if (std::is_sorted(order.begin(), order.end(), byId))
        return;
    std::stable_sort(order.begin(), order.end(), byId);
    std::vector<Row> sorted;
    std::vector<qint64> sortedNumbers;
    sorted.reserve(rows.size());
    sortedNumbers.reserve(rows.size());
    for (size_t i : order) {
        sorted.push_back(rows[i]);
        sortedNumbers.push_back(rowNumbers[i]);
    }
    rows.swap(sorted);
    rowNumbers.swap(sortedNumbers);
}

// Takes the row out where it is, and puts its present state (if it still
// belongs to the stage) where ID and row number place it.
template <class Row>
void Replace(std::vector<Row>& rows, std::vector<qint64>& rowNumbers, qint64 rowid, const Row* present)
{
    // The row is searched by number and not by ID, because the write may have changed its ID. It
    // is not found when it is new to this stage.
    const auto at = std::find(rowNumbers.begin(), rowNumbers.end(), rowid);
    if (at != rowNumbers.end()) {
        rows.erase(rows.begin() + (at - rowNumbers.begin()));
        rowNumbers.erase(at);
    }
    // Null means that the row was deleted, belongs to another stage or is an export copy; taking
    // it out was all there was to do.
    if (!present)
        return;
    // The position follows ID, then row number, the order SortById leaves after a whole read. With
    // IDs 3, 7, 7 at row numbers 2, 1, 5, a row number 4 with ID 7 goes in before the last one.
    size_t i = 0;
    while (i < rows.size() && (rows[i].id < present->id || (rows[i].id == present->id && rowNumbers[i] < rowid)))
        ++i;
    rows.insert(rows.begin() + std::ptrdiff_t(i), *present);
    rowNumbers.insert(rowNumbers.begin() + std::ptrdiff_t(i), rowid);
}

// The address is the key of the cache among a connection's attachments.
const char kAttachmentKey = 0;

}  // namespace

// With onlyEntry set, the row is looked up by its ID alone and subComp is not consulted. The
// result is empty when nothing matches.
std::vector<Entry> ReadStandingsEntries(zor::dao::Connection& conn, bool team, long subComp, long onlyEntry)
{
    // Sorted here: ORDER BY ID made SQLite sort the rows it found by the
    // SubCompID index in a temporary tree.
    zor::dao::Statement s = conn.Prepare(
        QStringLiteral("SELECT %1 FROM [%2] WHERE %3 = ?")
            .arg(EntryColumnList(), EntryTable(team), onlyEntry ? QStringLiteral("ID") : QStringLiteral("SubCompID")));
    s.BindInt64(1, onlyEntry ? onlyEntry : subComp);
    std::vector<Entry> entries;
    while (s.Step())
        entries.push_back(EntryAt(s, 0));
    // Mostly in ID order already (the order the rows were added).
    const auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
    if (!std::is_sorted(entries.begin(), entries.end(), byId))
        std::stable_sort(entries.begin(), entries.end(), byId);
    return entries;
}

void ReadStandingsGames(zor::dao::Connection& conn, bool team, long subComp, std::vector<Game>& games)
{
    // Sorted below: ORDER BY ID made SQLite copy the 22,500 game rows of a
    // Swiss stage of 5,000 into a temporary tree and sort them.
    zor::dao::Statement s =
        conn.Prepare(QStringLiteral("SELECT %1 FROM [%2] WHERE SubCompID = ?").arg(GameColumnList(), GameTable(team)));
    s.BindInt64(1, subComp);
    // Rows are appended to what the caller passed in, and only the appended part is sorted. An
    // offset is kept because push_back may reallocate and invalidate an iterator.
    const auto first = std::ptrdiff_t(games.size());
    while (s.Step())
        if (!ExportCopyAt(s, 0))
            games.push_back(GameAt(s, 0));
    const auto byId = [](const Game& a, const Game& b) { return a.id < b.id; };
    if (!std::is_sorted(games.begin() + first, games.end(), byId))
        std::stable_sort(games.begin() + first, games.end(), byId);
}

void ReadStandingsRowsOf(zor::dao::Connection& conn, bool team, const QList<long>& subComps,
                         QHash<long, std::vector<Entry>>& entries, QHash<long, std::vector<Game>>& games)
{
    // An empty list would leave the IN clause without values, so nothing is asked and both hashes
    // stay as they were.
    if (subComps.isEmpty())
        return;
    QStringList list;
    for (long id : subComps)
        list << QString::number(id);
    const QString in = list.join(u',');
    {
        zor::dao::Statement s = conn.Prepare(QStringLiteral("SELECT SubCompID, %1 FROM [%2] WHERE SubCompID IN (%3)")
                                                 .arg(EntryColumnList(), EntryTable(team), in));
        // A sub-competition without rows gets no key, so callers have to look it up rather than
        // expect an empty vector. An ID listed twice does not double its rows, since IN tests each
        // row once.
        while (s.Step())
            entries[LongAt(s, 0)].push_back(EntryAt(s, 1));
    }
    {
        zor::dao::Statement s = conn.Prepare(QStringLiteral("SELECT SubCompID, %1 FROM [%2] WHERE SubCompID IN (%3)")
                                                 .arg(GameColumnList(), GameTable(team), in));
        while (s.Step())
            if (!ExportCopyAt(s, 1))
                games[LongAt(s, 0)].push_back(GameAt(s, 1));
    }
    // Each stage's rows came in the order of its own read (row numbers ascending); sorted as it sorts them.
    const auto entryById = [](const Entry& a, const Entry& b) { return a.id < b.id; };
    for (std::vector<Entry>& rows : entries)
        if (!std::is_sorted(rows.begin(), rows.end(), entryById))
            std::stable_sort(rows.begin(), rows.end(), entryById);
    const auto gameById = [](const Game& a, const Game& b) { return a.id < b.id; };
    for (std::vector<Game>& rows : games)
        if (!std::is_sorted(rows.begin(), rows.end(), gameById))
            std::stable_sort(rows.begin(), rows.end(), gameById);
}

CStandingsRowCache& CStandingsRowCache::Of(zor::dao::Connection& conn)
{
    // The attachment slot holds a general type, so the cast yields null both when nothing is
    // attached and when the object is of another type.
    if (auto* cache = dynamic_cast<CStandingsRowCache*>(conn.Attached(&kAttachmentKey)))
        return *cache;
    auto made = std::make_unique<CStandingsRowCache>(conn);
    // The reference is taken before the move, which leaves made empty; the object itself stays
    // where it is on the heap.
    CStandingsRowCache& cache = *made;
    conn.Attach(&kAttachmentKey, std::move(made));
    return cache;
}

CStandingsRowCache* CStandingsRowCache::Find(zor::dao::Connection& conn)
{
    return dynamic_cast<CStandingsRowCache*>(conn.Attached(&kAttachmentKey));
}

CStandingsRowCache::CStandingsRowCache(zor::dao::Connection& conn) : m_conn(conn)
{
    // From here on every told write reaches RowWritten, which keeps the count that Validate needs,
    // even while the cache is switched off.
    m_conn.AddRowWatch(this);
}

CStandingsRowCache::~CStandingsRowCache()
{
    // The connection is used here once more, so it must still be alive when the cache is
    // destroyed.
    m_conn.RemoveRowWatch(this);
}

void CStandingsRowCache::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    // Drops the kept rows at once; after switching on again, each stage is read whole on its first
    // Load.
    if (!enabled)
        m_stages.clear();
}

void CStandingsRowCache::RowWritten(int op, const char* table, qint64 rowid)
{
    // Counts rows of every table, not just the four compared below, because Validate subtracts
    // this number from all changes of the connection.
    ++m_told;
    m_lastOp = op;
    const bool teamEntries = std::strcmp(table, "CompTeams") == 0;
    const bool entries = teamEntries || std::strcmp(table, "CompPlayers") == 0;
    const bool teamGames = std::strcmp(table, "TeamMatches") == 0;
    const bool games = teamGames || std::strcmp(table, "Games") == 0;
    // The watch gives no sub-competition, so the row is marked in every kept stage of the same
    // kind. The reread sorts this out: a row moved from one stage to another leaves the first and
    // enters the second.
    for (Stage& stage : m_stages) {
        // Reset on every told write, whatever its table, so that the field speaks of the last
        // write alone.
        stage.newlyDirtyEntry = -1;
        if (entries && stage.team == teamEntries) {
            // Has to be asked before the insert, since afterwards the row is always contained.
            const bool newly = !stage.dirtyEntries.contains(rowid);
            stage.dirtyEntries.insert(rowid);
            if (newly)
                stage.newlyDirtyEntry = rowid;
        } else if (games && stage.team == teamGames) {
            stage.dirtyGames.insert(rowid);
        }
    }
}

void CStandingsRowCache::Validate()
{
    // Its input: the rows this connection changed and did not tell (a table emptied at once went by unseen).
    const zor::dao::ReadKey now = zor::dao::ReadKey::OfOthersInTransaction(m_conn, m_conn.TotalChanges() - m_told);
    // Told writes raise both numbers and leave their difference alone: 120 changes with 100 told
    // gives 20, and five more told writes give 125 - 105 = 20. A further 30 untold changes make it
    // 50, the key differs and the stages go.
    if (!m_checked.IsCurrent(now))
        m_stages.clear();
    m_checked.Keep(now);
}

// The returned reference holds only until m_stages next changes, as erasing and adding move the
// elements of the vector.
CStandingsRowCache::Stage& CStandingsRowCache::StageOf(bool team, long subComp)
{
    for (Stage& stage : m_stages)
        if (stage.team == team && stage.subComp == subComp) {
            stage.used = ++m_uses;
            return stage;
        }
    // The stage with the smallest use number gives way. If four stages were used as 1 to 4 and the
    // first is asked for again as 5, a new stage replaces the one with number 2.
    if (int(m_stages.size()) >= kStages)
        m_stages.erase(std::min_element(m_stages.begin(), m_stages.end(),
                                        [](const Stage& a, const Stage& b) { return a.used < b.used; }));
    Stage stage;
    stage.team = team;
    stage.subComp = subComp;
    stage.used = ++m_uses;
    m_stages.push_back(std::move(stage));
    ReadWhole(m_stages.back());
    return m_stages.back();
}

void CStandingsRowCache::ReadWhole(Stage& stage)
{
    stage.entries.clear();
    stage.entryRows.clear();
    stage.games.clear();
    stage.gameRows.clear();
    // The whole read below covers every pending row, so none has to be read again singly.
    stage.dirtyEntries.clear();
    stage.dirtyGames.clear();
    {
        zor::dao::Statement s = m_conn.Prepare(QStringLiteral("SELECT rowid, %1 FROM [%2] WHERE SubCompID = ?")
                                                   .arg(EntryColumnList(), EntryTable(stage.team)));
        s.BindInt64(1, stage.subComp);
        while (s.Step()) {
            // Number and entry are added as a pair, as the two vectors must stay parallel for
            // SortById, Replace and Stored.
            stage.entryRows.push_back(s.Int64(0));
            stage.entries.push_back(EntryAt(s, 1));
        }
    }
    SortById(stage.entries, stage.entryRows);
    {
        zor::dao::Statement s = m_conn.Prepare(QStringLiteral("SELECT rowid, %1 FROM [%2] WHERE SubCompID = ?")
                                                   .arg(GameColumnList(), GameTable(stage.team)));
        s.BindInt64(1, stage.subComp);
        while (s.Step()) {
            // Skipped before either vector grows, so the numbers and games stay parallel.
            if (ExportCopyAt(s, 1))
                continue;
            stage.gameRows.push_back(s.Int64(0));
            stage.games.push_back(GameAt(s, 1));
        }
    }
    SortById(stage.games, stage.gameRows);
}

void CStandingsRowCache::ReadEntriesAgain(Stage& stage)
{
    // The condition on SubCompID is selected as a column rather than put into WHERE, and the row
    // is found by its number alone.
    zor::dao::Statement s = m_conn.Prepare(QStringLiteral("SELECT rowid, %1, SubCompID = ?2 FROM [%2] WHERE rowid = ?1")
                                               .arg(EntryColumnList(), EntryTable(stage.team)));
    // Takes the numbers out and leaves the stage's set empty in one step.
    const QSet<qint64> rows = std::exchange(stage.dirtyEntries, {});
    for (qint64 rowid : rows) {
        s.BindInt64(1, rowid);
        s.BindInt64(2, stage.subComp);
        std::optional<Entry> present;
        // Column 0 is the row number, 1 the ID and 2 to 23 the 22 fields, so the comparison stands
        // at FieldCount + 2 = 24. It is NULL when SubCompID is NULL, which counts as not
        // belonging; Step gives no row when it was deleted.
        if (s.Step() && !s.IsNull(FieldCount + 2) && s.Int64(FieldCount + 2) != 0)
            present = EntryAt(s, 1);
        // SQLite accepts new bindings only after a reset, so this must come before the next row
        // number is bound.
        s.Reset();
        Replace(stage.entries, stage.entryRows, rowid, present ? &*present : nullptr);
    }
}

void CStandingsRowCache::ReadGamesAgain(Stage& stage)
{
    zor::dao::Statement s = m_conn.Prepare(QStringLiteral("SELECT rowid, %1, SubCompID = ?2 FROM [%2] WHERE rowid = ?1")
                                               .arg(GameColumnList(), GameTable(stage.team)));
    const QSet<qint64> rows = std::exchange(stage.dirtyGames, {});
    for (qint64 rowid : rows) {
        s.BindInt64(1, rowid);
        s.BindInt64(2, stage.subComp);
        std::optional<Game> present;
        // The comparison follows the row number and 25 game columns, at index 26. A game that has
        // become an export copy is treated like a deleted one, and one that no longer is a copy is
        // inserted.
        if (s.Step() && !s.IsNull(kGameColumns + 1) && s.Int64(kGameColumns + 1) != 0 && !ExportCopyAt(s, 1))
            present = GameAt(s, 1);
        s.Reset();
        Replace(stage.games, stage.gameRows, rowid, present ? &*present : nullptr);
    }
}

bool CStandingsRowCache::Load(bool team, long subComp, std::vector<Entry>& entries, std::vector<Game>& games)
{
    // Outside a transaction another instance may write between two reads.
    if (!m_enabled || sqlite3_get_autocommit(m_conn.Handle()))
        return false;
    // Must precede StageOf: it may clear m_stages, which would leave the reference below dangling.
    Validate();
    Stage& stage = StageOf(team, subComp);
    // Exactly 256 dirty rows are still read singly, 257 lead to a whole read. Rows of other stages
    // of the same kind are included in this count.
    if (stage.dirtyEntries.size() + stage.dirtyGames.size() > kRowsReadAgain) {
        ReadWhole(stage);
    } else {
        if (!stage.dirtyEntries.isEmpty())
            ReadEntriesAgain(stage);
        if (!stage.dirtyGames.isEmpty())
            ReadGamesAgain(stage);
    }
    // Copies are handed out, so the caller can recalculate on them without altering the kept rows.
    entries = stage.entries;
    games = stage.games;
    return true;
}

void CStandingsRowCache::Stored(bool team, long subComp, const Entry& written, qint64 toldBefore)
{
    // toldBefore is the value of Told just before the statement, so exactly one row, and an
    // updated one, must have been told since. On this and every later early return the row simply
    // stays dirty and the next Load reads it from the file.
    if (m_told != toldBefore + 1 || m_lastOp != SQLITE_UPDATE)
        return;
    for (Stage& stage : m_stages) {
        if (stage.team != team || stage.subComp != subComp)
            continue;
        // The binary search relies on the ID order of the entries. Among equal IDs it finds the
        // first; if another of them was written, the comparison of row numbers below declines.
        const auto at = std::lower_bound(stage.entries.begin(), stage.entries.end(), written.id,
                                         [](const Entry& e, long id) { return e.id < id; });
        if (at == stage.entries.end() || at->id != written.id)
            return;
        const qint64 rowid = stage.entryRows[size_t(at - stage.entries.begin())];
        // Dirty before this write: something else changed the row as well.
        if (stage.newlyDirtyEntry != rowid)
            return;
        // TTRValue is read only for the standings, so the kept value stays. The others are
        // narrowed to short as ShortAt does, which makes the entry equal to one read back.
        for (int f = 0; f < FieldCount; ++f)
            if (f != TTRValue)
                at->f[f] = written.f[f] ? Value(short(*written.f[f])) : std::nullopt;
        // The kept entry now matches the row, so the reread is spared. Other kept stages still
        // hold the row as dirty and check it on their own next Load.
        stage.dirtyEntries.remove(rowid);
        stage.newlyDirtyEntry = -1;
        return;
    }
}

}  // namespace zor::matchadmin
