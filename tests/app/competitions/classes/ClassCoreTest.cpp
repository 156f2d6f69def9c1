// The classes list's work on a real tournament file, without windows: the
// competitions a class's type flags create and delete (with their questions,
// snapshots and the partner class), the follow-up of a stored class change,
// the delete cascade of a class, and the commands over the selection.

#include "app/competitions/EntriesTestUtil.h"

#include "competitions/classes/ClassCommands.h"
#include "competitions/classes/ClassCompConfRequest.h"
#include "competitions/classes/ClassColumns.h"
#include "competitions/classes/ClassCompetitions.h"
#include "competitions/classes/ClassDeleter.h"

#include "stringids/classes.h"
#include "stringids/meanwhile.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "kit/ListViewTypes.h"
#include "kit/MsgBoxRequest.h"

using namespace entriestest;
using namespace classview;
using zortest::Expect;

namespace {

using zortest::u;

// Runs the class logic against a real file with scripted answers. Most tests follow the life of a
// row edit: BeginRun(), then Create() or Remove() as flags are ticked, then Reconcile() if the
// edit is cancelled, then EndRun().
class ClassCoreTest : public EntriesTest
{
protected:
    // The told-once state the commands of a test share.
    zor::kit::CBasisRun basisRun;

    void SetUp() override
    {
        EntriesTest::SetUp();
        basisRun = {};
        // Herren A and Damen A are partners (stage 1); Jungen 15 has none.
        AddClass(1, "Herren A", 0, 1, 1);
        // Sex 1 reads "männlich" and 0 "weiblich" in the competitions; 2 is a class for both,
        // which cannot have a mixed partner.
        AddClass(2, "Damen A", 1, 1, 0);
        AddClass(3, "Jungen 15 [1200 - 1500]", 2, 1, 1, 15);
        AddClass(4, "Jugend 18", 2, 2, 2, 18);
    }
    // The three type flags start clear and stay so unless a test sets them, as if the user's tick
    // had not been stored yet. An age of 0 leaves the field unset.
    void AddClass(long id, const char* name, int group, int stage, int sex, int age = 0)
    {
        Class(id, name, false, false, false);
        Set("Classes", id, {{"GroupCode", S(group)}, {"Stage", S(stage)}, {"Sex", S(sex)}});
        if (age)
            Set("Classes", id, {{"Age", S(age)}});
    }
    // Builds the values from the stored row, so flags ticked in a running edit are not in it. TTR
    // bounds and dates are not filled; a test that needs them sets them itself.
    ClassValues Values(long id)
    {
        ClassValues v;
        v.id = id;
        v.name = Get("Classes", id, "Name").ToString();
        v.group = short(GetLong("Classes", id, "GroupCode"));
        v.stage = short(GetLong("Classes", id, "Stage"));
        v.sex = short(GetLong("Classes", id, "Sex"));
        // A class without an age can read as a negative number; the values use 0 for that.
        v.age = short(qMax(0L, GetLong("Classes", id, "Age")));
        v.flags[0] = Get("Classes", id, "SingleCompetition").ToBool();
        v.flags[1] = Get("Classes", id, "DoubleCompetition").ToBool();
        // The mixed flag is held twice in the values, and both copies must agree.
        v.flags[2] = v.mixedFlag = Get("Classes", id, "MixedCompetition").ToBool();
        return v;
    }
    // The user agrees to create and confirms the configuration dialog.
    void AgreeToCreate(const char* type)
    {
        ui.AnswerDialog<MsgBoxRequest>(IDYES, [type](MsgBoxRequest& r) {
            EXPECT_EQ(r.text,
                      QStringLiteral("Wettbewerb für %1 in Wettbewerbsliste erzeugen ?").arg(QLatin1String(type)));
        });
        ui.AnswerDialog<ClassCompConfRequest>(IDOK);
    }
    // Looks at ClassID only. A mixed competition is therefore found for its first class but not
    // for the partner class, which stands in ClassID2.
    QList<long> CompsOf(long cls) { return Ids("Competitions", QStringLiteral("ClassID = %1").arg(cls)); }
    QString Text(const char* table, long id, const char* field)
    {
        // Null becomes "<null>", so a test can tell a cleared field from one holding an empty
        // text.
        const COleVariant v = Get(table, id, field);
        return v.IsNull() ? QStringLiteral("<null>") : v.ToString();
    }
};

// --- Creating and deleting the competitions of a class ---------------------------------------------------

TEST_F(ClassCoreTest, ANewSinglesCompetitionIsNamedAndConfiguredFromTheClass)
{
    Set("Classes", 3, {{"TTRMin", S(1200)}, {"TTRMax", S(1500)}});
    CClassCompetitions comps(*doc, nullptr);
    // The number of rows in the run decides what the dialogs offer: with one row there is no
    // "apply to further classes".
    comps.BeginRun(1);
    ClassValues v = Values(3);
    v.ttrMin = u("1200");
    v.ttrMax = u("1500");
    // The lower date is the later one: it limits how old a player may be seen from the young end.
    // Its year 2009 becomes AgeTo below, and the year 2008 of the upper date becomes AgeFrom.
    v.lowerDate = u("01.01.2009");
    v.upperDate = u("01.01.2008");
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    ui.AnswerDialog<ClassCompConfRequest>(IDOK, [](ClassCompConfRequest& r) {
        EXPECT_FALSE(r.team);
        EXPECT_FALSE(r.showApplyFurther) << "one row";
        ASSERT_FALSE(r.proposals.isEmpty());
        EXPECT_EQ(r.proposals.first(), u("Jungen 15 [1200 - 1500] Einzel"));
        r.chosenTemplate = IDS_CLS_NAME_TEMPLATE_13;
    });
    // The handlers above run inside this call, so their expectations are checked before the
    // competition is written.
    ASSERT_TRUE(comps.Create(v, COMP_TYPE_SINGLES, basisRun));
    const QList<long> ids = CompsOf(3);
    ASSERT_EQ(ids.size(), 1);
    const long id = ids.first();
    EXPECT_EQ(Text("Competitions", id, "Name"), u("Jungen 15 [1200 - 1500] Einzel"));
    EXPECT_EQ(Text("Competitions", id, "CommonName"), u("Jungen 15 [1200 - 1500] Einzel"));
    EXPECT_EQ(Text("Competitions", id, "Sex"), u("männlich"));
    EXPECT_EQ(Text("Competitions", id, "TTRFrom"), u("1200"));
    EXPECT_EQ(Text("Competitions", id, "TTRTo"), u("1500"));
    EXPECT_EQ(Text("Competitions", id, "AgeTo"), u("2009"));
    EXPECT_EQ(Text("Competitions", id, "AgeFrom"), u("2008"));
    // A new competition starts with groups followed by knock-out and three winning sets.
    EXPECT_EQ(GetLong("Competitions", id, "PlayMode"), PLAY_MODE_GROUPS);
    EXPECT_EQ(GetLong("Competitions", id, "NextPlayMode"), PLAY_MODE_KO);
    EXPECT_EQ(GetLong("Competitions", id, "WinSets"), 3);
    EXPECT_EQ(CRegistry().GetProfileInt(u("Formats"), u("YouthCompetitions"), 0), 13u) << "the chosen form is kept";
    // Asked again: it exists, nothing is asked and nothing added.
    EXPECT_TRUE(comps.Create(v, COMP_TYPE_SINGLES, basisRun));
    EXPECT_EQ(CompsOf(3).size(), 1);
}

TEST_F(ClassCoreTest, TickUntickAndTickAgainBringsBackTheSameCompetition)
{
    CClassCompetitions comps(*doc, nullptr);
    comps.BeginRun(1);
    AgreeToCreate("Einzel");
    ASSERT_TRUE(comps.Create(Values(1), COMP_TYPE_SINGLES, basisRun));
    // value(0) gives 0 for an empty list instead of failing, and the next assertion catches that.
    const long id = CompsOf(1).value(0);
    ASSERT_GT(id, 0);
    // A new competition gets 3 winning sets, so the 4 marks this record: finding it again later
    // proves a restore and not a second creation.
    Set("Competitions", id, {{"WinSets", S(4)}});
    ui.AnswerDialog<MsgBoxRequest>(IDYES, [](MsgBoxRequest& r) {
        EXPECT_EQ(r.text, u("Einzelkonkurrenz für Herren A in Wettbewerbsliste löschen ?"));
    });
    ASSERT_TRUE(comps.Remove(Values(1), COMP_TYPE_SINGLES, basisRun));
    EXPECT_TRUE(CompsOf(1).isEmpty());
    // Ticked again in the same edit: back from the snapshot, no dialog.
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    ASSERT_TRUE(comps.Create(Values(1), COMP_TYPE_SINGLES, basisRun));
    // The identifier must be the old one, because other records refer to the competition by it.
    EXPECT_EQ(CompsOf(1), QList<long>{id});
    EXPECT_EQ(GetLong("Competitions", id, "WinSets"), 4) << "with all its fields";
}

// Unticked and ticked again in one edit while another computer's new competition took the identifier: the
// snapshot does not come back over it (the engine's duplicate key), nothing is written, one word.
TEST_F(ClassCoreTest, ACompetitionWhoseIdentifierWasTakenMeanwhileDoesNotComeBack)
{
    CClassCompetitions comps(*doc, nullptr);
    comps.BeginRun(1);
    AgreeToCreate("Einzel");
    ASSERT_TRUE(comps.Create(Values(1), COMP_TYPE_SINGLES, basisRun));
    const long id = CompsOf(1).value(0);
    ASSERT_GT(id, 0);
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    ASSERT_TRUE(comps.Remove(Values(1), COMP_TYPE_SINGLES, basisRun));
    // Written directly to the database file and not through the class under test, as another
    // computer would do it. The row takes the identifier that Remove() has just freed and belongs
    // to class 2.
    zortest::ExecRaw(doc->GetDatabasePath(),
                     QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType) "
                                    "VALUES (%1, 'Damen A Einzel', 'Damen A Einzel', 2, 0)")
                         .arg(id));
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    // The user still agrees to the creation first; the message that the record changed follows
    // when the restore meets the taken identifier.
    ui.Answer(IDOK, Expect::Id(IDS_MW_RECORD_CHANGED_NAMELESS));
    EXPECT_FALSE(comps.Create(Values(1), COMP_TYPE_SINGLES, basisRun));
    comps.EndRun();
    // Confirms that both scripted boxes really appeared; a restore that failed silently would
    // leave one unused.
    ui.VerifyAllUsed();
    // The conflict is remembered in the state shared by the commands, so later steps can tell that
    // data moved under them.
    EXPECT_TRUE(basisRun.Moved());
    EXPECT_TRUE(CompsOf(1).isEmpty());
    EXPECT_EQ(CompsOf(2), QList<long>{id}) << "the other computer's competition kept";
    EXPECT_EQ(Text("Competitions", id, "Name"), u("Damen A Einzel"));
}

TEST_F(ClassCoreTest, EscapeAfterTickingDoublesDeletesTheNewCompetition)
{
    CClassCompetitions comps(*doc, nullptr);
    comps.BeginRun(1);
    AgreeToCreate("Doppel");
    ASSERT_TRUE(comps.Create(Values(1), COMP_TYPE_DOUBLES, basisRun));
    ASSERT_EQ(CompsOf(1).size(), 1);
    // The row was never stored: the class's flag is still clear.
    comps.Reconcile(Values(1));
    comps.EndRun();
    EXPECT_TRUE(CompsOf(1).isEmpty());
    EXPECT_FALSE(Get("Classes", 1, "DoubleCompetition").ToBool());
}

TEST_F(ClassCoreTest, EscapeAfterUntickingBringsTheStoredCompetitionBack)
{
    Set("Classes", 1, {{"SingleCompetition", Yes()}});
    // With a participant count of 0 the competition may be deleted; see the refusal for 5 entries
    // in the next test.
    Comp(50, "Herren A Einzel", COMP_TYPE_SINGLES, 1, {{"ParticipCnt", S(0)}});
    CClassCompetitions comps(*doc, nullptr);
    comps.BeginRun(1);
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    ASSERT_TRUE(comps.Remove(Values(1), COMP_TYPE_SINGLES, basisRun));
    EXPECT_FALSE(Exists("Competitions", 50));
    EXPECT_TRUE(Get("Classes", 1, "SingleCompetition").ToBool()) << "the stored flag waits for the row";
    // The opposite case: the stored flag is set but the competition is gone, so it returns from
    // the snapshot under its old identifier 50.
    comps.Reconcile(Values(1));
    EXPECT_TRUE(Exists("Competitions", 50));
    EXPECT_EQ(Text("Competitions", 50, "Name"), u("Herren A Einzel"));
}

TEST_F(ClassCoreTest, RefusalsKeepTheCompetitions)
{
    CClassCompetitions comps(*doc, nullptr);
    comps.BeginRun(1);
    // With entries the competition stays; the message sends the user to the competitions list.
    Comp(60, "Herren A Einzel", COMP_TYPE_SINGLES, 1, {{"ParticipCnt", S(5)}});
    // Queues one plain message with just an OK button. The low four bits of the type hold the
    // buttons; the mask removes the icon bits.
    auto box = [this](const char* fragment) {
        ui.AnswerDialog<MsgBoxRequest>(IDOK, [fragment](MsgBoxRequest& r) {
            EXPECT_TRUE(r.text.contains(u(fragment))) << r.text.toStdString();
            EXPECT_EQ(r.type & 0xF, unsigned(MB_OK));
        });
    };
    box("Die Einzelkonkurrenz für Herren A kann hier nicht gelöscht werden");
    EXPECT_FALSE(comps.Remove(Values(1), COMP_TYPE_SINGLES, basisRun));
    EXPECT_TRUE(Exists("Competitions", 60));
    // No partner class for a mixed class or a class without one.
    box("Eine Mixedkonkurrenz ist für Jugend 18 nicht möglich");
    // Jugend 18 is itself a class for both sexes, while Jungen 15 is refused because no matching
    // class exists. In both cases the message comes instead of the creation question.
    EXPECT_FALSE(comps.Create(Values(4), COMP_TYPE_MIXED, basisRun));
    box("Eine Mixedkonkurrenz ist für Jungen 15 [1200 - 1500] nicht möglich");
    EXPECT_FALSE(comps.Create(Values(3), COMP_TYPE_MIXED, basisRun));
    // No in the question, and Cancel of the configuration dialog, create nothing.
    ui.AnswerDialog<MsgBoxRequest>(IDNO);
    EXPECT_FALSE(comps.Create(Values(2), COMP_TYPE_SINGLES, basisRun));
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    ui.AnswerDialog<ClassCompConfRequest>(IDCANCEL);
    EXPECT_FALSE(comps.Create(Values(2), COMP_TYPE_SINGLES, basisRun));
    EXPECT_TRUE(CompsOf(2).isEmpty());
}

TEST_F(ClassCoreTest, AMixedCompetitionJoinsThePartnerClassAndTicksIt)
{
    CClassCompetitions comps(*doc, nullptr);
    QList<QPair<long, bool>> ticked;
    // Called when the flag of the partner class changes, so a list showing that row can follow.
    // The test records identifier and new state.
    comps.onPartnerMixed = [&](long id, bool on) { ticked << qMakePair(id, on); };
    comps.BeginRun(1);
    AgreeToCreate("Mixed");
    ASSERT_TRUE(comps.Create(Values(1), COMP_TYPE_MIXED, basisRun));
    const long id = CompsOf(1).value(0);
    EXPECT_EQ(GetLong("Competitions", id, "ClassID2"), 2);
    EXPECT_EQ(Text("Competitions", id, "Sex"), u("gemischt"));
    EXPECT_EQ(Text("Competitions", id, "Name"), u("Damen/Herren A Mixed"));
    // The partner's flag is written at once, while Herren A's own flag waits for its row to be
    // stored. That is why cancelling has to undo the change in the other class too.
    EXPECT_TRUE(Get("Classes", 2, "MixedCompetition").ToBool());
    EXPECT_EQ(ticked, (QList<QPair<long, bool>>{{2, true}}));
    EXPECT_TRUE(comps.PartnerChanged());
    // The partner finds the same competition through ClassID2.
    EXPECT_EQ(comps.FindCompetition(2, COMP_TYPE_MIXED), id);
    // Escape: the partner's flag goes back to what Herren A has stored (not ticked).
    comps.Reconcile(Values(1));
    EXPECT_FALSE(Get("Classes", 2, "MixedCompetition").ToBool());
    EXPECT_FALSE(Exists("Competitions", id));
}

TEST_F(ClassCoreTest, DeletingACompetitionMendsTheReferencesOfOthers)
{
    Comp(70, "Herren A Einzel", COMP_TYPE_SINGLES, 1, {{"ParticipCnt", S(0)}});
    Comp(71, "Herren A Vorrunde", COMP_TYPE_SINGLES, 3, {{"NextCompID", L(70)}, {"LooserCompIDList", T("70;")}});
    // "170;" ends in "70;", so a plain text search would damage the wrong entry. The list has to
    // be handled by whole identifiers: "170;70;" becomes "170;".
    Comp(72, "Trost", COMP_TYPE_SINGLES, 3, {{"LooserCompIDList", T("170;70;")}});
    CClassCompetitions comps(*doc, nullptr);
    comps.BeginRun(1);
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    ASSERT_TRUE(comps.Remove(Values(1), COMP_TYPE_SINGLES, basisRun));
    EXPECT_FALSE(Exists("Competitions", 70));
    EXPECT_EQ(Text("Competitions", 71, "NextCompID"), u("<null>"));
    // When its last identifier is removed the list becomes null, not an empty text.
    EXPECT_EQ(Text("Competitions", 71, "LooserCompIDList"), u("<null>"));
    EXPECT_EQ(Text("Competitions", 72, "LooserCompIDList"), u("170;"));
}

TEST_F(ClassCoreTest, ACompetitionBroughtBackInTheSameRunGetsTheReferencesOfOthersBack)
{
    // The same deletion is undone in two ways, by ticking again through Create() and by Escape
    // through Reconcile(). Both have to mend the references alike.
    const struct
    {
        const char* how;
        bool escape;  // the row edit cancelled, else ticked again
    } cases[] = {{"ticked again", false}, {"Escape", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The second pass uses the same identifiers, so the competitions of the first must go
        // before they can be inserted again.
        zortest::ExecRaw(path, QStringLiteral("DELETE FROM Competitions"));
        Set("Classes", 1, {{"SingleCompetition", Yes()}});
        Comp(70, "Herren A Einzel", COMP_TYPE_SINGLES, 1, {{"ParticipCnt", S(0)}});
        Comp(71, "Herren A Vorrunde", COMP_TYPE_SINGLES, 3, {{"NextCompID", L(70)}, {"LooserCompIDList", T("70;")}});
        // The identifier stands in the middle on purpose: appending it on restore would give
        // "170;171;70;" and lose the order.
        Comp(72, "Trost", COMP_TYPE_SINGLES, 3, {{"LooserCompIDList", T("170;70;171;")}});
        // Linked elsewhere meanwhile: left as it is.
        Comp(73, "Umgelenkt", COMP_TYPE_SINGLES, 3, {{"NextCompID", L(70)}});
        CClassCompetitions comps(*doc, nullptr);
        comps.BeginRun(1);
        ui.AnswerDialog<MsgBoxRequest>(IDYES);
        // This clears the links in 71, 72 and 73. What they held must be remembered for the rest
        // of the run, because the records themselves no longer show it.
        ASSERT_TRUE(comps.Remove(Values(1), COMP_TYPE_SINGLES, basisRun));
        ASSERT_EQ(Text("Competitions", 72, "LooserCompIDList"), u("170;171;"));
        Comp(99, "Anderswo", COMP_TYPE_SINGLES, 3);
        // Between deletion and restore, 73 gets a new target. The restore may refill only links
        // that are still as the deletion left them, so 99 has to survive.
        Set("Competitions", 73, {{"NextCompID", L(99)}});
        if (c.escape) {
            comps.Reconcile(Values(1));
        } else {
            ui.AnswerDialog<MsgBoxRequest>(IDYES);
            // Create() asks its question again but not for a configuration, as the competition
            // comes from the snapshot. Reconcile() in the other branch asks nothing.
            ASSERT_TRUE(comps.Create(Values(1), COMP_TYPE_SINGLES, basisRun));
        }
        comps.EndRun();
        ASSERT_TRUE(Exists("Competitions", 70));
        EXPECT_EQ(GetLong("Competitions", 71, "NextCompID"), 70);
        EXPECT_EQ(Text("Competitions", 71, "LooserCompIDList"), u("70;"));
        EXPECT_EQ(Text("Competitions", 72, "LooserCompIDList"), u("170;70;171;")) << "in its old place";
        EXPECT_EQ(GetLong("Competitions", 73, "NextCompID"), 99);
    }
}

TEST_F(ClassCoreTest, SeveralClassesWithApplyFurtherAreConfiguredOnce)
{
    AddClass(5, "Herren B", 0, 2, 1);
    AddClass(6, "Herren C", 0, 3, 1);
    CClassCompetitions comps(*doc, nullptr);
    // Three rows are announced, so the question gains a Cancel button and the configuration dialog
    // offers to apply its settings to further classes.
    comps.BeginRun(3);
    ui.AnswerDialog<MsgBoxRequest>(IDYES, [](MsgBoxRequest& r) {
        EXPECT_EQ(r.type & 0xF, unsigned(MB_YESNOCANCEL));
        // This covers the question for the remaining classes. The configuration dialog has its own
        // tick, and both are needed for the second and third class to pass without any box.
        r.forAll = true;
    });
    ui.AnswerDialog<ClassCompConfRequest>(IDOK, [](ClassCompConfRequest& r) {
        EXPECT_TRUE(r.showApplyFurther);
        r.applyFurther = true;
    });
    // One question and one dialog are queued for three calls; classes 5 and 6 reuse the answers
    // given for class 1.
    for (long cls : {1L, 5L, 6L})
        EXPECT_TRUE(comps.Create(Values(cls), COMP_TYPE_SINGLES, basisRun)) << cls;
    comps.EndRun();
    EXPECT_EQ(CompsOf(5).size(), 1);
    EXPECT_EQ(CompsOf(6).size(), 1);
    EXPECT_EQ(ui.DialogsAsked().count(u("CClassCompConfDlg")), 1);
}

TEST_F(ClassCoreTest, ANewTeamClassIsOfferedItsTeamCompetition)
{
    // The kind is changed before the competitions object is made. The team competition has its own
    // entry point and is created here without a run.
    SetKind(TOURNEY_KIND_TEAM);
    CClassCompetitions comps(*doc, nullptr);
    ui.AnswerDialog<MsgBoxRequest>(IDYES, [](MsgBoxRequest& r) {
        EXPECT_EQ(r.text, u("Wettbewerb für Herren A in Wettbewerbsliste erzeugen ?"));
    });
    ui.AnswerDialog<ClassCompConfRequest>(IDOK, [](ClassCompConfRequest& r) {
        EXPECT_TRUE(r.team);
        EXPECT_FALSE(r.showApplyFurther);
    });
    ASSERT_TRUE(comps.CreateTeamCompetition(Values(1), basisRun));
    const long id = CompsOf(1).value(0);
    EXPECT_EQ(Text("Competitions", id, "Name"), u("Herren A Mannschaft"));
    EXPECT_EQ(GetLong("Competitions", id, "CompType"), COMP_TYPE_TEAM);
    // The team competition also starts with groups, and with play system 0.
    EXPECT_EQ(GetLong("Competitions", id, "PlayMode"), PLAY_MODE_GROUPS);
    EXPECT_EQ(GetLong("Competitions", id, "TeamPlaySystem"), 0);
    EXPECT_EQ(Text("Competitions", id, "Sex"), u("männlich"));
    // Not confirmed in the dialog: nothing stays.
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    ui.AnswerDialog<ClassCompConfRequest>(IDCANCEL);
    EXPECT_FALSE(comps.CreateTeamCompetition(Values(2), basisRun));
    EXPECT_TRUE(CompsOf(2).isEmpty());
}

// --- A stored class change reaches its competitions --------------------------------------------------

TEST_F(ClassCoreTest, StoredChangesReachTheCompetitionsOfTheClass)
{
    Comp(80, "Jungen Einzel", COMP_TYPE_SINGLES, 3, {{"TTRFrom", T("1200")}});
    Comp(81, "Herren A Einzel", COMP_TYPE_SINGLES, 1);
    // The class turns from a boys' into a girls' one, loses its lower bound and gets a new upper
    // one. The competition still holds the old "1200", so each field below shows whether it was
    // carried over.
    Set("Classes", 3, {{"GroupCode", S(3)}, {"Sex", S(0)}, {"Age", S(14)}, {"TTRMin", N()}, {"TTRMax", S(1600)}});
    // The mask names the changed class fields, and the result is the number of competitions
    // updated. A change of stage alone touches none.
    EXPECT_EQ(CClassCompetitions::UpdateCompetitionsOfClass(*doc, 3, Bit(Stage)), 0)
        << "the stage is no field of theirs";
    // The mask decides whether to update, not which fields: the upper bound is not named here, yet
    // TTRTo becomes 1600 below. The result is 1 because competition 81 belongs to another class.
    EXPECT_EQ(CClassCompetitions::UpdateCompetitionsOfClass(*doc, 3, Bit(Group) | Bit(TtrMin)), 1);
    EXPECT_EQ(Text("Competitions", 80, "AgeGroup"), u("Mädchen 14"));
    EXPECT_EQ(Text("Competitions", 80, "Sex"), u("weiblich"));
    EXPECT_TRUE(Get("Competitions", 80, "TTRFrom").ToString().isEmpty()) << "nothing when null";
    EXPECT_EQ(Text("Competitions", 80, "TTRTo"), u("1600"));
    EXPECT_EQ(Text("Competitions", 81, "AgeGroup"), u("<null>")) << "another class's competition";
}

// --- Deleting a class -------------------------------------------------------------------------------

TEST_F(ClassCoreTest, CompetitionsBlockTheDeletionOfAClass)
{
    // Herren A is the first class of this competition and Damen A the second; either link is
    // enough to block the deletion.
    Comp(90, "Damen/Herren A Mixed", COMP_TYPE_MIXED, 1, {{"ClassID2", L(2)}});
    CClassDeleter deleter(*doc, false);
    ui.ExpectBox(Expect::Text(u("Die Klasse 'Damen A' kann nicht gelöscht werden")));
    // With a single row the refusal just keeps it.
    EXPECT_EQ(deleter.Query(2, u("Damen A"), false), listview::KeepRow) << "as the second class of a mixed";
    ui.Answer(IDCANCEL);
    // With the last argument true the message has a Cancel button as well, and Cancel ends the
    // whole run instead of skipping this one class.
    EXPECT_EQ(deleter.Query(1, u("Herren A"), true), listview::StopRun);
    EXPECT_EQ(ui.Boxes().last().type & 0xF, unsigned(MB_OKCANCEL));
}

TEST_F(ClassCoreTest, DeletingAClassRemovesItsEntriesAndThePersonsLeftWithout)
{
    // 10 plays singles in Herren A and doubles in Jungen (with 11); 11 only the doubles;
    // 12 plays mixed in Jungen with 13, whose mixed class is Damen A.
    Person(10, "Alt", "Anton", 0, 1);
    Person(11, "Berg", "Bernd", 0, 0);
    Doubles(10, 11, 3);
    Person(12, "Cordes", "Carl", 0, 0, {{"MixedClassID", L(3)}});
    Person(13, "Dorn", "Dana", 0, 2, {{"MixedClassID", L(2)}, {"MixedPartnerID", L(12)}});
    // The link between mixed partners is stored on both sides. This side is set after person 13
    // exists.
    Set("Persons", 12, {{"MixedPartnerID", L(13)}});
    CClassDeleter deleter(*doc, false);
    ui.Answer(IDYES,
              Expect::Text(u("Für die Klasse 'Jungen 15 [1200 - 1500]' sind Teilnehmer gemeldet. Sollen die "
                             "betreffenden Teilnehmer und die Klasse 'Jungen 15 [1200 - 1500]' gelöscht werden ?")));
    // Query() only asks and decides; nothing is deleted before DeleteDependants(). The user is
    // thus never asked while the transaction is open.
    ASSERT_EQ(deleter.Query(3, u("Jungen 15 [1200 - 1500]"), false), listview::DeleteRow);
    CDaoTransaction::RunWithRetries(db, [&](CDaoTransaction&) { deleter.DeleteDependants(3); });
    EXPECT_TRUE(Exists("Persons", 10)) << "keeps its singles entry";
    // Only the entries for class 3 go. Person 10 also plays singles in class 1, so the record
    // stays and just the doubles class and partner are reset to -1.
    EXPECT_EQ(GetLong("Persons", 10, "ClassID"), 1);
    EXPECT_EQ(GetLong("Persons", 10, "DoubleClassID"), -1);
    EXPECT_EQ(GetLong("Persons", 10, "DoublePartnerID"), -1);
    EXPECT_FALSE(Exists("Persons", 11)) << "no class left";
    EXPECT_FALSE(Exists("Persons", 12));
    // Person 13 is entered through Damen A and keeps that entry, although the partner's record has
    // been deleted.
    EXPECT_TRUE(Exists("Persons", 13));
    EXPECT_EQ(GetLong("Persons", 13, "MixedPartnerID"), -1) << "the mixed partner loses the link too";
    // The deleter collects what has to be refreshed; the participants changed along with the
    // class.
    EXPECT_EQ(deleter.Hints() & hint::Participants, hint::Participants);
}

TEST_F(ClassCoreTest, NoAndCancelKeepTheClassesEntries)
{
    Person(10, "Alt", "Anton", 0, 1);
    CClassDeleter deleter(*doc, false);
    // No skips this class and lets the run continue, while Cancel below stops it for the remaining
    // rows too.
    ui.Answer(IDNO);
    EXPECT_EQ(deleter.Query(1, u("Herren A"), true), listview::KeepRow);
    ui.Answer(IDCANCEL);
    EXPECT_EQ(deleter.Query(1, u("Herren A"), true), listview::StopRun);
    // No answer is queued, so a question would be noticed. A class without entries or competitions
    // can go directly.
    EXPECT_EQ(deleter.Query(4, u("Jugend 18"), true), listview::DeleteRow) << "nobody entered: not asked";
}

// --- Commands over the selection ---------------------------------------------------------------------

TEST_F(ClassCoreTest, DatesAndTtrRangesAreClearedForTheSelection)
{
    Set("Classes", 1,
        {{"TTRMin", S(1200)}, {"TTRMax", S(1400)}, {"LowerDate", COleVariant(COleDateTime(2000, 1, 1, 0, 0, 0))}});
    // Damen A has only a lower bound, which is enough for it to be counted as cleared.
    Set("Classes", 2, {{"TTRMin", S(1000)}});
    CClassCommands commands(*doc);
    // The result counts the classes really changed: two of the three identifiers, as 999 does not
    // exist. A missing class must not stop the others.
    EXPECT_EQ(commands.ClearTtrRanges({1, 2, 999}), 2) << "a deleted class is skipped";
    // Clearing dates and clearing ranges are separate commands; the loop below checks fields of
    // both on class 1.
    EXPECT_EQ(commands.ClearDates({1}), 1);
    for (const char* f : {"TTRMin", "TTRMax", "LowerDate"})
        EXPECT_TRUE(Get("Classes", 1, f).IsNull()) << f;
    EXPECT_TRUE(Get("Classes", 2, "TTRMin").IsNull());
    EXPECT_TRUE(commands.Rename(2, u("Damen A [0 - 1500]")));
    EXPECT_EQ(Text("Classes", 2, "Name"), u("Damen A [0 - 1500]"));
}

}  // namespace
