/*
 * Turns chosen competitions into the XML text of an individual tournament, working on the record
 * sets of the open document. ExportFile lets writeWhole supply the buffer that writeFile fills;
 * for each competition come the player blocks and, in mode 0, the match lines. WriteMatches walks
 * the games of each stage and asks FormatMatch for a line, which in turn gets both sides from
 * playerOf. The sides are looked up through gameSide, so WriteMatches calls ForgetGameSides before
 * it starts.
 */
#include "exchange/IndivXmlExport.h"

#include "exchange/XmlElementWriter.h"
#include "exchange/XmlGameScores.h"
#include "exchange/XmlLineBuilder.h"
#include "exchange/XmlVocabulary.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"

namespace {

template <class T> bool exportHas(const CDaoRecordset& set, const T& member)
{
    return !set.IsFieldNull(&member);
}

}  // namespace

bool CIndivXmlExport::ExportFile(const QString& path, const QList<long>& competitions, int mode)
{
    return writeWhole(path, [&](QByteArray& out) { return writeFile(competitions, mode, out); });
}

bool CIndivXmlExport::writeFile(const QList<long>& competitions, int mode, QByteArray& out)
{
    return writeCompetitions(competitions, out, [&](CXmlElementWriter& writer, long id, QByteArray& text) {
        text += QByteArray("    <players>") + kLineEnd;
        forEachEntry(id, [&](CCompPlayersSet& entry) {
            if (takesEntry(entry))
                text +=
                    playerBlock(writer, mode != 0, exportHas(entry, entry.m_PartID2) && entry.m_PartID2 != 0, false);
        });
        // Modes other than 0 hand the tail an empty text, so no game is even read for them.
        text += competitionTail(mode == 0 ? WriteMatches(id) : QByteArray());
    });
}

QByteArray CIndivXmlExport::WriteMatches(long competition)
{
    CZorDocument* doc = m_file.GetDocument();
    ForgetGameSides();  // the entries as they are now
    return writeStages(competition, [&](const CCompetitionsSet& comp, const CSubCompetitionsSet& sub, QByteArray& out) {
        CGamesSet games(doc, doc->GetDatabase());
        games.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub.m_ID);
        // Positive rounds come first, then negative ones, each by distance from zero: rounds -2,
        // 1, -1, 2 are written as 1, 2, -1, -2.
        games.m_strSort = QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc");
        games.Open();
        for (; !games.IsEOF(); games.MoveNext()) {
            const QByteArray line = FormatMatch(comp, sub, games);
            if (line.isEmpty())
                continue;
            // These games stay in the file as commented-out lines, which the import of our own
            // files opens again.
            out += games.m_OnlyForTourney || games.m_ResultTakenOver ? CXmlVocabulary::CommentOut(line) : line;
        }
    });
}

QString CIndivXmlExport::playerOf(long stage, long entry)
{
    const GameSide& side = gameSide(stage, entry);
    // An unregistered entry yields an empty identifier unless m_bWriteUnregistered is set, and
    // FormatMatch drops a game as soon as one side is empty.
    return side.found && (side.registered || m_bWriteUnregistered) ? side.id : QString();
}

QByteArray CIndivXmlExport::FormatMatch(const CCompetitionsSet& comp, const CSubCompetitionsSet& sub,
                                        const CGamesSet& game)
{
    if (!GameWritable(game))
        return {};
    const bool onlyForTourney = game.m_OnlyForTourney != 0;
    const QString playerA = playerOf(comp.m_ID, game.m_RefID1);
    const QString playerB = playerOf(comp.m_ID, game.m_RefID2);
    if (playerA.isEmpty() || playerB.isEmpty())
        return {};

    // A null WinnerMatchID and a stored 0 both mean no winner match.
    const bool winnerMatch = exportHas(game, game.m_WinnerMatchID) && game.m_WinnerMatchID != 0;
    CXmlLineBuilder line = matchLine("      <match", GroupOf(comp, sub, game.m_Round, winnerMatch).Format(),
                                     exportHas(game, game.m_MatchNum), game.m_MatchNum);
    line.Add("player-a", playerA).Add("player-b", playerB);
    zor::AddGameScores(line, game);
    if (exportHas(game, game.m_StartTime) && game.m_StartTime.GetStatus() == COleDateTime::valid)
        line.Add("scheduled", game.m_StartTime.Format(QStringLiteral("%Y-%m-%d %H:%M")));
    if (onlyForTourney)
        line.Add("only-for-tourney", QStringLiteral("yes"));
    if (game.m_ResultTakenOver)
        line.Add("result-taken-over", QStringLiteral("yes"));
    return line.Append("/>").Append(kLineEnd).Line();
}
