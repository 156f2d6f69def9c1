// Texts read from records for the sheets: a round's result seen from either
// side with its set scores, swapped results, clubs and table marks.

#include "SheetTestUtil.h"

#include "drawsheets/SheetTexts.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"

using namespace zor::drawsheets;
using namespace sheettest;

namespace {

class SheetTexts : public SheetTest
{};

}  // namespace

TEST_F(SheetTexts, RoundResultFromEitherSideWithSetsUpToTheFirstMissing)
{
    const long comp = Comp("Einzel", kKoPlan, true);
    const long sub = Sub(comp, 0, 2);
    const long a = Entry(comp, sub, 1, "Links");
    const long b = Entry(comp, sub, 2, "Rechts");
    // Set 4 is left out while set 5 is filled, so the list has to stop after the third set and
    // 11:3 must not appear.
    Game(sub, 1, 1, a, b, 3, 1,
         {{"Set1Won", I(11)},
          {"Set1Lost", I(9)},
          {"Set2Won", I(8)},
          {"Set2Lost", I(11)},
          {"Set3Won", I(11)},
          {"Set3Lost", I(5)},
          {"Set5Won", I(11)},
          {"Set5Lost", I(3)},
          {"Table1", L(3)},
          {"Table2", L(4)}});
    CSheetTexts texts(doc.get(), kKoPlan);
    CMatchesSet games(doc.get(), db);
    games.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub);
    games.Open();
    EXPECT_EQ(texts.GetRoundResultText(1, a, games), QStringLiteral("3:1 (11:9, 8:11, 11:5)"));
    // Seen from the second side, the total and each set are turned round: 11:9 becomes 9:11.
    EXPECT_EQ(texts.GetRoundResultText(1, b, games), QStringLiteral("1:3 (9:11, 11:8, 5:11)"));
    // The only game is in round 1, so round 2 gives an empty text and not the score of another
    // round.
    EXPECT_TRUE(texts.GetRoundResultText(2, a, games).isEmpty());
    EXPECT_EQ(CSheetTexts::GetTablesText(games), QStringLiteral("3,4"));
    EXPECT_EQ(CSheetTexts::SwapResultText(QStringLiteral("3:1")), QStringLiteral("1:3"));
    // A text without two numbers around a colon has no sides to swap and comes back unchanged.
    EXPECT_EQ(CSheetTexts::SwapResultText(QStringLiteral("w.o.")), QStringLiteral("w.o."));

    CCompParticipantsSet entry(doc.get(), db);
    entry.m_strFilter = QStringLiteral("ID = %1").arg(a);
    entry.Open();
    // The helper stores the name as "Links (TTC)" and writes no club field, so the club has to
    // come from the brackets.
    EXPECT_EQ(CSheetTexts::GetEntryClub(entry), QStringLiteral("TTC"));
    EXPECT_TRUE(texts.GetEntryName(entry).contains(QStringLiteral("Links")));
}

// The round texts over a table of games: without sets, long deuces, all seven sets, a set count past the
// first missing set, both sides.
TEST_F(SheetTexts, RoundResultTextsOfEveryLength)
{
    const long comp = Comp("Einzel", kKoPlan, true);
    const long sub = Sub(comp, 0, 2);
    const long a = Entry(comp, sub, 1, "Links");
    const long b = Entry(comp, sub, 2, "Rechts");
    // Turns a list of scores into Set1Won, Set1Lost and so on, numbered by place in the list.
    const auto sets = [](const QList<std::pair<int, int>>& scores) {
        Row row;
        for (int s = 0; s < scores.size(); ++s) {
            // A negative score leaves its set out but still uses up its number: {-1, 0}, {11, 9}
            // writes only Set2Won 11 and Set2Lost 9.
            if (scores[s].first < 0)
                continue;
            row << qMakePair(QStringLiteral("Set%1Won").arg(s + 1), I(scores[s].first))
                << qMakePair(QStringLiteral("Set%1Lost").arg(s + 1), I(scores[s].second));
        }
        return row;
    };
    // The fourth case has a second set but no first, so no brackets are expected at all. The fifth
    // shows that 0:0 is a set with a score and not a missing one, and that totals of two and three
    // digits are kept whole.
    const struct
    {
        int won, lost;
        QList<std::pair<int, int>> sets;
        const char* first;
        const char* second;
    } cases[] = {
        {3, 0, {}, "3:0", "0:3"},
        {3,
         2,
         {{13, 11}, {9, 11}, {11, 7}, {10, 12}, {25, 23}},
         "3:2 (13:11, 9:11, 11:7, 10:12, 25:23)",
         "2:3 (11:13, 11:9, 7:11, 12:10, 23:25)"},
        {4,
         3,
         {{11, 1}, {2, 11}, {11, 3}, {4, 11}, {11, 5}, {6, 11}, {11, 0}},
         "4:3 (11:1, 2:11, 11:3, 4:11, 11:5, 6:11, 11:0)",
         "3:4 (1:11, 11:2, 3:11, 11:4, 5:11, 11:6, 0:11)"},
        {3, 1, {{-1, 0}, {11, 9}}, "3:1", "1:3"},
        {10, 100, {{0, 0}}, "10:100 (0:0)", "100:10 (0:0)"},
    };
    // Case n becomes round n between the same two entries, so a lookup that ignored the round
    // would show the score of another case.
    for (int round = 1; round <= int(std::size(cases)); ++round) {
        const auto& c = cases[round - 1];
        Game(sub, round, 1, a, b, c.won, c.lost, sets(c.sets));
    }
    CSheetTexts texts(doc.get(), kKoPlan);
    CMatchesSet games(doc.get(), db);
    games.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub);
    games.Open();
    for (int round = 1; round <= int(std::size(cases)); ++round) {
        const auto& c = cases[round - 1];
        SCOPED_TRACE(c.first);
        EXPECT_EQ(texts.GetRoundResultText(round, a, games), QString::fromUtf8(c.first));
        EXPECT_EQ(texts.GetRoundResultText(round, b, games), QString::fromUtf8(c.second));
        // The cell of the pair: the games' result alone, from either side.
        ASSERT_TRUE(games.FindFirst(QStringLiteral("Round = %1").arg(round)));
        // The part before the first blank is the bare result: "3:2 (13:11, ...)" gives "3:2", and
        // "3:0" stays as it is. The flag asks for the second side's view.
        EXPECT_EQ(CSheetTexts::GetGameResultText(games, false), QString::fromUtf8(c.first).section(u' ', 0, 0));
        EXPECT_EQ(CSheetTexts::GetGameResultText(games, true), QString::fromUtf8(c.second).section(u' ', 0, 0));
    }
}
