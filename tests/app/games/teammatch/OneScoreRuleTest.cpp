// A typed score on the three roads a score is typed: a game list's cell
// (checked as the cursor leaves it), the result dialog's OK and a team match
// sheet's set cell. Sets follow one rule with one message on every road; a
// game result has the cell's plain check and the dialog's own words.

#include "app/games/lineups/LineupTestUtil.h"
#include "app/progress/ProgressTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "games/GameCellChecks.h"
#include "games/results/GameResultEntry.h"
#include "games/teammatch/MatchSheet.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"

#include <gtest/gtest.h>

namespace {

using progresstest::ProgressFile;
using zortest::u;

// One open group game of best of five (three winning sets).
const char* const kOneGame = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES (3, 'Conrad', 'Carl', 7, 0), (4, 'Dahl', 'Dirk', 7, 0);
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES
  (1, 'Herren A', 'Herren A', 1, 3, 1, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, Status) VALUES
  (12, 'Gruppe 1', 1, 1, 2, 1, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) VALUES
  (103, 'Conrad, Carl', 1, 12, 3, 1), (104, 'Dahl, Dirk', 1, 12, 4, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, Printed) VALUES
  (2001, 12, 1, 1, 103, 104, 0, 0);
)";

struct ScoreCase
{
    const char* typed;
    const char* told;  // the one message, empty: accepted
};

class OneScoreRule : public ::testing::Test
{
protected:
    void SetUp() override { zortest::ResetSettings(); }
    void TearDown() override { zortest::ResetSettings(); }
    // The message a road gave when it was expected to give one (a box not expected fails the test).
    template <class Road> QString told(const QString& expected, Road road)
    {
        zortest::ScriptedUiPort ui;
        if (!expected.isEmpty())
            ui.Answer(IDOK);
        road();
        return ui.Texts().value(0);
    }
};

TEST_F(OneScoreRule, AGameResultGetsTheVerdictOfItsRoadInTheCellAndTheDialog)
{
    // The cell takes only "a:b" with the winning sets on one side and quotes the text as typed;
    // the dialog reads the short forms and names the winning sets where they explain the fault.
    struct ResultCase
    {
        const char* typed;
        const char* cell;    // the cell's message, empty: accepted
        const char* dialog;  // the dialog's message, empty: accepted
    };
    const ResultCase cases[] = {
        {"2:1", "Ungültiges Ergebnis: '2:1'", "Ungültiges Ergebnis: '2:1'. Es sind 3 Gewinnsätze erforderlich."},
        {"1 : 2", "Ungültiges Ergebnis: '1 : 2'", "Ungültiges Ergebnis: '1:2'. Es sind 3 Gewinnsätze erforderlich."},
        {"4:1", "Ungültiges Ergebnis: '4:1'", "Ungültiges Ergebnis: '4:1'. Es sind 3 Gewinnsätze erforderlich."},
        {"3", "Ungültiges Ergebnis: '3'", "Ungültiges Ergebnis: '3:3'"},
        {"3:3", "Ungültiges Ergebnis: '3:3'", "Ungültiges Ergebnis: '3:3'"},
        {"5:0", "Ungültiges Ergebnis: '5:0'", "Ungültiges Ergebnis: '5:0'"},
        {"1:0", "Ungültiges Ergebnis: '1:0'", "Ungültiges Ergebnis: '1:0'"},
        {"3:x", "Ungültiges Ergebnis: '3:x'", "Ungültiges Ergebnis: '3:x'"},
        {"3 1:2", "Ungültiges Ergebnis: '3 1:2'", "Ungültiges Ergebnis: '3 1:2'"},
        {"3:1", "", ""},
        {"+2", "Ungültiges Ergebnis: '+2'", ""},
        {"1 : 3", "", ""},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        QString cellText = typed;
        EXPECT_EQ(told(u(c.cell), [&] { gamelist::CheckResultText(cellText, 3); }), u(c.cell)) << "cell";
        ProgressFile file(QStringLiteral("score_game"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kOneGame));
        CGameResultEntry dialog(&file.Doc());
        ASSERT_TRUE(dialog.Load(2001));
        dialog.SetSetInputMode(CGameResultEntry::SetsNever);
        EXPECT_EQ(told(u(c.dialog), [&] { dialog.Confirm(typed, {}); }), u(c.dialog)) << "dialog";
    }
}

TEST_F(OneScoreRule, ASetGetsOneVerdictInTheCellTheDialogAndTheMatchSheet)
{
    const ScoreCase cases[] = {
        {"10:8", "Ungültiger 1. Satz: '10:8'"},
        {"10 : 8", "Ungültiger 1. Satz: '10:8'"},
        {"13:10", "Ungültiger 1. Satz: '13:10'"},
        {"11:10", "Ungültiger 1. Satz: '11:10'"},
        {"111:109", "Ungültiger 1. Satz: '111:109'"},
        {"1a:5", "Ungültiger 1. Satz: '1a:5'"},
        {"11:9", ""},
        {"12 : 10", ""},
        {"9", ""},
        {"102:100", "Ungültiger 1. Satz: '102:100'"},
        {"99:97", ""},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const QString expected = u(c.told);
        QString cellText = typed;
        EXPECT_EQ(told(expected, [&] { gamelist::CheckSetText(cellText, 1); }), expected) << "cell";
        ProgressFile team(QStringLiteral("score_sheet"), TOURNEY_KIND_TEAM, QLatin1String(lineuptest::kTeams));
        zor::teammatch::CMatchSheet sheet(&team.Doc());
        ASSERT_EQ(sheet.Load(100), zor::teammatch::CMatchSheet::Loaded::Ok);
        EXPECT_EQ(told(expected, [&] { sheet.EnterSet(0, 1, typed); }), expected) << "match sheet";
        if (expected.isEmpty())
            continue;  // the dialog would store the game: its refusals are what is compared
        ProgressFile file(QStringLiteral("score_set"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kOneGame));
        CGameResultEntry dialog(&file.Doc());
        ASSERT_TRUE(dialog.Load(2001));
        dialog.SetSetInputMode(CGameResultEntry::SetsAlways);
        EXPECT_EQ(
            told(expected,
                 [&] {
                     dialog.Confirm(QStringLiteral("3:0"), {typed, QStringLiteral("11:0"), QStringLiteral("11:0")});
                 }),
            expected)
            << "dialog";
    }
}

}  // namespace
