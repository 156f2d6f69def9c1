// The form's rules without a file: the checks and their messages, seasons,
// the mini-championship rule, numbered titles, what a federation tournament
// keeps read-only, the date layout, the year filter and the proposals.

#include "tournament/TourneyRules.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/tournament.h"

#include <gtest/gtest.h>

using namespace tourney;

namespace {

// CheckYear picks its message by the slash: a text without one is judged as a single year and
// refused with IDS_TOURNEY_YEAR_WRONG, a text with one is judged as a season and refused with
// IDS_TOURNEY_SEASON_WRONG.
TEST(TourneyRules, SeasonsAndYears)
{
    struct Case
    {
        const char* year;
        bool federation;
        // Matters in the federation rows. The other rows leave it empty and can still be accepted,
        // while a federation season with no start date is refused.
        const char* start;
        unsigned message;  // 0: accepted
    };
    // The second part of a season may have two or four digits and must name the year after the
    // first: 2099/00 stands for 2099 and 2100. "2024/2/" and "2024//5" are as long as "2024/25"
    // but have a slash where a digit belongs. In the federation rows 2024/25 takes start dates in
    // 2023 and 2025 and refuses 2022 and 2026, so the year before the season still fits.
    const Case cases[] = {
        {"2024", false, "", 0},
        {"24", false, "", IDS_TOURNEY_YEAR_WRONG},
        {"", false, "", IDS_TOURNEY_YEAR_WRONG},
        {"20245", false, "", IDS_TOURNEY_YEAR_WRONG},
        {"2024/25", false, "", 0},
        {"2024/2025", false, "", 0},
        {"2099/00", false, "", 0},
        {"2099/2100", false, "", 0},
        {"1999/00", false, "", 0},
        {"2024/26", false, "", IDS_TOURNEY_SEASON_WRONG},
        {"2024/24", false, "", IDS_TOURNEY_SEASON_WRONG},
        {"202/25", false, "", IDS_TOURNEY_SEASON_WRONG},
        {"2024/5", false, "", IDS_TOURNEY_SEASON_WRONG},
        {"2024/202", false, "", IDS_TOURNEY_SEASON_WRONG},
        {"2024/2/", false, "", IDS_TOURNEY_SEASON_WRONG},
        {"2024//5", false, "", IDS_TOURNEY_SEASON_WRONG},
        {"2024/", false, "", IDS_TOURNEY_SEASON_WRONG},
        // From a federation file the start date's year must fit.
        {"2024", true, "16.11.2024", 0},
        {"2024", true, "16.11.2025", IDS_TOURNEY_YEAR_WRONG},
        {"2024/25", true, "01.08.2023", 0},
        {"2024/25", true, "30.06.2025", 0},
        {"2024/25", true, "01.01.2026", IDS_TOURNEY_SEASON_WRONG},
        {"2024/25", true, "01.01.2022", IDS_TOURNEY_SEASON_WRONG},
        {"2024/25", true, "", IDS_TOURNEY_SEASON_WRONG},
    };
    for (const Case& c : cases) {
        const CheckResult r = CheckYear(QString::fromUtf8(c.year), c.federation, QString::fromUtf8(c.start));
        // The trace lasts until the end of the loop body, so a failure in any expectation below
        // names the year text of its row.
        SCOPED_TRACE(c.year);
        EXPECT_EQ(r.ok, c.message == 0);
        EXPECT_EQ(r.message, c.message);
        if (!r.ok) {
            EXPECT_EQ(r.field, Field::Year);
            // Comparing the finished texts also covers r.argument: it has to format like the year
            // exactly as it was typed, not like a corrected or shortened form.
            EXPECT_EQ(zor::FormatString(r.message, r.argument),
                      zor::FormatString(c.message, QString::fromUtf8(c.year)));
        }
    }
    EXPECT_EQ(SeasonSecondYear(QStringLiteral("2099/00")), 2100);
    EXPECT_EQ(SeasonSecondYear(QStringLiteral("2024/25")), 2025);
    // A two-digit second part that is not later than the first year rolls into the next century,
    // so 24 after 2024 gives 2124. That is not 2025, which agrees with CheckYear refusing 2024/24
    // above.
    EXPECT_EQ(SeasonSecondYear(QStringLiteral("2024/24")), 2124);
}

// Each row spoils a form that passes, and RunChecks reports the first check that fails. Two rows
// break two fields at once to pin the order of the checks.
TEST(TourneyRules, EachCheckRefusesItsInputInOrder)
{
    // The values are matched to the members of FormTexts by position and are all QStrings, so
    // reordering the members would still compile and put texts into the wrong fields. The end date
    // is left empty here and accepted, whereas an empty start date is refused below.
    const FormTexts good{QStringLiteral("Stadtmeisterschaften"),
                         QString(),
                         QStringLiteral("Neustadt"),
                         QStringLiteral("2024"),
                         QStringLiteral("16.11.2024"),
                         QString(),
                         QString()};
    EXPECT_TRUE(RunChecks(TOURNEY_KIND_INDIVIDUAL, good, false).ok) << "an empty subtitle is accepted";
    // One day before the start date of 16.11.2024. A comparison of the two dates added to
    // RunChecks would fail here.
    FormTexts backwards = good;
    backwards.endDate = QStringLiteral("15.11.2024");
    EXPECT_TRUE(RunChecks(TOURNEY_KIND_INDIVIDUAL, backwards, false).ok) << "the dates are not compared";

    struct Case
    {
        const char* what;
        // The kind 4 used in most rows has to pass the kind check, otherwise those rows would come
        // back with Field::Kind instead of the field they spoil.
        int kind;
        std::function<void(FormTexts&)> change;
        // Needed beside the message because checks share messages: title and subtitle both give
        // IDS_TOURNEY_NAME_WRONG, start and end date both give IDS_TOURNEY_DATE_WRONG.
        Field field;
        unsigned message;
    };
    // "Pokal>" shows that a closing bracket at the end is enough to refuse a title, even without
    // an opening one. 31.02.2024 has the right shape but is no day in the calendar, so the date
    // check must do more than match digits and dots.
    const Case cases[] = {
        {"no kind", TOURNEY_KIND_NONE, [](FormTexts&) {}, Field::Kind, IDS_TOURNEY_KIND_MISSING},
        {"empty title", TOURNEY_KIND_TEAM, [](FormTexts& t) { t.title.clear(); }, Field::Title, IDS_TOURNEY_NAME_WRONG},
        {"title placeholder", 4, [](FormTexts& t) { t.title = QStringLiteral("<Turnier-Titel>"); }, Field::Title,
         IDS_TOURNEY_NAME_WRONG},
        {"title ending in >", 4, [](FormTexts& t) { t.title = QStringLiteral("Pokal>"); }, Field::Title,
         IDS_TOURNEY_NAME_WRONG},
        {"subtitle placeholder", 4, [](FormTexts& t) { t.subtitle = QStringLiteral("<Turnier-Untertitel>"); },
         Field::Subtitle, IDS_TOURNEY_NAME_WRONG},
        {"title before subtitle", 4,
         [](FormTexts& t) {
             // Both texts are refusable with the same message, so only the reported field shows
             // that the title is checked first.
             t.title.clear();
             t.subtitle = QStringLiteral("<x>");
         },
         Field::Title, IDS_TOURNEY_NAME_WRONG},
        {"empty place", 4, [](FormTexts& t) { t.city.clear(); }, Field::Place, IDS_TOURNEY_PLACE_WRONG},
        {"place placeholder", 4, [](FormTexts& t) { t.city = QStringLiteral("<Turnier-Ort>"); }, Field::Place,
         IDS_TOURNEY_PLACE_WRONG},
        {"year", 4, [](FormTexts& t) { t.year = QStringLiteral("24"); }, Field::Year, IDS_TOURNEY_YEAR_WRONG},
        {"season", 4, [](FormTexts& t) { t.year = QStringLiteral("2024/26"); }, Field::Year, IDS_TOURNEY_SEASON_WRONG},
        {"no date", 4, [](FormTexts& t) { t.startDate.clear(); }, Field::StartDate, IDS_TOURNEY_DATE_WRONG},
        {"no real date", 4, [](FormTexts& t) { t.startDate = QStringLiteral("31.02.2024"); }, Field::StartDate,
         IDS_TOURNEY_DATE_WRONG},
        {"bad end date", 4, [](FormTexts& t) { t.endDate = QStringLiteral("morgen"); }, Field::EndDate,
         IDS_TOURNEY_DATE_WRONG},
        {"place before year", 4,
         [](FormTexts& t) {
             // If the year were checked first, this row would return Field::Year and
             // IDS_TOURNEY_YEAR_WRONG.
             t.city.clear();
             t.year.clear();
         },
         Field::Place, IDS_TOURNEY_PLACE_WRONG},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps one row's change from reaching the next.
        FormTexts t = good;
        c.change(t);
        const CheckResult r = RunChecks(c.kind, t, false);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.field, c.field) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
    FormTexts t = good;
    // The fourth argument switches the kind check off. Left out, it is on, as the "no kind" row
    // relies on.
    EXPECT_TRUE(RunChecks(TOURNEY_KIND_NONE, t, false, false).ok) << "without the kind check";
}

// One function serves both callers, which differ only in the case sensitivity passed. The rule
// needs the individual kind, a matching title and a matching subtitle together; the last four rows
// each break one of these.
TEST(TourneyRules, MiniChampionshipIsOneRuleWithoutCase)
{
    struct Case
    {
        int kind;
        const char* title;
        const char* subtitle;
        bool mini;         // as the store decides: letters without case
        bool miniAsTyped;  // as the name check decides
    };
    // The title may have words before the match, as in "Die mini-Meisterschaften". With case
    // respected, "mini" must be in small letters while the M after the hyphen may be either, and
    // "ORTSENTSCHEID" no longer matches.
    const Case cases[] = {
        {TOURNEY_KIND_INDIVIDUAL, "Mini-Meisterschaften", "Ortsentscheid", true, false},
        {TOURNEY_KIND_INDIVIDUAL, "mini-meisterschaften", "Ortsentscheid", true, true},
        {TOURNEY_KIND_INDIVIDUAL, "mini-meisterschaften", "ORTSENTSCHEID", true, false},
        {TOURNEY_KIND_INDIVIDUAL, "MINI-Meisterschaften", "Kreisentscheid", true, false},
        {TOURNEY_KIND_INDIVIDUAL, "Die mini-Meisterschaften", "Kreisentscheid", true, true},
        {TOURNEY_KIND_INDIVIDUAL, "mini-Meisterschaften", "Ortsrunde", false, false},
        {TOURNEY_KIND_INDIVIDUAL, "Meisterschaften", "Ortsentscheid", false, false},
        {TOURNEY_KIND_TEAM, "mini-Meisterschaften", "Ortsentscheid", false, false},
        {TOURNEY_KIND_NONE, "mini-Meisterschaften", "Ortsentscheid", false, false},
    };
    for (const Case& c : cases) {
        const QString title = QString::fromUtf8(c.title), subtitle = QString::fromUtf8(c.subtitle);
        EXPECT_EQ(IsMiniChampionship(c.kind, title, subtitle), c.mini) << c.title << " / " << c.subtitle;
        EXPECT_EQ(IsMiniChampionship(c.kind, title, subtitle, Qt::CaseSensitive), c.miniAsTyped)
            << c.title << " / " << c.subtitle;
    }
}

// The prefix takes the leading digits, an optional dot and at most one space. Further spaces are
// dropped, so "12.   Pokal" gives "12. " and "Pokal", and joining the parts does not always
// restore the title. A title of digits alone becomes all prefix with an empty rest.
TEST(TourneyRules, NumberedTitles)
{
    struct Case
    {
        const char* title;
        const char* prefix;
        const char* rest;
    };
    const Case cases[] = {
        {"12. Vereinsmeisterschaft", "12. ", "Vereinsmeisterschaft"},
        {"12.Vereinsmeisterschaft", "12.", "Vereinsmeisterschaft"},
        {"3 Pokal", "3 ", "Pokal"},
        {"12.   Pokal", "12. ", "Pokal"},
        {"Pokal 2024", "", "Pokal 2024"},
        {"", "", ""},
        {"2024", "2024", ""},
    };
    for (const Case& c : cases) {
        const NumberedTitle split = SplitNumberedTitle(QString::fromUtf8(c.title));
        EXPECT_EQ(split.prefix, QString::fromUtf8(c.prefix)) << c.title;
        EXPECT_EQ(split.rest, QString::fromUtf8(c.rest)) << c.title;
    }
}

// The flag bit counts only for a federation tournament, where it locks the city and changes
// nothing else. The last row adds another bit, so the flag has to be tested as a mask and not by
// equality.
TEST(TourneyRules, FederationReadOnlyMatrix)
{
    struct Case
    {
        bool federation;
        long flags2;
        // Filled by position from eight bools, so a change in the member order would compile
        // unnoticed. The year stays false in every row, so it remains editable even for a
        // federation tournament.
        EditState expected;
    };
    // title, subtitle, city, year, dates, age classes, proposal button, venue button
    const Case cases[] = {
        {false, 0, {false, false, false, false, false, true, true, false}},
        {false, kFlags2PlaceFromFederation, {false, false, false, false, false, true, true, false}},
        {true, 0, {true, true, false, false, true, true, false, true}},
        {true, kFlags2PlaceFromFederation, {true, true, true, false, true, true, false, true}},
        {true, kFlags2PlaceFromFederation | 0x1, {true, true, true, false, true, true, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditStateFor(c.federation, c.flags2), c.expected) << c.federation << " " << c.flags2;
}

TEST(TourneyRules, DateLayout)
{
    struct Case
    {
        const char* start;
        const char* end;
        int docKind;
        const char* time;
        bool range;
        bool startTime;
    };
    // An end date that is empty or equal to the start means one day. A range shows no start time,
    // even for a race with "10:00" set. On a single day the two race kinds show it even when
    // empty, a mini-championship only once a time is set, and the open kind not even with "14:00".
    const Case cases[] = {
        {"16.11.2024", "16.11.2024", DOC_KIND_ORDINARY, "", false, false},
        {"16.11.2024", "", DOC_KIND_ORDINARY, "", false, false},
        {"16.11.2024", "17.11.2024", DOC_KIND_ORDINARY, "", true, false},
        {"16.11.2024", "17.11.2024", DOC_KIND_TT_RACE, "10:00", true, false},
        {"16.11.2024", "16.11.2024", DOC_KIND_TT_RACE, "", false, true},
        {"16.11.2024", "16.11.2024", DOC_KIND_JUNIOR_RACE, "10:00", false, true},
        {"16.11.2024", "16.11.2024", DOC_KIND_MINI_CHAMPIONSHIP, "", false, false},
        {"16.11.2024", "16.11.2024", DOC_KIND_MINI_CHAMPIONSHIP, "14:00", false, true},
        {"16.11.2024", "16.11.2024", DOC_KIND_OPEN, "14:00", false, false},
    };
    for (const Case& c : cases) {
        const DateLayout l =
            DateLayoutFor(QString::fromUtf8(c.start), QString::fromUtf8(c.end), c.docKind, QString::fromUtf8(c.time));
        EXPECT_EQ(l.range, c.range) << c.end << " " << c.docKind;
        EXPECT_EQ(l.startTime, c.startTime) << c.end << " " << c.docKind;
    }
}

TEST(TourneyRules, YearFilterTakesOutTheTypedCharacter)
{
    struct Case
    {
        const char* before;
        int caret;
        const char* after;
        int caretAfter;
        bool changed;
    };
    // The character just before the caret is the one tested, and the caret moves back with it: in
    // "20a24" with the caret at 3 the "a" goes, leaving "2024" and caret 2. A slash is kept, since
    // seasons need it.
    const Case cases[] = {
        {"2024", 4, "2024", 4, false}, {"2024/25", 7, "2024/25", 7, false}, {"20a24", 3, "2024", 2, true},
        {"2024x", 5, "2024", 4, true}, {"x2024", 1, "2024", 0, true},       {"20 24", 3, "2024", 2, true},
    };
    for (const Case& c : cases) {
        // Text and caret are both changed in place, so they are copied out of the const row first.
        QString text = QString::fromUtf8(c.before);
        int caret = c.caret;
        EXPECT_EQ(FilterYearText(text, caret), c.changed) << c.before;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.before;
        EXPECT_EQ(caret, c.caretAfter) << c.before;
    }
}

TEST(TourneyRules, ProposalsForTheKind)
{
    struct Case
    {
        int flags;
        int kind;
        int structure;
        bool offered;
    };
    // 0x2000 offers a proposal for the individual kind, 0x1000 for the team kind, and with no kind
    // chosen either bit is enough. The structure matters only when 0x20000 is set as well: 0x22000
    // is refused for structure 1 and offered for 2, while plain 0x2000 is offered for 1.
    const Case cases[] = {
        {0x2000, TOURNEY_KIND_INDIVIDUAL, 0, true},  {0x2000, TOURNEY_KIND_TEAM, 0, false},
        {0x1000, TOURNEY_KIND_TEAM, 0, true},        {0x1000, TOURNEY_KIND_INDIVIDUAL, 0, false},
        {0x1000, TOURNEY_KIND_NONE, 0, true},        {0x2000, TOURNEY_KIND_NONE, 0, true},
        {0x3000, TOURNEY_KIND_TEAM, 0, true},        {0x0000, TOURNEY_KIND_NONE, 0, false},
        {0x0001, TOURNEY_KIND_INDIVIDUAL, 0, false}, {0x22000, TOURNEY_KIND_INDIVIDUAL, 1, false},
        {0x22000, TOURNEY_KIND_INDIVIDUAL, 2, true}, {0x2000, TOURNEY_KIND_INDIVIDUAL, 1, true},
    };
    // std::hex stays in force for the rest of the message, so kind and structure are printed in
    // hexadecimal too.
    for (const Case& c : cases)
        EXPECT_EQ(IsProposalOffered(c.flags, c.kind, c.structure), c.offered)
            << std::hex << c.flags << " kind " << c.kind << " structure " << c.structure;
}

TEST(TourneyRules, KindTexts)
{
    // With no kind chosen the text is a placeholder in angle brackets, the same form the title,
    // subtitle and place checks refuse as input.
    EXPECT_EQ(KindText(TOURNEY_KIND_NONE), QStringLiteral("<Turnierart>"));
    EXPECT_EQ(KindText(TOURNEY_KIND_INDIVIDUAL), QStringLiteral("Zor2020 Individual-Turnier"));
    EXPECT_EQ(KindText(TOURNEY_KIND_TEAM), QStringLiteral("Zor2020 Mannschafts-Turnier"));
}

}  // namespace
