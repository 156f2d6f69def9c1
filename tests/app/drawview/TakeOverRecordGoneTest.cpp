// A draw taken over after another computer deleted a record the draw writes
// references to: the stage itself, an entrant's player with his entry, or a
// player of the class whom the board's load entered late. Every stage kind, taken over as the program does it (a
// command): the file holds no game, group or position of the draw, no reference to nothing and no second name, and the
// user hears once, in German. The other computer is a plain connection on the same file.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/RoundCountRequest.h"

#include "port/StringTable.h"
#include "support/FileIntegrity.h"
#include "support/RawSql.h"
#include "stringids/drawview.h"
#include "ui/CommandGuard.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

enum class Gone {
    Stage,          // the competition, with its entries
    EntrantPlayer,  // player 5 and his entry
    LateEntrant,    // player 11, assigned to the class after the entering: the load enters him
    EntrantsClass,  // the class, with its players, their entries and the stage, 11 among them
};

struct GoneCase
{
    const char* name;
    int playMode;
    Gone gone;
};

void PrintTo(const GoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class TakeOverRecordGoneTest : public EntriesTest, public ::testing::WithParamInterface<GoneCase>
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        ClubsAndPlayers(10);
    }
    long Count(const char* table, const QString& criteria = QString()) { return CountRows(db, table, criteria); }
    QString OtherComputer(Gone gone) const
    {
        switch (gone) {
        case Gone::Stage:
            return QStringLiteral("DELETE FROM CompPlayers WHERE CompID = 1; DELETE FROM Competitions WHERE ID = 1;");
        case Gone::EntrantPlayer:
            return QStringLiteral("DELETE FROM CompPlayers WHERE PartID1 = 5; DELETE FROM Persons WHERE ID = 5;");
        case Gone::LateEntrant:
            return QStringLiteral("DELETE FROM CompPlayers WHERE PartID1 = 11; DELETE FROM Persons WHERE ID = 11;");
        case Gone::EntrantsClass:
            return QStringLiteral("DELETE FROM CompPlayers WHERE CompID = 1; DELETE FROM Competitions WHERE ID = 1; "
                                  "DELETE FROM Persons WHERE ClassID = 1; DELETE FROM Classes WHERE ID = 1;");
        }
        return QString();
    }
};

TEST_P(TakeOverRecordGoneTest, NothingOfTheDrawIsWrittenAndTheUserHearsOnce)
{
    const GoneCase& c = GetParam();
    Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
         {{"PlayMode", S(c.playMode)}, {"WinSets", S(3)}, {"RoundCnt", S(3)}, {"CommonName", T("Herren Einzel")}});
    const bool late = c.gone == Gone::LateEntrant || c.gone == Gone::EntrantsClass;
    ASSERT_TRUE(CCompEntries(doc.get()).EnterParticipants(1, COMP_TYPE_SINGLES, 1, CCompEntries::kNullID, false));
    ASSERT_EQ(Count("CompPlayers"), 10);
    if (late)
        Person(11, "Spieler011", "A", 1, 1);

    CDrawBoard board(doc.get());
    if (c.playMode == PLAY_MODE_SWISS)
        ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 3; });
    ASSERT_TRUE(board.SelectCompetition({1}));
    ASSERT_EQ(Count("CompPlayers", QStringLiteral("PartID1 = 11")), late ? 1 : 0) << "the load enters him";
    ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
    board.StartDraw();
    ASSERT_EQ(board.Entrants().GetItemCount(), 0) << "every entrant drawn";

    zortest::ExecRaw(path, OtherComputer(c.gone));
    ui.ExpectBox(Expect());
    const qsizetype boxes = ui.Boxes().size();
    zor::RunCommand([&] { board.TakeOver(); });
    ui.VerifyAllUsed();

    ASSERT_EQ(ui.Boxes().size(), boxes + 1) << "told once";
    const QString told = ui.Boxes().last().text;
    for (const char* foreign : {"zor_", "SQL", "constraint", "FOREIGN", "trigger"})
        EXPECT_FALSE(told.contains(QLatin1String(foreign), Qt::CaseInsensitive)) << told.toStdString();
    // A stage that went is named once, not as each of its entrants gone.
    if (c.gone == Gone::Stage || c.gone == Gone::EntrantsClass) {
        EXPECT_EQ(told, zor::FormatString(IDS_DRAWVIEW_COMP_GONE, QStringLiteral("Herren Einzel")));
    } else {
        EXPECT_FALSE(told.contains(QStringLiteral("Herren Einzel"))) << told.toStdString();
    }
    EXPECT_EQ(Count("Games"), 0) << "no game of the draw";
    EXPECT_EQ(Count("SubCompetitions"), 0);
    EXPECT_EQ(Count("CompPlayers", QStringLiteral("Position Is Not Null Or SubCompID Is Not Null")), 0);
    if (late) {
        EXPECT_EQ(Count("CompPlayers", QStringLiteral("PartID1 = 11")), 0) << "his entry went with him";
    }
    EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    EXPECT_EQ(zortest::SecondNames(path), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Stages, TakeOverRecordGoneTest,
                         ::testing::Values(GoneCase{"KoStage", PLAY_MODE_KO, Gone::Stage},
                                           GoneCase{"KoEntrantPlayer", PLAY_MODE_KO, Gone::EntrantPlayer},
                                           GoneCase{"KoLateEntrant", PLAY_MODE_KO, Gone::LateEntrant},
                                           GoneCase{"KoEntrantsClass", PLAY_MODE_KO, Gone::EntrantsClass},
                                           GoneCase{"GroupsStage", PLAY_MODE_GROUPS, Gone::Stage},
                                           GoneCase{"GroupsEntrantPlayer", PLAY_MODE_GROUPS, Gone::EntrantPlayer},
                                           GoneCase{"GroupsLateEntrant", PLAY_MODE_GROUPS, Gone::LateEntrant},
                                           GoneCase{"GroupsEntrantsClass", PLAY_MODE_GROUPS, Gone::EntrantsClass},
                                           GoneCase{"SwissStage", PLAY_MODE_SWISS, Gone::Stage},
                                           GoneCase{"SwissEntrantPlayer", PLAY_MODE_SWISS, Gone::EntrantPlayer},
                                           GoneCase{"SwissLateEntrant", PLAY_MODE_SWISS, Gone::LateEntrant},
                                           GoneCase{"SwissEntrantsClass", PLAY_MODE_SWISS, Gone::EntrantsClass}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

}  // namespace
