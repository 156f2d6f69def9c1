// The double-elimination sheet of eight with a second final and placement
// games: labels of finals and loser columns, "Platz %d" under the last two
// loser columns, hit rectangles, the printed winners' and losers' pages, and
// where the screen opens scrolled.

#include "SheetDrawTestUtil.h"
#include "SheetTestUtil.h"

#include "drawsheets/DoubleKoSheetPainter.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetPages.h"

#include <algorithm>
#include <climits>

using namespace zor::drawsheets;
using namespace sheettest;
using namespace sheetdraw;

namespace {

class DoubleKoSheet : public SheetTest
{
protected:
    // Eight entrants; 1 wins the main bracket, 7 the losers' bracket and the
    // first final, 1 the second final; 5 is third, 3 fourth.
    void Build()
    {
        comp = Comp("Doppel-KO", kDoubleKoPlan, true, {{"MatchesForRanks", I(1)}});
        const long sub = Sub(comp, 0, 8);
        e = {0};
        for (int i = 1; i <= 8; ++i)
            e << Entry(comp, sub, i, QStringLiteral("S%1").arg(i).toUtf8().constData());
        Game(sub, 1, 1, e[1], e[2], 3, 0);
        Game(sub, 1, 2, e[3], e[4], 3, 0, {{"Table1", L(9)}});
        Game(sub, 1, 3, e[5], e[6], 3, 0);
        Game(sub, 1, 4, e[7], e[8], 3, 0);
        Game(sub, 2, 1, e[1], e[3], 3, 1);
        Game(sub, 2, 2, e[5], e[7], 3, 1);
        Game(sub, 3, 1, e[1], e[5], 3, 2);
        Game(sub, -1, 1, e[2], e[4], 3, 0);
        Game(sub, -1, 2, e[6], e[8], 3, 0);
        Game(sub, -2, 1, e[2], e[7], 0, 3);
        Game(sub, -2, 2, e[6], e[3], 0, 3);
        Game(sub, -3, 1, e[7], e[3], 3, 1);
        Game(sub, -4, 1, e[7], e[5], 3, 2);
        Game(sub, 101, 1, e[1], e[7], 1, 3);
        Game(sub, 102, 1, e[1], e[7], 3, 0);
        Game(sub, -101, 1, e[4], e[8], 3, 2);
        Game(sub, -102, 1, e[2], e[6]);
        ASSERT_TRUE(Load(comp));
    }
    // y of the first text drawn so, or INT_MIN.
    int textY(const zor::canvas::CRecordingCanvas& canvas, const QString& text)
    {
        const auto* r = canvas.FindText(text);
        return r ? r->anchor.y() : INT_MIN;
    }

    long comp = 0;
    QList<long> e;
};

}  // namespace

TEST_F(DoubleKoSheet, ScreenShowsFinalsLoserColumnsAndPlaces)
{
    Build();
    ASSERT_TRUE(data.facts.m_bSecondFinal);
    KnownLayout(data.device.m_Param, CMatchplanParam::kDoubleKo);
    data.device.m_Param.m_yHeight = 80;
    data.device.m_PageWidth = 800;
    data.device.m_PageHeight = 600;
    const QSize extent = CSheetFit(data).ComputeSheetExtent();
    data.device.m_SheetWidth = extent.width();
    data.device.m_SheetHeight = extent.height();
    auto canvas = ScreenCanvas();
    const CSheetLayout layout = Draw(canvas, data, QStringLiteral("Doppel-KO"));

    for (const char* text : {"Sieger Hauptrunde", "Sieger Trostrunde", "Sieger 1. Finale", "Verlierer 1. Finale",
                             "Sieger 2. Finale", "Platz 3", "Platz 4", "Platz 5", "Platz 7",
                             "Verlierer Trostrunde 1, Spiel 1", "Verlierer Trostrunde 2, Spiel 2"})
        EXPECT_NE(canvas.FindText(QString::fromUtf8(text)), nullptr) << text;
    // The first round carries no game label; the second main round does.
    EXPECT_EQ(canvas.FindText(QStringLiteral("Hauptrunde 1, Spiel 1")), nullptr);
    EXPECT_NE(canvas.FindText(QStringLiteral("Hauptrunde 2, Spiel 1")), nullptr);
    // In the second loser column those coming down from main round 2 are
    // labelled crosswise: the upper pair names game 2.
    const int game2 = textY(canvas, QStringLiteral("Verlierer Hauptrunde 2, Spiel 2"));
    const int game1 = textY(canvas, QStringLiteral("Verlierer Hauptrunde 2, Spiel 1"));
    ASSERT_NE(game2, INT_MIN);
    ASSERT_NE(game1, INT_MIN);
    EXPECT_LT(game2, game1);

    // The main bracket starts right of the loser bracket's five columns.
    const int ox = 5 * 150 + 10, oy = 20 + 40;
    EXPECT_EQ(layout.m_PosRects[0], QRect(ox, oy - 20, 200, 40));
    EXPECT_EQ(layout.m_PosRects[1], QRect(ox, oy + 80 - 20, 200, 40));
    EXPECT_EQ(layout.m_GameRects[0], QRect(ox, oy, 200, 80));
    // Loser column 0 runs leftward from the main bracket's left edge, half a row down.
    EXPECT_EQ(layout.m_PosRects[15], QRect(ox - 150, oy + 40 - 40, 150, 80));
    EXPECT_EQ(layout.m_PosRects[16], QRect(ox - 150, oy + 40 + 160 - 40, 150, 80));
    EXPECT_EQ(layout.m_GameRects[7], QRect(ox - 150, oy + 40, 150, 160));
    // Both finals have a rectangle, the second one column further right.
    EXPECT_FALSE(layout.m_GameRects[13].isEmpty());
    EXPECT_FALSE(layout.m_GameRects[14].isEmpty());
    EXPECT_EQ(layout.m_GameRects[14].left(), layout.m_GameRects[13].left() + 150);
    // The placement games sit between the last two loser columns.
    EXPECT_EQ(layout.m_GameRects[17].left(), ox - 4 * 150);
    // The table of the second first-round game shows white on blue.
    const auto* table = canvas.FindText(QStringLiteral("9"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->colour, zor::canvas::kWhite);
}

TEST_F(DoubleKoSheet, PrintedPagesShowWinnersThenLosers)
{
    Build();
    KnownLayout(data.device.m_Param, CMatchplanParam::kDoubleKo);
    CMatchplanParam& p = data.device.m_Param;
    p.m_PosPerPage1 = p.m_curPosPerPage = 8;
    p.m_RndPerPage1 = p.m_curRndPerPage = 4;
    p.m_PosPerPageFit = p.m_RndPerPageFit = 0;
    data.device.m_PageWidth = 2700;
    data.device.m_PageHeight = 1800;
    data.choices.m_SkipEmptyPages = 0;
    const int pages = CSheetPages(data).PrepareDoubleKoPages(data.facts.m_FieldSize, 0);
    ASSERT_GE(pages, 2);
    int losersFirst = -1;
    for (int i = 0; i < pages; ++i) {
        CSheetPage page;
        page.doubleKo = data.device.m_DoubleKoPages[i];
        auto canvas = PrintCanvas();
        Draw(canvas, data, QStringLiteral("Doppel-KO"), QPoint(100, 200), page);
        EXPECT_FALSE(canvas.Of(zor::canvas::Shape::Line).isEmpty()) << i;
        // Every y is below the page's origin, drawn downward as negative values.
        for (const auto& r : canvas.Of(zor::canvas::Shape::Text))
            EXPECT_LE(r.anchor.y(), 0) << i << r.text.toStdString();
        if (data.device.m_DoubleKoPages[i].LastLoserRound >= 0 && losersFirst < 0) {
            losersFirst = i;
            // A losers' page repeats the first main round with its numbers.
            EXPECT_NE(canvas.FindText(QStringLiteral("1")), nullptr);
        }
        if (data.device.m_DoubleKoPages[i].LastRound >= 0) {
            EXPECT_EQ(losersFirst, -1) << "winners' pages come first";
        }
    }
    EXPECT_GT(losersFirst, 0);
}

TEST_F(DoubleKoSheet, ALosersPageMovesItsRepeatedFirstRoundWithTheLoserBracket)
{
    Build();
    KnownLayout(data.device.m_Param, CMatchplanParam::kDoubleKo);
    CMatchplanParam& p = data.device.m_Param;
    // All loser columns on one page (the placement games lower them), room for twice the positions.
    p.m_PosPerPage1 = p.m_curPosPerPage = 16;
    p.m_RndPerPage1 = p.m_curRndPerPage = 6;
    p.m_PosPerPageFit = p.m_RndPerPageFit = 0;
    data.device.m_PageWidth = 2700;
    data.device.m_PageHeight = 1800;
    data.choices.m_SkipEmptyPages = 0;
    const int pages = CSheetPages(data).PrepareDoubleKoPages(data.facts.m_FieldSize, 0);
    int losers = -1;
    for (int i = 0; i < pages && losers < 0; ++i)
        if (data.device.m_DoubleKoPages[i].LastLoserRound >= 0 && data.device.m_DoubleKoPages[i].FirstLoserRound == 0)
            losers = i;
    ASSERT_GE(losers, 0);
    // Without fitting (placement games lower the loser bracket) and fitted to the page.
    for (int fit : {0, 1}) {
        SCOPED_TRACE(fit);
        p.m_PageFit = fit;
        CSheetPage page;
        page.doubleKo = data.device.m_DoubleKoPages[losers];
        auto canvas = PrintCanvas();
        Draw(canvas, data, QStringLiteral("Doppel-KO"), QPoint(100, 200), page);
        // The names by x, rightmost first: the repeated first round, then the loser columns.
        const auto at = [&](const char* name) {
            QList<QPoint> points;
            for (const auto& r : canvas.Of(zor::canvas::Shape::Text))
                if (r.text.startsWith(QString::fromLatin1(name)))
                    points << r.anchor;
            std::sort(points.begin(), points.end(), [](QPoint a, QPoint b) { return a.x() > b.x(); });
            return points;
        };
        const QList<QPoint> s1 = at("S1"), s2 = at("S2");
        ASSERT_GE(s1.size(), 1);
        ASSERT_GE(s2.size(), 2);
        ASSERT_EQ(s1[0].x(), s2[0].x()) << "S1 and S2 open the repeated first round";
        // S2 lost the first game: his loser slot stands level with that game's middle.
        // (Within the unit an odd row height loses to halving.)
        EXPECT_NEAR((s1[0].y() + s2[0].y()) / 2, s2[1].y(), 1);
    }
}

TEST(DoubleKoScroll, OpensAtTheMainBracketThenKeepsTheUsersPosition)
{
    CMatchPlanData d;
    d.facts.m_RoundCnt = 3;
    d.facts.m_LoserRoundCnt = 4;
    d.device.m_SheetWidth = 2000;
    d.device.m_PageWidth = 800;
    CDoubleKoScroll scroll;
    // (2000 - 800) x (L + 1) / (R + L + 1)
    EXPECT_EQ(scroll.AfterDraw(d, QPoint(0, 0)), QPoint(750, 0));
    EXPECT_EQ(scroll.AfterDraw(d, QPoint(120, 40)), std::nullopt);
    scroll.RestoreOnNextDraw();
    EXPECT_EQ(scroll.AfterDraw(d, QPoint(0, 0)), QPoint(120, 40));
    scroll.Reset();
    d.device.m_SheetWidth = 700;
    EXPECT_EQ(scroll.AfterDraw(d, QPoint(0, 0)), std::nullopt);
    EXPECT_FALSE(scroll.Restoring());
}
