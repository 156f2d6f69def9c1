// The monitor's page cycle over a page source with known page counts, and
// the rule of running and recently finished competitions.

#include "monitors/EmptyMonitorSheet.h"
#include "monitors/MonitorLists.h"
#include "monitors/MonitorMessages.h"
#include "monitors/MonitorPager.h"

#include "canvas/RecordingCanvas.h"
#include "foundation/vocab/Kinds.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace zor::monitors;

namespace {

// Sheets and competitions with their page counts; records what was shown.
class FakeSource : public IMonitorPageSource
{
public:
    int SheetCount() const override { return int(sheetPages.size()); }
    int CompetitionCount() const override { return int(pairingPages.size()); }
    // A negative index stands for having nothing to load and still counts as one page, so a pager
    // over empty lists has a page to stand on. Any other index must lie within the list, since
    // QList::at requires it.
    int LoadSheet(int index) override { return index < 0 ? 1 : sheetPages.at(index); }
    int LoadPairings(int index) override { return index < 0 ? 1 : pairingPages.at(index); }
    void RebuildLists() override
    {
        // The marker goes into the same list as the positions, so a test sees between which two
        // pages the lists were read again. The page counts stay as they are.
        ++rebuilds;
        shown << QStringLiteral("neu");
    }
    void Redraw() override {}

    // One entry per sheet, holding its number of pages: {2, 1, 3} is three sheets with six pages
    // in all.
    QList<int> sheetPages;
    QList<int> pairingPages;
    int rebuilds = 0;
    QStringList shown;
};

// Gives the pager's position as mode, entry and page. Index and page count from zero in the pager
// and from one here, so the second page of the first pairings entry reads "P1.2".
QString Where(const CMonitorPager& pager)
{
    return QStringLiteral("%1%2.%3")
        .arg(pager.CurrentMode() == CMonitorPager::Pairings ? QLatin1Char('P') : QLatin1Char('S'))
        .arg(pager.Index() + 1)
        .arg(pager.Page() + 1);
}

// Runs the pager forward and returns the start position, one position per step and a "neu" for
// each rebuild. Ten steps with one rebuild therefore give twelve entries.
QStringList Cycle(FakeSource& source, int flags, int select, int steps)
{
    CMonitorPager pager(source);
    pager.SetShowFlags(flags);
    pager.SetSelectMode(select);
    pager.StartShowing(true);
    source.shown << Where(pager);
    for (int i = 0; i < steps; ++i) {
        pager.Next(true);
        source.shown << Where(pager);
    }
    return source.shown;
}

TEST(MonitorPager, AllSheetPagesThenAllPairingsThenTheListsAgain)
{
    FakeSource source;
    source.sheetPages = {2, 1, 3};
    source.pairingPages = {2, 1};
    const QStringList expected{"S1.1", "S1.2", "S2.1", "S3.1", "S3.2", "S3.3",
                               "P1.1", "P1.2", "P2.1", "neu",  "S1.1", "S1.2"};
    EXPECT_EQ(Cycle(source, kShowSheets | kShowPairings, 0, 10), expected);
}

// Both page sets have three pages, so six steps pass the end twice, at the third and the sixth
// step. That gives two rebuilds where the lists are read again and none where select is -1 and
// kOnlyRunning is not set.
TEST(MonitorPager, ListsAreReadAgainOnlyForRunningOrASelectionMode)
{
    struct Case
    {
        int flags;
        int select;
        int rebuilds;
    };
    for (const Case c : {Case{kShowSheets, -1, 0}, Case{kShowSheets, 0, 2}, Case{kShowSheets | kOnlyRunning, -1, 2},
                         Case{kShowPairings, 2, 2}, Case{kShowPairings, -1, 0}}) {
        FakeSource source;
        source.sheetPages = {2, 1};
        source.pairingPages = {1, 2};
        Cycle(source, c.flags, c.select, 6);
        EXPECT_EQ(source.rebuilds, c.rebuilds) << c.flags << " " << c.select;
    }
}

// The five sheet pages must not turn up, neither at the start nor at the wrap. With select -1 the
// wrap leaves no "neu" between P2.1 and P1.1.
TEST(MonitorPager, OnlyPairingsCycleThroughTheCompetitions)
{
    FakeSource source;
    source.sheetPages = {5};
    source.pairingPages = {2, 1};
    const QStringList expected{"P1.1", "P1.2", "P2.1", "P1.1"};
    EXPECT_EQ(Cycle(source, kShowPairings, -1, 3), expected);
}

TEST(MonitorPager, StepsByHandAndBackwards)
{
    FakeSource source;
    source.sheetPages = {2, 1};
    source.pairingPages = {3};
    CMonitorPager pager(source);
    pager.SetShowFlags(kShowSheets | kShowPairings);
    pager.StartShowing(true);
    EXPECT_TRUE(pager.TimerRunning());
    // F3: one page on, the monitor stays halted.
    pager.StopTimer();
    pager.Next(false);
    EXPECT_EQ(Where(pager), QStringLiteral("S1.2"));
    EXPECT_FALSE(pager.TimerRunning());
    // F6: one page on and running again.
    pager.Next(true);
    EXPECT_EQ(Where(pager), QStringLiteral("S2.1"));
    EXPECT_TRUE(pager.TimerRunning());
    // Back over the first sheet to the last pairings page; back from there to the last sheet.
    pager.Previous(false);
    pager.Previous(false);
    EXPECT_EQ(Where(pager), QStringLiteral("S1.1"));
    // Going back past the first page wraps to the end of the pairings and lands on the last page
    // of that entry, not its first.
    pager.Previous(false);
    EXPECT_EQ(Where(pager), QStringLiteral("P1.3"));
    pager.Previous(false);
    pager.Previous(false);
    pager.Previous(false);
    EXPECT_EQ(Where(pager), QStringLiteral("S2.1"));
    // The forward steps never reached the end, and wrapping backwards does not read the lists
    // again.
    EXPECT_EQ(source.rebuilds, 0);
}

TEST(MonitorPager, NothingToShowStillPages)
{
    FakeSource source;
    CMonitorPager pager(source);
    pager.SetShowFlags(kShowSheets | kOnlyRunning);
    pager.StartShowing(true);
    EXPECT_EQ(Where(pager), QStringLiteral("S1.1"));
    EXPECT_EQ(pager.PageCount(), 1);
    // The single page is also the last one, so this step wraps onto itself. Because of
    // kOnlyRunning it reads the lists again, which is how a competition that starts later can come
    // in.
    pager.Next(true);
    EXPECT_EQ(Where(pager), QStringLiteral("S1.1"));
    EXPECT_EQ(source.rebuilds, 1);
    EXPECT_TRUE(pager.TimerRunning());
}

TEST(MonitorSelection, RunningAndRecentlyFinishedCompetitions)
{
    // A fixed time keeps the limits exact to the minute: a start at 14:14 passes and one at 14:15
    // does not, an end at 13:46 passes and one at 13:45 does not.
    const QDateTime now(QDate(2026, 5, 9), QTime(14, 0));
    const struct
    {
        int flags;
        int status;
        int startMinutes;  // from now; 9999: none
        int endMinutes;    // before now; 9999: none
        bool passes;
    } cases[] = {
        {0, COMP_STATUS_NOT_STARTED, 9999, 9999, true},
        {kOnlyRunning, COMP_STATUS_NOT_STARTED, 5, 9999, false},
        {kOnlyRunning, COMP_STATUS_STARTED, -120, 9999, true},
        {kOnlyRunning, COMP_STATUS_STARTED, 14, 9999, true},
        {kOnlyRunning, COMP_STATUS_STARTED, 15, 9999, false},
        {kOnlyRunning, COMP_STATUS_STARTED, 9999, 9999, false},
        {kOnlyRunning, COMP_STATUS_FINISHED, 9999, 14, true},
        {kOnlyRunning, COMP_STATUS_FINISHED, 9999, 15, false},  // as long ago as the time after end
        {kOnlyRunning, COMP_STATUS_FINISHED, 9999, 20, false},
        {kOnlyRunning, COMP_STATUS_FINISHED, 9999, 9999, false},
    };
    for (const auto& c : cases) {
        const std::optional<QDateTime> start =
            c.startMinutes == 9999 ? std::nullopt : std::optional(now.addSecs(60 * c.startMinutes));
        // The minutes count backwards from now, hence the minus sign, while start minutes count
        // forwards and are negative for the past.
        const std::optional<QDateTime> end =
            c.endMinutes == 9999 ? std::nullopt : std::optional(now.addSecs(-60 * c.endMinutes));
        EXPECT_EQ(PassesSelection(c.flags, 15, c.status, start, end, now), c.passes)
            << c.status << " " << c.startMinutes << " " << c.endMinutes;
    }
}

}  // namespace

namespace {

TEST(EmptyMonitorPage, TheLineStandsNearTheCentreAndMovesByAtMostATenth)
{
    const QSize window(1000, 600);
    EXPECT_EQ(EmptySheetCentre(window, 0.5, 0.5), QPoint(500, 300));
    // The fractions shift the point by up to a twentieth of the window either way: 500 - 50 and
    // 300 - 30 here. Just below 1 the result is cut to whole pixels, 549.9 to 549.
    EXPECT_EQ(EmptySheetCentre(window, 0.0, 0.0), QPoint(450, 270));
    EXPECT_EQ(EmptySheetCentre(window, 0.999, 0.999), QPoint(549, 329));
    // Every fraction in between gives its own place, not one of 32768 steps.
    EXPECT_NE(EmptySheetCentre(QSize(100000, 100000), 0.5001, 0.5), EmptySheetCentre(QSize(100000, 100000), 0.5, 0.5));

    zor::canvas::CRecordingCanvas canvas(10, 20);
    DrawEmptyMonitorSheet(canvas, window, zor::canvas::Font{}, EmptySheetText(kOnlyRunning), 0.5, 0.5);
    const auto* line =
        canvas.FindText(QStringLiteral("Es liegt kein laufender oder seit kurzem abgeschlossener Wettbewerb vor."));
    // The lines below dereference the pointer, so the test has to stop here if the text was not
    // drawn.
    ASSERT_NE(line, nullptr);
    // Blue is in the high byte, as in a Windows COLORREF.
    EXPECT_EQ(line->colour, 0xFF0000u);  // blue
    // The anchor lies 10 above the centre of 300 that EmptySheetCentre gives for these fractions;
    // x stays on the centre.
    EXPECT_EQ(line->anchor, QPoint(500, 290));
    // Without kOnlyRunning the text speaks of competitions not yet drawn instead of none running.
    EXPECT_EQ(EmptySheetText(kShowSheets),
              QStringLiteral("Von den selektierten Wettbewerben ist noch keiner ausgelost worden."));
    // The font: the loaded sheet's title font, else Arial of height 160, not bold.
    const zor::canvas::Font none = EmptySheetFont(nullptr);
    EXPECT_EQ(none.face, QStringLiteral("Arial"));
    EXPECT_EQ(none.tenthsOfPoint, 160);
    EXPECT_EQ(none.weight, 400);
    zor::canvas::Font title;
    title.face = QStringLiteral("Times New Roman");
    title.tenthsOfPoint = 200;
    EXPECT_EQ(EmptySheetFont(&title).face, title.face);
    EXPECT_EQ(EmptySheetFont(&title).tenthsOfPoint, 200);
}

}  // namespace
