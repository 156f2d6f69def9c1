/*
 * Turns a monitor's settings into two lists: the competitions that pass the selection, then the
 * sheets made from them. Build clears both and fills them afresh, and each sheet points into the
 * first list by index, so the two belong together only as one Build call left them.
 * Sub-competitions are grouped in memory by competition, so the sheets follow the order of the
 * chosen competitions and not that of the query.
 */
#include "monitors/MonitorLists.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "foundation/vocab/Kinds.h"
#include "strings/Sprintf.h"

#include <QHash>

namespace zor::monitors {

namespace {

std::optional<QDateTime> mlDateOf(const CCompetitionsSet& set, const COleDateTime& value)
{
    // IsFieldNull is asked by address, so value must be the set's own field and not a copy of it.
    if (set.IsFieldNull(&value) || value.GetStatus() != COleDateTime::valid)
        return std::nullopt;
    return value.ToQDateTime();
}

}  // namespace

bool PassesSelection(int showFlags, int afterEnd, int status, const std::optional<QDateTime>& start,
                     const std::optional<QDateTime>& end, const QDateTime& now)
{
    if ((showFlags & 0x20000) == 0)
        return true;
    // Whole minutes, cut toward zero.
    const auto minutes = [](const QDateTime& from, const QDateTime& to) { return from.secsTo(to) / 60; };
    // With afterEnd = 15, a start 15 minutes ahead fails (15 < 15), while one 14 minutes 59
    // seconds ahead is cut to 14 and passes.
    if (status == COMP_STATUS_STARTED && start)
        return minutes(now, *start) < afterEnd;
    if (status == COMP_STATUS_FINISHED && end)
        return minutes(*end, now) < afterEnd;
    // Any other status is hidden, and so is a started or finished competition whose time is
    // missing.
    return false;
}

}  // namespace zor::monitors

using namespace zor::monitors;

void CMonitorLists::Build(int select, const QString& idList, bool listIsForThisFile, int showFlags, int afterEnd,
                          const QDateTime& now)
{
    m_comps.clear();
    m_sheets.clear();
    if (!m_doc)
        return;

    const auto take = [&](CCompetitionsSet& set) {
        if (PassesSelection(showFlags, afterEnd, set.m_Status, mlDateOf(set, set.m_StartDate),
                            mlDateOf(set, set.m_EndTime), now))
            m_comps.append(Competition{set.m_ID, set.m_Name, set.m_CompType});
    };
    if (select < 0 && listIsForThisFile) {
        // The slot's own list, in its order; ids are numbers, never query text.
        for (const QString& part : idList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            bool ok = false;
            const long id = part.trimmed().toLong(&ok);
            if (!ok || id <= 0)
                continue;
            CCompetitionsSet set(m_doc, m_doc->GetDatabase());
            set.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), id);
            set.Open();
            if (!set.IsEOF())
                take(set);
            set.Close();
        }
    } else {
        // A list made for another file also ends up here; select is then below 0, no filter is set
        // and all competitions are candidates.
        CCompetitionsSet set(m_doc, m_doc->GetDatabase());
        if (select > 0)
            set.m_strFilter = zor::Sprintf(QStringLiteral("CompType = %d"), select - 1);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            take(set);
        set.Close();
    }

    // With no ids the query below would read "CompID IN ()", which is not valid SQL.
    if (m_comps.isEmpty())
        return;
    // The sub-competitions of all chosen competitions in one query (a query each cost more than its rows).
    QStringList ids;
    for (const Competition& comp : std::as_const(m_comps))
        ids << QString::number(comp.id);
    struct Sub
    {
        long id;
        QString name;
        bool groups;
    };
    QHash<long, QList<Sub>> subsOf;
    CSubCompetitionsExSet subs(m_doc, m_doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID IN (%1)").arg(ids.join(QLatin1Char(',')));
    subs.m_strSort = QStringLiteral("CompID, FirstPlace, GroupNum");
    subs.Open();
    for (; !subs.IsEOF(); subs.MoveNext())
        subsOf[subs.m_CompID].append(Sub{subs.m_ID, subs.m_Name, subs.m_PlayMode == PLAY_MODE_GROUPS});
    subs.Close();

    for (int c = 0; c < m_comps.size(); ++c) {
        const long comp = m_comps.at(c).id;
        const QList<Sub> own = subsOf.value(comp);
        if (own.isEmpty())
            m_sheets.append(Sheet{c, comp, 0, QString()});
        for (const Sub& sub : own) {
            if (sub.groups) {
                // Sub-competition id 0 stands for all groups together, so the loop stops at the
                // first group instead of adding a sheet for each.
                m_sheets.append(Sheet{c, comp, 0, QString()});
                break;
            }
            m_sheets.append(Sheet{c, comp, sub.id, sub.name});
        }
    }
}
