#include "drawview/DrawSeeding.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/SeedingList.h"
#include "drawview/SettingListRequest.h"

#include "competitions/CompEntries.h"
#include "competitions/swissopts/SwissRulesModel.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "drawfields/NumberRequest.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/KoFieldSize.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/drawview.h"
#include "stringids/seeding.h"

#include <algorithm>

using namespace zor::draw;

namespace zor::drawview {

// --- Enabling --------------------------------------------------------------------------

CDrawSeeding::SeedingCommands CDrawSeeding::SeedingCommandState() const
{
    SeedingCommands out;
    if (!m.m_commandsEnabled || !m.m_field)
        return out;
    const bool entrants = m.m_entrants.GetItemCount() > 0;
    bool stageAllows = m.m_drawEmpty && !(m.m_hasPrev && m.m_playMode == PLAY_MODE_GROUPS);
    if (m.m_fieldClass == FieldClass::Swiss)
        stageAllows = stageAllows && m.m_shownRound < 2 && !m.m_takesOverResults;
    else if (m.m_fieldClass == FieldClass::SwissGroups)
        stageAllows = stageAllows && CDrawBoardRounds::FieldRound(m) < 2;
    out.create = stageAllows && entrants && !(m.m_hasPrev && m.m_compType == COMP_TYPE_DOUBLES);
    out.apply = stageAllows && CSeedingList(m.m_pDoc, m.m_compID).CountWithPosition() > 0;
    out.topPlayers = m.m_drawEmpty && m.m_topPlayersQualified && m.m_pDoc->GetRegardTTRValues() && entrants;
    return out;
}

// --- The list --------------------------------------------------------------------------

bool CDrawSeeding::CheckSettingList()
{
    if (!m.m_field)
        return false;
    m.m_seededCount = CSeedingList(m.m_pDoc, m.m_compID).Check();
    if (m.m_seededCount > 0)
        return true;
    CSeedingList(m.m_pDoc, m.m_compID).Reset();
    m.m_field->FillEntrantList(&m.m_entrants, m.m_subCompID);
    m.SortEntrantList();
    return false;
}

int CDrawSeeding::CheckedSeedCount()
{
    CheckSettingList();
    return m.m_seededCount;
}

int CDrawSeeding::GetSeedCount() const
{
    if (!m.m_field)
        return 0;
    SeedCountInputs in;
    in.field = m.m_fieldClass;
    in.followUp = m.m_hasPrev;
    in.participants = m.m_field->ReadCompetition();
    in.positions = m.m_field->GetPosCount();
    in.byRanking = (m.m_pDoc->GetSwitzerRules() & kSwissRuleByRanking) != 0;
    if (auto* g = dynamic_cast<CGroupField*>(m.m_field.get())) {
        in.groups = g->GetGroupCount();
        for (const GroupData& d : g->Groups())
            in.groupSizes << d.size;
    }
    if (m.m_hasPrev && !IsSwissFieldClass(m.m_fieldClass))
        in.prevRanks = CSeedingList(m.m_pDoc, m.m_compID).PrevRanks();
    return SeedCountFor(in);
}

bool CDrawSeeding::CreateSettingList()
{
    if (!m.m_field)
        return false;
    m.m_seededCount = GetSeedCount();
    const ListOrder order =
        AutomaticListOrder(m.m_hasPrev, m.IsGroupField(), m.m_seedingMode, m.m_pDoc->GetRegardTTRValues() != 0);
    CSeedingList list(m.m_pDoc, m.m_compID);
    if (order.IsNone()) {
        m.m_seededCount = 0;
        list.Reset();
        m.m_field->FillEntrantList(&m.m_entrants, m.m_subCompID);
        m.SortEntrantList();
        return false;
    }
    list.CreateAutomatic(m.m_seededCount, order);
    m.m_field->FillEntrantList(&m.m_entrants, m.m_subCompID);
    m.SortEntrantList();
    return true;
}

void CDrawSeeding::ClearSettingList()
{
    if (!m.m_field)
        return;
    CSeedingList(m.m_pDoc, m.m_compID).Reset();
    m.m_field->FillEntrantList(&m.m_entrants, m.m_subCompID);
    m.SortEntrantList();
}

bool CDrawSeeding::OpenSettingListDialog()
{
    if (!m.m_field)
        return false;
    if (!CheckSettingList())
        CreateSettingList();
    SettingListRequest request;
    request.doc = m.m_pDoc;
    request.compID = m.m_compID;
    request.playMode = m.m_playMode;
    request.followUp = m.m_hasPrev;
    request.seedingMode = m.m_seedingMode;
    request.minCount = 1;
    request.maxCount = qMax(1, m.m_field->ReadCompetition());
    request.count = m.m_seededCount > 0 ? m.m_seededCount : GetSeedCount();
    if (zor::AskDialog(request) != IDOK)
        return false;
    // Checked before anything is written; a refused answer keeps the stored list.
    if (request.count < request.minCount || request.count > request.maxCount) {
        AfxMessageBox(zor::FormatString(IDS_SEEDLIST_OUT_OF_RANGE, request.minCount, request.maxCount),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    QList<long> ids;
    for (qlonglong id : std::as_const(request.ids))
        ids << long(id);
    if (!CSeedingList(m.m_pDoc, m.m_compID).Store(ids)) {
        AfxMessageBox(IDS_SEEDLIST_UNKNOWN_ENTRANT, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Never more seeds than the list holds: an emptied row seeds nobody.
    m.m_seededCount =
        std::min(request.count, int(std::count_if(ids.cbegin(), ids.cend(), [](long id) { return id != 0; })));
    m.m_field->FillEntrantList(&m.m_entrants, m.m_subCompID);
    m.SetSort(kSortSeed, 1);
    return true;
}

// --- Applying --------------------------------------------------------------------------

void CDrawSeeding::ApplySettingList()
{
    if (!m.m_field)
        return;
    m.m_seededCount = CSeedingList(m.m_pDoc, m.m_compID).CountWithPosition();
    if (m.m_seededCount == 0)
        return;
    if (!CheckSettingList()) {
        const bool swissAuto =
            IsSwissFieldClass(m.m_fieldClass) && (m.m_pDoc->GetSwitzerRules() & kSwissRuleByRanking) != 0;
        if (m.m_hasPrev || swissAuto) {
            if (!CreateSettingList())
                return;
        } else {
            if (AfxMessageBox(IDS_DRAWVIEW_NO_SEEDING_LIST, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                return;
            if (!OpenSettingListDialog())
                return;
        }
    }
    zor::WaitCursor wait;
    m.SetSort(kSortSeed, 1);
    CDrawSteps steps(m);
    bool r = true;
    if (!m.m_hasPrev) {
        // The same placement as "Starten"; Swiss in groups pairs its groups there.
        if (m.m_fieldClass != FieldClass::SwissGroups)
            r = steps.PlaceSeedsOfStage(m.m_seededCount);
        if (r)
            m.m_seededCount = m.CountPlacedSeeds();
    } else if (m.IsGroupField() || m.m_seedingMode == 2) {
        r = fillPreviousRanksUntilSeeded();
    } else if (m.m_losersStage) {
        if (steps.HasQualifiersOfRank(1))
            r = steps.PlaceRankPair(1);
        if (r && steps.HasQualifiersOfRank(2))
            r = steps.PlaceRunnersUp(2);
    } else {
        const bool direct = steps.HasQualifiersOfRank(0);
        if (direct)
            r = steps.PlaceDirectQualifiers();
        const auto below = [this] { return m.CountPlacedSeeds() < m.m_seededCount; };
        if (r && below() && steps.HasQualifiersOfRank(1))
            r = direct ? steps.PlaceRankByRanges(1) : steps.PlaceRankAsTopSeeds(1);
        if (r && below() && steps.HasQualifiersOfRank(2))
            r = steps.PlaceRunnersUp(2);
        if (r && below() && steps.HasQualifiersOfRank(3))
            r = steps.PlaceLowerRank(3);
    }
    if (r) {
        m.RefillLists();
        m.m_placedSeeds = m.CountPlacedSeeds();
    }
}

bool CDrawSeeding::fillPreviousRanksUntilSeeded()
{
    const bool winners = !m.m_losersStage;
    for (int rank = 1; m.m_placedSeeds < m.m_seededCount; ++rank) {
        bool ok = false;
        if (auto* g = dynamic_cast<CGroupField*>(m.m_field.get()))
            ok = g->FillFromPreviousStage(m.m_prevCompID, winners, rank);
        else if (auto* s = dynamic_cast<CSwitzerField*>(m.m_field.get()))
            ok = s->FillFromPreviousStage(m.m_prevCompID, winners, rank);
        else if (auto* ko = dynamic_cast<CKoField*>(m.m_field.get()))
            ok = ko->FillFromPreviousStage(m.m_prevCompID, winners, rank);
        if (!ok)
            return false;
        m.RefillLists();
        const int before = m.m_placedSeeds;
        m.m_placedSeeds = m.CountPlacedSeeds();
        if (m.m_placedSeeds == before && m.m_entrants.GetItemCount() == 0)
            break;
        if (rank > kMaxDrawEntrants)
            break;
    }
    return true;
}

// --- Top players -----------------------------------------------------------------------

void CDrawSeeding::TopPlayers()
{
    if (!m.m_field)
        return;
    NumberRequest request;
    request.kind = NumberRequest::TopPlayers;
    const int p = m.m_field->ReadCompetition();
    request.minimum = 0;
    request.maximum = p;
    request.value = qMin(p, CKoFieldSize::GetKoFieldSize(p) / 8);
    if (zor::AskDialog(request) != IDOK)
        return;
    m.SetSort(kSortTopPlayers, 1);
    const int topColumn = m.m_columns.GetColumnIndex(COL_TOP_PLAYER, kEntrantList);
    const int n = qBound(0, request.value, m.m_entrants.GetItemCount());
    QList<long> ticked;
    QList<long> unticked;
    for (int r = 0; r < m.m_entrants.GetItemCount(); ++r) {
        if (topColumn >= 0)
            m.m_entrants.SetItemChecked(r, topColumn, r < n);
        (r < n ? ticked : unticked) << m.m_entrants.ID(r);
    }
    CSeedingList(m.m_pDoc, m.m_compID).WriteQualified(ticked, unticked);
    CCompEntries(m.m_pDoc).CheckParticipantCount(m.m_compID);
    if (!m.LoadCompetition(0))
        m.ClearView();
}

bool CDrawSeeding::TickTopPlayer(int row, bool ticked)
{
    if (!m.m_field || row < 0 || row >= m.m_entrants.GetItemCount())
        return false;
    const long id = m.m_entrants.ID(row);
    CSeedingList(m.m_pDoc, m.m_compID)
        .WriteQualified(ticked ? QList<long>{id} : QList<long>(), ticked ? QList<long>() : QList<long>{id});
    if (!m.LoadCompetition(kLoadReenter)) {
        m.ClearView();
        return false;
    }
    return true;
}

}  // namespace zor::drawview
