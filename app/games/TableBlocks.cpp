/*
 * Loads the block flags of the tables into a dialog request and writes the answer back. Read fills
 * blocked and copies it to shown; the dialog changes blocked, and Store compares both with the
 * file so that just the user's own changes are written. timePlan selects the same flag in both
 * directions.
 */
#include "games/TableBlocks.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/TablesSet.h"

namespace gamelist {

BlockTablesRequest CTableBlocks::Read(bool timePlan) const
{
    BlockTablesRequest request;
    request.timePlan = timePlan;
    CTablesSet set(m_doc, m_doc->GetDatabase());
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
        const int table = int(set.m_TableNum);
        request.tables << table;
        // A reference, because IsFieldNull is asked with the address of the set's own member.
        const int& flag = timePlan ? set.m_Disabled : set.m_Blocked;
        if (!set.IsFieldNull(&flag) && flag)
            request.blocked << table;
        if (!set.IsFieldNull(&set.m_MatchID) && set.m_MatchID)
            request.taken << table;
    }
    request.shown = request.blocked;
    return request;
}

bool CTableBlocks::Store(const BlockTablesRequest& request)
{
    bool changed = false;
    CDaoTransaction trans(m_doc->GetDatabase());
    for (int table : request.tables) {
        CTablesSet set(m_doc, m_doc->GetDatabase());
        set.m_strFilter = QStringLiteral("TableNum = %1").arg(table);
        set.Open();
        if (set.IsEOF())
            continue;
        int& flag = request.timePlan ? set.m_Disabled : set.m_Blocked;
        const bool was = !set.IsFieldNull(&flag) && flag;
        // If table 7 was shown unticked, left so, and blocked elsewhere meanwhile, was is true and
        // now is false, yet shown agrees with now and the row stays blocked.
        const bool now = request.blocked.contains(table);
        // A tick the user left as shown keeps what another computer stored meanwhile.
        if (was == now || request.shown.contains(table) == now)
            continue;
        set.Edit();
        set.SetValue(flag, now ? -1 : 0);
        set.Update();
        changed = true;
    }
    trans.Commit();
    return changed;
}

}  // namespace gamelist
