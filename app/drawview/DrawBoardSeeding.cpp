// The draw board's seeding list, its first-stage seed placement, top players
// and the hooks of the tournament-series rules.

#include "drawview/DrawBoard.h"
#include "drawview/SeedingList.h"
#include "drawview/SeriesRules.h"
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

CDrawBoard::SeedingCommands CDrawBoard::SeedingCommandState() const
{
    SeedingCommands out;
    if (!m_commandsEnabled || !m_field)
        return out;
    const bool entrants = m_entrants.GetItemCount() > 0;
    // Seeding needs an empty draw and is not offered for follow-up groups. The Swiss cases narrow
    // this further to the time before round 2, plain Swiss also to stages that take over no
    // results.
    bool stageAllows = m_drawEmpty && !(m_hasPrev && m_playMode == PLAY_MODE_GROUPS);
    if (m_fieldClass == FieldClass::Swiss)
        stageAllows = stageAllows && m_shownRound < 2 && !m_takesOverResults;
    else if (m_fieldClass == FieldClass::SwissGroups)
        stageAllows = stageAllows && swissFieldRound() < 2;
    out.create = stageAllows && entrants && !(m_hasPrev && m_compType == COMP_TYPE_DOUBLES);
    // Applying needs entrants with a stored position, not merely entrants as creating does.
    out.apply = stageAllows && CSeedingList(m_pDoc, m_compID).CountWithPosition() > 0;
    out.topPlayers = m_drawEmpty && m_topPlayersQualified && m_pDoc->GetRegardTTRValues() && entrants;
    return out;
}

// --- The list --------------------------------------------------------------------------

bool CDrawBoard::CheckSettingList()
{
    if (!m_field)
        return false;
    // Sets m_seededCount as a side effect. When the check finds no seeds, the stored list is reset
    // and the entrant list read and sorted again, so a false result leaves the caller with a
    // cleared list to build on.
    m_seededCount = CSeedingList(m_pDoc, m_compID).Check();
    if (m_seededCount > 0)
        return true;
    CSeedingList(m_pDoc, m_compID).Reset();
    m_field->FillEntrantList(&m_entrants, m_subCompID);
    SortEntrantList();
    return false;
}

// Only gathers the inputs; SeedCountFor makes the decision. Nothing on the board is changed, so it
// can also serve as a mere proposal in OpenSettingListDialog.
int CDrawBoard::GetSeedCount() const
{
    if (!m_field)
        return 0;
    SeedCountInputs in;
    in.field = m_fieldClass;
    in.followUp = m_hasPrev;
    in.participants = m_field->ReadCompetition();
    in.positions = m_field->GetPosCount();
    in.byRanking = (m_pDoc->GetSwitzerRules() & kSwissRuleByRanking) != 0;
    if (auto* g = dynamic_cast<CGroupField*>(m_field.get())) {
        in.groups = g->GetGroupCount();
        for (const GroupData& d : g->Groups())
            in.groupSizes << d.size;
    }
    // Ranks of the previous stage are read only for follow-up stages outside the Swiss system; in
    // other stages the input keeps its initial value.
    if (m_hasPrev && !IsSwissFieldClass(m_fieldClass))
        in.prevRanks = CSeedingList(m_pDoc, m_compID).PrevRanks();
    return SeedCountFor(in);
}

// Returns false not only without a field but also when no automatic order applies; the stored list
// is then reset and the count set to 0.
bool CDrawBoard::CreateSettingList()
{
    if (!m_field)
        return false;
    m_seededCount = GetSeedCount();
    const ListOrder order =
        AutomaticListOrder(m_hasPrev, IsGroupField(), m_seedingMode, m_pDoc->GetRegardTTRValues() != 0);
    CSeedingList list(m_pDoc, m_compID);
    if (order.IsNone()) {
        m_seededCount = 0;
        list.Reset();
        m_field->FillEntrantList(&m_entrants, m_subCompID);
        SortEntrantList();
        return false;
    }
    // The list is stored before the entrants are read again, so that the refilled view can show
    // the new seeds.
    list.CreateAutomatic(m_seededCount, order);
    m_field->FillEntrantList(&m_entrants, m_subCompID);
    SortEntrantList();
    return true;
}

// Leaves m_seededCount as it was; a caller that needs 0 sets it, as PlaceGroupWinnersNow does.
void CDrawBoard::ClearSettingList()
{
    if (!m_field)
        return;
    CSeedingList(m_pDoc, m_compID).Reset();
    m_field->FillEntrantList(&m_entrants, m_subCompID);
    SortEntrantList();
}

// Works on an existing or freshly made list and returns true only after a successful store. The
// count kept is the smaller of the wanted number and the filled rows: 8 wanted with 6 nonzero IDs
// gives 6.
bool CDrawBoard::OpenSettingListDialog()
{
    if (!m_field)
        return false;
    if (!CheckSettingList())
        CreateSettingList();
    SettingListRequest request;
    request.doc = m_pDoc;
    request.compID = m_compID;
    request.playMode = m_playMode;
    request.followUp = m_hasPrev;
    request.seedingMode = m_seedingMode;
    request.minCount = 1;
    // At least 1, so the range stays valid for a competition without participants.
    request.maxCount = qMax(1, m_field->ReadCompetition());
    // The count may still be 0 when no automatic order was found; the calculated proposal is
    // offered instead.
    request.count = m_seededCount > 0 ? m_seededCount : GetSeedCount();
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
    if (!CSeedingList(m_pDoc, m_compID).Store(ids)) {
        AfxMessageBox(IDS_SEEDLIST_UNKNOWN_ENTRANT, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Never more seeds than the list holds: an emptied row seeds nobody.
    m_seededCount =
        std::min(request.count, int(std::count_if(ids.cbegin(), ids.cend(), [](long id) { return id != 0; })));
    m_field->FillEntrantList(&m_entrants, m_subCompID);
    SetSort(kSortSeed, 1);
    return true;
}

// --- Applying --------------------------------------------------------------------------

void CDrawBoard::ApplySettingList()
{
    if (!m_field)
        return;
    // This count only decides whether there is anything to apply; CheckSettingList replaces it
    // with the number it finds itself.
    m_seededCount = CSeedingList(m_pDoc, m_compID).CountWithPosition();
    if (m_seededCount == 0)
        return;
    if (!CheckSettingList()) {
        // Follow-up stages and Swiss by ranking get a new list without a question. In other stages
        // the user confirms first and then fills the list in the dialog; refusing either ends the
        // command with nothing placed.
        const bool swissAuto =
            IsSwissFieldClass(m_fieldClass) && (m_pDoc->GetSwitzerRules() & kSwissRuleByRanking) != 0;
        if (m_hasPrev || swissAuto) {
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
    SetSort(kSortSeed, 1);
    CDrawSteps steps(*this);
    bool r = true;
    if (!m_hasPrev) {
        // The same placement as "Starten"; Swiss in groups pairs its groups there.
        if (m_fieldClass != FieldClass::SwissGroups)
            r = steps.PlaceSeedsOfStage(m_seededCount);
        // The count becomes what really lies in the field, which may differ from the number asked
        // for.
        if (r)
            m_seededCount = CountPlacedSeeds();
    } else if (IsGroupField() || m_seedingMode == 2) {
        // Group fields and seeding mode 2 go rank by rank through the field's own filling instead
        // of the seed steps.
        r = fillPreviousRanksUntilSeeded();
    } else if (m_losersStage) {
        // The losers' stage has no direct qualifiers to place: rank 1 goes in as a pair, then rank
        // 2, without regard to the seed count.
        if (steps.HasQualifiersOfRank(1))
            r = steps.PlaceRankPair(1);
        if (r && steps.HasQualifiersOfRank(2))
            r = steps.PlaceRunnersUp(2);
    } else {
        // Kept in a variable because it also decides how rank 1 is placed: by ranges behind direct
        // qualifiers, as top seeds without them.
        const bool direct = steps.HasQualifiersOfRank(0);
        if (direct)
            r = steps.PlaceDirectQualifiers();
        // Counts the field anew at each call, so every rank sees what the one before placed. With
        // 8 seeds wanted and 4 placed by rank 1, rank 2 follows; if that brings 8, rank 3 is
        // skipped.
        const auto below = [this] { return CountPlacedSeeds() < m_seededCount; };
        if (r && below() && steps.HasQualifiersOfRank(1))
            r = direct ? steps.PlaceRankByRanges(1) : steps.PlaceRankAsTopSeeds(1);
        if (r && below() && steps.HasQualifiersOfRank(2))
            r = steps.PlaceRunnersUp(2);
        if (r && below() && steps.HasQualifiersOfRank(3))
            r = steps.PlaceLowerRank(3);
    }
    // After a failed step the lists and m_placedSeeds keep their former state.
    if (r) {
        RefillLists();
        m_placedSeeds = CountPlacedSeeds();
    }
}

// Takes whole ranks from the previous stage until enough seeds are placed. With 12 wanted, 8 from
// rank 1 and 4 from rank 2, the loop ends before rank 3. False means a fill failed or the field is
// of none of the three classes.
bool CDrawBoard::fillPreviousRanksUntilSeeded()
{
    const bool winners = !m_losersStage;
    for (int rank = 1; m_placedSeeds < m_seededCount; ++rank) {
        bool ok = false;
        if (auto* g = dynamic_cast<CGroupField*>(m_field.get()))
            ok = g->FillFromPreviousStage(m_prevCompID, winners, rank);
        else if (auto* s = dynamic_cast<CSwitzerField*>(m_field.get()))
            ok = s->FillFromPreviousStage(m_prevCompID, winners, rank);
        else if (auto* ko = dynamic_cast<CKoField*>(m_field.get()))
            ok = ko->FillFromPreviousStage(m_prevCompID, winners, rank);
        if (!ok)
            return false;
        RefillLists();
        const int before = m_placedSeeds;
        m_placedSeeds = CountPlacedSeeds();
        // A rank that adds nothing does not end the loop by itself, since a later rank may still
        // bring entrants; it ends only when the entrant list is empty too.
        if (m_placedSeeds == before && m_entrants.GetItemCount() == 0)
            break;
        // Bounds the loop when the wanted count is never reached; this still counts as success.
        if (rank > kMaxDrawEntrants)
            break;
    }
    return true;
}

// --- Top players -----------------------------------------------------------------------

void CDrawBoard::TopPlayers()
{
    if (!m_field)
        return;
    NumberRequest request;
    request.kind = NumberRequest::TopPlayers;
    const int p = m_field->ReadCompetition();
    request.minimum = 0;
    request.maximum = p;
    // Proposes an eighth of the knockout field size, at most all participants: a size of 32 gives
    // 4.
    request.value = qMin(p, CKoFieldSize::GetKoFieldSize(p) / 8);
    if (zor::AskDialog(request) != IDOK)
        return;
    // The sort must come first, because the first n rows of the list are taken as the top players.
    SetSort(kSortTopPlayers, 1);
    const int topColumn = m_columns.GetColumnIndex(COL_TOP_PLAYER, kEntrantList);
    // Limited to the rows present, as the entrant list may hold fewer entrants than the
    // competition.
    const int n = qBound(0, request.value, m_entrants.GetItemCount());
    QList<long> ticked;
    QList<long> unticked;
    for (int r = 0; r < m_entrants.GetItemCount(); ++r) {
        // A hidden column has no index, so only its check mark is skipped; the IDs are gathered
        // all the same.
        if (topColumn >= 0)
            m_entrants.SetItemChecked(r, topColumn, r < n);
        (r < n ? ticked : unticked) << m_entrants.ID(r);
    }
    // Both lists are written, so marks from an earlier choice are removed from the remaining rows.
    // Only then is the participant count checked and the competition loaded with the new marks.
    CSeedingList(m_pDoc, m_compID).WriteQualified(ticked, unticked);
    CCompEntries(m_pDoc).CheckParticipantCount(m_compID);
    if (!LoadCompetition(0))
        ClearView();
}

// The single entrant goes into exactly one of the two lists. The competition is loaded again even
// for one tick; if that fails the view is cleared and false returned.
bool CDrawBoard::TickTopPlayer(int row, bool ticked)
{
    if (!m_field || row < 0 || row >= m_entrants.GetItemCount())
        return false;
    const long id = m_entrants.ID(row);
    CSeedingList(m_pDoc, m_compID)
        .WriteQualified(ticked ? QList<long>{id} : QList<long>(), ticked ? QList<long>() : QList<long>{id});
    if (!LoadCompetition(kLoadReenter)) {
        ClearView();
        return false;
    }
    return true;
}

// --- Tournament-series rules -------------------------------------------------------------

bool CDrawBoard::offerSeriesPlayMode(int compType, bool statusNull, int participants, int playMode)
{
    // True only when the play mode was really converted; no offer, a refusal by the user and a
    // failed conversion all give false and leave list and options untouched.
    const int kind = m_pDoc->GetDocKind();
    const SeriesOffer offer = SeriesOfferFor(kind, compType, statusNull, participants, playMode);
    if (offer == SeriesOffer::None)
        return false;
    if (AfxMessageBox(SeriesOfferText(kind, offer), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CSeriesRules rules(m_pDoc, m_compID);
    const bool done = offer == SeriesOffer::ToGroups ? rules.ConvertSwissToGroups() : rules.ConvertGroupsToSwiss();
    if (!done) {
        AfxMessageBox(zor::LoadString(IDS_SERIES_TOO_ADVANCED) + QStringLiteral("\n\n") + zor::LoadString(IDS_PRESS_F1),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Follows only a successful conversion: the club-match value and the seeding list belonged to
    // the former play mode.
    m_clubMatchFirst = -1;
    CSeedingList(m_pDoc, m_compID).Reset();
    return true;
}

bool CDrawBoard::checkSeriesClubShare()
{
    // True means go on. The club share matters only for Swiss singles not yet past round 1, and
    // one of the two rule families is enough to have it checked.
    if (m_fieldClass != FieldClass::Swiss || m_compType != COMP_TYPE_SINGLES || m_shownRound > 1)
        return true;
    if (!(m_pDoc->GetSwitzerRules() & (zor::swiss::kFamilyBavarian | zor::swiss::kFamilyMktt)))
        return true;
    return CSeriesRules(m_pDoc, m_compID).CheckClubShare(m_field->ReadCompetition());
}

}  // namespace zor::drawview
