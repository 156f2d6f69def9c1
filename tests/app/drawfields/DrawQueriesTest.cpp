// The separated draw's stored queries in a new file: their fields in order,
// their rows in the order the draw relies on, and the area texts of pairs.

#include "DrawTestUtil.h"

#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "drawfields/DrawQueries.h"
#include "dao/DaoException.h"

using namespace drawtest;

namespace {

// Three clubs in two regions; club 1 has three entrants, club 3 two, club 2
// one; entrant 41 has no club, 51 is on the waiting list, 61 is absent.
DrawFile SinglesFixture()
{
    DrawFile f;
    // Nord, Mitte and Süd end up with 3, 2 and 1 counted entrants, but Süd shares region Ost with
    // Nord (4 together) while Mitte is alone in West (2). That makes the order by region differ
    // from the order by club or district.
    f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
    f.Club(2, QStringLiteral("Süd"), QStringLiteral("Ost"));
    f.Club(3, QStringLiteral("Mitte"), QStringLiteral("West"));
    for (long id : {11, 12, 13})
        f.Entrant(id, 1);
    f.Entrant(21, 2);
    f.Entrant(31, 3);
    f.Entrant(32, 3);
    f.Entrant(41, 0);
    // 51 and 61 belong to club 1, so a query that let either one through would show 4 entrants
    // there instead of 3.
    f.Entrant(51, 1);
    f.Entrant(61, 1);
    f.Sql(QStringLiteral("UPDATE CompPlayers SET OnWaitingList = -1 WHERE ID = 51;"
                         "UPDATE CompPlayers SET Present = 0 WHERE ID = 61;"));
    return f;
}

// Reads the names off an opened snapshot, so the query has to run; its CompIDNum parameter must be
// set before the recordset opens. Rows are not needed, which lets one singles file serve the
// doubles and team queries too.
QStringList FieldsOf(CDaoDatabase* db, const QString& name)
{
    CDaoQueryDef def(db);
    def.Open(name);
    def.SetParamValue(QStringLiteral("CompIDNum"), COleVariant(1L));
    CDaoRecordset rs(db);
    rs.Open(&def, dbOpenSnapshot);
    QStringList fields;
    for (int i = 0; i < rs.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        fields << info.m_strName;
    }
    return fields;
}

// An entry is the count followed by the area, so "3 1" means three entrants of club 1.
QStringList CountsOf(CDaoDatabase* db, CDrawQueries::Kind kind, int compType = COMP_TYPE_SINGLES)
{
    CDrawQueries q(db, compType);
    QList<CountElem> counts;
    q.ReadCounts(kind, 1, counts);
    QStringList out;
    for (const CountElem& c : counts)
        out << QStringLiteral("%1 %2").arg(QString::number(c.count), c.name);
    return out;
}

QList<long> IdsOf(CDaoDatabase* db, CDrawQueries::Kind kind, int compType = COMP_TYPE_SINGLES)
{
    CDrawQueries q(db, compType);
    QList<long> ids;
    q.ReadIds(kind, 1, ids);
    return ids;
}

class DrawQueriesTest : public DrawTest
{};

TEST_F(DrawQueriesTest, EveryQueryReturnsItsFieldsInOrder)
{
    auto doc = OpenWith(SinglesFixture());
    ASSERT_TRUE(doc);
    const QStringList entrants = {"ID", "ClubID1", "ClubID2", "District1", "District2", "Region1", "Region2"};
    const QStringList clubs = {"ClubCnt", "ClubID1", "ClubID2"};
    const QStringList districts = {"DistrictCnt", "District1", "District2"};
    const QStringList regions = {"RegionCnt", "Region1", "Region2"};
    const QStringList ids = {"ID"};
    const struct
    {
        CDrawQueries::Kind kind;
        QStringList fields;
    } cases[] = {
        {CDrawQueries::Entrants, entrants},
        {CDrawQueries::ClubCount, clubs},
        {CDrawQueries::DistrictCount, districts},
        {CDrawQueries::RegionCount, regions},
        {CDrawQueries::RegionDistricts, districts},
        {CDrawQueries::DistrictClubs, clubs},
        {CDrawQueries::RegionClubs, clubs},
        {CDrawQueries::ByClub, ids},
        {CDrawQueries::ByDistrict, ids},
        {CDrawQueries::ByRegion, ids},
    };
    // Ten kinds times three types gives 30 queries. RegionDistricts has the same fields as
    // DistrictCount, and DistrictClubs and RegionClubs the same as ClubCount; what sets them apart
    // is the row order, which the next test covers.
    for (int type : {COMP_TYPE_SINGLES, COMP_TYPE_DOUBLES, COMP_TYPE_TEAM})
        for (const auto& c : cases) {
            const QString name = CDrawQueries::Name(c.kind, type);
            EXPECT_EQ(FieldsOf(doc->GetDatabase(), name), c.fields) << name.toStdString();
        }
    EXPECT_EQ(CDrawQueries::Name(CDrawQueries::Entrants, COMP_TYPE_MIXED), QStringLiteral("DoublePlayers"));
    EXPECT_EQ(CDrawQueries::Name(CDrawQueries::ByClub, COMP_TYPE_TEAM), QStringLiteral("TeamsSorted"));
}

TEST_F(DrawQueriesTest, CountsComeLargestFirstAndFinerAreasInTheCoarserOrder)
{
    auto doc = OpenWith(SinglesFixture());
    ASSERT_TRUE(doc);
    CDaoDatabase* db = doc->GetDatabase();
    EXPECT_EQ(CountsOf(db, CDrawQueries::ClubCount), (QStringList{"3 1", "2 3", "1 2"}));
    EXPECT_EQ(CountsOf(db, CDrawQueries::DistrictCount), (QStringList{"3 Nord", "2 Mitte", "1 Süd"}));
    EXPECT_EQ(CountsOf(db, CDrawQueries::RegionCount), (QStringList{"4 Ost", "2 West"}));
    // The larger region leads: Ost with 4 before West with 2, and within Ost Nord before Süd. So
    // Süd with 1 stands ahead of Mitte with 2, unlike in DistrictCount.
    EXPECT_EQ(CountsOf(db, CDrawQueries::RegionDistricts), (QStringList{"3 Nord", "1 Süd", "2 Mitte"}));
    // Each district holds a single club here, so this order equals that of ClubCount.
    EXPECT_EQ(CountsOf(db, CDrawQueries::DistrictClubs), (QStringList{"3 1", "2 3", "1 2"}));
    EXPECT_EQ(CountsOf(db, CDrawQueries::RegionClubs), (QStringList{"3 1", "1 2", "2 3"}));
    EXPECT_EQ(IdsOf(db, CDrawQueries::ByClub), (QList<long>{11, 12, 13, 31, 32, 21}));
    EXPECT_EQ(IdsOf(db, CDrawQueries::ByDistrict), (QList<long>{11, 12, 13, 31, 32, 21}));
    // 21 moves ahead of 31 and 32, as its club 2 lies in the larger region. Entrant 41, without a
    // club, is in none of the three sorted lists.
    EXPECT_EQ(IdsOf(db, CDrawQueries::ByRegion), (QList<long>{11, 12, 13, 21, 31, 32}));

    // Present entrants not on the waiting list, with or without a club.
    CDrawQueries q(db, COMP_TYPE_SINGLES);
    QList<EntrantAreas> rows;
    q.ReadEntrants(1, rows);
    QStringList texts;
    for (const EntrantAreas& e : rows)
        texts << QStringLiteral("%1:%2:%3:%4").arg(QString::number(e.id), e.club, e.district, e.region);
    // 41 does appear here, with club text 0 and empty areas, although the counts above leave it
    // out.
    EXPECT_EQ(texts, (QStringList{"11:1:Nord:Ost", "12:1:Nord:Ost", "13:1:Nord:Ost", "21:2:Süd:Ost", "31:3:Mitte:West",
                                  "32:3:Mitte:West", "41:0::"}));
}

// Entrant takes the partner's person ID as third argument. Pairs 11 and 12 both count for club 1,
// since a partner of the same club or of none adds nothing. Pair 13 forms an area of its own, 1/2,
// and raises neither the count of club 1 nor that of club 2.
TEST_F(DrawQueriesTest, PairsOfOneClubCountAsThatClubAndMixedPairsAsBoth)
{
    DrawFile f;
    f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
    f.Club(2, QStringLiteral("Süd"), QStringLiteral("West"));
    f.Person(101, 1);  // partner of the same club
    f.Person(102, 0);  // partner without a club
    f.Person(103, 2);  // partner of another club
    f.Entrant(11, 1, 101);
    f.Entrant(12, 1, 102);
    f.Entrant(13, 1, 103);
    auto doc = OpenWith(f, COMP_TYPE_DOUBLES);
    ASSERT_TRUE(doc);
    CDaoDatabase* db = doc->GetDatabase();
    EXPECT_EQ(CountsOf(db, CDrawQueries::ClubCount, COMP_TYPE_DOUBLES), (QStringList{"2 1", "1 1/2"}));
    EXPECT_EQ(CountsOf(db, CDrawQueries::DistrictCount, COMP_TYPE_DOUBLES), (QStringList{"2 Nord", "1 Nord / Süd"}));
    EXPECT_EQ(CountsOf(db, CDrawQueries::RegionCount, COMP_TYPE_DOUBLES), (QStringList{"2 Ost", "1 Ost / West"}));
}

// The team kind makes Entrant write Teams and CompTeams rows and take its third argument as the
// second club, which stays null for 11.
TEST_F(DrawQueriesTest, TeamsReadBothClubsOfTheTeam)
{
    DrawFile f(TOURNEY_KIND_TEAM);
    f.Club(1, QStringLiteral("Nord"), QStringLiteral("Ost"));
    f.Club(2, QStringLiteral("Süd"), QStringLiteral("Ost"));
    f.Entrant(11, 1);
    f.Entrant(12, 1, 2);
    auto doc = OpenWith(f, COMP_TYPE_TEAM);
    ASSERT_TRUE(doc);
    CDrawQueries q(doc->GetDatabase(), COMP_TYPE_TEAM);
    QList<EntrantAreas> rows;
    q.ReadEntrants(1, rows);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].club, QStringLiteral("1"));
    EXPECT_EQ(rows[1].club, QStringLiteral("1/2"));
    EXPECT_EQ(rows[1].district, QStringLiteral("Nord / Süd"));
    // Both clubs lie in Ost, so the name appears once, while their districts differ and are
    // joined.
    EXPECT_EQ(rows[1].region, QStringLiteral("Ost"));
}

// A query the file lacks is a database error for the caller: no message of
// its own, no text taken from elsewhere, and the draw stops where it was.
TEST_F(DrawQueriesTest, AQueryTheFileLacksIsADatabaseErrorForTheCaller)
{
    auto doc = OpenWith(SinglesFixture());
    ASSERT_TRUE(doc);
    doc->GetDatabase()->DeleteQueryDef(QStringLiteral("SingleClubCount"));
    CDrawQueries q(doc->GetDatabase(), COMP_TYPE_SINGLES);
    QList<CountElem> counts;
    EXPECT_THROW(q.ReadCounts(CDrawQueries::ClubCount, 1, counts), CDaoException);
    // The name is logged although the read threw, so the log still tells which query was asked
    // for.
    EXPECT_EQ(q.Log(), QStringList{QStringLiteral("SingleClubCount")});
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// A missing second value is dropped, and so is one equal to the first. Clubs are joined as 5/7,
// areas with spaces around the slash. Two missing clubs still give a text, 0, as entrant 41 shows
// above.
TEST(DrawQueryTexts, EntryTextRules)
{
    const COleVariant none = COleVariant::Null();
    EXPECT_EQ(CDrawQueries::ClubText(none, none), QStringLiteral("0"));
    EXPECT_EQ(CDrawQueries::ClubText(COleVariant(5L), none), QStringLiteral("5"));
    EXPECT_EQ(CDrawQueries::ClubText(COleVariant(5L), COleVariant(5L)), QStringLiteral("5"));
    EXPECT_EQ(CDrawQueries::ClubText(COleVariant(5L), COleVariant(7L)), QStringLiteral("5/7"));
    EXPECT_EQ(CDrawQueries::AreaText(COleVariant(QStringLiteral("Nord")), none), QStringLiteral("Nord"));
    // The comparison ignores case, and the spelling of the first value is kept.
    EXPECT_EQ(CDrawQueries::AreaText(COleVariant(QStringLiteral("Nord")), COleVariant(QStringLiteral("nord"))),
              QStringLiteral("Nord"));
    EXPECT_EQ(CDrawQueries::AreaText(COleVariant(QStringLiteral("Nord")), COleVariant(QStringLiteral("Süd"))),
              QStringLiteral("Nord / Süd"));
}

}  // namespace
