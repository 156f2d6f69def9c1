/*
 * Turns a competition's state into one line of status text. The stored status settles the undrawn
 * and finished cases; a started competition is examined further, first by its finished
 * sub-competitions, then by its games. The order of these questions matters, since the first one
 * with an answer decides the text. Every query opens a fresh set on the document's database, so
 * the result reflects the records at the time of the call.
 */
#include "tournament/CompetitionStatus.h"

#include "drawfields/DoubleKoField.h"
#include "drawfields/KoField.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "port/StringTable.h"
#include "stringids/tournament.h"

using namespace tourney;

namespace {
// A game at a table, or a finished game with both sides, outside round 0.
QString activeCriteria(long compID)
{
    return QStringLiteral("CompID = %1 And ( (Not (Table1 Is Null)) Or ( (Not (ResultWon Is Null Or ResultLost Is "
                          "Null)) And (Not (RefID1 Is Null Or RefID2 Is Null))) ) And Round <> 0")
        .arg(compID);
}
}  // namespace

QString CCompetitionStatus::Text(const CompetitionState& comp)
{
    switch (comp.status) {
    case -1: return zor::LoadString(IDS_STATUS_NOT_DRAWN);
    case COMP_STATUS_FINISHED: return zor::LoadString(IDS_STATUS_ALL_FINISHED);
    case COMP_STATUS_STARTED: return progressText(comp);
    default: return QString();
    }
}

bool CCompetitionStatus::hasGame(const QString& criteria)
{
    CMatches2Set games(&m_doc, m_doc.GetDatabase());
    games.m_strFilter = criteria;
    games.Open();
    return !games.IsEOF();
}

int CCompetitionStatus::firstRound(const QString& criteria, bool& found)
{
    CMatches2Set games(&m_doc, m_doc.GetDatabase());
    games.m_strFilter = criteria;
    // With games in rounds 1, 3, -2 and -5 this yields 3; with only the negative ones it yields
    // -5, as the size counts within each sign.
    games.m_strSort = QStringLiteral("Sgn(Round) Desc, Abs(Round) Desc");
    games.Open();
    found = !games.IsEOF();
    // The 0 only fills the gap when nothing matched; callers must look at found.
    return found ? games.m_Round : 0;
}

QString CCompetitionStatus::roundText(const CompetitionState& comp, int round, bool open) const
{
    const QString name = comp.playMode == PLAY_MODE_DOUBLE_KO ? CDoubleKoField::GetRoundName(round, comp.entrants)
                                                              : CKoField::GetRoundName(round, comp.entrants);
    return zor::FormatString(open ? IDS_STATUS_IN_NAMED_ROUND : IDS_STATUS_NAMED_ROUND_DONE, name);
}

QString CCompetitionStatus::progressText(const CompetitionState& comp)
{
    const long id = comp.id;
    CSubCompetitionsSet subs(&m_doc, m_doc.GetDatabase());
    subs.m_strFilter =
        QStringLiteral("CompID = %1 And Status = %2").arg(QString::number(id), QString::number(COMP_STATUS_FINISHED));
    const int finished = subs.GetTotalCount();
    // One finished part is enough to report the count instead of a round. Groups are measured
    // against the group count of the record, other modes against the stored sub-competitions.
    if (finished > 0) {
        if (comp.playMode == PLAY_MODE_GROUPS)
            return zor::FormatString(IDS_STATUS_GROUPS_DONE, finished, comp.groupCount);
        CSubCompetitionsSet all(&m_doc, m_doc.GetDatabase());
        all.m_strFilter = QStringLiteral("CompID = %1").arg(id);
        return zor::FormatString(IDS_STATUS_PARTS_DONE, finished, all.GetTotalCount());
    }
    // The status says started, yet without a game that has both sides the draw is still reported
    // as missing.
    if (!hasGame(QStringLiteral("CompID = %1 And ( (Not (RefID1 Is Null Or RefID2 Is Null)))").arg(id)))
        return zor::LoadString(IDS_STATUS_NOT_DRAWN);
    bool found = false;
    const int round = firstRound(activeCriteria(id), found);
    // Games exist, but none is at a table or finished.
    if (!found)
        return zor::LoadString(IDS_STATUS_DRAWN);
    // A round stays open while a single game in it lacks either result value, whether or not both
    // its sides are known.
    auto roundOpen = [&](int r) {
        return hasGame(QStringLiteral("CompID = %1 And (ResultWon Is Null Or ResultLost Is Null) And Round = %2")
                           .arg(QString::number(id), QString::number(r)));
    };
    const bool open = roundOpen(round);
    switch (comp.playMode) {
    case PLAY_MODE_GROUPS:
    case PLAY_MODE_SWISS: return zor::FormatString(open ? IDS_STATUS_IN_ROUND : IDS_STATUS_ROUND_DONE, short(round));
    case PLAY_MODE_KO: {
        QString text = roundText(comp, round, open);
        // Positive rounds sort first, so a negative round here means that no positive one is
        // active and the text already names the lower round.
        if (round > 0) {
            bool lower = false;
            const int r2 = firstRound(activeCriteria(id) + QStringLiteral(" And Round < 0"), lower);
            if (lower)
                text += QStringLiteral(", ") + roundText(comp, r2, roundOpen(r2));
        }
        return text;
    }
    case PLAY_MODE_DOUBLE_KO: {
        QString text = roundText(comp, round, open);
        if (round > 0) {
            bool lower = false;
            // Rounds from -100 downwards are left out of this second search, though the first
            // search above has no such limit.
            const int r2 = firstRound(activeCriteria(id) + QStringLiteral(" And Round < 0 And Round > -100"), lower);
            // Unlike the plain knockout, which adds nothing when no negative round is active, this
            // mode says that the consolation side has not started.
            text += QStringLiteral(", ") +
                    (lower ? roundText(comp, r2, roundOpen(r2)) : zor::LoadString(IDS_STATUS_CONSOLATION_NOT_STARTED));
        }
        return text;
    }
    default: return QString();
    }
}
