// Two computers on one tournament file (two documents, each with its own
// database connection). Computer B's draw sheet shows the bracket as it was
// drawn; computer A then changes a game, before B's command or while B's
// dialog or question is open. B's command from the sheet compares, inside
// its writing transaction, with what the sheet showed: A's change is told
// and kept, nothing is written. A sheet that is still what the file holds
// writes as before.

#include "app/progress/ProgressTestUtil.h"

#include "drawsheets/SheetGameCommands.h"

#include "foundation/sets/MatchesSet.h"
#include "foundation/vocab/Kinds.h"
#include "games/CurrentListEdits.h"
#include "games/ShownGame.h"
#include "games/results/FinishedGames.h"
#include "games/results/GameCalling.h"
#include "games/results/GameDialogRequests.h"
#include "games/results/GameResultEntry.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/gamecmds.h"
#include "stringids/results.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

using progresstest::ProgressFile;
using progresstest::TestDocument;
using zor::drawsheets::CSheetGameCommands;
using zortest::Expect;

namespace {

// A drawn bracket of four: 1001 (A v B) on table 3, 1002 (C v D) waits;
// 1003 is the final, 1004 the game for third place. Tables 4 and 6 are free.
const char* const kBracket = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (1, 'A', 'a', 7, 1), (2, 'B', 'b', 7, 1), (3, 'C', 'c', 7, 0), (4, 'D', 'd', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES (1, 'Herren A', 'Herren A', 0, 3, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES (11, 'Hauptfeld', 1, 1, 4, 1, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'A', 1, 11, 1), (102, 'B', 1, 11, 2), (103, 'C', 1, 11, 3), (104, 'D', 1, 11, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, Table1, Printed) VALUES
  (1001, 11, 1, 1, 101, 102, 1003, 1004, 3, -1),
  (1002, 11, 1, 2, 103, 104, 1003, 1004, NULL, -1),
  (1003, 11, 2, 1, NULL, NULL, NULL, NULL, NULL, -1),
  (1004, 11, -1, 1, NULL, NULL, NULL, NULL, NULL, -1);
INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, 1001, 0, 0), (4, NULL, 0, 0), (6, NULL, 0, 0);
)";

const QStringList kWon30 = {QStringLiteral("11:5"), QStringLiteral("11:5"), QStringLiteral("11:5")};
const QStringList kWon31 = {QStringLiteral("11:5"), QStringLiteral("7:11"), QStringLiteral("11:5"),
                            QStringLiteral("11:9")};
const QStringList kLost13 = {QStringLiteral("5:11"), QStringLiteral("11:7"), QStringLiteral("5:11"),
                             QStringLiteral("9:11")};
const QStringList kLost03 = {QStringLiteral("5:11"), QStringLiteral("5:11"), QStringLiteral("5:11")};

// A port whose first message box lets computer A act while it is open.
class MeanwhilePort : public zortest::ScriptedUiPort
{
public:
    std::function<void()> atFirstBox;
    int MessageBox(const QString& text, const QString& caption, unsigned type) override
    {
        if (atFirstBox)
            std::exchange(atFirstBox, nullptr)();
        return ScriptedUiPort::MessageBox(text, caption, type);
    }
};

// What the file holds when B's sheet is drawn.
enum class Before { Running, Finished31 };
// What computer A does after B's sheet was drawn.
enum class ADoes { Nothing, Calls1002On4, Finishes1001, Moves1001To4, Corrects1001, Deletes1001 };
// When: before B's command, while B's dialog is open, or while B's first question is open.
enum class When { BeforeTheCommand, InTheDialog, AtTheQuestion };
// B's command from its sheet.
enum class BDoes { Click1002, Call1002, ChangeTable1001, TakeBack1001, EnterResult1001, DeleteResult1001, GiveUpA };

struct Race
{
    const char* name;
    Before sheetShowed;
    ADoes otherComputer;
    When when;
    BDoes command;
    bool asked;         // B's dialog or question opens (else the command refuses at once)
    bool written;       // B's command reports a change
    const char* told;   // a fragment of the message B sees; empty: none about the other computer
    long game;          // the game whose state is checked afterwards
    const char* after;  // its table and result: "table/won:lost", '-' for none
};

void PrintTo(const Race& race, std::ostream* os)
{
    *os << race.name;
}

struct Computers
{
    MeanwhilePort ui;
    ProgressFile file{QStringLiteral("ZweiSheets"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(kBracket)};
    TestDocument b;
    std::function<void()> inDialog;  // A's change while B's dialog is open

    Computers()
    {
        EXPECT_TRUE(b.OpenDatabase(file.Doc().GetDatabasePath()));
        b.OpenTourneySet();
    }
    ~Computers() { b.CloseDatabase(); }
    CZorDocument& A() { return file.Doc(); }

    // B's sheet: every game of the bracket as B's connection reads it now.
    QHash<long, ShownGame> sheetOfB()
    {
        QHash<long, ShownGame> shown;
        CMatchesSet games(&b, b.GetDatabase());
        games.m_strFilter = QStringLiteral("SubCompID = 11");
        games.Open();
        for (; !games.IsEOF(); games.MoveNext())
            shown.insert(games.m_ID, ShownGame::Of(games));
        return shown;
    }
    QString state(long id) const
    {
        return file.Game(id,
                         QStringLiteral("IfNull(Table1, '-') || '/' || IfNull(ResultWon || ':' || ResultLost, '-')"));
    }
    void duringDialog()
    {
        if (inDialog)
            std::exchange(inDialog, nullptr)();
    }
};

void act(Computers& c, ADoes what)
{
    switch (what) {
    case ADoes::Nothing: return;
    case ADoes::Calls1002On4: ASSERT_EQ(CMatchesAdminEx(&c.A()).AllocateTables(4, 0, 1002), 1); return;
    case ADoes::Finishes1001:
        ASSERT_EQ(CCurrentListEdits(&c.A()).EnterResult(1001, QStringLiteral("3:0"), kWon30),
                  CCurrentListEdits::Edit::Stored);
        return;
    case ADoes::Moves1001To4: {
        CGameCalling calling(&c.A());
        ASSERT_TRUE(calling.Load(1001));
        ASSERT_EQ(calling.Call(QStringLiteral("4")), CGameCalling::Ok);
        return;
    }
    case ADoes::Corrects1001:
        ASSERT_EQ(CCurrentListEdits(&c.A()).CorrectResult(1001, QStringLiteral("1:3"), kLost13),
                  CCurrentListEdits::Edit::Stored);
        return;
    case ADoes::Deletes1001: {
        zortest::ScriptedUiPort own;  // A's own question, answered on A's screen
        own.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
        ASSERT_EQ(CResultDeletion(&c.A(), nullptr, 1).DeleteRow(1001), CResultDeletion::Deleted);
        return;
    }
    }
}

// B's dialogs as the program's dialogs run them: the request's snapshot is
// given to the dialog's core, A may act while it is open, then OK.
template <class R> void runDialog(zortest::ScriptedUiPort& port, std::function<int(R&)> run)
{
    port.AnswerDialogBy(zor::DialogName<R>(), [run = std::move(run)](QVariantMap& data) {
        R request = zor::RequestFromWire<R>(data);
        const int end = run(request);
        zor::AnswersToWire(request, data);
        return end;
    });
}

void scriptB(Computers& c, BDoes what)
{
    switch (what) {
    case BDoes::Click1002:
    case BDoes::Call1002:
    case BDoes::ChangeTable1001:
        runDialog<CallingDialogRequest>(c.ui, [&c](CallingDialogRequest& r) {
            CGameCalling calling(r.doc, r.sender);
            EXPECT_TRUE(calling.Load(r.gameID, r.secondSideFirst));
            calling.CompareWith(r.shown);
            c.duringDialog();
            return calling.Call(QStringLiteral("6")) == CGameCalling::Ok ? IDOK : IDCANCEL;
        });
        return;
    case BDoes::EnterResult1001:
        runDialog<ResultDialogRequest>(c.ui, [&c](ResultDialogRequest& r) {
            CGameResultEntry entry(r.doc, r.sender);
            EXPECT_TRUE(entry.Load(r.gameID, r.secondSideFirst));
            entry.CompareWith(r.shown);
            c.duringDialog();
            return entry.Confirm(QStringLiteral("0:3"), kLost03) == CGameResultEntry::Ok ? IDOK : IDCANCEL;
        });
        return;
    case BDoes::TakeBack1001: c.ui.Answer(IDYES, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL)); return;
    case BDoes::DeleteResult1001: c.ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE)); return;
    case BDoes::GiveUpA: c.ui.Answer(IDYES, Expect::Id(IDS_GC_GIVE_UP_PLAYER)); return;
    }
}

bool runB(CSheetGameCommands& commands, BDoes what)
{
    switch (what) {
    case BDoes::Click1002: return commands.ClickGame(1002);
    case BDoes::Call1002: return commands.Call(1002);
    case BDoes::ChangeTable1001: return commands.ChangeTable(1001);
    case BDoes::TakeBack1001: return commands.TakeBack(1001);
    case BDoes::EnterResult1001: return commands.EnterResult(1001);
    case BDoes::DeleteResult1001: return commands.DeleteResult(1001);
    case BDoes::GiveUpA: return commands.GiveUp(101);
    }
    return false;
}

const char* const kCalledElsewhere = "inzwischen an einem anderen Computer aufgerufen";
const char* const kChangedElsewhere = "inzwischen an einem anderen Computer geändert";

const Race kRaces[] = {
    // The sheet is what the file holds: the commands write.
    {"ClickCallsAnUpToDateWaitingGame", Before::Running, ADoes::Nothing, When::BeforeTheCommand, BDoes::Click1002, true,
     true, "", 1002, "6/-"},
    {"ResultIntoAnUpToDateRunningGame", Before::Running, ADoes::Nothing, When::BeforeTheCommand, BDoes::EnterResult1001,
     true, true, "", 1001, "-/0:3"},
    {"TakeBackOfAnUpToDateRunningGame", Before::Running, ADoes::Nothing, When::BeforeTheCommand, BDoes::TakeBack1001,
     true, true, "", 1001, "-/-"},
    {"DeleteAnUpToDateResult", Before::Finished31, ADoes::Nothing, When::BeforeTheCommand, BDoes::DeleteResult1001,
     true, true, "", 1001, "-/-"},
    // The sheet shows 1002 waiting; A called it to table 4.
    {"ClickOnAWaitingGameCalledElsewhere", Before::Running, ADoes::Calls1002On4, When::BeforeTheCommand,
     BDoes::Click1002, false, false, kCalledElsewhere, 1002, "4/-"},
    {"CallOfAWaitingGameCalledElsewhere", Before::Running, ADoes::Calls1002On4, When::BeforeTheCommand, BDoes::Call1002,
     false, false, kCalledElsewhere, 1002, "4/-"},
    {"CalledElsewhereWhileTheCallingDialogIsOpen", Before::Running, ADoes::Calls1002On4, When::InTheDialog,
     BDoes::Call1002, true, false, kCalledElsewhere, 1002, "4/-"},
    // The sheet shows 1001 running on table 3; A finished or moved it.
    {"TableChangeOfAGameFinishedElsewhere", Before::Running, ADoes::Finishes1001, When::BeforeTheCommand,
     BDoes::ChangeTable1001, false, false, kChangedElsewhere, 1001, "-/3:0"},
    {"MovedElsewhereWhileTheCallingDialogIsOpen", Before::Running, ADoes::Moves1001To4, When::InTheDialog,
     BDoes::ChangeTable1001, true, false, kChangedElsewhere, 1001, "4/-"},
    {"ResultIntoAGameFinishedElsewhere", Before::Running, ADoes::Finishes1001, When::BeforeTheCommand,
     BDoes::EnterResult1001, true, false, "'3 : 0'", 1001, "-/3:0"},
    {"FinishedElsewhereWhileTheResultDialogIsOpen", Before::Running, ADoes::Finishes1001, When::InTheDialog,
     BDoes::EnterResult1001, true, false, "'3 : 0'", 1001, "-/3:0"},
    {"TakeBackOfAGameFinishedElsewhere", Before::Running, ADoes::Finishes1001, When::BeforeTheCommand,
     BDoes::TakeBack1001, false, false, "nicht zurückgenommen", 1001, "-/3:0"},
    {"FinishedElsewhereWhileTheTakeBackQuestionIsOpen", Before::Running, ADoes::Finishes1001, When::AtTheQuestion,
     BDoes::TakeBack1001, true, false, "nicht zurückgenommen", 1001, "-/3:0"},
    // A's player won the game the sheet shows him playing: his retirement is not moved to the final.
    {"RetirementOfAPlayerWhoseGameWasFinishedElsewhere", Before::Running, ADoes::Finishes1001, When::BeforeTheCommand,
     BDoes::GiveUpA, true, false, "Die Spiele von 'A'", 1003, "-/-"},
    // The sheet shows 3:1; A corrected it to 1:3 or deleted it.
    {"DeleteAResultCorrectedElsewhere", Before::Finished31, ADoes::Corrects1001, When::BeforeTheCommand,
     BDoes::DeleteResult1001, true, false, "'1 : 3'", 1001, "-/1:3"},
    {"CorrectedElsewhereWhileTheDeleteQuestionIsOpen", Before::Finished31, ADoes::Corrects1001, When::AtTheQuestion,
     BDoes::DeleteResult1001, true, false, "'1 : 3'", 1001, "-/1:3"},
    {"DeleteAResultDeletedElsewhere", Before::Finished31, ADoes::Deletes1001, When::BeforeTheCommand,
     BDoes::DeleteResult1001, false, false, "gelöscht", 1001, "-/-"},
};

class SheetShownRace : public ::testing::TestWithParam<Race>
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

TEST_P(SheetShownRace, TheCommandComparesWithWhatTheSheetShowed)
{
    const Race& race = GetParam();
    Computers c;
    if (race.sheetShowed == Before::Finished31) {
        ASSERT_EQ(CMatchesAdminEx(&c.A()).StoreResult(1001, progresstest::Score(3, 1)),
                  CMatchesAdmin::EnterOutcome::Stored);
        c.file.Sql(QStringLiteral("UPDATE Games SET Table1 = NULL WHERE ID = 1001;"
                                  "UPDATE Tables SET MatchID = NULL WHERE TableNum = 3;"));
    }
    CSheetGameCommands commands(&c.b, nullptr, c.sheetOfB());
    const auto other = [&c, &race] { act(c, race.otherComputer); };
    switch (race.when) {
    case When::BeforeTheCommand: other(); break;
    case When::InTheDialog: c.inDialog = other; break;
    case When::AtTheQuestion: c.ui.atFirstBox = other; break;
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    if (race.asked)
        scriptB(c, race.command);
    if (*race.told)
        c.ui.ExpectBox(Expect::Text(QString::fromUtf8(race.told)));
    EXPECT_EQ(runB(commands, race.command), race.written);
    c.ui.VerifyAllUsed();
    if (!*race.told) {
        EXPECT_TRUE(c.ui.Texts().filter(QStringLiteral("anderen Computer")).isEmpty())
            << c.ui.Texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(c.state(race.game), QString::fromUtf8(race.after));
    if (!race.written) {
        EXPECT_EQ(c.file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 6")),
                  QStringLiteral("-"))
            << "B's table stays free";
        EXPECT_EQ(c.file.Int(QStringLiteral("SELECT COUNT(*) FROM CompPlayers WHERE HasGivenUp <> 0")), 0)
            << "nobody retired";
    }
}

INSTANTIATE_TEST_SUITE_P(Races, SheetShownRace, ::testing::ValuesIn(kRaces),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

}  // namespace
