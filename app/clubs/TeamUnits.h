#pragma once
// The units teams belong to, by the tournament's team kind: clubs, districts
// or regions ([Clubs], [Districts], [Regions]); the units that have players in
// a class; and which players belong to a team's units. A player belongs by
// his club for club teams and by his club's district or region for district
// and region teams (a team's ClubID then names a district or region row, not
// a club).

#include <QHash>
#include <QList>
#include <QString>

class CZorDoc;

namespace zor::clubs {

struct Unit
{
    long id = 0;
    QString name;
    bool operator==(const Unit&) const = default;
};

}  // namespace zor::clubs

class CTeamUnits
{
public:
    explicit CTeamUnits(CZorDoc* doc);

    int Kind() const { return m_nKind; }
    // Reads the units and the clubs again (after clubs changed).
    void Reload();
    // All units of the team kind, by name.
    const QList<zor::clubs::Unit>& All() const { return m_units; }
    // The units that have players in the class (all units for class 0).
    QList<zor::clubs::Unit> OfClass(long classID) const;
    // The name of a unit; empty for 0 or an unknown ID.
    QString NameOf(long id) const;
    // The unit of exactly that name; 0 when none.
    long IdOf(const QString& name) const;
    // How many units carry the name (namesakes: more than one).
    int Named(const QString& name) const;
    // The district and region of a club (club teams' columns).
    QString DistrictOfClub(long clubID) const { return m_clubs.value(clubID).district; }
    QString RegionOfClub(long clubID) const { return m_clubs.value(clubID).region; }

    // The unit a player of that club belongs to for this team kind; 0 when none.
    long UnitOfClub(long clubID) const;
    // Whether a player of the club belongs to a team of these units.
    bool ClubInUnits(long clubID, long unit1, long unit2) const;
    // The team's players ("TeamID = n"), those of one unit only when unitID is not 0.
    int CountTeamPlayers(long teamID, long unitID) const;

private:
    struct Club
    {
        QString name, district, region;
    };
    CZorDoc* m_pDoc;
    int m_nKind = 0;
    QList<zor::clubs::Unit> m_units;
    QHash<long, Club> m_clubs;
};
