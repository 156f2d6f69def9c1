// The game lists re-read only the games a hint names (CTouchedGames on the
// document's connection): after each of a sequence of changes the three lists
// show exactly what a whole refill shows (rows, their order, every cell), and
// a row the hint does not name is left as it was.

#include "app/games/GameListFixture.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "games/ui/MatchesView.h"

#include "dao/DaoDatabase.h"
#include "document/ZorDoc.h"
#include "foundation/controls/RepListCtrl.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/TouchedGames.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "ui/CommandRouter.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace gamelist;

// The paint events a widget receives while it lives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Persons behind some entries, so that a person's "Active" count reaches games.
const char* kPersonsSql =
    "INSERT INTO Persons (ID, Name, PreName, Active) VALUES (501, 'Meier', 'Jan', 0), (502, 'Wolf', 'Ben', 0),"
    "(505, 'Lang', 'Eva', 0);"
    "UPDATE CompPlayers SET PartID1 = 501 WHERE ID = 301;"
    "UPDATE CompPlayers SET PartID1 = 502 WHERE ID = 303;"
    "UPDATE CompPlayers SET PartID1 = 505 WHERE ID = 305;";

class NamedRefreshTest : public zortest::ProgramFixture
{
protected:
    NamedRefreshTest() : ProgramFixture(QSize(1280, 800)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        path = gamelisttest::MakeGamesFile(QStringLiteral("Hinweise.zorx"), TOURNEY_KIND_INDIVIDUAL);
        zortest::ExecRaw(path, QString::fromUtf8(kPersonsSql));
        doc = openFile(zortest::TournamentBuilder::FromFile(path).Write([&](CZorDoc& prep) {
            tourneytest::TourneyData data;
            tourneytest::WriteTourney(prep, data);
        }));
        ASSERT_NE(doc, nullptr);
        frame->Router()->Execute(ID_VIEW_CALLGAMES);
        QCoreApplication::processEvents();
        for (CViewBase* v : doc->GetViews())
            if (auto* list = dynamic_cast<CMatchesView*>(v))
                lists << list;
        ASSERT_EQ(lists.size(), 3);
        // Every column shown, the callable mark included.
        for (CMatchesView* list : lists)
            list->ColumnSetup().ShowColumns(0, false);
    }

    // The rows as the user sees them: each row's cells in list order.
    static QStringList rowsOf(CMatchesView* list)
    {
        QStringList rows;
        CRepListCtrl* l = list->GetList();
        for (int row = 0; row < l->GetItemCount(); ++row) {
            QStringList cells{QString::number(qulonglong(l->GetItemData(row)))};
            for (int c = 0; c < l->GetColumnCount(); ++c)
                cells << l->GetItemText(row, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The SQL written on the document's own connection, its games named in the hint to every list.
    CHintObject change(const QString& sql)
    {
        CHintObject object(100, 0);
        {
            CTouchedGames touched(doc->GetDatabase());
            doc->GetDatabase()->GetConnection().Exec(sql);
            touched.NameIn(object);
        }
        for (CMatchesView* list : lists)
            list->OnUpdate(nullptr, hint::Games | hint::Results, &object);
        return object;
    }

    // Each list against the same list refilled wholly.
    void expectAsRefilled(const char* step)
    {
        for (CMatchesView* list : lists) {
            const QStringList named = rowsOf(list);
            list->OnUpdate(nullptr, hint::Games | hint::Results, nullptr);
            EXPECT_EQ(named, rowsOf(list)) << step << ", list " << int(list->Kind());
        }
    }

    CMatchesView* list(ListKind kind) const
    {
        for (CMatchesView* l : lists)
            if (l->Kind() == kind)
                return l;
        return nullptr;
    }

    QString path;
    CZorDoc* doc = nullptr;
    QList<CMatchesView*> lists;
};

TEST_F(NamedRefreshTest, AfterEachNamedChangeTheListsShowWhatAWholeRefillShows)
{
    struct Step
    {
        const char* name;
        const char* sql;
        QList<long> named;  // the games the hint must name
    };
    const Step steps[] = {
        // The game at table 3 gets its result: current -> finished, as the latest result.
        {"result stored",
         "UPDATE Games SET Table1 = NULL, ResultWon = 3, ResultLost = 0, Priority = 9 WHERE ID = 1004",
         {1004}},
        // A callable game called to table 2: callable -> current, between tables 1 and 5.
        {"game called", "UPDATE Games SET Table1 = 2 WHERE ID = 1003", {1003}},
        // Its player is busy now: every game of her entry is named (the callable mark).
        {"person busy", "UPDATE Persons SET Active = 1 WHERE ID = 505", {1003, 1006, 1009, 1010, 1012}},
        // A correction of the order: an older result becomes the latest.
        {"priority changed", "UPDATE Games SET Priority = 20 WHERE ID = 1007", {1007}},
        // A group renamed: its games are named.
        {"group renamed", "UPDATE SubCompetitions SET Name = 'Gruppe A' WHERE ID = 200", {1001, 1004, 1007, 1011}},
        // A game loses a side: it leaves the callable list.
        {"side gone", "UPDATE Games SET RefID2 = NULL WHERE ID = 1002", {1002}},
        // A new game of the next round: a callable row at its place.
        {"game added",
         "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, OnlyForTourney, "
         "OnlyForClickTT, ExchangeTeamAB, ResultTakenOver, Printed) VALUES (1013, 201, 2, 1, 303, 302, 0, 0, 0, 0, 0, "
         "0)",
         {1013}},
        // The player free again, the game back from its table.
        {"person free and taken back",
         "UPDATE Persons SET Active = 0 WHERE ID = 505; UPDATE Games SET Table1 = NULL WHERE ID = 1003",
         {1003, 1006, 1009, 1010, 1012}},
    };
    expectAsRefilled("before");
    for (const Step& step : steps) {
        const CHintObject object = change(QString::fromUtf8(step.sql));
        ASSERT_TRUE(object.gamesNamed) << step.name;
        EXPECT_EQ(object.games, step.named) << step.name;
        expectAsRefilled(step.name);
    }
    EXPECT_EQ(list(Current)->RowIDs(), QList<long>({1005, 1006}));
    EXPECT_EQ(list(Finished)->RowIDs().mid(0, 2), QList<long>({1007, 1004}));
    EXPECT_TRUE(list(Callable)->RowIDs().contains(1013));
    EXPECT_FALSE(list(Callable)->RowIDs().contains(1002));
}

TEST_F(NamedRefreshTest, OnlyTheNamedRowsAreReadAgain)
{
    CMatchesView* finished = list(Finished);
    const int row = int(finished->RowIDs().indexOf(1009));
    ASSERT_GE(row, 0);
    const QString before = rowsOf(finished).at(row);
    // Another computer changes a game; this one names another.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Set1Won = 4 WHERE ID = 1009"));
    change(QStringLiteral("UPDATE Games SET Priority = 30 WHERE ID = 1008"));
    EXPECT_EQ(finished->RowIDs().first(), 1008);
    EXPECT_EQ(rowsOf(finished).at(int(finished->RowIDs().indexOf(1009))), before) << "not named, not read";
    finished->OnUpdate(nullptr, hint::Games, nullptr);
    EXPECT_NE(rowsOf(finished).at(int(finished->RowIDs().indexOf(1009))), before) << "a whole refill reads it";
}

// A draw sheet's recomputed standings name their group with the results word alone: the lists read that group's
// games again and no other row; a word with any other bit, or naming no group, reads every row.
TEST_F(NamedRefreshTest, AGroupsStandingsWordReadsThatGroupsGamesOnly)
{
    struct Case
    {
        const char* what;
        long hint;
        long group;
        bool groupGameRead;  // 1007, of group 200
        bool otherGameRead;  // 1009, of group 202
    } cases[] = {
        {"group 200's standings", hint::Results, 200, true, false},
        {"group 202's standings", hint::Results, 202, false, true},
        {"results and games", hint::Results | hint::Games, 200, true, true},
        {"results and entries", hint::Results | hint::CompParticipants, 200, true, true},
        {"results of the competition", hint::Results, 0, true, true},
    };
    CMatchesView* finished = list(Finished);
    const auto rowText = [&](long game) {
        const int row = int(finished->RowIDs().indexOf(game));
        return row < 0 ? QString() : rowsOf(finished).at(row);
    };
    int set = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString group = rowText(gamelisttest::ids::DoneGroup), other = rowText(gamelisttest::ids::DoneKo);
        ASSERT_FALSE(group.isEmpty());
        ASSERT_FALSE(other.isEmpty());
        // Another computer changes a game of each group without a word.
        zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET Set1Won = %1 WHERE ID IN (1007, 1009)").arg(set++));
        CHintObject object(100, c.group);
        for (CMatchesView* l : lists)
            l->OnUpdate(nullptr, c.hint, &object);
        EXPECT_EQ(rowText(gamelisttest::ids::DoneGroup) != group, c.groupGameRead);
        EXPECT_EQ(rowText(gamelisttest::ids::DoneKo) != other, c.otherGameRead);
    }
    expectAsRefilled("at the end");
}

// The standings word of a draw sheet's F5 on an unchanged file: each list rewrites the named rows where they
// stand. Rows taken out and put back, or updates held on the whole list, lay it out or repaint its header and
// scroll bars (and the view behind them) besides its rows, on every F5 of the sheet.
TEST_F(NamedRefreshTest, AWordThatChangesNoRowRepaintsOnlyTheRows)
{
    // Every game named: rows side by side, each in order with its neighbours.
    CHintObject object(100, 0);
    {
        CTouchedGames touched(doc->GetDatabase());
        doc->GetDatabase()->GetConnection().Exec(QStringLiteral("UPDATE Games SET Priority = Priority"));
        touched.NameIn(object);
    }
    ASSERT_TRUE(object.gamesNamed);
    for (CMatchesView* l : lists) {
        SCOPED_TRACE(int(l->Kind()));
        CRepListCtrl* rows = l->GetList();
        ASSERT_TRUE(rows->isVisible());
        const QStringList before = rowsOf(l);
        // What the set-up left to paint is painted first.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        PaintCounter header(rows->header()->viewport()), vertical(rows->verticalScrollBar()),
            horizontal(rows->horizontalScrollBar()), shown(rows->viewport());
        int removed = 0;
        const QMetaObject::Connection c =
            QObject::connect(rows->model(), &QAbstractItemModel::rowsRemoved, [&removed] { ++removed; });
        l->OnUpdate(nullptr, hint::Results, &object);
        QCoreApplication::processEvents();
        QObject::disconnect(c);
        EXPECT_EQ(rowsOf(l), before);
        EXPECT_EQ(removed, 0) << "rows taken out and put back";
        EXPECT_EQ(header.Count(), 0) << "the header repainted";
        EXPECT_EQ(vertical.Count() + horizontal.Count(), 0) << "a scroll bar repainted";
        EXPECT_GT(shown.Count(), 0) << "the rows are repainted";
    }
    picture("game_lists_after_an_unchanged_word.png");
}

TEST_F(NamedRefreshTest, ChangesThatCannotBeNamedNameNothing)
{
    const char* cases[] = {
        "DELETE FROM Games WHERE ID = 1009",           // a deleted row has no ID to read back
        "DELETE FROM Games",                           // a table emptied at once
        "DELETE FROM CompPlayers WHERE ID = 308",      // an entry gone
        "DELETE FROM SubCompetitions WHERE ID = 204",  // a group gone
    };
    for (const char* sql : cases) {
        CHintObject object(100, 0);
        {
            doc->GetDatabase()->GetConnection().Exec(QStringLiteral("SAVEPOINT probe"));
            CTouchedGames touched(doc->GetDatabase());
            doc->GetDatabase()->GetConnection().Exec(QString::fromUtf8(sql));
            touched.NameIn(object);
            doc->GetDatabase()->GetConnection().Exec(QStringLiteral("ROLLBACK TO probe; RELEASE probe"));
        }
        EXPECT_FALSE(object.gamesNamed) << sql;
    }
    // Rows of tables the lists do not show are not games.
    CTouchedGames touched(doc->GetDatabase());
    doc->GetDatabase()->GetConnection().Exec(QStringLiteral("UPDATE CompPlayers SET Rank = 1 WHERE ID = 301"));
    ASSERT_TRUE(touched.Games().has_value());
    EXPECT_TRUE(touched.Games()->isEmpty());
}

TEST(HintObjectJoin, GamesStayNamedOnlyWhenEveryHintNamedThem)
{
    CHintObject first(1, 2);
    first.games = {5};
    first.gamesNamed = true;
    CHintObject second(3, 0);
    second.games = {7};
    second.gamesNamed = true;
    CHintObject joined = first;
    joined.Join(second);
    EXPECT_EQ(joined.name, 0) << "two competitions: the views of both refresh";
    EXPECT_EQ(joined.subname, 0);
    EXPECT_TRUE(joined.gamesNamed);
    EXPECT_EQ(joined.games, QList<long>({5, 7}));
    joined.Join(CHintObject(4, 0));
    EXPECT_FALSE(joined.gamesNamed);
    EXPECT_TRUE(joined.games.isEmpty());
}

}  // namespace
