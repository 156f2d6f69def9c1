// Team building on a small fixture of clubs in two districts of one region:
// teams per club, district or region, unique names with letters, filling
// teams by rating, line-ups by the team play system, and the change of team kind.

#include "DocTestUtil.h"

#include "document/TeamBuilder.h"

#include "dao/DaoConnection.h"
#include "dao/JetSql.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsExSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamsExSet.h"
#include "foundation/sets/TeamsSet.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <QMap>

using namespace zordoctest;
using zortest::Expect;

namespace {

// The tests build teams for the first class. The second holds teams of the same clubs or names
// that must not be counted or renamed along with them.
constexpr long kBuilderClass = 1;
constexpr long kOtherClass = 2;
constexpr long kBuilderCompetition = 100;

// The helpers write rows straight into the tables, past the builder, and read the results back as
// short texts or IDs. A test can thus state its whole starting position in a few lines and compare
// complete lists of teams.
class TeamBuilderTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
        // Team kind 0 builds teams per club, 1 per district and 2 per region. Tests for the other
        // kinds switch it with SetTeamKind.
        SetConfig(*doc, {{"TourneyKind", COleVariant(3L)}, {"TeamKind", COleVariant(0L)}});
        doc->SetTourneyKind(TOURNEY_KIND_TEAM);
        // District and region IDs lie apart from the club IDs 1 to 3, so a result such as 11/11
        // shows at once which kind of unit a team was given.
        AddRow(db, "Districts", {{"ID", COleVariant(11L)}, {"District", COleVariant("Kreis Nord")}});
        // The apostrophe in this name, as in SV O'Dorf, would end a quoted text early in a filter
        // that did not escape it.
        AddRow(db, "Districts", {{"ID", COleVariant(12L)}, {"District", COleVariant("Kreis O'Süd")}});
        AddRow(db, "Regions", {{"ID", COleVariant(21L)}, {"Region", COleVariant("Bezirk A")}});
        Club(1, "TTC Adorf", "Kreis Nord");
        Club(2, "TSV Bdorf", "Kreis Nord");
        Club(3, "SV O'Dorf", "Kreis O'Süd");
        AddRow(db, "Classes", {{"ID", COleVariant(kBuilderClass)}, {"Name", COleVariant("Herren")}});
        AddRow(db, "Classes", {{"ID", COleVariant(kOtherClass)}, {"Name", COleVariant("Damen")}});
        // Play system 0 takes two players per team, the number behind the team counts expected
        // from Build.
        AddRow(db, "Competitions",
               {{"ID", COleVariant(kBuilderCompetition)},
                {"Name", COleVariant("Herren Mannschaft")},
                {"ClassID", COleVariant(kBuilderClass)},
                {"CompType", COleVariant(short(3))},
                {"TeamPlaySystem", COleVariant(short(0))}});
    }

    // A club refers to its district and region by name, not by ID, so the names here must match
    // the rows of SetUp exactly.
    void Club(long id, const char* name, const char* district)
    {
        AddRow(db, "Clubs",
               {{"ID", COleVariant(id)},
                {"Name", COleVariant(name)},
                {"District", COleVariant(district)},
                {"Region", COleVariant("Bezirk A")}});
    }
    // Players of a club in the class; TTR values descending from ttr.
    void Players(long club, int count, int ttr, long firstID, short sex = 1, long cls = kBuilderClass)
    {
        // Players(1, 5, 1800, 1000) makes persons 1000 to 1004 with ratings 1800, 1790, 1780, 1770
        // and 1760. Within one call a lower ID therefore means a stronger player, which lets the
        // tests name the expected players by ID.
        for (int i = 0; i < count; ++i)
            AddRow(db, "Persons",
                   {{"ID", COleVariant(firstID + i)},
                    {"Name", COleVariant(QString("Spieler%1").arg(firstID + i))},
                    {"ClubID", COleVariant(club)},
                    {"ClassID", COleVariant(cls)},
                    {"TTRValue", COleVariant(short(ttr - 10 * i))},
                    {"Sex", COleVariant(sex)},
                    {"Announced", COleVariant(short(-1), VT_BOOL)}});
    }
    // A team of one unit has the same ID in club and club2, a team of two units has two different
    // ones. An empty letter is stored as null, not as an empty text.
    void Team(long id, const char* name, long club, long club2, const char* letter = "", long cls = kBuilderClass)
    {
        AddRow(db, "Teams",
               {{"ID", COleVariant(id)},
                {"Name", COleVariant(name)},
                {"ClassID", COleVariant(cls)},
                {"ClubID", COleVariant(club)},
                {"ClubID2", COleVariant(club2)},
                {"TeamLetter", *letter ? COleVariant(letter) : COleVariant::Null()}});
    }
    // A class of its own for the teams of one case.
    void AddClass(long id)
    {
        AddRow(db, "Classes", {{"ID", COleVariant(id)}, {"Name", COleVariant(QStringLiteral("Klasse %1").arg(id))}});
    }
    // Writes just the person's TeamID. No line-up is made and the team record is not touched, so a
    // test controls these separately.
    void Assign(long person, long team)
    {
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(person);
        rs.Open(dbOpenDynaset, "[Persons]");
        rs.Edit();
        rs.SetFieldValue("TeamID", COleVariant(team));
        rs.Update();
    }
    void SetTeamKind(int kind) { SetConfig(*doc, {{"TeamKind", COleVariant(long(kind))}}); }
    // There is no filter: the edit goes to the record the set stands on after opening, which
    // relies on the fixture's one competition.
    void SetSystem(short system)
    {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, "[Competitions]");
        rs.Edit();
        rs.SetFieldValue("TeamPlaySystem", COleVariant(system));
        rs.Update();
    }

    // Makes a new builder for each call, so nothing a builder may hold carries over from one step
    // of a test to the next.
    CTeamBuilder Builder() { return CTeamBuilder(doc.get()); }
    // Through the document's command handler.
    bool Build()
    {
        // The set must stand on the competition when it is passed on, so it is filtered to that ID
        // and opened first. The result is false when building is refused.
        CCompetitionsSet comp(doc.get(), db);
        comp.m_strFilter = QStringLiteral("ID = %1").arg(kBuilderCompetition);
        comp.Open();
        return CTeamBuilder(doc.get()).BuildTeams(comp);
    }

    // "name [letter] clubs" of the class's teams by name.
    QStringList Teams(long cls = kBuilderClass)
    {
        // Sorting by name gives the lists a fixed order whatever the team IDs are. A null letter
        // shows as empty brackets, as in "TSV Bdorf [] 2/2".
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ClassID = %1").arg(cls);
        rs.m_strSort = "Name";
        rs.Open(dbOpenDynaset, "[Teams]");
        QStringList out;
        for (; !rs.IsEOF(); rs.MoveNext())
            out << QStringLiteral("%1 [%2] %3/%4")
                       .arg(rs.GetFieldValue("Name").ToString(), rs.GetFieldValue("TeamLetter").ToString(),
                            QString::number(rs.GetFieldValue("ClubID").ToLong()),
                            QString::number(rs.GetFieldValue("ClubID2").ToLong()));
        return out;
    }
    // Gives 0 for a player without a team.
    long TeamOf(long person)
    {
        return FieldOf(db, "Persons", QStringLiteral("ID = %1").arg(person), "TeamID").ToLong();
    }
    // The search goes by name alone, without the class, so the name must be unique among the teams
    // of the test. CriteriaText prepares the name for the quoted filter, which names such as Kreis
    // O'Süd need.
    long TeamID(const char* name)
    {
        return FieldOf(db, "Teams", QStringLiteral("Name = '%1'").arg(zor::dao::CriteriaText(name)), "ID").ToLong();
    }
    // Singles and doubles of the team's line-up ("-" for null).
    QString LineUp(long team)
    {
        // The line-up is found through the link in the team record, not through the TeamID of the
        // selection. The result is "none" both for a team without a link and for one whose linked
        // record is gone.
        const long selection = FieldOf(db, "Teams", QStringLiteral("ID = %1").arg(team), "TeamSelectionID").ToLong();
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(selection);
        rs.Open(dbOpenDynaset, "[TeamSelections]");
        if (rs.IsEOF())
            return "none";
        QStringList parts;
        // Keeps null apart from a stored 0: the first shows as "-", the second as "0".
        auto value = [&rs](const QString& f) {
            const COleVariant v = rs.GetFieldValue(f);
            return v.IsNull() ? QStringLiteral("-") : QString::number(v.ToLong());
        };
        // The text has six singles, a bar and five pairs. Two players in system 0 give "1000 1001
        // - - - - | 1000+1001 -+- -+- -+- -+-".
        for (int s = 1; s <= 6; ++s)
            parts << value(QStringLiteral("Single%1_ID").arg(s));
        QString text = parts.join(' ') + " |";
        for (int d = 1; d <= 5; ++d)
            text += QStringLiteral(" %1+%2").arg(value(QStringLiteral("Double%1_ID1").arg(d)),
                                                 value(QStringLiteral("Double%1_ID2").arg(d)));
        return text;
    }

    std::unique_ptr<CZorDoc> doc;
    // Belongs to doc and is valid as long as the document is open.
    CDaoDatabase* db = nullptr;
};

// With two players per team, five players make two teams, three make one and one makes none. A
// club with one team gets no letter, a club with two gets A and B. A second run counts the
// existing teams and adds nothing.
TEST_F(TeamBuilderTest, ClubsGetAsManyTeamsAsTheirPlayersFillAndNoMoreTheSecondTime)
{
    Players(1, 5, 1800, 1000);
    Players(2, 3, 1700, 2000);
    Players(3, 1, 1600, 3000);
    // This team belongs to club 1 too, but to the other class. If it were counted, Adorf would get
    // one team too few.
    Team(900, "Damen-Team", 1, 1, "", kOtherClass);
    ASSERT_TRUE(Build());
    const QStringList expected{"TSV Bdorf [] 2/2", "TTC Adorf A [A] 1/1", "TTC Adorf B [B] 1/1"};
    EXPECT_EQ(Teams(), expected);
    ASSERT_TRUE(Build());
    EXPECT_EQ(Teams(), expected);
    EXPECT_EQ(TeamOf(1000), 0);  // players are not assigned here
    EXPECT_EQ(Teams(kOtherClass).size(), 1);
}

// Six players are enough for three teams. Team A already has its two, so the four unassigned
// players call for two more, and their letters go on from the existing A.
TEST_F(TeamBuilderTest, AFullExistingTeamIsFollowedByTheNextLetters)
{
    Players(1, 6, 1800, 1000);
    Team(500, "TTC Adorf A", 1, 1, "A");
    Assign(1000, 500);
    Assign(1001, 500);
    ASSERT_TRUE(Build());
    EXPECT_EQ(Teams(), (QStringList{"TTC Adorf A [A] 1/1", "TTC Adorf B [B] 1/1", "TTC Adorf C [C] 1/1"}));
}

// Kreis Nord has the players of clubs 1 and 2 together, 5 + 3 = 8, and so four teams. Counted club
// by club it would be 2 + 1 = 3, so team D shows that the players are pooled. Kreis O'Süd has
// three players and gets one team without a letter.
TEST_F(TeamBuilderTest, DistrictAndRegionTeamsAreBuiltFromTheClubsUnits)
{
    Players(1, 5, 1800, 1000);
    Players(2, 3, 1700, 2000);
    Players(3, 3, 1600, 3000);
    SetTeamKind(1);
    ASSERT_TRUE(Build());
    EXPECT_EQ(Teams(), (QStringList{"Kreis Nord A [A] 11/11", "Kreis Nord B [B] 11/11", "Kreis Nord C [C] 11/11",
                                    "Kreis Nord D [D] 11/11", "Kreis O'Süd [] 12/12"}));
    ASSERT_TRUE(Build());
    EXPECT_EQ(Teams().size(), 5);

    // The district team's players: the unassigned players of its district and its own.
    CTeamsSet team(doc.get(), db);
    team.m_strFilter = QStringLiteral("ID = %1").arg(TeamID("Kreis O'Süd"));
    team.Open();
    CPersonsExSet players(doc.get(), db);
    // The builder returns a condition on persons, used here as the filter of a set of its own. The
    // district name with the apostrophe has to work in it.
    players.m_strFilter = Builder().GetTeamPlayersFilter(team);
    players.Open();
    EXPECT_EQ(players.GetRecordCount(), 3);
    // Person 3000 moves from the unassigned players to the team's own. Both groups belong to the
    // filter, so the count stays at three.
    Assign(3000, team.m_ID);
    Assign(1000, TeamID("Kreis Nord A"));
    players.Requery();
    EXPECT_EQ(players.GetRecordCount(), 3);
    team.m_strFilter = QStringLiteral("ID = %1").arg(TeamID("Kreis Nord B"));
    // A new filter takes effect with the Requery, so the set has to be read again before the
    // builder looks at its current team.
    team.Requery();
    players.m_strFilter = Builder().GetTeamPlayersFilter(team);
    players.Requery();
    EXPECT_EQ(players.GetRecordCount(), 7);  // Kreis Nord's players but the one of team A
}

// Clubs 1 and 3 lie in different districts but in the same region. Their 5 + 4 = 9 players make
// four teams and leave one over. In "Bezirk A A" the first A belongs to the region's name and the
// second is the team letter.
TEST_F(TeamBuilderTest, RegionTeamsCoverAllDistricts)
{
    Players(1, 5, 1800, 1000);
    Players(3, 4, 1600, 3000);
    SetTeamKind(2);
    ASSERT_TRUE(Build());
    EXPECT_EQ(Teams(), (QStringList{"Bezirk A A [A] 21/21", "Bezirk A B [B] 21/21", "Bezirk A C [C] 21/21",
                                    "Bezirk A D [D] 21/21"}));
}

// Three reasons to refuse are tried one after the other, and each is undone before the next so
// that it cannot hide it. The unknown play system and the started competition show a message, the
// unknown team kind does not.
TEST_F(TeamBuilderTest, BuildingIsRefusedForAStartedCompetitionOrAnUnknownSystem)
{
    Players(1, 4, 1800, 1000);
    SetSystem(42);
    ui.ExpectBox(Expect::Text("Ungültiges Spielsystem: '42'"));
    EXPECT_FALSE(Build());
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Boxes()[0].text.startsWith("Ungültiges Spielsystem: '42'"));
    // Back to a valid system, so the next refusal can come only from the status.
    SetSystem(0);
    {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, "[Competitions]");
        rs.Edit();
        rs.SetFieldValue("Status", COleVariant(short(2)));
        rs.Update();
    }
    ui.ExpectBox(Expect::Id(16962));
    EXPECT_FALSE(Build());
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes()[1].text, zor::FormatString(IDS_TEAM_COMP_STARTED, QString("Herren Mannschaft")));
    EXPECT_TRUE(Teams().isEmpty());
    {
        CDaoRecordset rs(db);
        rs.Open(dbOpenDynaset, "[Competitions]");
        rs.Edit();
        // Without a status the competition counts as not started, which leaves team kind 5 as the
        // reason for the last refusal.
        rs.SetFieldValue("Status", COleVariant::Null());
        rs.Update();
    }
    SetTeamKind(5);
    EXPECT_FALSE(Build());
    // Still the two messages from before: the unknown team kind is refused silently.
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_TRUE(Teams().isEmpty());
}

// The name goes in as wished and comes back as given. Two teams of one name both need a letter, so
// the existing "Club" is renamed to "Club A" and the new team becomes "Club B". The team "Club" of
// the other class keeps its name, as names are unique within a class.
TEST_F(TeamBuilderTest, ANewTeamOfATakenNameGetsTheNextLetterAndTheOldOneTheFirstFree)
{
    Team(500, "Club", 1, 1);
    Team(501, "Club", 2, 2, "", kOtherClass);
    CTeamsExSet set(doc.get(), db);
    set.Open();
    QString name = "Club";
    const long clubs[2] = {1, 2};
    // The two entries of clubs become ClubID and ClubID2 of the new team, which is why it shows as
    // 1/2.
    const long id = Builder().CreateTeam(set, name, kBuilderClass, clubs);
    EXPECT_EQ(name, "Club B");
    EXPECT_EQ(set.m_ID, id);  // the set stands on the new team
    EXPECT_EQ(Teams(), (QStringList{"Club A [A] 1/1", "Club B [B] 1/2"}));
    EXPECT_EQ(Teams(kOtherClass), QStringList{"Club [] 2/2"});

    // "Club A" is taken: the old "Club" becomes "Club B", the new one "Club C".
    Team(502, "Club A", 3, 3, "A", kOtherClass);
    name = "Club";
    Builder().CreateTeam(set, name, kOtherClass, clubs);
    EXPECT_EQ(name, "Club C");
    EXPECT_EQ(Teams(kOtherClass), (QStringList{"Club A [A] 3/3", "Club B [B] 2/2", "Club C [C] 1/2"}));
    EXPECT_EQ(Teams().size(), 2);
}

// MakeUniqueTeamName renames the other team in the file but hands the new name of team 501 back
// through the argument. That team's own record still says "Neu" afterwards, so writing the name is
// left to the caller.
TEST_F(TeamBuilderTest, ARenamedTeamPushesItsNamesakeToALetter)
{
    Team(500, "O'Brien", 1, 1);
    Team(501, "Neu", 2, 2);
    QString name = "O'Brien";
    Builder().MakeUniqueTeamName(name, kBuilderClass, 501);
    EXPECT_EQ(name, "O'Brien B");
    EXPECT_EQ(Teams(), (QStringList{"Neu [] 2/2", "O'Brien A [A] 1/1"}));
    name = "Frei";
    Builder().MakeUniqueTeamName(name, kBuilderClass, 501);
    // A name no other team has comes back without a letter.
    EXPECT_EQ(name, "Frei");
}

// Names containing %1 or %2 look like the markers of QString::arg. Text put in by one arg call
// would be searched again by the next, so a lettered name built that way could lose a part of the
// team's name.
TEST_F(TeamBuilderTest, PlaceholdersInATeamNameStayInTheLetteredNames)
{
    const long clubs[2] = {1, 2};
    long id = 600;
    // Both sides are sorted in the same way, so the check does not depend on how the database
    // orders names with percent signs.
    auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    // Each name is tried in two new classes, one for creating and one for renaming, so the teams
    // of earlier rounds do not take part.
    for (const QString& base : {QStringLiteral("TTC %1"), QStringLiteral("%2 %1 Club"), QStringLiteral("100% %1")}) {
        SCOPED_TRACE(base.toStdString());
        // A new team of a taken name.
        const long created = ++id;
        AddClass(created);
        Team(++id, base.toUtf8().constData(), 1, 1, "", created);
        CTeamsExSet set(doc.get(), db);
        set.Open();
        QString name = base;
        Builder().CreateTeam(set, name, created, clubs);
        EXPECT_EQ(name, base + " B");
        EXPECT_EQ(sorted(Teams(created)), sorted({base + " A [A] 1/1", base + " B [B] 1/2"}));
        // A team renamed to a taken name.
        const long renamed = ++id;
        AddClass(renamed);
        Team(++id, base.toUtf8().constData(), 1, 1, "", renamed);
        Team(++id, "Neu", 2, 2, "", renamed);
        name = base;
        // Here id is the ID of the team "Neu" added just before, the one being renamed: 605 in the
        // first round.
        Builder().MakeUniqueTeamName(name, renamed, id);
        EXPECT_EQ(name, base + " B");
        EXPECT_EQ(sorted(Teams(renamed)), sorted({base + " A [A] 1/1", "Neu [] 2/2"}));
    }
}

// The strongest players go to the first team: 1800 and 1790 to A, 1780 and 1770 to B. The fifth
// player finds no place and stays unassigned, as does the third of Bdorf.
TEST_F(TeamBuilderTest, TeamsAreFilledByRatingAndGetTheirLineUps)
{
    Players(1, 5, 1800, 1000);
    Players(2, 3, 1700, 2000);
    ASSERT_TRUE(Build());
    EXPECT_EQ(Builder().FillTeamsWithPlayers(kBuilderClass, 0, 0, true), IDOK);
    const long a = TeamID("TTC Adorf A"), b = TeamID("TTC Adorf B"), t = TeamID("TSV Bdorf");
    EXPECT_EQ(TeamOf(1000), a);
    EXPECT_EQ(TeamOf(1001), a);
    EXPECT_EQ(TeamOf(1002), b);
    EXPECT_EQ(TeamOf(1003), b);
    EXPECT_EQ(TeamOf(1004), 0);
    EXPECT_EQ(TeamOf(2000), t);
    EXPECT_EQ(TeamOf(2002), 0);
    EXPECT_EQ(LineUp(a), "1000 1001 - - - - | 1000+1001 -+- -+- -+- -+-");
    // -1 is how a true value is stored in this column: filling the team has also marked it as
    // announced.
    EXPECT_EQ(FieldOf(db, "Teams", QStringLiteral("ID = %1").arg(a), "Announced").ToLong(), -1);

    // A manual order of the singles survives another automatic fill.
    {
        // The two singles are exchanged by hand while the players stay the same. The next fill
        // must see that and keep the order, where a rewritten line-up would put 1000 first again.
        const long selection = FieldOf(db, "Teams", QStringLiteral("ID = %1").arg(a), "TeamSelectionID").ToLong();
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(selection);
        rs.Open(dbOpenDynaset, "[TeamSelections]");
        rs.Edit();
        rs.SetFieldValue("Single1_ID", COleVariant(1001L));
        rs.SetFieldValue("Single2_ID", COleVariant(1000L));
        rs.Update();
    }
    Builder().FillTeamsWithPlayers(kBuilderClass, 0, 0, true);
    EXPECT_EQ(LineUp(a), "1001 1000 - - - - | 1000+1001 -+- -+- -+- -+-");

    // Without doubles every pair is empty.
    SetProfileInt("ViewMatches", "NoTeamDouble", 1);
    CPersonsSet players(doc.get(), db);
    players.m_strFilter = QStringLiteral("TeamID = %1").arg(b);
    // The singles follow the order of this set, so it must be sorted by rating before it is passed
    // to BuildTeamSelection.
    players.m_strSort = "TTRValue Desc";
    players.Open(AFX_DAO_USE_DEFAULT_TYPE, "[Persons]");
    CTeamsSet team(doc.get(), db);
    team.m_strFilter = QStringLiteral("ID = %1").arg(b);
    team.Open();
    {
        // Another order than expected, so the line-up is written again.
        const long selection = FieldOf(db, "Teams", QStringLiteral("ID = %1").arg(b), "TeamSelectionID").ToLong();
        CDaoRecordset rs(db);
        rs.m_strFilter = QStringLiteral("ID = %1").arg(selection);
        rs.Open(dbOpenDynaset, "[TeamSelections]");
        rs.Edit();
        // Person 1004 does not belong to team B. The stored line-up thus no longer fits the team's
        // players, which makes the builder replace it.
        rs.SetFieldValue("Single2_ID", COleVariant(1004L));
        rs.Update();
    }
    Builder().BuildTeamSelection(players, team, 0);
    EXPECT_EQ(LineUp(b), "1002 1003 - - - - | -+- -+- -+- -+- -+-");
}

// A line-up is written only for a team that has its play system's players (one
// fewer in the three-or-four system); a line-up record that went is not made again.
TEST_F(TeamBuilderTest, ALineUpNeedsTheSystemsPlayersAndAGoneRecordStaysGone)
{
    struct Case
    {
        short system;
        int players;
        bool written;
    };
    // System 0 needs its two players. System 11 normally has four and accepts three. Each system
    // is tried with one player too few and with just enough.
    const Case cases[] = {{0, 1, false}, {0, 2, true}, {11, 2, false}, {11, 3, true}};
    long id = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("system %1, %2 players").arg(c.system).arg(c.players).toStdString());
        // The IDs follow from id: the first round uses class 500, team 5000 and player 5001, the
        // last one class 530, team 5300 and players 5301 to 5303. Steps of 100 keep the rounds
        // apart.
        const long cls = id / 10;
        AddClass(cls);
        const long team = id;
        Team(team, "Team", 1, 1, "", cls);
        Players(1, c.players, 1800, id + 1, 1, cls);
        for (int i = 1; i <= c.players; ++i)
            Assign(id + i, team);
        CPersonsSet players(doc.get(), db);
        players.m_strFilter = QStringLiteral("TeamID = %1").arg(team);
        players.m_strSort = "TTRValue Desc";
        players.Open(AFX_DAO_USE_DEFAULT_TYPE, "[Persons]");
        CTeamsSet set(doc.get(), db);
        set.m_strFilter = QStringLiteral("ID = %1").arg(team);
        set.Open();
        Builder().BuildTeamSelection(players, set, c.system);
        EXPECT_EQ(LineUp(team) != "none", c.written);
        // Counting by TeamID as well makes sure that no selection was written that the team does
        // not link to.
        EXPECT_EQ(CountRows(db, "TeamSelections", QStringLiteral("TeamID = %1").arg(team)), c.written ? 1 : 0);
        id += 100;
    }

    // The record of a written line-up is deleted elsewhere: nothing is written again.
    const long team = 5300;
    // Team 5300 is the last case above, system 11 with three players, which did get a line-up.
    const long selection = FieldOf(db, "Teams", QStringLiteral("ID = %1").arg(team), "TeamSelectionID").ToLong();
    ASSERT_NE(selection, 0);
    // Deleting past the builder leaves the team's TeamSelectionID pointing at a record that no
    // longer exists.
    db->GetConnection().Exec(QStringLiteral("DELETE FROM TeamSelections WHERE ID = %1").arg(selection));
    CPersonsSet players(doc.get(), db);
    players.m_strFilter = QStringLiteral("TeamID = %1").arg(team);
    players.m_strSort = "TTRValue Desc";
    players.Open(AFX_DAO_USE_DEFAULT_TYPE, "[Persons]");
    CTeamsSet set(doc.get(), db);
    set.m_strFilter = QStringLiteral("ID = %1").arg(team);
    set.Open();
    Builder().BuildTeamSelection(players, set, 11);
    EXPECT_EQ(CountRows(db, "TeamSelections"), 1);  // the other team's only
    // The old link stays in the team record: it is neither cleared nor replaced by a new one.
    EXPECT_EQ(FieldOf(db, "Teams", QStringLiteral("ID = %1").arg(team), "TeamSelectionID").ToLong(), selection);
}

// One team waits in each class. Seven players could make two teams of three but not two of four,
// so the team takes three. Eight are enough for two of four, and five make just one team in either
// size, so the team takes four in both cases.
TEST_F(TeamBuilderTest, TheThreeOrFourSystemFillsTeamsOfThreeWhenFourDoNotFit)
{
    const QPair<int, int> cases[] = {{7, 3}, {8, 4}, {5, 4}};
    long nextID = 1000;
    long club = 1;
    for (const auto& c : cases) {
        // One club per case, in a class of its own.
        const long cls = 10 + club;
        AddRow(db, "Classes", {{"ID", COleVariant(cls)}, {"Name", COleVariant(QString("K%1").arg(cls))}});
        Players(club, c.first, 1800, nextID, 1, cls);
        // The team's ID is ten times the class ID, such as 110 for class 11, so the count below
        // can find the team without a search.
        Team(cls * 10, "Team", club, club, "", cls);
        EXPECT_EQ(Builder().FillTeamsWithPlayers(cls, 11, 0, true), IDOK);
        EXPECT_EQ(CountRows(db, "Persons", QStringLiteral("TeamID = %1").arg(cls * 10)), c.second) << c.first;
        nextID += 100;
        ++club;
    }
}

// System 4 takes two men and one woman. The women are rated 1900 and 1890, above the men, so an
// order by rating alone would put them first. Instead the men 1000 and 1001 come first, the better
// woman follows, and 1101 stays out although she is stronger than the men.
TEST_F(TeamBuilderTest, AMixedTeamPlaysItsBestWomanInTheLastSinglesAndTheMixed)
{
    Players(1, 3, 1800, 1000, 1);
    Players(1, 2, 1900, 1100, 0);
    Team(500, "TTC Adorf", 1, 1);
    EXPECT_EQ(Builder().FillTeamsWithPlayers(kBuilderClass, 4, 0, true), IDOK);
    EXPECT_EQ(TeamOf(1000), 500);
    EXPECT_EQ(TeamOf(1001), 500);
    EXPECT_EQ(TeamOf(1002), 0);
    EXPECT_EQ(TeamOf(1100), 500);
    EXPECT_EQ(TeamOf(1101), 0);
    // The first pair is the men's double, the second the mixed, where the best man 1000 plays with
    // the woman 1100.
    EXPECT_EQ(LineUp(500), "1000 1001 1100 - - - | 1000+1001 1000+1100 -+- -+- -+-");
}

// The last argument false asks the user instead of filling automatically. OK and Next go one team
// on, Previous one back, and the walk ends after the last team or on Cancel. The return value is
// the last answer.
TEST_F(TeamBuilderTest, TheAssignmentDialogWalksTheTeamsUntilItIsLeft)
{
    Team(500, "A", 1, 1);
    Team(501, "B", 2, 2);
    // The answers are used in this order: OK leads from team 500 to 501, Previous back to 500,
    // Next to 501 again, and the last Next leaves the walk.
    for (int result : {IDOK, ID_ASSIGN_PREVIOUS, ID_ASSIGN_NEXT, ID_ASSIGN_NEXT})
        ui.AnswerDialog<AssignPlayersRequest>(result);
    EXPECT_EQ(Builder().FillTeamsWithPlayers(kBuilderClass, 7, 0, false), ID_ASSIGN_NEXT);  // past the last team
    // Turns the requests into "team@position" and checks on the way what stays the same in them.
    // The class is 0 because the dialog is asked for a team here.
    const auto shown = [this] {
        QStringList s;
        for (const AssignPlayersRequest& r : ui.Asked<AssignPlayersRequest>()) {
            EXPECT_EQ(r.document, doc.get());
            EXPECT_EQ(r.playSystem, 7);
            EXPECT_EQ(r.count, 2);
            EXPECT_EQ(r.classId, 0);
            s << QString::number(r.teamId) + QLatin1Char('@') + QString::number(r.position);
        }
        return s;
    };
    EXPECT_EQ(shown(), (QStringList{"500@0", "501@1", "500@0", "501@1"}));

    // Also drops the recorded requests, so shown() lists those of the second walk alone.
    ui.Clear();
    ui.AnswerDialog<AssignPlayersRequest>(ID_ASSIGN_PREVIOUS);
    ui.AnswerDialog<AssignPlayersRequest>(IDCANCEL);
    // FILL_FROM_LAST_TEAM begins with team 501 at position 1. Previous leads to 500, where Cancel
    // ends the walk.
    EXPECT_EQ(Builder().FillTeamsWithPlayers(kBuilderClass, 7, FILL_FROM_LAST_TEAM, false), IDCANCEL);
    EXPECT_EQ(shown(), (QStringList{"501@1", "500@0"}));

    // A program without the dialog has said so; no second message follows.
    ui.Clear();
    ui.AnswerDialog<AssignPlayersRequest>(zor::kDialogUnavailable);
    EXPECT_EQ(Builder().FillTeamsWithPlayers(kBuilderClass, 7, 0, false), zor::kDialogUnavailable);
    // A dialog that failed otherwise is reported with its code.
    ui.AnswerDialog<AssignPlayersRequest>(-3);
    ui.ExpectBox(zortest::Expect::Id(IDS_DIALOG_ERROR));
    // The code still reaches the caller after the message has been shown.
    EXPECT_EQ(Builder().FillTeamsWithPlayers(kBuilderClass, 7, 0, false), -3);
}

// By rating the players are 1000, 3000, 1100, 2000 and 1200, from clubs 1, 3, 1, 2 and 1. Taken in
// pairs they make two teams, each named after its two clubs with the better player's club first.
// Person 1200 is left without a partner.
TEST_F(TeamBuilderTest, LeftOverPlayersMakeTeamsNamedAfterTheirBestTwoClubs)
{
    Players(1, 1, 1800, 1000);
    Players(3, 1, 1750, 3000);
    Players(1, 1, 1700, 1100);
    Players(2, 1, 1600, 2000);
    Players(1, 1, 1500, 1200);
    EXPECT_EQ(Builder().CreateTeamsForUnassigned(kBuilderClass, 0, true), IDOK);
    EXPECT_EQ(Teams(), (QStringList{"TTC Adorf / SV O'Dorf [] 1/3", "TTC Adorf / TSV Bdorf [] 1/2"}));
    const long first = TeamID("TTC Adorf / SV O'Dorf");
    EXPECT_EQ(TeamOf(1000), first);
    EXPECT_EQ(TeamOf(3000), first);
    EXPECT_EQ(TeamOf(1200), 0);
    EXPECT_EQ(LineUp(first), "1000 3000 - - - - | 1000+3000 -+- -+- -+- -+-");

    ui.AnswerDialog<AssignPlayersRequest>(IDCANCEL);
    // Two more players join the left-over 1200, so there is someone to assign again. Without the
    // automatic way the dialog is asked once for the whole class, with team ID 0, unlike the walk
    // through the teams.
    Players(2, 2, 1400, 2100);
    EXPECT_EQ(Builder().CreateTeamsForUnassigned(kBuilderClass, 0, false), IDCANCEL);
    ASSERT_EQ(ui.Asked<AssignPlayersRequest>().size(), 1);
    EXPECT_EQ(ui.Asked<AssignPlayersRequest>()[0].classId, kBuilderClass);
    EXPECT_EQ(ui.Asked<AssignPlayersRequest>()[0].teamId, 0);
}

// A team takes its new name from the districts of its two best players, and teams without players
// are passed over. Team 502 also has a weak player from Kreis O'Süd, whose rating of 1000 lies
// behind 1480 and 1470 and so has no influence.
TEST_F(TeamBuilderTest, ChangingToDistrictTeamsRenamesTeamsByTheirBestPlayersDistricts)
{
    Players(1, 2, 1800, 1000);  // Kreis Nord
    Players(3, 2, 1750, 3000);  // Kreis O'Süd
    Players(2, 4, 1500, 2000);  // Kreis Nord
    Players(3, 1, 1000, 3100);  // Kreis O'Süd, weak
    Team(500, "Mix", 1, 3, "");
    Assign(1000, 500);
    Assign(3000, 500);
    Team(501, "Zweite", 2, 2, "");
    Assign(2000, 501);
    Assign(2001, 501);
    Team(502, "Erste", 2, 1, "");
    Assign(2002, 502);
    Assign(2003, 502);
    Assign(3100, 502);             // not among the two best
    Team(503, "Leer", 2, 2, "C");  // no players: stays as it is
    // A competition keeps its own copy of the team's name. The link in PartID1 is what lets the
    // change reach this copy.
    AddRow(db, "CompTeams",
           {{"ID", COleVariant(700L)},
            {"PartID1", COleVariant(500L)},
            {"Name", COleVariant("Mix")},
            {"CompID", COleVariant(kBuilderCompetition)}});

    Builder().ChangeTeamKind(0);  // the kind is still 0: nothing happens
    EXPECT_EQ(Teams().size(), 4);
    // By name the teams are Erste, Leer, Mix and Zweite, so index 1 is the team without players.
    EXPECT_EQ(Teams()[1], "Leer [C] 2/2");

    SetTeamKind(1);
    // The argument is the kind before the change, the new one is read from the configuration. With
    // 0 and 1 they now differ, and the teams are converted.
    Builder().ChangeTeamKind(0);
    // The best two of team 500 come from different districts, so it gets both names and 11/12.
    // Teams 501 and 502 would both be called Kreis Nord and are told apart by letters.
    EXPECT_EQ(Teams(), (QStringList{"Kreis Nord / Kreis O'Süd [] 11/12", "Kreis Nord A [A] 11/11",
                                    "Kreis Nord B [B] 11/11", "Leer [C] 2/2"}));
    // The letters go by the old names and not by strength: 502 gets A although the players of 501
    // are rated higher.
    EXPECT_EQ(FieldOf(db, "Teams", "ID = 502", "Name").ToString(), "Kreis Nord A");  // "Erste" before "Zweite"
    EXPECT_EQ(FieldOf(db, "CompTeams", "ID = 700", "Name").ToString(), "Kreis Nord / Kreis O'Süd");
}

}  // namespace
