/*
 * Offers, selects and limits the rounds of a Swiss stage through CSwitzerFieldProxy, which serves
 * the plain and the grouped field alike. Choosing a round settles unsaved input first, then moves
 * the board's state and loads the competition again. Changing the round count takes a picture of
 * the stored results and count before the dialog opens and writes only if that picture still
 * holds. The round state lives in the board; this class keeps only a reference to it.
 */
#include "drawview/DrawBoardRounds.h"
#include "drawview/RoundCountRequest.h"

#include "drawfields/CompField.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/QuestionBasis.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawview.h"

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

// Entry 0 is the current round and entry r is round r, so the position in the box equals the round
// number; SelectRound relies on this.
QList<ComboEntry> CDrawBoardRounds::RoundEntries() const
{
    QList<ComboEntry> out;
    if (!IsSwissFieldClass(m.Stage().fieldClass) || !m.Field())
        return out;
    CSwitzerFieldProxy proxy(m.Stage().fieldClass == FieldClass::SwissGroups, m.Field());
    const int n = proxy.RoundCountOf(m.CompetitionID(), m.SubCompetitionID());
    out.append({zor::LoadString(IDS_DRAWVIEW_CURRENT_ROUND), 0});
    for (int r = 1; r <= n; ++r)
        out.append({QStringLiteral("%1 %2").arg(zor::LoadString(IDS_DRAWVIEW_ROUND), QString::number(r)), r});
    return out;
}

bool CDrawBoardRounds::SelectRound(int index)
{
    if (!IsSwissFieldClass(m.Stage().fieldClass) || !m.Field())
        return false;
    m.SetCommandsEnabled(true);
    // Asked before the round state moves, while the board still shows the round the unsaved input
    // belongs to.
    m.AskUnsavedFirst();
    int current = CurrentRound(m, true);
    if (current == 0)
        current = 1;
    // With current round 3, index 0 shows round 3 and index 2 shows round 2, while 3 stays the
    // current one in both cases.
    m.State().ShowRounds(index <= 0 ? current : index, current);
    // Asks for ShownRound, so it has to follow ShowRounds.
    if (m.Stage().fieldClass == FieldClass::Swiss)
        if (auto* swiss = dynamic_cast<CSwitzerField*>(m.Field()))
            m.State().MarkTakenOverRound(swiss->HasTakenOverResults(m.CompetitionID(), m.State().ShownRound()));
    if (!m.LoadCompetition(kLoadReenterIfNotStarted | kLoadWholeSwissGroup)) {
        m.ClearView();
        return false;
    }
    return true;
}

void CDrawBoardRounds::RoundCount()
{
    if (!m.Field() || !IsSwissFieldClass(m.Stage().fieldClass))
        return;
    const bool groups = m.Stage().fieldClass == FieldClass::SwissGroups;
    CSwitzerFieldProxy proxy(groups, m.Field());
    const int old = proxy.RoundCountOf(m.CompetitionID(), m.SubCompetitionID());
    // Rounds that hold results are never deleted by a smaller count: a result
    // typed or a count stored elsewhere while the dialog stood stops the write.
    const zor::kit::CQuestionBasis basis([this, &proxy] {
        // The basis is a text such as "3:7", the last round with results and the stored count. A
        // result typed in round 4 meanwhile turns it into "4:7", and the write is refused.
        return QStringLiteral("%1:%2")
            .arg(lastRoundWithResults())
            .arg(proxy.RoundCountOf(m.CompetitionID(), m.SubCompetitionID()));
    });
    const int played = lastRoundWithResults();
    RoundCountRequest request;
    if (groups)
        request.group = m.GroupIndex() > 0 ? zor::FormatString(IDS_DRAWVIEW_GROUP_N, m.GroupIndex())
                                           : zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS);
    // Played rounds raise the lower limit, and the upper limit never falls below it. With a
    // minimum of 1, a maximum of 9 and 3 rounds played, the range is 3 to 9; with 10 played it is
    // 10 to 10.
    request.min = qMax(proxy.GetMinRoundCount(m.SubCompetitionID()), played);
    request.max = qMax(request.min, proxy.GetMaxRoundCount(m.SubCompetitionID()));
    request.value = qBound(request.min, old, request.max);
    if (zor::AskDialog(request) != IDOK)
        return;
    const int count = request.value;
    // Checked again although the dialog was given the same minimum, since a smaller count would
    // delete rounds with results.
    if (count < played) {
        AfxMessageBox(zor::FormatString(IDS_DRAWVIEW_ROUNDS_PLAYED, played, played), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (count == old)
        return;
    if (!zor::kit::WriteOnBasis(m.Doc()->GetDatabase(), basis, [&](CDaoTransaction&) {
            proxy.SetRoundCount(count, m.CompetitionID(), m.SubCompetitionID());
            // Only a smaller count deletes: going from 7 to 5 removes the matches of rounds 6 and
            // 7, in the same transaction as the new count.
            if (count < old)
                m.Field()->Games().DeleteMatches(CCompField::kFilterGames, QStringLiteral("Round > %1").arg(count),
                                                 m.SubCompetitionID());
            m.AnnounceChange(hint::CompParticipants);
        })) {
        // Nothing was written, so the board is loaded again to show what is stored now.
        if (!m.LoadCompetition(kLoadReenter))
            m.ClearView();
        return;
    }
    // Both round numbers are brought down before loading; otherwise the board would ask for a
    // round that no longer exists.
    if (m.State().ShownRound() > count)
        m.State().ShowRound(count);
    if (m.State().CurrentRound() > count)
        m.State().SetCurrentRound(count);
    if (!m.LoadCompetition(kLoadReenter))
        m.ClearView();
}

int CDrawBoardRounds::lastRoundWithResults() const
{
    CSubCompetitionsSet subs(m.Doc(), m.Doc()->GetDatabase());
    // A subcompetition ID of 0 means all subcompetitions of the competition, so the highest played
    // round of any group counts.
    OpenWhere(subs, m.SubCompetitionID() ? IdCriteria(m.SubCompetitionID())
                                         : QStringLiteral("CompID = %1").arg(m.CompetitionID()));
    QStringList ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << QString::number(subs.m_ID);
    // Without this return the query below would get an empty In () list.
    if (ids.isEmpty())
        return 0;
    CMatchesSet games(m.Doc(), m.Doc()->GetDatabase());
    // Sorted by falling round, so the first record already holds the answer; a match counts only
    // with both result columns set.
    OpenWhere(games,
              QStringLiteral("SubCompID In (%1) And ResultWon Is Not Null And ResultLost Is Not Null")
                  .arg(ids.join(QStringLiteral(", "))),
              QStringLiteral("Round Desc"));
    return games.IsEOF() ? 0 : int(games.m_Round);
}

int CDrawBoardRounds::CurrentRound(const CDrawBoard& b, bool advance)
{
    if (!b.Field() || !IsSwissFieldClass(b.Stage().fieldClass))
        return 0;
    CSwitzerFieldProxy proxy(b.Stage().fieldClass == FieldClass::SwissGroups, b.Field());
    return proxy.DetermineCurrentRound(b.CompetitionID(), b.SubCompetitionID(), advance);
}

int CDrawBoardRounds::FieldRound(const CDrawBoard& b)
{
    if (auto* s = dynamic_cast<CSwitzerField*>(b.Field()))
        return s->GetCurrentRound();
    if (auto* g = dynamic_cast<CSwitzerGrpField*>(b.Field()))
        return g->GetCurrentRound();
    return 0;
}

}  // namespace zor::drawview
