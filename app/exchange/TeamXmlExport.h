#pragma once
// The export of a team tournament into the federation's interface file: the
// tournament, and per chosen competition its team play system, its teams,
// its members and the team matches with their games. The federation reads
// the plain elements (members, singles games); what only our own import
// needs to rebuild the tournament (team play system, teams, doubles pairs,
// team-match wrappers, doubles games, games only for the tournament) is
// written commented out.
//
// Written whole into a temporary file and renamed over the target only when
// complete; what the writer stores on the way (missing player identifiers,
// the completed configuration) is kept only when the file was written.

#include "exchange/XmlExportBase.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CTeamMatchesSet;

class CTeamXmlExport : public CXmlExportBase
{
public:
    using CXmlExportBase::CXmlExportBase;

    // The competitions in this order; withoutMatches leaves the matches
    // blocks empty. True when the file was written completely.
    bool ExportFile(const QString& path, const QList<long>& competitions, bool withoutMatches);

    // The team-match lines of a competition and its follow-up and loser stages.
    QByteArray WriteMatches(long competition);
    // The start tag of a team match (uncommented), empty when it is not written.
    QByteArray FormatTeamMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub,
                               const CTeamMatchesSet& match);
    // The line of a game of the team match (commented out for a doubles
    // game), empty when it is not written.
    QByteArray FormatMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub, const CTeamMatchesSet& match,
                           const CGamesSet& game);
    // The competition's team play system line, empty when it has none.
    QByteArray FormatCompetitionAddon(const CCompetitionsSet& comp);
    // The line of a team (by its record id).
    QByteArray FormatTeam(long team);

private:
    bool writeFile(const QList<long>& competitions, bool withoutMatches, QByteArray& out);
    void writePairPlayers(CXmlElementWriter& writer, long competition, QByteArray& out);
    // The identifier of an entry of a game side in a group of the stage: its PlayerID, else
    // "Zor<ID>"; empty when missing or an unregistered member. pair tells
    // whether the entry is a doubles pair.
    QString gameSideOf(long stage, long entry, bool& pair);
};
