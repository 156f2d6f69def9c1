// Merging competitions and classes on a real tournament file, with the merge
// dialog's answers scripted: entries move without duplicating a person, the
// absorbed competitions and emptied classes go, refusals keep the dialog
// open, Cancel and a failure in the middle leave the file as it was.

#include "app/assistant/DanglingReferences.h"
#include "app/competitions/EntriesTestUtil.h"

#include "assistant/ClassMerge.h"
#include "assistant/CompMerge.h"
#include "assistant/CompetitionMerger.h"
#include "assistant/PutTogetherRequest.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/RawSql.h"
#include "support/TestEnv.h"
#include "support/TextLiteral.h"
#include "stringids/merge.h"

using namespace entriestest;
using namespace assistant;

namespace {

using zortest::u;

// Each test puts rows into the file, scripts the dialog's answer before the merge runs, calls
// Run() and reads the records back by ID. Records the merge creates get IDs the test cannot know,
// so those are looked up by class and name.
class MergeTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        // The base fixture must come first, since the clubs are already written through it. The
        // persons and teams below refer to clubs 10 and 11.
        EntriesTest::SetUp();
        Club(10, "TTC Nord");
        Club(11, "SV Süd");
    }
    // A class of the group code, sex and stage with the flags of its types.
    void Cls(long id, const char* name, int group, int sex, int stage, bool singles = true, bool doubles = false,
             bool mixed = false)
    {
        // The row is created with its type flags first; group code, sex and stage are then set on
        // the existing row. The merge dialog's offers depend on these values, so a class without
        // them would not be a usable candidate.
        Class(id, name, singles, doubles, mixed);
        Set("Classes", id, {{"GroupCode", S(group)}, {"Sex", S(sex)}, {"Stage", S(stage)}});
    }
    // ParticipCnt 4 and GroupCnt 2 are there to be reset: a merged competition must end with 0 and
    // null, which would prove nothing if the counts started that way. The extra values are written
    // last and so win over the ones set here.
    void Competition(long id, const char* name, long cls, int type, const char* sex, Values more = {})
    {
        Comp(id, name, type, cls,
             {{"CommonName", T(name)}, {"Sex", T(sex)}, {"ParticipCnt", S(4)}, {"GroupCnt", S(2)}});
        if (more.size())
            Set("Competitions", id, more);
    }
    // The persons of the class named so, in ID order.
    QList<long> PersonsNamed(long cls, const char* name, const char* first)
    {
        // The names go into the SQL text between plain quotes, so a test person's name must not
        // contain an apostrophe.
        return Ids("Persons", QStringLiteral("ClassID = %1 And Name = '%2' And PreName = '%3'")
                                  .arg(QString::number(cls), u(name), u(first)));
    }
    // A wrong count is reported but does not end the test. With no match the result is -1, so the
    // checks that follow fail on a record that does not exist; with several it is the first ID.
    long OnePerson(long cls, const char* name, const char* first)
    {
        const QList<long> ids = PersonsNamed(cls, name, first);
        EXPECT_EQ(ids.size(), 1) << name << " in class " << cls;
        return ids.value(0, -1);
    }
    // The tables a merge may touch, taken as text so that two states can be compared as a whole. A
    // table left out here could change without the "nothing changed" tests noticing.
    QStringList All()
    {
        return Snapshot(
            {"Classes", "Competitions", "Persons", "Teams", "CompPlayers", "CompTeams", "SubCompetitions", "Games"});
    }
    // The dialog answers OK with these rows ticked, the mode and the name.
    void AnswerMerge(QList<int> checked, const char* name, int mode = PutTogetherRequest::Same, bool keep = false)
    {
        // The answer runs only when the dialog opens inside Run(), after this function has
        // returned, so everything is captured by value. Of the name only the pointer is copied;
        // the text must live until then, as string literals do.
        ui.AnswerDialog<PutTogetherRequest>(IDOK, [=](PutTogetherRequest& r) {
            r.sexMode = mode;
            r.checkedIds = checked;
            r.name = u(name);
            r.keepEmpty = keep;
        });
    }
    // Null comes back as "<null>", so a test can tell a cleared field from one holding an empty
    // text or 0.
    QString Text(const char* table, long id, const char* field)
    {
        const COleVariant v = Get(table, id, field);
        return v.IsNull() ? QStringLiteral("<null>") : v.ToString();
    }
    // Null counts as false, so a check for a cleared flag passes both for 0 and for a field never
    // set.
    bool Flag(const char* table, long id, const char* field)
    {
        const COleVariant v = Get(table, id, field);
        return !v.IsNull() && v.ToLong() != 0;
    }

    // Herren A (1) with Herren B (2) above it and Damen A (3) beside it; a
    // started Herren C (4) competition is never offered.
    void IndividualTournament()
    {
        Cls(1, "Herren A", 0, 1, 1);
        Cls(2, "Herren B", 0, 1, 2, true, true);
        Cls(3, "Damen A", 1, 0, 1);
        Cls(4, "Herren C", 0, 1, 3);
        Competition(100, "Herren A Einzel", 1, COMP_TYPE_SINGLES, "männlich");
        Competition(101, "Herren B Einzel", 2, COMP_TYPE_SINGLES, "männlich");
        Competition(103, "Herren B Doppel", 2, COMP_TYPE_DOUBLES, "männlich");
        Competition(102, "Damen A Einzel", 3, COMP_TYPE_SINGLES, "weiblich");
        Competition(104, "Herren C Einzel", 4, COMP_TYPE_SINGLES, "männlich", {{"Status", S(COMP_STATUS_STARTED)}});
        Person(1, "Müller", "Hans", 10, 1);
        // Records 1 and 2 agree in name, first name and club and differ only in class. They let
        // the tests see whether a merge of the two classes ends with one Hans or two.
        Person(2, "Müller", "Hans", 10, 2);  // the same player in Herren B
        Person(3, "Schmidt", "Paul", 11, 2, {{"PlaysDouble", Yes()}});
        // Jan plays doubles only. A singles merge therefore has no reason to take him along, and a
        // class merge must bring him over without giving him a singles entry.
        Person(4, "Weber", "Jan", 11, 2, {{"PlaysSingle", Yes(false)}, {"PlaysDouble", Yes()}});
        // Needs both persons in the file already, as it makes 3 and 4 partners in the doubles of
        // class 2.
        Doubles(3, 4, 2);
        Person(5, "Klein", "Otto", 10, 2);
        Person(6, "Berg", "Lena", 11, 3);
        // Both the base competition 100 and the absorbed 101 get a stage with a game, so that the
        // tests can see the stages of either one go.
        Sub(500, 101, "Gruppe A");
        Game("Games", 400, 500, 0, 0);
        Sub(501, 100, "Gruppe A");
        Game("Games", 401, 501, 0, 0);
        // Hans's entry stands in a group at position 1. The entry itself must survive the merge,
        // but its place must not, because the group 501 is deleted.
        Row("CompPlayers", 300, 100, 1, 0, {{"SubCompID", L(501)}, {"Position", S(1)}});
        Row("CompPlayers", 301, 101, 2);
    }
};

// --- Merging competitions -------------------------------------------------------------------

TEST_F(MergeTest, CompetitionsOfOneSexMergeWithoutDuplicatingAPlayer)
{
    IndividualTournament();
    AnswerMerge({100, 101}, "Herren Einzel");
    EXPECT_TRUE(CCompMerge(*doc, 100).Run());

    const QList<PutTogetherRequest> asked = ui.Asked<PutTogetherRequest>();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked[0].classes);
    EXPECT_EQ(asked[0].sameIds, (QList<int>{100, 101}));  // the started 104 is not offered
    // Across the sexes only the Damen singles of the same stage are offered beside the base. The
    // base comes first in both lists and is the only row ticked when the dialog opens.
    EXPECT_EQ(asked[0].otherIds, (QList<int>{100, 102}));
    EXPECT_EQ(asked[0].otherProposal, u("Damen/Herren A Einzel"));
    EXPECT_EQ(asked[0].checkedIds, (QList<int>{100}));

    // The base keeps its record, renamed and reset; the absorbed one is gone with its stages.
    EXPECT_EQ(Text("Competitions", 100, "Name"), u("Herren Einzel"));
    EXPECT_EQ(Text("Competitions", 100, "ParticipCnt"), u("0"));
    EXPECT_EQ(Text("Competitions", 100, "GroupCnt"), u("<null>"));
    EXPECT_FALSE(Exists("Competitions", 101));
    // Stage 501 belongs to the base itself: its draw was made for the old field of players, so it
    // goes together with the absorbed competition's stage 500.
    for (long id : {500L, 501L})
        EXPECT_FALSE(Exists("SubCompetitions", id)) << id;
    for (long id : {400L, 401L})
        EXPECT_FALSE(Exists("Games", id)) << id;
    EXPECT_EQ(Text("CompPlayers", 300, "SubCompID"), u("<null>"));
    EXPECT_EQ(Text("CompPlayers", 300, "Position"), u("<null>"));
    EXPECT_FALSE(Exists("CompPlayers", 301));

    // Hans stays one record in Herren A; Paul and Otto come over as copies.
    EXPECT_EQ(OnePerson(1, "Müller", "Hans"), 1);
    const long paul = OnePerson(1, "Schmidt", "Paul");
    // Paul's entries are split between two records: the copy in Herren A has the singles, while
    // record 3 in Herren B keeps the doubles and the partner 4. Neither may carry both, or he
    // would be entered twice.
    EXPECT_TRUE(Flag("Persons", paul, "PlaysSingle"));
    EXPECT_FALSE(Flag("Persons", paul, "PlaysDouble"));
    EXPECT_TRUE(Flag("Persons", OnePerson(1, "Klein", "Otto"), "PlaysSingle"));
    // Herren B keeps its doubles: Paul stays there for them, Hans and Otto go.
    EXPECT_FALSE(Exists("Persons", 2));
    EXPECT_FALSE(Exists("Persons", 5));
    EXPECT_FALSE(Flag("Persons", 3, "PlaysSingle"));
    EXPECT_TRUE(Flag("Persons", 3, "PlaysDouble"));
    EXPECT_EQ(GetLong("Persons", 3, "DoublePartnerID"), 4);
    EXPECT_TRUE(Exists("Classes", 2));
    // The class survives for its doubles, but its singles are gone, so the flag must be cleared
    // too.
    EXPECT_FALSE(Flag("Classes", 2, "SingleCompetition"));
    EXPECT_TRUE(Exists("Competitions", 103));
}

// Unlike a merge within one sex, the base's class does not take in the others. A new class is
// made, competition 100 moves into it under its old ID, and the players of both old classes are
// moved as copies.
TEST_F(MergeTest, CompetitionsMergedAcrossSexesMoveIntoAClassOpenToBoth)
{
    IndividualTournament();
    AnswerMerge({100, 102}, "Damen/Herren A Einzel", PutTogetherRequest::Different);
    EXPECT_TRUE(CCompMerge(*doc, 100).Run());

    const QList<long> merged = Ids("Classes", u("Name = 'Damen/Herren A'"));
    // The test stops here unless exactly one class was made, since first() must not be called on
    // an empty list.
    ASSERT_EQ(merged.size(), 1);
    const long cls = merged.first();
    // The old classes have sex 1 and 0; the new one has 2, for both. Its group code 0 is that of
    // the base's class.
    EXPECT_EQ(GetLong("Classes", cls, "Sex"), 2);
    EXPECT_EQ(GetLong("Classes", cls, "GroupCode"), 0);
    EXPECT_TRUE(Flag("Classes", cls, "SingleCompetition"));
    EXPECT_EQ(GetLong("Competitions", 100, "ClassID"), cls);
    EXPECT_EQ(Text("Competitions", 100, "Sex"), u("gemischt"));
    EXPECT_EQ(Text("Competitions", 100, "AgeGroup"), u("Damen/Herren"));
    EXPECT_FALSE(Exists("Competitions", 102));
    // Both sexes' players stand in the new class; the emptied classes are gone.
    EXPECT_TRUE(Flag("Persons", OnePerson(cls, "Müller", "Hans"), "PlaysSingle"));
    EXPECT_TRUE(Flag("Persons", OnePerson(cls, "Berg", "Lena"), "PlaysSingle"));
    // The base's own class goes as well: its only competition has moved away and Hans with it, so
    // nothing is left in it.
    EXPECT_FALSE(Exists("Classes", 1));
    EXPECT_FALSE(Exists("Classes", 3));
    EXPECT_FALSE(Exists("Persons", 1));
    EXPECT_FALSE(Exists("Persons", 6));
}

// The same merge as before, with the one difference that empty classes are kept. They must lose
// all three type flags, or they would still claim competitions that no longer exist.
TEST_F(MergeTest, KeepingEmptyClassesLeavesThemWithoutFlags)
{
    IndividualTournament();
    AnswerMerge({100, 102}, "Damen/Herren A Einzel", PutTogetherRequest::Different, true);
    EXPECT_TRUE(CCompMerge(*doc, 100).Run());
    for (long cls : {1L, 3L}) {
        ASSERT_TRUE(Exists("Classes", cls)) << cls;
        for (const char* flag : {"SingleCompetition", "DoubleCompetition", "MixedCompetition"})
            EXPECT_FALSE(Flag("Classes", cls, flag)) << cls << flag;
    }
}

TEST_F(MergeTest, CancelAndUntickedDialogsChangeNothing)
{
    IndividualTournament();
    // Taken once and compared after all three runs, so a write by any of them shows up at the end.
    const QStringList before = All();
    ui.AnswerDialog<PutTogetherRequest>(IDCANCEL);
    EXPECT_FALSE(CCompMerge(*doc, 100).Run());
    AnswerMerge({100}, "Herren Einzel");  // OK with row 0 alone merges nothing
    EXPECT_FALSE(CCompMerge(*doc, 100).Run());
    ui.AnswerDialog<PutTogetherRequest>(IDCANCEL);
    EXPECT_FALSE(CClassMerge(*doc, 1).Run());
    EXPECT_EQ(All(), before);
}

TEST_F(MergeTest, AFailureInTheMiddleLeavesTheFileAsItWas)
{
    IndividualTournament();
    // The absorbed competition cannot be deleted: by then persons were copied and stages deleted.
    zortest::ExecRaw(path, QStringLiteral("CREATE TRIGGER NoCompDeletes BEFORE DELETE ON Competitions "
                                          "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    // Taken after the trigger is in place and just before the merge. The comparison at the end
    // covers copied persons and deleted stages, so it holds only if the whole merge is rolled
    // back, not just the failed delete.
    const QStringList before = All();
    AnswerMerge({100, 101}, "Herren Einzel");
    ui.ExpectBox({});  // the database error
    EXPECT_FALSE(CCompMerge(*doc, 100).Run());
    EXPECT_EQ(All(), before);
}

// Within one sex the merge takes the name it is given: one another class or competition bears already
// (the file then holds namesakes), or none at all. Nothing is asked (an unscripted box fails the test).
TEST_F(MergeTest, WithinOneSexAnyNameIsTaken)
{
    struct Case
    {
        const char* what;
        bool classes;
        const char* name;
        const char* table;
        long id;  // the merged record, renamed
    } cases[] = {
        {"a class name borne by a class not merged", true, "HERREN C", "Classes", 1},
        {"a competition name borne by a competition not merged", false, "herren c einzel", "Competitions", 100},
        {"an empty name", false, "  ", "Competitions", 100},
        {"a name with blanks around it, as typed", true, " Herren X ", "Classes", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case needs an untouched file, because the tournament is written again with the
        // same fixed IDs. Tearing down first keeps the calls paired: the framework has already set
        // up once and will tear down once more after the last case.
        TearDown();
        SetUp();
        IndividualTournament();
        AnswerMerge(c.classes ? QList<int>{1, 2} : QList<int>{100, 101}, c.name);
        EXPECT_TRUE(c.classes ? CClassMerge(*doc, 1).Run() : CCompMerge(*doc, 100).Run());
        // Checked in each round, so that an answer left unused is reported for its own case and
        // cannot be taken by the next one.
        ui.VerifyAllUsed();
        // For the blank name only the success of the merge is pinned, not what the record is
        // called afterwards. The other names must be stored exactly as typed, with their blanks
        // and their case.
        if (!u(c.name).trimmed().isEmpty()) {
            EXPECT_EQ(Text(c.table, c.id, "Name"), u(c.name));
        }
    }
}

// --- Merging classes ------------------------------------------------------------------------

TEST_F(MergeTest, AClassTakesOverACompetitionTypeItLackedWithItsPairs)
{
    IndividualTournament();
    // Herren A has singles only, Herren B singles and doubles. Merging them covers both paths at
    // once: the singles join an existing competition, while the doubles need one that the base
    // does not have yet.
    AnswerMerge({1, 2}, "Herren");
    EXPECT_TRUE(CClassMerge(*doc, 1).Run());

    const QList<PutTogetherRequest> asked = ui.Asked<PutTogetherRequest>();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].classes);
    EXPECT_EQ(asked[0].sameIds, (QList<int>{1, 2, 4}));  // same group and sex, stage 1 and up
    EXPECT_EQ(asked[0].otherIds, (QList<int>{1, 3}));
    EXPECT_EQ(asked[0].otherProposal, u("Damen/Herren A"));

    EXPECT_EQ(Text("Classes", 1, "Name"), u("Herren"));
    EXPECT_TRUE(Flag("Classes", 1, "DoubleCompetition"));
    // Only the class name was given in the dialog. The competitions take theirs from it, "Herren"
    // with the type added: "Herren Einzel" for the renamed record and "Herren Doppel" for the new
    // one.
    EXPECT_EQ(Text("Competitions", 100, "Name"), u("Herren Einzel"));
    const QList<long> doubles = Ids("Competitions", u("ClassID = 1 And CompType = 1"));
    ASSERT_EQ(doubles.size(), 1);
    // The doubles competition is a new record in class 1, not the old 103 moved over; 103 is
    // deleted with its class.
    EXPECT_NE(doubles.first(), 103);
    EXPECT_EQ(Text("Competitions", doubles.first(), "Name"), u("Herren Doppel"));
    EXPECT_FALSE(Exists("Competitions", 103));
    // The pair of Herren B ends as a pair of copies in Herren.
    const long paul = OnePerson(1, "Schmidt", "Paul");
    const long jan = OnePerson(1, "Weber", "Jan");
    // Partner IDs must point from copy to copy in both directions. A copy that kept the old number
    // would name record 3 or 4, which goes with Herren B.
    EXPECT_EQ(GetLong("Persons", paul, "DoublePartnerID"), jan);
    EXPECT_EQ(GetLong("Persons", jan, "DoublePartnerID"), paul);
    EXPECT_EQ(GetLong("Persons", paul, "DoubleClassID"), 1);
    EXPECT_TRUE(Flag("Persons", paul, "PlaysSingle"));
    EXPECT_FALSE(Flag("Persons", jan, "PlaysSingle"));
    EXPECT_EQ(PersonsNamed(1, "Müller", "Hans").size(), 1);
    EXPECT_FALSE(Exists("Classes", 2));
    EXPECT_TRUE(Ids("Persons", u("ClassID = 2")).isEmpty());
}

TEST_F(MergeTest, APartnerFromAnotherClassComesAlongAsAPair)
{
    IndividualTournament();
    // Otto (Herren B) plays Herren B's doubles with Tim of Herren C.
    Set("Persons", 5, {{"PlaysDouble", Yes()}});
    // Tim belongs to class 4, which is not part of the merge, and has no singles entry. He is
    // drawn in only through his partner Otto.
    Person(7, "Vogel", "Tim", 10, 4, {{"PlaysSingle", Yes(false)}, {"PlaysDouble", Yes()}});
    Doubles(5, 7, 2);
    AnswerMerge({1, 2}, "Herren");
    EXPECT_TRUE(CClassMerge(*doc, 1).Run());

    const long otto = OnePerson(1, "Klein", "Otto");
    const long tim = OnePerson(1, "Vogel", "Tim");
    EXPECT_TRUE(Flag("Persons", tim, "PlaysDouble")) << "the copied partner plays doubles";
    EXPECT_EQ(GetLong("Persons", tim, "DoublePartnerID"), otto);
    EXPECT_EQ(GetLong("Persons", tim, "DoubleClassID"), 1);
    EXPECT_EQ(GetLong("Persons", otto, "DoublePartnerID"), tim);
    EXPECT_FALSE(Flag("Persons", tim, "PlaysSingle"));
    // Tim's entry in Herren C went over to his copy with Herren B's doubles.
    ASSERT_TRUE(Exists("Persons", 7));
    // Record 7 stays because Herren C is not merged, but it must lose the doubles flag; otherwise
    // Tim would be entered both there and through his copy.
    EXPECT_FALSE(Flag("Persons", 7, "PlaysDouble"));
    EXPECT_FALSE(Exists("Classes", 2));
    // Looks through the file for IDs that lead nowhere, such as a partner or doubles class still
    // naming a record of the deleted Herren B.
    EXPECT_EQ(assistanttest::DanglingReferences(db), QStringList());
}

TEST_F(MergeTest, AClassStaysWhilePlayersOfOtherClassesAreEnteredThroughIt)
{
    IndividualTournament();
    // Takes the doubles out of Herren B. With them the class would stay anyway, and the test could
    // not show that Lena's entry alone is what holds it.
    zortest::ExecRaw(path, QStringLiteral("DELETE FROM Competitions WHERE ID = 103; UPDATE Classes SET "
                                          "DoubleCompetition = 0 WHERE ID = 2; UPDATE Persons SET PlaysDouble = 0, "
                                          "DoublePartnerID = NULL, DoubleClassID = NULL WHERE ClassID = 2"));
    // Lena (Damen A) waits in Damen A's mixed for a partner from Herren B.
    Set("Classes", 3, {{"MixedCompetition", Yes()}});
    Competition(110, "Damen A Mixed", 3, COMP_TYPE_MIXED, "gemischt");
    // Lena has a mixed class but no partner yet, so this class ID is the only link from her to
    // Herren B. No person in class 2 points back to her.
    Set("Persons", 6, {{"PlaysMixed", Yes()}, {"MixedClassID", L(2)}});
    AnswerMerge({100, 101}, "Herren Einzel");
    EXPECT_TRUE(CCompMerge(*doc, 100).Run());
    EXPECT_TRUE(Ids("Persons", u("ClassID = 2")).isEmpty()) << "Herren B is left empty";
    EXPECT_TRUE(Exists("Classes", 2)) << "but Lena's entry names it";
    EXPECT_EQ(assistanttest::DanglingReferences(db), QStringList());
}

// The refusals belong to merges across the sexes; within one sex a name in use is accepted. Names
// are compared without regard to case, so "herren b" collides with "Herren B".
TEST_F(MergeTest, MergesAreRefusedWithTheirMessages)
{
    struct Case
    {
        const char* what;
        bool classes;
        int mode;
        QList<int> checked;
        bool mixedFlag;
        const char* name;
        Expect message;
    } cases[] = {
        {"a class with mixed",
         true,
         PutTogetherRequest::Different,
         {1, 3},
         true,
         "Damen/Herren A",
         Expect::Id(IDS_MERGE_CLASS_HAS_MIXED)},
        {"a class name in use",
         true,
         PutTogetherRequest::Different,
         {1, 3},
         false,
         "Herren B",
         Expect::Id(IDS_MERGE_CLASS_EXISTS)},
        {"a class name in use, other case",
         true,
         PutTogetherRequest::Different,
         {1, 3},
         false,
         "herren b",
         Expect::Id(IDS_MERGE_CLASS_EXISTS)},
    };
    // Set up once for all cases, which works because a refused merge leaves the tables as they
    // were.
    IndividualTournament();
    doc->SetBackupBeforeImport(1);
    for (const Case& c : cases) {
        Set("Classes", 1, {{"MixedCompetition", Yes(c.mixedFlag)}});
        // Emptied in each round, so that a path found afterwards comes from this case's backup and
        // not from the one before.
        doc->SetLastBackupPath(QString());
        // Must follow the change of the mixed flag above, as that is itself a write to Classes and
        // would otherwise count as a change made by the merge.
        const QStringList before = All();
        AnswerMerge(c.checked, c.name, c.mode);
        // The script follows the order of events: OK, the message, then the dialog again.
        // Cancelling that second dialog is what lets Run() come back with false.
        ui.ExpectBox(c.message);
        ui.AnswerDialog<PutTogetherRequest>(IDCANCEL);  // the dialog is still open
        EXPECT_FALSE(c.classes ? CClassMerge(*doc, 1).Run() : CCompMerge(*doc, 100).Run()) << c.what;
        EXPECT_EQ(All(), before) << c.what;
        EXPECT_FALSE(doc->GetLastBackupPath().isEmpty()) << c.what << ": the backup comes before the refusal";
        ui.VerifyAllUsed();
    }
}

TEST_F(MergeTest, AClassMergedAcrossSexesTurnsItsMixedPairsIntoDoubles)
{
    Cls(1, "Herren A", 0, 1, 1);
    // Here the mixed flag is on Damen A and not on the base class. This merge goes through, while
    // the refused case has the flag on Herren A.
    Cls(3, "Damen A", 1, 0, 1, true, false, true);
    Competition(100, "Herren A Einzel", 1, COMP_TYPE_SINGLES, "männlich");
    Competition(102, "Damen A Einzel", 3, COMP_TYPE_SINGLES, "weiblich");
    Competition(110, "Damen/Herren A Mixed", 3, COMP_TYPE_MIXED, "gemischt", {{"ClassID2", L(1)}});
    // In a mixed pair each person's MixedClassID names the partner's class: Hans of class 1 has 3,
    // Lena of class 3 has 1. After the merge both stand in class 1, so these links lose their
    // sense and have to go.
    Person(1, "Müller", "Hans", 10, 1, {{"PlaysMixed", Yes()}, {"MixedClassID", L(3)}});
    Person(6, "Berg", "Lena", 11, 3, {{"PlaysMixed", Yes()}, {"MixedPartnerID", L(1)}, {"MixedClassID", L(1)}});
    Set("Persons", 1, {{"MixedPartnerID", L(6)}});  // once his partner is there
    Row("CompPlayers", 310, 110, 6, 1);
    AnswerMerge({1, 3}, "Damen/Herren A", PutTogetherRequest::Different);
    EXPECT_TRUE(CClassMerge(*doc, 1).Run());

    EXPECT_EQ(Text("Classes", 1, "Name"), u("Damen/Herren A"));
    EXPECT_EQ(GetLong("Classes", 1, "Sex"), 2);
    EXPECT_FALSE(Flag("Classes", 1, "MixedCompetition"));
    EXPECT_FALSE(Exists("Competitions", 110));
    EXPECT_FALSE(Exists("Competitions", 102));
    EXPECT_FALSE(Exists("CompPlayers", 310));
    EXPECT_FALSE(Exists("Classes", 3));
    // Lena is moved as a copy with a new ID, while Hans keeps record 1 because his class is the
    // base. The pair is checked from both sides.
    const long lena = OnePerson(1, "Berg", "Lena");
    EXPECT_TRUE(Flag("Persons", lena, "PlaysSingle"));
    EXPECT_TRUE(Flag("Persons", lena, "PlaysDouble"));
    EXPECT_EQ(GetLong("Persons", lena, "DoublePartnerID"), 1);
    EXPECT_EQ(GetLong("Persons", 1, "DoublePartnerID"), lena);
    EXPECT_FALSE(Flag("Persons", 1, "PlaysMixed"));
    // The partner was 6 before, a record that is deleted with Damen A, so the field must be
    // emptied and not merely ignored once the flag is off.
    EXPECT_EQ(GetLong("Persons", 1, "MixedPartnerID"), -1);
    EXPECT_EQ(Text("Competitions", 100, "Name"), u("Damen/Herren A Einzel"));
}

// --- Team tournaments -----------------------------------------------------------------------

TEST_F(MergeTest, TeamsOfOneClubAreReletteredByRating)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping empty classes" : "deleting empty classes");
        // The second round uses the same IDs again, so the rows of the first must be gone. Teams
        // and entries are deleted before the competitions and classes they refer to.
        zortest::ExecRaw(path, QStringLiteral("DELETE FROM Teams; DELETE FROM CompTeams; DELETE FROM Competitions; "
                                              "DELETE FROM Classes;"));
        SetKind(TOURNEY_KIND_TEAM);
        Cls(1, "Herren", 0, 1, 1, false);
        Cls(2, "Herren 2", 0, 1, 1, false);
        Competition(100, "Herren Mannschaft", 1, COMP_TYPE_TEAM, "männlich");
        Competition(101, "Herren 2 Mannschaft", 2, COMP_TYPE_TEAM, "männlich");
        // Three teams of club 10 meet in one class, two of them with the letter A. The ratings
        // 1600, 1500 and 1400 must decide the new letters, not the IDs or the class they come
        // from.
        struct Team
        {
            long id;
            const char* name;
            long club, cls;
            int ttr;
            const char* letter;
        } teams[] = {{700, "TTC Nord A", 10, 1, 1400, "A"},
                     {701, "TTC Nord A", 10, 2, 1600, "A"},
                     {702, "Spielgemeinschaft", 10, 2, 1500, "B"},
                     {703, "SV Süd", 11, 2, 1000, "A"}};
        for (const Team& t : teams) {
            AddRow(db, "Teams",
                   {{"ID", L(t.id)},
                    {"Name", T(t.name)},
                    {"ClubID", L(t.club)},
                    {"ClassID", L(t.cls)},
                    {"TTRValue", S(t.ttr)},
                    {"TeamLetter", T(t.letter)}});
            // An entry's ID is its team's plus 100, so team 700 has entry 800; the checks below
            // rely on this.
            AddRow(db, "CompTeams",
                   {{"ID", L(t.id + 100)},
                    {"Name", T(t.name)},
                    {"PartID1", L(t.id)},
                    {"CompID", L(t.cls == 1 ? 100 : 101)},
                    {"Registered", Yes()}});
        }
        AnswerMerge({100, 101}, "Herren Mannschaft", PutTogetherRequest::Same, keep);
        EXPECT_TRUE(CCompMerge(*doc, 100).Run());

        // Within club 10, 701 with 1600 becomes A, 702 with 1500 B and 700 with 1400 C. The name
        // follows only where it ends in the letter: "TTC Nord A" turns into "TTC Nord C", but
        // "Spielgemeinschaft" stays. Club 11 is lettered by itself, so its one team keeps A.
        const struct
        {
            long id;
            const char* name;
            const char* letter;
        } expected[] = {
            {701, "TTC Nord A", "A"}, {702, "Spielgemeinschaft", "B"}, {700, "TTC Nord C", "C"}, {703, "SV Süd", "A"}};
        for (const auto& e : expected) {
            EXPECT_EQ(Text("Teams", e.id, "Name"), u(e.name)) << e.id;
            EXPECT_EQ(Text("Teams", e.id, "TeamLetter"), u(e.letter)) << e.id;
            // Teams are moved, not copied as persons are: they keep their IDs, and only the class
            // and the entry's competition change.
            EXPECT_EQ(GetLong("Teams", e.id, "ClassID"), 1) << e.id;
            EXPECT_EQ(GetLong("CompTeams", e.id + 100, "CompID"), 100) << e.id;
        }
        // The entry holds its own copy of the team's name, so it must be renamed together with the
        // team.
        EXPECT_EQ(Text("CompTeams", 800, "Name"), u("TTC Nord C"));
        // Team 701 came from the absorbed competition, and its registration there does not carry
        // over to the merged one.
        EXPECT_FALSE(Flag("CompTeams", 801, "Registered"));
        EXPECT_FALSE(Exists("Competitions", 101));
        EXPECT_EQ(Exists("Classes", 2), keep);
    }
}

// The hint depends on the kind of tournament: a team tournament adds 0x8000 to the 0xB that both
// have in common. The kind is switched on the same open document, so the hint must be worked out
// at each call.
TEST_F(MergeTest, TheOpeningViewPublishesClassesCompetitionsAndParticipants)
{
    struct Case
    {
        int kind;
        long hint;
    } cases[] = {{TOURNEY_KIND_INDIVIDUAL, 0xB}, {TOURNEY_KIND_TEAM, 0x800B}};
    for (const Case& c : cases) {
        SetKind(c.kind);
        EXPECT_EQ(CPutTogetherJob::MergeHint(*doc), c.hint) << c.kind;
    }
}

}  // namespace
