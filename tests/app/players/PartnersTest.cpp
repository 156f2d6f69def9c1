// Partners of doubles and mixed: the candidates of a partner box, the entry
// states that lock it, carrying a partner change over to every person it
// touches, the checks of an edited class cell and what follows the store of
// a row, the class and club assignment, and the partner commands.

#include "players/AssignPartnersRequest.h"
#include "players/ClassClubAssignment.h"
#include "players/EntryCellEdits.h"
#include "players/PartnerArea.h"
#include "players/PartnerChanges.h"
#include "players/PartnerCommands.h"

#include "app/competitions/EntriesTestUtil.h"

#include "docview/ViewBase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "stringids/indivplayers.h"
#include "stringids/partners.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using namespace players;
using zortest::Expect;

// A bare view that takes the place of a window on the document. It keeps what the document
// broadcasts, so a test can check that a command announced its change as well as wrote it.
class PartnerHints : public CViewBase
{
public:
    // Sender and object are dropped. Hints are appended in the order of their arrival, so a test
    // can count them as well as look for one.
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

// Herren (10: doubles, mixed with Damen 11), Damen (11), Jugend (12: singles only).
class PartnersTest : public EntriesTest
{
protected:
    // The fixture has two doubles pairs, 101/102 and 103/104, which leaves 105 as the one free
    // player of Herren. Nobody has a mixed partner. The numbers expected in the tests below follow
    // from this, so a person or pair added here changes candidate lists and counts. The spy joins
    // last, so nothing announced while the rows are written ends up in its hints.
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Nord");
        Club(2, "SV Süd");
        Class(10, "Herren", true, true, true);
        Class(11, "Damen", true, true, true);
        Class(12, "Jugend", true, false, false);
        Comp(20, "Herren-Doppel", COMP_TYPE_DOUBLES, 10);
        Comp(21, "Mixed", COMP_TYPE_MIXED, 10, {{"ClassID2", L(11)}});
        Person(101, "Adler", "Arne", 1, 10, {{"PlaysDouble", Yes()}});
        Person(102, "Bauer", "Bernd", 1, 10, {{"PlaysDouble", Yes()}});
        Person(103, "Clausen", "Carl", 2, 10, {{"PlaysDouble", Yes()}});
        Person(104, "Dorn", "Dirk", 2, 10, {{"PlaysDouble", Yes()}});
        Person(105, "Ernst", "Egon", 2, 10);
        Person(201, "Frank", "Frida", 1, 11, {{"PlaysMixed", Yes()}});
        Person(202, "Graf", "Gesa", 2, 11);
        Person(301, "Huber", "Hans", 1, 12);
        Doubles(101, 102, 10);
        Doubles(103, 104, 10);
        doc->AddView(&spy);
    }
    // The document holds a pointer to the spy, so the view is taken off before the base class
    // tears down. VerifyAllUsed then fails a test whose scripted answer was never asked for; that
    // is how a missing question is noticed.
    void TearDown() override
    {
        doc->RemoveView(&spy);
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    // NULL and 0 both read as false, so a test using this cannot tell a cleared flag from one
    // never written.
    bool Flag(long id, const char* field)
    {
        const COleVariant v = Get("Persons", id, field);
        return !v.IsNull() && v.ToLong() != 0;
    }
    // Keeps the order of the list, so comparing the result with a QList checks the order of the
    // candidates too.
    QList<long> CandidateIds(const QList<PartnerCandidate>& list)
    {
        QList<long> ids;
        for (const PartnerCandidate& c : list)
            ids << c.id;
        return ids;
    }
    // Reads the row at the moment of the call, so a Set just before it counts. The check is not
    // fatal: for an unknown id the test is marked as failed but goes on with a default person.
    PartnerPerson Read(long id)
    {
        PartnerPerson p;
        EXPECT_TRUE(CPartnerArea(doc.get()).ReadPerson(id, p));
        return p;
    }

    // A member of the fixture, so its hints outlive a TearDown and SetUp called inside a test;
    // clear them before counting.
    PartnerHints spy;
};

// --- The partner boxes ---------------------------------------------------------------------

TEST_F(PartnersTest, DoublesCandidatesAreTheFreeOthersOfTheClassAndTheCurrentPartner)
{
    CPartnerArea area(doc.get());
    EXPECT_EQ(CandidateIds(area.DoubleCandidates(Read(101))), (QList<long>{102, 105}))
        << "not himself, not 103/104 (paired), not Damen or Jugend";
    // All four other Herren are paired, 101 with 102 and 103 with 104, and 105 himself does not
    // count, so nothing is left.
    EXPECT_EQ(CandidateIds(area.DoubleCandidates(Read(105))), (QList<long>{}))
        << "a player without partner sees only the other free players";
    // A pair class other than the own class gives that class's free players.
    Set("Persons", 301, {{"DoubleClassID", L(11)}});
    // 301 belongs to Jugend (12), but his DoubleClassID of 11 decides, so he is offered the two
    // Damen. Neither was entered for doubles in SetUp: being free is enough, playing doubles
    // already is not required.
    EXPECT_EQ(CandidateIds(area.DoubleCandidates(Read(301))), (QList<long>{201, 202}));
    const QList<PartnerCandidate> all = area.AllPersons();
    // Five Herren, two Damen and one Jugend. This has to be an ASSERT because first() below must
    // not run on an empty list.
    ASSERT_EQ(all.size(), 8);
    EXPECT_EQ(all.first().text, QStringLiteral("Adler, Arne (TTC Nord)"));
}

TEST_F(PartnersTest, MixedCandidatesComeFromTheOtherClassOfTheMixedCompetition)
{
    CPartnerArea area(doc.get());
    EXPECT_EQ(CandidateIds(area.MixedCandidates(Read(101))), (QList<long>{201, 202}));
    // Competition 21 names Herren as ClassID and Damen as ClassID2, and the pair is found from
    // either side. All five Herren appear although four have a doubles partner, since only a mixed
    // partner would bind them here.
    EXPECT_EQ(CandidateIds(area.MixedCandidates(Read(201))), (QList<long>{101, 102, 103, 104, 105}));
    EXPECT_EQ(CandidateIds(area.MixedCandidates(Read(301))), (QList<long>{})) << "Jugend has no mixed";
}

// A class without a mixed competition of its own borrows the pair class of the nearest class of its group at
// its stage or below that runs one.
TEST_F(PartnersTest, TheMixedPairClassComesFromTheNearestStageAtOrBelow)
{
    // GroupCode 0 holds the Herren classes at stages 1 to 4 (10, 13, 14, 16), GroupCode 1 the
    // Damen classes 11 and 15. Jugend gets a group of its own, so it has nobody to borrow from.
    Set("Classes", 10, {{"GroupCode", S(0)}, {"Stage", S(1)}});
    Set("Classes", 11, {{"GroupCode", S(1)}, {"Stage", S(1)}});
    Set("Classes", 12, {{"GroupCode", S(13)}, {"Stage", S(1)}});
    Class(13, "Herren B", true, true, false);
    Set("Classes", 13, {{"GroupCode", S(0)}, {"Stage", S(2)}});
    Class(14, "Herren C");
    Set("Classes", 14, {{"GroupCode", S(0)}, {"Stage", S(3)}});
    Class(15, "Damen C");
    Set("Classes", 15, {{"GroupCode", S(1)}, {"Stage", S(3)}});
    // With this, mixed runs at stage 1 (10 with 11) and at stage 3 (14 with 15). Class 16 at stage
    // 4 could borrow from both and must take the nearer one, stage 3, giving 15. Class 13 at stage
    // 2 must not look up to stage 3, so it gets 11 from stage 1.
    Comp(22, "Mixed C", COMP_TYPE_MIXED, 14, {{"ClassID2", L(15)}});
    Class(16, "Herren D", true, true, false);
    Set("Classes", 16, {{"GroupCode", S(0)}, {"Stage", S(4)}});
    const struct
    {
        const char* what;
        long cls;
        long pair;
    } cases[] = {
        {"its own mixed", 10, 11},
        {"the women's side", 11, 10},
        {"stage 2 borrows stage 1", 13, 11},
        {"its own stage before a lower one", 14, 15},
        {"the highest stage below", 16, 15},
        {"another group runs none", 12, 0},
        {"no class", 0, 0},
    };
    CPartnerArea area(doc.get());
    for (const auto& c : cases)
        EXPECT_EQ(area.FindMixedPartnerClass(c.cls), c.pair) << c.what;
}

TEST_F(PartnersTest, EntryStatesLockTheBoxOnceTheCompetitionStarted)
{
    struct Case
    {
        const char* what;
        long person;
        int status;  // of the doubles competition; 0 none
        // The expected entry state; -1 means the person's class runs no such competition, which is
        // different from one that has not started.
        int state;
        PartnerBoxLook look;
    };
    const Case cases[] = {
        {"class without doubles", 301, 0, -1, {false, false}},
        {"not started", 101, 0, COMP_STATUS_NOT_STARTED, {true, false}},
        {"started: locked, unlock offered", 101, COMP_STATUS_STARTED, COMP_STATUS_STARTED, {false, true}},
        {"finished: locked for good", 101, COMP_STATUS_FINISHED, COMP_STATUS_FINISHED, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A status of 0 is written as NULL, so the second case also shows that a competition
        // without a status counts as not started.
        Set("Competitions", 20, {{"Status", c.status ? S(c.status) : N()}});
        // A new area for each case, because it caches the status per class. A shared one would
        // still answer "not started" for Herren after the status was set to started.
        CPartnerArea area(doc.get());
        const int state = area.DoubleEntryState(Read(c.person));
        EXPECT_EQ(state, c.state);
        const PartnerBoxLook look = PartnerBoxLookOf(state);
        EXPECT_EQ(look.enabled, c.look.enabled);
        EXPECT_EQ(look.unlockShown, c.look.unlockShown);
    }
}

TEST_F(PartnersTest, EntryStatesAreCachedPerClassUntilReset)
{
    CPartnerArea area(doc.get());
    EXPECT_EQ(area.DoubleEntryState(Read(101)), COMP_STATUS_NOT_STARTED);
    // Written straight to the file, past the area, which therefore goes on answering from its
    // cache until ResetEntryState is called.
    Set("Competitions", 20, {{"Status", S(COMP_STATUS_STARTED)}});
    EXPECT_EQ(area.DoubleEntryState(Read(102)), COMP_STATUS_NOT_STARTED) << "same class: the cached status";
    area.ResetEntryState(COMP_TYPE_DOUBLES);
    EXPECT_EQ(area.DoubleEntryState(Read(102)), COMP_STATUS_STARTED);
    // Still not started although the doubles of the same class have begun: the state belongs to
    // the class and the competition type together.
    EXPECT_EQ(area.MixedEntryState(Read(101)), COMP_STATUS_NOT_STARTED);
    EXPECT_EQ(area.MixedEntryState(Read(301)), -1);
}

// --- Carrying a partner change over ---------------------------------------------------------

TEST_F(PartnersTest, ReplacingAPartnerDetachesTheOldOneAndAttachesTheNewOneOnBothRows)
{
    // 101 leaves 102 for 105. The last argument says whether the old partner's entry goes as well;
    // false keeps him playing.
    CPartnerChanges changes(doc.get());
    const PartnerOutcome o = changes.Apply(101, COMP_TYPE_DOUBLES, 105, false);
    EXPECT_FALSE(o.refused);
    // The old partner X loses the link and the waiting list but keeps playing doubles.
    EXPECT_EQ(GetLong("Persons", 102, "DoublePartnerID"), -1);
    // An unset field reads as -1 through GetLong, so -1 stands for "no class" and "no partner"
    // throughout these tests.
    EXPECT_EQ(GetLong("Persons", 102, "DoubleClassID"), -1);
    EXPECT_TRUE(Flag(102, "PlaysDouble"));
    EXPECT_FALSE(Flag(102, "OnDoubleWaitingList"));
    // The new partner Y and the person point at each other in the person's class.
    EXPECT_EQ(GetLong("Persons", 105, "DoublePartnerID"), 101);
    EXPECT_EQ(GetLong("Persons", 105, "DoubleClassID"), 10);
    EXPECT_TRUE(Flag(105, "PlaysDouble"));
    EXPECT_EQ(GetLong("Persons", 101, "DoublePartnerID"), 105);
    EXPECT_EQ(GetLong("Persons", 101, "DoubleClassID"), 10);
    // Compared as sets because the order of the changed ids is not part of the rule. All three
    // rows must be named, the old partner's included, or a caller would not know to refresh it.
    EXPECT_EQ(QSet<long>(o.changed.cbegin(), o.changed.cend()), (QSet<long>{101, 102, 105}));
}

TEST_F(PartnersTest, EveryPartnerChangeLeavesOnlyMutualLinks)
{
    struct Case
    {
        const char* what;
        long person;
        // The new partner's id; 0 takes the partner away without a new one.
        long next;
        bool clear;
        bool oldPlays;  // the old partner still plays doubles afterwards
    };
    const Case cases[] = {
        {"partner removed, entry kept", 101, 0, false, true},
        {"partner removed with the entry", 101, 0, true, false},
        {"taking someone else's partner", 101, 104, false, true},
        {"the same partner again", 101, 102, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the original pairs, so the fixture is rebuilt by hand. The extra
        // TearDown and SetUp stay balanced with the ones the framework calls around the test.
        TearDown();
        SetUp();
        CPartnerChanges(doc.get()).Apply(c.person, COMP_TYPE_DOUBLES, c.next, c.clear);
        // Looks at every person, not just the ones named in the case. When 101 takes 104, both 102
        // and 103 lose their partner, and a link left on 103 would point at 104, who now points at
        // 101.
        for (long id : Ids("Persons")) {
            const long partner = GetLong("Persons", id, "DoublePartnerID");
            if (partner > 0) {
                EXPECT_EQ(GetLong("Persons", partner, "DoublePartnerID"), id) << id << " points at " << partner;
            }
        }
        // 102 is the old partner in each case. In the last one he is also the new partner, and
        // naming him again must not cost him his entry.
        EXPECT_EQ(Flag(102, "PlaysDouble"), c.oldPlays);
    }
}

TEST_F(PartnersTest, ANamesakeInThePairsClassRefusesThePartnerAndChangesNothing)
{
    // Same name, first name, club and class as 105, so a pair with 105 in Herren would be
    // ambiguous. The snapshot is taken after this row is added, so it shows only what Apply does.
    Person(106, "Ernst", "Egon", 2, 10);  // a second Egon Ernst of SV Süd in Herren
    const QStringList before = Snapshot({"Persons"});
    ui.Answer(IDOK, Expect::Id(IDS_IP_DUPLICATE_IN_CLASS));
    const PartnerOutcome o = CPartnerChanges(doc.get()).Apply(101, COMP_TYPE_DOUBLES, 105, false);
    EXPECT_TRUE(o.refused);
    EXPECT_EQ(Snapshot({"Persons"}), before) << "the old partner stays attached";
}

TEST_F(PartnersTest, AMixedPairNamesEachOthersClass)
{
    // In a mixed pair each row stores the class of the other: 101 gets 11 and 202 gets 10. In a
    // doubles pair both rows carry the same class. 202 was not entered for mixed in SetUp and is
    // entered by the pairing.
    CPartnerChanges(doc.get()).Apply(101, COMP_TYPE_MIXED, 202, false);
    EXPECT_EQ(GetLong("Persons", 101, "MixedPartnerID"), 202);
    EXPECT_EQ(GetLong("Persons", 101, "MixedClassID"), 11);
    EXPECT_EQ(GetLong("Persons", 202, "MixedPartnerID"), 101);
    EXPECT_EQ(GetLong("Persons", 202, "MixedClassID"), 10);
    EXPECT_TRUE(Flag(202, "PlaysMixed"));
}

// --- The edited class cell and the store of a row --------------------------------------------

ClassCellEdit CellEdit(const char* text, const char* old, bool partner = false)
{
    // Sets up an edit as the cell check receives it: the typed text, the text before it, and the
    // class names it may resolve to with their ids. A name outside this list, such as "Senioren",
    // counts as no class.
    ClassCellEdit e;
    e.text = QString::fromUtf8(text);
    e.oldText = QString::fromUtf8(old);
    e.classes = {{QStringLiteral("Herren"), 10}, {QStringLiteral("Damen"), 11}, {QStringLiteral("Jugend"), 12}};
    e.storedPerson = true;
    e.hasPartner = partner;
    e.participant = QStringLiteral("Adler, Arne");
    return e;
}

TEST_F(PartnersTest, AClassCellNamingNoClassIsRefused)
{
    CEntryChecks checks(doc.get());
    ui.Answer(IDOK, Expect::Text(QStringLiteral("Unerlaubte Klasse: 'Senioren'")));
    const ClassCellResult r = CEntryCellEdits(doc.get(), checks).CheckClassCell(CellEdit("Senioren", "Herren"));
    EXPECT_EQ(r.answer, -1);
}

TEST_F(PartnersTest, AClassCellChangeOfAPersonWithPartnerAsks)
{
    struct Case
    {
        int answer;
        int result;
        const char* text;
    };
    // Yes accepts the new text with answer 0. No gives -1 and hands back the old text, so the cell
    // can be reset from the result.
    for (const Case c : {Case{IDYES, 0, "Jugend"}, Case{IDNO, -1, "Herren"}}) {
        SCOPED_TRACE(c.answer);
        CEntryChecks checks(doc.get());
        ui.Answer(c.answer, Expect::Id(IDS_PT_PARTNER_CLASS_CHANGE));
        const ClassCellResult r = CEntryCellEdits(doc.get(), checks).CheckClassCell(CellEdit("Jugend", "Herren", true));
        EXPECT_EQ(r.answer, c.result);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        if (c.answer == IDYES) {
            // offers tells which types the new class runs, clearType which check boxes of the row
            // must be emptied because it does not run them. Jugend runs singles only, so doubles
            // and mixed are cleared.
            EXPECT_TRUE(r.offers[COMP_TYPE_SINGLES]);
            EXPECT_FALSE(r.offers[COMP_TYPE_DOUBLES]);
            EXPECT_TRUE(r.clearType[COMP_TYPE_DOUBLES]) << "Jugend runs no doubles: the cell is unchecked";
            EXPECT_TRUE(r.clearType[COMP_TYPE_MIXED]);
            EXPECT_FALSE(r.clearType[COMP_TYPE_SINGLES]);
        }
    }
}

TEST_F(PartnersTest, AStartedOldOrNewClassAsksBeforeTheCellChanges)
{
    // A finished competition counts as begun, so it brings up the same question as a started one.
    Set("Competitions", 20, {{"Status", S(COMP_STATUS_FINISHED)}});
    CEntryChecks checks(doc.get());
    ui.Answer(IDNO, Expect::Text(QStringLiteral("bisherigen Klasse 'Herren' hat schon begonnen")));
    ClassCellResult r = CEntryCellEdits(doc.get(), checks).CheckClassCell(CellEdit("Damen", "Herren"));
    // Unlike No to the partner question, No here gives 0, not -1. The refusal shows only in the
    // text, which is the old class again, so a caller must take the text from the result and not
    // go by the answer alone.
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.text, QStringLiteral("Herren")) << "No keeps the old class";
    ui.Answer(IDNO, Expect::Text(QStringLiteral(
                        "selektierten Klasse 'Herren' hat schon begonnen oder ist bereits abgeschlossen")));
    r = CEntryCellEdits(doc.get(), checks).CheckClassCell(CellEdit("Herren", "Damen"));
    EXPECT_EQ(r.text, QStringLiteral("Damen"));
}

TEST_F(PartnersTest, ATypeCellNeedsAClassThatRunsIt)
{
    CEntryChecks checks(doc.get());
    CEntryCellEdits edits(doc.get(), checks);
    ui.Answer(IDOK, Expect::Id(IDS_IP_CLASS_FIRST));
    EXPECT_EQ(edits.CheckCompTypeCell(0, COMP_TYPE_SINGLES, true, true), -1);
    // No message is scripted for this call: without a class a type may not be checked, but
    // unchecking it needs no class.
    EXPECT_EQ(edits.CheckCompTypeCell(0, COMP_TYPE_SINGLES, false, true), 0) << "unchecking is allowed";
    ui.Answer(IDOK, Expect::Id(IDS_IP_NO_COMP_TYPE));
    EXPECT_EQ(edits.CheckCompTypeCell(12, COMP_TYPE_DOUBLES, true, false), -1);
    EXPECT_EQ(edits.CheckCompTypeCell(10, COMP_TYPE_DOUBLES, true, false), 0);
}

TEST_F(PartnersTest, AClassChangeRemovesThePartnerOnBothPersonsAfterTheStore)
{
    // AfterRowStored works on the row as it is in the file and is told the class before the edit
    // (10). The new class must therefore be written first, or there would be no change to follow
    // up.
    Set("Persons", 101, {{"ClassID", L(11)}});  // the row as stored: Herren -> Damen
    CEntryChecks checks(doc.get());
    const RowStoreFollowUp f = CEntryCellEdits(doc.get(), checks).AfterRowStored(101, 10, -1);
    EXPECT_TRUE(f.partnerRemoved);
    // Lists only the other person's row. 101 also loses his link, but he is the row just stored
    // and is not named.
    EXPECT_EQ(f.changed, QList<long>{102});
    EXPECT_EQ(GetLong("Persons", 101, "DoublePartnerID"), -1);
    EXPECT_EQ(GetLong("Persons", 102, "DoublePartnerID"), -1);
    EXPECT_TRUE(Flag(102, "PlaysDouble")) << "the partner keeps his entry while the person still plays";
    EXPECT_TRUE(Flag(101, "PlaysDouble")) << "Damen runs doubles";
}

TEST_F(PartnersTest, ClearingDoublesInTheRowTakesThePartnersEntryToo)
{
    // The class stays 10 and only the entry goes. Here the partner loses his entry as well,
    // whereas after a class change he keeps it.
    Set("Persons", 101, {{"PlaysDouble", Yes(false)}});
    CEntryChecks checks(doc.get());
    CEntryCellEdits(doc.get(), checks).AfterRowStored(101, 10, -1);
    EXPECT_EQ(GetLong("Persons", 102, "DoublePartnerID"), -1);
    EXPECT_FALSE(Flag(102, "PlaysDouble"));
}

TEST_F(PartnersTest, APersonWithoutClassStopsPlayingSinglesAndPaymentOffersAReceipt)
{
    Set("Persons", 105, {{"ClassID", N()}, {"OnSingleWaitingList", Yes()}, {"Paid", Yes()}});
    CEntryChecks checks(doc.get());
    // The last argument is the paid state before the edit. Going from 0 to paid offers a receipt;
    // the second call below passes 1, so nothing has changed and no offer follows.
    const RowStoreFollowUp f = CEntryCellEdits(doc.get(), checks).AfterRowStored(105, 10, 0);
    EXPECT_FALSE(Flag(105, "PlaysSingle"));
    EXPECT_FALSE(Flag(105, "OnSingleWaitingList"));
    EXPECT_TRUE(f.offerReceipt);
    EXPECT_FALSE(CEntryCellEdits(doc.get(), checks).AfterRowStored(105, 0, 1).offerReceipt)
        << "who had paid already gets no offer";
    EXPECT_TRUE(PaidMakesPresent(QStringLiteral("1")));
    EXPECT_FALSE(PaidMakesPresent(QStringLiteral("0")));
}

// --- Class and club assignment -----------------------------------------------------------------

TEST_F(PartnersTest, AClassWithoutMixedClearsPlaysMixed)
{
    Set("Persons", 201, {{"Present", Yes(false)}});
    const AssignRun run = CClassClubAssignment(doc.get()).SetClass({201}, 12);
    EXPECT_EQ(GetLong("Persons", 201, "ClassID"), 12);
    EXPECT_FALSE(Flag(201, "PlaysMixed"));
    EXPECT_TRUE(Flag(201, "PlaysSingle"));
    EXPECT_TRUE(spy.hints.contains(hint::Participants));
}

TEST_F(PartnersTest, MovingAPersonWithPartnerAsksAndDetachesBothSides)
{
    // The mixed link is written on both rows, each with the other's class, so 101 now has two
    // partners, 102 in doubles and 201 in mixed. One question is scripted for both of them.
    Set("Persons", 101, {{"MixedPartnerID", L(201)}, {"MixedClassID", L(11)}});
    Set("Persons", 201, {{"MixedPartnerID", L(101)}, {"MixedClassID", L(10)}});
    ui.Answer(IDYES, Expect::Id(IDS_PT_PARTNER_CLASS_CHANGE));
    const AssignRun run = CClassClubAssignment(doc.get()).SetClass({101}, 11);
    EXPECT_EQ(QSet<long>(run.changed.cbegin(), run.changed.cend()), (QSet<long>{101, 102, 201}));
    for (long id : {101L, 102L, 201L}) {
        EXPECT_EQ(GetLong("Persons", id, "DoublePartnerID"), -1) << id;
        EXPECT_EQ(GetLong("Persons", id, "MixedPartnerID"), -1) << id;
    }
    EXPECT_TRUE(Flag(102, "PlaysDouble"));
}

// The questions of a class change come in their order: the old class started, the new class started, then the
// partners that must go.
TEST_F(PartnersTest, TheQuestionsOfAClassChangeComeInTheirOrder)
{
    Set("Competitions", 20, {{"Status", S(COMP_STATUS_STARTED)}});
    // A singles competition, although 101 is paired in doubles and the old class has begun with
    // its doubles: any type that has started in the class is enough for the question.
    Comp(22, "Damen Einzel", COMP_TYPE_SINGLES, 11, {{"Status", S(COMP_STATUS_STARTED)}});
    ui.Answer(IDYES, Expect::Text(QStringLiteral("der bisherigen Klasse 'Herren' hat schon begonnen")));
    ui.Answer(IDYES, Expect::Text(QStringLiteral("der selektierten Klasse 'Damen' hat schon begonnen")));
    ui.Answer(IDYES, Expect::Id(IDS_PT_PARTNER_CLASS_CHANGE));
    const AssignRun run = CClassClubAssignment(doc.get()).SetClass({101}, 11);
    EXPECT_FALSE(run.stopped);
    EXPECT_EQ(GetLong("Persons", 101, "ClassID"), 11);
}

TEST_F(PartnersTest, ACancelledClassAssignmentKeepsAndAnnouncesTheRowsItChanged)
{
    // 105 has no partner and moves without a question; 101 asks, and Cancel stops the run.
    ui.Answer(IDCANCEL, Expect::Id(IDS_PT_PARTNER_CLASS_CHANGE));
    // The order of the ids matters: 105 is done before 101 asks, and 102 comes after the stop and
    // is not touched. What was written before Cancel is kept, not rolled back.
    const AssignRun run = CClassClubAssignment(doc.get()).SetClass({105, 101, 102}, 11);
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.changed, QList<long>{105});
    EXPECT_EQ(GetLong("Persons", 105, "ClassID"), 11);
    EXPECT_EQ(GetLong("Persons", 101, "ClassID"), 10);
    EXPECT_EQ(GetLong("Persons", 102, "ClassID"), 10);
    EXPECT_TRUE(spy.hints.contains(hint::Participants)) << "the changed row is announced after Cancel";
    // The low four bits of a message box type hold its buttons; the mask removes icon and other
    // flags. Cancel has to be among them, because No alone could not end the whole run.
    EXPECT_EQ(ui.Boxes().last().type & 0xF, MB_YESNOCANCEL);
}

TEST_F(PartnersTest, TheClassAPersonHasAlreadyAsksNothing)
{
    const QStringList before = Snapshot({"Persons"});
    // Both persons have a partner, so a real change of class would bring up the partner question.
    // No answer is scripted, as staying in Herren must not ask.
    const AssignRun run = CClassClubAssignment(doc.get()).SetClass({101, 102}, 10);
    EXPECT_TRUE(run.changed.isEmpty());
    EXPECT_EQ(Snapshot({"Persons"}), before);
}

TEST_F(PartnersTest, ClearingTheClassGivesUpEveryEntry)
{
    Set("Persons", 105, {{"OnSingleWaitingList", Yes()}});
    CClassClubAssignment(doc.get()).ClearClass({105});
    EXPECT_EQ(GetLong("Persons", 105, "ClassID"), -1);
    for (const char* field : {"PlaysSingle", "PlaysDouble", "PlaysMixed", "OnSingleWaitingList"})
        EXPECT_FALSE(Flag(105, field)) << field;
}

TEST_F(PartnersTest, SettingAClubSkipsRowsThatHaveItAndRenamesTheEntries)
{
    // A doubles entry of 103 and 104 with an outdated name. Its Registered flag is the evidence
    // used below: it is reset when the entry is renamed after the change of club.
    Row("CompPlayers", 501, 20, 103, 104, {{"Name", T("alt")}, {"Registered", Yes()}});
    const AssignRun run = CClassClubAssignment(doc.get()).SetClub({101, 103}, 1);
    EXPECT_EQ(run.changed, QList<long>{103});
    // Only rows that have the club already: nothing written, the hint published all the same.
    spy.hints.clear();
    const AssignRun same = CClassClubAssignment(doc.get()).SetClub({101, 103}, 1);
    EXPECT_TRUE(same.changed.isEmpty());
    ASSERT_EQ(spy.hints.size(), 1);
    // Hints are bit flags that can be combined, so the bit is tested and the value is not
    // compared.
    EXPECT_TRUE(spy.hints.first() & hint::Participants);
    EXPECT_EQ(GetLong("Persons", 103, "ClubID"), 1);
    EXPECT_FALSE(Get("CompPlayers", 501, "Registered").ToLong() != 0) << "the entry's name was rewritten";
    CClassClubAssignment(doc.get()).ClearClub({103});
    EXPECT_EQ(GetLong("Persons", 103, "ClubID"), -1);
}

// --- The partner commands --------------------------------------------------------------------

TEST_F(PartnersTest, TheCommandsClassComesFromTheBarOrThePerson)
{
    CPartnerCommands commands(doc.get());
    EXPECT_EQ(commands.DoubleClasses(11, 101).first, 11);
    // The bar passes 1 here, which does not count as a class, so the class of the person, 10, is
    // used.
    EXPECT_EQ(commands.DoubleClasses(1, 101).first, 10) << "\"Alle Klassen\" names no class";
    Set("Persons", 301, {{"DoubleClassID", L(11)}});
    // The person's own doubles class (11) comes before his class (12) when the bar names none.
    EXPECT_EQ(commands.DoubleClasses(0, 301).first, 11);
    const PartnerClasses mixed = commands.MixedClasses(0, 201);
    EXPECT_EQ(mixed.first, 11);
    EXPECT_EQ(mixed.second, 10);
    // Nobody has the id 1301, so no class is found and the command stays disabled.
    EXPECT_FALSE(commands.Enabled(COMP_TYPE_DOUBLES, commands.DoubleClasses(0, 301 + 1000)));
    EXPECT_FALSE(commands.Enabled(COMP_TYPE_DOUBLES, {12, 0}));
}

// The menu offers the mixed commands when the class of the bar, else the person's mixed class, else his
// class, runs mixed: a second class of the pair is not asked for there.
TEST_F(PartnersTest, TheMixedCommandsAreOfferedByTheOneClassThatRunsMixed)
{
    Class(13, "Senioren", false, false, true);  // runs mixed, but no mixed competition pairs it
    Person(401, "Iske", "Ida", 1, 13);
    // 202 is in Damen, which runs mixed, but her mixed class is now Jugend, which does not. The
    // mixed class comes first, so she is not offered the commands.
    Set("Persons", 202, {{"MixedClassID", L(12)}});
    struct Case
    {
        const char* what;
        long bar, person;
        bool offered;
    };
    const Case cases[] = {
        {"the bar's class runs mixed", 10, 301, true},
        {"the bar's class does not", 12, 101, false},
        {"the person's class runs mixed", 0, 101, true},
        {"the person's class does not", 0, 301, false},
        {"the person's mixed class decides", 0, 202, false},
        {"a class without a pair", 0, 401, true},
        {"no such person", 0, 999, false},
    };
    // The class in the bar beats the person in both directions: 301 is offered mixed through
    // Herren, and 101 is refused it through Jugend. Only with the bar at 0 is the person looked
    // at.
    CPartnerCommands commands(doc.get());
    for (const Case& c : cases)
        EXPECT_EQ(commands.CommandsOffered(COMP_TYPE_MIXED, c.bar, c.person), c.offered) << c.what;
    EXPECT_TRUE(commands.CommandsOffered(COMP_TYPE_DOUBLES, 0, 101));
    EXPECT_FALSE(commands.CommandsOffered(COMP_TYPE_DOUBLES, 0, 301));
}

TEST_F(PartnersTest, TheConsistencyCommandTellsItsResult)
{
    ui.Answer(IDOK, Expect::Text(QStringLiteral("Die Doppelpartner im Wettbewerb 'Herren' sind konsistent.")));
    // Doubles need one class, so the second is 0; the mixed call below passes both, and its
    // message names both.
    EXPECT_EQ(CPartnerCommands(doc.get()).CheckConsistency(COMP_TYPE_DOUBLES, {10, 0}),
              CCompEntries::PARTNERS_CONSISTENT);
    ui.Answer(IDOK,
              Expect::Text(QStringLiteral("Für den Mixed-Wettbewerb 'Herren/Damen' sind keine Teilnehmer anwesend.")));
    EXPECT_EQ(CPartnerCommands(doc.get()).CheckConsistency(COMP_TYPE_MIXED, {10, 11}), CCompEntries::PARTNERS_NONE);
}

TEST_F(PartnersTest, TheAssignmentStoresTheChosenPairsTogether)
{
    // The callback stands in for the user: it sees the request as filled from the file and changes
    // it before OK. pairFirst and pairSecond belong together by index, so both must keep the same
    // length.
    ui.AnswerDialog<AssignPartnersRequest>(IDOK, [](AssignPartnersRequest& r) {
        EXPECT_EQ(r.classNames, QStringList{QStringLiteral("Herren")});
        EXPECT_EQ(r.firstIds, (QList<int>{101, 102, 103, 104, 105}));
        EXPECT_EQ(r.pairFirst, (QList<int>{101, 103}));
        EXPECT_EQ(r.pairSecond, (QList<int>{102, 104}));
        // 101 with 105; 103 and 104 split; a stranger (Damen) is not paired.
        r.pairFirst = {101, 102};
        // 201 is not among the listed players of Herren, so the pair 102/201 is dropped while
        // 101/105 is still stored.
        r.pairSecond = {105, 201};
    });
    QList<long> changed;
    ASSERT_TRUE(CPartnerCommands(doc.get()).AssignPartners(COMP_TYPE_DOUBLES, {10, 0}, &changed));
    EXPECT_EQ(GetLong("Persons", 101, "DoublePartnerID"), 105);
    EXPECT_EQ(GetLong("Persons", 105, "DoublePartnerID"), 101);
    EXPECT_EQ(GetLong("Persons", 105, "DoubleClassID"), 10);
    // The lists replace the former pairs as a whole. Whoever is in no stored pair loses the
    // partner and the doubles entry too: 103 and 104 because they were left out, 102 because his
    // pair was dropped.
    for (long id : {102L, 103L, 104L}) {
        EXPECT_EQ(GetLong("Persons", id, "DoublePartnerID"), -1) << id;
        EXPECT_FALSE(Flag(id, "PlaysDouble")) << id;
    }
    EXPECT_EQ(GetLong("Persons", 201, "DoublePartnerID"), -1);
}

TEST_F(PartnersTest, AStartedCompetitionAsksBeforeTheAssignment)
{
    Set("Competitions", 20, {{"Status", S(COMP_STATUS_STARTED)}});
    const QStringList before = Snapshot({"Persons"});
    // No ends the command before the dialog opens, so no dialog answer is scripted for this first
    // call.
    ui.Answer(IDNO, Expect::Text(QStringLiteral("Der Doppel-Wettbewerb 'Herren' hat schon begonnen")));
    EXPECT_FALSE(CPartnerCommands(doc.get()).AssignPartners(COMP_TYPE_DOUBLES, {10, 0}));
    EXPECT_EQ(Snapshot({"Persons"}), before);
    ui.Answer(IDYES);
    ui.AnswerDialog<AssignPartnersRequest>(IDCANCEL);
    EXPECT_FALSE(CPartnerCommands(doc.get()).AssignPartners(COMP_TYPE_DOUBLES, {10, 0}));
    EXPECT_EQ(Snapshot({"Persons"}), before) << "a cancelled dialog writes nothing";
}

}  // namespace
