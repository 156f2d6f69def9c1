// Tables and busy players: which tables are free, a random choice among
// them, the release of a match's tables with its players' busy counters, and
// the check that a player entered twice is not busy under another entry.

#include "matchadmin/MatchTables.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/TablesSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "matchadmin/TableRoster.h"
#include "runtime/Random.h"

#include <vector>

using namespace zor::matchadmin;

namespace {

std::vector<int> FreeTables(CZorDocument* doc, CDaoDatabase* db)
{
    const QList<int> numbers = CTableRoster(doc, db).CallableTables();
    return std::vector<int>(numbers.begin(), numbers.end());
}

}  // namespace

int CMatchTables::GetNextFreeTable(int after)
{
    if (!Database())
        return 0;
    for (int table : FreeTables(m_pDoc, Database()))
        if (table > after)
            return table;
    return 0;
}

int CMatchTables::GetRandomFreeTable(int step, int* next)
{
    if (next)
        *next = 0;
    if (!Database())
        return 0;
    const std::vector<int> tables = FreeTables(m_pDoc, Database());
    const int count = int(tables.size());
    if (count == 0)
        return 0;
    if (step < 1)
        step = 1;
    // With fewer free tables than step the formula gives the first one.
    const long r = zor::Rand();
    const int index = int(step * ((r * (count / step)) / (zor::kRandMax + 1)));
    if (next && index < count - 1)
        *next = tables[size_t(index) + 1];
    return tables[size_t(index)];
}

bool CMatchTables::IsTableFree(int table)
{
    if (!Database())
        return false;
    CTablesSet set(m_pDoc, Database());
    OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
    return !set.IsEOF() && set.IsFieldNull(&set.m_MatchID);
}

bool CMatchTables::IsTableBlocked(int table)
{
    if (!Database())
        return false;
    CTablesSet set(m_pDoc, Database());
    OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
    return !set.IsEOF() && set.m_Blocked != 0;
}

void CMatchTables::DeallocateTables(long firstTable, long secondTable, long match)
{
    if (!Database())
        return;
    CDaoTransaction trans(Database());
    CMatchesSet game(m_pDoc, Database());
    OpenWhere(game, IdCriteria(match));
    if (game.IsEOF())
        return;
    DeallocateTables(firstTable, secondTable, match, game);
    trans.Commit();
}

void CMatchTables::DeallocateTables(long firstTable, long secondTable, long match, CMatchesSet& game)
{
    // Only the match's own row is edited.
    if (!Database() || !game.IsOpen() || game.IsEOF() || game.IsBOF() || game.m_ID != match)
        return;
    CDaoTransaction trans(Database());

    // Both tables of a match on two: the one the caller names and the one the
    // match row names, so a team match never keeps its second table.
    std::vector<long> tables{firstTable, secondTable, ValueOr(game, game.m_Table1), ValueOr(game, game.m_Table2)};
    for (size_t i = 0; i < tables.size(); ++i) {
        const long table = tables[i];
        bool seen = table <= 0;
        for (size_t j = 0; j < i && !seen; ++j)
            seen = tables[j] == table;
        if (seen)
            continue;
        CTablesSet set(m_pDoc, Database());
        // A table that holds another match by now is left alone.
        OpenWhere(set,
                  QStringLiteral("TableNum = %1 And MatchID = %2").arg(QString::number(table), QString::number(match)));
        if (set.IsEOF())
            continue;
        set.Edit();
        set.SetNull(set.m_MatchID);
        set.Update();
    }

    const long ref1 = ValueOr(game, game.m_RefID1);
    const long ref2 = ValueOr(game, game.m_RefID2);
    if (EditRow(game)) {
        game.SetNull(game.m_Table1);
        game.SetNull(game.m_Table2);
        game.Update();
    }

    for (long person : PersonsOfSides(m_pDoc, Database(), ref1, ref2)) {
        CParticipantsSet set(m_pDoc, Database());
        OpenWhere(set, IdCriteria(person));
        if (set.IsEOF() || ValueOr(set, set.m_Active) <= 0 || !EditRow(set))
            continue;
        set.SetValue(set.m_Active, short(set.m_Active - 1));
        set.Update();
    }
    trans.Commit();
}

int CMatchTables::CheckMultiStartNotActive(long matchID)
{
    if (!Database())
        return 1;
    CMatchesSet game(m_pDoc, Database());
    OpenWhere(game, IdCriteria(matchID));
    if (game.IsEOF())
        return 1;
    return CheckMultiStartNotActive(&game);
}

int CMatchTables::CheckMultiStartNotActive(CMatchesSet* match)
{
    if (!match || !Database())
        return 1;
    const auto persons =
        PersonsOfSides(m_pDoc, Database(), ValueOr(*match, match->m_RefID1), ValueOr(*match, match->m_RefID2));
    for (long person : persons) {
        CParticipantsSet self(m_pDoc, Database());
        OpenWhere(self, IdCriteria(person));
        if (self.IsEOF())
            continue;
        // Names are compared here, not put into the criteria: user text never
        // becomes part of a query.
        CParticipantsSet others(m_pDoc, Database());
        OpenWhere(others, QStringLiteral("ClubID = %1 And ID <> %2")
                              .arg(QString::number(ValueOr(self, self.m_ClubID)), QString::number(person)));
        for (; !others.IsEOF(); others.MoveNext())
            if (others.m_Name.compare(self.m_Name, Qt::CaseInsensitive) == 0 &&
                others.m_PreName.compare(self.m_PreName, Qt::CaseInsensitive) == 0 &&
                ValueOr(others, others.m_Active) > 0)
                return 0;
    }
    return 1;
}

std::vector<long> CMatchTables::PersonsOfSides(CZorDocument* doc, CDaoDatabase* db, long ref1, long ref2)
{
    std::vector<long> persons;
    for (long ref : {ref1, ref2}) {
        if (ref <= 0)
            continue;
        CCompParticipantsSet entry(doc, db);
        OpenWhere(entry, IdCriteria(ref));
        if (entry.IsEOF())
            continue;
        for (long part : {ValueOr(entry, entry.m_PartID1), ValueOr(entry, entry.m_PartID2)})
            if (part > 0)
                persons.push_back(part);
    }
    return persons;
}
