// The main frame's rules without a window: which view commands are enabled,
// which tool-bar buttons a tournament swaps, how monitors are numbered and
// how a split frame shares its height.

#include "shell/MonitorRects.h"
#include "shell/PaneShares.h"
#include "kit/ShellCommandIds.h"
#include "shell/ToolBarSwaps.h"
#include "shell/ViewCommands.h"
#include "shell/ViewTable.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace shellcmd;

// One row of the enabling matrix: the arguments of CViewCommands::IsEnabled, the expected answer,
// and a text that names the row when it fails. A kind of 0 stands for a tournament whose kind is
// not chosen yet.
struct EnableCase
{
    const char* what;
    unsigned id;
    bool hasDoc;
    int kind;
    bool flag;
    bool enabled;
};

TEST(ViewCommandEnabling, Matrix)
{
    // Neighbouring rows mostly differ in one argument, so a failure points at one rule. A missing
    // document disables even the tournament view. A cleared flag disables the draw and the teams
    // but leaves the tournament view and the two forms, which need no kind either. Teams need a
    // team tournament, participants and game lists need some kind, and an id that is no view
    // command is disabled whatever the rest says.
    const EnableCase cases[] = {
        {"no document: even the tournament view", ID_VIEW_TOURNEY, false, 0, true, false},
        {"no document: draw", ID_VIEW_DRAW, false, TOURNEY_KIND_INDIVIDUAL, true, false},
        {"individual: draw", ID_VIEW_DRAW, true, TOURNEY_KIND_INDIVIDUAL, true, true},
        {"flag cleared: draw", ID_VIEW_DRAW, true, TOURNEY_KIND_INDIVIDUAL, false, false},
        {"flag cleared: tournament view stays", ID_VIEW_TOURNEY, true, TOURNEY_KIND_INDIVIDUAL, false, true},
        {"flag cleared: certificate form stays", ID_VIEW_CERTIFICATE, true, 0, false, true},
        {"flag cleared: receipt form stays", ID_VIEW_RECEIPT, true, 0, false, true},
        {"teams only in team tournaments", ID_VIEW_TEAMS, true, TOURNEY_KIND_INDIVIDUAL, true, false},
        {"teams in a team tournament", ID_VIEW_TEAMS, true, TOURNEY_KIND_TEAM, true, true},
        {"teams without kind", ID_VIEW_TEAMS, true, 0, true, false},
        {"teams with the flag cleared", ID_VIEW_TEAMS, true, TOURNEY_KIND_TEAM, false, false},
        {"participants without kind do nothing", ID_VIEW_PARTICIPANTS, true, 0, true, false},
        {"participants of a team tournament", ID_VIEW_PARTICIPANTS, true, TOURNEY_KIND_TEAM, true, true},
        {"game lists without kind", ID_VIEW_CALLGAMES, true, 0, true, false},
        {"game lists individual", ID_VIEW_CALLGAMES, true, TOURNEY_KIND_INDIVIDUAL, true, true},
        {"town names like clubs", ID_VIEW_TOWNS, true, TOURNEY_KIND_INDIVIDUAL, true, true},
        {"not a view command", ID_FILE_OPEN, true, TOURNEY_KIND_INDIVIDUAL, true, false},
    };
    for (const EnableCase& c : cases)
        EXPECT_EQ(CViewCommands::IsEnabled(c.id, c.hasDoc, c.kind, c.flag), c.enabled) << c.what;
}

TEST(ViewCommandEnabling, KindsByTournament)
{
    // The same command can open different views: participants and game lists follow the
    // tournament's kind, and None means there is nothing to open. Towns and clubs share one view,
    // so going from a view back to its command is not unique.
    struct Case
    {
        unsigned id;
        int kind;
        ViewKind view;
    } const cases[] = {
        {ID_VIEW_PARTICIPANTS, TOURNEY_KIND_INDIVIDUAL, ViewKind::IndivPlayers},
        {ID_VIEW_PARTICIPANTS, TOURNEY_KIND_TEAM, ViewKind::TeamPlayers},
        {ID_VIEW_PARTICIPANTS, 0, ViewKind::None},
        {ID_VIEW_CALLGAMES, TOURNEY_KIND_INDIVIDUAL, ViewKind::CallGames},
        {ID_VIEW_CALLGAMES, TOURNEY_KIND_TEAM, ViewKind::CallTeamMatches},
        {ID_VIEW_TEAMS, TOURNEY_KIND_TEAM, ViewKind::Teams},
        {ID_VIEW_TEAMS, TOURNEY_KIND_INDIVIDUAL, ViewKind::None},
        {ID_VIEW_TOWNS, TOURNEY_KIND_INDIVIDUAL, ViewKind::Clubs},
        {ID_VIEW_TOURNEY, 0, ViewKind::Tourney},
        {ID_VIEW_MONITOR, TOURNEY_KIND_INDIVIDUAL, ViewKind::MatchPlanMonitor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CViewCommands::KindFor(c.id, c.kind), c.view) << c.id << " kind " << c.kind;
}

TEST(ViewTable, EveryKindACommandOpensHasOneRowWhoseCommandOpensIt)
{
    for (const CViewCommands::Command& c : CViewCommands::All())
        for (int tourneyKind : {TOURNEY_KIND_INDIVIDUAL, TOURNEY_KIND_TEAM}) {
            // The check is a round trip: command to view kind, kind to table row, the row's
            // command back to a kind. Comparing kinds rather than ids lets ID_VIEW_TOWNS pass
            // through the Clubs row, whichever command that row names.
            const ViewKind kind = CViewCommands::KindFor(c.id, tourneyKind);
            // Some pairs open nothing, such as teams in an individual tournament, and need no row.
            if (kind == ViewKind::None)
                continue;
            const CViewTable::Row* row = CViewTable::Find(kind);
            // Has to stop the test, since the next line dereferences the row.
            ASSERT_NE(row, nullptr) << c.id;
            EXPECT_EQ(CViewCommands::KindFor(row->command, tourneyKind), kind) << c.id;
        }
    // Find returns a single row and would hide a second one of the same kind, so duplicates are
    // looked for over the whole table.
    QList<ViewKind> seen;
    for (const CViewTable::Row& row : CViewTable::Rows()) {
        EXPECT_FALSE(seen.contains(row.kind)) << int(row.kind);
        seen << row.kind;
    }
}

TEST(ToolBarSwaps, ByTournament)
{
    using Swaps = QList<QPair<unsigned, unsigned>>;
    // Each expected pair holds the button's command first and the one that takes its place second.
    // Lists compare element by element, so the order of the pairs counts as well. The tournament's
    // kind and the document's kind are separate inputs: a mini championship is an individual
    // tournament here, swaps clubs for towns on any tool bar, and adds the print and preview pairs
    // on the clubs bar.
    struct Case
    {
        const char* what;
        unsigned toolBar;
        bool hasDoc;
        int kind;
        int docKind;
        Swaps swaps;
    } const cases[] = {
        {"no document", IDR_CLUBS, false, TOURNEY_KIND_INDIVIDUAL, DOC_KIND_MINI_CHAMPIONSHIP, {}},
        {"ordinary individual", IDR_CLUBS, true, TOURNEY_KIND_INDIVIDUAL, DOC_KIND_ORDINARY, {}},
        {"mini championship, any tool bar",
         IDR_ZORTYPE,
         true,
         TOURNEY_KIND_INDIVIDUAL,
         DOC_KIND_MINI_CHAMPIONSHIP,
         {{ID_VIEW_CLUBS, ID_VIEW_TOWNS}}},
        {"mini championship, clubs tool bar",
         IDR_CLUBS,
         true,
         TOURNEY_KIND_INDIVIDUAL,
         DOC_KIND_MINI_CHAMPIONSHIP,
         {{ID_VIEW_CLUBS, ID_VIEW_TOWNS}, {ID_PRINT_CLUBS, ID_PRINT_TOWNS}, {ID_PREVIEW_CLUBS, ID_PREVIEW_TOWNS}}},
        {"team tournament, players tool bar",
         IDR_PLAYERS,
         true,
         TOURNEY_KIND_TEAM,
         DOC_KIND_ORDINARY,
         {{ID_PRINT_PARTICIPANTS_RECEIPTS, ID_PRINT_PARTICIPANTS},
          {ID_PREVIEW_PARTICIPANTS_RECEIPTS, ID_PREVIEW_PARTICIPANTS}}},
        {"team tournament, other tool bar", IDR_CLUBS, true, TOURNEY_KIND_TEAM, DOC_KIND_ORDINARY, {}},
        {"individual, players tool bar", IDR_PLAYERS, true, TOURNEY_KIND_INDIVIDUAL, DOC_KIND_ORDINARY, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CToolBarSwaps::For(c.toolBar, c.hasDoc, c.kind, c.docKind), c.swaps) << c.what;
}

TEST(MonitorRects, ClampingAndCurrentMonitor)
{
    // Without any monitor the rectangle is null, yet the current monitor is still 1, so callers
    // get a number in the usual range, which starts at 1.
    CMonitorRects none;
    EXPECT_EQ(none.GetMonitorRect(1), QRect());
    EXPECT_EQ(none.GetCurrentMonitor(QRect(0, 0, 100, 100)), 1);

    CMonitorRects two;
    const QRect left(0, 0, 1920, 1080);
    // Starts at x 1920, the first column past the left monitor, which covers 0 to 1919; the two
    // touch without overlapping.
    const QRect right(1920, 0, 1280, 1024);
    two.Append(left);
    two.Append(right);
    // Numbers out of range are clamped to the nearest monitor: -3 and 0 give the first, 9 gives
    // the second of two.
    const struct
    {
        int n;
        QRect rect;
    } picks[] = {{-3, left}, {0, left}, {1, left}, {2, right}, {9, right}};
    for (const auto& p : picks)
        EXPECT_EQ(two.GetMonitorRect(p.n), p.rect) << p.n;

    // The window's centre decides, not the larger overlap. In the edge case it lies at 1420 + 1000
    // / 2 = 1920, the second monitor's first column; QRect::center() would round down to 1919 and
    // pick the first. The wide window has its centre at 1500, on the first. A centre on no monitor
    // falls back to 1.
    const struct
    {
        const char* what;
        QRect window;
        int monitor;
    } windows[] = {
        {"inside the first", QRect(100, 100, 800, 600), 1},
        {"inside the second", QRect(2000, 100, 800, 600), 2},
        {"centre on the right edge of the first belongs to the second", QRect(1420, 0, 1000, 200), 2},
        {"centre outside every monitor", QRect(5000, 5000, 100, 100), 1},
        {"spread over both, centre on the first", QRect(0, 0, 3000, 800), 1},
    };
    for (const auto& w : windows)
        EXPECT_EQ(two.GetCurrentMonitor(w.window), w.monitor) << w.what;
}

TEST(PaneShares, ParseStoredTexts)
{
    // Parsing takes the number at the start of the text: leading blanks are skipped, and what
    // follows the number is ignored, so "0.25x" gives 0.25. A comma ends the number, which leaves
    // 0 from "0,5". Text without a number gives 0 as well.
    const struct
    {
        const char* text;
        double share;
    } cases[] = {{"0.333333", 0.333333}, {"0.5", 0.5}, {"1", 1.0},      {"", 0.0},
                 {"abc", 0.0},           {"0,5", 0.0}, {"0.25x", 0.25}, {" 0.75", 0.75}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CPaneShares::Parse(QString::fromUtf8(c.text)), c.share) << c.text;
    // Six decimals are stored, so a share read back can differ slightly from the one saved.
    EXPECT_EQ(CPaneShares::Format(1.0 / 3), QStringLiteral("0.333333"));
    // The index in the value name is the row's, counted from 0.
    EXPECT_EQ(CPaneShares::ValueName(1), QStringLiteral("SplitterRowHeight[1]"));
}

TEST(PaneShares, RowHeightsAndRemembering)
{
    EXPECT_EQ(CPaneShares::Initial(2), (QList<double>{0.5, 0.5}));
    // No rows give an empty list, so there is no division by a count of zero.
    EXPECT_TRUE(CPaneShares::Initial(0).isEmpty());

    const QList<double> halves{0.5, 0.5};
    // With two rows, 18 pixels of the height are not shared out: (418 - 18) * 0.5 = 200 for each
    // row. A height below that, such as 10, gives zeros instead of negative heights.
    EXPECT_EQ(CPaneShares::RowHeights(418, halves), (QList<int>{200, 200}));
    EXPECT_EQ(CPaneShares::RowHeights(10, halves), (QList<int>{0, 0})) << "height 10 leaves nothing to share";
    EXPECT_EQ(CPaneShares::RowHeights(318, {1.0 / 3, 2.0 / 3}), (QList<int>{100, 200}));

    QList<double> shares = halves;
    // The inverse of RowHeights: the heights are divided by the same shareable rest, 318 - 18 =
    // 300, which gives 100 / 300 and 200 / 300. The list passed in is overwritten when the result
    // is true.
    EXPECT_TRUE(CPaneShares::Remember({100, 200}, 318, shares));
    EXPECT_DOUBLE_EQ(shares[0], 100.0 / 300);
    EXPECT_DOUBLE_EQ(shares[1], 200.0 / 300);

    // 18 is the boundary, where exactly nothing is left to share; the other heights lie below it.
    // Remember must refuse them all, as there is no positive height to divide by.
    for (int client : {18, 10, 0, -5}) {
        QList<double> kept = halves;
        EXPECT_FALSE(CPaneShares::Remember({0, 0}, client, kept)) << client;
        EXPECT_EQ(kept, halves) << "the old shares stay at client height " << client;
    }
}

TEST(PaneShares, StoredInTheLayoutSection)
{
    // Clears the settings first, because the third row further down relies on having no stored
    // text.
    zortest::ResetSettings();
    const QString section = QStringLiteral("ViewTeams");
    CPaneShares::Save(section, {1.0 / 3, 2.0 / 3});
    CRegistry reg;
    EXPECT_EQ(reg.GetProfileString(section, QStringLiteral("SplitterRowHeight[0]")), QStringLiteral("0.333333"));
    EXPECT_EQ(reg.GetProfileString(section, QStringLiteral("SplitterRowHeight[1]")), QStringLiteral("0.666667"));

    // Three rows against two stored texts: Load replaces the shares it finds and leaves the last
    // at its initial third. The loaded shares therefore need not add up to exactly 1.
    QList<double> shares = CPaneShares::Initial(3);
    CPaneShares::Load(section, shares);
    // The stored six decimals come back, not the exact third that was saved.
    EXPECT_DOUBLE_EQ(shares[0], 0.333333);
    EXPECT_DOUBLE_EQ(shares[1], 0.666667);
    EXPECT_DOUBLE_EQ(shares[2], 1.0 / 3) << "a row without a stored text keeps its share";

    // A damaged text is treated differently from a missing one: the row does not keep its 0.333333
    // but drops to 0, as Parse gives for text without a number.
    reg.WriteProfileString(section, QStringLiteral("SplitterRowHeight[0]"), QStringLiteral("viel"));
    CPaneShares::Load(section, shares);
    EXPECT_DOUBLE_EQ(shares[0], 0.0) << "a text that is no number gives 0";
}

}  // namespace
