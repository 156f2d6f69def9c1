/*
 * Runs stored queries by name and turns their rows into entrants with area texts, counts per area,
 * and ID lists. Each read clears its list, has OpenQuery pick the query and set the competition,
 * then walks a snapshot by field position. The competition type given at construction decides both
 * the query's name and whether second club, district and region values are read.
 */
#include "drawfields/DrawQueries.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRecordset.h"
#include "foundation/vocab/Kinds.h"
#include "strings/Collation.h"

namespace drawqueries {

// The rows stand in the order of the enum Kind and the columns in that of typeColumn, because Name
// indexes the table with both; a kind added to the enum needs its row at the same place.
const char* const kNames[CDrawQueries::KindCount][3] = {
    {"SinglePlayers", "DoublePlayers", "TeamList"},
    {"SingleClubCount", "DoubleClubCount", "TeamClubCount"},
    {"SingleDistrictCount", "DoubleDistrictCount", "TeamDistrictCount"},
    {"SingleRegionCount", "DoubleRegionCount", "TeamRegionCount"},
    {"SingleRegionDistricts", "DoubleRegionDistricts", "TeamRegionDistricts"},
    {"SingleDistrictClubs", "DoubleDistrictClubs", "TeamDistrictClubs"},
    {"SingleRegionClubs", "DoubleRegionClubs", "TeamRegionClubs"},
    {"SinglePlayersSorted", "DoublePlayersSorted", "TeamsSorted"},
    {"SinglePlayersDistricts", "DoublePlayersDistricts", "TeamsDistricts"},
    {"SinglePlayersRegions", "DoublePlayersRegions", "TeamsRegions"},
};

int typeColumn(int compType)
{
    if (compType == COMP_TYPE_TEAM)
        return 2;
    return compType == COMP_TYPE_SINGLES ? 0 : 1;
}

QString text(const COleVariant& v)
{
    return v.IsNullOrEmpty() ? QString() : v.ToString();
}

}  // namespace drawqueries
using namespace drawqueries;

CDrawQueries::CDrawQueries(CDaoDatabase* db, int compType)
    : m_db(db), m_compType(compType), m_second(compType != COMP_TYPE_SINGLES)
{}

QString CDrawQueries::Name(Kind kind, int compType)
{
    return QString::fromLatin1(kNames[kind][typeColumn(compType)]);
}

QString CDrawQueries::ClubText(const COleVariant& club1, const COleVariant& club2)
{
    // The first club decides: without it the text is "0" even when a second is set. Clubs 12 and
    // 12 give "12", 12 and 15 give "12/15".
    if (club1.IsNullOrEmpty())
        return QStringLiteral("0");
    const long first = club1.ToLong();
    if (club2.IsNullOrEmpty() || club2.ToLong() == first)
        return QString::number(first);
    return QStringLiteral("%1/%2").arg(QString::number(first), QString::number(club2.ToLong()));
}

QString CDrawQueries::AreaText(const COleVariant& first, const COleVariant& second)
{
    const QString a = text(first);
    const QString b = text(second);
    // A second name that collates equal to the first is dropped, and the first spelling stays.
    if (b.isEmpty() || zor::CollateNoCase(a, b) == 0)
        return a;
    return QStringLiteral("%1 / %2").arg(a, b);
}

// A query the file lacks is a database error for the caller.
void CDrawQueries::OpenQuery(Kind kind, CDaoQueryDef& def, long comp)
{
    const QString name = Name(kind, m_compType);
    // Noted before the opening, so the log also names a query that then fails to open.
    m_log << name;
    def.Open(name);
    def.SetParamValue(QStringLiteral("CompIDNum"), COleVariant(comp));
}

void CDrawQueries::ReadEntrants(long comp, QList<EntrantAreas>& out)
{
    out.clear();
    CDaoQueryDef def(m_db);
    OpenQuery(Entrants, def, comp);
    CDaoRecordset rs(m_db);
    rs.Open(&def, dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        EntrantAreas e;
        e.id = rs.GetFieldValue(0).ToLong();
        const COleVariant none = COleVariant::Null();
        // Fields are read by position: singles skip 2, 4 and 6 but still find the district at 3
        // and the region at 5, so the queries of all types must share one layout.
        e.club = ClubText(rs.GetFieldValue(1), m_second ? rs.GetFieldValue(2) : none);
        e.district = AreaText(rs.GetFieldValue(3), m_second ? rs.GetFieldValue(4) : none);
        e.region = AreaText(rs.GetFieldValue(5), m_second ? rs.GetFieldValue(6) : none);
        out.append(e);
    }
}

void CDrawQueries::ReadCounts(Kind kind, long comp, QList<CountElem>& out)
{
    out.clear();
    CDaoQueryDef def(m_db);
    OpenQuery(kind, def, comp);
    // Club kinds carry numeric IDs, which ClubText formats; the other kinds carry names and go
    // through AreaText.
    const bool clubs = kind == ClubCount || kind == DistrictClubs || kind == RegionClubs;
    CDaoRecordset rs(m_db);
    rs.Open(&def, dbOpenSnapshot);
    const COleVariant none = COleVariant::Null();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CountElem c;
        c.count = rs.GetFieldValue(0).ToLong();
        const COleVariant second = m_second ? rs.GetFieldValue(2) : none;
        c.name = clubs ? ClubText(rs.GetFieldValue(1), second) : AreaText(rs.GetFieldValue(1), second);
        out.append(c);
    }
}

void CDrawQueries::ReadIds(Kind kind, long comp, QList<long>& out)
{
    out.clear();
    CDaoQueryDef def(m_db);
    OpenQuery(kind, def, comp);
    CDaoRecordset rs(m_db);
    rs.Open(&def, dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext())
        out.append(rs.GetFieldValue(0).ToLong());
}
