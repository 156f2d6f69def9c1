/*
 * Turns a filter word and the values beside it into database conditions, a readable description
 * and the filter string of a view. BuildFilterCriteria tests the bits in a fixed order and returns
 * separate conditions in parentheses. CFilterState::Apply joins them with " And " and keeps them
 * apart from the class condition, so a new filter leaves the chosen class alone; Criteria puts the
 * two together. FilterDescription works from the word alone and sees neither IDs nor ranges, so it
 * can name a club or range for which no condition was built.
 */
#include "players/PlayersFilter.h"

#include "port/StringTable.h"
#include "stringids/players.h"

namespace players {

using namespace filter;

namespace {

QString yesNo(const char* field, bool yes)
{
    return QStringLiteral("(%1 = %2)").arg(QLatin1String(field), yes ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QString isNull(const char* field, bool null)
{
    return QStringLiteral("(%1 Is %2)")
        .arg(QLatin1String(field), null ? QStringLiteral("Null") : QStringLiteral("Not Null"));
}

// Adds the criterion of each bit of a pair that is set, the first one first.
void pair(QStringList& out, unsigned word, unsigned first, const QString& firstText, unsigned second,
          const QString& secondText)
{
    // Two separate tests, not an else: with both bits set both conditions are added.
    if (word & first)
        out << firstText;
    if (word & second)
        out << secondText;
}

// The kinds of play in the word choose which waiting lists are meant; none chosen means all three.
// NotWaiting is tested first and wins over Waiting.
void waitingList(QStringList& out, unsigned word)
{
    static const char* fields[] = {"OnSingleWaitingList", "OnDoubleWaitingList", "OnMixedWaitingList"};
    static const unsigned types[] = {Singles, Doubles, Mixed};
    const unsigned chosen = word & (Singles | Doubles | Mixed);
    if (word & NotWaiting) {
        if (chosen == 0) {
            out << QStringLiteral(
                "(OnSingleWaitingList = No And OnDoubleWaitingList = No And OnMixedWaitingList = No)");
            return;
        }
        // One condition per chosen kind, which the caller joins with And: Singles and Mixed give
        // "(OnSingleWaitingList = No)" and "(OnMixedWaitingList = No)".
        for (int i = 0; i < 3; ++i)
            if (chosen & types[i])
                out << yesNo(fields[i], false);
        return;
    }
    if (!(word & Waiting))
        return;
    // Waiting on one of the lists is enough, so the parts are joined with Or. The outer
    // parentheses keep that Or together once other conditions follow with And.
    QStringList any;
    for (int i = 0; i < 3; ++i)
        if (chosen == 0 || (chosen & types[i]))
            any << QStringLiteral("%1 = Yes").arg(QLatin1String(fields[i]));
    out << QStringLiteral("(%1)").arg(any.join(QStringLiteral(" Or ")));
}

}  // namespace

QStringList BuildFilterCriteria(const FilterValues& v, FilterView view)
{
    const unsigned w = v.word;
    const bool individual = view == FilterView::IndividualPlayers;
    QStringList out;
    if (individual) {
        pair(out, w, NoSingles, yesNo("PlaysSingle", false), Singles, yesNo("PlaysSingle", true));
        pair(out, w, NoDoubles, yesNo("PlaysDouble", false), Doubles, yesNo("PlaysDouble", true));
        pair(out, w, NoMixed, yesNo("PlaysMixed", false), Mixed, yesNo("PlaysMixed", true));
        pair(out, w, WithoutDoublePartner, isNull("DoublePartnerID", true), WithDoublePartner,
             isNull("DoublePartnerID", false));
        pair(out, w, WithoutMixedPartner, isNull("MixedPartnerID", true), WithMixedPartner,
             isNull("MixedPartnerID", false));
        pair(out, w, NotPresent, yesNo("Present", false), Present, yesNo("Present", true));
        pair(out, w, NotPaid, yesNo("Paid", false), Paid, yesNo("Paid", true));
        pair(out, w, NotAnnounced, yesNo("Announced", false), Announced, yesNo("Announced", true));
    }
    pair(out, w, Female, QStringLiteral("(Sex = 0)"), Male, QStringLiteral("(Sex = 1)"));
    // SingleStart has no field of its own; it is MultiStart = No.
    pair(out, w, MultiStart, yesNo("MultiStart", true), SingleStart, yesNo("MultiStart", false));
    if (individual)
        waitingList(out, w);
    // A bound left at its limit adds nothing: 0 to 1500 gives only "(TTRValue <= 1500)".
    if (w & TTRRange) {
        if (v.ttrFrom > kTTRLowest)
            out << QStringLiteral("(TTRValue >= %1)").arg(v.ttrFrom);
        if (v.ttrTo < kTTRHighest)
            out << QStringLiteral("(TTRValue <= %1)").arg(v.ttrTo);
    }
    // Years become whole-year dates with both ends included: 1990 to 1995 runs from 1990-01-01 to
    // 1995-12-31.
    if (w & BirthYears) {
        if (v.birthFrom > kBirthFirst)
            out << QStringLiteral("(BirthDate >= #%1-01-01#)").arg(v.birthFrom);
        if (v.birthTo < kBirthLast)
            out << QStringLiteral("(BirthDate <= #%1-12-31#)").arg(v.birthTo);
    }
    // The bit alone is not enough, since the ID stays -1 when the dialog's text names no club.
    if ((w & Club) && v.clubID > 0)
        out << QStringLiteral("(ClubID = %1)").arg(v.clubID);
    if (!individual) {
        if ((w & Team) && v.teamID > 0)
            out << QStringLiteral("(TeamID = %1)").arg(v.teamID);
        pair(out, w, WithoutTeam, isNull("TeamID", true), WithTeam, isNull("TeamID", false));
    }
    return out;
}

QString FilterDescription(unsigned word, int* count)
{
    struct Entry
    {
        unsigned with, without;
        unsigned withText, withoutText;
    };
    // The order here is the order of the texts. A 0 in the second column marks a condition without
    // an opposite; of a pair only one text is used, the first column before the second.
    static const Entry entries[] = {
        {Singles, NoSingles, IDS_PVF_SINGLES, IDS_PVF_NO_SINGLES},
        {Doubles, NoDoubles, IDS_PVF_DOUBLES, IDS_PVF_NO_DOUBLES},
        {Mixed, NoMixed, IDS_PVF_MIXED, IDS_PVF_NO_MIXED},
        {Waiting, NotWaiting, IDS_PVF_WAITING, IDS_PVF_NOT_WAITING},
        {Present, NotPresent, IDS_PVF_PRESENT, IDS_PVF_NOT_PRESENT},
        {Announced, NotAnnounced, IDS_PVF_ANNOUNCED, IDS_PVF_NOT_ANNOUNCED},
        {Paid, NotPaid, IDS_PVF_PAID, IDS_PVF_NOT_PAID},
        {WithDoublePartner, WithoutDoublePartner, IDS_PVF_WITH_DOUBLE_PARTNER, IDS_PVF_WITHOUT_DOUBLE_PARTNER},
        {WithMixedPartner, WithoutMixedPartner, IDS_PVF_WITH_MIXED_PARTNER, IDS_PVF_WITHOUT_MIXED_PARTNER},
        {Female, Male, IDS_PVF_FEMALE, IDS_PVF_MALE},
        {SingleStart, MultiStart, IDS_PVF_SINGLE_START, IDS_PVF_MULTI_START},
        {TTRRange, 0, IDS_PVF_TTR, 0},
        {BirthYears, 0, IDS_PVF_BIRTH, 0},
        {Club, 0, IDS_PVF_CLUB, 0},
        {Team, 0, IDS_PVF_TEAM, 0},
        {WithTeam, WithoutTeam, IDS_PVF_WITH_TEAM, IDS_PVF_WITHOUT_TEAM},
    };
    QStringList texts;
    for (const Entry& e : entries) {
        if (word & e.with)
            texts << zor::LoadString(e.withText);
        else if (e.without && (word & e.without))
            texts << zor::LoadString(e.withoutText);
    }
    if (texts.isEmpty()) {
        if (count)
            *count = 1;
        return zor::LoadString(IDS_PV_UNFILTERED);
    }
    if (count)
        *count = int(texts.size());
    return texts.join(QStringLiteral(", "));
}

// Negative IDs count as 0, no class. The extra conditions stay as they are.
void CFilterState::SetClass(long classID)
{
    m_classID = classID > 0 ? classID : 0;
    m_classFilter = m_classID ? QStringLiteral("(ClassID = %1)").arg(m_classID) : QString();
}

void CFilterState::AddCondition(const QString& condition)
{
    // This is a plain text search, so it relies on the parentheses: "(ClubID = 1)" is not found
    // within "(ClubID = 12)", but without them it would be dropped as a duplicate.
    if (condition.isEmpty() || m_extraFilter.contains(condition))
        return;
    m_extraFilter = m_extraFilter.isEmpty() ? condition : m_extraFilter + QStringLiteral(" And ") + condition;
}

void CFilterState::ResetToClass()
{
    m_extraFilter.clear();
    m_flags = 0;
}

void CFilterState::Apply(const FilterValues& values, FilterView view)
{
    // The reset also zeroes the flags, so the word must be stored after it.
    ResetToClass();
    m_flags = values.word;
    for (const QString& c : BuildFilterCriteria(values, view))
        AddCondition(c);
}

// Handles each empty part on its own so that no " And " is left dangling; with both parts the
// result reads like "(ClassID = 3) And (Paid = No)", with neither it is empty.
QString CFilterState::Criteria() const
{
    if (m_classFilter.isEmpty())
        return m_extraFilter;
    if (m_extraFilter.isEmpty())
        return m_classFilter;
    return m_classFilter + QStringLiteral(" And ") + m_extraFilter;
}

}  // namespace players
