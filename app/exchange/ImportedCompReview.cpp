/*
 * Goes over the competitions an import created and opens the configuration dialog where a look is
 * wanted or needed. Run first brings a junior race into its fixed play modes, so that the later
 * tests for a missing mode see the adjusted values. It then takes the whole list when the user
 * agrees, or else names what is missing and takes just the competitions that lacksParameters
 * picks. A competition is read afresh before its dialog and, after Abbrechen, once more in
 * isComplete.
 */
#include "exchange/ImportedCompReview.h"

#include "exchange/CheckCompRequest.h"
#include "exchange/ImportCompConfRequest.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/exchange-import.h"
#include "stringids/tournament.h"

namespace {

QString reviewIdCriteria(long id)
{
    return QStringLiteral("ID = %1").arg(id);
}

constexpr int kReviewGroups = 1;
constexpr int kReviewSwiss = 3;

}  // namespace

bool CImportedCompReview::isTeam() const
{
    return m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM && m_pDoc->GetDocKind() != DOC_KIND_MINI_CHAMPIONSHIP;
}

bool CImportedCompReview::Run()
{
    m_last = IDOK;
    if (m_created.isEmpty())
        return true;
    if (m_pDoc->GetDocKind() == DOC_KIND_JUNIOR_RACE)
        adjustJuniorRace();

    bool reviewAll = false;
    CRegistry reg;
    const QString section = QStringLiteral("Click-TT");
    if (reg.GetProfileInt(section, QStringLiteral("CheckCompetitions"), 1)) {
        CheckCompRequest request;
        const int answer = zor::AskDialog(request);
        // The wish not to be asked again is stored whatever the answer was, so Yes together with
        // it still opens the dialogs this time.
        if (request.never)
            reg.WriteProfileInt(section, QStringLiteral("CheckCompetitions"), 0);
        reviewAll = answer == IDYES;
    }

    // Without the review, only the competitions the file left without a
    // play mode (or team play system) are opened, after saying why.
    const bool team = isTeam();
    if (!reviewAll) {
        const QString word = missingParameters(team);
        if (word.isEmpty())
            return true;
        // The word comes from the string table, so one arg fills both places.
        AfxMessageBox(zor::LoadString(IDS_XML_PARAMS_NOT_IDENTIFIED).arg(word), MB_OK | MB_ICONINFORMATION);
    }

    // The settings each dialog stores announce themselves; the views hear of them once.
    CUpdatesHeld held(m_pDoc);
    for (long id : std::as_const(m_created)) {
        ImportCompConfRequest request;
        request.doc = m_pDoc;
        request.compId = id;
        {
            // The recordset lives in this block only, so it is closed before the dialog opens and
            // writes the same competition.
            CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
            comp.m_strFilter = reviewIdCriteria(id);
            comp.Open();
            if (comp.IsEOF())
                continue;
            if (!reviewAll && !lacksParameters(comp, team))
                continue;
            request.finished = !comp.IsFieldNull(&comp.m_Status) && comp.m_Status == 1;
        }
        m_last = zor::AskDialog(request);
        if (m_last == IDOK)
            continue;
        // Abbrechen: the review ends; what it leaves must still be drawable.
        if (!isComplete(id))
            return false;
        break;
    }
    return true;
}

bool CImportedCompReview::lacksParameters(CCompetitionsSet& comp, bool team)
{
    return comp.IsFieldNull(&comp.m_PlayMode) || (team && comp.IsFieldNull(&comp.m_TeamPlaySystem));
}

QString CImportedCompReview::missingParameters(bool team) const
{
    bool noPlayMode = false;
    bool noSystem = false;
    for (long id : m_created) {
        CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
        comp.m_strFilter = reviewIdCriteria(id);
        comp.Open();
        if (comp.IsEOF())
            continue;
        noPlayMode = noPlayMode || comp.IsFieldNull(&comp.m_PlayMode);
        noSystem = noSystem || (team && comp.IsFieldNull(&comp.m_TeamPlaySystem));
    }
    QString word;
    // The team play system comes first, and the joining words are added only when both are
    // missing. An empty result tells Run that nothing is missing.
    if (noSystem)
        word = zor::LoadString(IDS_XML_TEAM_PLAY_SYSTEM_WORD);
    if (noPlayMode) {
        if (!word.isEmpty())
            word += zor::LoadString(IDS_XML_AND_THE);
        word += zor::LoadString(IDS_OVERVIEW_PLAY_MODE);
    }
    return word;
}

// Stricter than lacksParameters: mode 1 with 4 groups and no NextPlayMode is incomplete, with
// GroupCnt 1 it is complete, and an unset GroupCnt does not count as one group. A competition that
// is gone counts as complete.
bool CImportedCompReview::isComplete(long compId) const
{
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    comp.m_strFilter = reviewIdCriteria(compId);
    comp.Open();
    if (comp.IsEOF())
        return true;
    if (comp.IsFieldNull(&comp.m_PlayMode))
        return false;
    if (isTeam() && comp.IsFieldNull(&comp.m_TeamPlaySystem))
        return false;
    const bool oneGroup = !comp.IsFieldNull(&comp.m_GroupCnt) && comp.m_GroupCnt == 1;
    return !(comp.m_PlayMode == kReviewGroups && !oneGroup && comp.IsFieldNull(&comp.m_NextPlayMode));
}

// Covers the competitions of the whole tournament, not just the created ones. An unset player
// count is taken as 0 and an unset mode as -1, so a competition with neither gets mode 1 and one
// group. With 9 players it gets mode 3 and its GroupCnt is cleared.
void CImportedCompReview::adjustJuniorRace()
{
    // Up to eight players play one group, more a Swiss system.
    CDaoTransaction transaction(m_pDoc->GetDatabase());
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    comps.Open();
    bool changed = false;
    for (; !comps.IsEOF(); comps.MoveNext()) {
        const int players = comps.IsFieldNull(&comps.m_ParticipCnt) ? 0 : comps.m_ParticipCnt;
        const int mode = comps.IsFieldNull(&comps.m_PlayMode) ? -1 : comps.m_PlayMode;
        if (players <= 8 && mode != kReviewGroups) {
            comps.Edit();
            comps.SetValue(comps.m_PlayMode, short(kReviewGroups));
            comps.SetValue(comps.m_GroupCnt, short(1));
            comps.Update();
            changed = true;
        } else if (players >= 9 && mode != kReviewSwiss) {
            comps.Edit();
            comps.SetValue(comps.m_PlayMode, short(kReviewSwiss));
            comps.SetFieldNull(&comps.m_GroupCnt);
            comps.Update();
            changed = true;
        }
    }
    // Rows already in the right mode are not written, so a second run changes nothing and
    // announces nothing.
    if (changed)
        m_pDoc->AnnounceChange(hint::Competitions);
    transaction.Commit();
}
