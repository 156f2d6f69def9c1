// "Starten" after another computer changed the entries since the board was
// loaded: the seeding list's dialog left with "Abbrechen", then a player
// entered elsewhere. The board's places were made for the entries as loaded,
// so the draw finds no room for the newcomer. "Starten" names the change as the
// take-over would and reads the board again; the next "Starten" draws everyone.
// A failure with the entries as loaded still says the field's own words.

#include "app/competitions/EntriesTestUtil.h"

#include "drawview/DrawBoard.h"
#include "drawview/SettingListRequest.h"

#include "port/StringTable.h"
#include "runtime/Random.h"
#include "stringids/drawview.h"
#include "stringids/progress.h"
#include "support/RawSql.h"

using namespace entriestest;
using namespace zor::drawview;
using zortest::Expect;

namespace {

class StartAfterEntryElsewhereTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(1, "Herren");
        ClubsAndPlayers(8);
        Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
             {{"PlayMode", S(PLAY_MODE_KO)}, {"WinSets", S(3)}, {"CommonName", T("Herren Einzel")}});
    }
};

}  // namespace

TEST_F(StartAfterEntryElsewhereTest, StartNamesThePlayerEnteredElsewhereAndReadsTheBoardAgain)
{
    struct Case
    {
        const char* what;
        const char* other;  // the second connection's statement after "Abbrechen"
        const char* told;   // a fragment of the message "Starten" gives, "" when it draws
    };
    const Case cases[] = {
        {"a player entered",
         "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID, Present, PlaysSingle) "
         "VALUES (9, 'Spieler009', 'A', 2, 1, -1, -1);"
         "INSERT INTO CompPlayers (ID, Name, CompID, PartID1, Present) VALUES (90, 'Spieler009, A', 1, 9, -1);"
         "UPDATE Competitions SET ParticipCnt = 9 WHERE ID = 1;",
         "Spieler009, A ist neu gemeldet und nicht ausgelost"},
        {"nothing changed", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zortest::ExecRaw(path, QStringLiteral("DELETE FROM CompPlayers; DELETE FROM Persons WHERE ID = 9;"));
        CDrawBoard board(doc.get());
        ASSERT_TRUE(board.SelectCompetition({1}));
        const int loaded = board.Entrants().GetItemCount();
        ASSERT_EQ(loaded, 8);
        // "Starten", "Ja" to the seeding list, "Abbrechen" in its dialog.
        ui.Answer(IDYES, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        ui.AnswerDialog<SettingListRequest>(IDCANCEL);
        board.StartDraw();
        ui.VerifyAllUsed();
        ASSERT_EQ(board.Entrants().GetItemCount(), loaded) << "nothing drawn";

        if (*c.other)
            zortest::ExecRaw(path, QString::fromUtf8(c.other));
        // "Starten" again, "Nein" to the seeding list: the draw.
        zor::SRand(7);
        ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
        if (*c.told)
            ui.ExpectBox(Expect::Text(QString::fromUtf8(c.told)));
        board.StartDraw();
        ui.VerifyAllUsed();
        EXPECT_FALSE(ui.Texts().contains(zor::LoadString(IDS_SWISS_DRAW_FAILED)))
            << ui.Texts().join('\n').toStdString();
        if (*c.told) {
            EXPECT_EQ(board.Entrants().GetItemCount(), 9) << "the board read again shows the newcomer";
            ui.Answer(IDNO, Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
            board.StartDraw();
            ui.VerifyAllUsed();
        }
        EXPECT_EQ(board.Entrants().GetItemCount(), 0) << "Starten draws everyone";
        ui.Clear();
    }
}
