#include "drawview/DrawStart.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/DrawSeeding.h"
#include "drawview/StageLoader.h"

#include "competitions/CompEntries.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawview.h"
#include "stringids/progress.h"

using namespace zor::draw;

namespace zor::drawview {

void CDrawStart::Run()
{
    if (!m.m_field)
        return;
    if (m.IsTeamTourney()) {
        CCompEntries entries(m.m_pDoc);
        if (!entries.CheckTeamsComplete(m.m_compID, m.m_teamPlaySystem, m.m_classID))
            return;
    }
    const int seeded = seedsToPlace();
    if (seeded == kStopped)
        return;
    zor::WaitCursor wait;
    m.SetSort(kSortSeed, 1);
    const int fieldRound = CDrawBoardRounds::FieldRound(m);
    const int r = m.m_hasPrev ? drawFollowUp(seeded, fieldRound) : drawFirstStage(seeded, fieldRound);
    if (r != kStopped)
        finish(r);
}

int CDrawStart::seedsToPlace()
{
    CDrawSeeding seeding(m);
    int seeded = seeding.CheckedSeedCount();
    const bool swiss = IsSwissFieldClass(m.m_fieldClass);
    if (m.m_hasPrev && (m.m_playMode == PLAY_MODE_GROUPS || (swiss && m.m_takesOverResults)))
        return 0;
    if (!m.m_drawEmpty || seeded != 0)
        return seeded;
    const bool swissAuto = swiss && (m.m_pDoc->GetSwitzerRules() & kSwissRuleByRanking);
    if (m.m_hasPrev || swissAuto) {
        seeding.CreateSettingList();
        return m.m_seededCount;
    }
    if (swiss && m.m_shownRound > 1)
        return seeded;
    const int answer = AfxMessageBox(IDS_DRAWVIEW_NO_SEEDING_LIST, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return kStopped;
    if (answer == IDYES) {
        if (!seeding.OpenSettingListDialog())
            return kStopped;
        seeded = m.m_seededCount;
    }
    return seeded;
}

bool CDrawStart::placeSeeds(int seeded)
{
    return seeded <= 0 || CDrawSteps(m).PlaceSeedsOfStage(seeded);
}

int CDrawStart::drawFollowUp(int seeded, int fieldRound)
{
    if (IsSwissFieldClass(m.m_fieldClass))
        return drawFollowUpSwiss(seeded, fieldRound);
    if (m.m_playMode == PLAY_MODE_GROUPS || m.m_seedingMode == 2)
        return fillFromPreviousGroups();
    // Elimination follow-up: the ranks in turn, then the field draws the rest.
    if (!CDrawSteps(m).PlaceFollowUpRanks()) {
        AfxMessageBox(IDS_SWISS_DRAW_FAILED, MB_OK | MB_ICONEXCLAMATION);
        m.RefillLists();
        return kStopped;
    }
    return m.CountOpenEntrants() == 0 || m.m_field->DrawWithSeparation(m.m_compType) ? 1 : 0;
}

int CDrawStart::drawFollowUpSwiss(int seeded, int fieldRound)
{
    const bool winners = !m.m_losersStage;
    auto* plain = dynamic_cast<CSwitzerField*>(m.m_field.get());
    auto* grouped = dynamic_cast<CSwitzerGrpField*>(m.m_field.get());
    if (fieldRound <= 1) {
        // A previous stage that hands no results on fills nothing: the draw
        // below places everyone.
        if (m.m_takesOverResults) {
            if (grouped)
                grouped->FillFromPreviousStage(m.m_prevCompID, winners, 0);
            else if (plain)
                plain->FillFromPreviousStage(m.m_prevCompID, winners, 0);
        } else if (!placeSeeds(seeded)) {
            return kStopped;
        }
    }
    m.RefillLists();
    if (fieldRound > 1)
        return plain     ? plain->DrawNextRound(m.m_compType, m.m_subCompID)
               : grouped ? grouped->DrawNextRound(m.m_compType, m.m_subCompID)
                         : 0;
    if (m.m_entrants.GetItemCount() > 0)
        return m.m_field->DrawWithSeparation(m.m_compType) ? 1 : 0;
    if (grouped)
        grouped->PlaceGroupByes();  // the odd groups' places left over
    return 1;
}

int CDrawStart::fillFromPreviousGroups()
{
    const bool winners = !m.m_losersStage;
    CDrawSteps steps(m);
    bool ok = true;
    if (winners && m.m_playMode != PLAY_MODE_GROUPS && steps.HasQualifiersOfRank(0))
        ok = steps.PlaceQualifiersBySeedOrder(0);
    if (ok) {
        if (auto* g = dynamic_cast<CGroupField*>(m.m_field.get()))
            ok = g->FillFromPreviousStage(m.m_prevCompID, winners, 0);
        else if (auto* ko = dynamic_cast<CKoField*>(m.m_field.get()))
            ok = ko->FillFromPreviousStage(m.m_prevCompID, winners, 0);
        else
            ok = false;
    }
    return ok ? 1 : 0;
}

int CDrawStart::drawFirstStage(int seeded, int fieldRound)
{
    StageRow row;
    if (!CStageLoader::ReadRow(m.m_pDoc, m.m_compID, row))
        return kStopped;
    if (row.maxParticipCnt > 0 && row.maxParticipCnt < row.participCnt) {
        const unsigned id = m.IsTeamTourney() ? IDS_DRAWVIEW_LIMIT_TEAMS : IDS_DRAWVIEW_LIMIT_PLAYERS;
        AfxMessageBox(zor::FormatString(id, row.name, row.maxParticipCnt, row.participCnt), MB_OK | MB_ICONEXCLAMATION);
        return kStopped;
    }
    const bool laterSwissRound = IsSwissFieldClass(m.m_fieldClass) && fieldRound > 1;
    if (m.m_drawEmpty && seeded > 0 && !laterSwissRound) {
        if (!placeSeeds(seeded))
            return kStopped;
        m.m_placedSeeds = seeded;
    }
    int r = 1;
    if (laterSwissRound) {
        if (auto* s = dynamic_cast<CSwitzerField*>(m.m_field.get()))
            r = s->DrawNextRound(m.m_compType, m.m_subCompID);
        else if (auto* g = dynamic_cast<CSwitzerGrpField*>(m.m_field.get())) {
            g->SetCurrentRound(m.m_shownRound);
            r = g->DrawNextRound(m.m_compType, m.m_subCompID);
        }
    } else if (m.m_fieldClass == FieldClass::SwissGroups) {
        auto* g = dynamic_cast<CSwitzerGrpField*>(m.m_field.get());
        r = g && g->PairAllGroupsBySeeding() ? 1 : 0;
        m.RefillLists();
        if (r == 1 && m.m_entrants.GetItemCount() > 0)
            r = m.m_field->DrawWithSeparation(m.m_compType) ? 1 : 0;
    } else if (m.m_entrants.GetItemCount() > 0) {
        r = m.m_field->DrawWithSeparation(m.m_compType) ? 1 : 0;
    }
    return r;
}

void CDrawStart::finish(int r)
{
    if (IsSwissFieldClass(m.m_fieldClass) && (r == kSwissNoNewRound || r == kSwissStageEnded)) {
        CSwitzerFieldProxy proxy(m.m_fieldClass == FieldClass::SwissGroups, m.m_field.get());
        proxy.DetermineRoundCount(m.m_compID, m.m_subCompID);
        const int current = proxy.StopAfterPreviousRound(r, m.m_subCompID);
        m.m_shownRound = m.m_currentRound = qMax(1, current);
        if (!m.m_hasPrev && m.m_lowestRoundCount > current)
            m.m_lowestRoundCount = current;
        if (!m.LoadCompetition(m.m_hasPrev ? 0 : kLoadWholeSwissGroup)) {
            m.ClearView();
            return;
        }
        m.publish(hint::CompParticipants);
        return;
    }
    if (r == kSwissDrawFailed) {
        AfxMessageBox(IDS_SWISS_DRAW_FAILED, MB_OK | MB_ICONEXCLAMATION);
        m.RefillLists();
        return;
    }
    if (r == kSwissDialogClosed) {
        m.m_field->CreatePositions(m.m_field->ReadCompetition());
        m.m_drawEmpty = true;
        m.m_placedSeeds = 0;
        m.RefillLists();
        return;
    }
    if (r == 1) {
        m.RefillLists();
        m.m_placedSeeds = m.CountPlacedSeeds();
    }
    m.m_drawEmpty = false;
    for (int row = m.m_entrants.GetItemCount() - 1; row >= 0; --row)
        if (!m.isTopPlayerRow(row))
            m.m_entrants.RemoveRow(row);
    if (r == 1 && m.CountOpenEntrants() == 0)
        m.m_unsaved = UnsavedDraw::Unsaved;
}

}  // namespace zor::drawview
