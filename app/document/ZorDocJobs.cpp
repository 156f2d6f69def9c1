// The document's team building: each member hands the document to the class
// that does the work.

#include "document/ZorDoc.h"

#include "document/TeamBuilder.h"

// Builds and names teams through a CTeamBuilder made anew in each call. That temporary ends with
// its statement, so nothing it holds reaches the next call; lasting results must go into the
// document or the objects passed by reference.
QString CZorDoc::GetTeamPlayersFilter(CTeamsSet& team)
{
    return CTeamBuilder(this).GetTeamPlayersFilter(team);
}
void CZorDoc::MakeUniqueTeamName(QString& name, long classID, long teamID)
{
    // The name is passed by reference, so the caller's own string is what gets changed.
    CTeamBuilder(this).MakeUniqueTeamName(name, classID, teamID);
}
long CZorDoc::CreateTeam(CTeamsSet& set, QString& name, long classID, const long clubs[2])
{
    // The parameter clubs is really a pointer: the compiler does not check the 2, so callers must
    // supply two entries.
    return CTeamBuilder(this).CreateTeam(set, name, classID, clubs);
}
bool CZorDoc::BuildTeams(CCompetitionsSet& competition)
{
    return CTeamBuilder(this).BuildTeams(competition);
}
int CZorDoc::FillTeamsWithPlayers(long classID, int system, int start, bool automatic)
{
    return CTeamBuilder(this).FillTeamsWithPlayers(classID, system, start, automatic);
}
int CZorDoc::CreateTeamsForUnassigned(long classID, int system, bool automatic)
{
    return CTeamBuilder(this).CreateTeamsForUnassigned(classID, system, automatic);
}
void CZorDoc::BuildTeamSelection(CPersonsSet& players, CTeamsSet& team, int system)
{
    CTeamBuilder(this).BuildTeamSelection(players, team, system);
}
void CZorDoc::ChangeTeamKind(int previous)
{
    CTeamBuilder(this).ChangeTeamKind(previous);
}
QString CZorDoc::UnitName(int teamKind, long id)
{
    return CTeamBuilder(this).UnitName(teamKind, id);
}
