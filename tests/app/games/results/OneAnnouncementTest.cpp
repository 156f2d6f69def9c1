// One user operation on the games reaches the views once: its writes
// announce what they changed inside its transaction, the commit hands the
// words over, and no caller publishes them again.

#include "ResultsTestUtil.h"

#include "docview/ViewBase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "drawsheets/SheetGameCommands.h"
#include "games/CurrentListEdits.h"
#include "games/GameDragDrop.h"
#include "games/GameGiveUp.h"
#include "games/results/FinishedGames.h"
#include "games/results/GameCalling.h"
#include "games/results/GameResultEntry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/gamecmds.h"
#include "stringids/results.h"

#include <gtest/gtest.h>

#include <functional>

using namespace resultstest;
using zortest::Expect;

namespace {

// Every update this instance's views hear.
class AnnouncedView : public CViewBase
{
public:
    // Sender and object are ignored. One entry is kept per update, so the length of the list
    // counts the updates and an entry holds the words of its update.
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

// The group of three played to its end: competition and group finished.
const char* const kGroupPlayedOut = R"(
UPDATE Games SET ResultWon = 2, ResultLost = 0, Priority = 1 WHERE ID = 2001;
UPDATE Games SET ResultWon = 2, ResultLost = 1, Priority = 2 WHERE ID = 2002;
UPDATE Games SET ResultWon = 0, ResultLost = 2, Priority = 3 WHERE ID = 2003;
UPDATE SubCompetitions SET Status = 1 WHERE ID = 21;
UPDATE Competitions SET Status = 1 WHERE ID = 2;
)";

}  // namespace

class OneAnnouncement : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        // A question or box scripted here but never asked for counts as a failure, so an operation
        // that silently skips its question does not pass.
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
};

TEST_F(OneAnnouncement, EachGameOperationReachesTheViewsOnceWithItsWords)
{
    struct Case
    {
        const char* what;
        const char* extraSql;
        std::function<bool(CZorDocument&, zortest::ScriptedUiPort&)> run;
        // A lower bound: the check masks the hint with these words, so an update that carries
        // further words still passes.
        long words;  // at least these words in the one update
    };
    const Case cases[] = {
        {"a result typed into the dialog", "",
         [](CZorDocument& doc, zortest::ScriptedUiPort&) {
             CGameResultEntry entry(&doc);
             // Sets are typed in short form from the first side's view: "5" stands for 11:5 and
             // "-5" for 5:11. These four give three sets won and one lost, which matches the 3:1.
             return entry.Load(1002) && entry.Confirm(QStringLiteral("3:1"),
                                                      {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("-5"),
                                                       QStringLiteral("9")}) == CGameResultEntry::Ok;
         },
         hint::Games | hint::Results},
        {"a call to a table", "",
         [](CZorDocument& doc, zortest::ScriptedUiPort&) {
             CGameCalling calling(&doc, nullptr);
             return calling.Load(1002) && calling.Call(QStringLiteral("1")) == CGameCalling::Ok;
         },
         hint::Games | hint::Results},
        // Before, the deletion told the views of the reopened competition and
        // the list command then of the games: two updates.
        {"a deletion that reopens the finished competition", kGroupPlayedOut,
         [](CZorDocument& doc, zortest::ScriptedUiPort& ui) {
             ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
             // The returned IDs must be exactly the deleted game. An empty list, as after a
             // refusal, makes the case return false and fail before the updates are looked at.
             return CGameListDrop(&doc, nullptr).DeleteResults({2003}, {}) == QList<long>{2003};
         },
         hint::Games | hint::Results | hint::Competitions},
        {"a deletion in the group still running", "UPDATE Games SET ResultWon = 2, ResultLost = 0 WHERE ID = 2001;",
         [](CZorDocument& doc, zortest::ScriptedUiPort& ui) {
             // The answer has to be scripted before the command runs, because the question comes
             // up inside the call. The same holds for the other cases that ask.
             ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
             return CGameListDrop(&doc, nullptr).DeleteResults({2001}, {}) == QList<long>{2001};
         },
         hint::Games | hint::Results},
        {"a give-up in the group", "",
         [](CZorDocument& doc, zortest::ScriptedUiPort& ui) {
             ui.Answer(IDYES, Expect::Id(IDS_GC_GIVE_UP_PLAYER));
             return CGameGiveUp(&doc, nullptr).Run(2001, 1) == CGameGiveUp::Outcome::Done;
         },
         hint::Games | hint::Results},
        // The one piece both roads take a call back with announces inside its transaction.
        {"a call taken back in the current list", "",
         [](CZorDocument& doc, zortest::ScriptedUiPort& ui) {
             ui.Answer(IDYES, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL));
             // Game 1001 comes from the elimination fixture, where it already stands on a table,
             // so no call has to be made first.
             return CCurrentListEdits(&doc, nullptr).TakeBack({1001}) == QList<long>{1001};
         },
         hint::Games | hint::Results},
        {"a call taken back on the draw sheet", "UPDATE SubCompetitions SET Status = 2 WHERE ID = 11;",
         [](CZorDocument& doc, zortest::ScriptedUiPort& ui) {
             ui.Answer(IDYES, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL));
             return zor::drawsheets::CSheetGameCommands(&doc, nullptr).TakeBack(1001);
         },
         hint::Games | hint::Results},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a tournament of its own, so no result or call leaks into the next one.
        // The extra SQL goes last because it updates rows that the two fixtures insert.
        ProgressFile file(QStringLiteral("one_announcement"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kKo4) + QLatin1String(kGroup3) + QLatin1String(c.extraSql));
        AnnouncedView view;
        // Added after the file is built and just before the operation, so the list holds what the
        // operation itself announces and nothing from the setup.
        file.Doc().AddView(&view);
        EXPECT_TRUE(c.run(file.Doc(), ui));
        // The view lives on the stack of this loop pass and the document is given its address, so
        // it is taken out before the assertion below can leave the test early.
        file.Doc().RemoveView(&view);
        ui.VerifyAllUsed();
        // This must be an ASSERT: with no update at all, first() on the next line would be called
        // on an empty list.
        ASSERT_EQ(view.hints.size(), 1) << "one update for the one operation";
        EXPECT_EQ(view.hints.first() & c.words, c.words);
    }
}
