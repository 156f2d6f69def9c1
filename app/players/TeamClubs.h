#pragma once
// The clubs a member of one team may have, and a club typed into the list of
// the team's members. A club team offers its club (and its second club); a
// team of a district or a region offers the clubs of that district or region
// but the placeholder clubs ("<name>") that stand for one. A typed club that
// is not known becomes, after a question, the district's or region's
// placeholder renamed, or a new club of that district and region.

#include <QList>
#include <QString>

class CZorDoc;

namespace players::team {

struct ClubChoice
{
    long id = 0;
    QString name;
    bool operator==(const ClubChoice&) const = default;
};

// The district and region a team stands for.
struct TeamUnit
{
    QString district, region;
};

}  // namespace players::team

class CTeamClubs
{
public:
    explicit CTeamClubs(CZorDoc* doc) : m_pDoc(doc) {}

    // A club team: the district and region of its club; a district or region
    // team: the [Districts] or [Regions] record its ClubID names (the region
    // of a district team is that of the district's clubs).
    players::team::TeamUnit UnitOfTeam(long teamID);
    // The clubs the team's members may have, by name.
    QList<players::team::ClubChoice> ClubsOfTeam(long teamID);
    // The club of a typed name for a member of the team: an existing club's
    // ID, or after the question the placeholder renamed or a new club; 0 when
    // refused (the user was told or said No).
    long ClubForTypedName(const QString& text, long teamID);

private:
    CZorDoc* m_pDoc;
};
