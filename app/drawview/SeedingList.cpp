/*
 * Works out how many entrants are seeded and keeps their places in the entrant rows. The two free
 * functions touch no database: one turns the stage's shape into a count, the other gives the
 * filter and sort that CreateAutomatic needs along with a count. The class caches nothing, so each
 * call reads the rows afresh. Its public writers each open a transaction and commit it as their
 * last step; a return before that commit stores nothing.
 */
#include "drawview/SeedingList.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QHash>
#include <QSet>

using zor::matchadmin::OpenWhere;
using zor::matchadmin::ValueOr;

namespace zor::drawview {

int SeedCountFor(const SeedCountInputs& in)
{
    const int p = in.participants;
    const int s = in.positions;
    const bool swiss = IsSwissFieldClass(in.field);
    if (in.followUp && !swiss) {
        // Whole previous-rank layers until a quarter of the positions is reached.
        const int wanted = (s + 3) / 4;
        // A layer of equal ranks is never split, so the count may pass the wanted number: 16
        // positions want 4, and ranks 1, 1, 1, 1, 1, 1, 2 give 6.
        int counted = 0;
        int i = 0;
        while (i < in.prevRanks.size() && counted < wanted) {
            const int rank = in.prevRanks[i];
            while (i < in.prevRanks.size() && in.prevRanks[i] == rank) {
                ++counted;
                ++i;
            }
        }
        return counted;
    }
    if (swiss && (in.followUp || in.field == FieldClass::Swiss))
        return in.byRanking ? p : (p + 1) / 2;
    // Only first stages get here, both kinds of follow-up having returned above.
    switch (in.field) {
    case FieldClass::Ko:
    case FieldClass::DoubleKo: return qMax(1, s / 4);
    case FieldClass::Groups: {
        const int g = in.groups;
        if (g <= 1)
            return p / 2;
        const int quarter = (p + 3) / 4;
        // Rounded up to a multiple of g so that every group gets equally many seeds: p = 36 and g
        // = 4 give a quarter of 9, hence 12.
        return qMax(g, (quarter + g - 1) / g * g);
    }
    case FieldClass::SwissGroups: {
        // Halves are rounded up group by group: sizes 5 and 5 give 6, where a single Swiss stage
        // of 10 gives 5.
        int sum = 0;
        for (int size : in.groupSizes)
            sum += in.byRanking ? size : (size + 1) / 2;
        return sum;
    }
    case FieldClass::Swiss: break;
    }
    return 0;
}

ListOrder AutomaticListOrder(bool followUp, bool groupField, int seedingMode, bool regardTTR)
{
    // A first stage without regardTTR leaves the sort empty, which CreateAutomatic refuses. For a
    // follow-up group field the seeding mode plays no part.
    ListOrder order;
    if (followUp && groupField) {
        order.sort = QStringLiteral("PrevGroupRank Asc, TTRValue Desc, PrevGroupNum Asc");
    } else if (followUp) {
        switch (seedingMode) {
        case 1: order.sort = QStringLiteral("PrevGroupRank Asc, PrevGroupPos Asc, PrevGroupNum Asc"); break;
        case 2: order.sort = QStringLiteral("PrevGroupRank Asc, PrevGroupNum Asc"); break;
        default: order.sort = QStringLiteral("PrevGroupRank Asc, TTRValue Desc"); break;
        }
    } else if (regardTTR) {
        // Begins with " And " because CreateAutomatic appends it to its own criteria.
        order.filter = QStringLiteral(" And TTRValue Is Not Null");
        order.sort = QStringLiteral("TTRValue Desc");
    }
    return order;
}

CSeedingList::CSeedingList(CZorDoc* doc, long compID) : m_pDoc(doc), m_compID(compID)
{}

namespace {

QString seedingPresentFilter(long comp)
{
    return QStringLiteral("CompID = %1 And Present = Yes And OnWaitingList = No").arg(comp);
}

}  // namespace

int CSeedingList::Check() const
{
    // Valid: the present entrants with a seeding position carry 1..n without a gap or a repeat.
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, seedingPresentFilter(m_compID) + QStringLiteral(" And SetPosition Is Not Null"),
              QStringLiteral("SetPosition, ID"));
    int place = 0;
    // Positions 1, 2, 4 fail at the third row, and 1, 2, 2 do as well. If only the last seed went
    // absent, no gap shows and the list counts one fewer.
    for (; !rows.IsEOF(); rows.MoveNext())
        if (rows.m_SetPosition != ++place)
            return 0;
    return place;
}

// Opens no transaction; Reset and CreateAutomatic call it inside theirs. Absent entrants are
// included, so no stale position survives.
void CSeedingList::nullAll()
{
    CCompParticipantsSet all(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(all, QStringLiteral("CompID = %1 And SetPosition Is Not Null").arg(m_compID));
    for (; !all.IsEOF(); all.MoveNext()) {
        all.Edit();
        all.SetNull(all.m_SetPosition);
        all.Update();
    }
}

void CSeedingList::Reset()
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    nullAll();
    trans.Commit();
}

bool CSeedingList::CreateAutomatic(int count, const ListOrder& order)
{
    if (order.IsNone())
        return false;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    nullAll();
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows,
              QStringLiteral("CompID = %1 And Qualified = No And Present = Yes And OnWaitingList = No").arg(m_compID) +
                  order.filter,
              order.sort + QStringLiteral(", ID"));
    // Fewer rows than count simply make a shorter list. The ID at the end of the sort settles
    // ties, so equal values are numbered the same way each time.
    for (int k = 1; k <= count && !rows.IsEOF(); ++k, rows.MoveNext()) {
        rows.Edit();
        rows.SetValue(rows.m_SetPosition, short(k));
        rows.Update();
    }
    trans.Commit();
    return true;
}

bool CSeedingList::Store(const QList<long>& ids)
{
    // Checked under the write lock it is written with; only positions that change are written.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    QSet<long> present;
    {
        CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(rows, seedingPresentFilter(m_compID));
        for (; !rows.IsEOF(); rows.MoveNext())
            present.insert(rows.m_ID);
    }
    QHash<long, short> wanted;
    for (long id : ids) {
        if (id == 0)
            continue;
        // Leaving before the commit is what keeps the old list on an unknown or repeated ID.
        if (!present.contains(id) || wanted.contains(id))
            return false;
        // Counts accepted IDs, not list slots, so zeros leave no gap: 7, 0, 9 stores 7 as 1 and 9
        // as 2.
        const short k = short(wanted.size() + 1);
        wanted.insert(id, k);
    }
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    // Opened without the present filter, so that positions left on absent entrants are nulled too.
    // An empty list therefore clears the whole competition.
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const auto it = wanted.constFind(rows.m_ID);
        const bool isNull = rows.IsFieldNull(&rows.m_SetPosition);
        if (it == wanted.constEnd()) {
            if (isNull)
                continue;
            rows.Edit();
            rows.SetNull(rows.m_SetPosition);
            rows.Update();
        } else if (isNull || rows.m_SetPosition != it.value()) {
            rows.Edit();
            rows.SetValue(rows.m_SetPosition, it.value());
            rows.Update();
        }
    }
    trans.Commit();
    return true;
}

// Unlike Check, this includes absent and waiting entrants; a count above 0 while Check gives 0
// means stored positions that form no valid list.
int CSeedingList::CountWithPosition() const
{
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1 And SetPosition Is Not Null").arg(m_compID));
    int n = 0;
    for (; !rows.IsEOF(); rows.MoveNext())
        ++n;
    return n;
}

QList<long> CSeedingList::SeededIDs() const
{
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, seedingPresentFilter(m_compID) + QStringLiteral(" And SetPosition Is Not Null"),
              QStringLiteral("SetPosition, ID"));
    QList<long> ids;
    for (; !rows.IsEOF(); rows.MoveNext())
        ids << rows.m_ID;
    return ids;
}

// Sorted because SeedCountFor counts layers by walking over neighbouring equal ranks.
QList<int> CSeedingList::PrevRanks() const
{
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, seedingPresentFilter(m_compID), QStringLiteral("PrevGroupRank Asc"));
    QList<int> ranks;
    for (; !rows.IsEOF(); rows.MoveNext())
        ranks << int(ValueOr(rows, rows.m_PrevGroupRank));
    return ranks;
}

void CSeedingList::WriteQualified(const QList<long>& ticked, const QList<long>& unticked)
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    CCompParticipantsSet row(m_pDoc, m_pDoc->GetDatabase());
    // The unticked list runs second, so an ID in both lists ends up unqualified. Rows that already
    // hold the value are not written.
    for (const auto& [ids, value] : {std::pair{&ticked, 1}, std::pair{&unticked, 0}}) {
        for (long id : *ids) {
            OpenWhere(row, zor::matchadmin::IdCriteria(id));
            if (row.IsEOF() || (row.m_Qualified != 0) == (value != 0))
                continue;
            row.Edit();
            row.SetValue(row.m_Qualified, value);
            row.Update();
        }
    }
    trans.Commit();
}

}  // namespace zor::drawview
