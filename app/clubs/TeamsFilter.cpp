// The teams list's filter: the class bar's class and the filter dialog's conditions.

#include "clubs/TeamsFilter.h"

namespace zor::clubs {

PlayersFilterRequest CTeamsFilter::Request(CZorDoc* doc) const
{
    PlayersFilterRequest request;
    request.kind = PlayersFilterRequest::Teams;
    request.doc = doc;
    request.word = m_flags;
    request.club = m_club;
    request.ttrFrom = m_ttrFrom;
    request.ttrTo = m_ttrTo;
    return request;
}

// Rebuilds the conditions from the flags, so nothing of an earlier answer lingers in m_conditions.
// Where both flags of a pair are set, the negative one wins.
void CTeamsFilter::Apply(const PlayersFilterRequest& request)
{
    using namespace players::filter;
    m_flags = request.word;
    m_conditions.clear();
    auto append = [this](const QString& condition) {
        if (!m_conditions.contains(condition))
            m_conditions << condition;
    };
    const unsigned f = m_flags;
    if (f & NotPresent)
        append(QStringLiteral("(Present = No)"));
    else if (f & Present)
        append(QStringLiteral("(Present = Yes)"));
    if (f & NotPaid)
        append(QStringLiteral("(Paid = No)"));
    else if (f & Paid)
        append(QStringLiteral("(Paid = Yes)"));
    if (f & NotAnnounced)
        append(QStringLiteral("(Announced = No)"));
    else if (f & Announced)
        append(QStringLiteral("(Announced = Yes)"));
    // Without the TTR flag the earlier range stays stored for the next Request. The limits 0 and
    // 99999 mean an open end: 1200 to 99999 adds only "(TTRValue >= 1200)".
    if (f & TTRRange) {
        m_ttrFrom = request.ttrFrom;
        m_ttrTo = request.ttrTo;
        if (m_ttrFrom > 0)
            append(QStringLiteral("(TTRValue >= %1)").arg(m_ttrFrom));
        if (m_ttrTo < 99999)
            append(QStringLiteral("(TTRValue <= %1)").arg(m_ttrTo));
    }
    // The name is kept for the dialog, while the condition uses the ID and matches either unit of
    // a team.
    m_club = request.club;
    if (f & Club)
        append(QStringLiteral("(ClubID = %1 Or ClubID2 = %1)").arg(request.clubID));
}

QString CTeamsFilter::Criteria() const
{
    QStringList conditions;
    if (m_classID)
        conditions << QStringLiteral("(ClassID = %1)").arg(m_classID);
    conditions << m_conditions;
    // Each condition carries its own parentheses, so the Or of the club condition stays together
    // under And. Class 4 with Present gives "(ClassID = 4) And (Present = Yes)"; with no class and
    // no conditions the result is empty.
    return conditions.join(QStringLiteral(" And "));
}

void CTeamsFilter::Reset()
{
    m_conditions.clear();
    m_flags = 0;
}

}  // namespace zor::clubs
