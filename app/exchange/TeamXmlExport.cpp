#include "exchange/TeamXmlExport.h"

#include "exchange/ExportFileWrite.h"
#include "exchange/ExportStamp.h"
#include "exchange/XmlElementWriter.h"
#include "exchange/XmlGameScores.h"
#include "exchange/XmlLineBuilder.h"
#include "exchange/XmlVocabulary.h"
#include "exchange/ZorXmlFile.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/sets/TeamMatchesSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"


namespace {

constexpr char kTeamLineEnd[] = "\r\n";

QString teamExportById(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

template <class T> bool teamExportHas(const CDaoRecordset& set, const T& member)
{
    return !set.IsFieldNull(&member);
}

QString teamExportTime(const COleDateTime& time)
{
    return time.Format(QStringLiteral("%Y-%m-%d %H:%M"));
}

}  // namespace

CTeamXmlExport::CTeamXmlExport(CZorXmlFile& file) : m_file(file)
{
    CRegistry reg;
    m_bWriteUnregistered = reg.GetProfileInt(QStringLiteral("Click-TT"), QStringLiteral("DontIgnoreUnreg"), 0) != 0;
}

bool CTeamXmlExport::ExportFile(const QString& path, const QList<long>& competitions, bool withoutMatches)
{
    CDaoTransaction transaction(m_file.GetDocument()->GetDatabase());
    QByteArray out;
    if (!writeFile(competitions, withoutMatches, out))
        return false;  // the guard rolls back what the writer stored
    if (!zor::WriteExportFile(path, out))
        return false;
    transaction.Commit();
    CExportStamp::Record(path);
    return true;
}

bool CTeamXmlExport::writeFile(const QList<long>& competitions, bool withoutMatches, QByteArray& out)
{
    m_unregistered.clear();
    CXmlElementWriter writer(m_file);
    // Members are always written when unregistered ones are wanted; pairs are ours alone.
    writer.SetRegisterUnregistered(m_bWriteUnregistered);
    out = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kTeamLineEnd;
    out += writer.FormatDocType();
    out += CXmlVocabulary::OwnFileComment() + kTeamLineEnd;
    const QByteArray tournament = writer.WriteTournament();
    const QByteArray location = tournament.isEmpty() ? QByteArray() : writer.WriteTournamentLocation();
    if (tournament.isEmpty() || location.isEmpty())
        return false;
    out += tournament + location;
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet& comps = *m_file.GetCompetitionsSet();
    CCompPlayersSet& entries = *m_file.GetCompPlayersSet();
    comps.Requery();
    entries.Requery();
    for (long id : competitions) {
        if (!comps.FindFirst(teamExportById(id)))
            continue;
        const QByteArray start = writer.WriteCompetition();
        if (start.isEmpty())
            continue;
        out += start;
        out += CXmlVocabulary::CommentOut(FormatCompetitionAddon(comps));
        out += CXmlVocabulary::CommentOut(QByteArray("    <teams>") + kTeamLineEnd);
        {
            CTeamsSet teams(doc, doc->GetDatabase());
            teams.m_strFilter = QStringLiteral("ClassID = %1").arg(comps.m_ClassID);
            teams.Open();
            for (; !teams.IsEOF(); teams.MoveNext())
                out += CXmlVocabulary::CommentOut(FormatTeam(teams.m_ID));
        }
        out += CXmlVocabulary::CommentOut(QByteArray("    </teams>") + kTeamLineEnd);
        out += QByteArray("    <players>") + kTeamLineEnd;
        const QString criteria = QStringLiteral("CompID = %1").arg(id);
        for (bool found = entries.FindFirst(criteria); found; found = entries.FindNext(criteria)) {
            const bool pair = teamExportHas(entries, entries.m_PartID2) && entries.m_PartID2 != 0;
            if (pair) {
                out += CXmlVocabulary::CommentOut(writer.WritePlayer(false));
                out += CXmlVocabulary::CommentOut(writer.WritePerson(1));
                out += CXmlVocabulary::CommentOut(writer.WritePerson(2));
                out += CXmlVocabulary::CommentOut(QByteArray("      </player>") + kTeamLineEnd);
                continue;
            }
            if (!entries.m_Registered)
                m_unregistered.append(entries.m_ID);
            if (!entries.m_Registered && !m_bWriteUnregistered)
                continue;
            out += writer.WritePlayer(false);
            out += writer.WritePerson(1);
            out += QByteArray("      </player>") + kTeamLineEnd;
        }
        QSet<long> seen{id};
        writeFollowUpPairs(writer, id, out, seen);
        out += QByteArray("    </players>") + kTeamLineEnd;
        out += QByteArray("    <matches>") + kTeamLineEnd;
        if (!withoutMatches)
            out += WriteMatches(id);
        out += QByteArray("    </matches>") + kTeamLineEnd;
        out += QByteArray("  </competition>") + kTeamLineEnd;
        comps.FindFirst(teamExportById(id));
    }
    out += QByteArray("</tournament>") + kTeamLineEnd;
    return true;
}

void CTeamXmlExport::writePairPlayers(CXmlElementWriter& writer, long competition, QByteArray& out)
{
    // Only the pairs this program made: the federation knows none.
    CCompPlayersSet& entries = *m_file.GetCompPlayersSet();
    const QString criteria =
        QStringLiteral("CompID = %1 And PartID1 Is Not Null And PartID2 Is Not Null").arg(competition);
    for (bool found = entries.FindFirst(criteria); found; found = entries.FindNext(criteria)) {
        if (entries.m_PlayerID != QStringLiteral("Zor%1").arg(entries.m_ID))
            continue;
        out += CXmlVocabulary::CommentOut(writer.WritePlayer(false));
        out += CXmlVocabulary::CommentOut(writer.WritePerson(1));
        out += CXmlVocabulary::CommentOut(writer.WritePerson(2));
        out += CXmlVocabulary::CommentOut(QByteArray("      </player>") + kTeamLineEnd);
    }
}

void CTeamXmlExport::writeFollowUpPairs(CXmlElementWriter& writer, long competition, QByteArray& out,
                                        QSet<long>& seen)
{
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = teamExportById(competition);
    comp.Open();
    if (comp.IsEOF())
        return;
    QList<long> next;
    if (teamExportHas(comp, comp.m_NextCompID) && comp.m_NextCompID != 0)
        next << comp.m_NextCompID;
    QList<long> losers;
    comp.GetLooserCompIDs(losers);
    next += losers;
    for (long id : std::as_const(next)) {
        // A chain that leads back to a competition already written ends there.
        if (seen.contains(id))
            continue;
        seen.insert(id);
        writePairPlayers(writer, id, out);
        writeFollowUpPairs(writer, id, out, seen);
    }
}

QByteArray CTeamXmlExport::FormatCompetitionAddon(const CCompetitionsSet& comp)
{
    if (!teamExportHas(comp, comp.m_TeamPlaySystem))
        return {};
    CXmlElementWriter writer(m_file);
    CXmlLineBuilder line(m_file.Conversion(), "  <competition-addon");
    line.Add("team-formation", writer.GetTeamPlaySystemText(comp.m_TeamPlaySystem)).Append("/>").Append(kTeamLineEnd);
    return line.Line();
}

QByteArray CTeamXmlExport::FormatTeam(long team)
{
    CZorDocument* doc = m_file.GetDocument();
    CTeamsSet teams(doc, doc->GetDatabase());
    teams.m_strFilter = teamExportById(team);
    teams.Open();
    if (teams.IsEOF())
        return {};
    CXmlLineBuilder line(m_file.Conversion(), "      <team");
    line.Add("team-name", teams.m_Name);
    CClubsSet clubs(doc, doc->GetDatabase());
    clubs.Open();
    const auto clubOf = [&](long id, const char* name, const char* nr, const char* region, const char* sub,
                            const char* federation) {
        if (!clubs.FindFirst(teamExportById(id)))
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
    if (teamExportHas(teams, teams.m_ClubID2) && teams.m_ClubID2 != 0 && teams.m_ClubID2 != first)
        clubOf(teams.m_ClubID2, "club2-name", "club2-nr", "region2", "sub-region2", "club2-federation-nickname");
    line.Add("team-letter", teams.m_TeamLetter).Append("/>").Append(kTeamLineEnd);
    return line.Line();
}

QByteArray CTeamXmlExport::WriteMatches(long competition)
{
    QByteArray out;
    QSet<long> seen;
    writeMatchesOf(competition, out, seen);
    return out;
}

void CTeamXmlExport::writeMatchesOf(long competition, QByteArray& out, QSet<long>& seen)
{
    if (seen.contains(competition))
        return;
    seen.insert(competition);
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = teamExportById(competition);
    comp.Open();
    if (comp.IsEOF())
        return;
    const QString order = QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(competition);
    subs.m_strSort = QStringLiteral("GroupNum Asc, FirstPlace Asc");
    subs.Open();
    for (; !subs.IsEOF(); subs.MoveNext()) {
        CTeamMatchesSet matches(doc, doc->GetDatabase());
        matches.m_strFilter = QStringLiteral("SubCompID = %1").arg(subs.m_ID);
        matches.m_strSort = order;
        matches.Open();
        for (; !matches.IsEOF(); matches.MoveNext()) {
            const QByteArray start = FormatTeamMatch(comp, subs, matches);
            if (!start.isEmpty())
                out += CXmlVocabulary::CommentOut(start);
            CGamesSet games(doc, doc->GetDatabase());
            games.m_strFilter = QStringLiteral("TeamMatchID = %1").arg(matches.m_ID);
            games.m_strSort = order;
            games.Open();
            for (; !games.IsEOF(); games.MoveNext()) {
                const QByteArray line = FormatMatch(comp, subs, matches, games);
                if (line.isEmpty())
                    continue;
                const bool mine = games.m_OnlyForTourney || games.m_ResultTakenOver;
                out += mine ? CXmlVocabulary::CommentOut(line) : line;
            }
            if (!start.isEmpty())
                out += CXmlVocabulary::CommentOut(QByteArray("      </team-match>") + kTeamLineEnd);
        }
    }
    if (teamExportHas(comp, comp.m_NextCompID) && comp.m_NextCompID != 0)
        writeMatchesOf(comp.m_NextCompID, out, seen);
    QList<long> losers;
    comp.GetLooserCompIDs(losers);
    for (long id : std::as_const(losers))
        writeMatchesOf(id, out, seen);
}

void CTeamXmlExport::fillGroup(XmlMatchGroup& group, const CCompetitionsSet& comp, const CSubCompetitionsSet& sub,
                               int round, bool winnerMatch)
{
    group.stageText = comp.m_TourneyStageText;
    group.partCompetition = comp.m_PartCompetition;
    group.playMode = teamExportHas(comp, comp.m_PlayMode) ? comp.m_PlayMode : -1;
    group.subName = sub.m_Name;
    group.groupNum = teamExportHas(sub, sub.m_GroupNum) ? sub.m_GroupNum : 0;
    group.firstPlace = teamExportHas(sub, sub.m_FirstPlace) ? sub.m_FirstPlace : 0;
    group.prevOffset = teamExportHas(comp, comp.m_PrevOffset) ? comp.m_PrevOffset : 0;
    group.participCnt = teamExportHas(sub, sub.m_ParticipCnt) ? sub.m_ParticipCnt : 0;
    group.round = round;
    group.hasWinnerMatch = winnerMatch;
}

QByteArray CTeamXmlExport::FormatTeamMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub,
                                           const CTeamMatchesSet& match)
{
    if (!teamExportHas(match, match.m_RefID1) || !teamExportHas(match, match.m_RefID2) || !teamExportHas(match, match.m_ResultWon) ||
        !teamExportHas(match, match.m_ResultLost))
        return {};
    const bool onlyForTourney = match.m_OnlyForTourney != 0;
    const bool sets = teamExportHas(match, match.m_SetsWon) && teamExportHas(match, match.m_SetsLost);
    if (!onlyForTourney && !sets)
        return {};
    CZorDocument* doc = m_file.GetDocument();
    const auto teamName = [doc](long ref, QString& name) {
        CCompTeamsSet entry(doc, doc->GetDatabase());
        entry.m_strFilter = teamExportById(ref);
        entry.Open();
        if (entry.IsEOF())
            return false;
        CTeamsSet team(doc, doc->GetDatabase());
        team.m_strFilter = teamExportById(entry.m_PartID1);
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
    XmlMatchGroup group;
    fillGroup(group, comp, sub, match.m_Round, teamExportHas(match, match.m_WinnerMatchID) && match.m_WinnerMatchID != 0);
    CXmlLineBuilder line(m_file.Conversion(), "      <team-match");
    line.Add("group", group.Format());
    if (teamExportHas(match, match.m_MatchNum))
        line.Add("nr", QString::number(match.m_MatchNum));
    line.Add("team-a", teamA).Add("team-b", teamB);
    const int won = match.m_ResultWon;
    const int lost = match.m_ResultLost;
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
    return line.Append(">").Append(kTeamLineEnd).Line();
}

QString CTeamXmlExport::gameSideOf(long entry, bool& pair)
{
    pair = false;
    CZorDocument* doc = m_file.GetDocument();
    CCompPlayersSet set(doc, doc->GetDatabase());
    set.m_strFilter = teamExportById(entry);
    set.Open();
    if (set.IsEOF())
        return {};
    pair = teamExportHas(set, set.m_PartID2) && set.m_PartID2 != 0;
    // An unregistered member's game is never written: the federation's importer would stop at it.
    if (!pair && !set.m_Registered)
        return {};
    return set.m_PlayerID.isEmpty() ? QStringLiteral("Zor%1").arg(set.m_ID) : set.m_PlayerID;
}

QByteArray CTeamXmlExport::FormatMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub,
                                       const CTeamMatchesSet& match, const CGamesSet& game)
{
    const bool onlyForTourney = game.m_OnlyForTourney != 0;
    if (!teamExportHas(game, game.m_RefID1) || !teamExportHas(game, game.m_RefID2) || !teamExportHas(game, game.m_ResultWon) ||
        !teamExportHas(game, game.m_ResultLost))
        return {};
    if (!onlyForTourney && (!teamExportHas(game, game.m_Set1Won) || !teamExportHas(game, game.m_Set1Lost)))
        return {};
    bool doubles = false;
    bool pairB = false;
    const QString playerA = gameSideOf(game.m_RefID1, doubles);
    const QString playerB = gameSideOf(game.m_RefID2, pairB);
    if (playerA.isEmpty() || playerB.isEmpty())
        return {};

    XmlMatchGroup group;
    fillGroup(group, comp, sub, match.m_Round, teamExportHas(match, match.m_WinnerMatchID) && match.m_WinnerMatchID != 0);
    CXmlLineBuilder line(m_file.Conversion(), "      <match");
    line.Add("group", group.FormatGame(teamExportHas(match, match.m_MatchNum) ? match.m_MatchNum : 0));
    if (teamExportHas(game, game.m_MatchNum))
        line.Add("nr", QString::number(game.m_MatchNum));
    line.Add("player-a", playerA).Add("player-b", playerB);
    zor::AddGameScores(line, game);
    if (teamExportHas(game, game.m_StartTime) && game.m_StartTime.GetStatus() == COleDateTime::valid)
        line.Add("scheduled", teamExportTime(game.m_StartTime));
    else if (teamExportHas(match, match.m_StartTime) && match.m_StartTime.GetStatus() == COleDateTime::valid)
        line.Add("scheduled", teamExportTime(match.m_StartTime));
    if (onlyForTourney)
        line.Add("only-for-tourney", QStringLiteral("yes"));
    if (match.m_ResultTakenOver)
        line.Add("result-taken-over", QStringLiteral("yes"));
    const QByteArray text = line.Append("/>").Append(kTeamLineEnd).Line();
    // A doubles game is ours alone: the federation takes singles.
    return doubles ? CXmlVocabulary::CommentOut(text) : text;
}
