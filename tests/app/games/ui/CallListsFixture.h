/*
 * Prepares a tournament file, opens it in the program window and hands tests the three lists as
 * ready pointers. The extra rows and tournament data are written before the document is opened;
 * the view command then brings up the lists, which SetUp sorts by their kind. Tests act through
 * the views and read stored values back from the file at path with raw SQL. A derived SetUp has to
 * call this one first, since the pointers are null until then.
 */
#pragma once
// The three lists of the call view in the program window, over the game-list
// tournament with tables 1 to 8: the fixture's current games hold 1, 3 and 5,
// table 4 is blocked, and game 1013 is round 2 of group 2 of "Herren Einzel",
// whose rounds are still open.

#include "app/games/GameListFixture.h"
#include "ResourceIds.h"
#include "app/tournament/TourneyFixture.h"

#include "games/ui/MatchesView.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/ZorApp.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "support/ProgramFixture.h"
#include "support/RawSql.h"
#include "support/TournamentBuilder.h"
#include "ui/CommandRouter.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>

#include <gtest/gtest.h>

namespace gamelisttest {

// A set block is stored as -1, not 1. The MatchID links decide which tables are taken: 1 by game
// 1005, 3 by 1004 and 5 by 1006.
inline constexpr const char* kCallTablesSql = R"(
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (1, 1005, 0, 0), (2, NULL, 0, 0), (3, 1004, 0, 0),
  (4, NULL, -1, 0), (5, 1006, 0, 0), (6, NULL, 0, 0), (7, NULL, 0, 0), (8, NULL, 0, 0);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, OnlyForTourney, OnlyForClickTT,
  ExchangeTeamAB, ResultTakenOver, Printed) VALUES (1013, 201, 2, 1, 304, 303, 0, 0, 0, 0, 0, 0);
)";

class CallListsFixture : public zortest::ProgramFixture
{
protected:
    explicit CallListsFixture(const char* fileName) : ProgramFixture(QSize(1280, 800)), m_fileName(fileName) {}
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before going on.
        ASSERT_FALSE(HasFatalFailure());
        const QString games = MakeGamesFile(QString::fromLatin1(m_fileName), TOURNEY_KIND_INDIVIDUAL);
        path = zortest::TournamentBuilder::FromFile(games)
                   .Sql(QString::fromUtf8(kCallTablesSql))
                   .Write([](CZorDoc& prep) { tourneytest::WriteTourney(prep, tourneytest::TourneyData()); })
                   .Build();
        ASSERT_FALSE(path.isEmpty());
        doc = app->OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        frame->Router()->Execute(ID_VIEW_CALLGAMES);
        QCoreApplication::processEvents();
        // Any kind other than Callable or Current lands in finished; views that are not game lists
        // are skipped by the cast.
        for (CViewBase* v : doc->GetViews())
            if (auto* list = dynamic_cast<CMatchesView*>(v))
                (list->Kind() == gamelist::Callable  ? callable
                 : list->Kind() == gamelist::Current ? current
                                                     : finished) = list;
        ASSERT_TRUE(callable && current && finished);
        if (QMdiSubWindow* child = frame->MdiArea()->activeSubWindow())
            child->showMaximized();
    }
    // Gives -1 when the list doesn't show the game, so check the result before using it as a row.
    int rowOf(CMatchesView* view, long id) { return view->RowIDs().indexOf(id); }
    // The field name goes into the SQL text as a column name, so it must be a real column of
    // Games.
    QString game(long id, const char* field)
    {
        return zortest::QueryRawText(
            path,
            QStringLiteral("SELECT %1 FROM Games WHERE ID = %2").arg(QString::fromLatin1(field), QString::number(id)));
    }

    CZorDoc* doc = nullptr;
    QString path;
    CMatchesView* callable = nullptr;
    CMatchesView* current = nullptr;
    CMatchesView* finished = nullptr;

private:
    // Only the pointer is kept, so the name must outlive the fixture, as a string literal does.
    const char* m_fileName;
};

}  // namespace gamelisttest
