// The single-elimination sheet: the hit rectangles of positions and games of
// the 8 bracket with its third-place game, the labels that need room, table
// and start marks on screen and printer, and a placement bracket with the
// origins of its entrants.

#include "SheetDrawTestUtil.h"
#include "SheetTestUtil.h"

#include "drawsheets/KoSheetPainter.h"
#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetLayout.h"
#include "drawsheets/SheetPage.h"
#include "stringids/drawsheets.h"

using namespace zor::drawsheets;
using namespace sheettest;
using namespace sheetdraw;
using zor::canvas::Shape;

namespace {

// The bracket of 8 with third place as the loader leaves it: the first
// sides won everything; the semi-final losers meet for third place.
CMatchPlanData koEightWithThirdPlace()
{
    CMatchPlanData d;
    KnownLayout(d.device.m_Param, CMatchplanParam::kKo);
    d.facts.m_PlayMode = kKoPlan;
    d.facts.m_HasStatus = true;
    d.facts.m_Status = 1;
    d.facts.m_FieldSize = 8;
    d.facts.m_RoundCnt = 3;
    d.facts.m_bThirdPlace = true;
    d.choices.m_ShowStartTimes = 1;
    d.facts.ResizePositions(18);
    d.facts.ResizeGames(8);
    const QList<int> order{0, 1, 2, 3, 4, 5, 6, 7, 0, 2, 4, 6, 0, 4, 0, 2, 6, 2};
    for (int i = 0; i < order.size(); ++i) {
        d.facts.m_Slots[i].Name = QStringLiteral("Spieler%1").arg(order[i] + 1);
        d.facts.m_Slots[i].PartID = 100 + order[i];
        d.facts.m_Slots[i].PosText = i < 8 ? QStringLiteral("TTC") : QStringLiteral("3:1 (11:5, 11:7)");
    }
    for (int g = 0; g < 8; ++g)
        d.facts.m_Cells[g].GameID = 500 + g;
    return d;
}

QRect koRect(int left, int top, int width, int height)
{
    return QRect(left, top, width, height);
}

}  // namespace

TEST(KoSheet, EightBracketRecordsPositionAndGameRectangles)
{
    CMatchPlanData d = koEightWithThirdPlace();
    auto canvas = ScreenCanvas();
    const CSheetLayout layout = Draw(canvas, d, QStringLiteral("Herren A"));

    // The sheet starts xLeftOfs right and yTopOfs + yTitleHeight + yHeight / 4 down.
    const int ox = 10, oy = 70;
    // First round: rows 40 apart, rectangles a quarter row above and below the line.
    for (int q = 0; q < 8; ++q)
        EXPECT_EQ(layout.m_PosRects[q], koRect(ox, oy + 40 * q - 10, 200, 20)) << q;
    // Later rounds: the pair's middle, half a row above and below.
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(layout.m_PosRects[8 + q], koRect(ox + 200, oy + 20 + 80 * q - 20, 150, 40)) << q;
    EXPECT_EQ(layout.m_PosRects[12], koRect(ox + 350, oy + 60 - 20, 150, 40));
    EXPECT_EQ(layout.m_PosRects[13], koRect(ox + 350, oy + 220 - 20, 150, 40));
    // The winner's rectangle lies around its place line below the result.
    EXPECT_EQ(layout.m_PosRects[14], koRect(ox + 500, oy + 140 + 2 + 20 - 20, 150, 40));
    // Games: from the upper position of the pair to the lower one.
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(layout.m_GameRects[g], koRect(ox, oy + 80 * g, 200, 40)) << g;
    EXPECT_EQ(layout.m_GameRects[4], koRect(ox + 200, oy + 20, 150, 80));
    EXPECT_EQ(layout.m_GameRects[5], koRect(ox + 200, oy + 180, 150, 80));
    EXPECT_EQ(layout.m_GameRects[6], koRect(ox + 350, oy + 60, 150, 160));
    // Third place in the final's column below the final, its winner one column on.
    EXPECT_EQ(layout.m_PosRects[15], koRect(ox + 350, oy + 300 - 10, 150, 20));
    EXPECT_EQ(layout.m_PosRects[16], koRect(ox + 350, oy + 340 - 10, 150, 20));
    EXPECT_EQ(layout.m_GameRects[7], koRect(ox + 350, oy + 300, 150, 40));
    EXPECT_EQ(layout.m_PosRects[17], koRect(ox + 500, oy + 320 - 10, 150, 20));

    // Numbers 1 to 8 stand on the first round's lines, bottom-aligned.
    const auto* eight = canvas.FindText(QStringLiteral("8"));
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->anchor, QPoint(ox, oy + 280));
    EXPECT_EQ(CountText(canvas, QStringLiteral("TTC")), 8);
    // Results without their set scores; the third-place sides have no room for theirs.
    EXPECT_EQ(CountText(canvas, QStringLiteral("3:1")), 8);
    EXPECT_EQ(CountText(canvas, QStringLiteral("Platz 1")), 1);
    EXPECT_EQ(CountText(canvas, QStringLiteral("Platz 3")), 1);
    EXPECT_EQ(CountText(canvas, QStringLiteral("Verlierer Halbfinale 1")), 1);
    EXPECT_EQ(CountText(canvas, QStringLiteral("Verlierer Halbfinale 2")), 1);
    // Game labels only where a name block fits between the lines: not in the
    // first round (rows 40 apart), in the semi-finals and the final.
    EXPECT_EQ(CountText(canvas, QStringLiteral("Viertelfinale, Spiel 1")), 0);
    EXPECT_EQ(CountText(canvas, QStringLiteral("Halbfinale, Spiel 1")), 1);
    EXPECT_EQ(CountText(canvas, QStringLiteral("Halbfinale, Spiel 2")), 1);
    EXPECT_EQ(CountText(canvas, QStringLiteral("Finale")), 1);
    ASSERT_NE(canvas.FindText(QStringLiteral("Herren A")), nullptr);
}

TEST(KoSheet, TableMarkOnScreenStartMarkOnSuppressingPrinter)
{
    CMatchPlanData d = koEightWithThirdPlace();
    d.facts.m_Cells[4].Table = QStringLiteral("12");
    d.facts.m_Cells[4].StartTime = QStringLiteral(" 5;11:30");
    d.facts.m_Cells[5].StartTime = QStringLiteral(" 2;Sa 10:00");
    d.choices.m_SuppressTables = 1;

    auto screen = ScreenCanvas();
    Draw(screen, d, QStringLiteral("Herren A"));
    const auto* table = screen.FindText(QStringLiteral("12"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->colour, zor::canvas::kWhite);
    // Right of the semi-final's bracket line, in the middle of the pair.
    EXPECT_EQ(table->anchor, QPoint(10 + 350 + 4, 70 + 20 + 40 - 20 / 4));
    EXPECT_EQ(screen.FindText(QStringLiteral("11:30")), nullptr);
    // The planned game shows its table on green and the time beside it.
    ASSERT_NE(screen.FindText(QStringLiteral(" 2")), nullptr);
    ASSERT_NE(screen.FindText(QStringLiteral("Sa 10:00")), nullptr);
    bool green = false;
    for (const auto& r : screen.Of(Shape::Fill))
        green = green || r.colour == zor::canvas::Rgb(128, 255, 128);
    EXPECT_TRUE(green);

    // A printed page of the whole bracket: the table mark is suppressed, the start mark stands in.
    CSheetPage page;
    page.ko = KoPrint{0, 3, 0, 8};
    auto printer = PrintCanvas();
    Draw(printer, d, QStringLiteral("Herren A"), QPoint(100, 200), page);
    EXPECT_EQ(printer.FindText(QStringLiteral("12")), nullptr);
    const auto* start = printer.FindText(QStringLiteral("11:30"));
    ASSERT_NE(start, nullptr);
    // Printing draws no title and turns y downward into negative values.
    EXPECT_EQ(printer.FindText(QStringLiteral("Herren A")), nullptr);
    EXPECT_LT(start->anchor.y(), -200);
}

// Names cut to their column (letters 10 wide): a pair gives each player half
// the width, a club in parentheses stays whole; without Truncate nothing is cut.
TEST(KoSheet, NamesCutToTheirColumnOnlyWithTruncate)
{
    struct Case
    {
        int truncate;
        const char* text;
        int width;
        const char* shown;
    };
    const Case cases[] = {
        {1, "Annabell Meier / Bert Schulz", 200, "Annabel... / Bert..."},
        {1, "Annabell Meier / Bert Vogt", 239, "Annabell... / Bert Vogt"},
        {1, "Anna Meier (TTC Blau)", 150, "A... (TTC Blau)"},
        {1, "Anna Meier", 100, "Anna Meier"},
        {1, "Anna Meier", 99, "Anna M..."},
        {0, "Annabell Meier / Bert Schulz", 200, "Annabell Meier / Bert Schulz"},
        {0, "Anna Meier (TTC Blau)", 50, "Anna Meier (TTC Blau)"},
    };
    for (const Case& c : cases) {
        CMatchPlanData d = koEightWithThirdPlace();
        d.device.m_Param.m_Truncate = c.truncate;
        auto canvas = ScreenCanvas();
        CSheetPage page;
        CSheetFonts fonts;
        CSheetLayout hits;
        CSheetDrawing drawing(canvas, d, page, fonts, hits);
        const zor::canvas::Font font;
        EXPECT_EQ(drawing.TruncateNames(font, QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.shown))
            << c.text << " " << c.width;
    }
}

TEST(KoSheet, NotDrawnShowsTitleAndText)
{
    CMatchPlanData d = koEightWithThirdPlace();
    d.facts.m_HasStatus = false;
    auto canvas = ScreenCanvas();
    Draw(canvas, d, QStringLiteral("Damen"));
    ASSERT_NE(canvas.FindText(QStringLiteral("Damen")), nullptr);
    const auto* text = canvas.FindText(QStringLiteral("Noch keine Auslosung durchgeführt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->colour, zor::canvas::Rgb(0, 0, 255));
    EXPECT_TRUE(canvas.Of(Shape::Line).isEmpty());
}

namespace {

class KoPlacement : public SheetTest
{};

}  // namespace

// The bracket for places 5 to 8 is fed by the quarter-finals of the main bracket.
TEST_F(KoPlacement, PlacementBracketShowsWhereItsEntrantsComeFrom)
{
    const long comp = Comp("Herren", kKoPlan, true);
    const long main = Sub(comp, 0, 8, "Hauptfeld");
    const long place = ++nextID;
    Insert(db, "SubCompetitions",
           {{"ID", L(place)},
            {"CompID", L(comp)},
            {"ParticipCnt", I(4)},
            {"Name", T("5.-8. Platz")},
            {"FirstPlace", I(5)},
            {"RefSubCompID", L(main)}});
    QList<long> e{0};
    for (int i = 1; i <= 8; ++i)
        e << Entry(comp, main, i, QStringLiteral("Q%1").arg(i).toUtf8().constData());
    const long final = Game(place, 2, 1, 0, 0);
    const long first = Game(place, 1, 1, e[2], e[3], -1, -1, {{"WinnerMatchID", L(final)}});
    const long second = Game(place, 1, 2, e[6], 0, -1, -1, {{"WinnerMatchID", L(final)}});
    Game(main, 1, 1, e[1], e[2], 3, 1, {{"LooserMatchID", L(first)}});
    Game(main, 1, 2, e[3], e[4], 1, 3, {{"LooserMatchID", L(first)}});
    Game(main, 1, 3, e[5], e[6], 3, 0, {{"LooserMatchID", L(second)}});
    Game(main, 1, 4, e[7], e[8], -1, -1, {{"LooserMatchID", L(second)}});

    ASSERT_TRUE(Load(comp, place));
    EXPECT_EQ(data.facts.m_FirstPlace, 5);
    // Origin labels on the four first-round slots only.
    ASSERT_GE(data.facts.m_Slots.size(), 4);
    for (qsizetype slot = 4; slot < data.facts.m_Slots.size(); ++slot)
        EXPECT_TRUE(data.facts.m_Slots[slot].Note1.isEmpty()) << slot;
    EXPECT_EQ(data.facts.m_Slots[0].Note1, QStringLiteral("Verlierer Viertelfinale, Spiel 1"));
    EXPECT_EQ(data.facts.m_Slots[1].Note1, QStringLiteral("Verlierer Viertelfinale, Spiel 2"));
    EXPECT_EQ(data.facts.m_Slots[2].Note1, QStringLiteral("Verlierer Viertelfinale, Spiel 3"));
    EXPECT_EQ(data.facts.m_Slots[3].Note1, QStringLiteral("Verlierer Viertelfinale, Spiel 4"));
    // The lost game's result from the loser's side; the open game has none yet.
    EXPECT_EQ(data.facts.m_Slots[0].PosText, QStringLiteral("1:3"));
    EXPECT_EQ(data.facts.m_Slots[1].PosText, QStringLiteral("1:3"));
    EXPECT_EQ(data.facts.m_Slots[2].PosText, QStringLiteral("0:3"));
    EXPECT_EQ(data.facts.m_Slots[3].PosText, QString());
    CMatchPlanLoader loader(doc.get(), data);
    EXPECT_EQ(loader.GetCompTitle(), QStringLiteral("Herren, 5.-8. Platz"));
    // The third-place game of a bracket for places 5 to 8 plays for 7th place.
    EXPECT_EQ(loader.GetRoundText(-2, IDS_PLAN_ROUND_FORMAT, IDS_PLAN_PLACE_FORMAT),
              QStringLiteral("Spiel um den 7. Platz"));

    KnownLayout(data.device.m_Param, CMatchplanParam::kKo);
    data.device.m_Param.m_yHeight = 80;  // room for result and origin under each name
    auto canvas = ScreenCanvas();
    Draw(canvas, data, loader.GetCompTitle());
    const auto* origin = canvas.FindText(QStringLiteral("Verlierer Viertelfinale, Spiel 1"));
    const auto* result = canvas.FindText(QStringLiteral("0:3"));
    ASSERT_NE(origin, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(CountText(canvas, QStringLiteral("Platz 5")), 1);
    // No club line in a placement bracket: the origin stands below the result.
    EXPECT_EQ(CountText(canvas, QStringLiteral("TTC")), 0);
    const auto* fourth = canvas.FindText(QStringLiteral("Verlierer Viertelfinale, Spiel 4"));
    ASSERT_NE(fourth, nullptr);
    // The sheet starts at 20 + 40 + 80 / 4; a slot without a result has its origin right below the line.
    EXPECT_EQ(fourth->anchor.y(), 80 + 3 * 80 + 2);
    EXPECT_EQ(origin->anchor.y(), 80 + 2 + 20 + 2);
}

// A placement game beside a bye gets its only feeding game's loser on the side it was dealt.
TEST_F(KoPlacement, SlotBesideAByeHasNoOrigin)
{
    const long comp = Comp("Damen", kKoPlan, true);
    const long main = Sub(comp, 0, 6, "Hauptfeld");
    const long place = ++nextID;
    Insert(db, "SubCompetitions",
           {{"ID", L(place)},
            {"CompID", L(comp)},
            {"ParticipCnt", I(3)},
            {"Name", T("5.-8. Platz")},
            {"FirstPlace", I(5)},
            {"RefSubCompID", L(main)}});
    QList<long> e{0};
    for (int i = 1; i <= 6; ++i)
        e << Entry(comp, main, i, QStringLiteral("D%1").arg(i).toUtf8().constData());
    const long final = Game(place, 2, 1, 0, 0);
    const long first = Game(place, 1, 1, 0, 0, -1, -1, {{"WinnerMatchID", L(final)}});
    const long second = Game(place, 1, 2, 0, 0, -1, -1, {{"WinnerMatchID", L(final)}});
    Game(main, 1, 1, e[1], e[2], -1, -1, {{"LooserMatchID", L(first)}});
    Game(main, 1, 2, e[3], e[4], -1, -1, {{"LooserMatchID", L(first)}});
    Game(main, 1, 4, e[5], e[6], -1, -1, {{"LooserMatchID", L(second)}});
    ASSERT_TRUE(Load(comp, place));
    EXPECT_EQ(data.facts.m_Slots[2].Note1, QString());
    EXPECT_EQ(data.facts.m_Slots[3].Note1, QStringLiteral("Verlierer Viertelfinale, Spiel 4"));
}

// A placement bracket of one entrant ("13.-13. Platz"): the loser of the
// feeding game arrived beside an empty side and was moved on at once. The
// sheet shows him on his place with where he came from; there is no final,
// no empty opponent and no result of the bye.
TEST_F(KoPlacement, ABracketOfOneShowsItsEntrantOnThePlaceWithoutAGame)
{
    const long comp = Comp("Herren", kKoPlan, true);
    const long main = Sub(comp, 0, 4, "Hauptfeld");
    const long place = ++nextID;
    Insert(db, "SubCompetitions",
           {{"ID", L(place)},
            {"CompID", L(comp)},
            {"ParticipCnt", I(1)},
            {"Name", T("13.-13. Platz")},
            {"FirstPlace", I(13)},
            {"RefSubCompID", L(main)},
            {"Status", I(1)}});
    QList<long> e{0};
    for (int i = 1; i <= 4; ++i)
        e << Entry(comp, main, i, QStringLiteral("H%1").arg(i).toUtf8().constData());
    const long alone = Game(place, 1, 1, 0, e[2], 0, 3);
    Game(main, 1, 1, e[1], e[2], 3, 1, {{"LooserMatchID", L(alone)}});
    Game(main, 1, 2, e[3], e[4], 3, 0);

    ASSERT_TRUE(Load(comp, place));
    EXPECT_EQ(data.facts.m_FieldSize, 1);
    EXPECT_EQ(data.facts.m_RoundCnt, 0);
    EXPECT_EQ(SheetColumn(data.facts.m_Slots, &SheetSlot::PartID), QList<long>{e[2]});
    EXPECT_EQ(data.facts.Slot(0).Note1, QStringLiteral("Verlierer Halbfinale, Spiel 1"));
    EXPECT_FALSE(SheetColumn(data.facts.m_Cells, &SheetCell::GameID).contains(alone)) << "no game box to click";

    KnownLayout(data.device.m_Param, CMatchplanParam::kKo);
    data.device.m_Param.m_yHeight = 80;  // room for the labels a bracket's games get
    CMatchPlanLoader loader(doc.get(), data);
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printed" : "screen");
        auto canvas = printing ? PrintCanvas() : ScreenCanvas();
        CSheetPage page;
        if (printing)
            page.ko = KoPrint{0, 0, 0, 1};
        Draw(canvas, data, loader.GetCompTitle(), printing ? QPoint(100, 200) : QPoint(), page);
        QStringList texts;
        for (const auto& r : canvas.Of(Shape::Text))
            texts << r.text;
        ASSERT_FALSE(data.facts.Slot(0).Name.isEmpty());
        EXPECT_EQ(CountText(canvas, data.facts.Slot(0).Name), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(CountText(canvas, QStringLiteral("Platz 13")), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.filter(QStringLiteral("Finale")).isEmpty()) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("0:3"))) << texts.join(QLatin1Char('|')).toStdString();
    }
}
