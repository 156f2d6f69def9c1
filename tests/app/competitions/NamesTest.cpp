// Names and look-ups of the competition entries: display names of players,
// pairs and teams, the name of a row, stage depths (also of a broken chain
// that comes back to itself), the competition a person moves to.

#include "EntriesTestUtil.h"

#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/EntryName.h"
#include "foundation/sets/EntryNames.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsSet.h"

using namespace entriestest;

namespace {

// Checks the look-ups of CCompEntries against a small tournament that SetUp builds: two clubs, one
// class and seven persons, some sharing a last name on purpose. Tests add the competitions, rows
// or teams they need, then compare what the look-ups return with literal names and IDs.
// zor::CEntryNames is held to the same names, both with its persons read beforehand and searching
// for each name by itself. Missing records are part of the checks: an unknown ID has to give an
// empty name, 0 or kNullID, depending on the look-up.
class NamesTest : public EntriesTest
{
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        Club(1, "TTC Adorf");
        Club(2, "TSV Bdorf");
        Class(10, "Herren");
        // The two Maiers differ at the second letter of the first name and belong to two clubs.
        // For the two Kurz, of one club, Jan is the whole beginning of Jana, so no shortening can
        // tell them apart. 105 has neither first name nor club, 107 only lacks the club, and 106
        // shares its last name with nobody.
        Person(101, "Maier", "Thomas", 1, 10, {{"StartNum", S(7)}});
        Person(102, "Maier", "Tobias", 2, 10);
        Person(103, "Kurz", "Jan", 1, 10);
        Person(104, "Kurz", "Jana", 1, 10);
        Person(105, "Ohne", nullptr, 0, 10);
        Person(106, "Solo", "Sven", 1, 10);
        Person(107, "Single", "Sepp", 0, 10);
    }
};

// Going by the expected names, 0x1 shortens the first name, 0x2 shortens it only in a pair, 0x4
// keeps it whole, 0x8 adds the club in brackets and 0x10 the start number. So 0x1C on person 101
// gives the whole name, then [7], then the club.
TEST_F(NamesTest, PlayerNamesByFlags)
{
    const long null = CCompEntries::kNullID;
    struct Case
    {
        long first, second;
        int flags;
        const char* expected;
    } cases[] = {
        {106, 0, 0x9, "Solo, S. (TTC Adorf)"},           // no namesake: first letter
        {106, null, 0xC, "Solo, Sven (TTC Adorf)"},      // null second ID: a single
        {106, -3, 0x2 | 0x8, "Solo, Sven (TTC Adorf)"},  // negative second: single, not shortened
        {101, 0, 0x1, "Maier, Th."},                     // Thomas beside Tobias
        {102, 0, 0x1, "Maier, To."},
        {103, 0, 0x1, "Kurz, Jan"},  // Jan beside Jana: no dot
        {104, 0, 0x1, "Kurz, Jana"},
        {105, 0, 0x9, "Ohne, "},        // no first name, no club
        {107, 0, 0xC, "Single, Sepp"},  // no club: no bracket
        {101, 102, 0x2 | 0x8, "Maier, Th. / Maier, To. (TTC Adorf / TSV Bdorf)"},
        {103, 104, 0x2 | 0x8, "Kurz, Jan / Kurz, Jana (TTC Adorf)"},  // one club named once
        {101, 0, 0x1C, "Maier, Thomas [7] (TTC Adorf)"},
        {999, 0, 0x8, ""},  // missing person
    };
    CCompEntries entries(doc.get());
    for (const Case& c : cases)
        EXPECT_EQ(entries.GetPlayerName(c.first, c.second, c.flags), QString::fromUtf8(c.expected))
            << c.first << "/" << c.second << " flags " << c.flags;
    // The names of many entries from one read of their persons are the same, a person left out of the read too.
    zor::CEntryNames names(doc.get(), doc->GetDatabase());
    // 104 is the person left out. Its own name must still be found, and 103 must still come out as
    // "Kurz, Jan" without a dot, although the namesake that forces this is not in the list. 999,
    // the null ID and -3 must do no harm in the list.
    names.Read({101, 102, 103, 105, 106, 107, 999, null, -3});
    for (const Case& c : cases)
        EXPECT_EQ(names.Name(c.first, c.second, c.flags), QString::fromUtf8(c.expected))
            << "read at once: " << c.first << "/" << c.second << " flags " << c.flags;
}

// Lists of any length read the same names as a search per name, in lists of a few fixed lengths: reading
// sheets of every size again and again makes no new plan on the connection.
TEST_F(NamesTest, ManyEntriesAreReadInListsOfFixedLengths)
{
    // Last names repeat every five IDs while the first names all differ, so each person has many
    // namesakes. IDs divisible by three have no club; the others alternate between clubs 1 and 2
    // by parity.
    const QList<QByteArray> lasts = {"Adam", "Berg", "Cramer", "Dietz", "Ebert"};
    for (long id = 1001; id <= 1300; ++id)
        Person(id, lasts.at(id % lasts.size()).constData(), QByteArray("Vorname" + QByteArray::number(id)).constData(),
               id % 3 == 0 ? 0 : 1 + id % 2, 10);
    zor::dao::Connection& conn = doc->GetDatabase()->GetConnection();
    // Read is never called on this one, so it looks up each name singly and serves as the
    // yardstick for the lists.
    zor::CEntryNames searched(doc.get(), doc->GetDatabase());
    int plans = 0;
    // The first pass compares names and may make plans; the second repeats the same lengths and
    // must find every plan already cached. The lengths sit on and beside 16, 128 and 256, and 300
    // takes in all the persons made above.
    for (const bool again : {false, true})
        for (const int length : {1, 2, 15, 16, 17, 127, 128, 129, 145, 256, 257, 300}) {
            QList<long> ids;
            for (long id = 1300; ids.size() < length; --id)
                ids << id;
            // With the two extra IDs a list of length 16 holds 18 entries, but only 17 different
            // ones, of which 16 are persons.
            ids << ids.first() << 999;  // twice, and no person's
            zor::CEntryNames read(doc.get(), doc->GetDatabase());
            // Taken directly around Read, so that plans made by the single searches further down
            // are not counted.
            const int before = conn.CachedPlans();
            read.Read(ids);
            plans += conn.CachedPlans() - before;
            if (again) {
                EXPECT_EQ(conn.CachedPlans(), before) << length << " IDs read again: a new plan";
                continue;
            }
            for (long id : ids)
                ASSERT_EQ(read.Name(id, 0, 0xC), searched.Name(id, 0, 0xC)) << length << " IDs, person " << id;
        }
    // The sum runs over both passes and all twelve lengths, so at most two of the reads may have
    // added a plan; one plan per length would give twelve.
    EXPECT_LE(plans, 2) << "a plan for each length of list";
}

// Flags 0 leave the choice to the profile value: 0 shortens singles and pairs, 1 shortens pairs
// only, 2 shortens neither. No club appears in any of the four names.
TEST_F(NamesTest, ProfileDecidesFirstNamesWhenNoModeIsGiven)
{
    struct Case
    {
        int profile;
        long second;
        const char* expected;
    } cases[] = {
        {0, 0, "Maier, Th."},
        {1, 0, "Maier, Thomas"},
        {1, 102, "Maier, Th. / Maier, To."},
        {2, 102, "Maier, Thomas / Maier, Tobias"},
    };
    for (const Case& c : cases) {
        // Written before the CCompEntries of this round is made, so each case starts with its own
        // setting.
        SetProfileInt("ViewPlayers", "WithPreName", c.profile);
        CCompEntries entries(doc.get());
        EXPECT_EQ(entries.GetPlayerName(101, c.second, 0), QString::fromUtf8(c.expected)) << c.profile;
    }
}

// Uncut, the name would have 185 characters: 50 + 2 + 50 for the person, then a space, two
// brackets and 80 for the club. The cut at 120 therefore falls inside the club, leaves 16 of its
// letters and drops the closing bracket.
TEST_F(NamesTest, LongNamesAreCutTo120)
{
    const QByteArray name(50, 'x');
    const QByteArray club(80, 'c');
    Club(9, club.constData());
    Person(120, name.constData(), name.constData(), 9, 10);
    CCompEntries entries(doc.get());
    const QString full = entries.GetPlayerName(120, 0, 0xC);
    EXPECT_EQ(full.size(), 120);
    EXPECT_TRUE(full.startsWith(QString::fromLatin1(name) + QStringLiteral(", ")));
}

// The stored name of row 300 is out of date on purpose: "Solo, Sven" can only come from person
// 106, not from "Altname, S.". The pair in row 301 keeps its short first names, and its bracket
// goes to rest.
TEST_F(NamesTest, EntryNameSplitsTheBracketAndRebuildsSingles)
{
    Comp(200, "Herren Einzel", COMP_TYPE_SINGLES, 10);
    Row("CompPlayers", 300, 200, 106, 0, {{"Name", T("Altname, S. (TTC Adorf)")}});
    Row("CompPlayers", 301, 200, 101, 102, {{"Name", T("Maier, Th. / Maier, To. (TTC Adorf / TSV Bdorf)")}});
    CCompEntries entries(doc.get());
    QString rest;
    EXPECT_EQ(entries.GetEntryName(300, rest), QStringLiteral("Solo, Sven"));
    EXPECT_EQ(rest, QStringLiteral("(TTC Adorf)"));
    EXPECT_EQ(entries.GetEntryName(301, rest), QStringLiteral("Maier, Th. / Maier, To."));
    EXPECT_EQ(rest, QStringLiteral("(TTC Adorf / TSV Bdorf)"));
    // rest still holds the clubs of row 301 here, so the call has to empty it itself when the row
    // is missing.
    EXPECT_EQ(entries.GetEntryName(999, rest), QString());
    EXPECT_TRUE(rest.isEmpty());
    // For a pair this is the first of its two persons; a missing row gives 0.
    EXPECT_EQ(entries.GetEntryPartID(301), 101);
    EXPECT_EQ(entries.GetEntryPartID(999), 0);
}

TEST_F(NamesTest, TeamNamesNameTheUnitOfTheTeamKind)
{
    SetKind(TOURNEY_KIND_TEAM);
    AddRow(db, "Districts", {{"ID", L(1)}, {"District", T("Kreis Nord")}});
    AddRow(db, "Teams", {{"ID", L(1)}, {"Name", T("Adorf I")}, {"ClubID", L(1)}, {"ClubID2", L(2)}});
    AddRow(db, "Teams", {{"ID", L(2)}, {"Name", T("TTC Adorf II")}, {"ClubID", L(1)}});
    struct Case
    {
        int kind;
        long team;
        const char* expected;
    } cases[] = {
        {TEAM_KIND_CLUBS, 1, "Adorf I (TTC Adorf / TSV Bdorf)"},
        {TEAM_KIND_CLUBS, 2, "TTC Adorf II"},  // holds its club already
        {TEAM_KIND_DISTRICTS, 2, "TTC Adorf II (Kreis Nord)"},
    };
    for (const Case& c : cases) {
        // Changes the team kind in the file before CCompEntries is made, so team 2 is named once
        // by club and once by district.
        SetConfig(*doc, {{"TeamKind", L(c.kind)}});
        CCompEntries entries(doc.get());
        CTeamsSet team(doc.get(), db);
        team.m_strFilter = QStringLiteral("ID = %1").arg(c.team);
        team.Open();
        EXPECT_EQ(entries.GetTeamName(team), QString::fromUtf8(c.expected)) << c.kind;
    }
}

// The depth counts the stages that lead into a competition: nothing feeds 200, 200 feeds 201, and
// both lie before 202. In the cycle each stage has the other as feeder, and the walk ends on
// returning to its start, hence 1 for both.
TEST_F(NamesTest, StageDepthFollowsFeedersAndStopsAtACycle)
{
    // Each stage made before the one that names it.
    Comp(202, "Endrunde", COMP_TYPE_SINGLES, 10);
    Comp(201, "Zwischenrunde", COMP_TYPE_SINGLES, 10, {{"NextCompID", L(202)}});
    Comp(200, "Vorrunde", COMP_TYPE_SINGLES, 10, {{"NextCompID", L(201)}});
    // A broken chain: 301 -> 302 -> 301.
    Comp(301, "A", COMP_TYPE_SINGLES, 10);
    // Neither stage of a cycle can name the other when it is made, so 301 starts without a
    // successor and the Set below closes the ring.
    Comp(302, "B", COMP_TYPE_SINGLES, 10, {{"NextCompID", L(301)}});
    Set("Competitions", 301, {{"NextCompID", L(302)}});
    CCompEntries entries(doc.get());
    EXPECT_EQ(entries.GetStageDepth(200), 0);
    EXPECT_EQ(entries.GetStageDepth(201), 1);
    EXPECT_EQ(entries.GetStageDepth(202), 2);
    EXPECT_EQ(entries.GetStageDepth(301), 1);
    EXPECT_EQ(entries.GetStageDepth(302), 1);
}

// Person 106 moves from class 10 to 11 while its rows stay in class 10. Its singles row is in 201,
// which has one stage before it, so the match in class 11 is 211 and not the first stage 210.
TEST_F(NamesTest, CompetitionForAPersonAfterAClassChange)
{
    Class(11, "Senioren");
    Comp(201, "Herren Endrunde", COMP_TYPE_SINGLES, 10);
    Comp(200, "Herren Vorrunde", COMP_TYPE_SINGLES, 10, {{"NextCompID", L(201)}});
    Comp(211, "Senioren Endrunde", COMP_TYPE_SINGLES, 11);
    Comp(210, "Senioren Vorrunde", COMP_TYPE_SINGLES, 11, {{"NextCompID", L(211)}});
    Comp(220, "Herren Doppel", COMP_TYPE_DOUBLES, 10);
    Row("CompPlayers", 300, 201, 106);
    Row("CompPlayers", 301, 220, 106, 103);
    Set("Persons", 106, {{"ClassID", L(11)}});

    CCompEntries entries(doc.get());
    CCompPlayersSet row(doc.get(), db);
    row.Open();
    CPersonsSet person(doc.get(), db);
    person.m_strFilter = QStringLiteral("ID = 106");
    person.Open();
    ASSERT_TRUE(row.FindFirst(QStringLiteral("ID = 300")));
    EXPECT_EQ(entries.FindCompForPerson(COMP_TYPE_SINGLES, row, person), 211);  // same stage depth
    // Two kinds of failure are kept apart: 0 when the row does not suit the type asked for,
    // kNullID when the person has no class for that type.
    EXPECT_EQ(entries.FindCompForPerson(COMP_TYPE_DOUBLES, row, person), 0);    // a singles row asked as doubles
    ASSERT_TRUE(row.FindFirst(QStringLiteral("ID = 301")));
    EXPECT_EQ(entries.FindCompForPerson(COMP_TYPE_DOUBLES, row, person), CCompEntries::kNullID);  // no double class
}

TEST_F(NamesTest, QualifiedRowsInTheNextCompetition)
{
    Comp(201, "Endrunde", COMP_TYPE_SINGLES, 10);
    Comp(200, "Vorrunde", COMP_TYPE_SINGLES, 10, {{"NextCompID", L(201)}});
    CCompEntries entries(doc.get());
    QList<long> ids{1};
    // With nobody qualified the answer is true and the list passed in keeps its old content.
    EXPECT_TRUE(entries.FindQualifiedInNextComp(200, 201, ids));  // nobody qualified
    EXPECT_EQ(ids, QList<long>{1});

    Row("CompPlayers", 300, 200, 101, 0, {{"Qualified", Yes()}, {"TTRValue", S(1500)}});
    Row("CompPlayers", 301, 200, 102, 0, {{"Qualified", Yes()}, {"TTRValue", S(1700)}});
    // Has the highest TTR but is not qualified, so it must neither lead the list nor enter the
    // count of two.
    Row("CompPlayers", 302, 200, 103, 0, {{"TTRValue", S(1900)}});
    Row("CompPlayers", 310, 201, 101);
    Row("CompPlayers", 311, 201, 102);
    ids.clear();
    EXPECT_TRUE(entries.FindQualifiedInNextComp(200, 201, ids));
    // The IDs are those of the rows in competition 201, not of the qualified rows in 200; 311
    // leads because its person 102 has 1700 against 1500.
    EXPECT_EQ(ids, (QList<long>{311, 310}));  // best TTR first
    EXPECT_EQ(entries.GetQualifiedCount(200), 2);

    // Row 311 now belongs to person 104, so the qualified 102 has no row in the next stage. The
    // answer turns false, yet the row that was found is still delivered.
    Set("CompPlayers", 311, {{"PartID1", L(104)}});
    ids.clear();
    EXPECT_FALSE(entries.FindQualifiedInNextComp(200, 201, ids));
    EXPECT_EQ(ids, QList<long>{310});
}

TEST_F(NamesTest, ClassesAndMixedPartnerClass)
{
    Class(11, "Damen", true, false, true);
    Class(12, "Jugend", true, false, false);
    Comp(200, "Mixed", COMP_TYPE_MIXED, 10, {{"ClassID2", L(11)}});
    CCompEntries entries(doc.get());
    // The mixed competition joins classes 10 and 11 through ClassID and ClassID2, and the partner
    // is found from either side. Class 12 is in no mixed competition.
    EXPECT_EQ(entries.GetMixedPartnerClass(10), 11);
    EXPECT_EQ(entries.GetMixedPartnerClass(11), 10);
    EXPECT_EQ(entries.GetMixedPartnerClass(12), CCompEntries::kNullID);
    struct Case
    {
        long cls;
        int type;
        bool expected;
    } cases[] = {
        {11, COMP_TYPE_SINGLES, true},
        {11, COMP_TYPE_DOUBLES, false},
        {11, COMP_TYPE_MIXED, true},
        {12, COMP_TYPE_TEAM, true},
        {12, 7, false},
        {99, COMP_TYPE_TEAM, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entries.ClassHasCompType(c.cls, c.type), c.expected) << c.cls << "/" << c.type;
    EXPECT_EQ(entries.GetCompName(200), QStringLiteral("Mixed"));
    EXPECT_EQ(entries.GetCompName(999), QString());
}

}  // namespace
