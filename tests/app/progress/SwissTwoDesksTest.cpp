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
#include "support/SwissRoundOne.h"

#include <gtest/gtest.h>

using namespace progresstest;

namespace {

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
            QLatin1String(zortest::kSwissRoundOnePlayed) +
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
