// Entering participants into competitions and keeping the rows up to date:
// singles, pairs in either order, mixed across two classes, waiting and
// absent players, a class change (rows of drawn competitions stay), team
// ratings and stored names.

#include "EntriesTestUtil.h"

#include "competitions/InconsDoubleRequest.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "docview/ViewBase.h"
#include "foundation/vocab/UpdateHints.h"

#include "foundation/sets/PersonsSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "stringids/competitions.h"

using namespace entriestest;
using zortest::Expect;

namespace {

// Fixture for entering: two classes, one competition each for singles, doubles and mixed, and four
// players of one club. Adam (1500) and Berg (1400) are the singles entrants of class 10, Conrad
// opts out of singles and has no rating, and Dorn (1300) is the only player of class 11. The
// expected counts and rating sums of the tests follow from these values, so a change here shifts
// them.
class EnterTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Adorf");
        Class(10, "Herren");
        Class(11, "Damen");
        Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10);
        Comp(201, "Herren Doppel", COMP_TYPE_DOUBLES, 10);
        Comp(202, "Mixed", COMP_TYPE_MIXED, 10, {{"ClassID2", L(11)}});
        Person(1, "Adam", "Anton", 1, 10, {{"TTRValue", S(1500)}});
        Person(2, "Berg", "Bernd", 1, 10, {{"TTRValue", S(1400)}});
        Person(3, "Conrad", "Carl", 1, 10, {{"PlaysSingle", Yes(false)}});
        Person(4, "Dorn", "Dora", 1, 11, {{"TTRValue", S(1300)}});
    }
    bool Enter(long comp, int type, long cls2 = 0, bool messages = false)
    {
        CCompEntries entries(doc.get());
        // The first class is fixed to 10. A second class of 0 is passed on as kNullID, which every
        // type but mixed uses here.
        return entries.EnterParticipants(comp, type, 10, cls2 ? cls2 : CCompEntries::kNullID, messages);
    }
    QList<long> Entrants(long comp) { return Ids("CompPlayers", QStringLiteral("CompID = %1").arg(comp)); }
};

// Entering tells the views once, on its commit, with the count already stored;
// entering again with nothing to change tells nobody.
class EnterHints : public CViewBase
{
public:
    explicit EnterHints(CZorDoc* doc) : m_doc(doc) {}
    void OnUpdate(CViewBase*, long hint, CObject*) override
    {
        hints << hint;
        // Taking the database's change counter at the moment of the call shows whether anything
        // was written after the views were told.
        counts << m_doc->GetDatabase()->GetConnection().TotalChanges();
    }
    QList<long> hints;
    QList<qint64> counts;

private:
    CZorDoc* m_doc;
};

TEST_F(EnterTest, EnteringAnnouncesOnceOnItsCommitAndAgainNothing)
{
    EnterHints view(doc.get());
    doc->AddView(&view);
    EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
    ASSERT_EQ(view.hints.size(), 1);
    // The hint is tested as a bit, so other bits may be set along with it.
    EXPECT_TRUE(view.hints[0] & hint::Competitions);
    EXPECT_EQ(GetLong("Competitions", 200, "ParticipCnt"), 2);
    const qint64 afterFirst = doc->GetDatabase()->GetConnection().TotalChanges();
    // Equal counters mean that the participant count and all rows were stored before OnUpdate ran;
    // a later write would make afterFirst the larger one.
    EXPECT_EQ(view.counts[0], afterFirst) << "the count was written after the views were told";
    EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
    EXPECT_EQ(view.hints.size(), 1) << "nothing changed, nothing announced";
    // The counter must stand still as well: rewriting rows with the same values would raise it
    // even if no view was told.
    EXPECT_EQ(doc->GetDatabase()->GetConnection().TotalChanges(), afterFirst);
    // The view is local to this test and ends before TearDown releases the document, so it has to
    // be taken off the document first.
    doc->RemoveView(&view);
}

TEST_F(EnterTest, SinglesOnceAndAgainAddsNothing)
{
    EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
    const QList<long> rows = Entrants(200);
    ASSERT_EQ(rows.size(), 2);  // Conrad does not play singles
    EXPECT_EQ(Get("CompPlayers", rows[0], "Name").ToString(), QStringLiteral("Adam, Anton (TTC Adorf)"));
    EXPECT_EQ(GetLong("CompPlayers", rows[0], "TTRValue"), 1500);
    EXPECT_EQ(GetLong("Competitions", 200, "ParticipCnt"), 2);
    const QStringList before = Snapshot({"CompPlayers"});

    EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
    EXPECT_EQ(Snapshot({"CompPlayers"}), before);

    // Conrad now plays singles: one row more, the others untouched.
    Set("Persons", 3, {{"PlaysSingle", Yes()}});
    EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
    const QStringList after = Snapshot({"CompPlayers"});
    EXPECT_EQ(after.size(), 3);
    // Snapshot sorts by ID, so the two older rows are compared first and Conrad's new row must
    // come after them with a higher ID.
    EXPECT_EQ(after.mid(0, 2), before);
}

// A player's rating reaches the row from 1 on; 0 or none leaves the row without rating.
TEST_F(EnterTest, ASinglesRowTakesARatingFromOne)
{
    const struct
    {
        COleVariant ttr;
        // The value -1 is what GetLong returns for a null field.
        long stored;  // -1: null
    } cases[] = {{S(1500), 1500}, {S(1), 1}, {S(0), -1}, {N(), -1}};
    // The cases build on each other: the first one creates Adam's row and the later ones update
    // it. The rating 0 thus has to clear the 1 stored by the case before, not merely leave a new
    // row empty.
    for (const auto& c : cases) {
        Set("Persons", 1, {{"TTRValue", c.ttr}});
        EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
        const QList<long> rows = Entrants(200);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(GetLong("CompPlayers", rows[0], "TTRValue"), c.stored) << c.stored;
    }
}

TEST_F(EnterTest, NewRowsAreNotRegisteredWithTheProgramsOwnIdentifier)
{
    EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
    const long row = Entrants(200).value(0);
    EXPECT_TRUE(Get("CompPlayers", row, "PlayerID").ToString().startsWith(QLatin1String("Zor")));
    EXPECT_EQ(GetLong("CompPlayers", row, "Registered"), 0);
}

TEST_F(EnterTest, AbsentKeepsTheRowAndAClassChangeLosesIt)
{
    // Conrad joins so that three rows exist before the changes: one for a player who becomes
    // absent, one for a player who leaves the class and one that stays as it is.
    Set("Persons", 3, {{"PlaysSingle", Yes()}});
    EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
    Set("Persons", 1, {{"Present", Yes(false)}});
    Set("Persons", 2, {{"ClassID", L(11)}});
    // Entering again brings the existing rows up to date: Adam's row is kept and marked absent,
    // Berg's row is removed because he is now in class 11. Two rows are left, but only Conrad
    // counts as a participant.
    EXPECT_TRUE(Enter(200, COMP_TYPE_SINGLES));
    const QList<long> rows = Entrants(200);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(GetLong("CompPlayers", rows[0], "PartID1"), 1);
    EXPECT_EQ(GetLong("CompPlayers", rows[0], "Present"), 0);
    EXPECT_EQ(GetLong("CompPlayers", rows[1], "PartID1"), 3);
    EXPECT_EQ(GetLong("Competitions", 200, "ParticipCnt"), 1);  // the absent one does not count
}

TEST_F(EnterTest, PairsInEitherOrderAreOneRow)
{
    Doubles(1, 2, 10);
    // Entered before as (B, A): the order stays, no second row.
    Row("CompPlayers", 900, 201, 2, 1);
    EXPECT_TRUE(Enter(201, COMP_TYPE_DOUBLES));
    EXPECT_EQ(Entrants(201), QList<long>{900});
    EXPECT_EQ(GetLong("CompPlayers", 900, "PartID1"), 2);
    // The pair's rating is the sum of both partners, 1400 + 1500 = 2900. The name follows the
    // stored order, Berg first, and gives the shared club once.
    EXPECT_EQ(GetLong("CompPlayers", 900, "TTRValue"), 2900);
    EXPECT_EQ(Get("CompPlayers", 900, "Name").ToString(), QStringLiteral("Berg, B. / Adam, A. (TTC Adorf)"));

    // Without a rating of one partner the pair has none.
    Set("Persons", 2, {{"TTRValue", N()}});
    EXPECT_TRUE(Enter(201, COMP_TYPE_DOUBLES));
    EXPECT_EQ(GetLong("CompPlayers", 900, "TTRValue"), -1);
}

TEST_F(EnterTest, MixedAcrossTwoClassesIsEnteredOnce)
{
    // Each partner names the other and gives their own class, so the same pair can be found from
    // class 10 and from class 11.
    Set("Persons", 1, {{"MixedPartnerID", L(4)}, {"MixedClassID", L(10)}});
    Set("Persons", 4, {{"MixedPartnerID", L(1)}, {"MixedClassID", L(11)}});
    EXPECT_TRUE(Enter(202, COMP_TYPE_MIXED, 11));
    const QList<long> rows = Entrants(202);
    ASSERT_EQ(rows.size(), 1);
    // The player of the competition's own class, 10, comes first and the partner from the second
    // class, 11, second.
    EXPECT_EQ(GetLong("CompPlayers", rows[0], "PartID1"), 1);
    EXPECT_EQ(GetLong("CompPlayers", rows[0], "PartID2"), 4);
}

TEST_F(EnterTest, WaitingPairsAreNotEnteredAndTheirRowsStay)
{
    Doubles(1, 2, 10);
    // The pair is entered before it goes on the waiting list, so there is a row whose survival can
    // be checked after the refused second call.
    EXPECT_TRUE(Enter(201, COMP_TYPE_DOUBLES));
    const long row = Entrants(201).value(0);
    Set("Persons", 1, {{"OnDoubleWaitingList", Yes()}});
    Set("Persons", 2, {{"OnDoubleWaitingList", Yes()}});
    // Nobody present and not waiting has a doubles entry now.
    ui.ExpectBox(Expect::Id(IDS_NONE_PRESENT_DOUBLES));
    // Messages are switched on here because the box is part of what is tested; the box has to be
    // announced before the call that shows it.
    EXPECT_FALSE(Enter(201, COMP_TYPE_DOUBLES, 0, true));
    EXPECT_EQ(ui.Texts(),
              QStringList{QStringLiteral("Für den Doppel-Wettbewerb 'Herren Doppel' sind keine Teilnehmer anwesend.")});
    EXPECT_TRUE(Exists("CompPlayers", row));
}

TEST_F(EnterTest, InconsistentPartnersLeaveTheRowsAlone)
{
    // Only Adam names a partner; Berg's record does not name him back, which makes the pair
    // inconsistent.
    Set("Persons", 1, {{"DoublePartnerID", L(2)}, {"DoubleClassID", L(10)}});
    // The dialog is closed with OK but with the choice to correct nothing. Entering then reports
    // the inconsistent partners, returns false and writes no row.
    ui.AnswerDialog<InconsDoubleRequest>(IDOK,
                                         [](InconsDoubleRequest& r) { r.choice = InconsDoubleRequest::kNoCorrection; });
    ui.ExpectBox(Expect::Id(IDS_DOUBLE_PARTNERS_INCONSISTENT));
    EXPECT_FALSE(Enter(201, COMP_TYPE_DOUBLES, 0, true));
    EXPECT_TRUE(Entrants(201).isEmpty());
}

TEST_F(EnterTest, ClassWithoutTheTypeOrWithoutEntrants)
{
    // Class 12 offers singles only. Asking for its doubles fails without a box, even with messages
    // switched on.
    Class(12, "Jugend", true, false, false);
    CCompEntries entries(doc.get());
    EXPECT_FALSE(entries.EnterParticipants(201, COMP_TYPE_DOUBLES, 12, CCompEntries::kNullID, true));
    EXPECT_TRUE(ui.Boxes().isEmpty());
    Comp(203, "Jugend Einzel", COMP_TYPE_SINGLES, 12);
    // Class 12 has no players yet, so the message is that nobody is present. Once Ernst is there
    // but does not play singles, the message changes to nobody registered: the two cases are told
    // apart.
    ui.ExpectBox(Expect::Id(IDS_NONE_PRESENT_SINGLES));
    EXPECT_FALSE(entries.EnterParticipants(203, COMP_TYPE_SINGLES, 12, CCompEntries::kNullID, true));
    // Present, but nobody plays singles: nobody is registered.
    Person(5, "Ernst", "Emil", 1, 12, {{"PlaysSingle", Yes(false)}});
    ui.ExpectBox(
        Expect::Text(QStringLiteral("Für den Einzel-Wettbewerb 'Jugend Einzel' sind keine Teilnehmer registriert.")));
    EXPECT_FALSE(entries.EnterParticipants(203, COMP_TYPE_SINGLES, 12, CCompEntries::kNullID, true));
    EXPECT_TRUE(Entrants(203).isEmpty());
    ui.VerifyAllUsed();
}

TEST_F(EnterTest, ClassChangeMovesRowsOnlyOfCompetitionsNotDrawn)
{
    Comp(210, "Damen Einzel", COMP_TYPE_SINGLES, 11);
    Comp(211, "Damen Doppel", COMP_TYPE_DOUBLES, 11);
    Row("CompPlayers", 900, 200, 1);     // not drawn: moves
    Row("CompPlayers", 901, 201, 1, 2);  // doubles row: another type, stays
    EXPECT_TRUE(true);
    // The class is changed before the recordset is opened, so person already carries class 11 when
    // the entries are updated.
    Set("Persons", 1, {{"ClassID", L(11)}});
    CPersonsSet person(doc.get(), db);
    person.m_strFilter = QStringLiteral("ID = 1");
    person.Open();
    CCompEntries entries(doc.get());
    // The returned list names the competitions whose rows could not be moved. It is empty here, as
    // row 900 goes from competition 200 to 210, the singles of class 11.
    EXPECT_TRUE(entries.UpdateEntriesOfPerson(COMP_TYPE_SINGLES, person).isEmpty());
    EXPECT_EQ(GetLong("CompPlayers", 900, "CompID"), 210);
    EXPECT_EQ(GetLong("CompPlayers", 900, "Registered"), 0);
    EXPECT_EQ(GetLong("CompPlayers", 901, "CompID"), 201);

    // The doubles competition is drawn: its row stays, and the user is told.
    Sub(500, 201, "Gruppe A");
    // Pointing the row at a sub-competition is what makes its competition count as drawn for this
    // test.
    Set("CompPlayers", 901, {{"SubCompID", L(500)}});
    // Doubles go by DoubleClassID, not by ClassID. Class 11 has a doubles competition, 211, so row
    // 901 would have a place to move to and stays only because of the draw.
    Set("Persons", 1, {{"DoubleClassID", L(11)}});
    // The open recordset still holds the values read earlier; without the requery the update would
    // work with the old class.
    person.Requery();
    ui.ExpectBox(Expect::Text(QStringLiteral("Herren Doppel")));
    EXPECT_EQ(entries.UpdateEntriesOfPerson(COMP_TYPE_DOUBLES, person), QList<long>{201});
    EXPECT_EQ(GetLong("CompPlayers", 901, "CompID"), 201);

    // A class without competition of the type: the row of an undrawn one goes.
    Set("Persons", 1, {{"ClassID", N()}});
    person.Requery();
    EXPECT_TRUE(entries.UpdateEntriesOfPerson(COMP_TYPE_SINGLES, person).isEmpty());
    EXPECT_FALSE(Exists("CompPlayers", 900));
}

TEST_F(EnterTest, TeamRatingsOnlyInTeamTournaments)
{
    AddRow(db, "Teams", {{"ID", L(50)}, {"Name", T("Adorf I")}, {"ClassID", L(10)}});
    Row("CompTeams", 900, 200, 50);
    CCompEntries entries(doc.get());
    entries.UpdateTeamTTRValues(0);
    // The value -1 means the field is still null: the call wrote no rating at all, not a rating of
    // 0.
    EXPECT_EQ(GetLong("CompTeams", 900, "TTRValue"), -1);  // individual tournament: nothing

    SetKind(TOURNEY_KIND_TEAM);
    Set("Competitions", 200, {{"CompType", S(COMP_TYPE_TEAM)}, {"TeamPlaySystem", S(0)}});
    for (long id : {1, 2, 4})
        Set("Persons", id, {{"TeamID", L(50)}});
    CCompEntries teamEntries(doc.get());
    teamEntries.UpdateTeamTTRValues(200);
    // The expected rating is worked out with the document's own calculation, for as many players
    // as play system 0 reports. The lambda passes on only the player count from the four values it
    // is given.
    EXPECT_EQ(GetLong("CompTeams", 900, "TTRValue"),
              doc->CalcTeamTTRValue(
                  50,
                  [&] {
                      int g = 0, p = 0, d = 0, m = 0;
                      CMatchesAdmin(doc.get()).TeamGames().GetNumOfGamesAndPlayers(0, g, p, d, m);
                      return p;
                  }(),
                  0));
    // This rules out that both sides agree merely because neither has a rating, as null reads as
    // -1.
    EXPECT_GT(GetLong("CompTeams", 900, "TTRValue"), 0);
}

// A team's rating is the sum of its best players' ratings, as many as its system has singles players; the
// system of three or four players is rated by three.
TEST_F(EnterTest, ATeamIsRatedByAsManyBestPlayersAsItsSystemHasSingles)
{
    SetKind(TOURNEY_KIND_TEAM);
    AddRow(db, "Teams", {{"ID", L(50)}, {"Name", T("Adorf I")}, {"ClassID", L(10)}});
    Row("CompTeams", 900, 200, 50);
    Person(5, "Ernst", "Egon", 1, 10, {{"TTRValue", S(1200)}});
    // The best two add up to 1500 + 1400 = 2900, the best three to 4200 and all four to 5400, so
    // each expected sum reveals how many players were counted.
    for (long id : {1, 2, 4, 5})  // rated 1500, 1400, 1300 and 1200
        Set("Persons", id, {{"TeamID", L(50)}});
    const struct
    {
        int system;
        long rating;
    } cases[] = {
        {0, 2900},                          // two players (Corbillon)
        {1, 4200},                          // three (Swaythling)
        {6, 5400},                          // four (Werner Scheffler)
        {PLAY_SYSTEM_THREE_OR_FOUR, 4200},  // four, rated by three
    };
    for (const auto& c : cases) {
        // One team row is rated again under each system, so every case must replace the rating
        // left by the one before.
        Set("Competitions", 200, {{"CompType", S(COMP_TYPE_TEAM)}, {"TeamPlaySystem", S(c.system)}});
        CCompEntries(doc.get()).UpdateTeamTTRValues(200);
        EXPECT_EQ(GetLong("CompTeams", 900, "TTRValue"), c.rating) << "system " << c.system;
    }
}

TEST_F(EnterTest, StoredNamesFollowTheNamingRules)
{
    Row("CompPlayers", 900, 200, 1, 0, {{"Name", T("alt")}});
    Row("CompPlayers", 901, 201, 1, 2, {{"Name", T("alt")}});
    // The row of a player deleted since.
    AddRow(db, "Persons", {{"ID", L(77)}, {"Name", T("Weg")}});
    // Person 77 still exists when this row is written and is deleted afterwards by plain SQL,
    // which leaves the row pointing at nobody.
    Row("CompPlayers", 902, 200, 77, 0, {{"Name", T("unbekannt")}});
    db->GetConnection().Exec(QStringLiteral("DELETE FROM Persons WHERE ID = 77"));
    CCompEntries entries(doc.get());
    // Names are rebuilt from the persons: singles with the full first name, pairs with initials. A
    // row whose person cannot be found keeps its stored name, and the update still succeeds.
    EXPECT_TRUE(entries.UpdateEntryNames());
    EXPECT_EQ(Get("CompPlayers", 900, "Name").ToString(), QStringLiteral("Adam, Anton (TTC Adorf)"));
    EXPECT_EQ(Get("CompPlayers", 901, "Name").ToString(), QStringLiteral("Adam, A. / Berg, B. (TTC Adorf)"));
    EXPECT_EQ(Get("CompPlayers", 902, "Name").ToString(), QStringLiteral("unbekannt"));
}

}  // namespace
