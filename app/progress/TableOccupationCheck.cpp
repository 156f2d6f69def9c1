#include "progress/TableOccupationCheck.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QHash>
#include <QStringList>

namespace zor::progress {

namespace {

struct Tables
{
    QString games, entries, persons;
};

Tables TablesOf(CZorDocument* doc)
{
    if (doc->GetTourneyKind() == TOURNEY_KIND_TEAM)
        return {QStringLiteral("TeamMatches"), QStringLiteral("CompTeams"), QStringLiteral("Teams")};
    return {QStringLiteral("Games"), QStringLiteral("CompPlayers"), QStringLiteral("Persons")};
}

// A game at a table with the persons of its sides (0 for none).
struct Seated
{
    long id = 0, table1 = 0, table2 = 0;
    long persons[4] = {};
};

enum class Verdict { Sound, Stale, Undecided };

// Every table with the game it names, 0 for none. Two columns read straight: F5 asks this after every change.
QHash<long, long> ReadMarks(zor::dao::Connection& conn)
{
    QHash<long, long> marked;
    zor::dao::Statement set = conn.Prepare(QStringLiteral("SELECT TableNum, MatchID FROM Tables"));
    while (set.Step())
        marked.insert(long(set.Int64(0)), set.IsNull(1) ? 0 : long(set.Int64(1)));
    return marked;
}

// The games as the reallocation calls them again: a game whose tables are equal or missing is refused and
// marks nothing; of two games naming one table the later marks it. Games in Table1 order are called as they
// come (ordered); in any other order a table named twice leaves the answer to the scan.
Verdict Compare(zor::dao::Connection& conn, const QString& persons, const QHash<long, long>& marked,
                const std::vector<Seated>& games, bool ordered)
{
    QHash<long, long> due;
    QHash<long, int> busy;
    const auto mark = [&](long table, long game) {
        if (!ordered && due.contains(table))
            return false;
        due.insert(table, game);
        return true;
    };
    for (const Seated& g : games) {
        if (g.table1 == g.table2 || !marked.contains(g.table1) || (g.table2 > 0 && !marked.contains(g.table2)))
            continue;
        if (!mark(g.table1, g.id) || (g.table2 > 0 && !mark(g.table2, g.id)))
            return Verdict::Undecided;
        for (long person : g.persons)
            if (person > 0)
                ++busy[person];
    }
    for (auto it = marked.cbegin(); it != marked.cend(); ++it)
        if (it.value() != due.value(it.key(), 0))
            return Verdict::Stale;
    // The reallocation empties positive counters and counts from there.
    zor::dao::Statement set =
        conn.Prepare(QStringLiteral("SELECT ID, Active FROM ") + persons + QStringLiteral(" WHERE Active <> 0"));
    while (set.Step()) {
        const int active = int(set.Int64(1));
        const int count = busy.take(long(set.Int64(0)));
        if (active != (active < 0 ? active : 0) + count)
            return Verdict::Stale;
    }
    for (auto it = busy.cbegin(); it != busy.cend(); ++it)
        if (it.value() != 0)
            return Verdict::Stale;
    return Verdict::Sound;
}

}  // namespace

GamesAtTables::GamesAtTables(CMatchesExSet& set, const zor::dao::ReadKey& before)
{
    m_read.Keep(before);
    if (!set.IsOpen() || (set.IsBOF() && set.IsEOF()))
        return;
    games.reserve(size_t(set.GetRecordCount()));
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        games.push_back({set.m_ID, zor::matchadmin::ValueOr(set, set.m_Table1),
                         zor::matchadmin::ValueOr(set, set.m_Table2), zor::matchadmin::ValueOr(set, set.m_RefID1),
                         zor::matchadmin::ValueOr(set, set.m_RefID2)});
    // Where a list's fill leaves its set.
    set.MoveFirst();
}

bool GamesAtTables::Current(const zor::dao::Connection& conn) const
{
    return m_read.IsCurrent(m_read.Key().Again(conn));
}

bool CTableOccupationCheck::Stale() const
{
    if (!m_doc || !m_doc->GetDatabase())
        return false;
    zor::dao::Connection& conn = m_doc->GetDatabase()->GetConnection();
    const QHash<long, long> marked = ReadMarks(conn);
    // Each game at a table with the persons of its sides, in one read, in Table1 order as the reallocation
    // calls them.
    const Tables t = TablesOf(m_doc);
    std::vector<Seated> games;
    zor::dao::Statement set = conn.Prepare(
        QStringLiteral("SELECT G.ID, G.Table1, G.Table2, E1.PartID1, E1.PartID2, E2.PartID1, E2.PartID2 FROM ") +
        t.games + QStringLiteral(" G LEFT JOIN ") + t.entries + QStringLiteral(" E1 ON E1.ID = G.RefID1 LEFT JOIN ") +
        t.entries + QStringLiteral(" E2 ON E2.ID = G.RefID2 WHERE G.Table1 IS NOT NULL ORDER BY G.Table1"));
    while (set.Step())
        games.push_back({long(set.Int64(0)),
                         long(set.Int64(1)),
                         long(set.Int64(2)),
                         {long(set.Int64(3)), long(set.Int64(4)), long(set.Int64(5)), long(set.Int64(6))}});
    return Compare(conn, t.persons, marked, games, true) == Verdict::Stale;
}

bool CTableOccupationCheck::Stale(const GamesAtTables& read, bool* used) const
{
    if (used)
        *used = false;
    if (!m_doc || !m_doc->GetDatabase())
        return false;
    zor::dao::Connection& conn = m_doc->GetDatabase()->GetConnection();
    // The games were read from the file as it is now, and nothing commits until this answer is read.
    if (!read.Current(conn))
        return Stale();
    const QHash<long, long> marked = ReadMarks(conn);
    const Tables t = TablesOf(m_doc);
    QHash<long, std::pair<long, long>> personsOf;  // entry -> its persons
    QStringList refs;
    for (const GameAtTable& g : read.games)
        for (long ref : {g.ref1, g.ref2})
            if (ref > 0 && !personsOf.contains(ref)) {
                personsOf.insert(ref, {0, 0});
                refs << QString::number(ref);
            }
    if (!refs.isEmpty()) {
        zor::dao::Statement set =
            conn.Prepare(QStringLiteral("SELECT ID, PartID1, PartID2 FROM ") + t.entries +
                         QStringLiteral(" WHERE ID IN (") + refs.join(QLatin1Char(',')) + QLatin1Char(')'));
        while (set.Step())
            personsOf.insert(long(set.Int64(0)), {long(set.Int64(1)), long(set.Int64(2))});
    }
    std::vector<Seated> games;
    games.reserve(read.games.size());
    for (const GameAtTable& g : read.games) {
        const std::pair<long, long> side1 = personsOf.value(g.ref1), side2 = personsOf.value(g.ref2);
        games.push_back({g.id, g.table1, g.table2, {side1.first, side1.second, side2.first, side2.second}});
    }
    const Verdict verdict = Compare(conn, t.persons, marked, games, false);
    if (verdict == Verdict::Undecided || !read.Current(conn))
        return Stale();
    if (used)
        *used = true;
    return verdict == Verdict::Stale;
}

}  // namespace zor::progress
