// Entering and correcting one game's result without widgets: the lock on a
// changed winner, the retirement question, the display order, locked games,
// the set input modes, winning-set counts the set fields cannot hold, and
// deleting a result or a call.

#include "ResultsTestUtil.h"

#include "docview/ViewBase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "games/results/GameDialogRequests.h"
#include "games/results/GameResultEntry.h"
#include "progress/SwissRounds.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "stringids/meanwhile.h"
#include "stringids/progress.h"
#include "stringids/results.h"

#include <gtest/gtest.h>

using namespace resultstest;
using zortest::Expect;
using zortest::u;

namespace {

// Builds the text of the set fields as a user types them, in short form and seen from the side
// shown first: "5" is a set won 11:5, "-9" a set lost 9:11. The strings are read as UTF-8.
QStringList Sets(std::initializer_list<const char*> sets)
{
    QStringList out;
    for (const char* s : sets)
        out << QString::fromUtf8(s);
    return out;
}

// The updates this instance's views hear.
class HintView : public CViewBase
{
public:
    // One entry per update, so the tests can tell a single announcement from two, and from none
    // when the user answers no.
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

}  // namespace

// Settings are reset before and after each test because some of them write the set input mode to
// the registry, which would otherwise change how a later test checks its sets. The scripted port
// is shared by all cases of one test, so the loops verify it after each case as well.
class ResultEntry : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
};

// Game 1002 pairs entrants 103 and 104, and its winner becomes the second side of the final 1003.
// Once 1003 is on a table the winner may no longer change, but a new score with the same winner
// still goes through. Both roads, the dialog's OK and the list's correction, have to keep this
// rule.
TEST_F(ResultEntry, ChangingTheWinnerIsRefusedOnceAFollowingGameIsOnATable)
{
    struct Case
    {
        const char* what;
        bool finalCalled;
        bool dialog;  // the dialog's OK, else the finished list's correction
        const char* to;
        // The row as Stored() prints it: the result, a space, then the sets. It also decides
        // whether the case counts as refused.
        const char* stored;
    };
    const Case cases[] = {
        {"dialog, 3:1 to 1:3, final on a table", true, true, "1 : 3", "3:1 11:5,11:7,5:11,11:9"},
        {"list, 3:1 to 1:3, final on a table", true, false, "1 : 3", "3:1 11:5,11:7,5:11,11:9"},
        {"dialog, 3:1 to 3:2, final on a table", true, true, "3 : 2", "3:2 11:5,11:7,9:11,9:11,11:9"},
        {"list, 3:1 to 1:3, final not called", false, false, "1 : 3", "1:3 5:11,7:11,11:5,9:11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("entry_lock"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
        {
            // The first result is entered through an object of its own that is gone before the
            // correction, so the correction has to work from what the row holds and not from
            // remembered state.
            CGameResultEntry first(&file.Doc());
            ASSERT_TRUE(first.Load(1002));
            ASSERT_EQ(first.Confirm(QStringLiteral("3:1"), Sets({"5", "7", "-5", "9"})), CGameResultEntry::Ok);
        }
        ASSERT_EQ(Stored(file, 1002), QStringLiteral("3:1 11:5,11:7,5:11,11:9"));
        // A call is recorded in two places, the game's table number and the table's game, so the
        // SQL sets both to keep the file consistent.
        if (c.finalCalled)
            file.Sql(QStringLiteral(
                "UPDATE Games SET Table1 = 4 WHERE ID = 1003; UPDATE Tables SET MatchID = 1003 WHERE TableNum = 4;"));
        // Every case starts from 3:1, so a stored text that still begins with 3:1 means the
        // correction was turned down. This holds as long as no case corrects to another 3:1; "3:2"
        // and "1:3" both count as stored.
        const bool refused = QString::fromUtf8(c.stored).startsWith(QStringLiteral("3:1"));
        if (refused)
            ui.ExpectBox(Expect::Id(IDS_RESULTS_WINNER_FIXED));
        CGameResultEntry entry(&file.Doc());
        ASSERT_TRUE(entry.Load(1002));
        EXPECT_EQ(entry.View().nextGamesOpen, !c.finalCalled);
        // The sets must add up to the typed result. For 3:2 the five values give 11:5, 11:7, 9:11,
        // 9:11, 11:9; for 1:3 the four give 5:11, 7:11, 11:5, 9:11.
        const QStringList sets = QString::fromUtf8(c.to) == QStringLiteral("3 : 2") ? Sets({"5", "7", "-9", "-9", "9"})
                                                                                    : Sets({"-5", "-7", "5", "-9"});
        // The two roads return the same codes, so a single expectation covers both: StayOpen after
        // the box about the fixed winner, Ok when stored.
        const int end =
            c.dialog ? entry.Confirm(QString::fromUtf8(c.to), sets) : entry.Correct(QString::fromUtf8(c.to), sets);
        EXPECT_EQ(end, refused ? CGameResultEntry::StayOpen : CGameResultEntry::Ok);
        EXPECT_EQ(Stored(file, 1002), QString::fromUtf8(c.stored));
        // The final must follow the winner. A refusal leaves 103 there, and so does 3:2 because
        // 103 still wins. Only the turned result with the final not yet called moves 104 in.
        EXPECT_EQ(file.Game(1003, QStringLiteral("IfNull(RefID2, '-')")),
                  refused ? QStringLiteral("103") : QString::fromLatin1(c.finalCalled ? "103" : "104"));
        ui.VerifyAllUsed();
    }
}

// When one side has no point in any typed set, the entry asks whether that side retired before the
// call. Yes marks the entrant as retired, no keeps the typed sets, and in a mode without sets
// there is nothing to base the question on, so it is not asked.
TEST_F(ResultEntry, ASideWithoutAPointMayHaveRetiredBeforeTheCall)
{
    struct Case
    {
        const char* what;
        int inputMode;
        int answer;  // 0: no question
        // With a space the whole text, sets included, is compared below; without one just the 3:0
        // is checked.
        const char* stored;
        const char* givenUp;  // HasGivenUp of Berta Bach
    };
    const Case cases[] = {
        {"yes: a retirement", 0, IDYES, "3:0", "1"},
        {"no: the result as typed", 0, IDNO, "3:0 11:0,11:0,11:0", "0"},
        {"without sets nobody is asked", 2, 0, "3:0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("entry_retired"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
        if (c.answer)
            ui.Answer(c.answer, Expect::Text(QStringLiteral("'Bach, Berta' vor dem Aufruf")));
        CGameResultEntry entry(&file.Doc());
        ASSERT_TRUE(entry.Load(1001));
        // The mode is set on this one entry after loading, so the registry setting stays
        // untouched.
        entry.SetSetInputMode(c.inputMode);
        // A single number as the result names the loser's sets: "0" with three winning sets
        // becomes 3:0. The three sets typed "0" are 11:0 each, so Bach has no point at all.
        EXPECT_EQ(entry.Confirm(QStringLiteral("0"), Sets({"0", "0", "0"})), CGameResultEntry::Ok);
        EXPECT_EQ(file.Game(1001, QStringLiteral("ResultWon || ':' || ResultLost")), QStringLiteral("3:0"));
        if (QString::fromUtf8(c.stored).contains(u' ')) {
            EXPECT_EQ(Stored(file, 1001), QString::fromUtf8(c.stored));
        }
        // Flags such as this one may be stored as -1, so the query compares with 0 and gets a
        // plain 0 or 1 back.
        EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(HasGivenUp, 0) <> 0 FROM CompPlayers WHERE ID = 102")),
                  QString::fromUtf8(c.givenUp));
        // Either way the table is free again and the winner reached the final.
        EXPECT_EQ(file.Game(1001, QStringLiteral("IfNull(Table1, '-')")), QStringLiteral("-"));
        EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 3")),
                  QStringLiteral("-"));
        // The winner 101 moves on whether the game counts as played or as a retirement.
        EXPECT_EQ(file.Game(1003, QStringLiteral("RefID1")), QStringLiteral("101"));
        ui.VerifyAllUsed();
    }
}

TEST_F(ResultEntry, ARetirementIsNotStoredForASideThatLeftTheGameMeanwhile)
{
    // Another computer puts Dora Dahl into the game in Berta Bach's place after
    // the game was loaded: the question names the side as loaded, and the
    // retirement is refused under the write lock instead of being stored for
    // an entrant who no longer plays the game.
    ProgressFile file(QStringLiteral("entry_retired_moved"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CGameResultEntry entry(&file.Doc());
    ASSERT_TRUE(entry.Load(1001));
    // Written straight to the file after Load, so the entry still holds 102 as the second side
    // while the row already names 104.
    file.Sql(QStringLiteral("UPDATE Games SET RefID2 = 104 WHERE ID = 1001;"));
    ui.Answer(IDYES, Expect::Text(QStringLiteral("'Bach, Berta' vor dem Aufruf")));
    // The order matters: the user first says yes to the question about Bach, and the box comes
    // afterwards, when the write finds another entrant in the row.
    ui.ExpectBox(Expect::Id(IDS_MW_GIVE_UP_CHANGED));
    EXPECT_EQ(entry.Confirm(QStringLiteral("0"), Sets({"0", "0", "0"})), CGameResultEntry::StayOpen);
    // Lets the caller tell this kind of StayOpen, where another computer's change was kept, from a
    // refusal of the typed text.
    EXPECT_TRUE(entry.KeptOtherComputers());
    // The refusal must leave the call alone too: no result, and the game still on table 3.
    EXPECT_EQ(file.Game(1001, QStringLiteral("IfNull(ResultWon, '-') || ':' || IfNull(Table1, '-')")),
              QStringLiteral("-:3"));
    // Counted over all entrants, so the flag must have landed neither on Bach nor on Dahl, who
    // took the place.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT count(*) FROM CompPlayers WHERE HasGivenUp <> 0")), 0);
    ui.VerifyAllUsed();
}

// The second argument of Load turns the sides round for display. What is typed then belongs to the
// displayed order and has to be turned back before it is written, since the row keeps RefID1
// first.
TEST_F(ResultEntry, SecondSideFirstShowsAndStoresInTheRowsOrder)
{
    ProgressFile file(QStringLiteral("entry_order"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
    CGameResultEntry entry(&file.Doc());
    ASSERT_TRUE(entry.Load(1002, true));
    EXPECT_EQ(entry.View().name1, QStringLiteral("Dahl, Dora"));
    EXPECT_EQ(entry.View().name2, QStringLiteral("Conrad, Clara"));
    ASSERT_EQ(entry.Confirm(QStringLiteral("3 : 1"), Sets({"5", "7", "-5", "9"})), CGameResultEntry::Ok);
    // Typed 3:1 for Dahl becomes 1:3 in the row, and each set is mirrored with it: "5" is 11:5 for
    // Dahl and is stored as 5:11. The winner is therefore 104, as the next line checks.
    EXPECT_EQ(Stored(file, 1002), QStringLiteral("1:3 5:11,7:11,11:5,9:11"));
    EXPECT_EQ(file.Game(1003, QStringLiteral("RefID2")), QStringLiteral("104"));

    CGameResultEntry again(&file.Doc());
    ASSERT_TRUE(again.Load(1002, true));
    EXPECT_EQ(again.View().result, QStringLiteral("3 : 1"));
    // Index 3 is the fourth set. The row holds 9:11 and the turned view shows it as 11:9 again.
    EXPECT_EQ(again.View().sets[3], QStringLiteral("11 : 9"));
    // The earlier difference in sets follows the display as well: 3 minus 1 is 2, where the row's
    // own order would give -2.
    EXPECT_EQ(again.View().prevDiff, 2);
}

// A locked game can still be loaded and looked at, but it can be neither deleted nor corrected.
// One retired side is enough to lock it.
TEST_F(ResultEntry, TakenOverRetiredAndRoundZeroGamesAreLocked)
{
    struct Case
    {
        const char* what;
        const char* sql;
        bool locked;
    };
    const Case cases[] = {
        {"open game", "", false},
        {"taken over", "UPDATE Games SET ResultTakenOver = -1 WHERE ID = 1002;", true},
        {"round 0", "UPDATE Games SET Round = 0 WHERE ID = 1002;", true},
        {"a side retired", "UPDATE CompPlayers SET HasGivenUp = -1 WHERE ID = 104;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("entry_locked"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kKo4) + QString::fromUtf8(c.sql));
        CGameResultEntry entry(&file.Doc());
        ASSERT_TRUE(entry.Load(1002));
        EXPECT_EQ(entry.View().locked, c.locked);
        // Deleting is allowed by the lock alone here: the open game has no result yet and
        // CanDelete(false) still says yes.
        EXPECT_EQ(entry.CanDelete(false), !c.locked);
        EXPECT_FALSE(entry.CanDelete(true)) << "never for a retirement";
        // A locked game ends with Cancel instead of StayOpen, and no box is scripted for it. The
        // row must stay without a result.
        EXPECT_EQ(entry.Correct(QStringLiteral("3:0"), Sets({"5", "5", "5"})),
                  c.locked ? CGameResultEntry::Cancel : CGameResultEntry::Ok);
        EXPECT_EQ(file.Game(1002, QStringLiteral("IfNull(ResultWon, '-')")),
                  c.locked ? QStringLiteral("-") : QStringLiteral("3"));
    }
}

// Mode 0 demands sets for both kinds of game, mode 2 drops them, and mode 1 demands them in the
// group but not in the elimination. In mode 1 without sets, 3:1 for game 1002 is stored while 2:0
// for game 2001 is refused.
TEST_F(ResultEntry, SetInputModesDecideWhetherSetsAreCheckedAndKept)
{
    struct Case
    {
        const char* what;
        long game;
        int mode;
        const char* result;
        std::initializer_list<const char*> sets;
        // The string ID of the expected box. Its being set also selects the expected return code
        // and which columns are compared.
        unsigned refusal;  // 0: stored
        const char* stored;
    };
    const Case cases[] = {
        {"mode 0 wants the sets", 1002, 0, "3:1", {}, IDS_SET_MISSING, ":"},
        {"mode 2 ignores them and clears stored sets", 1002, 2, "3:1", {"5"}, 0, "3:1"},
        {"mode 1: elimination games without sets", 1002, 1, "3:1", {}, 0, "3:1"},
        {"mode 1: group games with sets", 2001, 1, "2:0", {}, IDS_SET_MISSING, ":"},
        {"mode 1: group game with its sets", 2001, 1, "2:0", {"5", "5"}, 0, "2:0 11:5,11:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Game 1002 starts with a set score but no result. This gives the mode 2 case something to
        // clear: it has to end as a bare "3:1", without the old 11:1 and without the typed "5".
        ProgressFile file(QStringLiteral("entry_modes"), TOURNEY_KIND_INDIVIDUAL,
                          QLatin1String(kKo4) + QLatin1String(kGroup3) +
                              QStringLiteral("UPDATE Games SET Set1Won = 11, Set1Lost = 1 WHERE ID = 1002;"));
        // Written before the entry is created and loaded, so the mode comes from the saved setting
        // here and not from a call on the entry.
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SetInputMode"), c.mode);
        if (c.refusal)
            ui.ExpectBox(Expect::Id(c.refusal));
        CGameResultEntry entry(&file.Doc());
        ASSERT_TRUE(entry.Load(c.game));
        QStringList sets;
        for (const char* s : c.sets)
            sets << QString::fromUtf8(s);
        EXPECT_EQ(entry.Confirm(QString::fromUtf8(c.result), sets),
                  c.refusal ? CGameResultEntry::StayOpen : CGameResultEntry::Ok);
        if (c.refusal) {
            // Only the two result columns are compared after a refusal, because 1002 was given a
            // set score beforehand. Empty columns print as ":".
            EXPECT_EQ(file.Game(c.game, QStringLiteral("IfNull(ResultWon, '') || ':' || IfNull(ResultLost, '')")),
                      QString::fromUtf8(c.stored));
        } else {
            EXPECT_EQ(Stored(file, c.game), QString::fromUtf8(c.stored));
        }
        ui.VerifyAllUsed();
    }
}

// Sets without a result are never a result: the dialog's OK refuses the empty
// game text ("Ungültiges Ergebnis: ''"), a row typed in place gets the result
// check's "Ergebnis fehlt", the finished list's correction wants a result.
// Nothing is stored, also where the sets would decide the game.
TEST_F(ResultEntry, AnEmptyResultBesideTypedSetsIsRefused)
{
    // Dialog and Row both end in Confirm and differ by the TypedInRow() call before it; Correction
    // goes through Correct.
    enum Road { Dialog, Row, Correction };
    struct Case
    {
        const char* what;
        int mode;
        Road road;
        std::initializer_list<const char*> sets;
        const char* refusal;
    };
    const Case cases[] = {
        {"the dialog, three deciding sets", 0, Dialog, {"5", "7", "9"}, "Ungültiges Ergebnis: ''"},
        {"the dialog, two sets", 0, Dialog, {"5", "7"}, "Ungültiges Ergebnis: ''"},
        {"the dialog, sets not entered in this mode", 2, Dialog, {"5", "7", "9"}, "Ungültiges Ergebnis: ''"},
        {"a row, three deciding sets", 0, Row, {"5", "7", "9"}, "Ergebnis fehlt"},
        {"a row, two sets", 0, Row, {"5", "-7"}, "Ergebnis fehlt"},
        {"a correction", 0, Correction, {"5", "7", "9"}, "Ungültiges Ergebnis: ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("entry_from_sets"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
        CRegistry().WriteProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SetInputMode"), c.mode);
        ui.ExpectBox(Expect::Text(u(c.refusal)));
        CGameResultEntry entry(&file.Doc());
        ASSERT_TRUE(entry.Load(1002));
        // Has to come before Confirm, as it changes which words an empty result is refused with:
        // "Ergebnis fehlt" in place of the quoted empty text.
        if (c.road == Row)
            entry.TypedInRow();
        const int end =
            c.road == Correction ? entry.Correct(QString(), Sets(c.sets)) : entry.Confirm(QString(), Sets(c.sets));
        EXPECT_EQ(end, CGameResultEntry::StayOpen);
        EXPECT_EQ(ui.Texts().last(), u(c.refusal));
        // A bare ":" means neither a result nor any set was written, even where three won sets
        // would have been enough for a 3:0.
        EXPECT_EQ(Stored(file, 1002), QStringLiteral(":"));
        ui.VerifyAllUsed();
    }
}

// The limit is checked when the result is confirmed and not when the game is loaded, so a
// competition with too many winning sets can still be opened and shown.
TEST_F(ResultEntry, WinningSetsTheSetFieldsCannotHoldAreRefused)
{
    ProgressFile file(QStringLiteral("entry_winsets"), TOURNEY_KIND_INDIVIDUAL,
                      QLatin1String(kKo4) + QStringLiteral("UPDATE Competitions SET WinSets = 5 WHERE ID = 1;"));
    CGameResultEntry entry(&file.Doc());
    ASSERT_TRUE(entry.Load(1002));
    EXPECT_EQ(entry.View().winSets, 5);
    // Five winning sets could need up to 2 * 5 - 1 = 9 sets, so the number of fields is capped at
    // 7 while winSets still reports 5.
    EXPECT_EQ(entry.View().setFields, 7) << "never more fields than there are";
    ui.ExpectBox(Expect::Id(IDS_RESULTS_WINSETS_UNSUPPORTED));
    // A 5:0 needs just five sets and would fit into the seven fields. It is refused all the same,
    // because the competition's winning sets decide and not the length of this game.
    EXPECT_EQ(entry.Confirm(QStringLiteral("5:0"), Sets({"1", "1", "1", "1", "1"})), CGameResultEntry::StayOpen);
    EXPECT_EQ(file.Game(1002, QStringLiteral("IfNull(ResultWon, '-')")), QStringLiteral("-"));
}

// One Delete() serves two purposes, and the state of the game picks the question: 1002 has a
// result, which is deleted, while 1001 is on a table, and its call is taken back. Answering no
// must leave everything as it was and announce nothing.
TEST_F(ResultEntry, DeletingAResultOrTakingBackACall)
{
    struct Case
    {
        const char* what;
        long game;
        int answer;
        unsigned question;
    };
    const Case cases[] = {
        {"finished game, yes", 1002, IDYES, IDS_RESULTS_DELETE_ONE},
        {"finished game, no", 1002, IDNO, IDS_RESULTS_DELETE_ONE},
        {"called game, yes", 1001, IDYES, IDS_RESULTS_TAKE_BACK_CALL},
        {"called game, no", 1001, IDNO, IDS_RESULTS_TAKE_BACK_CALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressFile file(QStringLiteral("entry_delete"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kKo4));
        {
            CGameResultEntry first(&file.Doc());
            ASSERT_TRUE(first.Load(1002));
            // The finished game is set up in the called-game cases too, so every case starts from
            // the same file.
            ASSERT_EQ(first.Confirm(QStringLiteral("3:1"), Sets({"5", "7", "-5", "9"})), CGameResultEntry::Ok);
        }
        ui.Answer(c.answer, Expect::Id(c.question));
        CGameResultEntry entry(&file.Doc());
        ASSERT_TRUE(entry.Load(c.game));
        HintView view;
        // Added after the first result was stored, so that entry's own update is not counted. It
        // is taken out again right after Delete() because it is a local object the document knows
        // by address.
        file.Doc().AddView(&view);
        EXPECT_EQ(entry.Delete(), c.answer == IDYES ? CGameResultEntry::Ok : CGameResultEntry::StayOpen);
        file.Doc().RemoveView(&view);
        const bool yes = c.answer == IDYES;
        if (c.game == 1002) {
            EXPECT_EQ(file.Game(1002, QStringLiteral("IfNull(ResultWon, '-')")),
                      yes ? QStringLiteral("-") : QStringLiteral("3"));
            // The result had sent both players on, 103 as winner to game 1003 and 104 as loser to
            // game 1004. Deleting it must empty both places, or those games would keep sides that
            // no result supports.
            EXPECT_EQ(file.Game(1003, QStringLiteral("IfNull(RefID2, '-')")),
                      yes ? QStringLiteral("-") : QStringLiteral("103"));
            EXPECT_EQ(file.Game(1004, QStringLiteral("IfNull(RefID2, '-')")),
                      yes ? QStringLiteral("-") : QStringLiteral("104"));
        } else {
            // A call leaves traces in three places: the game's table, the table's game and the
            // active mark of the persons playing. Taking it back has to clear all three.
            EXPECT_EQ(file.Game(1001, QStringLiteral("IfNull(Table1, '-')")),
                      yes ? QStringLiteral("-") : QStringLiteral("3"));
            EXPECT_EQ(file.Text(QStringLiteral("SELECT IfNull(MatchID, '-') FROM Tables WHERE TableNum = 3")),
                      yes ? QStringLiteral("-") : QStringLiteral("1001"));
            // The inner SELECT sorts by person so that the joined text has a fixed order. Persons
            // 1 and 2 are the active ones while game 1001 is on its table.
            EXPECT_EQ(file.Text(QStringLiteral(
                          "SELECT group_concat(Active, ',') FROM (SELECT Active FROM Persons ORDER BY ID)")),
                      yes ? QStringLiteral("0,0,0,0") : QStringLiteral("1,1,0,0"));
        }
        if (yes) {
            // An ASSERT, since first() below needs an entry to read.
            ASSERT_EQ(view.hints.size(), 1) << "the deletion is announced once";
            EXPECT_TRUE(view.hints.first() & hint::Results);
        } else {
            EXPECT_TRUE(view.hints.isEmpty());
        }
        ui.VerifyAllUsed();
    }
}

namespace {

// A Swiss stage of four: round 1 games 3001 and 3002, round 2 still empty.
const char* const kSwiss4 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status) VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 3, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt) VALUES (31, 'Gruppe 1', 3, 1, 4, 3);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, Position) VALUES (301, 'A', 3, 31, 1), (302, 'B', 3, 31, 2), (303, 'C', 3, 31, 3), (304, 'D', 3, 31, 4);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES
  (3001, 31, 1, 1, 301, 302), (3002, 31, 1, 2, 303, 304), (3003, 31, 2, 1, NULL, NULL);
)";

// Records whether the next round was drawn.
struct RecordingSwiss : ISwissRounds
{
    // Static because the service factory makes a fresh object for each request and the test never
    // gets hold of it. The test clears the list before each run.
    static inline QStringList calls;
    bool Open(long, long, int) override { return true; }
    int RoundCount(long, long) override { return 3; }
    int CurrentRound(long, long, bool) override { return 1; }
    // Nothing is drawn in the file. The call is noted and reported as successful, which is enough
    // to see whether the caller asked for the draw.
    int DrawNextRound(int, long) override
    {
        calls << QStringLiteral("draw");
        return kDrawn;
    }
    bool CreateMatches() override { return true; }
    void StopAfterPreviousRound(int, long) override {}
};

}  // namespace

// The draw is split between two parts: Confirm just reports that it is due, and AskGameResult,
// which runs the dialog, carries it out. The first half of the test covers the report, the second
// the asker.
TEST_F(ResultEntry, TheLastGameOfASwissRoundEndsWithTheDrawDueAndTheAskerDrawsIt)
{
    // Declared before the file, which is given its address, so it outlives the file.
    CServices services;
    ProgressFile file(QStringLiteral("entry_swiss"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kSwiss4), &services);
    // The order matters: after 3001 the round still has an open game and the end is Ok; 3002 is
    // the last one and ends with SwissRoundDue.
    for (long game : {3001L, 3002L}) {
        CGameResultEntry entry(&file.Doc());
        ASSERT_TRUE(entry.Load(game));
        // "1" is the short form of 3:1, and the sets agree with it: 11:5, 5:11, 11:5, 11:5.
        EXPECT_EQ(entry.Confirm(QStringLiteral("1"), Sets({"5", "-5", "5", "5"})),
                  game == 3002 ? CGameResultEntry::SwissRoundDue : CGameResultEntry::Ok);
    }

    // Set after the two results were entered, so up to here no recording service existed and the
    // draw was merely reported. The file was given the address of services, so the later change
    // reaches it.
    services.swissRounds = [](CZorDocument*) { return std::make_unique<RecordingSwiss>(); };
    for (int end : {IDOK, int(ResultDialogRequest::SwissRoundDue)}) {
        RecordingSwiss::calls.clear();
        // The dialog itself is replaced by its end code, so this part tests what the asker does
        // with that code and not how the dialog reaches it.
        ui.AnswerDialog<ResultDialogRequest>(end);
        ResultDialogRequest request;
        request.doc = &file.Doc();
        request.gameID = 3002;
        EXPECT_EQ(AskGameResult(request), end);
        // A plain OK must not draw. The due code draws exactly once, as a second call would read
        // "draw|draw", and the code is still handed back to the caller.
        EXPECT_EQ(RecordingSwiss::calls.join(u'|'), end == IDOK ? QString() : QStringLiteral("draw")) << end;
    }
}

// A correction that turns a game round while what follows it is drawn already
// (the next elimination game paired, the next Swiss round, the next stage) but
// nothing of it called or played is stored without a question, by the finished
// list's correction and by the result dialog's OK alike.
TEST_F(ResultEntry, ChangingAWinnerWhoseFollowUpIsDrawnIsStoredWithoutAQuestion)
{
    struct Case
    {
        const char* what;
        QString sql;
        long game;
        const char* first;
        QStringList firstSets;
        const char* corrected;
        QStringList correctedSets;
        const char* drawn;  // run after the first result: the follow-up drawn
    };
    // The next stage as it looks after its draw: competition 2 points to 9, person 5 has an
    // entrant there, and game 9001 names that entrant against an empty side. Nothing in it is
    // called or played.
    const QString followUp = QStringLiteral(
        "INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (9, 'Herren B Endrunde', "
        "'Herren B', 0, 3, 1);"
        "UPDATE Competitions SET NextCompID = 9 WHERE ID = 2;"
        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt) VALUES (91, 'Hauptfeld', 9, 1, 2);"
        "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (901, 'Engel, Emil', 9, 91, 5);"
        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (9001, 91, 1, 1, 901, NULL);");
    const Case cases[] = {
        {"next elimination game paired", QLatin1String(kKo4), 1002, "3:1", Sets({"5", "7", "-5", "9"}), "1 : 3",
         Sets({"-5", "-7", "5", "-9"}), "UPDATE Games SET RefID1 = 101, RefID2 = 103 WHERE ID = 1003;"},
        {"next Swiss round drawn", QLatin1String(kSwiss4), 3001, "3:1", Sets({"5", "7", "-5", "9"}), "1 : 3",
         Sets({"-5", "-7", "5", "-9"}), "UPDATE Games SET RefID1 = 301, RefID2 = 303 WHERE ID = 3003;"},
        {"next stage drawn", QLatin1String(kGroup3) + followUp, 2001, "2:0", Sets({"5", "5"}), "0 : 2",
         Sets({"-5", "-5"}), ""},
    };
    for (const Case& c : cases) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(dialog ? "the result dialog's OK" : "the finished list's correction");
            CServices services;
            // A new file for each road, because the first correction already turns the result and
            // would leave the second nothing to change.
            ProgressFile file(QStringLiteral("entry_followup"), TOURNEY_KIND_INDIVIDUAL, c.sql, &services);
            {
                CGameResultEntry first(&file.Doc());
                ASSERT_TRUE(first.Load(c.game));
                ASSERT_EQ(first.Confirm(QString::fromUtf8(c.first), c.firstSets), CGameResultEntry::Ok);
            }
            // Runs after the first result, so the pairing it writes is what the correction meets.
            // The next-stage case leaves it empty because its rows are in the file from the start.
            file.Sql(QString::fromUtf8(c.drawn));
            // The port is shared by all passes, so the number of boxes is compared with the number
            // before the correction and not with zero.
            const qsizetype boxes = ui.Boxes().size();
            CGameResultEntry entry(&file.Doc());
            ASSERT_TRUE(entry.Load(c.game));
            const QString corrected = QString::fromUtf8(c.corrected);
            EXPECT_EQ(dialog ? entry.Confirm(corrected, c.correctedSets) : entry.Correct(corrected, c.correctedSets),
                      CGameResultEntry::Ok);
            EXPECT_EQ(ui.Boxes().size(), boxes) << "no question";
            // The typed text has spaces and the stored one has none before the sets: "1 : 3" is
            // compared as "1:3".
            EXPECT_TRUE(Stored(file, c.game).startsWith(QString(corrected).remove(u' ')));
            ui.VerifyAllUsed();
        }
    }
}

namespace {

// Two groups of three, the winner of each going on to a final; every group
// game still open. Group 1: Engel, Fuchs, Gross; group 2: Hahn, Imhof, Jung.
const char* const kTwoGroupsToAFinal = R"(
INSERT OR IGNORE INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (5, 'Engel', 'Emil', 7, 0), (6, 'Fuchs', 'Fritz', 7, 0),
  (7, 'Gross', 'Gustav', 7, 0), (8, 'Hahn', 'Hans', 7, 0), (9, 'Imhof', 'Ida', 7, 0), (10, 'Jung', 'Jan', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, CompType, PlayMode, WinSets, GroupCnt, Status, NextPlayMode, NextWinSets,
  TourneyStage) VALUES (2, 'Herren B', 'Herren B', 0, 1, 2, 2, 2, 0, 2, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, WinnerCnt) VALUES
  (21, 'Gruppe 1', 2, 1, 3, 1, 1), (22, 'Gruppe 2', 2, 2, 3, 1, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position, Present) VALUES (201, 'Engel, Emil', 2, 21, 5, 1, -1),
  (202, 'Fuchs, Fritz', 2, 21, 6, 2, -1), (203, 'Gross, Gustav', 2, 21, 7, 3, -1), (204, 'Hahn, Hans', 2, 22, 8, 1, -1),
  (205, 'Imhof, Ida', 2, 22, 9, 2, -1), (206, 'Jung, Jan', 2, 22, 10, 3, -1);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Printed) VALUES
  (2001, 21, 1, 1, 201, 202, -1), (2002, 21, 2, 1, 201, 203, -1), (2003, 21, 3, 1, 202, 203, -1),
  (2004, 22, 1, 1, 204, 205, -1), (2005, 22, 2, 1, 204, 206, -1), (2006, 22, 3, 1, 205, 206, -1);
)";

}  // namespace

// A corrected group result that turns a group round after the stage ended:
// the new winner is the next stage's entrant. Drawn already, the new winner
// takes the old one's place (his row and the final that names it) while no
// game of that place is called or played; otherwise the correction is refused
// with the words of an elimination winner who has played on. The finished
// list's correction and the result dialog's OK alike.
TEST_F(ResultEntry, AGroupWinnerTurnedAfterTheNextStageWasDrawnTakesTheOldWinnersPlace)
{
    struct Case
    {
        const char* what;
        bool drawn;         // the final drawn before the correction
        // Appended to the drawing SQL, so it has an effect only in the cases where drawn is set.
        const char* final;  // what the final has when the correction comes (SQL on game 9001)
        bool refused;
        // "6,8|2" reads as persons 6 and 8 entered and a count of 2. The count guards against the
        // new winner being added beside the old one instead of replacing him.
        const char* entries;     // the next stage's entrants by person, then its ParticipCnt
        // Empty for the undrawn case, as game 9001 does not exist there and the query finds no
        // row.
        const char* finalSides;  // the final's sides by person
    };
    const Case cases[] = {
        {"before the draw", false, "", false, "6,8|2", ""},
        {"drawn, the final open", true, "", false, "6,8|2", "6:8"},
        {"drawn, the final on a table", true, "UPDATE Games SET Table1 = 1 WHERE ID = 9001", true, "5,8|2", "5:8"},
        {"drawn, the final played", true, "UPDATE Games SET ResultWon = 2, ResultLost = 1 WHERE ID = 9001", true,
         "5,8|2", "5:8"},
    };
    for (const Case& c : cases) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(dialog ? "the result dialog's OK" : "the finished list's correction");
            ProgressFile file(QStringLiteral("entry_groupturned"), TOURNEY_KIND_INDIVIDUAL,
                              QLatin1String(kTwoGroupsToAFinal));
            // Engel wins group 1, Hahn group 2; the last result ends the stage and enters the final's two.
            for (long game = 2001; game <= 2006; ++game) {
                // The first side wins each game 2:0. In group 1 this gives Engel two wins, Fuchs
                // one and Gross none; group 2 runs the same way for Hahn, Imhof and Jung.
                CGameResultEntry entry(&file.Doc());
                ASSERT_TRUE(entry.Load(game));
                ASSERT_EQ(entry.Confirm(QStringLiteral("2:0"), Sets({"5", "5"})), CGameResultEntry::Ok);
            }
            // The next stage is created by the program when the last group result comes in, so its
            // ID is read from the link and not assumed. Without a link the rest of the test would
            // have nothing to check.
            const long next = long(file.Int(QStringLiteral("SELECT NextCompID FROM Competitions WHERE ID = 2")));
            ASSERT_GT(next, 0);
            // Called before and after the correction. It lists persons and not entrant IDs, so the
            // comparison does not depend on which rows hold them.
            const auto entries = [&] {
                return file.Text(QStringLiteral("SELECT group_concat(PartID1) FROM (SELECT PartID1 FROM CompPlayers "
                                                "WHERE CompID = %1 ORDER BY PartID1)")
                                     .arg(next)) +
                       u'|' + file.Cell(QStringLiteral("Competitions"), next, QStringLiteral("ParticipCnt"));
            };
            ASSERT_EQ(entries(), QStringLiteral("5,8|2"));
            // The final is written by hand: both entrants are put into the main field at positions
            // 1 and 2, and the game looks its sides up by those positions. Every %1 takes the ID
            // of the next stage.
            if (c.drawn)
                file.Sql(
                    QStringLiteral(
                        "INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) "
                        "VALUES (91, 'Hauptfeld', %1, 1, 2, 1);"
                        "UPDATE CompPlayers SET SubCompID = 91, Position = 1 WHERE CompID = %1 And PartID1 = 5;"
                        "UPDATE CompPlayers SET SubCompID = 91, Position = 2 WHERE CompID = %1 And PartID1 = 8;"
                        "INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) SELECT 9001, 91, 1, 1, "
                        "(SELECT ID FROM CompPlayers WHERE SubCompID = 91 And Position = 1), "
                        "(SELECT ID FROM CompPlayers WHERE SubCompID = 91 And Position = 2);")
                        .arg(next) +
                    QString::fromUtf8(c.final));
            if (c.refused)
                ui.ExpectBox(Expect::Id(IDS_RESULTS_WINNER_FIXED));
            // 2001 corrected: Fuchs beats Engel, and wins the group.
            CGameResultEntry entry(&file.Doc());
            // Turning this one game is enough to change the group: Fuchs now has two wins, Engel
            // one and Gross none, so person 6 goes on in place of person 5.
            ASSERT_TRUE(entry.Load(2001));
            const QString corrected = QStringLiteral("0 : 2");
            const QStringList sets = Sets({"-5", "-5"});
            // A refusal must undo or prevent the whole change, which is why the group result, the
            // entrants and the final are all compared afterwards.
            EXPECT_EQ(dialog ? entry.Confirm(corrected, sets) : entry.Correct(corrected, sets),
                      c.refused ? CGameResultEntry::StayOpen : CGameResultEntry::Ok);
            EXPECT_EQ(Stored(file, 2001),
                      c.refused ? QStringLiteral("2:0 11:5,11:5") : QStringLiteral("0:2 5:11,5:11"));
            EXPECT_EQ(entries(), QString::fromUtf8(c.entries));
            // Goes from the game through its entrants to the persons, so it shows who really plays
            // the final. An entrant left behind on the old winner would still read 5:8.
            EXPECT_EQ(file.Text(QStringLiteral("SELECT a.PartID1 || ':' || b.PartID1 FROM Games g "
                                               "JOIN CompPlayers a ON a.ID = g.RefID1 "
                                               "JOIN CompPlayers b ON b.ID = g.RefID2 WHERE g.ID = 9001")),
                      QString::fromUtf8(c.finalSides));
            ui.VerifyAllUsed();
        }
    }
}
