// The partner assignment: who the dialog lists for a class's doubles, what
// "Speichern" writes (every free player cleared, only the pairs changed in
// the dialog), and the draw by
// lot with a seeded generator.

#include "players/PartnerDraw.h"
#include "players/AssignPartnersRequest.h"
#include "players/PartnerCommands.h"

#include "app/competitions/EntriesTestUtil.h"

#include "foundation/vocab/Kinds.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace entriestest;

// Herren (10, doubles) and Jugend (12, doubles): a stored pair 101/102, free
// players 103/104, and three persons whose own choices are not the dialog's.
class PartnerAssignmentTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Nord");
        Class(10, "Herren", true, true, false);
        Class(12, "Jugend", true, true, false);
        Comp(20, "Herren-Doppel", COMP_TYPE_DOUBLES, 10);
        Comp(22, "Jugend-Doppel", COMP_TYPE_DOUBLES, 12);
        Person(101, "Adler", "Arne", 1, 10, {{"PlaysDouble", Yes()}});
        Person(102, "Bauer", "Bernd", 1, 10, {{"PlaysDouble", Yes()}});
        Person(103, "Clausen", "Carl", 1, 10);
        Person(104, "Dorn", "Dirk", 1, 10);
        Doubles(101, 102, 10);
        // Entered into the doubles, still without a partner.
        Person(105, "Ernst", "Egon", 1, 10, {{"PlaysDouble", Yes()}});
        // Of Herren, entered into the Jugend doubles.
        Person(106, "Fuchs", "Fred", 1, 10, {{"PlaysDouble", Yes()}, {"DoubleClassID", L(12)}});
        // Of Jugend, entered into the Herren doubles.
        Person(301, "Huber", "Hans", 1, 12, {{"PlaysDouble", Yes()}, {"DoubleClassID", L(10)}});
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    bool Plays(long id)
    {
        const COleVariant v = Get("Persons", id, "PlaysDouble");
        return !v.IsNull() && v.ToLong() != 0;
    }
};

// "Speichern" clears the partner fields and the plays flag of every person
// of the lists left without a pair, also one who stood entered without a
// partner, and brings their entries in line; of the pairs only those made or
// changed in the dialog are written. A person entered into another class's
// doubles is not listed and keeps his choice.
TEST_F(PartnerAssignmentTest, SavingClearsEveryFreePlayerAndWritesOnlyTheChangedPairs)
{
    // Huber's row in the Herren doubles, waiting for a partner.
    Row("CompPlayers", 900, 20, 301);
    ui.AnswerDialog<AssignPartnersRequest>(IDOK, [](AssignPartnersRequest& r) {
        EXPECT_EQ(r.firstIds, (QList<int>{101, 102, 103, 104, 105, 301}))
            << "the class's players and those entered into its doubles; not Fuchs (Jugend doubles)";
        EXPECT_EQ(r.pairFirst, QList<int>{101});
        EXPECT_EQ(r.pairSecond, QList<int>{102});
        r.pairFirst << 103;
        r.pairSecond << 104;
    });
    QList<long> changed;
    ASSERT_TRUE(CPartnerCommands(doc.get()).AssignPartners(COMP_TYPE_DOUBLES, {10, 0}, &changed));
    EXPECT_EQ(QSet<long>(changed.begin(), changed.end()), (QSet<long>{103, 104, 105, 301}));
    EXPECT_EQ(GetLong("Persons", 103, "DoublePartnerID"), 104);
    EXPECT_EQ(GetLong("Persons", 104, "DoubleClassID"), 10);
    EXPECT_EQ(GetLong("Persons", 101, "DoublePartnerID"), 102);
    EXPECT_FALSE(Plays(105)) << "a free player of the list";
    EXPECT_FALSE(Plays(301));
    EXPECT_TRUE(Get("Persons", 301, "DoubleClassID").IsNull());
    EXPECT_EQ(CountRows(db, "CompPlayers", QStringLiteral("ID = 900 And CompID = 20")), 0)
        << "his entry follows: no longer in the Herren doubles";
    EXPECT_TRUE(Plays(106));
    EXPECT_EQ(GetLong("Persons", 106, "DoubleClassID"), 12) << "the Jugend doubles' choice stays";
}

TEST_F(PartnerAssignmentTest, APartedPairLosesItsPartnersAndAPlayerOfAnotherClassPairsInThisClass)
{
    ui.AnswerDialog<AssignPartnersRequest>(IDOK, [](AssignPartnersRequest& r) {
        r.pairFirst = {301};
        r.pairSecond = {101};
    });
    ASSERT_TRUE(CPartnerCommands(doc.get()).AssignPartners(COMP_TYPE_DOUBLES, {10, 0}));
    EXPECT_EQ(GetLong("Persons", 301, "DoublePartnerID"), 101);
    EXPECT_EQ(GetLong("Persons", 301, "DoubleClassID"), 10) << "the doubles' class, not his own";
    EXPECT_EQ(GetLong("Persons", 101, "DoubleClassID"), 10);
    EXPECT_EQ(GetLong("Persons", 102, "DoublePartnerID"), -1);
    EXPECT_FALSE(Plays(102));
    EXPECT_FALSE(Plays(105)) << "free in the list";
}

QSet<int> setOf(const QList<int>& list)
{
    return QSet<int>(list.begin(), list.end());
}

TEST(PartnerDraw, DoublesPairEveryoneButOneOfAnOddCount)
{
    QList<int> free{1, 2, 3, 4, 5};
    QRandomGenerator random(7);
    const QList<QPair<int, int>> pairs = players::DrawPairs(free, nullptr, random);
    ASSERT_EQ(pairs.size(), 2);
    ASSERT_EQ(free.size(), 1);
    QSet<int> drawn = setOf(free);
    for (const auto& [a, b] : pairs) {
        EXPECT_NE(a, b);
        drawn << a << b;
    }
    EXPECT_EQ(drawn, (QSet<int>{1, 2, 3, 4, 5}));

    // The same seed draws the same pairs.
    QList<int> again{1, 2, 3, 4, 5};
    QRandomGenerator same(7);
    EXPECT_EQ(players::DrawPairs(again, nullptr, same), pairs);
    EXPECT_EQ(again, free);
}

TEST(PartnerDraw, MixedTakeOneOfEachListAndTheLongerKeepsItsSurplus)
{
    QList<int> men{1, 2, 3};
    QList<int> women{11, 12, 13, 14, 15};
    QRandomGenerator random(3);
    const QList<QPair<int, int>> pairs = players::DrawPairs(men, &women, random);
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_TRUE(men.isEmpty());
    EXPECT_EQ(women.size(), 2);
    for (const auto& [man, woman] : pairs) {
        EXPECT_LE(man, 3);
        EXPECT_GE(woman, 11);
    }
}

// Mended: the index "rand() x count / 32768" overflows for long lists and
// never reaches most places of a list longer than 32768.
TEST(PartnerDraw, LongListsAreDrawnOverTheirWholeLength)
{
    QList<int> free;
    for (int i = 0; i < 70000; ++i)
        free << i;
    QRandomGenerator random(11);
    const QList<QPair<int, int>> pairs = players::DrawPairs(free, nullptr, random);
    EXPECT_EQ(pairs.size(), 35000);
    EXPECT_TRUE(free.isEmpty());
    // The first pair's places are spread over the whole list.
    int high = 0;
    for (int i = 0; i < 100; ++i)
        high = std::max({high, pairs[i].first, pairs[i].second});
    EXPECT_GT(high, 40000);
}

}  // namespace
