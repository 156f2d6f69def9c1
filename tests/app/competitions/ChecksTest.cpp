// Entry checks: the participant limit and its messages, complete teams, and
// the partner cases of doubles and mixed with the corrections chosen.

#include "EntriesTestUtil.h"

#include "competitions/InconsDoubleRequest.h"

#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "stringids/competitions.h"

using namespace entriestest;
using zortest::Expect;

namespace {

// Base state for the limit and team tests: classes 10 and 11, and singles competition 200 in class
// 10, which starts without entries.
class ChecksTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Class(10, "Herren");
        Class(11, "Damen");
        Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10);
    }
    // count rows of the competition, present and neither qualified nor waiting, from ID first.
    void Rows(long first, int count, Values more = {})
    {
        // Each entry gets a person of its own, numbered 1000 above the entry ID, so the blocks a
        // test asks for must not overlap in their IDs.
        for (int i = 0; i < count; ++i) {
            AddRow(db, "Persons", {{"ID", L(1000 + first + i)}, {"Name", T("P")}});
            Row("CompPlayers", first + i, 200, 1000 + first + i, 0, more);
        }
    }
    // A null partner reads as -1, so tests compare with -1 for "no partner". Mixed partners are in
    // another field, passed as the second argument.
    long Partner(long person, const char* field = "DoublePartnerID") { return GetLong("Persons", person, field); }
};

TEST_F(ChecksTest, ParticipantLimitOf128)
{
    // 135 rows are written, but the 7 in the next three blocks are qualified, waiting or absent
    // and do not count. The total is therefore exactly 128, the highest that passes.
    Rows(1, 128);
    Rows(500, 3, {{"Qualified", Yes()}});
    Rows(600, 2, {{"OnWaitingList", Yes()}});
    Rows(700, 2, {{"Present", Yes(false)}});
    CCompEntries entries(doc.get());
    EXPECT_TRUE(entries.CheckParticipantCount(200));
    EXPECT_EQ(GetLong("Competitions", 200, "ParticipCnt"), 128);

    // One more countable entry makes 129. Its ID 129 lies in the gap between the first block and
    // the one at 500.
    Rows(129, 1);
    ui.ExpectBox(
        Expect::Text(QStringLiteral("Wettbewerbe mit mehr als 128 Spielern können nicht durchgeführt werden.")));
    EXPECT_FALSE(entries.CheckParticipantCount(200));
    // Comparing the whole list checks the exact wording and also that no second box came up.
    EXPECT_EQ(ui.Texts(),
              QStringList{QStringLiteral("Wettbewerbe mit mehr als 128 Spielern können nicht durchgeführt werden.")});
    EXPECT_EQ(GetLong("Competitions", 200, "ParticipCnt"), 128);  // nothing stored
}

TEST_F(ChecksTest, TeamLimitNamesTeams)
{
    // The same call counts rows of CompTeams instead of CompPlayers once the tournament is of the
    // team kind.
    SetKind(TOURNEY_KIND_TEAM);
    // 129 teams, one over the limit; CompTeams row 1 + i refers to team 5000 + i.
    for (int i = 0; i < 129; ++i) {
        AddRow(db, "Teams", {{"ID", L(5000 + i)}, {"Name", T(qPrintable(QStringLiteral("Team %1").arg(i)))}});
        Row("CompTeams", 1 + i, 200, 5000 + i);
    }
    ui.ExpectBox(Expect::Id(IDS_TOO_MANY_TEAMS));
    CCompEntries entries(doc.get());
    EXPECT_FALSE(entries.CheckParticipantCount(200));
    EXPECT_EQ(ui.Texts(), QStringList{QStringLiteral(
                              "Wettbewerbe mit mehr als 128 Mannschaften können nicht durchgeführt werden.")});
}

TEST_F(ChecksTest, OwnMaximumOfTheCompetition)
{
    Rows(1, 17);
    struct Case
    {
        // Null and 0 both mean that the competition has no maximum of its own. With 17 present, a
        // maximum of 17 still passes and 16 is the first to fail.
        COleVariant max;
        bool accepted;
    } cases[] = {{N(), true}, {S(0), true}, {S(17), true}, {S(16), false}};
    for (const Case& c : cases) {
        // The stored count is reset to null so that the 17 expected below must come from this
        // case's call and not from the one before.
        Set("Competitions", 200, {{"MaxParticipCnt", c.max}, {"ParticipCnt", N()}});
        ui.Clear();
        // The expected text is matched as a part of the message; the full wording is compared
        // further down.
        if (!c.accepted)
            ui.ExpectBox(Expect::Text(QStringLiteral("auf 16 Teilnehmer begrenzt")));
        CCompEntries entries(doc.get());
        EXPECT_EQ(entries.CheckParticipantCount(200), c.accepted) << c.max.ToString().toStdString();
        EXPECT_EQ(GetLong("Competitions", 200, "ParticipCnt"), 17);  // stored also when the maximum is exceeded
        if (!c.accepted) {
            EXPECT_EQ(ui.Texts(),
                      QStringList{QStringLiteral(
                          "Die Teilnehmeranzahl für den Wettbewerb 'Herren Einzel' ist auf 16 Teilnehmer "
                          "begrenzt.\nEs sind aber 17 Teilnehmer anwesend.\n\nReduzieren Sie die Teilnehmeranzahl.")});
        }
    }
    CCompEntries entries(doc.get());
    // An ID without a competition row fails, and no box is expected for it.
    EXPECT_FALSE(entries.CheckParticipantCount(999));
}

TEST_F(ChecksTest, TeamsCompleteByPlaySystem)
{
    SetKind(TOURNEY_KIND_TEAM);
    CCompEntries entries(doc.get());
    // Systems by their singles players: needed 2 for 2, n - 1 for 3 and 4, n - 2 above.
    struct System
    {
        int code;
        int players;
    };
    QList<System> systems;
    // The player numbers are read from the program's own play systems, so the cases below name a
    // team size and need no fixed system code.
    for (int code = 0; code <= PLAY_SYSTEM_BUILT_IN_LAST; ++code) {
        int games = 0, players = 0, doubles = 0, mixed = 0;
        CMatchesAdmin(doc.get()).TeamGames().GetNumOfGamesAndPlayers(code, games, players, doubles, mixed);
        systems << System{code, players};
    }
    // Gives the first system with that many players. -1 cannot be mistaken for a system, as the
    // codes start at 0.
    auto find = [&](int players) {
        for (const System& s : systems)
            if (s.players == players)
                return s.code;
        return -1;
    };
    struct Case
    {
        int players;
        int members;
        // True where the team is one member short. A system with 6 players needs 6 - 2 = 4, so 4
        // members pass silently and 3 bring up the question.
        bool asks;
    } cases[] = {{2, 2, false}, {2, 1, true}, {3, 2, false}, {3, 1, true},
                 {4, 3, false}, {4, 2, true}, {6, 4, false}, {6, 3, true}};
    long team = 1;
    // Runs on through all cases, so no person ID is used twice.
    long person = 100;
    for (const Case& c : cases) {
        const int code = find(c.players);
        // A size that no built-in system has is skipped before a team is added, so team - 1 is
        // still the last team created.
        if (code < 0)
            continue;
        AddRow(db, "Teams", {{"ID", L(team)}, {"Name", T("Team")}, {"ClassID", L(10)}, {"Present", Yes()}});
        for (int i = 0; i < c.members; ++i)
            AddRow(db, "Persons", {{"ID", L(person++)}, {"Name", T("P")}, {"ClassID", L(10)}, {"TeamID", L(team)}});
        ui.Clear();
        // Cancelling the question makes the check return false, which is what the expectation on
        // !c.asks relies on.
        if (c.asks)
            ui.Answer(IDCANCEL, Expect::Text(QStringLiteral("Die Mannschaft 'Team' ist nicht komplett.")));
        EXPECT_EQ(entries.CheckTeamsComplete(200, code, 10), !c.asks) << c.players << "/" << c.members;
        // Fails the case if the prepared answer was never asked for.
        ui.VerifyAllUsed();
        // Out of the next case, whose team takes its name.
        Set("Teams", team, {{"Present", Yes(false)}, {"Name", T(qPrintable(QStringLiteral("Team %1").arg(team)))}});
        ++team;
    }
    // OK goes on past an incomplete team.
    Set("Teams", team - 1, {{"Present", Yes()}});
    // The last team is present again and still one member short. It was renamed in the loop, so
    // the box is matched by its string ID and not by the text with the name.
    ui.Answer(IDOK, Expect::Id(IDS_TEAM_INCOMPLETE));
    EXPECT_TRUE(entries.CheckTeamsComplete(200, find(6), 10));
}

// Persons: A 1, B 2, C 3, D 4 of the doubles class 10 unless a case moves them.
class PartnerTest : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        for (long id = 1; id <= 4; ++id)
            Person(id, "Spieler", QByteArray::number(id).constData(), 0, 10);
    }

public:
    // The cases below set partners from outside the fixture.
    void Names(long person, long partner, long cls)
    {
        // Writes one side only, so a mutual pair takes two calls. Both fields are always set, with
        // 0 stored as null, so nothing of an earlier call remains.
        Set("Persons", person,
            {{"DoublePartnerID", partner ? L(partner) : N()}, {"DoubleClassID", cls ? L(cls) : N()}});
    }
};

TEST_F(PartnerTest, ConsistentPairAndNoEntries)
{
    // One object serves all calls; each check reads the persons anew and sees the pair entered in
    // between.
    CCompEntries entries(doc.get());
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_DOUBLES, 10, 0), CCompEntries::PARTNERS_NONE);
    Doubles(1, 2, 10);
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_DOUBLES, 10, 0), CCompEntries::PARTNERS_CONSISTENT);
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());
    // 9 is no competition type the check accepts, so it fails although the pair in the data is
    // consistent.
    EXPECT_EQ(entries.CheckPartners(9, 10, 0), CCompEntries::PARTNERS_FAILED);
    // For singles, class 10 with its four persons gives CONSISTENT and class 11 without any gives
    // NONE.
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_SINGLES, 10, 0), CCompEntries::PARTNERS_CONSISTENT);
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_SINGLES, 11, 0), CCompEntries::PARTNERS_NONE);
}

// Each case: the fixture, the code the dialog gets, the choice, and the partner
// and class of A, B and C afterwards (0 = null).
TEST_F(PartnerTest, CasesAndCorrections)
{
    struct Case
    {
        const char* what;
        std::function<void(PartnerTest&)> setup;
        int code;
        // Number of persons the dialog lists. Cases 2 and 3 share the code 0x21 and differ here: 3
        // rows against 4, because D is listed too.
        int rows;
        // What a choice does depends on the case: in case 1, 1 pairs B with A and 0 clears A.
        int choice;
        // Indexed by person ID - 1, then partner and class. D is not compared.
        long after[3][2];
    };
    const Case cases[] = {
        {"case 1, B names nobody: pair B with A",
         [](PartnerTest& t) { t.Names(1, 2, 10); },
         0x11,
         2,
         1,
         {{2, 10}, {1, 10}, {0, 0}}},
        {"case 1: clear A", [](PartnerTest& t) { t.Names(1, 2, 10); }, 0x11, 2, 0, {{0, 0}, {0, 0}, {0, 0}}},
        {"case 2, B names C who names B: B to A, C cleared",
         [](PartnerTest& t) {
             // B and C name each other and A is the odd one out. Giving B to A would leave C
             // naming a taken partner, so C is cleared.
             t.Names(1, 2, 10);
             t.Names(2, 3, 10);
             t.Names(3, 2, 10);
         },
         0x21,
         3,
         1,
         {{2, 10}, {1, 10}, {0, 0}}},
        {"case 3, C names D: B to A, C stays with D",
         [](PartnerTest& t) {
             // C and D are a pair of their own, so taking B away from C's side changes nothing for
             // C, who keeps {4, 10}.
             t.Names(1, 2, 10);
             t.Names(2, 3, 10);
             t.Names(3, 4, 10);
             t.Names(4, 3, 10);
         },
         0x21,
         4,
         1,
         {{2, 10}, {1, 10}, {4, 10}}},
        {"case 4, mutual pair with B in another class: dissolved",
         [](PartnerTest& t) {
             t.Names(1, 2, 10);
             t.Names(2, 1, 11);
         },
         0x41,
         2,
         0,
         {{0, 0}, {0, 0}, {0, 0}}},
        {"case 5, B without class: B gets the class",
         [](PartnerTest& t) {
             // B's class is null and not a different one, so the pair can be completed with class
             // 10 where case 4 has to dissolve it.
             t.Names(1, 2, 10);
             t.Names(2, 1, 0);
         },
         0x81,
         2,
         0,
         {{2, 10}, {1, 10}, {0, 0}}},
        {"case 6, B elsewhere with C: A cleared",
         [](PartnerTest& t) {
             // B and C are a consistent pair in class 11, so A's one-sided entry is the one that
             // goes.
             t.Names(1, 2, 10);
             t.Names(2, 3, 11);
             t.Names(3, 2, 11);
         },
         0x61,
         3,
         0,
         {{0, 0}, {3, 11}, {2, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // D is reset as well, since case 3 leaves it naming C.
        for (long id = 1; id <= 4; ++id)
            Names(id, 0, 0);
        c.setup(*this);
        ui.Clear();
        ui.AnswerDialog<InconsDoubleRequest>(IDOK, [&](InconsDoubleRequest& r) { r.choice = c.choice; });
        CCompEntries entries(doc.get());
        // The result describes the data after the correction: the check scans again and finds
        // nothing left to ask.
        EXPECT_EQ(entries.CheckPartners(COMP_TYPE_DOUBLES, 10, 0), CCompEntries::PARTNERS_CONSISTENT);
        const QList<InconsDoubleRequest> asked = ui.Asked<InconsDoubleRequest>();
        // Must be an ASSERT, because asked[0] is read next.
        ASSERT_GE(asked.size(), 1);
        EXPECT_EQ(asked[0].caseCode, c.code);
        EXPECT_EQ(asked[0].names.size(), c.rows);
        for (long id = 1; id <= 3; ++id) {
            const long partner = GetLong("Persons", id, "DoublePartnerID");
            const long cls = GetLong("Persons", id, "DoubleClassID");
            // Null reads as -1 and is turned into the 0 used in the table.
            EXPECT_EQ(partner == -1 ? 0 : partner, c.after[id - 1][0]) << "person " << id;
            EXPECT_EQ(cls == -1 ? 0 : cls, c.after[id - 1][1]) << "person " << id;
        }
        ui.VerifyAllUsed();
    }
}

TEST_F(PartnerTest, NoCorrectionOrCancelFails)
{
    Names(1, 2, 10);
    // OK without a correction counts as a failure, just like cancel, and leaves A's one-sided
    // entry in place for the second check.
    ui.AnswerDialog<InconsDoubleRequest>(IDOK,
                                         [](InconsDoubleRequest& r) { r.choice = InconsDoubleRequest::kNoCorrection; });
    CCompEntries entries(doc.get());
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_DOUBLES, 10, 0), CCompEntries::PARTNERS_FAILED);
    // Choice 1 would pair B with A. It is set here to show that cancel wins over it.
    ui.AnswerDialog<InconsDoubleRequest>(IDCANCEL, [](InconsDoubleRequest& r) { r.choice = 1; });
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_DOUBLES, 10, 0), CCompEntries::PARTNERS_FAILED);
    EXPECT_EQ(Partner(2), -1);  // nothing changed on cancel
}

TEST_F(PartnerTest, AbsentOrWaitingPartnerIsNotExamined)
{
    Names(1, 2, 10);
    // Without this flag the same one-sided entry would bring up case 1, as in the test above.
    Set("Persons", 2, {{"OnDoubleWaitingList", Yes()}});
    CCompEntries entries(doc.get());
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_DOUBLES, 10, 0), CCompEntries::PARTNERS_CONSISTENT);
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());
}

TEST_F(PartnerTest, MixedPartnerInTheWrongSideIsCase4)
{
    Comp(201, "Mixed", COMP_TYPE_MIXED, 10, {{"ClassID2", L(11)}});
    // Both partners are entered for class 10, while the check is called with 10 and 11 and expects
    // one partner in each.
    Set("Persons", 1, {{"MixedPartnerID", L(2)}, {"MixedClassID", L(10)}});
    Set("Persons", 2, {{"MixedPartnerID", L(1)}, {"MixedClassID", L(10)}});  // should be the women's class
    ui.AnswerDialog<InconsDoubleRequest>(IDOK, [](InconsDoubleRequest& r) { r.choice = 0; });
    CCompEntries entries(doc.get());
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_MIXED, 10, 11), CCompEntries::PARTNERS_CONSISTENT);
    ASSERT_EQ(ui.Asked<InconsDoubleRequest>().size(), 1);
    // The doubles counterpart, case 4 above, has 0x41. Choice 0 dissolves the pair here too, so
    // both partners read -1 below.
    EXPECT_EQ(ui.Asked<InconsDoubleRequest>()[0].caseCode, 0x42);
    EXPECT_EQ(Partner(1, "MixedPartnerID"), -1);
    EXPECT_EQ(Partner(2, "MixedPartnerID"), -1);

    // A consistent mixed pair across the two classes asks nothing.
    ui.Clear();
    // The correction cleared both sides, so the pair is entered afresh, this time with person 2 in
    // class 11.
    Set("Persons", 1, {{"MixedPartnerID", L(2)}, {"MixedClassID", L(10)}});
    Set("Persons", 2, {{"MixedPartnerID", L(1)}, {"MixedClassID", L(11)}});
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_MIXED, 10, 11), CCompEntries::PARTNERS_CONSISTENT);
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());
}

TEST_F(PartnerTest, CorrectionsThatNeverSettleStopAfterTenScans)
{
    // While each dialog is open another user lets one more person name B
    // (person 2): every scan corrects what it found and finds a new case.
    for (long id = 5; id <= 14; ++id)
        Person(id, "Spieler", QByteArray::number(id).constData(), 0, 10);
    Names(1, 2, 10);
    // Shared by all handlers and counted up in each. Ten dialogs use persons 3 to 12, all of whom
    // exist.
    long next = 3;
    for (int i = 0; i < CCompEntries::kMaxPartnerScans; ++i)
        ui.AnswerDialog<InconsDoubleRequest>(IDOK, [&](InconsDoubleRequest& r) {
            // Runs before the correction is applied. In the first dialog person 3 names B while B
            // is given to A, so the next scan finds person 3 naming B, who names A.
            Names(next++, 2, 10);
            r.choice = 1;
        });
    // The box comes once the scans are used up, and the check then fails although each dialog was
    // answered with a correction.
    ui.ExpectBox(Expect::Id(IDS_PARTNER_SCANS_EXCEEDED));
    CCompEntries entries(doc.get());
    EXPECT_EQ(entries.CheckPartners(COMP_TYPE_DOUBLES, 10, 0), CCompEntries::PARTNERS_FAILED);
    // Exactly as many dialogs as scans: none is left out and none follows the last.
    EXPECT_EQ(ui.Asked<InconsDoubleRequest>().size(), CCompEntries::kMaxPartnerScans);
}

}  // namespace
