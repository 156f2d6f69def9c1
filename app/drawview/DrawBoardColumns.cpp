// The draw board's column commands (all area columns, the standard ones of
// the separation option) and the three older single-step commands.

#include "drawview/DrawBoard.h"
#include "drawview/DrawSteps.h"
#include "drawview/SeedingList.h"

#include "drawfields/CompField.h"
#include "drawfields/GroupField.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "port/UiPort.h"
#include "stringids/drawview2.h"

#include <algorithm>

using namespace zor::draw;

namespace zor::drawview {

namespace {

// Separation bits of "Dependence" that decide the standard columns.
constexpr int kDependenceDistrict = 0x1;
constexpr int kDependenceRegion = 0x2;

// Dependence is read anew from the registry on every call, so a changed option counts at the next
// command; a missing entry gives 0, which selects neither area column.
int columnsDependence()
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("Dependence"), 0));
}

}  // namespace

// --- Column commands ---------------------------------------------------------------------

bool CDrawBoard::HasDistricts() const
{
    // A negative m_structure means not read yet; the value found is kept, so later calls skip the
    // registry and the document. Without a document it becomes 0, which counts as having
    // districts, since only 1 rules them out.
    if (m_structure < 0) {
        m_structure = 0;
        if (m_pDoc) {
            CRegistry reg;
            const QString ruleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
            m_structure = m_pDoc->GetFederationStructure(ruleSet, nullptr, false);
        }
    }
    return m_structure != 1;
}

// Without districts the district column is left as it is, not hidden; AllColumnsShown ignores that
// column in the same case, so the two agree.
void CDrawBoard::ShowAllColumns()
{
    ShowAreaColumn(COL_REGION, true);
    if (HasDistricts())
        ShowAreaColumn(COL_DISTRICT, true);
}

// Sets both columns outright, hiding as well as showing. With districts, Dependence 3 shows both,
// 1 only the district column and 0 neither; without districts the district bit has no effect.
void CDrawBoard::ShowStandardColumns()
{
    const int dependence = columnsDependence();
    ShowAreaColumn(COL_REGION, (dependence & kDependenceRegion) != 0);
    ShowAreaColumn(COL_DISTRICT, (dependence & kDependenceDistrict) != 0 && HasDistricts());
}

bool CDrawBoard::AllColumnsShown() const
{
    return m_columns.IsShown(COL_REGION, kEntrantList) &&
           (!HasDistricts() || m_columns.IsShown(COL_DISTRICT, kEntrantList));
}

// Must test the same conditions as ShowStandardColumns. Each column's state is compared for
// equality, so a column shown beyond the standard ones also makes this false.
bool CDrawBoard::StandardColumnsShown() const
{
    const int dependence = columnsDependence();
    return m_columns.IsShown(COL_REGION, kEntrantList) == ((dependence & kDependenceRegion) != 0) &&
           m_columns.IsShown(COL_DISTRICT, kEntrantList) == ((dependence & kDependenceDistrict) != 0 && HasDistricts());
}

// --- The older single-step commands ---------------------------------------------------------

CDrawBoard::OlderCommand CDrawBoard::DirectQualifiersCommand() const
{
    OlderCommand out;
    out.text = IDS_DRAWVIEW_OLD_DIRECT;
    // The cast is needed because CDrawSteps takes a non-const board; here it only answers a
    // question. The tests before it keep the steps from being asked without a field or a previous
    // stage.
    out.enabled = m_commandsEnabled && m_field && m_hasPrev && !IsGroupField() &&
                  CDrawSteps(const_cast<CDrawBoard&>(*this)).HasQualifiersOfRank(0);
    return out;
}

// One command under several captions: the kind of field, a previous stage and the losers' stage
// choose the text, and each case has its own condition. PlaceGroupWinnersNow asks this again
// before acting, so a new case belongs in both.
CDrawBoard::OlderCommand CDrawBoard::GroupWinnersCommand() const
{
    OlderCommand out;
    const bool ready = m_commandsEnabled && m_field && m_entrants.GetItemCount() > 0;
    CDrawSteps steps(const_cast<CDrawBoard&>(*this));
    if (IsGroupField()) {
        if (!m_hasPrev) {
            out.text = IDS_DRAWVIEW_OLD_GROUP_HEADS;
            // In a first stage the group heads come from the seeding, so either TTR values must be
            // regarded or seeds must already be counted.
            out.enabled = ready && m_drawEmpty && (m_pDoc->GetRegardTTRValues() || m_seededCount > 0);
        } else {
            out.text = m_losersStage ? IDS_DRAWVIEW_OLD_BEST : IDS_DRAWVIEW_OLD_GROUP_WINNERS;
            out.enabled = ready && m_drawEmpty;
        }
    } else if (m_hasPrev && !m_losersStage) {
        out.text = IDS_DRAWVIEW_OLD_GROUP_WINNERS;
        // Rank 1 waits as long as rank 0 still has qualifiers, so the direct qualifiers are placed
        // first.
        out.enabled = ready && steps.HasQualifiersOfRank(1) && !steps.HasQualifiersOfRank(0);
    } else {
        out.text = IDS_DRAWVIEW_OLD_BEST;
        // Reached by the losers' stage and by a stage without a previous one; m_hasPrev keeps the
        // command disabled for the latter.
        out.enabled = m_hasPrev && ready && steps.HasQualifiersOfRank(1);
    }
    return out;
}

CDrawBoard::OlderCommand CDrawBoard::RunnersUpCommand() const
{
    OlderCommand out;
    const bool ready = m_commandsEnabled && m_field && m_entrants.GetItemCount() > 0;
    CDrawSteps steps(const_cast<CDrawBoard&>(*this));
    if (IsGroupField()) {
        out.text = IDS_DRAWVIEW_OLD_SECOND_BEST;
        // In a group field the second step needs a begun draw, whereas the first step there
        // demands an empty one.
        if (!ready || m_drawEmpty)
            return out;
        if (m_hasPrev) {
            out.enabled = steps.HasQualifiersOfRank(2);
        } else {
            auto* groups = dynamic_cast<CGroupField*>(m_field.get());
            const int g = groups ? groups->GetGroupCount() : 0;
            // Offered only when as many positions are taken as there are groups, and seeds are
            // left over. With 8 groups, 32 positions and 24 of them empty, taken is 8; with 8
            // placed of 16 seeds the command is enabled.
            const int taken = m_field->GetPosCount() - m_field->CountEmptyPositions(0, m_field->GetPosCount());
            out.enabled = g > 0 && taken == g && m_placedSeeds < m_seededCount;
        }
    } else if (m_hasPrev) {
        out.text = m_losersStage ? IDS_DRAWVIEW_OLD_SECOND_BEST : IDS_DRAWVIEW_OLD_RUNNERS_UP;
        out.enabled = ready && steps.HasQualifiersOfRank(2) && !steps.HasQualifiersOfRank(1);
    } else {
        out.text = IDS_DRAWVIEW_OLD_SECOND_BEST;
    }
    return out;
}

void CDrawBoard::PlaceDirectQualifiersNow()
{
    // The enabled state also guarantees a field and a previous stage, so the steps below need no
    // checks of their own.
    if (!DirectQualifiersCommand().enabled)
        return;
    zor::WaitCursor wait;
    if (!CheckSettingList())
        CreateSettingList();
    SetSort(kSortSeed, 1);
    CDrawSteps(*this).PlaceDirectQualifiers();
    m_placedSeeds = CDrawSteps(*this).PlacedSeeds();
}

void CDrawBoard::PlaceGroupWinnersNow()
{
    if (!GroupWinnersCommand().enabled)
        return;
    zor::WaitCursor wait;
    // Follow-up groups are filled straight from the previous stage, so the seeding list is
    // dropped; ClearSettingList leaves the count alone, hence the 0 here. Otherwise an existing
    // list is used or a new one made, and without either nothing is placed.
    if (m_hasPrev && m_playMode == PLAY_MODE_GROUPS) {
        ClearSettingList();
        m_seededCount = 0;
    } else if (!CheckSettingList() && !CreateSettingList()) {
        return;
    }
    SetSort(kSortSeed, 1);
    CDrawSteps steps(*this);
    if (m_hasPrev) {
        // Group fields and seeding mode 2 take the rank through FillFromPrevious, whose first
        // argument is true for the winners' side; the other fields place it by seed positions.
        const bool byFill = IsGroupField() || m_seedingMode == 2;
        if (!m_losersStage) {
            if (byFill)
                steps.FillFromPrevious(true, 1);
            else if (steps.HasQualifiersOfRank(1))
                m_field->TopPlayersQualified() ? steps.PlaceRankByRanges(1) : steps.PlaceRankAsTopSeeds(1);
        } else if (byFill) {
            steps.FillFromPrevious(false, 1);
        } else {
            steps.PlaceRankPair(1);
        }
    } else if (auto* groups = dynamic_cast<CGroupField*>(m_field.get())) {
        const int g = groups->GetGroupCount();
        CRegistry reg;
        if (reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("EvalEquivPositions"), 0) == 1)
            steps.PlaceSeedsByLayers(g);
        else
            steps.PlaceSeeds(g);
    }
    // The lists are refilled and both members renewed after placing, because the command states
    // read the entrant count, m_drawEmpty and m_placedSeeds to offer the next step.
    RefillLists();
    m_drawEmpty = m_field->IsEmpty();
    m_placedSeeds = steps.PlacedSeeds();
}

void CDrawBoard::PlaceRunnersUpNow()
{
    if (!RunnersUpCommand().enabled)
        return;
    zor::WaitCursor wait;
    CDrawSteps steps(*this);
    if (m_hasPrev) {
        // Mirrors byFill in PlaceGroupWinnersNow with the branches swapped: seed placement for
        // fields without groups unless the mode is 2, filling otherwise.
        if (!IsGroupField() && m_seedingMode != 2)
            steps.PlaceRunnersUp(2);
        else
            steps.FillFromPrevious(!m_losersStage, 2);
    } else if (auto* groups = dynamic_cast<CGroupField*>(m_field.get())) {
        SetSort(kSortSeed, 1);
        steps.DrawSeedLayer(2, 0, std::max(1, groups->GetGroupCount()));
    }
    RefillLists();
    m_drawEmpty = m_field->IsEmpty();
    m_placedSeeds = steps.PlacedSeeds();
}

}  // namespace zor::drawview
