// The one score check: game counts against the winning sets, and the set
// rule (11 against at most 9, or two ahead from 10:10 on), each refusal with
// its German message; and the question whether a side without a point
// retired before the call.

#include "ProgressTestUtil.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/sets/MatchesExSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "support/ScriptedUiPort.h"
#include "stringids/progress.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace progresstest;
using zortest::Expect;

namespace {

// Points per set, -1 meaning not entered. The seven initialisers have to match kMaxSets: array
// elements without one would start at 0, which counts as an entered score.
struct Sets
{
    // Points of side 1; b holds those of side 2 at the same index.
    int a[CMatchesAdmin::kMaxSets] = {-1, -1, -1, -1, -1, -1, -1};
    int b[CMatchesAdmin::kMaxSets] = {-1, -1, -1, -1, -1, -1, -1};
};

// Fills the slots from the front and leaves the rest at -1. Two pairs for a 3:0 therefore leave
// the third set at -1:-1, which the check reports as "3. Satz fehlt". The list must not hold more
// than kMaxSets pairs, as the index is not checked.
Sets MakeSets(std::initializer_list<std::pair<int, int>> sets)
{
    Sets s;
    int i = 0;
    for (const auto& [a, b] : sets) {
        s.a[i] = a;
        s.b[i] = b;
        ++i;
    }
    return s;
}

// One call of CheckResult with its expected outcome. The initializer_list does not own its pairs;
// their arrays live as long as the local table that is initialised with them, so a Case must not
// be kept beyond it.
struct Case
{
    const char* what;
    int winSets;
    // Won sets of side 1 and side 2; -1 stands for a field left empty.
    int won, lost;
    // False passes null pointers, so the score is checked without sets. That differs from true
    // with an empty list, where the sets would all count as missing.
    bool withSets;
    std::initializer_list<std::pair<int, int>> sets;
    const char* message;  // empty: accepted
};

}  // namespace

// The rows also fix which message wins. With three winning sets 1:0 gets the plain refusal, but
// 2:1 is told how many sets are required. Set sums come before the last set: 11:9, 9:11, 9:11,
// 11:9 gives 2:2 against an entered 3:1, whereas three won sets followed by a lost one do add up
// to 3:1 and fail because the winner must take the last set.
TEST(ResultCheck, GamesAndSetsAcceptedOrRefusedWithTheirMessage)
{
    const Case cases[] = {
        {"3:0 with 11:9 sets", 3, 3, 0, true, {{11, 9}, {11, 9}, {11, 9}}, ""},
        {"3:1 with deuce sets", 3, 3, 1, true, {{12, 10}, {9, 11}, {15, 13}, {11, 3}}, ""},
        {"0:3 for side 2", 3, 0, 3, true, {{3, 11}, {9, 11}, {10, 12}}, ""},
        {"4:3 in seven sets", 4, 4, 3, true, {{11, 0}, {0, 11}, {11, 0}, {0, 11}, {11, 0}, {0, 11}, {11, 9}}, ""},
        {"score only", 3, 3, 2, false, {}, ""},
        {"nothing entered", 3, -1, -1, false, {}, "Ergebnis fehlt"},
        {"one side missing", 3, 3, -1, false, {}, "Ergebnis fehlt"},
        {"winner not entered", 3, -1, 2, false, {}, "Ergebnis fehlt"},
        {"equal", 3, 2, 2, false, {}, "Ungültiges Ergebnis: '2:2'"},
        {"above four", 3, 5, 0, false, {}, "Ungültiges Ergebnis: '5:0'"},
        {"both below two", 3, 1, 0, false, {}, "Ungültiges Ergebnis: '1:0'"},
        {"0:1 with three winning sets", 3, 0, 1, false, {}, "Ungültiges Ergebnis: '0:1'"},
        // One winning set: the one set decides, so 1:0 is the only score there is.
        {"1:0 with one winning set", 1, 1, 0, false, {}, ""},
        {"0:1 with one winning set and its set", 1, 0, 1, true, {{9, 11}}, ""},
        {"1:0 with a set to the loser", 1, 1, 0, true, {{9, 11}}, "Ergebnis und Sätze passen nicht zusammen."},
        {"1:1 with one winning set", 1, 1, 1, false, {}, "Ungültiges Ergebnis: '1:1'"},
        {"2:0 with one winning set",
         1,
         2,
         0,
         false,
         {},
         "Ungültiges Ergebnis: '2:0'. Es sind 1 Gewinnsätze erforderlich."},
        {"1:0 with two winning sets", 2, 1, 0, false, {}, "Ungültiges Ergebnis: '1:0'"},
        {"winner short of the winning sets",
         3,
         2,
         1,
         false,
         {},
         "Ungültiges Ergebnis: '2:1'. Es sind 3 Gewinnsätze erforderlich."},
        {"loser above the winning sets",
         3,
         3,
         4,
         false,
         {},
         "Ungültiges Ergebnis: '3:4'. Es sind 3 Gewinnsätze erforderlich."},
        {"4:3 with three winning sets",
         3,
         4,
         3,
         false,
         {},
         "Ungültiges Ergebnis: '4:3'. Es sind 3 Gewinnsätze erforderlich."},
        {"10:8 is no set", 3, 3, 0, true, {{11, 9}, {11, 9}, {10, 8}}, "Ungültiger 3. Satz: '10:8'"},
        {"12:5 is no set", 3, 3, 0, true, {{12, 5}, {11, 9}, {11, 9}}, "Ungültiger 1. Satz: '12:5'"},
        {"14:11 is no set", 3, 3, 0, true, {{11, 9}, {14, 11}, {11, 9}}, "Ungültiger 2. Satz: '14:11'"},
        {"11:20 is no set", 3, 3, 1, true, {{11, 9}, {11, 20}, {11, 9}, {11, 9}}, "Ungültiger 2. Satz: '11:20'"},
        {"11:10 is no set", 3, 3, 0, true, {{11, 10}, {11, 9}, {11, 9}}, "Ungültiger 1. Satz: '11:10'"},
        {"set missing", 3, 3, 0, true, {{11, 9}, {11, 9}}, "3. Satz fehlt"},
        {"one side of a set missing", 3, 3, 0, true, {{11, 9}, {11, -1}, {11, 9}}, "2. Satz fehlt"},
        {"a fourth set in 3:0", 3, 3, 0, true, {{11, 9}, {11, 9}, {11, 9}, {11, 9}}, "Zu viele Sätze eingegeben"},
        {"sets do not add up",
         3,
         3,
         1,
         true,
         {{11, 9}, {9, 11}, {9, 11}, {11, 9}},
         "Ergebnis und Sätze passen nicht zusammen."},
        {"last set to the loser",
         3,
         3,
         1,
         true,
         {{11, 9}, {11, 9}, {11, 9}, {9, 11}},
         "Ergebnis und letzter Satz passen nicht zusammen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new port for each case, so the box count below starts at zero and an answer left
        // unused cannot serve the next case.
        zortest::ScriptedUiPort ui;
        // The message doubles as the switch: an empty text means the score is accepted and no box
        // is scripted.
        const bool refused = *c.message != 0;
        if (refused)
            ui.Answer(IDOK, Expect::Text(QString::fromUtf8(c.message)));
        // Kept in a named variable because the call below receives pointers into its arrays.
        const Sets s = MakeSets(c.sets);
        const int answer = CMatchesAdminEx::CheckResult(c.winSets, c.won, c.lost, c.withSets ? s.a : nullptr,
                                                        c.withSets ? s.b : nullptr);
        EXPECT_EQ(answer, refused ? 0 : 1);
        EXPECT_EQ(ui.Boxes().size(), refused ? 1 : 0);
        // EXPECT_EQ does not stop the test, so a refusal that showed no box still gets here;
        // front() on an empty list is not allowed.
        if (refused && !ui.Boxes().isEmpty()) {
            EXPECT_EQ(ui.Boxes().front().text, QString::fromUtf8(c.message));
        }
    }
}

namespace {

// An elimination of two with one open game. The game has no stored result, since the scores under
// test are passed to the question as arguments. The entrants' names are what the question has to
// quote.
const char* const kGame = R"(
INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (1, 'Herren', 'Herren', 0, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 2, 1);
INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (1, 'Maier', 'Anna', 7), (2, 'Huber', 'Berta', 7);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (101, 'Maier, Anna', 1, 11, 1), (102, 'Huber, Berta', 1, 11, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (1001, 11, 1, 1, 101, 102);
)";

}  // namespace

// The question depends on points, not on sets: a side that lost 0:3 but made a single point, as in
// 11:1, is not asked about. The return value is the entrant's ID on yes and 0 otherwise.
TEST(ResultCheck, ASideWithoutAPointIsAskedWhetherItRetiredBeforeTheCall)
{
    ProgressFile file(QStringLiteral("gaveup_before"), TOURNEY_KIND_INDIVIDUAL, QLatin1String(kGame));
    struct AskCase
    {
        const char* what;
        int won, lost;
        std::initializer_list<std::pair<int, int>> sets;
        // 0 is free as a marker because IDYES and IDNO are both nonzero.
        int answer;  // 0: no question expected
        // The ID from CompPlayers of the side that retired. Answering no and not being asked both
        // give 0, so the scripted box is what tells these cases apart.
        long expected;
        const char* asked;  // the name in the question
    };
    const AskCase cases[] = {
        {"side 2 made no point, yes", 3, 0, {{11, 0}, {11, 0}, {11, 0}}, IDYES, 102, "Huber, Berta"},
        {"side 2 made no point, no", 3, 0, {{11, 0}, {11, 0}, {11, 0}}, IDNO, 0, "Huber, Berta"},
        {"side 2 made one point", 3, 0, {{11, 0}, {11, 1}, {11, 0}}, 0, 0, ""},
        {"side 1 made no point", 0, 3, {{0, 11}, {0, 11}, {0, 11}}, IDYES, 101, "Maier, Anna"},
        {"both sides won sets", 3, 1, {{11, 0}, {0, 11}, {11, 0}, {11, 0}}, 0, 0, ""},
    };
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.what);
        zortest::ScriptedUiPort ui;
        // The answer is scripted just where a question is due, and it is tied to the message's ID
        // so that another box cannot take it.
        if (c.answer)
            ui.Answer(c.answer, Expect::Id(IDS_GAVE_UP_BEFORE_CALL));
        CMatchesExSet game(&file.Doc(), file.Doc().GetDatabase());
        zor::matchadmin::OpenWhere(game, QStringLiteral("ID = 1001"));
        const Sets s = MakeSets(c.sets);
        EXPECT_EQ(CMatchesAdminEx::AskGivenUpBeforeCall(c.won, c.lost, s.a, s.b, &game), c.expected);
        // value(0) gives an empty text when no box was shown, so a missing question fails the
        // comparison instead of reading past the end of the list.
        if (c.answer) {
            EXPECT_TRUE(ui.Texts().value(0).contains(QString::fromUtf8(c.asked))) << ui.Texts().value(0).toStdString();
        }
    }
}
