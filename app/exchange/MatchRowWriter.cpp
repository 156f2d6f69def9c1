/*
 * Writes match rows with direct SQL statements instead of a record set. Write looks the row up
 * with find, then either updates it or inserts one under a key from nextKey; both ways share
 * kValueColumns and bindValues, whose order must agree. SeatEntry is independent of that path and
 * updates the entry and its persons. The table is chosen once, in the constructor, from the kind
 * of tournament.
 */
#include "exchange/MatchRowWriter.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"

namespace {

// The columns a match line writes, after the ones that find it.
const char* const kValueColumns = "[Round], [MatchNum], [ResultWon], [ResultLost], [Set1Won], [Set1Lost], [Set2Won], "
                                  "[Set2Lost], [Set3Won], [Set3Lost], [Set4Won], [Set4Lost], [Set5Won], [Set5Lost], "
                                  "[Set6Won], [Set6Lost], [Set7Won], [Set7Lost], [StartTime], [OnlyForTourney], "
                                  "[ResultTakenOver]";
// Must equal the columns above and the values bound in bindValues: 4 for round, number and result,
// 14 for seven sets, 3 for start and flags.
constexpr int kValueCount = 21;

// Numbered placeholders for a statement: first 1 and count 3 give "?1, ?2, ?3".
QString marks(int first, int count)
{
    QStringList m;
    for (int i = 0; i < count; ++i)
        m << QStringLiteral("?%1").arg(first + i);
    return m.join(QStringLiteral(", "));
}

}  // namespace

CMatchRowWriter::CMatchRowWriter(CZorDocument* doc)
    : m_doc(doc),
      m_table(doc->GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("TeamMatches") : QStringLiteral("Games"))
{}

// Binds in exactly the order of kValueColumns, starting at placeholder first; a column added there
// needs its bind at the same place here.
void CMatchRowWriter::bindValues(zor::dao::Statement& s, const Row& row, int first) const
{
    int i = first;
    s.BindInt(i++, row.round);
    s.Bind(i++, row.nr > 0 ? COleVariant(short(row.nr)) : COleVariant::Null());
    s.BindInt(i++, row.won);
    s.BindInt(i++, row.lost);
    for (const auto& set : row.sets) {
        // One side above 0 is enough: 11:0 stores both numbers, the 0 included, while 0:0 stores
        // two Nulls.
        const bool played = set[0] || set[1];
        s.Bind(i++, played ? COleVariant(short(set[0])) : COleVariant::Null());
        s.Bind(i++, played ? COleVariant(short(set[1])) : COleVariant::Null());
    }
    if (row.start)
        s.BindDouble(i++, double(*row.start));
    else
        s.Bind(i++, COleVariant::Null());
    s.Bind(i++, COleVariant::Bool(row.onlyForTourney));
    s.Bind(i++, COleVariant::Bool(row.takenOver));
}

long CMatchRowWriter::find(const Row& row)
{
    zor::dao::Connection& conn = m_doc->GetDatabase()->GetConnection();
    // The round is added to the condition only with byRound, and ?6 is bound under the same test.
    // Should several rows match, the one with the lowest rowid is taken, so repeated imports hit
    // the same row.
    zor::dao::Statement s =
        conn.Prepare(QStringLiteral("SELECT ID FROM \"%1\" WHERE SubCompID = ?1 AND RefID1 = ?2 AND RefID2 = ?3 AND "
                                    "OnlyForTourney = ?4 AND ResultTakenOver = ?5%2 ORDER BY rowid LIMIT 1")
                         .arg(m_table, row.byRound ? QStringLiteral(" AND Round = ?6") : QString()));
    s.BindInt64(1, row.sub);
    s.BindInt64(2, row.a);
    s.BindInt64(3, row.b);
    s.Bind(4, COleVariant::Bool(row.onlyForTourney));
    s.Bind(5, COleVariant::Bool(row.takenOver));
    if (row.byRound)
        s.BindInt(6, row.round);
    return s.Step() && !s.IsNull(0) ? long(s.Int64(0)) : 0;
}

long CMatchRowWriter::nextKey()
{
    // With a block size of 1000, computer 2 would own 2000 to 2999. The highest key starts at
    // 1999, so an empty block yields 2000.
    const long first = long(CZorSet::GetComputerNumber()) * CZorSet::kKeyBlockSize;
    const long last = first + CZorSet::kKeyBlockSize - 1;
    long highest = first - 1;
    {
        zor::dao::Statement s = m_doc->GetDatabase()->GetConnection().Prepare(
            QStringLiteral("SELECT max(ID) FROM \"%1\" WHERE ID >= ?1 AND ID < ?2").arg(m_table));
        s.BindInt64(1, first);
        s.BindInt64(2, last);
        if (s.Step() && !s.IsNull(0))
            highest = long(s.Int64(0));
    }
    // The last key of the block is never given out here: in the example above 2998 is still
    // returned, but once it is taken the set decides.
    if (highest + 1 < last)
        return highest + 1;
    // The block's end: its rules (the lowest free number, or the error) are the set's.
    CMatchesSet set(m_doc, m_doc->GetDatabase());
    // The set is opened for its key rule, not for its rows, hence the narrow filter.
    set.m_strFilter = QStringLiteral("ID = 0");
    set.Open();
    return set.GetNextKeyID();
}

long CMatchRowWriter::Write(const Row& row)
{
    zor::dao::Connection& conn = m_doc->GetDatabase()->GetConnection();
    if (const long id = find(row)) {
        // The entries, the sub-competition and the flags were matched by find, so the row keeps
        // its ID and its sides. The values take ?1 to ?21 and the ID ?22.
        zor::dao::Statement s = conn.Prepare(QStringLiteral("UPDATE \"%1\" SET (%2) = (%3) WHERE ID = ?%4")
                                                 .arg(m_table, QString::fromLatin1(kValueColumns),
                                                      marks(1, kValueCount), QString::number(kValueCount + 1)));
        bindValues(s, row, 1);
        s.BindInt64(kValueCount + 1, id);
        s.Step();
        return id;
    }
    const long id = nextKey();
    // The ID and the three columns that find the row take ?1 to ?4, which shifts the values to ?5
    // to ?25.
    zor::dao::Statement s =
        conn.Prepare(QStringLiteral("INSERT INTO \"%1\" ([ID], [SubCompID], [RefID1], [RefID2], %2) VALUES (%3)")
                         .arg(m_table, QString::fromLatin1(kValueColumns), marks(1, kValueCount + 4)));
    s.BindInt64(1, id);
    s.BindInt64(2, row.sub);
    s.Bind(3, row.a ? COleVariant(row.a) : COleVariant::Null());
    s.Bind(4, row.b ? COleVariant(row.b) : COleVariant::Null());
    bindValues(s, row, 5);
    s.Step();
    return id;
}

bool CMatchRowWriter::SeatEntry(long entry, long sub)
{
    zor::dao::Connection& conn = m_doc->GetDatabase()->GetConnection();
    long persons[2] = {0, 0};
    {
        zor::dao::Statement s = conn.Prepare(
            QStringLiteral("SELECT Present, SubCompID, PartID1, PartID2 FROM [CompPlayers] WHERE ID = ?1"));
        s.BindInt64(1, entry);
        if (!s.Step())
            return false;
        // An entry already present in a group is left alone, even when that group is not sub, and
        // its persons are not touched either.
        if (!s.IsNull(0) && s.Int64(0) != 0 && !s.IsNull(1))
            return true;
        persons[0] = s.IsNull(2) ? 0 : long(s.Int64(2));
        persons[1] = s.IsNull(3) ? 0 : long(s.Int64(3));
    }
    zor::dao::Statement seat =
        conn.Prepare(QStringLiteral("UPDATE [CompPlayers] SET SubCompID = ?1, Present = ?2 WHERE ID = ?3"));
    seat.BindInt64(1, sub);
    seat.Bind(2, COleVariant::Bool(true));
    seat.BindInt64(3, entry);
    seat.Step();
    for (long person : persons) {
        if (!person)
            continue;
        // The condition restricts the write to persons not yet marked, so rows already present are
        // not rewritten.
        zor::dao::Statement present = conn.Prepare(
            QStringLiteral("UPDATE [Persons] SET Present = ?1 WHERE ID = ?2 AND (Present IS NULL OR Present = 0)"));
        present.Bind(1, COleVariant::Bool(true));
        present.BindInt64(2, person);
        present.Step();
    }
    return true;
}
