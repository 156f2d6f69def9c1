/*
 * Judges the tournament form's texts and derives what the form may show, as free functions that
 * keep no state between calls. RunChecks chains the single checks and hands back the first failure
 * as a CheckResult, which carries the field for the focus and the message id. The date and season
 * parsers sit below these checks and report unusable text through their return value. The
 * remaining functions turn kind, flags and dates into edit states, layouts and proposal filters.
 */
#include "tournament/TourneyRules.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/tournament.h"
#include "strings/StringUtil.h"

#include <QDate>

namespace tourney {

// One bracket at either end is enough, so a half-deleted "<Ort" still counts; an empty text does
// not.
bool IsPlaceholder(const QString& text)
{
    return text.startsWith(QLatin1Char('<')) || text.endsWith(QLatin1Char('>'));
}

// The three outputs may already be overwritten when this returns false, so callers use them only
// after true.
bool ParseGermanDate(const QString& text, int& day, int& month, int& year)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3 || !zor::AllDigits(parts[0]) || !zor::AllDigits(parts[1]) || !zor::AllDigits(parts[2]))
        return false;
    day = parts[0].toInt();
    month = parts[1].toInt();
    year = parts[2].toInt();
    // Two-digit years split at 50: "49" becomes 2049, "50" becomes 1950. Three digits, or more
    // than four, are refused.
    if (parts[2].size() <= 2)
        year += year < 50 ? 2000 : 1900;
    else if (parts[2].size() != 4)
        return false;
    // QDate rejects days the calendar lacks, such as 31.4. or 29.2. outside a leap year.
    return QDate(year, month, day).isValid();
}

CheckResult CheckKind(int tourneyKind)
{
    if (tourneyKind == TOURNEY_KIND_NONE)
        return CheckResult::Fail(Field::Kind, IDS_TOURNEY_KIND_MISSING);
    return CheckResult::Pass();
}

CheckResult CheckName(const QString& title, const QString& subtitle)
{
    if (title.isEmpty() || IsPlaceholder(title))
        return CheckResult::Fail(Field::Title, IDS_TOURNEY_NAME_WRONG);
    // Unlike the title, the subtitle may be empty; it fails only while it is a placeholder.
    if (IsPlaceholder(subtitle))
        return CheckResult::Fail(Field::Subtitle, IDS_TOURNEY_NAME_WRONG);
    return CheckResult::Pass();
}

CheckResult CheckPlace(const QString& city)
{
    if (city.isEmpty() || IsPlaceholder(city))
        return CheckResult::Fail(Field::Place, IDS_TOURNEY_PLACE_WRONG);
    return CheckResult::Pass();
}

int SeasonSecondYear(const QString& season)
{
    const int slash = season.indexOf(QLatin1Char('/'));
    // The slash must be the fifth character, which leaves exactly four places for the first year.
    if (slash != 4 || !zor::AllDigits(season.left(4)))
        return 0;
    const QString second = season.mid(5);
    if (!zor::AllDigits(second))
        return 0;  // also a second "/"
    const int first = season.left(4).toInt();
    if (second.size() == 4)
        return second.toInt();
    if (second.size() != 2)
        return 0;
    // "2023/24" gives 2000 + 24 = 2024; "2099/00" gives 2000, which is not after 2099, and so
    // becomes 2100.
    int year = first / 100 * 100 + second.toInt();
    if (year <= first)
        year += 100;
    return year;
}

CheckResult CheckYear(const QString& year, bool federation, const QString& startDate)
{
    int day = 0, month = 0, startYear = 0;
    const bool hasStart = ParseGermanDate(startDate, day, month, startYear);
    if (!year.contains(QLatin1Char('/'))) {
        bool ok = year.size() == 4 && zor::AllDigits(year);
        // A federation tournament needs a readable start date here, so a bad date is reported as a
        // wrong year before CheckDate runs.
        if (ok && federation)
            ok = hasStart && startYear == year.toInt();
        return ok ? CheckResult::Pass() : CheckResult::Fail(Field::Year, IDS_TOURNEY_YEAR_WRONG, year);
    }
    const int second = SeasonSecondYear(year);
    const int first = year.left(4).toInt();
    // The parser accepts any second year, such as "2023/2030"; that the years must be consecutive
    // is decided here.
    bool ok = second != 0 && second == first + 1;
    // The start may lie one year before the season's first year: "2023/24" accepts 2022, 2023 and
    // 2024.
    if (ok && federation)
        ok = hasStart && startYear >= first - 1 && startYear <= second;
    return ok ? CheckResult::Pass() : CheckResult::Fail(Field::Year, IDS_TOURNEY_SEASON_WRONG, year);
}

CheckResult CheckDate(const QString& startDate, const QString& endDate)
{
    int d = 0, m = 0, y = 0;
    if (!ParseGermanDate(startDate, d, m, y))
        return CheckResult::Fail(Field::StartDate, IDS_TOURNEY_DATE_WRONG);
    if (endDate.trimmed().isEmpty())
        return CheckResult::Pass();
    if (!ParseGermanDate(endDate, d, m, y))
        return CheckResult::Fail(Field::EndDate, IDS_TOURNEY_DATE_WRONG);
    return CheckResult::Pass();
}

// NameCheckPassed depends on this order: a failure at place, year or date implies that the name
// was accepted. Moving a check ahead of the name would break that conclusion.
CheckResult RunChecks(int tourneyKind, const FormTexts& t, bool federation, bool withKind)
{
    if (withKind)
        if (CheckResult r = CheckKind(tourneyKind); !r.ok)
            return r;
    if (CheckResult r = CheckName(t.title, t.subtitle); !r.ok)
        return r;
    if (CheckResult r = CheckPlace(t.city); !r.ok)
        return r;
    if (CheckResult r = CheckYear(t.year, federation, t.startDate); !r.ok)
        return r;
    return CheckDate(t.startDate, t.endDate);
}

bool IsMiniChampionship(int tourneyKind, const QString& title, const QString& subtitle, Qt::CaseSensitivity cs)
{
    return tourneyKind == TOURNEY_KIND_INDIVIDUAL && title.contains(QLatin1String("mini"), cs) &&
           subtitle.contains(QLatin1String("entscheid"), cs);
}

bool NameCheckPassed(const CheckResult& result)
{
    return result.ok ||
           (result.field != Field::Kind && result.field != Field::Title && result.field != Field::Subtitle);
}

// For "12. Cup" the index goes 2, 3, 4 past digits, dot and one space. Without leading digits the
// prefix stays empty; a title of digits alone leaves the rest empty.
NumberedTitle SplitNumberedTitle(const QString& title)
{
    int i = 0;
    while (i < title.size() && title[i].isDigit())
        ++i;
    if (i > 0 && i < title.size() && title[i] == QLatin1Char('.'))
        ++i;
    if (i > 0 && i < title.size() && title[i] == QLatin1Char(' '))
        ++i;
    NumberedTitle split{title.left(i), title.mid(i)};
    // Further spaces belong to neither part, so prefix plus rest can be shorter than the title.
    while (split.rest.startsWith(QLatin1Char(' ')))
        split.rest.remove(0, 1);
    return split;
}

EditState EditStateFor(bool federation, long flags2)
{
    EditState s;
    s.titleReadOnly = federation;
    s.subtitleReadOnly = federation;
    s.datesReadOnly = federation;
    // Being a federation tournament is not enough to lock the place: the flag must be set too,
    // otherwise the user can still fill it in.
    s.cityReadOnly = federation && (flags2 & kFlags2PlaceFromFederation) != 0;
    s.yearReadOnly = false;
    s.ageClassesReadOnly = true;
    s.proposalButton = !federation;
    s.venueButton = federation;
    return s;
}

DateLayout DateLayoutFor(const QString& startDate, const QString& endDate, int docKind, const QString& startTime)
{
    DateLayout layout;
    // An end date with the same text as the start counts as a single day.
    layout.range = !endDate.isEmpty() && endDate != startDate;
    if (!layout.range) {
        // Races reserve the spot for the start time even when it is empty; a mini championship
        // does so only when there is one.
        if (docKind == DOC_KIND_TT_RACE || docKind == DOC_KIND_JUNIOR_RACE)
            layout.startTime = true;
        else if (docKind == DOC_KIND_MINI_CHAMPIONSHIP)
            layout.startTime = !startTime.isEmpty();
    }
    return layout;
}

bool FilterYearText(QString& text, int& caret)
{
    static const QString allowed = QStringLiteral("1234567890/");
    bool bad = false;
    for (QChar c : text)
        if (!allowed.contains(c))
            bad = true;
    if (!bad)
        return false;
    // The character just typed stands before the caret; without one there, the first bad character goes.
    int at = caret - 1;
    // With "20a4" and the caret at 3, the "a" at index 2 goes and the caret becomes 2. The search
    // from the start ends on a bad character, because the loop above found one.
    if (at < 0 || at >= text.size() || allowed.contains(text[at])) {
        at = 0;
        while (at < text.size() && allowed.contains(text[at]))
            ++at;
    }
    text.remove(at, 1);
    caret = at;
    return true;
}

QString KindText(int tourneyKind)
{
    if (tourneyKind == TOURNEY_KIND_INDIVIDUAL)
        return zor::LoadString(IDS_TOURNEY_KIND_INDIVIDUAL_TEXT);
    if (tourneyKind == TOURNEY_KIND_TEAM)
        return zor::LoadString(IDS_TOURNEY_KIND_TEAM_TEXT);
    // The brackets make this text a placeholder in the sense of IsPlaceholder.
    return QLatin1Char('<') + zor::LoadString(IDS_TOURNEY_KIND_WORD) + QLatin1Char('>');
}

int ProposalKindMask(int tourneyKind)
{
    if (tourneyKind == TOURNEY_KIND_INDIVIDUAL)
        return kProposalIndividual;
    if (tourneyKind == TOURNEY_KIND_TEAM)
        return kProposalTeam;
    // Without a known kind, either bit is enough.
    return kProposalIndividual | kProposalTeam;
}

bool IsProposalOffered(int flags, int tourneyKind, int federationStructure)
{
    // An entry with neither kind bit is never offered. Flags 0x21000 pass here for a team
    // tournament, yet are refused below when the structure is 1.
    if ((flags & kProposalKindBits & ProposalKindMask(tourneyKind)) == 0)
        return false;
    return !(federationStructure == 1 && (flags & kProposalNotForStructure1));
}

}  // namespace tourney
