// Where an entry stands: whether it still plays in its competition, with
// the names, round and tables of its next game, and the display text of a
// game's competition and group.

#include "matchadmin/EntryWhereabouts.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/matchadmin.h"

using namespace zor::matchadmin;

// Counts only games with both result fields filled. Who won is left to the admin object, and a
// game that names the entry neither as winner nor as loser adds to neither count.
void CEntryWhereabouts::CountResults(long entry, long subComp, int& won, int& lost)
{
    won = lost = 0;
    CMatchesSet games(m_pDoc, Database());
    OpenWhere(games, QStringLiteral("SubCompID = %1 And (RefID1 = %2 Or RefID2 = %2) And Not ResultWon Is Null "
                                    "And Not ResultLost Is Null")
                         .arg(QString::number(subComp), QString::number(entry)));
    for (; !games.IsEOF(); games.MoveNext()) {
        if (m_admin.GetWinnerID(&games) == entry)
            ++won;
        else if (m_admin.GetLooserID(&games) == entry)
            ++lost;
    }
}

int CEntryWhereabouts::IsInCompetition(long, CCompParticipantsSet* entry, QString& compName, QString& subName,
                                       QString& roundText, QString& tableText)
{
    if (!entry || !Database() || entry->IsEOF() || entry->IsBOF())
        return 0;
    const long compID = ValueOr(*entry, entry->m_CompID);
    CCompetitionsSet competition(m_pDoc, Database());
    OpenWhere(competition, IdCriteria(compID));
    if (competition.IsEOF() || ValueOr(competition, competition.m_Status) == COMP_STATUS_FINISHED)
        return 0;
    compName = competition.m_Name;
    const int playMode = int(ValueOr(competition, competition.m_PlayMode, -1));

    // A stage fed by another (winners or losers) starts when that one is finished.
    CCompetitionsSet feeders(m_pDoc, Database());
    OpenWhere(feeders, CCompetitionStages::FeederCriteria(compID));
    // Null is asked for explicitly, since a comparison with Null is not true in SQL and a feeder
    // without a status would pass as finished.
    if (feeders.FindFirst(QStringLiteral("Status Is Null Or Status <> %1").arg(COMP_STATUS_FINISHED)))
        return 0;

    const long subID = ValueOr(*entry, entry->m_SubCompID);
    CSubCompetitionsExSet sub(m_pDoc, Database());
    OpenWhere(sub, IdCriteria(subID));
    // Without a sub-competition row the entry still counts as playing; the group, round and table
    // texts stay as the caller passed them.
    if (sub.IsEOF())
        return 1;
    subName = sub.m_Name;
    if (ValueOr(sub, sub.m_Status) == COMP_STATUS_FINISHED)
        return 0;

    int won = 0;
    int lost = 0;
    CountResults(entry->m_ID, subID, won, lost);
    // The play mode decides when the counted games put the entry out: in a knock-out the first
    // loss is enough.
    if (playMode == PLAY_MODE_KO && lost >= 1)
        return 0;
    // In a group everybody meets everybody else once, so the entry is through after one game fewer
    // than there are entrants: in a group of 5, after 4 counted games.
    if (playMode == PLAY_MODE_GROUPS && won + lost + 1 == ValueOr(sub, sub.m_ParticipCnt))
        return 0;
    // Double knock-out forgives one loss; the second ends it.
    if (playMode == PLAY_MODE_DOUBLE_KO && lost > 1)
        return 0;

    // Open games are sorted by round, so the first row is the one with the lowest round number.
    CMatchesSet next(m_pDoc, Database());
    OpenWhere(
        next,
        QStringLiteral("SubCompID = %1 And ResultWon Is Null And ResultLost Is Null And (RefID1 = %2 Or RefID2 = %2)")
            .arg(QString::number(subID), QString::number(entry->m_ID)),
        QStringLiteral("Round Asc"));
    // Still in the competition but with no open game at present, so round and tables remain
    // untouched.
    if (next.IsEOF())
        return 1;
    const int round = int(ValueOr(next, next.m_Round));
    // Three ranges of round numbers get their own text: ROUND_FINALS_ABOVE + 2 is shown as final
    // round 2, and -3, if above ROUND_PLACEMENT_BELOW, as loser round 3. Everything else appears
    // as the plain number.
    if (round > ROUND_FINALS_ABOVE)
        roundText = zor::FormatString(IDS_ROUND_TEXT_FINAL, round - ROUND_FINALS_ABOVE);
    else if (round < 0 && round > ROUND_PLACEMENT_BELOW)
        roundText = zor::FormatString(IDS_ROUND_TEXT_LOSER, -round);
    else
        roundText = QString::number(round);
    if (!next.IsFieldNull(&next.m_Table1)) {
        tableText = QString::number(next.m_Table1);
        // The second table is looked at only when the first is set, giving "4" or "4, 5".
        if (!next.IsFieldNull(&next.m_Table2))
            tableText = QStringLiteral("%1, %2").arg(QString::number(next.m_Table1), QString::number(next.m_Table2));
    }
    return 1;
}

QString CEntryWhereabouts::GetCompAndGroupName(CMatches2Set* match)
{
    QString text = match->m_CommonName;
    if (!match->m_TourneyStageText.isEmpty())
        text += QStringLiteral(" (") + match->m_TourneyStageText + QStringLiteral(")");
    text += QStringLiteral(" ");
    if (match->m_PartCompetition.isEmpty()) {
        // The last part is the competition name if there is no part name, the part name alone if
        // there is one group, and otherwise the part name with its group number.
        text += match->m_CompName;
    } else if (ValueOr(*match, match->m_GroupCnt) == 1) {
        text += match->m_PartCompetition;
    } else {
        QString part = match->m_PartCompetition;
        // The word is shortened only in this branch, where the group number is added to the text.
        part.replace(zor::LoadString(IDS_PLACE_WORD), zor::LoadString(IDS_PLACE_ABBREVIATION));
        text += zor::FormatString(IDS_GROUP_TEXT, part, int(ValueOr(*match, match->m_GroupNum)));
    }
    return text;
}
