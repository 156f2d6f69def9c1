/*
 * Reads and writes the planned start time and tables of games, and the disabled flag of tables,
 * through record sets filtered to one ID or table number. A write opens a CDaoTransaction, looks
 * for its record, edits it and commits last, so an early return leaves without Commit. Clear and
 * MoveToTime build GamePlan lists and pass them to Write, the one place where plans reach the
 * record set. Both go through onBasis, which can make the write depend on what a question to the
 * user rested on.
 */
#include "timeplan/TimePlanStore.h"

#include "stringids/timeplan.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "document/ZorDoc.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/TablesSet.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"

namespace zor::timeplan {

// A missing game gives the default plan, whose id 0 tells the caller so. A null start time leaves
// NoTime() in place, so HasTime() is false, and null tables become 0, the values Write turns back
// into nulls.
GamePlan CTimePlanStore::Read(long gameId) const
{
    GamePlan plan;
    CMatches2Set set(m_doc, m_doc->GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(gameId);
    set.Open();
    if (set.IsEOF())
        return plan;
    plan.id = set.m_ID;
    if (!set.IsFieldNull(&set.m_StartTime))
        plan.time = set.m_StartTime;
    plan.table1 = set.IsFieldNull(&set.m_PlannedTable1) ? 0 : set.m_PlannedTable1;
    plan.table2 = set.IsFieldNull(&set.m_PlannedTable2) ? 0 : set.m_PlannedTable2;
    return plan;
}

// Plans are stored one after another, and the first game not found ends the loop before Commit:
// with the second of three missing, the first is already updated but uncommitted. An empty list
// succeeds without announcing a change.
bool CTimePlanStore::Write(const QList<GamePlan>& plans)
{
    // With one table per match the second planned table is stored as null, even if the plan
    // carries a number there.
    const bool twoTables = m_doc->GetTablesPerMatch() > 1;
    CDaoTransaction trans(m_doc->GetDatabase());
    for (const GamePlan& plan : plans) {
        CMatchesSet set(m_doc, m_doc->GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(plan.id);
        set.Open();
        if (set.IsEOF())
            return false;
        set.Edit();
        if (!set.IsEditing())
            return false;
        if (plan.HasTime())
            set.SetValue(set.m_StartTime, plan.time);
        else
            set.SetNull(set.m_StartTime);
        if (plan.table1 > 0)
            set.SetValue(set.m_PlannedTable1, plan.table1);
        else
            set.SetNull(set.m_PlannedTable1);
        if (twoTables && plan.table2 > 0)
            set.SetValue(set.m_PlannedTable2, plan.table2);
        else
            set.SetNull(set.m_PlannedTable2);
        set.Update();
    }
    // The game lists show the planned times and tables as well.
    if (!plans.isEmpty())
        m_doc->AnnounceChange(hint::sender::GameList, nullptr, m_sender);
    trans.Commit();
    return true;
}

bool CTimePlanStore::SetResultTakenOver(long gameId, bool takenOver)
{
    CDaoTransaction trans(m_doc->GetDatabase());
    CMatchesSet set(m_doc, m_doc->GetDatabase());
    set.m_strFilter = QStringLiteral("ID = %1").arg(gameId);
    set.Open();
    if (set.IsEOF())
        return false;
    set.Edit();
    if (!set.IsEditing())
        return false;
    set.SetValue(set.m_ResultTakenOver, takenOver ? 1 : 0);
    set.Update();
    trans.Commit();
    return true;
}

// Without a question the write runs at once. Otherwise WriteOnBasis decides whether the lambda
// runs; if it does not, written stays false and the caller sees a failed write.
bool CTimePlanStore::onBasis(const std::optional<Asked>& asked, const std::function<bool()>& write)
{
    if (!asked)
        return write();
    bool written = false;
    zor::kit::WriteOnBasis(
        m_doc->GetDatabase(), asked->basis, [&](CDaoTransaction&) { written = write(); }, asked->run);
    return written;
}

QString CTimePlanStore::PlanBasis(const QList<long>& gameIds) const
{
    QStringList ids;
    for (long id : gameIds)
        ids << QString::number(id);
    // No games must not reach the filter, as "ID In ()" is not valid SQL. IDs 4 and 9 give "ID In
    // (4,9)".
    if (ids.isEmpty())
        return {};
    return zor::rows::RowsBasis(m_doc->GetDatabase(), QStringLiteral("Games"),
                                QStringLiteral("ID In (%1)").arg(ids.join(QLatin1Char(','))),
                                {QStringLiteral("ID"), QStringLiteral("StartTime"), QStringLiteral("PlannedTable1"),
                                 QStringLiteral("PlannedTable2")});
}

// The plans are made without reading the games, so one missing ID makes Write fail for the whole
// list, unlike MoveToTime, which passes over it.
bool CTimePlanStore::Clear(const QList<long>& gameIds, const std::optional<Asked>& asked)
{
    QList<GamePlan> plans;
    for (long id : gameIds)
        plans.append(GamePlan{id, NoTime(), 0, 0});
    return onBasis(asked, [&] { return Write(plans); });
}

bool CTimePlanStore::MoveToTime(const QList<long>& gameIds, const COleDateTime& time, const std::optional<Asked>& asked)
{
    // The games are read inside the write, so the tables written back with the new time are those
    // stored at that moment.
    return onBasis(asked, [&] {
        // The row's games take the new time as they are, without the game checks.
        CDaoTransaction trans(m_doc->GetDatabase());
        QList<GamePlan> plans;
        for (long id : gameIds) {
            GamePlan plan = Read(id);
            if (plan.id == 0)
                continue;
            plan.time = time;
            plans << plan;
        }
        if (!Write(plans))
            return false;
        trans.Commit();
        return true;
    });
}

// First and last are the ends of the stored order, not a computed minimum and maximum, and numbers
// between them may be absent: 1, 2, 5 gives 1 to 5. With no tables they stay 0 and -1, an empty
// range.
TableRange CTimePlanStore::ReadTables() const
{
    TableRange range;
    CTablesSet set(m_doc, m_doc->GetDatabase());
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
        range.numbers << set.m_TableNum;
        if (!set.IsFieldNull(&set.m_Disabled) && set.m_Disabled)
            range.disabled.insert(set.m_TableNum);
    }
    if (!range.numbers.isEmpty()) {
        range.first = range.numbers.first();
        range.last = range.numbers.last();
    }
    return range;
}

bool CTimePlanStore::TableExists(long table) const
{
    CTablesSet set(m_doc, m_doc->GetDatabase());
    set.m_strFilter = QStringLiteral("TableNum = %1").arg(table);
    set.Open();
    return !set.IsEOF();
}

bool CTimePlanStore::RoundsExchangeable(long gameId) const
{
    CMatches2Set game(m_doc, m_doc->GetDatabase());
    game.m_strFilter = QStringLiteral("ID = %1").arg(gameId);
    game.Open();
    if (game.IsEOF() || game.IsFieldNull(&game.m_PlayMode) || game.m_PlayMode != PLAY_MODE_GROUPS)
        return false;
    // Looks for games that forbid the exchange, so an empty set means yes. It covers the whole
    // sub-competition of the game, and games with round 0 do not count.
    CMatchesSet busy(m_doc, m_doc->GetDatabase());
    busy.m_strFilter = QStringLiteral("SubCompID = %1 And Round > 0 And (ResultWon Is Not Null Or Table1 Is Not Null)")
                           .arg(game.m_SubCompID);
    busy.Open();
    return busy.IsEOF();
}

bool CTimePlanStore::SetTableDisabled(long table, bool disabled)
{
    CDaoTransaction trans(m_doc->GetDatabase());
    CTablesSet set(m_doc, m_doc->GetDatabase());
    set.m_strFilter = QStringLiteral("TableNum = %1").arg(table);
    set.Open();
    if (set.IsEOF())
        return false;
    set.Edit();
    // -1 is Jet's value for True; ReadTables takes any value but 0 as disabled.
    set.SetValue(set.m_Disabled, disabled ? -1 : 0);
    set.Update();
    m_doc->AnnounceChange(hint::Tables, nullptr, m_sender);
    trans.Commit();
    return true;
}

}  // namespace zor::timeplan
