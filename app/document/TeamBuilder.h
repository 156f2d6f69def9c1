#pragma once
// Team building for one tournament document: teams per club, district or
// region of a class, unique team names with team letters, filling teams with
// players by rating, teams for the players left over, the line-up of a team,
// and the change of team kind.
//
// The teams of a class are planned from plain rows first (PlanTeams, no
// database needed), then the plan is written in one transaction.

#include <QList>
#include <QString>

class CCompetitionsSet;
class CDaoDatabase;
class CPersonsSet;
class CTeamsSet;
class CZorDoc;

class CTeamBuilder
{
public:
    explicit CTeamBuilder(CZorDoc* doc);

    // A player of the class: the club and the names of its district and region.
    struct PlayerRow
    {
        long id = 0;
        long clubID = 0;
        QString district;
        QString region;
        long teamID = 0;
    };
    // A team of the class; club IDs hold the unit IDs of the team kind.
    struct TeamRow
    {
        long id = 0;
        QString name;
        QString letter;
        long clubID = 0;
        long clubID2 = 0;
    };
    // A club, district or region with players in the class.
    struct Unit
    {
        long id = 0;
        QString name;
    };
    // A team to add: both club IDs are the unit's; letter empty for a unit's only team.
    struct PlannedTeam
    {
        long unitID = 0;
        QString name;
        QString letter;
        bool operator==(const PlannedTeam&) const = default;
    };

    // The teams to add so that every unit has as many teams as its free
    // players fill (playersPerTeam each, letters "A" to "Z"); existing teams
    // of a unit count and their letters are not given again. A unit whose
    // players fill fewer than two teams gets its name without a letter.
    static QList<PlannedTeam> PlanTeams(int teamKind, int playersPerTeam, const QList<Unit>& units,
                                        const QList<PlayerRow>& players, const QList<TeamRow>& teams);

    // False (after message 16962) when a team competition of the class has
    // started, or when the play system or team kind is unknown.
    bool BuildTeams(CCompetitionsSet& competition);
    int FillTeamsWithPlayers(long classID, int system, int start, bool automatic);
    int CreateTeamsForUnassigned(long classID, int system, bool automatic);
    void BuildTeamSelection(CPersonsSet& players, CTeamsSet& team, int system);
    void ChangeTeamKind(int previous);

    QString GetTeamPlayersFilter(CTeamsSet& team);
    void MakeUniqueTeamName(QString& name, long classID, long teamID);
    long CreateTeam(CTeamsSet& set, QString& name, long classID, const long clubs[2]);
    // Name of a club (team kind 0), district (1) or region (2) by its ID; empty when none.
    QString UnitName(int teamKind, long id);

private:
    void writeTeamSelection(CPersonsSet& players, CTeamsSet& team, int system);

    CZorDoc* m_pDoc;
    CDaoDatabase* m_pDB;
};
