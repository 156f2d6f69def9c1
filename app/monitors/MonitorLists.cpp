#include "monitors/MonitorLists.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "foundation/vocab/Kinds.h"
#include "strings/Sprintf.h"

namespace zor::monitors {

namespace {

std::optional<QDateTime> mlDateOf(const CCompetitionsSet& set, const COleDateTime& value)
{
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
    if (status == COMP_STATUS_STARTED && start)
        return minutes(now, *start) < afterEnd;
    if (status == COMP_STATUS_FINISHED && end)
        return minutes(*end, now) < afterEnd;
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
        CCompetitionsSet set(m_doc, m_doc->GetDatabase());
        if (select > 0)
            set.m_strFilter = zor::Sprintf(QStringLiteral("CompType = %d"), select - 1);
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            take(set);
        set.Close();
    }

    for (int c = 0; c < m_comps.size(); ++c) {
        const long comp = m_comps.at(c).id;
        CSubCompetitionsExSet subs(m_doc, m_doc->GetDatabase());
        subs.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), comp);
        subs.m_strSort = QStringLiteral("FirstPlace, GroupNum");
        subs.Open();
        if (subs.IsEOF())
            m_sheets.append(Sheet{c, comp, 0, QString()});
        for (; !subs.IsEOF(); subs.MoveNext()) {
            if (subs.m_PlayMode == PLAY_MODE_GROUPS) {
                m_sheets.append(Sheet{c, comp, 0, QString()});
                break;
            }
            m_sheets.append(Sheet{c, comp, subs.m_ID, subs.m_Name});
        }
        subs.Close();
    }
}
