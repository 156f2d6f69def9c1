// The draw board in the program window, placed by hand with clicks on the two
// lists and the arrow between them: a draw the byes check refuses is told as
// the field words it, and leaving the board asks about it like any unsaved
// draw; F5 loads the stage again without a question, also over a draw
// not taken over, which goes.
//
// Pictures of the steps: ZOR_E2E_SHOTS=/tmp/shots-e2e/ build/bin/test_app_daythrough

#include "DayTest.h"

#include "drawview/DrawBoard.h"
#include "drawview/ui/EvaluationView.h"
#include "stringids/drawview.h"
#include "stringids/kofield.h"

#include "foundation/controls/RepListCtrl.h"
#include "port/StringTable.h"
#include "runtime/Program.h"
#include "support/RealBoxes.h"
#include "ui/CommandRouter.h"
#include "ui/QtUiPort.h"

#include <QToolButton>

#include <memory>

namespace {

using daythrough::DayDriver;
using daythrough::DayTest;
using zortest::Expect;

// Five players of the class in an elimination singles not drawn yet: eight places.
const char* kFivePlayersSql =
    "INSERT INTO Classes (ID, Name, SingleCompetition) VALUES (7, 'Herren', -1);"
    "INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, TourneyStage, PlayMode, WinSets) "
    "VALUES (100, 'Herren Einzel', 'Herren Einzel', 7, 0, 1, 0, 3);"
    "INSERT INTO Persons (ID, Name, PreName, ClassID, Present, Announced, PlaysSingle) VALUES "
    "(1, 'Albers', 'Jan', 7, -1, -1, -1), (2, 'Brandt', 'Tom', 7, -1, -1, -1), (3, 'Claasen', 'Ben', 7, -1, -1, -1),"
    "(4, 'Dreyer', 'Max', 7, -1, -1, -1), (5, 'Ewers', 'Nils', 7, -1, -1, -1);";

class DrawBoardDay : public DayTest
{
protected:
    // Step: the draw view with the singles chosen.
    void openBoard()
    {
        ASSERT_NO_FATAL_FAILURE(openBuilt(QString::fromUtf8(kFivePlayersSql)));
        ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Auslosung")));
        view = day.ActiveView<CEvaluationView>();
        ASSERT_NE(view, nullptr);
        day.Pick(view->CompetitionBox(), QStringLiteral("Herren Einzel"));
        ASSERT_EQ(view->EntrantList()->GetItemCount(), 5);
        ASSERT_EQ(view->PositionList()->GetItemCount(), 8);
    }
    // Step: the first entrant left placed at each position (0-based) by clicks and the arrow.
    void placeByHand(const QList<int>& positions)
    {
        QToolButton* place = arrow(Qt::RightArrow);
        ASSERT_NE(place, nullptr);
        for (int p : positions) {
            day.ClickCell(view->EntrantList(), 0, 0);
            day.ClickCell(view->PositionList(), p, 0);
            ASSERT_TRUE(place->isEnabled()) << "position " << p;
            day.Click(place);
        }
    }
    // The arrow between the lists: right places, left takes back.
    QToolButton* arrow(Qt::ArrowType type) const
    {
        for (QToolButton* b : view->findChildren<QToolButton*>())
            if (b->arrowType() == type)
                return b;
        return nullptr;
    }
    int placed() const
    {
        int n = 0;
        for (int r = 0; r < view->PositionList()->GetItemCount(); ++r)
            n += view->PositionList()->GetItemID(r) > 0 ? 1 : 0;
        return n;
    }

    CEvaluationView* view = nullptr;
};

// The first two places left empty become two byes that would meet in the
// second round: "Übernehmen" is refused in one box naming the competition,
// and the board's window losing the activation while the box is up brings
// no question. The draw stays on the board, unsaved; nothing is written.
// Going to another view asks about it as about any unsaved draw: "Ja" tries
// the take-over again and gets the same refusal. Corrected, it is taken over.
TEST_F(DrawBoardDay, ARefusedTakeOverIsToldNamingItsCompetitionAndLeavingStillAsks)
{
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ASSERT_NO_FATAL_FAILURE(placeByHand({2, 3, 4, 5, 6}));
    ASSERT_EQ(view->EntrantList()->GetItemCount(), 0);
    day.Shot(QStringLiteral("freilose-gesetzt"));

    zor::QtUiPort realBoxes;
    zor::ProgramPart<zor::IUiPort> inFront(&realBoxes);
    zortest::BoxClicker ok(QStringLiteral("OK"));
    zortest::BoxClicker yes(QStringLiteral("&Ja"));
    std::unique_ptr<zortest::BoxClicker> nested;  // a box over the box, should one come
    bool nestedMade = false;
    ok.beforeClick = [this, &nested, &nestedMade] {
        day.Shot(QStringLiteral("freilose-box"));
        if (nestedMade)
            return;
        nestedMade = true;
        nested = std::make_unique<zortest::BoxClicker>(QStringLiteral("OK"));
        // The window system takes the activation from the board's window while the box is up.
        day.Frame()->MdiArea()->setActiveSubWindow(nullptr);
    };
    yes.beforeClick = [this] { day.Shot(QStringLiteral("frage-beim-verlassen")); };
    ASSERT_TRUE(day.Menu(QStringLiteral("Auslosung"), QStringLiteral("Übernehmen")));
    ASSERT_EQ(ok.texts.size(), 1) << ok.texts.join(QStringLiteral(" | ")).toStdString();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(yes.texts, QStringList()) << "no question while the box is up";
    EXPECT_EQ(nested->texts, QStringList()) << "no box over the box";
    // From here on one clicker answers the boxes, so that each box is counted where the test looks for it.
    nested.reset();
    EXPECT_EQ(ok.texts.first(), zor::LoadString(IDS_KO_JOKERS_IN_ROUND2));
    EXPECT_EQ(ok.titles.first(), QStringLiteral("Zor2020"));
    day.Shot(QStringLiteral("freilose-abgelehnt"));

    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    DayDriver::Settle();
    ASSERT_EQ(yes.texts.size(), 1) << "leaving the board asks about the unsaved draw";
    EXPECT_EQ(yes.texts.first(), zor::LoadString(IDS_DRAWVIEW_UNSAVED));
    ASSERT_EQ(ok.texts.size(), 2) << "Ja brings the same refusal: "
                                  << ok.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ok.texts.last(), zor::LoadString(IDS_KO_JOKERS_IN_ROUND2));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Games")), 0LL);

    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Auslosung")));
    EXPECT_EQ(placed(), 5) << "the draw is still on the board";

    // Corrected by hand (the third place's player to the first), the draw is taken over on leaving.
    day.ClickCell(view->PositionList(), 2, 0);
    day.Click(arrow(Qt::LeftArrow));
    ASSERT_NO_FATAL_FAILURE(placeByHand({0}));
    ASSERT_EQ(placed(), 5);
    const qsizetype asked = yes.texts.size();
    ASSERT_TRUE(day.Menu(QStringLiteral("Turnierleitung"), QStringLiteral("Teilnehmer")));
    DayDriver::Settle();
    ASSERT_EQ(yes.texts.size(), asked + 1) << "the corrected draw is asked about";
    EXPECT_EQ(yes.texts.last(), zor::LoadString(IDS_DRAWVIEW_UNSAVED));
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Games")), 0LL) << "taken over";
}

// F5 loads the stage again: over a draw placed by hand and not taken over it
// asks nothing, the board shows the file's draw and the file keeps it.
TEST_F(DrawBoardDay, F5ReloadsWithoutAQuestion)
{
    const struct
    {
        const char* what;
        QList<int> hand;  // placed by hand before F5
    } cases[] = {
        {"nothing placed", {}},
        {"placed by hand", {0, 7, 3}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (n++ > 0) {
            ASSERT_TRUE(day.Menu(QStringLiteral("Datei"), QStringLiteral("Schließen")));
        }
        ASSERT_NO_FATAL_FAILURE(openBoard());
        ASSERT_NO_FATAL_FAILURE(placeByHand(c.hand));
        ASSERT_EQ(placed(), int(c.hand.size()));
        // The command states as the idle loop leaves them between two inputs of a user.
        zor::CommandRouter::Main()->UpdateAll();
        day.Key(Qt::Key_F5);
        day.Shot(QStringLiteral("f5-") + QString::fromUtf8(c.what));
        port.VerifyAllUsed();
        EXPECT_EQ(port.Texts().size(), 0) << "no question";
        EXPECT_EQ(placed(), 0) << "the file's draw";
        EXPECT_EQ(view->EntrantList()->GetItemCount(), 5);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CompPlayers WHERE Position Is Not Null")), 0LL);
        port.Clear();
    }
}

}  // namespace
