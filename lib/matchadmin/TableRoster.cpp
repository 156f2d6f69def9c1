/*
 * Lists the tables that hold no match and creates the table rows of a file that has none. Both
 * work on the tables recordset, where a null MatchID marks a free table. CreateIfNone takes its
 * number range from the registry, asks StandingGames which games already name a table and passes
 * that map to AddTable, so an occupied table does not start out as free. The queries give empty
 * results when there is no database.
 */
#include "matchadmin/TableRoster.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QMap>

namespace zor::matchadmin {

CTableRoster::CTableRoster(CZorDocument* doc, CDaoDatabase* db) : m_doc(doc), m_db(db)
{}

QList<FreeTable> CTableRoster::FreeTables() const
{
    QList<FreeTable> tables;
    if (!m_db)
        return tables;
    CTablesSet set(m_doc, m_db);
    OpenWhere(set, QStringLiteral("MatchID Is Null"), QStringLiteral("TableNum"));
    for (; !set.IsEOF(); set.MoveNext())
        tables.push_back({int(set.m_TableNum), ValueOr(set, set.m_Blocked) != 0});
    return tables;
}

// Filters the result of FreeTables and so keeps its ascending order; both lists come from one
// query rule.
QList<int> CTableRoster::CallableTables() const
{
    QList<int> numbers;
    for (const FreeTable& t : FreeTables())
        if (!t.blocked)
            numbers << t.number;
    return numbers;
}

bool CTableRoster::CreateIfNone() const
{
    // A file open read-only gets none: opening a view writes nothing.
    if (!m_db || !m_db->CanUpdate())
        return false;
    CRegistry reg;
    const int first = int(reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("FirstTable"), 1));
    const int last = int(reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("LastTable"), 12));
    // The whole range is refused, not clipped: 1 to 12 passes, while 12 to 1 or 1 to 65 creates
    // nothing.
    if (first < kMinTable || last > kMaxTable || first > last)
        return false;
    // A file with tables is left alone without taking the write lock.
    {
        CTablesSet present(m_doc, m_db);
        present.Open();
        if (!present.IsEOF())
            return false;
    }
    CDaoTransaction trans(m_db);
    // Checked inside the write lock: another instance may have made them meanwhile.
    CTablesSet set(m_doc, m_db);
    set.Open();
    if (!set.IsEOF())
        return false;
    // A game already standing at a table (typed in before there were tables) keeps it.
    const QMap<int, long> standing = StandingGames();
    for (int n = first; n <= last; ++n)
        AddTable(set, n, standing);
    set.Close();
    trans.Commit();
    return true;
}

QMap<int, long> CTableRoster::StandingGames() const
{
    // Keyed by table number, so if two games name the same table the one read last replaces the
    // other.
    QMap<int, long> standing;
    if (!m_db)
        return standing;
    CMatchesSet games(m_doc, m_db);
    OpenWhere(games, QStringLiteral("Not (Table1 Is Null)"));
    for (; !games.IsEOF(); games.MoveNext())
        for (const long* table : {&games.m_Table1, &games.m_Table2})
            if (!games.IsFieldNull(table) && *table > 0)
                standing.insert(int(*table), games.m_ID);
    return standing;
}

void CTableRoster::AddTable(CTablesSet& set, int number, const QMap<int, long>& standing)
{
    set.AddNew();
    set.SetValue(set.m_TableNum, long(number));
    // The null written for a table without a game is what FreeTables filters on.
    if (standing.contains(number))
        set.SetValue(set.m_MatchID, standing.value(number));
    else
        set.SetNull(set.m_MatchID);
    set.SetValue(set.m_Blocked, 0);
    set.SetValue(set.m_Disabled, 0);
    set.Update();
}

}  // namespace zor::matchadmin
