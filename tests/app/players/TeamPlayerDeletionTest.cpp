// Deleting players of a team tournament: a member is kept with the message in
// the wording of his sex (or class); a person without a team goes with his
// competition rows after one question, unless a game names one of the rows.

#include "players/TeamPlayerDeletion.h"

#include "TeamTestUtil.h"
#include "dao/DaoTransaction.h"
#include "kit/ForAllQuestion.h"
#include "kit/ListViewTypes.h"
#include "kit/MsgBoxRequest.h"
#include "stringids/teamplayers.h"

#include <gtest/gtest.h>

namespace {

using namespace teamtest;
using zortest::Expect;

// Query decides about one person and answers for the run over the rows: delete this row, keep it
// or stop. Removing the competition rows is a separate step, DeleteEntries, which a test calls
// itself.
class TeamPlayerDeletionTest : public TeamTourneyTest
{
protected:
    int Query(long person, int rows = 1)
    {
        // The question object outlives the call, so it is started anew for the given number of
        // rows. The same number decides whether the run counts as one of several rows, which is
        // what brings the Cancel button.
        question.Begin(rows);
        return CTeamPlayerDeletion(doc.get()).Query(person, question, rows > 1);
    }
    CForAllQuestion question;
};

TEST_F(TeamPlayerDeletionTest, AMemberIsKeptWithTheWordingOfHisSexOrClass)
{
    struct Case
    {
        const char* what;
        long person;
        COleVariant sex;
        int groupCode;
        unsigned message;
    };
    // A recorded Sex decides first. With a null one the GroupCode of class 11, the class of person
    // 111, decides: 1 and 10 give the female words, 2 the male ones.
    const Case cases[] = {
        {"man", 101, S(1), 0, IDS_TP_DELETE_MEMBER_MALE},
        {"woman", 111, S(0), 1, IDS_TP_DELETE_MEMBER_FEMALE},
        {"no sex, women's class", 111, N(), 1, IDS_TP_DELETE_MEMBER_FEMALE},
        {"no sex, class code 10", 111, N(), 10, IDS_TP_DELETE_MEMBER_FEMALE},
        {"no sex, men's class", 111, N(), 2, IDS_TP_DELETE_MEMBER_MALE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("Persons", c.person, {{"Sex", c.sex}});
        Set("Classes", 11, {{"GroupCode", S(c.groupCode)}});
        ui.Answer(IDOK, Expect::Id(c.message));
        EXPECT_EQ(Query(c.person), listview::KeepRow);
        EXPECT_EQ(ui.Boxes().last().type & 0xF, unsigned(MB_OK)) << "one row: OK only";
        ui.VerifyAllUsed();
    }
}

TEST_F(TeamPlayerDeletionTest, SeveralRowsOfferCancel)
{
    ui.Answer(IDCANCEL, Expect::Text(QStringLiteral("zu der Mannschaft 'TTC Nord I' gehört")));
    EXPECT_EQ(Query(101, 3), listview::StopRun);
    EXPECT_EQ(ui.Boxes().last().type & 0xF, unsigned(MB_OKCANCEL));
}

TEST_F(TeamPlayerDeletionTest, APersonWithoutTeamOrRowsGoesWithoutQuestion)
{
    EXPECT_EQ(Query(120), listview::DeleteRow);
    // A person who cannot be found is no reason to keep the row, so a run does not stop at one
    // deleted meanwhile.
    EXPECT_EQ(Query(999), listview::DeleteRow) << "already gone";
}

TEST_F(TeamPlayerDeletionTest, RowsWithoutGamesGoAfterTheQuestion)
{
    Comp(30, "Herren-Einzel", COMP_TYPE_SINGLES, 10);
    Row("CompPlayers", 400, 30, 120);
    // Person 120 is the second partner here, beside 121, so a search through the first partner
    // alone would leave this row behind.
    Row("CompPlayers", 401, 30, 121, 120);
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    EXPECT_EQ(Query(120), listview::DeleteRow);
    EXPECT_TRUE(ui.Asked<MsgBoxRequest>()[0].text.contains(QStringLiteral("'Frei, Vorname' wirklich löschen")));
    {
        // The caller owns the transaction around DeleteEntries and commits it.
        CDaoTransaction trans(db);
        CTeamPlayerDeletion(doc.get()).DeleteEntries(120);
        trans.Commit();
    }
    EXPECT_FALSE(Exists("CompPlayers", 400));
    EXPECT_FALSE(Exists("CompPlayers", 401)) << "as second partner too";
}

TEST_F(TeamPlayerDeletionTest, ARowWithAGameKeepsThePerson)
{
    Comp(30, "Herren-Einzel", COMP_TYPE_SINGLES, 10);
    Sub(31, 30, "Gruppe A");
    Row("CompPlayers", 400, 30, 120);
    Row("CompPlayers", 402, 30, 121);
    struct Case
    {
        const char* what;
        long ref1, ref2;
        bool teamMatchGame;
        int answer;
    };
    // Row 400 is the person's own and 402 that of his opponent; swapping them checks both sides of
    // the game.
    const Case cases[] = {
        {"as first side", 400, 402, false, listview::KeepRow},
        {"as second side", 402, 400, false, listview::KeepRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game("Games", 900, 31, c.ref1, c.ref2, {{"ResultWon", S(3)}, {"ResultLost", S(1)}});
        ui.Answer(IDOK, Expect::Id(IDS_TP_DELETE_HAS_GAMES));
        EXPECT_EQ(Query(120), c.answer);
        ui.VerifyAllUsed();
        EXPECT_TRUE(Exists("CompPlayers", 400));
        // Game 900 must go before the next pass adds the same ID, and before the last part, where
        // it would still bring the message about games.
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = 900");
        rs.Open(dbOpenDynaset, QStringLiteral("[Games]"));
        rs.Delete();
    }
    // A single of a team match names persons, not competition rows.
    Game("TeamMatches", 800, 31, 0, 0);
    // The numbers equal those of rows 400 and 402, but with a TeamMatchID they do not count as
    // rows. KeepRow would come back in either case; what proves the point is that the delete
    // question is asked, and answered No, instead of the message about games.
    Game("Games", 901, 31, 400, 402, {{"TeamMatchID", L(800)}});
    ui.AnswerDialog<MsgBoxRequest>(IDNO);
    EXPECT_EQ(Query(120), listview::KeepRow);
}

}  // namespace
