#pragma once
// The stored queries the separated draw reads, one set per competition type
// (singles; doubles and mixed; teams), each with the parameter CompIDNum.
// A query the file lacks raises the database error to the caller. Every
// query run is noted in the log, so that a caller (and a test) sees which
// were needed.

#include "dao/OleVariant.h"
#include "drawfields/FieldTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class CDaoDatabase;
class CDaoQueryDef;

// One entrant of the entrant query with its area texts.
struct EntrantAreas
{
    long id = 0;
    QString club = QStringLiteral("0");
    QString district;
    QString region;
};

class CDrawQueries
{
public:
    enum Kind {
        Entrants,         // ID, ClubID1, ClubID2, District1, District2, Region1, Region2
        ClubCount,        // ClubCnt, ClubID1, ClubID2
        DistrictCount,    // DistrictCnt, District1, District2
        RegionCount,      // RegionCnt, Region1, Region2
        RegionDistricts,  // DistrictCnt, District1, District2, by region
        DistrictClubs,    // ClubCnt, ClubID1, ClubID2, by district
        RegionClubs,      // ClubCnt, ClubID1, ClubID2, by region
        ByClub,           // ID
        ByDistrict,       // ID
        ByRegion,         // ID
        KindCount,
    };

    // doubles: the competition's entries have two players or two clubs
    // (doubles, mixed, teams); their second values are read.
    CDrawQueries(CDaoDatabase* db, int compType);

    // Name of the query of that kind for a competition type (COMP_TYPE_*).
    static QString Name(Kind kind, int compType);

    // Database errors (a missing query too) pass.
    void ReadEntrants(long comp, QList<EntrantAreas>& out);
    // A count list (the count and grouped kinds): the count and the area
    // name by the entry-text rules, in query order.
    void ReadCounts(Kind kind, long comp, QList<CountElem>& out);
    void ReadIds(Kind kind, long comp, QList<long>& out);
    // The names of the queries run, in order.
    const QStringList& Log() const { return m_log; }

    // Entry texts: "%d" or "%d/%d" of two different clubs, "0" without a
    // club; a second district or region joined as "%s / %s" when it is set
    // and differs.
    static QString ClubText(const COleVariant& club1, const COleVariant& club2);
    static QString AreaText(const COleVariant& first, const COleVariant& second);

private:
    void OpenQuery(Kind kind, CDaoQueryDef& def, long comp);

    CDaoDatabase* m_db;
    int m_compType;
    bool m_second;
    QStringList m_log;
};
