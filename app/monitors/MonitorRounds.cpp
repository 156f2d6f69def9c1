/*
 * Finds the round a competition is currently in and builds the database filter that selects the
 * games to show for it. Filter joins the two steps: CurrentRound queries the games, and
 * RoundFilter turns the round numbers into a condition for the play mode. Main rounds are
 * positive, loser rounds negative.
 */
#include "monitors/MonitorRounds.h"

#include "document/ZorDoc.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/vocab/Kinds.h"
#include "strings/Sprintf.h"

short CMonitorRounds::CurrentRound(long compID, long subCompID, bool loser) const
{
    QString base = loser ? zor::Sprintf(QStringLiteral("CompID = %ld And Round < 0 And Round > -100"), compID)
                         : zor::Sprintf(QStringLiteral("CompID = %ld And Round > 0"), compID);
    if (subCompID != 0)
        base += zor::Sprintf(QStringLiteral(" And SubCompID = %ld"), subCompID);
    base += QStringLiteral(" And (RefID1 Is Not Null And RefID2 Is Not Null)");

    // The first pass looks for games with a result or a table and takes the furthest round; only
    // if there are none does the second take the earliest round without a full result. Without a
    // match in either, the round is 0.
    for (const bool withResult : {true, false}) {
        CMatches2Set games(m_doc, m_doc->GetDatabase());
        if (withResult) {
            games.m_strFilter =
                base +
                QStringLiteral(" And ((ResultWon Is Not Null And ResultLost Is Not Null) Or Table1 Is Not Null)");
            // The filter lets through one sign only, so Abs(Round) decides: of -1, -2 and -3 this
            // gives -3.
            games.m_strSort = QStringLiteral("Sgn(Round) Asc, Abs(Round) Desc");
        } else {
            games.m_strFilter = base + QStringLiteral(" And (ResultWon Is Null Or ResultLost Is Null)");
            games.m_strSort = QStringLiteral("Sgn(Round) Desc, Abs(Round) Asc");
        }
        games.Open();
        if (!games.IsEOF())
            return games.m_Round;
    }
    return 0;
}

// In double KO, rounds 3 and -2 give "(Round = 3 Or Round = -2 Or Round <= -101)". Rounds 101 and
// -4 give "(Round >= 101 Or Round <= -101 Or Round = -4 Or Round = -3)". The outer brackets keep
// the Or terms together when a caller adds And conditions.
QString CMonitorRounds::RoundFilter(int playMode, int mainRound, int loserRound)
{
    switch (playMode) {
    case PLAY_MODE_KO: return zor::Sprintf(QStringLiteral("(Round = %d Or Round = -1)"), mainRound);
    case PLAY_MODE_DOUBLE_KO: {
        // Once the finals are reached they are shown whole; the loser side
        // shows its current round and, before the finals, its own final games.
        const QString main = mainRound >= 101 ? QStringLiteral("Round >= 101 Or Round <= -101")
                                              : zor::Sprintf(QStringLiteral("Round = %d"), mainRound);
        QString losers = zor::Sprintf(QStringLiteral("Round = %d"), loserRound);
        losers += mainRound < 101 ? QStringLiteral(" Or Round <= -101")
                                  : zor::Sprintf(QStringLiteral(" Or Round = %d"), loserRound + 1);
        return QStringLiteral("(") + main + QStringLiteral(" Or ") + losers + QStringLiteral(")");
    }
    default: return zor::Sprintf(QStringLiteral("Round = %d"), mainRound);
    }
}

QString CMonitorRounds::Filter(long compID, long subCompID, int playMode) const
{
    const int main = CurrentRound(compID, subCompID, false);
    // Other play modes ignore the loser round in RoundFilter, so its queries are spared.
    const int loser = playMode == PLAY_MODE_DOUBLE_KO ? CurrentRound(compID, subCompID, true) : 0;
    return RoundFilter(playMode, main, loser);
}
