// The filter word of the players lists: the criteria built from it, their
// description, the view's filter state, and the criteria read by the
// database engine on a real file.

#include "players/PlayersFilter.h"

#include "app/competitions/EntriesTestUtil.h"

#include "foundation/sets/PersonsSet.h"

#include <gtest/gtest.h>

namespace {

using namespace players;
using namespace players::filter;

// One row of the criteria table: the name becomes part of the test name, and criteria holds the
// expected strings in the order they must be built.
struct FilterCase
{
    const char* name;
    FilterValues values;
    FilterView view;
    QStringList criteria;
};

// Sets the flag word alone and leaves the ranges and IDs at the defaults of FilterValues.
FilterValues word(unsigned w)
{
    FilterValues v;
    v.word = w;
    return v;
}

FilterValues ranges(unsigned w, int ttrFrom, int ttrTo, int birthFrom, int birthTo)
{
    FilterValues v = word(w);
    v.ttrFrom = ttrFrom;
    v.ttrTo = ttrTo;
    v.birthFrom = birthFrom;
    v.birthTo = birthTo;
    return v;
}

// An ID of -1 stands for none chosen: with the Club flag and club -1 no criterion is built, with
// 17 it becomes (ClubID = 17).
FilterValues ids(unsigned w, long club, long team)
{
    FilterValues v = word(w);
    v.clubID = club;
    v.teamID = team;
    return v;
}

constexpr FilterView kIndiv = FilterView::IndividualPlayers;
constexpr FilterView kTeams = FilterView::TeamPlayers;

class CriteriaTable : public ::testing::TestWithParam<FilterCase>
{};

TEST_P(CriteriaTable, BuildsTheCriteriaInOrder)
{
    const FilterCase& c = GetParam();
    // Compares the whole list, so a missing, additional or misplaced criterion fails.
    EXPECT_EQ(BuildFilterCriteria(c.values, c.view), c.criteria);
}

// The bounds 0 and 9999 for TTR and 1900 and 2100 for birth years add nothing; a value one inside
// does, so 1 to 9998 gives two criteria. Birth years become whole years: 2010 to 2012 runs from
// 2010-01-01 to 2012-12-31. Waiting conditions cover the chosen types, or all three if none is
// chosen. The team view drops Singles, Present and Waiting but keeps sex, multiple start, club and
// team. The lambda names each test after its row, so the names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CriteriaTable,
    ::testing::Values(
        FilterCase{"Nothing", word(0), kIndiv, {}},
        FilterCase{"EachFlagPair",
                   word(NoSingles | Doubles | NoMixed | Present | NotPaid | Announced),
                   kIndiv,
                   {"(PlaysSingle = No)", "(PlaysDouble = Yes)", "(PlaysMixed = No)", "(Present = Yes)", "(Paid = No)",
                    "(Announced = Yes)"}},
        FilterCase{"PartnersBeforePresence",
                   word(WithoutDoublePartner | WithMixedPartner | NotPresent),
                   kIndiv,
                   {"(DoublePartnerID Is Null)", "(MixedPartnerID Is Not Null)", "(Present = No)"}},
        FilterCase{"SexAndStart",
                   word(Female | SingleStart | MultiStart),
                   kIndiv,
                   {"(Sex = 0)", "(MultiStart = Yes)", "(MultiStart = No)"}},
        FilterCase{"FullTTRRangeAddsNothing", ranges(TTRRange, 0, 9999, 1900, 2100), kIndiv, {}},
        FilterCase{"LowerTTRBoundOnly", ranges(TTRRange, 1200, 9999, 1900, 2100), kIndiv, {"(TTRValue >= 1200)"}},
        FilterCase{"RangeOffIgnoresValues", ranges(0, 1200, 1500, 2010, 2012), kIndiv, {}},
        FilterCase{"FullBirthRangeAddsNothing", ranges(BirthYears, 0, 9999, 1900, 2100), kIndiv, {}},
        FilterCase{
            "OneInsideEachBound",
            ranges(BirthYears | TTRRange, 1, 9998, 1901, 2099),
            kIndiv,
            {"(TTRValue >= 1)", "(TTRValue <= 9998)", "(BirthDate >= #1901-01-01#)", "(BirthDate <= #2099-12-31#)"}},
        FilterCase{"BirthYears",
                   ranges(BirthYears | TTRRange, 0, 1800, 2010, 2012),
                   kIndiv,
                   {"(TTRValue <= 1800)", "(BirthDate >= #2010-01-01#)", "(BirthDate <= #2012-12-31#)"}},
        FilterCase{
            "WaitingSinglesAndMixed",
            word(Waiting | Singles | Mixed),
            kIndiv,
            {"(PlaysSingle = Yes)", "(PlaysMixed = Yes)", "(OnSingleWaitingList = Yes Or OnMixedWaitingList = Yes)"}},
        FilterCase{"WaitingWithoutType",
                   word(Waiting),
                   kIndiv,
                   {"(OnSingleWaitingList = Yes Or OnDoubleWaitingList = Yes Or OnMixedWaitingList = Yes)"}},
        FilterCase{"WaitingDoublesOnly",
                   word(Waiting | Doubles),
                   kIndiv,
                   {"(PlaysDouble = Yes)", "(OnDoubleWaitingList = Yes)"}},
        FilterCase{"NotWaitingWithDoubles",
                   word(NotWaiting | Doubles),
                   kIndiv,
                   {"(PlaysDouble = Yes)", "(OnDoubleWaitingList = No)"}},
        FilterCase{"NotWaitingWithoutType",
                   word(NotWaiting),
                   kIndiv,
                   {"(OnSingleWaitingList = No And OnDoubleWaitingList = No And OnMixedWaitingList = No)"}},
        FilterCase{"NotWaitingWinsOverWaiting",
                   word(NotWaiting | Waiting | Singles),
                   kIndiv,
                   {"(PlaysSingle = Yes)", "(OnSingleWaitingList = No)"}},
        FilterCase{"ClubNeedsAnID", ids(Club, -1, -1), kIndiv, {}},
        FilterCase{"Club", ids(Club, 17, -1), kIndiv, {"(ClubID = 17)"}},
        FilterCase{"IndividualIgnoresTeams", ids(Team | WithTeam, -1, 5), kIndiv, {}},
        FilterCase{"TeamPlayersUseFewerWords",
                   ids(Singles | Present | Male | MultiStart | Waiting | Club | Team | WithoutTeam, 3, 5),
                   kTeams,
                   {"(Sex = 1)", "(MultiStart = Yes)", "(ClubID = 3)", "(TeamID = 5)", "(TeamID Is Null)"}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(PlayersFilter, DescriptionListsTheConditionsFirstOfAPairWinning)
{
    int count = 0;
    EXPECT_EQ(FilterDescription(0, &count), QStringLiteral("Ungefiltert"));
    EXPECT_EQ(count, 1);
    // Five flags are set but four words come out: Singles and NoSingles exclude each other, and
    // the first of the pair is the one described. The count follows the words, not the flags.
    EXPECT_EQ(FilterDescription(Singles | NoSingles | Present | Male | Club, &count),
              QStringLiteral("Einzel, Anwesend, männlich, Verein"));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(FilterDescription(Female | Male | WithoutTeam, &count), QStringLiteral("weiblich, Ohne Mannschaft"));
    EXPECT_EQ(count, 2);
}

TEST(PlayersFilter, StateJoinsTheClassAndTheConditionsOnce)
{
    CFilterState state;
    EXPECT_EQ(state.Criteria(), QString());
    state.SetClass(4);
    EXPECT_EQ(state.Criteria(), QStringLiteral("(ClassID = 4)"));
    state.AddCondition(QStringLiteral("(Paid = No)"));
    // The repeated condition and the empty one after it must both leave the criteria unchanged. An
    // empty one joined with And would give a filter the engine cannot read.
    state.AddCondition(QStringLiteral("(Paid = No)"));
    state.AddCondition(QString());
    EXPECT_EQ(state.Criteria(), QStringLiteral("(ClassID = 4) And (Paid = No)"));
    // A new answer replaces the conditions; the class stays.
    state.Apply(word(Present), FilterView::IndividualPlayers);
    EXPECT_EQ(state.Criteria(), QStringLiteral("(ClassID = 4) And (Present = Yes)"));
    EXPECT_EQ(state.Flags(), Present);
    // A class of 0 means no class, so its criterion disappears while the condition from Apply
    // stays.
    state.SetClass(0);
    EXPECT_EQ(state.Criteria(), QStringLiteral("(Present = Yes)"));
    // Drops the conditions together with the flag word. As the class is already 0, nothing is left
    // and the criteria are empty.
    state.ResetToClass();
    EXPECT_EQ(state.Criteria(), QString());
    EXPECT_EQ(state.Flags(), 0u);
}

// Every criterion is read by the engine and picks the right persons.
class FilterOnFile : public entriestest::EntriesTest
{};

TEST_F(FilterOnFile, CriteriaSelectThePersonsTheySay)
{
    using entriestest::L;
    using entriestest::S;
    using entriestest::Yes;
    Club(1, "TTC Nord");
    Club(2, "SV Süd");
    Class(10, "Herren");
    Person(101, "Albers", "Anna", 1, 10,
           {{"Sex", S(0)}, {"TTRValue", S(1300)}, {"BirthDate", COleVariant(COleDateTime(2010, 5, 1, 0, 0, 0))}});
    // Born on the last day of 2012, right on the upper bound of the first probe, so he must be
    // included. He is also the only one who has paid and the only one waiting.
    Person(102, "Brandt", "Ben", 2, 10,
           {{"Sex", S(1)},
            {"TTRValue", S(1700)},
            {"Paid", Yes()},
            {"BirthDate", COleVariant(COleDateTime(2012, 12, 31, 0, 0, 0))},
            {"OnSingleWaitingList", Yes()}});
    // Born one day after that bound, so the birth year probe must leave him out. He is the only
    // absent person and has no TTR value or partner.
    Person(103, "Conrad", "Carl", 2, 10,
           {{"Sex", S(1)},
            {"Present", Yes(false)},
            {"MultiStart", Yes()},
            {"BirthDate", COleVariant(COleDateTime(2013, 1, 1, 0, 0, 0))}});
    Doubles(101, 102, 10);
    struct Probe
    {
        FilterValues values;
        QList<long> persons;
    };
    // Each probe is built so that a wrong criterion picks someone else. TTR 1200 to 1500 takes
    // 1300 but not 1700; club 2 with Male takes 102 and 103 but not 101, who is in club 1. The
    // flag is written filter::Club because the fixture's helper Club, called above, would hide it
    // here.
    const Probe probes[] = {
        {ranges(BirthYears, 0, 9999, 2010, 2012), {101, 102}},
        {ranges(TTRRange, 1200, 1500, 1900, 2100), {101}},
        {ids(filter::Club | Male, 2, -1), {102, 103}},
        {word(NotPresent), {103}},
        {word(Paid), {102}},
        {word(WithDoublePartner), {101, 102}},
        {word(WithoutDoublePartner | MultiStart), {103}},
        {word(Waiting | Singles), {102}},
        {word(NotWaiting), {101, 103}},
    };
    for (const Probe& p : probes) {
        CFilterState state;
        state.Apply(p.values, FilterView::IndividualPlayers);
        CPersonsSet set(doc.get(), db);
        set.m_strFilter = state.Criteria();
        // Sorted by ID so that the found list can be compared directly with the expected one,
        // which is written in ascending order. Filter and sort have to be set before Open, which
        // builds the query from them.
        set.m_strSort = QStringLiteral("ID");
        set.Open();
        QList<long> found;
        for (; !set.IsEOF(); set.MoveNext())
            found << set.m_ID;
        EXPECT_EQ(found, p.persons) << state.Criteria().toStdString();
    }
}

}  // namespace
