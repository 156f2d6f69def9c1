// Two desks finishing a Swiss round at once: both found the next round due,
// and the other desk drew and played it before this one writes, before its
// pairing or while its check dialog is open. This desk writes nothing, and
// no result of the drawn round is cleared.

#include "ProgressTestUtil.h"

#include "drawfields/FieldServices.h"
#include "drawfields/SwissRoundCheck.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/ChangeSpy.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

using namespace progresstest;

namespace {

// A Swiss stage of four with round 1 played (301 and 303 won); rounds 2 and 3 are empty rows.
const char* const kSwissRoundOnePlayed = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, RoundCnt, CompType, Status) VALUES (3, 'Swiss', 'Swiss', 3, 3, 1, 3, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, RoundCnt, Status) VALUES (31, 'Gruppe 1', 3, 1, 4, 3, 2);
INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Au'), (2, 'TTC Berg'), (3, 'TTC Dorf'), (4, 'TTC Eck');
INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (1, 'A', 'a', 1), (2, 'B', 'b', 2), (3, 'C', 'c', 3), (4, 'D', 'd', 4);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position, Present, OnWaitingList) VALUES
  (301, 'A', 3, 31, 1, 1, -1, 0), (302, 'B', 3, 31, 2, 2, -1, 0), (303, 'C', 3, 31, 3, 3, -1, 0), (304, 'D', 3, 31, 4, 4, -1, 0);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost, Set1Won, Set1Lost, Priority) VALUES
  (3001, 31, 1, 1, 301, 302, 3, 1, 11, 5, 1), (3002, 31, 1, 2, 303, 304, 3, 0, 11, 7, 2),
  (3003, 31, 2, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (3004, 31, 2, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (3005, 31, 3, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL), (3006, 31, 3, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)";

// The other desk's round 2, paired otherwise than this desk would pair it, and played.
const char* const kOtherDesksRoundTwo =
    "UPDATE Games SET RefID1 = 301, RefID2 = 304, ResultWon = 3, ResultLost = 1, Priority = 3 WHERE ID = 3003;"
    "UPDATE Games SET RefID1 = 303, RefID2 = 302, ResultWon = 0, ResultLost = 3, Priority = 4 WHERE ID = 3004;";

QString RoundRows(const ProgressFile& file)
{
    return file.Text(QStringLiteral(
        "SELECT group_concat(r, ' ') FROM (SELECT ID || ':' || Round || ':' || ifnull(RefID1, '-') || '-' || "
        "ifnull(RefID2, '-') || '=' || ifnull(ResultWon, '-') || ':' || ifnull(ResultLost, '-') AS r FROM Games "
        "WHERE Round >= 2 ORDER BY ID)"));
}

}  // namespace

TEST(SwissTwoDesks, TheRoundIsDrawnOnceAndKeepsItsResults)
{
    struct Case
    {
        const char* what;
        bool withCheckDialog;  // the other desk writes while this desk's check dialog is open
    };
    for (const Case& c : {Case{"the other desk was first", false}, Case{"the other desk wrote meanwhile", true}}) {
        SCOPED_TRACE(c.what);
        CServices services;
        services.swissRounds = MakeSwitzerFieldRounds;
        ProgressFile file(
            QStringLiteral("swiss_two_desks"), TOURNEY_KIND_INDIVIDUAL,
            QLatin1String(kSwissRoundOnePlayed) +
                (c.withCheckDialog
                     ? QStringLiteral("UPDATE Configuration SET SwitzerRules = %1;").arg(SWISS_RULE_WITH_CHECK)
                     : QString()),
            &services);
        CMatchesAdminEx admin(&file.Doc());
        ASSERT_TRUE(admin.IsRoundDue(1, 31)) << "this desk decided: due";
        zortest::ScriptedUiPort ui;
        if (c.withCheckDialog)
            ui.AnswerDialog<SwissRoundCheckRequest>(IDOK, [&](SwissRoundCheckRequest& r) {
                file.Sql(QLatin1String(kOtherDesksRoundTwo));
                ASSERT_NE(r.check, nullptr);
                r.check->Draw();
                r.check->Accept();
            });
        else
            file.Sql(QLatin1String(kOtherDesksRoundTwo));
        const QString drawnElsewhere =
            QStringLiteral("3003:2:301-304=3:1 3004:2:303-302=0:3 3005:3:---=-:- 3006:3:---=-:-");

        zortest::ChangeSpy spy(file.Doc().GetDatabase());
        EXPECT_EQ(admin.DrawNextSwissRound(3002), 1);
        EXPECT_EQ(RoundRows(file), drawnElsewhere) << "nothing written, no result cleared";
        EXPECT_FALSE(spy.Words() & hint::Games) << "no games announced";
        ui.VerifyAllUsed();
    }
}
