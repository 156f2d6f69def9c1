#include "exchange/IndivXmlExport.h"

#include "exchange/ExportFileWrite.h"
#include "exchange/ExportStamp.h"
#include "exchange/XmlElementWriter.h"
#include "exchange/XmlGameScores.h"
#include "exchange/XmlLineBuilder.h"
#include "exchange/XmlMatchGroup.h"
#include "exchange/XmlVocabulary.h"
#include "exchange/ZorXmlFile.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"


#include <cerrno>

namespace {

constexpr char kExportLineEnd[] = "\r\n";

QString exportCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

template <class T> bool exportHas(const CDaoRecordset& set, const T& member)
{
    return !set.IsFieldNull(&member);
}

}  // namespace

CIndivXmlExport::CIndivXmlExport(CZorXmlFile& file) : m_file(file)
{
    CRegistry reg;
    m_bWriteUnregistered =
        reg.GetProfileInt(QStringLiteral("Click-TT"), QStringLiteral("DontIgnoreUnreg"), 0) != 0;
}

bool CIndivXmlExport::ExportFile(const QString& path, const QList<long>& competitions, int mode)
{
    CZorDocument* doc = m_file.GetDocument();
    CDaoTransaction transaction(doc->GetDatabase());
    QByteArray out;
    if (!writeFile(path, competitions, mode, out))
        return false;  // the guard rolls back what the writer stored
    if (!zor::WriteExportFile(path, out))
        return false;
    transaction.Commit();
    CExportStamp::Record(path);
    return true;
}

bool CIndivXmlExport::writeFile(const QString& path, const QList<long>& competitions, int mode, QByteArray& out)
{
    Q_UNUSED(path);
    m_unregistered.clear();
    CXmlElementWriter writer(m_file);
    writer.SetRegisterUnregistered(m_bWriteUnregistered);
    out = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kExportLineEnd;
    out += writer.FormatDocType();
    out += CXmlVocabulary::OwnFileComment() + kExportLineEnd;
    const QByteArray tournament = writer.WriteTournament();
    const QByteArray location = tournament.isEmpty() ? QByteArray() : writer.WriteTournamentLocation();
    if (tournament.isEmpty() || location.isEmpty())
        return false;
    out += tournament + location;
    CCompetitionsSet& comps = *m_file.GetCompetitionsSet();
    CCompPlayersSet& entries = *m_file.GetCompPlayersSet();
    comps.Requery();
    entries.Requery();
    for (long id : competitions) {
        if (!comps.FindFirst(exportCriteria(id)))
            continue;
        const QByteArray start = writer.WriteCompetition();
        if (start.isEmpty())
            continue;
        out += start;
        out += QByteArray("    <players>") + kExportLineEnd;
        const QString criteria = QStringLiteral("CompID = %1").arg(id);
        for (bool found = entries.FindFirst(criteria); found; found = entries.FindNext(criteria)) {
            if (!entries.m_Registered)
                m_unregistered.append(entries.m_ID);
            if (!entries.m_Registered && !m_bWriteUnregistered)
                continue;
            out += writer.WritePlayer(mode != 0);
            out += writer.WritePerson(1);
            if (exportHas(entries, entries.m_PartID2) && entries.m_PartID2 != 0)
                out += writer.WritePerson(2);
            out += QByteArray("      </player>") + kExportLineEnd;
        }
        out += QByteArray("    </players>") + kExportLineEnd;
        out += QByteArray("    <matches>") + kExportLineEnd;
        if (mode == 0)
            out += WriteMatches(id);
        out += QByteArray("    </matches>") + kExportLineEnd;
        out += QByteArray("  </competition>") + kExportLineEnd;
    }
    out += QByteArray("</tournament>") + kExportLineEnd;
    return true;
}

QByteArray CIndivXmlExport::WriteMatches(long competition)
{
    QByteArray out;
    QSet<long> seen;
    writeMatchesOf(competition, out, seen);
    return out;
}

void CIndivXmlExport::writeMatchesOf(long competition, QByteArray& out, QSet<long>& seen)
{
    // A chain that leads back to a competition already written ends there.
    if (seen.contains(competition))
        return;
    seen.insert(competition);
    CZorDocument* doc = m_file.GetDocument();
    CCompetitionsSet comp(doc, doc->GetDatabase());
    comp.m_strFilter = exportCriteria(competition);
    comp.Open();
    if (comp.IsEOF())
        return;
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(competition);
    subs.m_strSort = QStringLiteral("GroupNum Asc, FirstPlace Asc");
    subs.Open();
    for (; !subs.IsEOF(); subs.MoveNext()) {
        CGamesSet games(doc, doc->GetDatabase());
        games.m_strFilter = QStringLiteral("SubCompID = %1").arg(subs.m_ID);
        games.m_strSort = QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
        games.Open();
        for (; !games.IsEOF(); games.MoveNext()) {
            const QByteArray line = FormatMatch(comp, subs, games);
            if (line.isEmpty())
                continue;
            out += games.m_OnlyForTourney || games.m_ResultTakenOver ? CXmlVocabulary::CommentOut(line) : line;
        }
    }
    if (exportHas(comp, comp.m_NextCompID) && comp.m_NextCompID != 0)
        writeMatchesOf(comp.m_NextCompID, out, seen);
    QList<long> losers;
    comp.GetLooserCompIDs(losers);
    for (long id : std::as_const(losers))
        writeMatchesOf(id, out, seen);
}

QString CIndivXmlExport::playerOf(long entry)
{
    CZorDocument* doc = m_file.GetDocument();
    CCompPlayersSet set(doc, doc->GetDatabase());
    set.m_strFilter = exportCriteria(entry);
    if (!m_bWriteUnregistered)
        set.m_strFilter += QStringLiteral(" And Registered = Yes");
    set.Open();
    if (set.IsEOF())
        return {};
    return set.m_PlayerID.isEmpty() ? QStringLiteral("Zor%1").arg(set.m_ID) : set.m_PlayerID;
}

QByteArray CIndivXmlExport::FormatMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub,
                                        const CGamesSet& game)
{
    const bool onlyForTourney = game.m_OnlyForTourney != 0;
    if (!exportHas(game, game.m_RefID1) || !exportHas(game, game.m_RefID2) || !exportHas(game, game.m_ResultWon) ||
        !exportHas(game, game.m_ResultLost))
        return {};
    if (!onlyForTourney && (!exportHas(game, game.m_Set1Won) || !exportHas(game, game.m_Set1Lost)))
        return {};
    const QString playerA = playerOf(game.m_RefID1);
    const QString playerB = playerOf(game.m_RefID2);
    if (playerA.isEmpty() || playerB.isEmpty())
        return {};

    XmlMatchGroup group;
    group.stageText = comp.m_TourneyStageText;
    group.partCompetition = comp.m_PartCompetition;
    group.playMode = exportHas(comp, comp.m_PlayMode) ? comp.m_PlayMode : -1;
    group.subName = sub.m_Name;
    group.groupNum = exportHas(sub, sub.m_GroupNum) ? sub.m_GroupNum : 0;
    group.firstPlace = exportHas(sub, sub.m_FirstPlace) ? sub.m_FirstPlace : 0;
    group.prevOffset = exportHas(comp, comp.m_PrevOffset) ? comp.m_PrevOffset : 0;
    group.participCnt = exportHas(sub, sub.m_ParticipCnt) ? sub.m_ParticipCnt : 0;
    group.round = game.m_Round;
    group.hasWinnerMatch = exportHas(game, game.m_WinnerMatchID) && game.m_WinnerMatchID != 0;

    CXmlLineBuilder line(m_file.Conversion(), "      <match");
    line.Add("group", group.Format());
    if (exportHas(game, game.m_MatchNum))
        line.Add("nr", QString::number(game.m_MatchNum));
    line.Add("player-a", playerA).Add("player-b", playerB);
    zor::AddGameScores(line, game);
    if (exportHas(game, game.m_StartTime) && game.m_StartTime.GetStatus() == COleDateTime::valid)
        line.Add("scheduled", game.m_StartTime.Format(QStringLiteral("%Y-%m-%d %H:%M")));
    if (onlyForTourney)
        line.Add("only-for-tourney", QStringLiteral("yes"));
    if (game.m_ResultTakenOver)
        line.Add("result-taken-over", QStringLiteral("yes"));
    return line.Append("/>").Append(kExportLineEnd).Line();
}
