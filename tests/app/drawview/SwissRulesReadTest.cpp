// Paths that only show or check the Swiss rules of a file (the draw options page,
// stage loading, seed count, a draw not taken over, round check, standings,
// preview) take the default where the file stores none, and leave the file
// as it was.

#include "app/competitions/EntriesTestUtil.h"

#include "competitions/swissopts/SwissRulesStore.h"
#include "drawfields/SwissRoundCheck.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerFieldPreview.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawSeeding.h"
#include "drawview/RoundCountRequest.h"
#include "drawview/ui/EvaluationPage.h"
#include "foundation/names/TourneyNames.h"
#include "matchadmin/MatchesAdmin.h"
#include "stringids/drawview.h"
#include "support/RawSql.h"

#include <functional>

using namespace entriestest;
using namespace zor::drawview;

namespace {

// Puts a tournament file without a SwitzerRules word through seven paths that need the Swiss rules
// and checks after each one that the column is still NULL, so a default worked out in memory has
// not leaked into the file. The raw query shows what is stored, while the document is asked
// separately which word it reports. A second test covers the contrasting path, CSwissRulesStore,
// where reading the rules does fill in a missing word.
class SwissRulesReadTest : public EntriesTest
{
protected:
    // Queries the database by path instead of asking the document, which would report a default
    // and hide the difference. With one Configuration row, 1 means still unset and 0 means a word
    // was written.
    int Unset() const
    {
        return zortest::QueryRawInt(path,
                                    QStringLiteral("SELECT count(*) FROM Configuration WHERE SwitzerRules IS NULL"));
    }
};

}  // namespace

TEST_F(SwissRulesReadTest, ShowingTheRulesOfAFileWithoutThemStoresNothing)
{
    Class(1, "Herren");
    for (long c = 1; c <= 4; ++c)
        Club(c, qPrintable(QStringLiteral("TTC Ort%1").arg(c)));
    // The club is 1 + i % 4, so players 1, 5, 9 and 13 share club 2 and the other three clubs get
    // three players each.
    for (int i = 1; i <= 13; ++i)
        Person(i, qPrintable(QStringLiteral("Spieler%1").arg(i, 2, 10, QLatin1Char('0'))), "A", 1 + i % 4, 1);
    Comp(1, "Herren Einzel", COMP_TYPE_SINGLES, 1,
         {{"PlayMode", S(PLAY_MODE_SWISS)}, {"WinSets", S(3)}, {"CommonName", T("Herren Einzel")}});
    SetConfig(*doc, {{"SwitzerRules", N()}});
    ASSERT_EQ(Unset(), 1);
    // Derived from the tournament title, as the default depends on it; a fixed number here would
    // tie the test to one title.
    const int expected = CTourneyNames::DefaultSwitzerRules(doc->GetTourneySet()->m_TourneyTitle);

    // An ASSERT that fails inside one of these lambdas leaves only that lambda, so the checks
    // after c.read() still run for that case.
    const struct
    {
        const char* path;
        std::function<void()> read;
    } cases[] = {
        {"draw options page",
         [&] {
             QWidget host;
             auto* page = new CEvaluationPage(doc.get(), nullptr);  // the host owns it
             ASSERT_TRUE(page->CreatePage(&host));
         }},
        {"draw view loading a Swiss stage",
         [&] {
             CDrawBoard board(doc.get());
             // The answer has to be queued before SelectCompetition, which asks for the round
             // count while loading because the competition was created without one.
             ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 5; });
             EXPECT_TRUE(board.SelectCompetition({1}));
         }},
        {"seed count of the draw view",
         [&] {
             CDrawBoard board(doc.get());
             ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 5; });
             ASSERT_TRUE(board.SelectCompetition({1}));
             // Cleared again after loading, so GetSeedCount itself meets a missing word; its
             // result is ignored because only a write would matter.
             SetConfig(*doc, {{"SwitzerRules", N()}});
             CDrawSeeding(board).GetSeedCount();
         }},
        {"Swiss draw started and not taken over",
         [&] {
             CDrawBoard board(doc.get());
             ui.AnswerDialog<RoundCountRequest>(IDOK, [](RoundCountRequest& r) { r.value = 5; });
             ASSERT_TRUE(board.SelectCompetition({1}));
             SetConfig(*doc, {{"SwitzerRules", N()}});
             ui.Answer(IDNO, zortest::Expect::Id(IDS_DRAWVIEW_NO_SEEDING_LIST));
             board.StartDraw();
             ui.VerifyAllUsed();
             // Proves the draw really ran, since an aborted start would also leave the rules
             // unset. TakeOver is deliberately not called.
             EXPECT_EQ(board.Entrants().GetItemCount(), 0) << "drawn";
         }},
        {"round check of a Swiss stage",
         [&] {
             CSwitzerField field(doc.get());
             field.SetCompetitionOnly(1);
             CSwissRoundCheck check(&field, COMP_TYPE_SINGLES);
             check.Load();
         }},
        {"standings of a Swiss group",
         [&] {
             Sub(7, 1, "Schweizer System");
             // Entries 71 to 74 stand for persons 1 to 4 in group 7, without any games.
             for (int i = 1; i <= 4; ++i)
                 Row("CompPlayers", 70 + i, 1, i, 0, {{"SubCompID", L(7)}});
             EXPECT_EQ(CMatchesAdmin(doc.get()).CalcSumOfResults(7, PLAY_MODE_SWISS, 0), 1);
         }},
        {"preview of a Swiss stage after groups",
         [&] {
             QList<GroupData> groups;
             for (int g = 0; g < 4; ++g)
                 groups << GroupData{4, 4, 2, {0, 0, 0}};
             CSwitzerFieldPreview preview(doc.get());
             EXPECT_TRUE(preview.SetGroupList(&groups, -1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SetConfig(*doc, {{"SwitzerRules", N()}});  // each path on its own
        c.read();
        EXPECT_EQ(Unset(), 1) << "the file's Swiss rules were stored";
        // Together with the check above: the document answers with the default although the column
        // holds NULL.
        EXPECT_EQ(doc->SwitzerRulesAsStored(), expected);
    }
}

// The Swiss options page reads the word in force; a file without one gets the profile's word (the default by
// title) stored, a file with one keeps it.
TEST_F(SwissRulesReadTest, TheSwissPageStoresTheWordInForceInAFileWithoutOne)
{
    const int expected = CTourneyNames::DefaultSwitzerRules(doc->GetTourneySet()->m_TourneyTitle);
    // A stored 0 counts as no word and is replaced by the default, just like NULL; 0x884B must
    // come back unchanged.
    const struct
    {
        const char* file;
        bool stored;
        int word;  // 0: none stored
        int shown;
    } cases[] = {
        {"no word", false, 0, expected},
        {"the word 0", true, 0, expected},
        {"a word of its own", true, 0x884B, 0x884B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SetConfig(*doc, {{"SwitzerRules", c.stored ? L(c.word) : N()}});
        // This call must precede the raw query, because using the store is what writes the missing
        // word.
        EXPECT_EQ(zor::swiss::CSwissRulesStore(doc.get()).FileRules(), c.shown);
        EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT SwitzerRules FROM Configuration")), c.shown);
    }
}
