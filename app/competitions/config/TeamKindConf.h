#pragma once
// The settings every team competition of a tournament shares: the kind of
// teams and the tables per team match (the tournament file), whether team
// matches are played without doubles and mixed and when a team match ends
// (the user's profile, "ViewMatches").

#include <QString>

#include <vector>

class CZorDoc;

namespace zor::compconf {

struct TeamKindEntry
{
    QString text;
    int kind;  // TEAM_KIND_*
};

// The team kinds offered; federation structure 1 has no district teams.
std::vector<TeamKindEntry> TeamKindEntries(int federationStructure);
// The structure of the user's default rule set ("Settings"/"DefaultWO").
int DefaultFederationStructure(CZorDoc* doc);

struct TeamKindValues
{
    int teamKind = 0;
    int tablesPerMatch = 1;  // 1 or 2
    bool noTeamDouble = false;
    int endOfMatchMode = 0;  // 0 at the winning point, 1 after all games

    bool operator==(const TeamKindValues&) const = default;
};

// Without a document the tournament values keep their defaults and are not written.
TeamKindValues LoadTeamKindValues(CZorDoc* doc);
void SaveTeamKindValues(CZorDoc* doc, const TeamKindValues& values);

}  // namespace zor::compconf
