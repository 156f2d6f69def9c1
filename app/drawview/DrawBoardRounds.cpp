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
#include "matchadmin/MatchesAdminRows.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawview.h"

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

QList<ComboEntry> CDrawBoardRounds::RoundEntries() const
{
    QList<ComboEntry> out;
    if (!IsSwissFieldClass(m.m_fieldClass) || !m.m_field)
        return out;
    CSwitzerFieldProxy proxy(m.m_fieldClass == FieldClass::SwissGroups, m.m_field.get());
    const int n = proxy.RoundCountOf(m.m_compID, m.m_subCompID);
    out.append({zor::LoadString(IDS_DRAWVIEW_CURRENT_ROUND), 0});
    for (int r = 1; r <= n; ++r)
        out.append({QStringLiteral("%1 %2").arg(zor::LoadString(IDS_DRAWVIEW_ROUND), QString::number(r)), r});
    return out;
}

bool CDrawBoardRounds::SelectRound(int index)
{
    if (!IsSwissFieldClass(m.m_fieldClass) || !m.m_field)
        return false;
    m.m_commandsEnabled = true;
    m.askUnsavedFirst();
    int current = CurrentRound(m, true);
    if (current == 0)
        current = 1;
    m.m_currentRound = current;
    m.m_shownRound = index <= 0 ? current : index;
    if (m.m_fieldClass == FieldClass::Swiss)
        if (auto* swiss = dynamic_cast<CSwitzerField*>(m.m_field.get()))
            m.m_takenOverRound = swiss->HasTakenOverResults(m.m_compID, m.m_shownRound);
    if (!m.LoadCompetition(kLoadReenterIfNotStarted | kLoadWholeSwissGroup)) {
        m.ClearView();
        return false;
    }
    return true;
}

void CDrawBoardRounds::RoundCount()
{
    if (!m.m_field || !IsSwissFieldClass(m.m_fieldClass))
        return;
    const bool groups = m.m_fieldClass == FieldClass::SwissGroups;
    CSwitzerFieldProxy proxy(groups, m.m_field.get());
    const int old = proxy.RoundCountOf(m.m_compID, m.m_subCompID);
    // Rounds that hold results are never deleted by a smaller count.
    const int played = lastRoundWithResults();
    RoundCountRequest request;
    if (groups)
        request.group = m.m_groupIndex > 0 ? zor::FormatString(IDS_DRAWVIEW_GROUP_N, m.m_groupIndex)
                                           : zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS);
    request.min = qMax(proxy.GetMinRoundCount(m.m_subCompID), played);
    request.max = qMax(request.min, proxy.GetMaxRoundCount(m.m_subCompID));
    request.value = qBound(request.min, old, request.max);
    if (zor::AskDialog(request) != IDOK)
        return;
    const int count = request.value;
    if (count < played) {
        AfxMessageBox(zor::FormatString(IDS_DRAWVIEW_ROUNDS_PLAYED, played, played), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (count == old)
        return;
    {
        CDaoTransaction trans(m.m_pDoc->GetDatabase());
        proxy.SetRoundCount(count, m.m_compID, m.m_subCompID);
        if (count < old)
            m.m_field->Games().DeleteMatches(CCompField::kFilterGames, QStringLiteral("Round > %1").arg(count),
                                             m.m_subCompID);
        trans.Commit();
    }
    if (m.m_shownRound > count)
        m.m_shownRound = count;
    if (m.m_currentRound > count)
        m.m_currentRound = count;
    if (!m.LoadCompetition(kLoadReenter)) {
        m.ClearView();
        return;
    }
    m.publish(hint::CompParticipants);
}

int CDrawBoardRounds::lastRoundWithResults() const
{
    CSubCompetitionsSet subs(m.m_pDoc, m.m_pDoc->GetDatabase());
    OpenWhere(subs, m.m_subCompID ? IdCriteria(m.m_subCompID) : QStringLiteral("CompID = %1").arg(m.m_compID));
    QStringList ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << QString::number(subs.m_ID);
    if (ids.isEmpty())
        return 0;
    CMatchesSet games(m.m_pDoc, m.m_pDoc->GetDatabase());
    OpenWhere(games,
              QStringLiteral("SubCompID In (%1) And ResultWon Is Not Null And ResultLost Is Not Null")
                  .arg(ids.join(QStringLiteral(", "))),
              QStringLiteral("Round Desc"));
    return games.IsEOF() ? 0 : int(games.m_Round);
}

int CDrawBoardRounds::CurrentRound(const CDrawBoard& b, bool advance)
{
    if (!b.m_field || !IsSwissFieldClass(b.m_fieldClass))
        return 0;
    CSwitzerFieldProxy proxy(b.m_fieldClass == FieldClass::SwissGroups, b.m_field.get());
    return proxy.DetermineCurrentRound(b.m_compID, b.m_subCompID, advance);
}

int CDrawBoardRounds::FieldRound(const CDrawBoard& b)
{
    if (auto* s = dynamic_cast<CSwitzerField*>(b.m_field.get()))
        return s->GetCurrentRound();
    if (auto* g = dynamic_cast<CSwitzerGrpField*>(b.m_field.get()))
        return g->GetCurrentRound();
    return 0;
}

}  // namespace zor::drawview
