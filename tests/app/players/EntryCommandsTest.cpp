// The entry commands over selected persons: a ninth present player with a
// limit of eight goes on the waiting list, pairs wait together, removing a
// type removes the partner on both sides, a class's competitions are reset,
// a stopped run keeps and announces what it changed, and only presence is
// announced to this computer's views.

#include "players/EntryCommands.h"

#include "app/competitions/EntriesTestUtil.h"
#include "kit/MsgBoxRequest.h"

#include "docview/ViewBase.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "stringids/indivplayers.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using namespace players;
using zortest::Expect;

// A view that draws nothing and only keeps the hints it is sent, in order. Attached to the
// document, it shows what a command tells the views of this computer; an empty list means that
// nothing was announced locally.
class HintRecorder : public CViewBase
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

// Fixture for whole commands over lists of persons. The database starts with the singles
// competition exactly full, so one more present Herren player is enough to bring up the limit
// question.
class EntryCommandsTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Nord");
        Class(10, "Herren", true, true, false);
        Class(11, "Damen");
        // Herren singles limited to eight; eight present players 101..108.
        Comp(20, "Herren-Einzel", COMP_TYPE_SINGLES, 10, {{"TourneyStage", S(1)}, {"MaxParticipCnt", S(8)}});
        // The loop fills all eight places. Person 109 after it is absent, so making him present
        // would be the ninth entry: 8 + 1 > 8.
        for (long id = 101; id <= 108; ++id)
            Person(id, QStringLiteral("Spieler%1").arg(id).toUtf8().constData(), "Max", 1, 10);
        Person(109, "Neun", "Nico", 1, 10, {{"Present", Yes(false)}});
        doc->AddView(&spy);
    }
    void TearDown() override
    {
        // The spy is a member of the fixture and not owned by the document, so it is detached
        // before the base class takes its parts down.
        doc->RemoveView(&spy);
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    bool Flag(long id, const char* field)
    {
        const COleVariant v = Get("Persons", id, field);
        return !v.IsNull() && v.ToLong() != 0;
    }
    // Each call builds new checks and a new command object, so an answer remembered for all rows
    // cannot pass from one command to the next. What the command wrote stays in the database for
    // later calls in the same test.
    EntryRun Run(const std::function<EntryRun(CEntryCommands&)>& command)
    {
        CEntryChecks checks(doc.get());
        CEntryCommands commands(doc.get(), checks);
        const EntryRun run = command(commands);
        return run;
    }

    HintRecorder spy;
};

TEST_F(EntryCommandsTest, ANinthPresentPlayerMayGoOnTheWaitingList)
{
    struct Case
    {
        int answer;
        bool waiting;
    };
    for (const Case c : {Case{IDYES, true}, Case{IDNO, false}}) {
        SCOPED_TRACE(c.answer);
        // The database is not rebuilt between the two passes, so person 109 is put back to absent
        // and not waiting. Without this the second pass would find him already present.
        Set("Persons", 109, {{"Present", Yes(false)}, {"OnSingleWaitingList", Yes(false)}});
        ui.Clear();
        spy.hints.clear();
        ui.AnswerDialog<MsgBoxRequest>(c.answer);
        const EntryRun run = Run([](CEntryCommands& e) { return e.SetEntry(EntryField::Present, {109}); });
        ASSERT_EQ(ui.Asked<MsgBoxRequest>().size(), 1);
        EXPECT_TRUE(ui.Asked<MsgBoxRequest>()[0].text.contains(QStringLiteral("auf 8 Teilnehmer begrenzt")));
        EXPECT_TRUE(ui.Asked<MsgBoxRequest>()[0].text.contains(QStringLiteral("'Neun, Nico' auf die Warteliste")));
        EXPECT_TRUE(Flag(109, "Present"));
        EXPECT_EQ(Flag(109, "OnSingleWaitingList"), c.waiting);
        // Both answers let the person in and report him as changed; the answer only decides
        // whether he waits.
        EXPECT_EQ(run.changed, QList<long>{109});
        EXPECT_TRUE(spy.hints.contains(hint::Participants)) << "making present tells the other views";
    }
    // An eighth present player fits: no question.
    Set("Persons", 108, {{"Present", Yes(false)}});
    // Person 108 was made absent just before, which leaves seven present. Person 109 is then the
    // eighth, 7 + 1 = 8, and no answer is queued because none should be needed.
    Set("Persons", 109, {{"Present", Yes(false)}, {"OnSingleWaitingList", Yes(false)}});
    Run([](CEntryCommands& e) { return e.SetEntry(EntryField::Present, {109}); });
    EXPECT_FALSE(Flag(109, "OnSingleWaitingList"));
}

TEST_F(EntryCommandsTest, AStoppedRunKeepsAndAnnouncesItsRows)
{
    // 102 is drawn: making him absent asks, Cancel stops after 101 changed.
    Comp(21, "Herren-Doppel", COMP_TYPE_DOUBLES, 10);
    Row("CompPlayers", 401, 20, 102, 0, {{"Position", S(1)}});
    ui.Answer(IDCANCEL, Expect::Id(IDS_IP_DRAWN_ABSENT));
    // The order of the IDs matters: 101 is changed without a question, 102 asks and is cancelled,
    // and 103 is not reached. Only 101 may appear in the changed list, and his change is not
    // rolled back.
    const EntryRun run = Run([](CEntryCommands& e) { return e.ClearEntry(EntryField::Present, {101, 102, 103}); });
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.changed, QList<long>{101});
    EXPECT_FALSE(Flag(101, "Present"));
    EXPECT_TRUE(Flag(102, "Present"));
    EXPECT_TRUE(Flag(103, "Present"));
    EXPECT_TRUE(spy.hints.contains(hint::Participants));

    // A type without class stops at that row when several are selected; the first stays changed.
    spy.hints.clear();
    Set("Persons", 104, {{"ClassID", N()}});
    ui.Answer(IDCANCEL, Expect::Id(IDS_IP_CLASS_FIRST));
    // Same pattern with a type: 103 gets doubles, 104 has no class and asks, Cancel ends the run
    // before 105.
    const EntryRun types = Run([](CEntryCommands& e) { return e.SetEntry(EntryField::Doubles, {103, 104, 105}); });
    EXPECT_TRUE(types.stopped);
    EXPECT_TRUE(Flag(103, "PlaysDouble"));
    EXPECT_FALSE(Flag(105, "PlaysDouble"));
    EXPECT_TRUE(spy.hints.isEmpty()) << "a type change goes to the other computers only";
}

// Only presence is news for this computer's other views; the other flags and
// types go to the other computers alone.
TEST_F(EntryCommandsTest, OnlyPresenceTellsThisComputersViews)
{
    struct Case
    {
        const char* what;
        bool set;
        EntryField field;
        bool local;
    };
    // All rows work on person 101 in the state the previous row left. Announced and Paid are set
    // before they are cleared, and presence goes last so that the other rows run on a present
    // person.
    const Case cases[] = {
        {"Gemeldet setzen", true, EntryField::Announced, false},
        {"Bezahlt setzen", true, EntryField::Paid, false},
        {"Gemeldet löschen", false, EntryField::Announced, false},
        {"Bezahlt löschen", false, EntryField::Paid, false},
        {"Einzel löschen", false, EntryField::Singles, false},
        {"Anwesend löschen", false, EntryField::Present, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spy.hints.clear();
        const EntryRun run =
            Run([&](CEntryCommands& e) { return c.set ? e.SetEntry(c.field, {101}) : e.ClearEntry(c.field, {101}); });
        EXPECT_EQ(run.changed, QList<long>{101});
        EXPECT_EQ(spy.hints.contains(hint::Participants), c.local);
    }
}

TEST_F(EntryCommandsTest, PairsWaitAndLeaveTogether)
{
    Doubles(101, 102, 10);
    Set("Persons", 101, {{"PlaysDouble", Yes()}});
    Set("Persons", 102, {{"PlaysDouble", Yes()}});
    // A toggle on 101 must reach the partner 102, who is not in the selection. Person 103 has no
    // partner and must be passed over without a question.
    Run([](CEntryCommands& e) { return e.ToggleWaitingList(COMP_TYPE_DOUBLES, {101, 103}); });
    EXPECT_TRUE(Flag(101, "OnDoubleWaitingList"));
    EXPECT_TRUE(Flag(102, "OnDoubleWaitingList")) << "the partner waits too";
    EXPECT_FALSE(Flag(103, "OnDoubleWaitingList")) << "no partner: nothing to put on the list";

    // Off the list again (no limit for doubles here).
    Run([](CEntryCommands& e) { return e.ToggleWaitingList(COMP_TYPE_DOUBLES, {102}); });
    EXPECT_FALSE(Flag(101, "OnDoubleWaitingList"));
    EXPECT_FALSE(Flag(102, "OnDoubleWaitingList"));

    // Clearing doubles takes the partner away on both sides.
    Run([](CEntryCommands& e) { return e.ClearEntry(EntryField::Doubles, {101}); });
    // Both rows are checked because the link is stored twice. If only 101 were cleared, 102 would
    // still name him as partner.
    for (long id : {101L, 102L}) {
        EXPECT_FALSE(Flag(id, "PlaysDouble")) << id;
        EXPECT_EQ(GetLong("Persons", id, "DoublePartnerID"), -1) << id;
        EXPECT_EQ(GetLong("Persons", id, "DoubleClassID"), -1) << id;
    }
}

TEST_F(EntryCommandsTest, LeavingTheWaitingListOfAFullCompetitionAsks)
{
    // Eight others already fill the singles, and a waiting person does not count. Taking 109 off
    // the list would make nine, so the toggle has to ask.
    Set("Persons", 109, {{"Present", Yes()}, {"OnSingleWaitingList", Yes()}});
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    Run([](CEntryCommands& e) { return e.ToggleWaitingList(COMP_TYPE_SINGLES, {109}); });
    EXPECT_TRUE(ui.Asked<MsgBoxRequest>()[0].text.contains(QStringLiteral("auf der Warteliste bleiben")));
    EXPECT_TRUE(Flag(109, "OnSingleWaitingList")) << "Yes keeps him waiting";
    ui.AnswerDialog<MsgBoxRequest>(IDNO);
    // The Yes before left him waiting, so the same toggle meets the same full competition and asks
    // again. No now takes him off the list.
    Run([](CEntryCommands& e) { return e.ToggleWaitingList(COMP_TYPE_SINGLES, {109}); });
    EXPECT_FALSE(Flag(109, "OnSingleWaitingList"));
}

TEST_F(EntryCommandsTest, EntriesResetTheStatusOfTheClassCompetitions)
{
    Set("Competitions", 20, {{"Status", S(COMP_STATUS_STARTED)}});
    // Frees one place so that 109 becomes the eighth. Otherwise the limit question would come on
    // top of the one about the started competition, and only one answer is queued.
    Set("Persons", 108, {{"Present", Yes(false)}});
    ui.Answer(IDYES, Expect::Text(QStringLiteral("Ein Wettbewerb der Klasse Herren hat schon begonnen. Deshalb")));
    const EntryRun run = Run([](CEntryCommands& e) { return e.SetEntry(EntryField::Present, {109}); });
    EXPECT_TRUE(run.classesReset);
    EXPECT_EQ(GetLong("Competitions", 20, "Status"), -1);
    ASSERT_EQ(spy.hints.size(), 1) << "the person and the reset are heard of once";
    // Both pieces of news are joined into one hint value, so a view updates once and can test for
    // either bit.
    EXPECT_EQ(spy.hints[0], hint::Participants | hint::ClassCompetitionsReset);

    // Flags without checks: no question, no reset.
    spy.hints.clear();
    const EntryRun paid = Run([](CEntryCommands& e) { return e.SetEntry(EntryField::Paid, {101, 102}); });
    EXPECT_EQ(paid.changed, (QList<long>{101, 102}));
    EXPECT_FALSE(paid.classesReset);
    EXPECT_TRUE(Flag(102, "Paid"));
}

}  // namespace
