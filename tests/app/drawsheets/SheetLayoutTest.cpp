// The printed pages of draw sheets laid out as the print job lays them out
// (printer layout, pages cut for A4 upright and turned, fonts made when the
// sheet is loaded) and checked on a canvas with a printer's text metrics: two-
// line entries of groups of 3 to 8 and brackets of 8 to 128 with set lists
// show no overlapping text, no text across a line and nothing outside the
// page. Laying out and painting leave the
// model as it is; clicks find names and games through the layout.

#include "SheetDrawTestUtil.h"

#include "canvas/LayoutChecker.h"
#include "canvas/RecordingCanvas.h"

#include "drawsheets/GroupSheetLoader.h"
#include "drawsheets/SheetDrawing.h"
#include "drawsheets/SheetHitTest.h"
#include "drawsheets/SheetLayout.h"
#include "drawsheets/SheetPages.h"
#include "drawsheets/SheetPainter.h"
#include "drawsheets/SheetPrintJob.h"

#include <QMargins>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace zor::drawsheets;
using zor::canvas::Font;

namespace {

// A printer's text in 0.1 mm: a line 1.15 em high, letters about half an em
// wide (a little wider for bold); a text's box holds just its letters.
class PaperCanvas : public zor::canvas::CRecordingCanvas
{
public:
    PaperCanvas() : CRecordingCanvas(0, 0) {}

    static double Em(const Font& f) { return f.tenthsOfPoint * 0.3528; }
    static zor::canvas::TextMetrics MetricsOf(const Font& f)
    {
        zor::canvas::TextMetrics m;
        m.height = int(std::ceil(Em(f) * 1.15));
        m.ascent = int(std::lround(Em(f) * 0.905));
        m.descent = m.height - m.ascent;
        m.averageWidth = int(std::lround(Em(f) * 0.53));
        return m;
    }
    static int WidthOf(const Font& f, const QString& text)
    {
        return int(std::ceil(text.size() * Em(f) * (f.weight >= 600 ? 0.58 : 0.53)));
    }
    QSize TextExtent(const QString& text) override
    {
        return QSize(WidthOf(CurrentFont(), text), MetricsOf(CurrentFont()).height);
    }
    zor::canvas::TextMetrics Metrics() override { return MetricsOf(CurrentFont()); }
};

const QStringList kNames{
    QStringLiteral("Becker, Tobias"),
    QStringLiteral("Richter, Florian [3]"),
    QStringLiteral("Werner, Jonas"),
    QStringLiteral("Weber, Andreas"),
    QStringLiteral("Schmidt-Hoffmann, Maximilian"),
    QStringLiteral("Krüger, Lena [1]"),
    QStringLiteral("Zimmermann, Katharina"),
    QStringLiteral("Lange, Paul"),
};
const QStringList kClubs{QStringLiteral("TTC Grün-Weiß Neustadt"), QStringLiteral("SV Blau-Rot Altdorf 1912"),
                         QStringLiteral("TSV Oberheim"), QStringLiteral("DJK Sportfreunde Mittelstadt")};
const QString kSets = QStringLiteral("3:1 (11:8, 9:11, 11:7, 12:10)");

// The printer layout as the job reads it (defaults; nothing stored in the tests' settings).
void printerLayout(CMatchPlanData& d, int plan)
{
    d.facts.m_PlayMode = plan;
    d.device.m_Device = kPrinter;
    d.facts.m_HasStatus = true;
    d.facts.m_Status = 1;
    d.device.m_Param.GetDefParam(plan, 0, CMatchplanParam::kPrinter);
}

// Groups of the given sizes, every entry with name and club, every game played.
CMatchPlanData groupSheet(const QList<int>& sizes)
{
    CMatchPlanData d;
    printerLayout(d, kGroupPlan);
    const int s = *std::max_element(sizes.begin(), sizes.end());
    const int groups = int(sizes.size());
    d.facts.m_GroupCnt = groups;
    d.facts.m_MaxGroupSize = s;
    for (int g = 0; g < groups; ++g) {
        d.facts.m_GroupNums.append(unsigned(g + 1));
        d.facts.m_GroupSizes.append(unsigned(sizes[g]));
    }
    d.facts.ResizeRows(s * groups);
    d.facts.ResizeCells(s * s * groups);
    d.facts.m_GroupGames = QList<QList<CMatchPlanData::GroupGame>>(groups);
    int entry = 0;
    for (int g = 0; g < groups; ++g) {
        for (int k = 0; k < sizes[g]; ++k, ++entry) {
            const int row = CGroupSheetLoader::RowSlot(s, g, k);
            d.facts.m_Slots[row].Position = k + 1;
            d.facts.m_Slots[row].PartID = 1000 + entry;
            d.facts.m_Slots[row].Name = kNames[entry % kNames.size()];
            d.facts.m_Slots[row].PosText = kClubs[entry % kClubs.size()];
            d.facts.m_Slots[row].SetsText = QStringLiteral("10:12");
            d.facts.m_Slots[row].PointsText = QStringLiteral("3:4");
            d.facts.m_Slots[row].RankText = QString::number(k + 1);
            d.facts.m_Slots[row].TieBreak2 = QStringLiteral("Bälle +5");
            d.facts.m_Slots[row].TieBreak3 = QStringLiteral("Dir. 1:0");
            for (int c = 1; c <= sizes[g]; ++c) {
                const int cell = CGroupSheetLoader::CellSlot(s, g, k + 1, c);
                d.facts.m_Cells[cell].CellText = c == k + 1 ? QStringLiteral("*") : QStringLiteral("3:1");
                d.facts.m_Cells[cell].GameID = c == k + 1 ? 0 : 5000 + cell;
            }
        }
    }
    return d;
}

// A bracket of F with the game for third place: the upper side wins every
// game with a set list; clubs under the first round.
CMatchPlanData koSheet(int F)
{
    CMatchPlanData d;
    printerLayout(d, kKoPlan);
    int R = 0;
    while ((1 << R) < F)
        ++R;
    d.facts.m_FieldSize = F;
    d.facts.m_RoundCnt = R;
    d.facts.m_bThirdPlace = F >= 4;
    const int N = 2 * F - 1 + (d.facts.m_bThirdPlace ? 3 : 0);
    d.facts.ResizePositions(N);
    d.facts.ResizeGames(F - 1 + (d.facts.m_bThirdPlace ? 1 : 0));
    QList<int> entries;
    for (int i = 0; i < F; ++i) {
        d.facts.m_Slots[i].Name = kNames[i % kNames.size()];
        d.facts.m_Slots[i].PosText = kClubs[i % kClubs.size()];
        d.facts.m_Slots[i].PartID = 100 + i;
        entries.append(i);
    }
    int base = 0;
    for (int r = 0, count = F; count > 1; ++r, count /= 2) {
        QList<int> winners;
        for (int i = 0; i < count; i += 2) {
            const int slot = base + count + i / 2;
            d.facts.m_Slots[slot].Name = d.facts.m_Slots[entries[i]].Name;
            d.facts.m_Slots[slot].PartID = d.facts.m_Slots[entries[i]].PartID;
            d.facts.m_Slots[slot].PosText = kSets;
            winners.append(slot);
        }
        base += count;
        entries = winners;
    }
    for (int g = 0; g < d.facts.m_Cells.size(); ++g)
        d.facts.m_Cells[g].GameID = 500 + g;
    if (d.facts.m_bThirdPlace) {
        for (int k = 0; k < 3; ++k) {
            d.facts.m_Slots[N - 3 + k].Name = kNames[(k + 1) % kNames.size()];
            d.facts.m_Slots[N - 3 + k].PartID = 900 + k;
            d.facts.m_Slots[N - 3 + k].PosText = kSets;
        }
    }
    return d;
}

// The layout's margins on the paper, left/top and right/bottom exchanged on a turned page (as the job has them).
QMargins marginsOn(const CMatchplanParam& p, QSize paper)
{
    if (paper.width() > paper.height())
        return QMargins(p.m_yTopOfs, p.m_xLeftOfs, p.m_yBottomOfs, p.m_xRightOfs);
    return QMargins(p.m_xLeftOfs, p.m_yTopOfs, p.m_xRightOfs, p.m_yBottomOfs);
}

// A bracket of eight with both finals and the placement games, every
// position named (long names among them), every later one with a set list.
CMatchPlanData doubleKoSheet()
{
    CMatchPlanData d;
    printerLayout(d, kDoubleKoPlan);
    const int F = 8;
    d.facts.m_FieldSize = F;
    d.facts.m_RoundCnt = 3;
    d.facts.m_LoserRoundCnt = 4;
    d.facts.m_MaxGroupSize = F;
    d.facts.m_bSecondFinal = true;
    d.facts.m_bPlacementGames = true;
    const int N = 4 * F + 6;
    d.facts.ResizePositions(N);
    d.facts.ResizeGames(N / 2);
    for (int i = 0; i < N; ++i) {
        d.facts.m_Slots[i].Name = kNames[(i * 3) % kNames.size()];
        d.facts.m_Slots[i].PartID = 100 + i;
        d.facts.m_Slots[i].PosText = i < F ? kClubs[i % kClubs.size()] : kSets;
    }
    for (int g = 0; g < d.facts.m_Cells.size(); ++g)
        d.facts.m_Cells[g].GameID = 500 + g;
    return d;
}

// Each printed page of the sheet on the paper, as the print job lays it out,
// painted on a canvas with a printer's text metrics and handed to look with
// the printable area below the page's head band.
void eachPrintedPage(CMatchPlanData d, QSize paper,
                     const std::function<void(int page, const PaperCanvas&, const QRect& printable)>& look,
                     int* pageCount = nullptr)
{
    // As the job does: the fonts are made when the sheet is loaded, then the pages are cut and fitted.
    CSheetFonts fonts;
    fonts.Prepare(true, d.device.m_Param);
    const QMargins m = marginsOn(d.device.m_Param, paper);
    const QSize usable(paper.width() - m.left() - m.right(), paper.height() - m.top() - m.bottom());
    // The page's head and foot bands as loaded; the body stands between them.
    const int head = d.device.m_Param.m_yTitleHeight;
    const int foot = d.device.m_Param.m_yFootHeight;
    QList<QPair<int, int>> groupPages;
    const int pages = PrepareSheetPages(d, usable, &groupPages);
    if (pageCount)
        *pageCount = pages;
    const QPoint origin(m.left(), m.top() + head);
    const QRect printable(m.left(), m.top() + head, usable.width(), usable.height() - head - foot);
    for (int page = 0; page < pages; ++page) {
        PaperCanvas canvas;
        LayoutSheetPagePart(canvas, d, fonts, QStringLiteral("Herren Einzel"), page, origin, groupPages).Paint(canvas);
        look(page, canvas, printable);
    }
}

// Every printed page of the sheet on the paper, checked; the problems found, by page.
QStringList printedProblems(CMatchPlanData d, QSize paper, int* pageCount = nullptr)
{
    QStringList problems;
    eachPrintedPage(
        std::move(d), paper,
        [&](int page, const PaperCanvas& canvas, const QRect& printable) {
            if (canvas.Of(zor::canvas::Shape::Text).isEmpty())
                problems << QStringLiteral("page %1 is empty").arg(page + 1);
            // The whole text box counts and texts stay inside the sheet's body.
            zor::canvas::LayoutCheckOptions options;
            options.tightBoxes = true;
            options.textsInsidePrintable = true;
            const zor::canvas::CLayoutChecker checker(QRect(QPoint(), paper), true, printable, options);
            const QList<zor::canvas::LayoutFinding> found = checker.Check(canvas.All());
            if (!found.isEmpty())
                for (const QString& p : zor::canvas::CLayoutChecker::Describe(found).split(QLatin1Char('\n')))
                    problems << QStringLiteral("page %1: %2").arg(QString::number(page + 1), p);
        },
        pageCount);
    return problems;
}

// What the layout checker of the printouts finds on the printed pages, by
// page; names and clubs are cut to their columns whatever room the page leaves
// beside them, so a text shortened with room is no finding here.
QStringList checkerFindings(CMatchPlanData d, QSize paper)
{
    QStringList found;
    eachPrintedPage(std::move(d), paper, [&](int page, const PaperCanvas& canvas, const QRect& printable) {
        const zor::canvas::CLayoutChecker checker(QRect(QPoint(), paper), true, printable);
        QList<zor::canvas::LayoutFinding> findings = checker.Check(canvas.All());
        findings.removeIf([](const zor::canvas::LayoutFinding& f) {
            return f.kind == zor::canvas::LayoutFinding::ShortenedWithRoom ||
                   f.kind == zor::canvas::LayoutFinding::ShortenedWithPageRoom;
        });
        const QString text = zor::canvas::CLayoutChecker::Describe(findings);
        if (!text.isEmpty())
            found << QStringLiteral("page %1:\n%2").arg(page + 1).arg(text);
    });
    return found;
}

const QSize kA4Upright(2100, 2970);
const QSize kA4Turned(2970, 2100);

}  // namespace

// The groups had to be shrunk to the page: rows and offsets shrank, the fonts
// made before kept their size, so names ran over the club line and the row
// rules and "Bälle +5" over the set ratio.
TEST(SheetLayout, PrintedGroupPagesOfTwoLineEntriesAreClean)
{
    for (const QSize paper : {kA4Upright, kA4Turned}) {
        int pages = 0;
        const QStringList problems = printedProblems(groupSheet({3, 4, 5, 6, 7, 8}), paper, &pages);
        EXPECT_TRUE(problems.isEmpty()) << paper.width() << " x " << paper.height() << ":\n"
                                        << problems.mid(0, 20).join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(pages, 1);
    }
}

// Set lists ran across the next bracket line; names cut to their columns stay in them.
TEST(SheetLayout, PrintedBracketsKeepNamesAndSetListsInTheirColumns)
{
    for (const int F : {8, 16, 32, 64, 128})
        for (const QSize paper : {kA4Upright, kA4Turned}) {
            const QStringList problems = printedProblems(koSheet(F), paper);
            EXPECT_TRUE(problems.isEmpty())
                << "bracket of " << F << " on " << paper.width() << " x " << paper.height() << ":\n"
                << problems.mid(0, 20).join(QLatin1Char('\n')).toStdString();
        }
}

// The double-elimination sheet cut names without trying a smaller font, let
// set lists run over the bracket lines and set "Platz 3" over the origin label
// of the same position ("Verlierer Hauptrunde 3, Spiel 1").
TEST(SheetLayout, DoubleEliminationPagesKeepNamesSetListsAndLabelsApart)
{
    for (const QSize paper : {kA4Upright, kA4Turned}) {
        const QStringList found = checkerFindings(doubleKoSheet(), paper);
        EXPECT_TRUE(found.isEmpty()) << paper.width() << " x " << paper.height() << ":\n"
                                     << found.mid(0, 5).join(QLatin1Char('\n')).toStdString();
    }
}

// Drawing wrote hit rectangles (and a group's game-list entries) into the
// model, and a monitor's page and fitting changed its page and layout.
TEST(SheetLayout, LayingOutAndPaintingLeaveTheModelAsItIs)
{
    CMatchPlanData d = koSheet(16);
    d.device.m_Device = kMonitor;
    d.device.m_bFitToWindow = true;
    d.device.m_PageWidth = 1200;
    d.device.m_PageHeight = 800;
    d.device.m_Param.GetDefParam(kKoPlan, 0, CMatchplanParam::kMonitor);
    CSheetPages(d).PrepareKoPages(d.facts.m_FieldSize, 0);
    CSheetPage shown;
    shown.monitorPage = int(d.device.m_KoPages.size()) - 1;
    const CMatchPlanData before = d;
    auto canvas = sheetdraw::ScreenCanvas();
    CSheetFonts fonts;
    const CSheetLayout layout = LayoutSheet(canvas, d, fonts, QStringLiteral("Herren"), QPoint(), shown);
    layout.Paint(canvas);
    layout.Paint(canvas);
    EXPECT_EQ(d.device.m_Param.m_xWidth, before.device.m_Param.m_xWidth);
    EXPECT_EQ(d.device.m_Param.m_yHeight, before.device.m_Param.m_yHeight);
    EXPECT_EQ(SheetColumn(d.facts.m_Slots, &SheetSlot::PartID), SheetColumn(before.facts.m_Slots, &SheetSlot::PartID));
    EXPECT_EQ(SheetColumn(d.facts.m_Cells, &SheetCell::GameID), SheetColumn(before.facts.m_Cells, &SheetCell::GameID));
    EXPECT_FALSE(canvas.Of(zor::canvas::Shape::Line).isEmpty());

    // A group sheet with its game lists: their entries are the layout's, not the model's.
    CMatchPlanData g = groupSheet({3, 3});
    g.device.m_Device = kDisplay;
    g.device.m_Param.GetDefParam(kGroupPlan, 0, CMatchplanParam::kDisplay);
    g.device.m_PageWidth = 800;
    g.device.m_PageHeight = 600;
    g.choices.m_ShowGamesBelow = 1;
    g.facts.m_GroupGames[0] = {{1, 5001, 1000, 1001, kNames[0], kNames[1], QStringLiteral("3:0")}};
    const qsizetype parts = g.facts.m_Slots.size();
    const CSheetLayout groups = DrawSheet(canvas, g, fonts, QStringLiteral("Damen"));
    EXPECT_EQ(g.facts.m_Slots.size(), parts);
    EXPECT_EQ(groups.m_PartIDs.size(), parts + 2);
}

// Clicks are answered from the layout the sheet was painted from.
TEST(SheetLayout, HitTestingReadsTheLayout)
{
    CMatchPlanData d = koSheet(8);
    sheetdraw::KnownLayout(d.device.m_Param, CMatchplanParam::kKo);
    d.device.m_Device = kDisplay;
    auto canvas = sheetdraw::ScreenCanvas();
    CSheetFonts fonts;
    const CSheetLayout layout = LayoutSheet(canvas, d, fonts, QStringLiteral("Herren"));
    ASSERT_FALSE(layout.m_PosRects.value(3).isNull());
    const SheetHit name = HitTestSheet(layout, d, layout.m_PosRects[3].center());
    EXPECT_EQ(name.kind, SheetHit::Participant);
    EXPECT_EQ(name.id, 103);
    const SheetHit game = HitTestSheet(layout, d, layout.m_GameRects[1].center());
    EXPECT_EQ(game.kind, SheetHit::Game);
    EXPECT_EQ(game.id, 501);
    EXPECT_EQ(HitTestSheet(CSheetLayout(), d, layout.m_PosRects[3].center()).kind, SheetHit::Nothing);
}
