// The checks behind entry changes of individual players: types offered by a
// class, participant limits (no competition means no limit; pairs counted
// once by the class they play in), the answer given for all rows, started
// competitions, and the withdrawal of a drawn person.

#include "players/EntryChecks.h"

#include "app/competitions/EntriesTestUtil.h"
#include "kit/MsgBoxRequest.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/indivplayers.h"

#include <gtest/gtest.h>

namespace {

using namespace entriestest;
using namespace players;
using zortest::Expect;

// Fixture for the tests that call CEntryChecks directly. SetUp writes one club and three classes,
// the helpers add persons, pairs and competitions to the same test database, and each test then
// builds its own CEntryChecks on doc. Answers are queued in ui before the check that asks for
// them.
class EntryChecksTest : public EntriesTest
{
protected:
    // The told-once state the checks of a test share.
    zor::kit::CBasisRun basisRun;

    void SetUp() override
    {
        EntriesTest::SetUp();
        // Several tests call TearDown and SetUp by hand for each table row while the fixture
        // object lives on. The member would otherwise carry its state from one row into the next,
        // so it is reset here and not only at construction.
        basisRun = {};
        Club(1, "TTC Nord");
        // The third flag is the one for mixed: class 10 has it off and offers no mixed
        // competition, while 11 and 12 have it on. The message tests rely on this gap in class 10.
        Class(10, "Herren", true, true, false);
        Class(11, "Damen", true, true, true);
        Class(12, "Senioren", true, true, true);
    }
    void TearDown() override
    {
        // Verified before the base class takes its parts down, so that a queued answer no check
        // asked for fails the test.
        ui.VerifyAllUsed();
        EntriesTest::TearDown();
    }
    // Present singles players of the class, IDs from first on.
    void Players(long first, int count, long cls, Values more = {})
    {
        // A count of 0 writes nothing, which the limit table uses for its rows without waiting
        // players. Players(101, 3, 10) gives persons 101 to 103, named Spieler101 to Spieler103,
        // all in club 1.
        for (int i = 0; i < count; ++i) {
            const QByteArray name = QStringLiteral("Spieler%1").arg(first + i).toUtf8();
            Person(first + i, name.constData(), "Vorname", 1, cls, more);
        }
    }
    // Writes both sides of the pair, so each person names the other and both carry the class the
    // pair plays in. That class may differ from the persons' own class. With "Double" the fields
    // are DoublePartnerID and DoubleClassID, with "Mixed" the MixedPartnerID and MixedClassID.
    void Pair(long a, long b, const char* field, long pairClass)
    {
        // The two byte arrays are named locals because constData only points into them; they must
        // live until both Set calls are done.
        const QByteArray partner = QStringLiteral("%1PartnerID").arg(QLatin1String(field)).toUtf8();
        const QByteArray cls = QStringLiteral("%1ClassID").arg(QLatin1String(field)).toUtf8();
        Set("Persons", a, {{partner.constData(), L(b)}, {cls.constData(), L(pairClass)}});
        Set("Persons", b, {{partner.constData(), L(a)}, {cls.constData(), L(pairClass)}});
    }
    // A Null field counts as not set, so a flag never written and a flag written as No read the
    // same.
    bool Flag(const char* table, long id, const char* field)
    {
        const COleVariant v = Get(table, id, field);
        return !v.IsNull() && v.ToLong() != 0;
    }
    void Limited(long id, const char* name, int type, long cls, int limit)
    {
        Comp(id, name, type, cls, {{"TourneyStage", S(1)}, {"MaxParticipCnt", S(limit)}});
    }
};

TEST_F(EntryChecksTest, TypesOfferedByAClass)
{
    struct Case
    {
        long cls;
        int type;
        bool offered;
    };
    // Class 99 does not exist and must offer nothing, not fail. The team type is refused even for
    // class 10, which does offer singles and doubles.
    const Case cases[] = {{10, COMP_TYPE_SINGLES, true}, {10, COMP_TYPE_DOUBLES, true}, {10, COMP_TYPE_MIXED, false},
                          {11, COMP_TYPE_MIXED, true},   {10, COMP_TYPE_TEAM, false},   {99, COMP_TYPE_SINGLES, false}};
    CEntryChecks checks(doc.get());
    for (const Case& c : cases)
        EXPECT_EQ(checks.IsCompTypeOfClass(c.cls, c.type), c.offered) << c.cls << " " << c.type;

    // A type the class lacks: a message naming class and type; one row: OK skips.
    checks.Begin(1);
    ui.Answer(IDOK, Expect::Text(QStringLiteral("In der Klasse 'Herren' wird keine Mixed-Konkurrenz ausgetragen.")));
    EXPECT_EQ(checks.CheckCompTypeOfClass(10, COMP_TYPE_MIXED), SkipRow);
    // The row count given to Begin matters for the answers: OK after Begin(1) only skipped the
    // row, while Cancel after Begin(3) must end the whole run.
    checks.Begin(3);
    ui.Answer(IDCANCEL, Expect::Id(IDS_IP_NO_COMP_TYPE));
    EXPECT_EQ(checks.CheckCompTypeOfClass(10, COMP_TYPE_MIXED), StopRun);
    // The low four bits of a message box type hold its button set. The mask drops the icon and
    // default button bits, so that only the choice of buttons is compared.
    EXPECT_EQ(ui.Boxes().last().type & 0xF, MB_OKCANCEL) << "several rows may stop the run";
}

TEST_F(EntryChecksTest, TheParticipantLimitAsksOnlyWhenItIsReached)
{
    struct Case
    {
        const char* what;
        bool competition;
        int limit;
        int present;  // present singles players not waiting
        int waiting;  // present players on the waiting list
        int answer;   // 0: no question expected
        int result;
    };
    // The limit is reached when the present players plus the new one exceed it. With a limit of 8,
    // 7 present make 7 + 1 = 8 and pass, though 3 more are waiting; 8 present make 9 and ask. A
    // limit of 0 never asks, even with 20 present. The Cancel row starts at 9, already above the
    // limit, and must still ask.
    const Case cases[] = {
        {"no competition yet: no limit", false, 0, 20, 0, 0, GoOn},
        {"no limit set", true, 0, 20, 0, 0, GoOn},
        {"room for one more", true, 8, 7, 3, 0, GoOn},
        {"full, the answer Yes", true, 8, 8, 0, IDYES, kLimitToWaitingList},
        {"full, the answer No", true, 8, 8, 0, IDNO, kLimitOffWaitingList},
        {"full, Cancel", true, 8, 9, 0, IDCANCEL, StopRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs an empty database, since the same IDs are written again. The framework
        // has already run SetUp once, so the order is TearDown first, then SetUp; the framework's
        // own TearDown then closes the last row.
        TearDown();
        SetUp();
        ui.Clear();
        if (c.competition)
            Limited(20, "Herren-Einzel", COMP_TYPE_SINGLES, 10, c.limit);
        Players(101, c.present, 10);
        // These persons are present but wait for singles, and the two from 301 on are absent.
        // Neither group may count: in the row with room for one more they would raise 7 to 12 and
        // bring up a question.
        Players(201, c.waiting, 10, {{"OnSingleWaitingList", Yes()}});
        Players(301, 2, 10, {{"Present", Yes(false)}});
        CEntryChecks checks(doc.get());
        checks.Begin(3);
        checks.SetParticipantName(QStringLiteral("Neu, Nina"));
        if (c.answer)
            ui.AnswerDialog<MsgBoxRequest>(c.answer);
        // The third argument is the number of entries about to be added. Here it is the one new
        // person, who is not yet in the database and so is not among those counted.
        EXPECT_EQ(checks.CheckParticipantLimit(10, COMP_TYPE_SINGLES, 1, 0), c.result);
        if (c.answer) {
            // An ASSERT, because the next check reads element 0 and must not run on an empty list.
            ASSERT_EQ(ui.Asked<MsgBoxRequest>().size(), 1);
            EXPECT_EQ(ui.Asked<MsgBoxRequest>()[0].text,
                      QStringLiteral("Die Teilnehmeranzahl für den Wettbewerb 'Herren-Einzel' ist auf 8 Teilnehmer "
                                     "begrenzt.\n\nWollen Sie den Teilnehmer 'Neu, Nina' auf die Warteliste setzen?"));
        }
    }
}

TEST_F(EntryChecksTest, AnAnswerForAllRowsIsNotAskedAgain)
{
    Limited(20, "Herren-Einzel", COMP_TYPE_SINGLES, 10, 2);
    Players(101, 2, 10);
    CEntryChecks checks(doc.get());
    checks.Begin(4);
    // The callback sets forAll on the request, as if the user had chosen to answer for the
    // remaining rows too. Only one answer is queued for the three calls that follow, so the second
    // and third must be served from the remembered Yes.
    ui.AnswerDialog<MsgBoxRequest>(IDYES, [](MsgBoxRequest& r) { r.forAll = true; });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(checks.CheckParticipantLimit(10, COMP_TYPE_SINGLES, 1, IDS_IP_LIMIT_STAY_WAITING),
                  kLimitToWaitingList);
    EXPECT_EQ(ui.Asked<MsgBoxRequest>().size(), 1);
    // A new command asks again.
    checks.Begin(2);
    // The new answer is No on purpose: a Yes still remembered from the first command would give
    // kLimitToWaitingList and be noticed.
    ui.AnswerDialog<MsgBoxRequest>(IDNO);
    EXPECT_EQ(checks.CheckParticipantLimit(10, COMP_TYPE_SINGLES, 1, 0), kLimitOffWaitingList);
}

TEST_F(EntryChecksTest, PairsAreCountedOnceByTheClassTheyPlayIn)
{
    // Herren doubles: eight pairs of present Herren players, one pair with a
    // Senior partner playing in Herren, one pair on the waiting list, one
    // pair playing in the Senioren class.
    Players(101, 16, 10);
    // The step of two makes the pairs 101/102, 103/104 up to 115/116, eight in all.
    for (long a = 101; a < 117; a += 2)
        Pair(a, a + 1, "Double", 10);
    Players(201, 1, 10);
    Players(202, 1, 12);
    Pair(201, 202, "Double", 10);
    Players(211, 2, 10, {{"OnDoubleWaitingList", Yes()}});
    Pair(211, 212, "Double", 10);
    Players(221, 2, 10);
    Pair(221, 222, "Double", 12);
    // A pair whose one partner is absent still plays as a pair.
    Players(231, 2, 10);
    // Only one partner is made absent; 231 stays present, which is enough for the pair to count.
    Set("Persons", 232, {{"Present", Yes(false)}});
    Pair(231, 232, "Double", 10);
    // Mixed Damen/Senioren: two pairs across the classes, one within Damen.
    Comp(30, "Mixed", COMP_TYPE_MIXED, 11, {{"ClassID2", L(12)}, {"TourneyStage", S(1)}, {"MaxParticipCnt", S(3)}});
    Players(301, 2, 11);
    Players(311, 2, 12);
    Pair(301, 311, "Mixed", 12);
    Pair(302, 312, "Mixed", 12);
    Players(321, 2, 11);
    Pair(321, 322, "Mixed", 11);

    CEntryChecks checks(doc.get());
    // Eight plain pairs, the pair 201/202 with the Senioren partner and the half absent pair
    // 231/232 make 10. The waiting pair 211/212 is left out, and 221/222 counts for class 12
    // although both persons belong to class 10.
    EXPECT_EQ(checks.CountEntries(10, COMP_TYPE_DOUBLES), 10);
    EXPECT_EQ(checks.CountEntries(12, COMP_TYPE_DOUBLES), 1);
    // Competition 30 joins classes 11 and 12 through ClassID2, so asking for either class must
    // give the same total: two pairs playing in 12 plus one playing in 11.
    EXPECT_EQ(checks.CountEntries(11, COMP_TYPE_MIXED), 3);
    EXPECT_EQ(checks.CountEntries(12, COMP_TYPE_MIXED), 3);
    checks.Begin(1);
    // The competition holds exactly its limit of 3. Adding none keeps it at 3 and passes without a
    // question; adding one would make 4, so the next call asks.
    EXPECT_EQ(checks.CheckParticipantLimit(12, COMP_TYPE_MIXED, 0, 0), GoOn);
    ui.AnswerDialog<MsgBoxRequest>(IDNO, {});
    EXPECT_EQ(checks.CheckParticipantLimit(12, COMP_TYPE_MIXED, 1, 0), kLimitOffWaitingList);
}

TEST_F(EntryChecksTest, StartedCompetitionsAsk)
{
    struct Case
    {
        const char* what;
        int status;
        bool removing;
        const char* fragment;
        int answer;
        int result;
    };
    // The same started competition asks differently for adding and removing, hence the removing
    // column. A finished one is final: Cancel there stops the run. The fragments are parts of the
    // messages, long enough to tell the three wordings apart.
    const Case cases[] = {
        {"not started", COMP_STATUS_NOT_STARTED, false, nullptr, 0, GoOn},
        {"started, adding", COMP_STATUS_STARTED, false,
         "Der Doppelwettbewerb der Klasse Herren hat schon begonnen. Wenn Sie den Spieler 'Ahrens, Axel' im "
         "Doppelwettbewerb mitspielen lassen wollen",
         IDYES, GoOn},
        {"started, removing", COMP_STATUS_STARTED, true,
         "Wollen Sie den Spieler 'Ahrens, Axel' aus dem Doppelwettbewerb entfernen?", IDNO, SkipRow},
        {"finished", COMP_STATUS_FINISHED, true,
         "hat schon begonnen oder ist abgeschlossen. Deshalb kann der Spieler 'Ahrens, Axel' nicht mehr aus dem "
         "Doppelwettbewerb gelöscht werden.",
         IDCANCEL, StopRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ui.Clear();
        Comp(20, "Herren-Doppel", COMP_TYPE_DOUBLES, 10, {{"Status", c.status ? S(c.status) : N()}});
        CEntryChecks checks(doc.get());
        checks.Begin(2);
        checks.SetParticipantName(QStringLiteral("Ahrens, Axel"));
        if (c.answer)
            ui.Answer(c.answer, Expect::Text(QString::fromUtf8(c.fragment)));
        EXPECT_EQ(checks.CheckCompStarted(10, COMP_TYPE_DOUBLES, c.removing), c.result);
        // Competition 20 is a doubles competition, so a singles check for the same class must pass
        // without using an answer, whatever the status.
        EXPECT_EQ(checks.CheckCompStarted(10, COMP_TYPE_SINGLES, c.removing), GoOn) << "only the type counts";
    }
}

// Before a person is made present: a started class says 17531 and 17532, a finished one 17530 and 17532, each
// with the class and the person named.
TEST_F(EntryChecksTest, AStartedOrFinishedClassAsksWithItsTwoTexts)
{
    const struct
    {
        const char* what;
        int status;
        unsigned first;
        int answer;
        int result;
    } cases[] = {
        {"not started", COMP_STATUS_NOT_STARTED, 0, 0, GoOn},
        {"started", COMP_STATUS_STARTED, IDS_IP_CLASS_STARTED, IDYES, GoOn},
        {"finished", COMP_STATUS_FINISHED, IDS_IP_CLASS_FINISHED, IDNO, SkipRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ui.Clear();
        Comp(20, "Herren-Einzel", COMP_TYPE_SINGLES, 10, {{"Status", c.status ? S(c.status) : N()}});
        CEntryChecks checks(doc.get());
        checks.Begin(2);
        checks.SetParticipantName(QStringLiteral("Ahrens, Axel"));
        if (c.answer) {
            // Only the text for a finished class takes the person's name as a second argument; the
            // text for a started class names the class alone. The sentence about the player is
            // appended to either one.
            const QString first =
                c.first == IDS_IP_CLASS_FINISHED
                    ? zor::FormatString(c.first, QStringLiteral("Herren"), QStringLiteral("Ahrens, Axel"))
                    : zor::FormatString(c.first, QStringLiteral("Herren"));
            ui.Answer(c.answer, Expect::Text(first + zor::FormatString(IDS_IP_CLASS_STARTED_PLAYER,
                                                                       QStringLiteral("Ahrens, Axel"))));
        }
        EXPECT_EQ(checks.CheckClassStarted(10), c.result);
        // Checked inside the loop while this row's trace is still in scope. The TearDown of the
        // next pass would report a leftover answer under the wrong row's name.
        ui.VerifyAllUsed();
    }
}

// A group of three (entries 401 to 403 of persons 101 to 103) whose games
// are open, and an undrawn doubles entry of person 101.
class DrawnPersonTest : public EntryChecksTest
{
protected:
    void SetUp() override
    {
        // Must come first: the persons below refer to club 1 and class 10, which the base fixture
        // writes.
        EntryChecksTest::SetUp();
        Players(101, 3, 10);
        Players(104, 1, 10);
        Comp(20, "Herren-Einzel", COMP_TYPE_SINGLES, 10,
             {{"PlayMode", S(PLAY_MODE_GROUPS)},
              {"WinSets", S(3)},
              {"GroupCnt", S(1)},
              {"Status", S(COMP_STATUS_STARTED)}});
        Comp(21, "Herren-Doppel", COMP_TYPE_DOUBLES, 10);
        Sub(31, 20, "Gruppe 1", {{"GroupNum", S(1)}, {"ParticipCnt", S(3)}, {"Status", S(COMP_STATUS_STARTED)}});
        // Entries 401 to 403 get a group and the positions 1 to 3, which is what makes them drawn.
        // Entry 410 below has neither and so counts as undrawn.
        for (long i = 0; i < 3; ++i)
            Row("CompPlayers", 401 + i, 20, 101 + i, 0, {{"SubCompID", L(31)}, {"Position", S(int(i) + 1)}});
        Row("CompPlayers", 410, 21, 104, 101);
        // Each of the three entries meets the other two once: 401 with 402, 403 with 401, 402 with
        // 403. No results are given, so person 101 still has open games in the group.
        Game("Games", 1, 31, 401, 402);
        Game("Games", 2, 31, 403, 401, {{"Round", S(2)}});
        Game("Games", 3, 31, 402, 403, {{"Round", S(3)}});
    }
};

TEST_F(DrawnPersonTest, MakingADrawnPersonAbsentAsksOnce)
{
    struct Case
    {
        const char* what;
        int answer;
        int result;
        bool retired;
        bool undrawnPresent;
    };
    // Yes and No both return SkipRow, because a drawn person may not simply be made absent; they
    // differ in whether entry 401 is marked as given up. In both cases the undrawn entry 410
    // becomes absent. Cancel must leave both entries as they were.
    const Case cases[] = {
        {"No: not retired, undrawn entries absent", IDNO, SkipRow, false, false},
        {"Yes: retired where drawn", IDYES, SkipRow, true, false},
        {"Cancel: nothing changes", IDCANCEL, StopRun, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ui.Clear();
        CEntryChecks checks(doc.get());
        checks.Begin(1);
        ui.Answer(c.answer, Expect::Id(IDS_IP_DRAWN_ABSENT));
        EXPECT_EQ(checks.RemoveFromCompetitions(101, IDS_IP_DRAWN_ABSENT, true, QStringLiteral("Spieler101"), basisRun),
                  c.result);
        EXPECT_EQ(ui.Boxes().size(), 1) << "one question for all drawn entries";
        EXPECT_EQ(Flag("CompPlayers", 401, "HasGivenUp"), c.retired);
        EXPECT_EQ(checks.Retired(), c.retired);
        EXPECT_EQ(Flag("CompPlayers", 410, "Present"), c.undrawnPresent);
        EXPECT_EQ(Flag("Persons", 101, "Present"), true) << "the person himself stays present";
    }
}

TEST_F(DrawnPersonTest, AnUndrawnPersonMayGo)
{
    CEntryChecks checks(doc.get());
    checks.Begin(1);
    // Person 104 is only in the undrawn doubles entry: no question; the entry is marked absent.
    EXPECT_EQ(checks.RemoveFromCompetitions(104, IDS_IP_DRAWN_ABSENT, true, QStringLiteral("Spieler104"), basisRun),
              GoOn);
    EXPECT_FALSE(Flag("CompPlayers", 410, "Present"));
    EXPECT_TRUE(checks.EntriesChanged());
    // Deleting: only with apply the undrawn entry asks; Yes lets the person go, and the
    // entry goes with him in the caller's transaction; No keeps both.
    Set("CompPlayers", 410, {{"Present", Yes()}});
    // With apply false the call only looks whether the person could go. The undrawn entry is no
    // obstacle, so the result is GoOn and nothing is asked, as the next check confirms.
    EXPECT_EQ(checks.RemoveFromCompetitions(104, IDS_IP_DRAWN_DELETE, false, QStringLiteral("Spieler104"), basisRun),
              GoOn);
    EXPECT_TRUE(ui.Asked<MsgBoxRequest>().isEmpty());
    ui.AnswerDialog<MsgBoxRequest>(IDYES);
    EXPECT_EQ(checks.RemoveFromCompetitions(104, IDS_IP_DRAWN_DELETE, true, QStringLiteral("Spieler104"), basisRun),
              GoOn);
    ui.AnswerDialog<MsgBoxRequest>(IDNO);
    EXPECT_EQ(checks.RemoveFromCompetitions(104, IDS_IP_DRAWN_DELETE, true, QStringLiteral("Spieler104"), basisRun),
              SkipRow);
    ASSERT_EQ(ui.Asked<MsgBoxRequest>().size(), 2);
    EXPECT_EQ(ui.Asked<MsgBoxRequest>()[0].text,
              QStringLiteral("Wollen Sie den Teilnehmer 'Spieler104' wirklich löschen?"));
    // The entry survives even the Yes above, since the check gives permission and does not delete
    // the row itself.
    EXPECT_TRUE(Exists("CompPlayers", 410));
}

TEST_F(EntryChecksTest, ThePartnersWaitingListFlag)
{
    Players(101, 1, 10);
    CEntryChecks checks(doc.get());
    // The type picks the flag to write: mixed sets OnMixedWaitingList and must leave the doubles
    // flag alone.
    EXPECT_TRUE(checks.SetPartnerWaitingList(true, 101, COMP_TYPE_MIXED));
    EXPECT_TRUE(Flag("Persons", 101, "OnMixedWaitingList"));
    EXPECT_FALSE(Flag("Persons", 101, "OnDoubleWaitingList"));
    EXPECT_FALSE(checks.SetPartnerWaitingList(true, 999, COMP_TYPE_MIXED)) << "a missing partner changes nothing";
}

}  // namespace
