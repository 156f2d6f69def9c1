// F5 in one of the three game lists after another computer's commit reads the
// rows of all three lists, each keeping its chosen games. Every list then shows
// exactly what a fresh opening of the lists shows (rows, their order, every
// cell), for each pane pressed and each kind of commit.

#include "app/games/GameListFixture.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "games/GameListCommandIds.h"
#include "games/ui/GameListFilterBar.h"
#include "games/ui/GameListPane.h"
#include "games/ui/GameListRefresh.h"
#include "games/ui/GameListSearch.h"
#include "games/ui/MatchesView.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/SplitMatchesFrame.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "progress/MatchesAdminEx.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTest>

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;

// A commit of another computer and the lists whose rows it changes.
struct OtherCommit
{
    const char* name;
    const char* sql;
    QList<ListKind> changes;
};

const OtherCommit kCommits[] = {
    // The game at table 3 gets its result: it leaves the current list for the finished one.
    {"result",
     "UPDATE Games SET Table1 = NULL, ResultWon = 3, ResultLost = 0, Priority = 9 WHERE ID = 1004;"
     "UPDATE Tables SET MatchID = NULL WHERE TableNum = 3",
     {Current, Finished}},
    // A callable game called to table 2.
    {"call",
     "UPDATE Games SET Table1 = 2 WHERE ID = 1003; UPDATE Tables SET MatchID = 1003 WHERE TableNum = 2",
     {Callable, Current}},
    // A player renamed: she has a game in each list.
    {"rename",
     "UPDATE CompPlayers SET Name = 'Lang-Berg, Eva (TTC Grün)' WHERE ID = 305",
     {Callable, Current, Finished}},
};

class PaneRefreshTest : public zortest::ProgramFixture, public ::testing::WithParamInterface<std::tuple<ListKind, int>>
{
protected:
    PaneRefreshTest() : ProgramFixture(QSize(1280, 800)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        path = gamelisttest::MakeGamesFile(QStringLiteral("Bereiche.zorx"), TOURNEY_KIND_INDIVIDUAL);
        doc = openFile(zortest::TournamentBuilder::FromFile(path).Write([&](CZorDoc& prep) {
            tourneytest::TourneyData data;
            tourneytest::WriteTourney(prep, data);
        }));
        ASSERT_NE(doc, nullptr);
    }

    bool openLists()
    {
        frame->Router()->Execute(ID_VIEW_CALLGAMES);
        QCoreApplication::processEvents();
        for (CViewBase* v : doc->GetViews())
            if (auto* list = dynamic_cast<CMatchesView*>(v))
                lists[size_t(list->Kind())] = list;
        for (CMatchesView* list : lists)
            if (!list)
                return false;
        // Every column shown, the callable mark included.
        for (CMatchesView* list : lists)
            list->ColumnSetup().ShowColumns(0, false);
        return true;
    }

    void closeLists()
    {
        for (QMdiSubWindow* w : frame->MdiArea()->subWindowList())
            if (qobject_cast<CSplitMatchesFrame*>(w))
                w->close();
        QCoreApplication::processEvents();
        lists = {};
    }

    // The rows as the user sees them: each row's cells in list order.
    QStringList rowsOf(ListKind kind) const
    {
        QStringList rows;
        CRepListCtrl* l = lists[size_t(kind)]->GetList();
        for (int row = 0; row < l->GetItemCount(); ++row) {
            QStringList cells{QString::number(qulonglong(l->GetItemData(row)))};
            for (int c = 0; c < l->GetColumnCount(); ++c)
                cells << l->GetItemText(row, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    void pressF5(ListKind kind)
    {
        CMatchesView* list = lists[size_t(kind)];
        list->Pane().Activate();
        list->GetList()->setFocus();
        QTest::keyClick(list->GetList(), Qt::Key_F5);
        QCoreApplication::processEvents();
    }

    // The pane chosen from the menu, as the user switches panes.
    void activate(ListKind kind)
    {
        frame->Router()->Execute(ID_GL_PANE_CALLABLE + unsigned(kind));
        QCoreApplication::processEvents();
    }

    // A click into the pane's first row.
    void clickInto(ListKind kind)
    {
        CRepListCtrl* list = lists[size_t(kind)]->GetList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(0, 0)).center());
        QCoreApplication::processEvents();
    }

    QString path;
    CZorDoc* doc = nullptr;
    std::array<CMatchesView*, kListKinds> lists{};
};

TEST_P(PaneRefreshTest, F5ReadsEveryPaneAtOnceKeepingEachPanesChoice)
{
    const ListKind pressed = std::get<0>(GetParam());
    const OtherCommit& commit = kCommits[std::get<1>(GetParam())];
    ASSERT_TRUE(openLists());
    // The table marks as the lists leave them, so that F5 has nothing to mend.
    for (ListKind kind : {Callable, Current, Finished})
        pressF5(kind);
    std::array<QStringList, kListKinds> before;
    for (ListKind kind : {Callable, Current, Finished})
        before[size_t(kind)] = rowsOf(kind);
    // A game chosen in each other pane that the commit leaves there.
    const std::array<long, kListKinds> chosen{gamelisttest::ids::CallGroup1, gamelisttest::ids::AtTableFinal,
                                              gamelisttest::ids::DoneGroup};
    for (ListKind kind : {Callable, Current, Finished})
        lists[size_t(kind)]->SelectGames({chosen[size_t(kind)]});

    zortest::ExecRaw(path, QString::fromUtf8(commit.sql));
    pressF5(pressed);
    std::array<QStringList, kListKinds> shown;
    for (ListKind kind : {Callable, Current, Finished}) {
        shown[size_t(kind)] = rowsOf(kind);
        EXPECT_FALSE(lists[size_t(kind)]->Refresh().RefillWhenActivated()) << "list " << int(kind);
        if (kind != pressed) {
            EXPECT_EQ(lists[size_t(kind)]->SelectedRecordIDs(), QList<long>{chosen[size_t(kind)]})
                << "list " << int(kind);
        }
    }
    // Activating another pane reads nothing more.
    for (ListKind kind : {Callable, Current, Finished}) {
        activate(kind);
        EXPECT_EQ(rowsOf(kind), shown[size_t(kind)]) << "list " << int(kind);
    }

    closeLists();
    ASSERT_TRUE(openLists());
    for (ListKind kind : {Callable, Current, Finished}) {
        const QStringList fresh = rowsOf(kind);
        EXPECT_EQ(shown[size_t(kind)], fresh) << "list " << int(kind);
        EXPECT_EQ(fresh != before[size_t(kind)], commit.changes.contains(kind))
            << "the commit changes list " << int(kind);
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<ListKind, int>>& info)
{
    static const char* const panes[] = {"Callable", "Current", "Finished"};
    return std::string(panes[std::get<0>(info.param)]) + "_" + kCommits[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(PanesAndCommits, PaneRefreshTest,
                         ::testing::Combine(::testing::Values(Callable, Current, Finished),
                                            ::testing::Range(0, int(std::size(kCommits)))),
                         caseName);

}  // namespace

namespace {

// F5 in the current pane after another computer's commit leaves the table marks as a fresh reading of the
// games at tables makes them, with every game shown and with a competition chosen (the pane then shows only
// some of the games at tables).
// F5 leaves no refill for another pane's activation: every pane has read its rows, with or without a commit.
TEST_F(PaneRefreshTest, F5LeavesNoRefillForAnotherPanesActivation)
{
    ASSERT_TRUE(openLists());
    int renamed = 0;
    for (ListKind pressed : {Callable, Current, Finished}) {
        for (const bool committed : {false, true}) {
            SCOPED_TRACE("pane " + std::to_string(int(pressed)) + (committed ? ", a commit" : ", no commit"));
            for (ListKind kind : {Callable, Current, Finished})
                pressF5(kind);
            if (committed)
                zortest::ExecRaw(
                    path, QStringLiteral("UPDATE CompPlayers SET Name = 'Lang, Eva %1' WHERE ID = 305").arg(++renamed));
            pressF5(pressed);
            for (ListKind kind : {Callable, Current, Finished}) {
                EXPECT_FALSE(lists[size_t(kind)]->Refresh().RefillWhenActivated()) << "list " << int(kind);
                // Eva Lang plays in a game of every list.
                bool named = false;
                for (const QString& row : rowsOf(kind))
                    named = named || row.contains(QStringLiteral("Lang, Eva %1").arg(renamed));
                EXPECT_EQ(named, committed || renamed > 0) << "list " << int(kind);
            }
        }
    }
}

// The pane activated has the one bold heading and shows its search dialog; the other panes' headings go plain and
// their search dialogs hide.
TEST_F(PaneRefreshTest, ActivatingAPaneLeavesOnlyItsHeadingActiveAndShowsOnlyItsSearch)
{
    ASSERT_TRUE(openLists());
    for (ListKind chosen : {Callable, Current, Finished}) {
        SCOPED_TRACE("pane " + std::to_string(int(chosen)));
        for (CMatchesView* list : lists)
            list->Search().OnSearch();
        activate(chosen);
        for (ListKind kind : {Callable, Current, Finished}) {
            CMatchesView* list = lists[size_t(kind)];
            EXPECT_EQ(list->Pane().IsActive(), kind == chosen) << "list " << int(kind);
            ASSERT_NE(list->Search().SearchDialog(), nullptr);
            EXPECT_EQ(list->Search().SearchDialog()->isVisible(), kind == chosen) << "list " << int(kind);
        }
    }
    // Back in a pane, its search dialog shows again; not once the user closed it.
    activate(Callable);
    EXPECT_TRUE(lists[size_t(Callable)]->Search().SearchDialog()->isVisible());
    lists[size_t(Callable)]->Search().SearchDialog()->OnCancel();
    activate(Current);
    EXPECT_TRUE(lists[size_t(Current)]->Search().SearchDialog()->isVisible());
    activate(Callable);
    EXPECT_FALSE(lists[size_t(Callable)]->Search().SearchDialog()->isVisible());
    EXPECT_FALSE(lists[size_t(Current)]->Search().SearchDialog()->isVisible());
}

TEST_F(PaneRefreshTest, F5InTheCurrentPaneLeavesTheTableMarksAsAFreshReadingMakesThem)
{
    // Tables 1 and 3 freed as the program frees them; what is left at a table is game 1006 (Damen Einzel).
    const QString freed =
        QStringLiteral("UPDATE Games SET Table1 = NULL, ResultWon = 3, ResultLost = 0 WHERE ID IN (1004, 1005);"
                       "UPDATE Tables SET MatchID = NULL WHERE TableNum IN (1, 3);");
    const struct
    {
        const char* commit;
        QString sql;
    } commits[] = {
        {"results", freed},
        {"a call without its mark", freed + QStringLiteral("UPDATE Games SET Table1 = 2 WHERE ID = 1001")},
        {"a mark left behind", QStringLiteral("UPDATE Games SET Table1 = NULL WHERE ID = 1004")},
        {"a mark on another game", QStringLiteral("UPDATE Tables SET MatchID = 1001 WHERE TableNum = 3")},
    };
    ASSERT_TRUE(openLists());
    for (const char* competition : {"", "Damen Einzel"}) {
        for (const auto& c : commits) {
            SCOPED_TRACE(std::string(c.commit) + " / " + competition);
            zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Table1 = 3, ResultWon = NULL, ResultLost = "
                                                  "NULL WHERE ID = 1004; UPDATE Games SET Table1 = 1, ResultWon = "
                                                  "NULL, ResultLost = NULL WHERE ID = 1005; UPDATE Games SET "
                                                  "Table1 = NULL WHERE ID = 1001"));
            CMatchesView* current = lists[size_t(Current)];
            if (*competition) {
                const int index = current->FilterBar().CompetitionBox()->findText(QString::fromUtf8(competition));
                ASSERT_GE(index, 2);
                current->FilterBar().OnSelectCompetition(index);
                ASSERT_EQ(current->RowIDs(), QList<long>({1006}));
            }
            // The marks as F5 leaves them, then another computer's commit.
            pressF5(Current);
            ASSERT_FALSE(CMatchesAdminEx(doc).TableOccupationStale());
            zortest::ExecRaw(path, c.sql);
            pressF5(Current);
            EXPECT_FALSE(CMatchesAdminEx(doc).TableOccupationStale());
            if (*competition)
                current->FilterBar().OnAllGames();
        }
    }
}

}  // namespace
