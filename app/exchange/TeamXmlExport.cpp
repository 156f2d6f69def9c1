/*
 * Writes the competitions of a team tournament as XML text. ExportFile has the base class write
 * the whole file through writeFile, which fills in the middle of each competition: play system,
 * teams, players, then matches. WriteMatches walks the stages and their groups and puts the
 * wrapper from FormatTeamMatch around the games from FormatMatch; both return an empty array for
 * what cannot be written, and the line is left out. CTeamXmlFile reads the commented-out lines
 * back, so element and attribute names have to agree on both sides.
 */
#include "exchange/TeamXmlExport.h"

#include "exchange/XmlElementWriter.h"
#include "exchange/XmlGameScores.h"
#include "exchange/XmlLineBuilder.h"
#include "exchange/XmlVocabulary.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TeamMatchesSet.h"
#include "foundation/sets/TeamsSet.h"

namespace {

// IsFieldNull finds the field by the address of the member, so the member comes in by reference. A
// copy of its value would not be recognised as a field of the set.
template <class T> bool teamExportHas(const CDaoRecordset& set, const T& member)
{
    return !set.IsFieldNull(&member);
}

QString teamExportTime(const COleDateTime& time)
{
    return time.Format(QStringLiteral("%Y-%m-%d %H:%M"));
}

}  // namespace

bool CTeamXmlExport::ExportFile(const QString& path, const QList<long>& competitions, bool withoutMatches)
{
    return writeWhole(path, [&](QByteArray& out) { return writeFile(competitions, withoutMatches, out); });
}

bool CTeamXmlExport::writeFile(const QList<long>& competitions, bool withoutMatches, QByteArray& out)
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet& comps = *m_file.GetCompetitionsSet();
    // The callback needs the shared competitions set to stand on this competition: the addon line
    // and the team filter read its current record.
    return writeCompetitions(competitions, out, [&](CXmlElementWriter& writer, long id, QByteArray& text) {
        text += CXmlVocabulary::CommentOut(FormatCompetitionAddon(comps));
        text += CXmlVocabulary::CommentOut(QByteArray("    <teams>") + kLineEnd);
        {
            CTeamsSet teams(doc, doc->GetDatabase());
            // Teams belong to the class, so two competitions of one class both list the same
            // teams.
            teams.m_strFilter = QStringLiteral("ClassID = %1").arg(comps.m_ClassID);
            teams.Open();
            for (; !teams.IsEOF(); teams.MoveNext())
                text += CXmlVocabulary::CommentOut(FormatTeam(teams.m_ID));
        }
        text += CXmlVocabulary::CommentOut(QByteArray("    </teams>") + kLineEnd);
        text += QByteArray("    <players>") + kLineEnd;
        // Members are written as registered or when unregistered ones are wanted; pairs are ours alone.
        forEachEntry(id, [&](CCompPlayersSet& entry) {
            const bool pair = teamExportHas(entry, entry.m_PartID2) && entry.m_PartID2 != 0;
            if (pair || takesEntry(entry))
                text += playerBlock(writer, false, pair, pair);
        });
        // Later stages can hold pairs of their own. The competition itself is skipped because its
        // pairs went out in the loop above and would otherwise appear twice.
        walkStages(id, [&](const CCompetitionsSet& stage) {
            if (stage.m_ID != id)
                writePairPlayers(writer, stage.m_ID, text);
        });
        text += competitionTail(withoutMatches ? QByteArray() : WriteMatches(id));
        comps.FindFirst(ById(id));
    });
}

void CTeamXmlExport::writePairPlayers(CXmlElementWriter& writer, long competition, QByteArray& out)
{
    // Only the pairs this program made: the federation knows none.
    forEachEntry(competition, [&](CCompPlayersSet& entries) {
        // The identifier is compared with the entry's own record number: entry 57 counts only if
        // its PlayerID is Zor57. A pair with another identifier is left out.
        if (teamExportHas(entries, entries.m_PartID1) && teamExportHas(entries, entries.m_PartID2) &&
            entries.m_PlayerID == QStringLiteral("Zor%1").arg(entries.m_ID))
            out += playerBlock(writer, false, true, true);
    });
}

QByteArray CTeamXmlExport::FormatCompetitionAddon(const CCompetitionsSet& comp)
{
    if (!teamExportHas(comp, comp.m_TeamPlaySystem))
        return {};
    CXmlElementWriter writer(m_file);
    CXmlLineBuilder line(m_file.Conversion(), "  <competition-addon");
    line.Add("team-formation", writer.GetTeamPlaySystemText(comp.m_TeamPlaySystem)).Append("/>").Append(kLineEnd);
    return line.Line();
}

QByteArray CTeamXmlExport::FormatTeam(long team)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamsSet teams(doc, doc->GetDatabase());
    teams.m_strFilter = ById(team);
    teams.Open();
    if (teams.IsEOF())
        return {};
    CXmlLineBuilder line(m_file.Conversion(), "      <team");
    line.Add("team-name", teams.m_Name);
    CClubsSet clubs(doc, doc->GetDatabase());
    clubs.Open();
    // Each club has its own five attribute names, which ReadTeam looks for. A club that is not
    // found adds no attribute.
    const auto clubOf = [&](long id, const char* name, const char* nr, const char* region, const char* sub,
                            const char* federation) {
        if (!clubs.FindFirst(ById(id)))
            return false;
        line.Add(name, clubs.m_Name)
            .Add(nr, clubs.m_ClubNum)
            .Add(region, clubs.m_Region)
            .Add(sub, clubs.m_District)
            .Add(federation, clubs.m_Federation);
        return true;
    };
    const long first = teamExportHas(teams, teams.m_ClubID) ? teams.m_ClubID : 0;
    if (first)
        clubOf(first, "club-name", "club-nr", "region", "sub-region", "club-federation-nickname");
    // A second club equal to the first is left out; ReadTeam fills the second from the first when
    // club2-name is missing.
    if (teamExportHas(teams, teams.m_ClubID2) && teams.m_ClubID2 != 0 && teams.m_ClubID2 != first)
        clubOf(teams.m_ClubID2, "club2-name", "club2-nr", "region2", "sub-region2", "club2-federation-nickname");
    line.Add("team-letter", teams.m_TeamLetter).Append("/>").Append(kLineEnd);
    return line.Line();
}

QByteArray CTeamXmlExport::WriteMatches(long competition)
{
    CZorDocument* doc = m_file.GetDocument();
    ForgetGameSides();  // the entries as they are now
    // Positive rounds come first, then 0, then negative ones, each side counted away from zero:
    // rounds -2, 1, -1, 2 come out as 1, 2, -1, -2. Team matches and their games share this order.
    const QString order = QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
    return writeStages(competition, [&](const CCompetitionsSet& comp, const CSubCompetitionsSet& sub, QByteArray& out) {
        CTeamMatchesSet matches(doc, doc->GetDatabase());
        matches.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub.m_ID);
        matches.m_strSort = order;
        matches.Open();
        for (; !matches.IsEOF(); matches.MoveNext()) {
            // An empty start tag drops only the wrapper, and the games are still written. The
            // closing tag below depends on the same test, so the two stay balanced.
            const QByteArray start = FormatTeamMatch(comp, sub, matches);
            if (!start.isEmpty())
                out += CXmlVocabulary::CommentOut(start);
            CGamesSet games(doc, doc->GetDatabase());
            games.m_strFilter = QStringLiteral("TeamMatchID = %1").arg(matches.m_ID);
            games.m_strSort = order;
            games.Open();
            for (; !games.IsEOF(); games.MoveNext()) {
                const QByteArray line = FormatMatch(comp, sub, matches, games);
                if (line.isEmpty())
                    continue;
                // A game only for the tournament, or with a result taken over, goes out as a
                // comment, so a reader of the plain elements passes over it.
                const bool mine = games.m_OnlyForTourney || games.m_ResultTakenOver;
                out += mine ? CXmlVocabulary::CommentOut(line) : line;
            }
            if (!start.isEmpty())
                out += CXmlVocabulary::CommentOut(QByteArray("      </team-match>") + kLineEnd);
        }
    });
}

QByteArray CTeamXmlExport::FormatTeamMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub,
                                           const CTeamMatchesSet& match)
{
    // Both teams and a result are required. Set counts are required too, except for a team match
    // only for the tournament, which may go out without them.
    if (!teamExportHas(match, match.m_RefID1) || !teamExportHas(match, match.m_RefID2) ||
        !teamExportHas(match, match.m_ResultWon) || !teamExportHas(match, match.m_ResultLost))
        return {};
    const bool onlyForTourney = match.m_OnlyForTourney != 0;
    const bool sets = teamExportHas(match, match.m_SetsWon) && teamExportHas(match, match.m_SetsLost);
    if (!onlyForTourney && !sets)
        return {};
    CZorDocument* doc = m_file.GetDocument();
    // The match refers to the team's entry, and the entry's PartID1 to the team. The bare team
    // name is written, not the entry's name, to which TeamEntryName may have added the clubs.
    const auto teamName = [doc](long ref, QString& name) {
        CCompTeamsSet entry(doc, doc->GetDatabase());
        entry.m_strFilter = ById(ref);
        entry.Open();
        if (entry.IsEOF())
            return false;
        CTeamsSet team(doc, doc->GetDatabase());
        team.m_strFilter = ById(entry.m_PartID1);
        team.Open();
        if (team.IsEOF())
            return false;
        name = team.m_Name;
        return true;
    };
    QString teamA;
    QString teamB;
    if (!teamName(match.m_RefID1, teamA) || !teamName(match.m_RefID2, teamB))
        return {};
    const bool winnerMatch = teamExportHas(match, match.m_WinnerMatchID) && match.m_WinnerMatchID != 0;
    CXmlLineBuilder line = matchLine("      <team-match", GroupOf(comp, sub, match.m_Round, winnerMatch).Format(),
                                     teamExportHas(match, match.m_MatchNum), match.m_MatchNum);
    line.Add("team-a", teamA).Add("team-b", teamB);
    const int won = match.m_ResultWon;
    const int lost = match.m_ResultLost;
    // Two points are shared out: 6:3 gives 2 and 0, 3:6 gives 0 and 2, and 5:5 gives 1 each.
    const int pointsA = won == lost ? 1 : (won > lost ? 2 : 0);
    line.Add("matches-a", QString::number(pointsA)).Add("matches-b", QString::number(2 - pointsA));
    line.Add("games-a", QString::number(won)).Add("games-b", QString::number(lost));
    if (sets)
        line.Add("sets-a", QString::number(match.m_SetsWon)).Add("sets-b", QString::number(match.m_SetsLost));
    if (teamExportHas(match, match.m_SetPtsWon) && teamExportHas(match, match.m_SetPtsLost))
        line.Add("points-a", QString::number(match.m_SetPtsWon)).Add("points-b", QString::number(match.m_SetPtsLost));
    if (teamExportHas(match, match.m_StartTime) && match.m_StartTime.GetStatus() == COleDateTime::valid)
        line.Add("scheduled", teamExportTime(match.m_StartTime));
    if (onlyForTourney)
        line.Add("only-for-tourney", QStringLiteral("yes"));
    if (match.m_ResultTakenOver)
        line.Add("result-taken-over", QStringLiteral("yes"));
    if (match.m_OnlyForClickTT)
        line.Add("only-for-click-tt", QStringLiteral("yes"));
    return line.Append(">").Append(kLineEnd).Line();
}

QString CTeamXmlExport::gameSideOf(long stage, long entry, bool& pair)
{
    // WriteMatches empties the stored sides through ForgetGameSides before it starts, so they
    // match the current entries. pair is set even when the returned identifier is empty.
    const GameSide& side = gameSide(stage, entry);
    pair = side.found && side.pair;
    // An unregistered member's game is never written: the federation's importer would stop at it.
    if (!side.found || (!side.pair && !side.registered))
        return {};
    return side.id;
}

QByteArray CTeamXmlExport::FormatMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub,
                                       const CTeamMatchesSet& match, const CGamesSet& game)
{
    if (!GameWritable(game))
        return {};
    const bool onlyForTourney = game.m_OnlyForTourney != 0;
    bool doubles = false;
    bool pairB = false;
    // Both sides are looked up in the stage the game belongs to. If either has no identifier, the
    // whole game is dropped.
    const QString playerA = gameSideOf(comp.m_ID, game.m_RefID1, doubles);
    const QString playerB = gameSideOf(comp.m_ID, game.m_RefID2, pairB);
    if (playerA.isEmpty() || playerB.isEmpty())
        return {};

    const bool winnerMatch = teamExportHas(match, match.m_WinnerMatchID) && match.m_WinnerMatchID != 0;
    const int teamMatchNum = teamExportHas(match, match.m_MatchNum) ? match.m_MatchNum : 0;
    // The group text comes from the team match's round and number, which ties the game to its team
    // match; the match number on the line is the game's own.
    CXmlLineBuilder line =
        matchLine("      <match", GroupOf(comp, sub, match.m_Round, winnerMatch).FormatGame(teamMatchNum),
                  teamExportHas(game, game.m_MatchNum), game.m_MatchNum);
    line.Add("player-a", playerA).Add("player-b", playerB);
    zor::AddGameScores(line, game);
    // A game without a valid time of its own takes that of the team match; if neither has one, the
    // attribute is left out. Non-null alone is not enough, as a stored time can still be invalid.
    if (teamExportHas(game, game.m_StartTime) && game.m_StartTime.GetStatus() == COleDateTime::valid)
        line.Add("scheduled", teamExportTime(game.m_StartTime));
    else if (teamExportHas(match, match.m_StartTime) && match.m_StartTime.GetStatus() == COleDateTime::valid)
        line.Add("scheduled", teamExportTime(match.m_StartTime));
    if (onlyForTourney)
        line.Add("only-for-tourney", QStringLiteral("yes"));
    if (match.m_ResultTakenOver)
        line.Add("result-taken-over", QStringLiteral("yes"));
    const QByteArray text = line.Append("/>").Append(kLineEnd).Line();
    // A doubles game is ours alone: the federation takes singles.
    return doubles ? CXmlVocabulary::CommentOut(text) : text;
}
