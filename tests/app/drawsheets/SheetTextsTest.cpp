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
    EXPECT_EQ(texts.GetRoundResultText(1, b, games), QStringLiteral("1:3 (9:11, 11:8, 5:11)"));
    EXPECT_TRUE(texts.GetRoundResultText(2, a, games).isEmpty());
    EXPECT_EQ(CSheetTexts::GetTablesText(games), QStringLiteral("3,4"));
    EXPECT_EQ(CSheetTexts::SwapResultText(QStringLiteral("3:1")), QStringLiteral("1:3"));
    EXPECT_EQ(CSheetTexts::SwapResultText(QStringLiteral("w.o.")), QStringLiteral("w.o."));

    CCompParticipantsSet entry(doc.get(), db);
    entry.m_strFilter = QStringLiteral("ID = %1").arg(a);
    entry.Open();
    EXPECT_EQ(CSheetTexts::GetEntryClub(entry), QStringLiteral("TTC"));
    EXPECT_TRUE(texts.GetEntryName(entry).contains(QStringLiteral("Links")));
}
