// Two computers on one tournament file (two documents, each with its own
// database connection). Computer B acts from a list row that shows the game
// as it was before computer A changed it; B's write compares, inside its
// transaction, with what the row showed: A's change is told and kept, never
// written over. A write whose row is still what the file holds goes through.

#include "app/games/lineups/LineupTestUtil.h"
#include "app/progress/ProgressTestUtil.h"

#include "foundation/sets/MatchesExSet.h"
#include "foundation/vocab/Kinds.h"
#include "games/CurrentListEdits.h"
#include "games/GameGiveUp.h"
#include "games/ShownGame.h"
#include "games/lineups/TeamMatchCall.h"
#include "games/teammatch/MatchSheet.h"
#include "games/results/FinishedGames.h"
#include "games/results/GameCalling.h"
#include "games/results/GameDialogRequests.h"
#include "games/results/GameResultEntry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/gamecmds.h"
#include "stringids/listcalls.h"
#include "stringids/meanwhile.h"
#include "stringids/progress.h"
#include "stringids/results.h"
#include "stringids/waiting.h"
#include "support/GroupOfThree.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <optional>

using progresstest::ProgressFile;
using progresstest::TestDocument;
using zortest::Expect;

namespace {

const QStringList kWon30 = {QStringLiteral("11:5"), QStringLiteral("11:5"), QStringLiteral("11:5")};
const QStringList kLost03 = {QStringLiteral("5:11"), QStringLiteral("5:11"), QStringLiteral("5:11")};
const QStringList kLost13 = {QStringLiteral("5:11"), QStringLiteral("11:7"), QStringLiteral("5:11"),
                             QStringLiteral("9:11")};
const QStringList kWon31 = {QStringLiteral("11:5"), QStringLiteral("7:11"), QStringLiteral("11:5"),
                            QStringLiteral("11:9")};

// The two computers: A (the file's own document) and B, a second document on the same file.
struct Computers
{
    zortest::ScriptedUiPort ui;
    ProgressFile file{QStringLiteral("Zwei"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(zortest::kGroupOfThreeSql)};
    TestDocument b;

    Computers()
    {
        EXPECT_TRUE(b.OpenDatabase(file.Doc().GetDatabasePath()));
        b.OpenTourneySet();
    }
    ~Computers() { b.CloseDatabase(); }
    CZorDocument& A() { return file.Doc(); }
    // Game 2001 as B's list row shows it now.
    ShownGame rowOfB(long id = 2001)
    {
        CMatchesExSet game(&b, b.GetDatabase());
        zor::matchadmin::OpenWhere(game, zor::matchadmin::IdCriteria(id));
        return game.IsEOF() ? ShownGame() : ShownGame::Of(game);
    }
    QString result() const { return file.Game(2001, QStringLiteral("ResultWon || ':' || ResultLost")); }
};

// What game 2001 is when B's row is read.
enum class Before { Running, Finished30 };
// What A does after B's row was read.
enum class ADoes { Nothing, Stores30, Corrects13, Deletes };
// B's write from its row.
// TypeRetired: "0:3" without a point for side 1, stored as side 1's retirement.
enum class BDoes { TypeInCurrent, TypeRetired, CorrectInFinished, DialogOk, DialogDelete, DeleteInFinished, TakeBack };

struct Race
{
    const char* name;
    Before rowShowed;
    ADoes otherComputer;  // what the file holds by B's write
    BDoes operation;
    bool written;      // B's write went through
    const char* told;  // a fragment of the message B sees; empty: none
    const char* fileAfter;
};

void act(Computers& c, ADoes what)
{
    switch (what) {
    case ADoes::Nothing: return;
    case ADoes::Stores30:
        ASSERT_EQ(CCurrentListEdits(&c.A()).EnterResult(2001, QStringLiteral("3:0"), kWon30),
                  CCurrentListEdits::Edit::Stored);
        return;
    case ADoes::Corrects13:
        ASSERT_EQ(CCurrentListEdits(&c.A()).CorrectResult(2001, QStringLiteral("1:3"), kLost13),
                  CCurrentListEdits::Edit::Stored);
        return;
    case ADoes::Deletes:
        c.ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE));
        ASSERT_EQ(CResultDeletion(&c.A(), nullptr, 1).DeleteRow(2001), CResultDeletion::Deleted);
        return;
    }
}

// The questions B's write asks first (answered Yes), then the message it must show (told; empty: none).
void script(Computers& c, BDoes what, const char* told)
{
    switch (what) {
    case BDoes::TypeRetired: c.ui.Answer(IDYES, Expect::Id(IDS_GAVE_UP_BEFORE_CALL)); break;
    case BDoes::DialogDelete: c.ui.Answer(IDYES); break;  // "Ergebnis des Spiels löschen?" or the take-back question
    case BDoes::DeleteInFinished: c.ui.Answer(IDYES, Expect::Id(IDS_RESULTS_DELETE_ONE)); break;
    case BDoes::TakeBack: c.ui.Answer(IDYES, Expect::Id(IDS_RESULTS_TAKE_BACK_CALL)); break;
    default: break;
    }
    if (*told)
        c.ui.ExpectBox(Expect::Text(QString::fromUtf8(told)));
}

// B's write; true when it reports it was written.
bool write(Computers& c, BDoes what, ShownGame shown)
{
    switch (what) {
    case BDoes::TypeInCurrent:
        return CCurrentListEdits(&c.b).EnterResult(2001, QStringLiteral("0:3"), kLost03, &shown) ==
               CCurrentListEdits::Edit::Stored;
    case BDoes::TypeRetired: {
        const QStringList sets = {QStringLiteral("0:11"), QStringLiteral("0:11"), QStringLiteral("0:11")};
        return CCurrentListEdits(&c.b).EnterResult(2001, QStringLiteral("0:3"), sets, &shown) ==
               CCurrentListEdits::Edit::Stored;
    }
    case BDoes::CorrectInFinished:
        return CCurrentListEdits(&c.b).CorrectResult(2001, QStringLiteral("3:1"), kWon31, &shown) ==
               CCurrentListEdits::Edit::Stored;
    case BDoes::DialogOk: {
        CGameResultEntry entry(&c.b);
        EXPECT_TRUE(entry.Load(2001));
        entry.CompareWith(shown);
        return entry.Confirm(QStringLiteral("0:3"), kLost03) == CGameResultEntry::Ok;
    }
    case BDoes::DialogDelete: {
        CGameResultEntry entry(&c.b);
        EXPECT_TRUE(entry.Load(2001));
        entry.CompareWith(shown);
        return entry.Delete() == CGameResultEntry::Ok;
    }
    case BDoes::DeleteInFinished:
        return CResultDeletion(&c.b, nullptr, 1).DeleteRow(2001, &shown) == CResultDeletion::Deleted;
    case BDoes::TakeBack: return CCurrentListEdits(&c.b).TakeBack({2001}, {shown}) == QList<long>{2001};
    }
    return false;
}

void PrintTo(const Race& race, std::ostream* os)
{
    *os << race.name;
}

const Race kRaces[] = {
    // The row is what the file holds: the write goes through.
    {"TypedIntoAnUpToDateRow", Before::Running, ADoes::Nothing, BDoes::TypeInCurrent, true, "", "0:3"},
    {"RetirementTypedIntoAnUpToDateRow", Before::Running, ADoes::Nothing, BDoes::TypeRetired, true, "", "0:3"},
    {"CorrectedInAnUpToDateRow", Before::Finished30, ADoes::Nothing, BDoes::CorrectInFinished, true, "", "3:1"},
    {"DeletedFromAnUpToDateRow", Before::Finished30, ADoes::Nothing, BDoes::DeleteInFinished, true, "", ""},
    // The row still shows the game running; A finished it 3:0.
    {"TypedIntoAStaleCurrentRow", Before::Running, ADoes::Stores30, BDoes::TypeInCurrent, false, "'3 : 0'", "3:0"},
    {"RetirementTypedIntoAStaleCurrentRow", Before::Running, ADoes::Stores30, BDoes::TypeRetired, false, "'3 : 0'",
     "3:0"},
    {"DialogOpenedFromAStaleCurrentRow", Before::Running, ADoes::Stores30, BDoes::DialogOk, false, "'3 : 0'", "3:0"},
    {"DialogDeleteFromAStaleCurrentRow", Before::Running, ADoes::Stores30, BDoes::DialogDelete, false, "nicht gelöscht",
     "3:0"},
    {"TakenBackFromAStaleCurrentRow", Before::Running, ADoes::Stores30, BDoes::TakeBack, false, "nicht zurückgenommen",
     "3:0"},
    // The row shows 3:0; A corrected it to 1:3 or deleted it.
    {"CorrectedInAStaleFinishedRow", Before::Finished30, ADoes::Corrects13, BDoes::CorrectInFinished, false, "'1 : 3'",
     "1:3"},
    {"CorrectedAfterADeletionElsewhere", Before::Finished30, ADoes::Deletes, BDoes::CorrectInFinished, false,
     "gelöscht", ""},
    {"DeletedFromAStaleFinishedRow", Before::Finished30, ADoes::Corrects13, BDoes::DeleteInFinished, false, "'1 : 3'",
     "1:3"},
    {"DeletedAfterADeletionElsewhere", Before::Finished30, ADoes::Deletes, BDoes::DeleteInFinished, false, "gelöscht",
     ""},
};

class ShownRowRace : public ::testing::TestWithParam<Race>
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
};

TEST_P(ShownRowRace, TheWriteComparesWithTheRowTheUserSaw)
{
    const Race& race = GetParam();
    Computers c;
    if (race.rowShowed == Before::Finished30)
        act(c, ADoes::Stores30);
    const ShownGame shown = c.rowOfB();
    act(c, race.otherComputer);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    c.ui.VerifyAllUsed();
    c.ui.Clear();

    script(c, race.operation, race.told);
    EXPECT_EQ(write(c, race.operation, shown), race.written);
    c.ui.VerifyAllUsed();
    if (!*race.told) {
        EXPECT_TRUE(c.ui.Texts().filter(QStringLiteral("anderen Computer")).isEmpty())
            << c.ui.Texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(c.result(), QString::fromUtf8(race.fileAfter));
    if (!race.written && race.otherComputer == ADoes::Stores30) {
        EXPECT_EQ(c.file.Game(2001, QStringLiteral("Table1")), QString()) << "A's finished game keeps no table";
        EXPECT_EQ(c.file.Int(QStringLiteral("SELECT COUNT(*) FROM Tables WHERE MatchID IS NOT NULL")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Races, ShownRowRace, ::testing::ValuesIn(kRaces),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

// A list row's result replaces the other computer's only after a question
// whose default is No; after No the row knows what the file holds, so typing
// it anew (a new entry) stores without a question.
TEST(ShownRowRaceAgain, ReplacingTheOtherComputersResultTakesAYes)
{
    struct Case
    {
        const char* name;
        std::optional<int> answer;  // none: the default button
        CCurrentListEdits::Edit edit;
        const char* fileAfter;
    };
    const Case cases[] = {
        {"the default keeps it", std::nullopt, CCurrentListEdits::Edit::KeptOthers, "3:0"},
        {"No keeps it", IDNO, CCurrentListEdits::Edit::KeptOthers, "3:0"},
        {"Yes replaces it", IDYES, CCurrentListEdits::Edit::Stored, "0:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zortest::ResetSettings();
        Computers computers;
        ShownGame shown = computers.rowOfB();
        act(computers, ADoes::Stores30);
        if (c.answer)
            computers.ui.Answer(*c.answer, Expect::Id(IDS_MW_REPLACE_STORED_RESULT));
        else
            computers.ui.ExpectBox(Expect::Id(IDS_MW_REPLACE_STORED_RESULT));
        EXPECT_EQ(CCurrentListEdits(&computers.b).EnterResult(2001, QStringLiteral("0:3"), kLost03, &shown), c.edit);
        computers.ui.VerifyAllUsed();
        ASSERT_FALSE(computers.ui.Boxes().isEmpty());
        EXPECT_TRUE(computers.ui.Boxes().last().text.contains(QStringLiteral("'3 : 0'")));
        EXPECT_TRUE(computers.ui.Boxes().last().text.contains(QStringLiteral("'0 : 3'")));
        EXPECT_EQ(computers.ui.Boxes().last().type & MB_DEFMASK, unsigned(MB_DEFBUTTON2));
        EXPECT_EQ(computers.result(), QString::fromUtf8(c.fileAfter));
        if (c.edit == CCurrentListEdits::Edit::KeptOthers) {
            EXPECT_TRUE(shown.hadResult);
            EXPECT_EQ(shown.won, 3);
            EXPECT_EQ(CCurrentListEdits(&computers.b).CorrectResult(2001, QStringLiteral("0:3"), kLost03, &shown),
                      CCurrentListEdits::Edit::Stored)
                << "typed anew from the row that shows the file";
            EXPECT_EQ(computers.result(), QStringLiteral("0:3"));
        }
        computers.ui.VerifyAllUsed();
    }
    zortest::ResetSettings();
}

// A port whose first message box lets computer A act while it is open.
class MeanwhilePort : public zortest::ScriptedUiPort
{
public:
    std::function<void()> meanwhile;
    int MessageBox(const QString& text, const QString& caption, unsigned type) override
    {
        if (meanwhile)
            std::exchange(meanwhile, nullptr)();
        return ScriptedUiPort::MessageBox(text, caption, type);
    }
};

// A retirement asked from a row of a waiting game: while B's question is
// open, A calls another game of the retiring player. B's retirement then
// writes nothing (the player's game stays at its table, nobody retired) and
// says so; without that change it is stored.
TEST(ShownRowRaceGiveUp, AGameCalledElsewhereWhileTheQuestionIsOpenKeepsTheRetirementOut)
{
    for (const bool calledMeanwhile : {false, true}) {
        SCOPED_TRACE(calledMeanwhile ? "called meanwhile" : "nothing meanwhile");
        zortest::ResetSettings();
        MeanwhilePort ui;
        ProgressFile file(QStringLiteral("Aufgabe"), TOURNEY_KIND_INDIVIDUAL,
                          QString::fromUtf8(zortest::kGroupOfThreeSql));
        TestDocument b;
        ASSERT_TRUE(b.OpenDatabase(file.Doc().GetDatabasePath()));
        b.OpenTourneySet();
        ShownGame shown;
        {
            CMatchesExSet game(&b, b.GetDatabase());
            zor::matchadmin::OpenWhere(game, zor::matchadmin::IdCriteria(2002));
            shown = ShownGame::Of(game);
        }
        if (calledMeanwhile)
            ui.meanwhile = [&] { EXPECT_EQ(CMatchesAdminEx(&file.Doc()).AllocateTables(2, 0, 2003), 1); };
        ui.Answer(IDYES, Expect::Id(IDS_GC_GIVE_UP_PLAYER));
        if (calledMeanwhile)
            ui.ExpectBox(Expect::Id(IDS_MW_GIVE_UP_CHANGED));
        const CGameGiveUp::Outcome end = CGameGiveUp(&b).Run(2002, 2, &shown);
        ui.VerifyAllUsed();
        const long long retired = file.Int(QStringLiteral("SELECT COUNT(*) FROM Games WHERE ResultWon IS NOT NULL"));
        if (calledMeanwhile) {
            EXPECT_EQ(end, CGameGiveUp::Outcome::Declined);
            EXPECT_EQ(retired, 0) << "no game settled by the retirement";
            EXPECT_EQ(file.Game(2003, QStringLiteral("Table1")), QStringLiteral("2"));
        } else {
            EXPECT_EQ(end, CGameGiveUp::Outcome::Done);
            EXPECT_GT(retired, 0);
        }
        b.CloseDatabase();
    }
    zortest::ResetSettings();
}

// Team matches: B's callable row shows match 100 waiting, A calls it to table 3;
// B's call dialog (opened after, so it reads table 3) then calls it to table 1:
// refused, the match stays where A put it. B's current row shows it running,
// A's sheet finishes it 6 : 0; B's sheet (opened after) ends 0 : 6: refused.
struct TeamComputers
{
    zortest::ScriptedUiPort ui;
    ProgressFile file{QStringLiteral("Mannschaft"), TOURNEY_KIND_TEAM, QLatin1String(lineuptest::kTeams)};
    TestDocument b;
    TeamComputers()
    {
        EXPECT_TRUE(b.OpenDatabase(file.Doc().GetDatabasePath()));
        b.OpenTourneySet();
    }
    ~TeamComputers() { b.CloseDatabase(); }
    ShownGame rowOfB()
    {
        CMatchesExSet match(&b, b.GetDatabase());
        zor::matchadmin::OpenWhere(match, zor::matchadmin::IdCriteria(100));
        return match.IsEOF() ? ShownGame() : ShownGame::Of(match);
    }
    bool call(CZorDocument& doc, const char* table, const ShownGame& shown = {})
    {
        zor::lineups::CTeamMatchCall call(&doc);
        EXPECT_EQ(call.Load(100), zor::lineups::CTeamMatchCall::Loaded::Ok);
        call.CompareWith(shown);
        const bool none[2] = {false, false};
        bool called = false;
        return call.Confirm(QString::fromLatin1(table), QString(), none, called) == zor::lineups::CTeamMatchCall::Ok;
    }
    bool sheet(CZorDocument& doc, bool teamAWins, const ShownGame& shown = {})
    {
        zor::teammatch::CMatchSheet sheet(&doc);
        EXPECT_EQ(sheet.Load(100), zor::teammatch::CMatchSheet::Loaded::Ok);
        sheet.CompareWith(shown);
        for (int row = 0; row < 6; ++row)
            for (int set = 1; set <= 3; ++set)
                EXPECT_TRUE(sheet.EnterSet(row, set, teamAWins ? QStringLiteral("11:5") : QStringLiteral("5:11")));
        return sheet.Confirm() == zor::teammatch::CMatchSheet::Ok;
    }
    QString match(const char* field) const
    {
        return file.Cell(QStringLiteral("TeamMatches"), 100, QString::fromLatin1(field));
    }
};

TEST(ShownRowRaceTeams, ACallDialogFromAStaleRowLeavesTheMatchWhereTheOtherComputerPutIt)
{
    zortest::ResetSettings();
    for (const bool calledMeanwhile : {false, true}) {
        SCOPED_TRACE(calledMeanwhile ? "called meanwhile" : "nothing meanwhile");
        TeamComputers c;
        const ShownGame shown = c.rowOfB();
        if (calledMeanwhile) {
            ASSERT_TRUE(c.call(c.file.Doc(), "3"));
            c.ui.ExpectBox(Expect::Id(IDS_LC_ALREADY_CALLED));
        }
        EXPECT_EQ(c.call(c.b, "1", shown), !calledMeanwhile);
        c.ui.VerifyAllUsed();
        EXPECT_EQ(c.match("Table1"), calledMeanwhile ? QStringLiteral("3") : QStringLiteral("1"));
        EXPECT_EQ(c.file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 1")),
                  calledMeanwhile ? QStringLiteral("-") : QStringLiteral("100"));
    }
    zortest::ResetSettings();
}

TEST(ShownRowRaceTeams, AMatchSheetFromAStaleRowKeepsTheOtherComputersResult)
{
    zortest::ResetSettings();
    for (const bool finishedMeanwhile : {false, true}) {
        SCOPED_TRACE(finishedMeanwhile ? "finished meanwhile" : "nothing meanwhile");
        TeamComputers c;
        ASSERT_TRUE(c.call(c.file.Doc(), "3"));
        const ShownGame shown = c.rowOfB();
        if (finishedMeanwhile) {
            ASSERT_TRUE(c.sheet(c.file.Doc(), true));
            c.ui.ExpectBox(Expect::Text(QStringLiteral("'6 : 0'")));
        }
        EXPECT_EQ(c.sheet(c.b, false, shown), !finishedMeanwhile);
        c.ui.VerifyAllUsed();
        EXPECT_EQ(c.match("ResultWon || ':' || ResultLost"),
                  finishedMeanwhile ? QStringLiteral("6:0") : QStringLiteral("0:6"));
    }
    zortest::ResetSettings();
}

}  // namespace

// "Tischwechsel..." from B's current row of game 2001 (table 1): A finished
// it or moved it to table 3 meanwhile. The calling dialog's OK compares with
// the row inside its transaction: the game stays where A left it and B's
// table 2 stays free; without a change it moves to table 2.
TEST(ShownRowRaceTable, ATableChangeFromAStaleRowLeavesTheGameWhereTheOtherComputerPutIt)
{
    enum class Meanwhile { Nothing, Finished, Moved };
    struct Case
    {
        const char* what;
        Meanwhile a;
        const char* after;  // 2001's table and result
    };
    const Case cases[] = {
        {"nothing meanwhile", Meanwhile::Nothing, "2/-"},
        {"finished meanwhile", Meanwhile::Finished, "-/3:0"},
        {"moved meanwhile", Meanwhile::Moved, "3/-"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        zortest::ResetSettings();
        Computers c;
        c.file.Sql(QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (3, NULL, 0, 0);"));
        const ShownGame shown = c.rowOfB();
        if (k.a == Meanwhile::Finished)
            act(c, ADoes::Stores30);
        if (k.a == Meanwhile::Moved) {
            CGameCalling calling(&c.A());
            ASSERT_TRUE(calling.Load(2001));
            ASSERT_EQ(calling.Call(QStringLiteral("3")), CGameCalling::Ok);
        }
        c.ui.VerifyAllUsed();
        c.ui.AnswerDialogBy(zor::DialogName<CallingDialogRequest>(), [](QVariantMap& data) {
            CallingDialogRequest r = zor::RequestFromWire<CallingDialogRequest>(data);
            CGameCalling calling(r.doc, r.sender);
            EXPECT_TRUE(calling.Load(r.gameID, r.secondSideFirst));
            calling.CompareWith(r.shown);
            return calling.Call(QStringLiteral("2")) == CGameCalling::Ok ? int(IDOK) : int(IDCANCEL);
        });
        if (k.a != Meanwhile::Nothing)
            c.ui.ExpectBox(Expect::Id(IDS_LC_CALL_CHANGED));
        EXPECT_EQ(CCurrentListEdits(&c.b).ChangeTable(2001, nullptr, &shown), k.a == Meanwhile::Nothing);
        c.ui.VerifyAllUsed();
        EXPECT_EQ(c.file.Game(2001, QStringLiteral("IfNull(Table1, '-') || '/' || IfNull(ResultWon || ':' || "
                                                   "ResultLost, '-')")),
                  QString::fromUtf8(k.after));
        if (k.a != Meanwhile::Nothing) {
            EXPECT_EQ(c.file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 2")),
                      QStringLiteral("-"));
        }
    }
    zortest::ResetSettings();
}
