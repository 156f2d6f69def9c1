/*
 * Gathers an open tournament's key data into one plain struct. Read takes the texts from the
 * configuration record if there is one, then opens a set per table for the counts. Each count
 * fails on its own: a database exception leaves that number at -1 while the others are still read.
 */
#include "shell/TourneySummary.h"

#include "document/ZorDoc.h"
#include "foundation/document/Kinds.h"
#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/sets/TourneySet.h"
#include "dao/DaoException.h"
#include "port/StringTable.h"

namespace {
template <class Set> int countRows(CZorDoc* doc)
{
    try {
        Set set(doc);
        return set.GetTotalCount();
    } catch (const CDaoException&) {
        return -1;
    }
}
}  // namespace

QString CTourneySummary::KindText(int kind)
{
    if (kind == TOURNEY_KIND_INDIVIDUAL)
        return zor::LoadString(IDS_KIND_INDIVIDUAL);
    if (kind == TOURNEY_KIND_TEAM)
        return zor::LoadString(IDS_KIND_TEAM);
    return zor::LoadString(IDS_KIND_NONE);
}

QString CTourneySummary::DateRange(const COleDateTime& start, const COleDateTime& end)
{
    // Without a valid start the end date is ignored, even if it is valid.
    if (start.GetStatus() != COleDateTime::valid)
        return QString();
    const QString first = start.Format(QStringLiteral("%d.%m.%Y"));
    if (end.GetStatus() != COleDateTime::valid)
        return first;
    const QString last = end.Format(QStringLiteral("%d.%m.%Y"));
    // The formatted texts are compared, so a start at 09:00 and an end at 18:00 on the same day
    // give a single date.
    if (last == first)
        return first;
    return zor::FormatString(IDS_SUMMARY_DATE_RANGE, first, last);
}

TourneySummary CTourneySummary::Read(CZorDoc* doc)
{
    TourneySummary s;
    // A null document yields empty texts and counts of -1.
    if (!doc)
        return s;
    s.file = doc->GetDatabasePath();
    s.kind = KindText(doc->GetTourneyKind());
    s.team = doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    if (CTourneySet* set = doc->GetTourneySet()) {
        s.title = set->m_TourneyTitle;
        s.subtitle = set->m_TourneySubTitle;
        s.city = set->m_TourneyCity;
        s.season = set->m_TourneyYear;
        s.dates = DateRange(set->m_TourneyStartDate, set->m_TourneyEndDate);
    }
    s.classes = countRows<CClassesSet>(doc);
    s.competitions = countRows<CCompetitionsSet>(doc);
    s.participants = countRows<CPersonsSet>(doc);
    // For other kinds teams keeps its -1, which here means not counted.
    if (s.team)
        s.teams = countRows<CTeamsSet>(doc);
    return s;
}
