/*
 * Plans the step-by-step draw and carries out its single placements, which the automatic draw and
 * the seeding list use as well. Begin settles the seeding list and the participant limit and
 * returns a StepPlan; CStepList turns it into rows and tracks the current one, and RunStep carries
 * out a step by the plan's mode and the row's step number. Placements read entrants from the top
 * of the seed-sorted list and finish with afterStep, which refills the lists and counts the placed
 * seeds. The next range depends on that, because placed entrants have left the list by then.
 */
#include "drawview/DrawSteps.h"
#include "drawview/SeedPlacement.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/DrawSeeding.h"

#include "drawfields/GroupField.h"
#include "drawfields/GroupQualifiers.h"
#include "drawfields/KoField.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "drawfields/FieldRows.h"
#include "matchadmin/MatchesAdminRows.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawsteps.h"
#include "stringids/drawview.h"
#include "stringids/progress.h"

#include <algorithm>

using namespace zor::draw;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {

int stepsProfileInt(const char* entry, int defaultValue)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QString::fromLatin1(entry), defaultValue));
}

bool stepsIsKo(FieldClass c)
{
    return c == FieldClass::Ko || c == FieldClass::DoubleKo;
}

// The lowest rank from `from` on that still has entrants; beyond maxRank when none.
int stepsLowestOpenRank(const StepInputs& in, int from)
{
    // Without a callback every rank counts as open and the first one is returned. If ranks 1 to 3
    // are all placed the result is 4, which lies past the plan's last step and so becomes the rest
    // step.
    for (int r = from; r <= in.maxPrevRank; ++r)
        if (!in.hasEntrantsOfRank || in.hasEntrantsOfRank(r))
            return r;
    return in.maxPrevRank + 1;
}

}  // namespace

// --- The plan ------------------------------------------------------------------------

int StepModeFor(const StepInputs& in)
{
    // Group fields are tested first, so a follow-up stage in groups is always filled by ranks,
    // whatever its round.
    const bool groups = IsGroupFieldClass(in.field);
    if (in.followUp) {
        if (groups)
            return in.losers ? kStepsFillLosers : kStepsFillWinners;
        if (stepsIsKo(in.field))
            return in.losers ? kStepsKoLosers : kStepsKoWinners;
        // Takes over ranks in the first round only; from the second round on the same stage draws
        // like any other Swiss stage.
        if (in.field == FieldClass::Swiss && in.takesOverResults && in.shownRound <= 1)
            return in.losers ? kStepsFillLosers : kStepsFillWinners;
        return in.field == FieldClass::Swiss ? kStepsSwiss : kStepsNone;
    }
    switch (in.field) {
    case FieldClass::Ko:
    case FieldClass::DoubleKo: return kStepsKoFirst;
    case FieldClass::Groups: return kStepsGroupsFirst;
    case FieldClass::Swiss: return kStepsSwiss;
    case FieldClass::SwissGroups: return kStepsSwissGroups;
    }
    return kStepsNone;
}

StepPlan StepPlanFor(const StepInputs& in)
{
    StepPlan plan;
    plan.mode = StepModeFor(in);
    const QString who = zor::LoadString(in.team ? IDS_STEPS_TEAMS : IDS_STEPS_PLAYERS);
    switch (plan.mode) {
    case kStepsKoFirst: {
        plan.texts << zor::LoadString(IDS_STEPS_TWO_BEST);
        int layers = 0;
        int reached = 0;
        // One text for each doubling of the seeds. With 8 seeds, l = 2 names the next 2 and l = 4
        // the next 4, so layers is 2 and the last step 3. With 6 seeds the last text is cut to 2.
        // If 4 of 8 are placed, both layers are reached and step 3 is current.
        for (int l = 2; l < in.seeded; l *= 2) {
            plan.texts << zor::FormatString(IDS_STEPS_NEXT_BEST, std::min(2 * l, in.seeded) - l);
            ++layers;
            if (in.placedSeeds >= l)
                ++reached;
        }
        if (in.seeded < in.participants)
            plan.texts << zor::FormatString(IDS_STEPS_REST, who);
        plan.first = 1;
        plan.last = 1 + layers;
        plan.current = 1 + reached;
        if (in.placedSeeds == 0)
            plan.current = 1;
        break;
    }
    case kStepsKoWinners: {
        // Starting at 0 for direct qualifiers keeps step number and previous rank the same, and
        // RunStep relies on that: step 1 is the group winners either way.
        plan.first = in.hasDirectQualifiers ? 0 : 1;
        if (in.hasDirectQualifiers)
            plan.texts << zor::LoadString(IDS_STEPS_DIRECT);
        plan.texts << zor::LoadString(IDS_STEPS_GROUP_WINNERS);
        for (int r = 2; r <= in.maxPrevRank; ++r)
            plan.texts << zor::FormatString(IDS_STEPS_GROUP_RANK, r);
        // Stays at least 1, so that the group winners remain an ordinary step even when no
        // previous rank is stored.
        plan.last = std::max(1, in.maxPrevRank);
        plan.current = stepsLowestOpenRank(in, plan.first);
        break;
    }
    case kStepsKoLosers:
    case kStepsFillLosers: {
        plan.texts << zor::LoadString(IDS_STEPS_BEST_LOSERS);
        for (int r = 2; r <= in.maxPrevRank; ++r)
            plan.texts << zor::FormatString(IDS_STEPS_RANK_LOSERS, r);
        plan.last = std::max(1, in.maxPrevRank);
        plan.current = stepsLowestOpenRank(in, 1);
        break;
    }
    case kStepsFillWinners: {
        plan.texts << zor::LoadString(IDS_STEPS_GROUP_WINNERS);
        for (int r = 2; r <= in.maxPrevRank; ++r)
            plan.texts << zor::FormatString(IDS_STEPS_GROUP_RANK, r);
        plan.last = std::max(1, in.maxPrevRank);
        plan.current = stepsLowestOpenRank(in, 1);
        break;
    }
    case kStepsGroupsFirst: {
        // At least 1, as it divides below. The layers are the seeds divided by the groups, rounded
        // up: 10 seeds in 4 groups give (10 - 1) / 4 + 1 = 3.
        const int g = std::max(1, in.groupCount);
        const int count = in.seeded > 0 ? (in.seeded - 1) / g + 1 : 1;
        plan.texts << zor::LoadString(IDS_STEPS_GROUP_HEADS);
        for (int l = 2; l <= count; ++l)
            plan.texts << zor::FormatString(IDS_STEPS_GROUP_LAYER, l);
        if (in.seeded < in.positions)
            plan.texts << zor::FormatString(IDS_STEPS_REST, who);
        plan.last = count;
        // Counts filled places, not seeds. With 20 places, 12 of them free and 4 groups, 8 / 4 + 1
        // = 3; with 8 free it is 4, past the last layer, and thus the rest.
        plan.current = (in.positions - in.freePositions) / g + 1;
        break;
    }
    case kStepsSwiss:
    case kStepsSwissGroups: {
        // A later round has a single row, and giving it kStepRest in all three numbers makes it
        // current and not done.
        if (in.shownRound > 1) {
            plan.texts << zor::LoadString(IDS_STEPS_CURRENT_ROUND);
            plan.first = plan.current = plan.last = kStepRest;
            break;
        }
        if (plan.mode == kStepsSwissGroups)
            plan.texts << zor::FormatString(IDS_STEPS_SPREAD_SEEDS, who);
        plan.texts << zor::FormatString(IDS_STEPS_BY_LIST, who) << zor::LoadString(IDS_STEPS_ROUND_ONE);
        // The round-one text lies one past the last step and so becomes the rest row: step 2 in
        // plain Swiss, step 3 in groups, where spreading the seeds comes first.
        plan.last = plan.mode == kStepsSwissGroups ? 2 : 1;
        // With no seeds at all the plan stays at step 1, although 0 placed of 0 would otherwise
        // count as finished.
        plan.current = in.placedSeeds >= in.seeded && in.seeded > 0 ? 2 : 1;
        break;
    }
    default: break;
    }
    return plan;
}

// --- The dialog's rows -----------------------------------------------------------------

void CStepList::SetSteps(const StepPlan& plan)
{
    m_rows.clear();
    m_mode = plan.mode;
    // Numbers past the plan's last step all become kStepRest, here and for the rows below. Whether
    // a row is done is a plain comparison, so kStepRest has to be greater than every ordinary step
    // number.
    m_current = plan.current > plan.last ? kStepRest : plan.current;
    for (int k = 0; k < plan.texts.size(); ++k) {
        Row row;
        row.text = plan.texts[k];
        row.step = plan.first + k > plan.last ? kStepRest : plan.first + k;
        row.done = row.step < m_current;
        m_rows << row;
    }
}

// Skipping done rows matters at the end: after the last row m_current keeps its number, and only
// the done flag yields -1.
int CStepList::CurrentRow() const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].step == m_current && !m_rows[r].done)
            return r;
    return -1;
}

// Moves on by row and not by adding 1 to the number, because the row after the last layer carries
// kStepRest.
void CStepList::Advance()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    m_rows[row].done = true;
    if (row + 1 < m_rows.size())
        m_current = m_rows[row + 1].step;
}

// --- Placement steps ----------------------------------------------------------------------

QList<long> CDrawSteps::entrantIds(int from, int to) const
{
    // Directly qualified top players play a later stage: never seeded here.
    QList<long> ids;
    const int rows = m.Entrants().GetItemCount();
    // Counts only rows that may be seeded; from is included, to is not. For rows A, T, B, C with T
    // a top player, 0 to 2 gives A and B, and 1 to 3 gives B and C.
    int counted = 0;
    for (int r = 0; r < rows && counted < to; ++r) {
        if (m.IsTopPlayerRow(r))
            continue;
        if (counted >= from)
            ids << m.Entrants().ID(r);
        ++counted;
    }
    return ids;
}

void CDrawSteps::afterStep()
{
    // The refill comes first, since PlacedSeeds takes a seed as placed when the entrant list no
    // longer holds it.
    m.RefillLists();
    m.State().CountPlacedSeeds(PlacedSeeds());
}

int CDrawSteps::PlacedSeeds() const
{
    // Without a seeded count or a competition there are no positions to compare, so the board's
    // own count is used.
    if (m.State().SeededCount() <= 0 || !m.CompetitionID())
        return m.CountPlacedSeeds();
    CCompParticipantsSet rows(m.Doc(), m.Doc()->GetDatabase());
    // Limits the rows to seeds that can be drawn. With 8 seeds these are the entrants at positions
    // 1 to 8; if 3 of them are still listed, 5 are placed.
    OpenWhere(rows, QStringLiteral("CompID = %1 And Present = Yes And OnWaitingList = No And SetPosition Is Not Null "
                                   "And SetPosition <= %2")
                        .arg(QString::number(m.CompetitionID()), QString::number(m.State().SeededCount())));
    int placed = 0;
    for (; !rows.IsEOF(); rows.MoveNext())
        if (m.Entrants().FindID(rows.m_ID) < 0)
            ++placed;
    return placed;
}

bool CDrawSteps::PlaceAtSeedPositionsByList(int from, int to)
{
    auto* ko = dynamic_cast<CKoField*>(m.Field());
    // Only elimination fields have these positions; on any other field nothing is touched and the
    // step fails.
    if (!ko)
        return false;
    const int size = ko->GetPosCount();
    const QList<long> ids = entrantIds(from, to);
    // Each entrant's own seeding position decides its place.
    for (int i = 0; i < ids.size(); ++i) {
        // The index counts from 0, so a call with 0 and 2 gives the first two listed entrants the
        // places of seeds 0 and 1.
        const int pos = CKoField::GetSeedPosition(from + i, size);
        if (pos >= 0 && pos < size)
            ko->SetPosition(pos, ids[i], 0, 0);
    }
    afterStep();
    return true;
}

bool CDrawSteps::DrawSeedRange(int from, int to)
{
    // An empty range is a success: a layer with nobody left must not stop the ones after it.
    const QList<long> ids = entrantIds(from, to);
    if (ids.isEmpty())
        return true;
    bool ok = false;
    if (auto* g = dynamic_cast<CGroupField*>(m.Field()))
        ok = g->PlaceAtRandom(m.Stage().compType, ids);
    else if (auto* ko = dynamic_cast<CKoField*>(m.Field()))
        ok = ko->PlaceAtSeedPositions(ids) > 0;
    afterStep();
    return ok;
}

bool CDrawSteps::DrawSeedLayer(int layer, int from, int to)
{
    const QList<long> ids = entrantIds(from, to);
    if (ids.isEmpty())
        return true;
    // The first layer has no earlier one to respect and is spread at random; deeper layers pass
    // their number on to the field.
    if (layer <= 1)
        return DrawSeedRange(from, to);
    const bool ok = m.Field()->DrawRange(m.Stage().compType, ids, layer, 0, 0);
    afterStep();
    return ok;
}

bool CDrawSteps::PlaceSeeds(int n)
{
    CCompField* field = m.Field();
    if (!field || n <= 0)
        return true;
    m.SetSort(kSortSeed, 1);
    auto* groups = dynamic_cast<CGroupField*>(field);
    const int g = groups ? groups->GetGroupCount() : 0;
    // In groups only one seed for each group gets a computed place; the others follow in layers.
    // Elsewhere all n are placed directly.
    const int direct = groups ? std::min(n, g) : n;
    // Collected once before placing, so k stays the seeding index throughout the loop.
    const QList<long> ids = entrantIds(0, direct);
    const int p = field->ReadCompetition();
    const bool linear = stepsProfileInt("SetModeGroups", 0) == 1;
    const bool swissGroups = m.Stage().fieldClass == FieldClass::SwissGroups;
    QList<int> sizes;
    if (groups)
        for (const GroupData& d : groups->Groups())
            sizes << d.size;
    for (int k = 0; k < ids.size(); ++k) {
        int pos = -1;
        if (groups && g > 0) {
            pos = GroupSeedPosition(k, sizes, swissGroups, linear);
        } else if (m.Stage().fieldClass == FieldClass::Swiss) {
            pos = SwissSeedPosition(k, p, m.Doc()->SwitzerRulesAsStored() & kSwissRuleByRanking);
        } else {
            pos = CKoField::GetSeedPosition(k, field->GetPosCount());
        }
        if (pos < 0 || pos >= field->GetPosCount())
            continue;
        field->SetPosition(pos, ids[k], 0, 0);
    }
    // The heads must have left the entrant list before the layers start, because each layer reads
    // from row 0.
    afterStep();
    if (groups && n > g) {
        // The rest in layers of g rows, the last one cut at n.
        for (int layer = 2, left = n - g; left > 0; ++layer, left -= g)
            if (!DrawSeedLayer(layer, 0, std::min(g, left)))
                return false;
    }
    afterStep();
    return true;
}

// Differs from PlaceSeeds in that no place is computed from the seeding index: the first layer is
// drawn too. In groups a layer has one seed for each group; on other fields the ranges double.
bool CDrawSteps::PlaceSeedsByLayers(int n)
{
    if (!m.Field() || n <= 0)
        return true;
    m.SetSort(kSortSeed, 1);
    if (auto* groups = dynamic_cast<CGroupField*>(m.Field())) {
        const int g = std::max(1, groups->GetGroupCount());
        for (int layer = 1, left = n; left > 0; ++layer, left -= g)
            if (!DrawSeedLayer(layer, 0, std::min(g, left)))
                return false;
    } else {
        // Placed rows leave the list, so each range starts at row 0.
        for (int from = 0, to = 2; from < n; from = to, to *= 2)
            if (!DrawSeedRange(0, std::min(to, n) - from))
                break;
    }
    afterStep();
    return true;
}

bool CDrawSteps::PlaceKoSeeds(int n)
{
    // Other fields have no elimination seeds, so only lists and counts are brought up to date.
    if (!stepsIsKo(m.Stage().fieldClass)) {
        afterStep();
        return true;
    }
    m.SetSort(kSortSeed, 1);
    // Cut to the entrants really listed, top players left out, so that the ranges below do not
    // reach past the end.
    n = std::min(n, int(entrantIds(0, n).size()));
    // In a follow-up stage only group winners still to be placed count as seeds here.
    if (m.Stage().followUp)
        n = std::min(n, CountEntrantsOfRank(1));
    if (n <= 0)
        return true;
    PlaceAtSeedPositionsByList(0, std::min(n, 2));
    // The best two have fixed places; the others are drawn in doubling ranges. With n = 10 these
    // take 2, 4 and 2 entrants, each from row 0, as the placed ones are gone from the list.
    for (int from = 2, to = 4; from < n; from = to, to *= 2)
        if (!DrawSeedRange(0, std::min(to, n) - from))
            break;
    afterStep();
    return true;
}

bool CDrawSteps::PlaceSeedsOfStage(int n)
{
    // The setting matters to group fields only. An elimination field takes its own path, and the
    // rest go to PlaceSeeds.
    if (IsGroupFieldClass(m.Stage().fieldClass) && stepsProfileInt("EvalEquivPositions", 0) == 1)
        return PlaceSeedsByLayers(n);
    if (stepsIsKo(m.Stage().fieldClass))
        return PlaceKoSeeds(n);
    return PlaceSeeds(n);
}

int CDrawSteps::MaxPrevGroupRank() const
{
    if (!m.Stage().followUp)
        return 0;
    CCompParticipantsSet rows(m.Doc(), m.Doc()->GetDatabase());
    // Sorted downwards, so the first record holds the highest rank; without records the answer is
    // 0.
    OpenWhere(rows, QStringLiteral("CompID = %1 And PrevGroupRank Is Not Null").arg(m.CompetitionID()),
              QStringLiteral("PrevGroupRank Desc"));
    return rows.IsEOF() ? 0 : int(ValueOf(rows, rows.m_PrevGroupRank));
}

int CDrawSteps::CountEntrantsOfRank(int rank) const
{
    if (!m.Stage().followUp)
        return 0;
    // Asked by the older draw commands' states four times a second: the entrants of the rank are read once and
    // kept until the view hears of a change; who of them is still to place is the board's.
    const QList<long> ofRank = m.FileFacts().Get(
        QStringLiteral("rank %1 %2").arg(QString::number(m.CompetitionID()), QString::number(rank)), [this, rank] {
            CCompParticipantsSet rows(m.Doc(), m.Doc()->GetDatabase());
            // Rank 0 stands for entrants without a previous rank. They need their own criterion,
            // because comparing with = never matches Null in SQL.
            OpenWhere(rows, rank == 0 ? QStringLiteral("CompID = %1 And PrevGroupRank Is Null").arg(m.CompetitionID())
                                      : QStringLiteral("CompID = %1 And PrevGroupRank = %2")
                                            .arg(QString::number(m.CompetitionID()), QString::number(rank)));
            QList<long> ids;
            for (; !rows.IsEOF(); rows.MoveNext())
                ids << rows.m_ID;
            return ids;
        });
    int n = 0;
    for (long id : ofRank)
        if (m.Entrants().FindID(id) >= 0)
            ++n;
    return n;
}

// One Swiss round for RunStep: 1 when it is drawn or nobody was left to place, 0 when the draw
// failed, -1 when there is nothing more to do or say because the stage was loaded again or the
// dialog was closed.
int CDrawSteps::drawSwissRound()
{
    CCompField* field = m.Field();
    const int fieldRound = CDrawBoardRounds::FieldRound(m);
    const bool open = m.Entrants().GetItemCount() > 0;
    int r = 1;
    if (auto* s = dynamic_cast<CSwitzerField*>(field)) {
        r = fieldRound > 1 ? s->DrawNextRound(m.Stage().compType, m.SubCompetitionID())
                           : (open ? (s->DrawWithSeparation(m.Stage().compType) ? 1 : 0) : 1);
    } else if (auto* sg = dynamic_cast<CSwitzerGrpField*>(field)) {
        // Either round above 1 calls for the next-round draw; the field is set to the round shown
        // before it pairs.
        if (fieldRound > 1 || m.State().ShownRound() > 1) {
            sg->SetCurrentRound(m.State().ShownRound());
            r = sg->DrawNextRound(m.Stage().compType, m.SubCompetitionID());
        } else {
            r = open ? (sg->DrawWithSeparation(m.Stage().compType) ? 1 : 0) : 1;
        }
    }
    if (r == kSwissNoNewRound || r == kSwissStageEnded) {
        // The stage ends after the previous round.
        CSwitzerFieldProxy proxy(m.Stage().fieldClass == FieldClass::SwissGroups, field);
        proxy.DetermineRoundCount(m.CompetitionID(), m.SubCompetitionID());
        const int current = proxy.StopAfterPreviousRound(r, m.SubCompetitionID());
        // The reload reads the groups' lowest round count anew.
        m.State().ShowRounds(std::max(1, current), std::max(1, current));
        // The stop announced itself on its commit.
        if (!m.LoadCompetition(0))
            m.ClearView();
        // Not 0, which RunStep would report as a failed draw.
        return -1;
    }
    if (r == kSwissDialogClosed)
        return -1;
    return r;
}

// --- The step-by-step draw ------------------------------------------------------------------

StepPlan CDrawSteps::Plan() const
{
    StepInputs in;
    in.field = m.Stage().fieldClass;
    in.followUp = m.Stage().followUp;
    in.losers = m.Stage().losersStage;
    in.takesOverResults = m.Stage().takesOverResults;
    // The higher of the two rounds decides: with round 1 shown and the field at round 2, the plan
    // is the single row of a later round.
    in.shownRound = std::max(m.State().ShownRound(), CDrawBoardRounds::FieldRound(m));
    in.team = m.IsTeamTourney();
    in.seeded = m.State().SeededCount();
    in.placedSeeds = m.State().PlacedSeeds();
    if (CCompField* f = m.Field()) {
        in.participants = f->ReadCompetition();
        in.positions = f->GetPosCount();
        in.freePositions = f->CountEmptyPositions(0, f->GetPosCount());
        if (auto* g = dynamic_cast<CGroupField*>(f))
            in.groupCount = g->GetGroupCount();
    }
    in.hasDirectQualifiers = m.Field() && m.Field()->Competition().TopPlayersQualified();
    in.maxPrevRank = MaxPrevGroupRank();
    // Asks the live entrant list, so a rank counts as finished once its last entrant is placed.
    in.hasEntrantsOfRank = [this](int rank) { return CountEntrantsOfRank(rank) > 0; };
    return StepPlanFor(in);
}

bool CDrawSteps::fillFromPrevious(bool winners, int rank)
{
    bool ok = false;
    if (auto* g = dynamic_cast<CGroupField*>(m.Field()))
        ok = g->FillFromPreviousStage(m.Stage().prevCompID, winners, rank);
    else if (auto* ko = dynamic_cast<CKoField*>(m.Field()))
        ok = ko->FillFromPreviousStage(m.Stage().prevCompID, winners, rank);
    else if (auto* s = dynamic_cast<CSwitzerField*>(m.Field()))
        ok = s->FillFromPreviousStage(m.Stage().prevCompID, winners, rank);
    return ok;
}

// Returns 0 when the step is done and -1 when it failed or stopped. Inside, r is 1 for success, 0
// for a failure still to be told and negative for an end already dealt with. The range test relies
// on the modes being numbered from kStepsKoFirst to kStepsSwissGroups. For a mode outside it the
// board's commands are opened again.
int CDrawSteps::RunStep(int mode, int k)
{
    if (!m.Field() || mode < kStepsKoFirst || mode > kStepsSwissGroups) {
        m.SetCommandsEnabled(true);
        return 0;
    }
    zor::WaitCursor wait;
    m.SetSort(kSortSeed, 1);
    int r = 1;
    const int g = [this] {
        auto* groups = dynamic_cast<CGroupField*>(m.Field());
        return groups ? std::max(1, groups->GetGroupCount()) : 1;
    }();
    switch (mode) {
    case kStepsKoFirst:
        // Step 1 gives the best two their fixed places. Later steps draw 1 << (k - 1) seeds, so 2
        // at step 2, 4 at step 3 and 8 at step 4, cut to what is left: with 10 seeds and 8 placed,
        // step 4 draws 2.
        if (k == 1)
            r = PlaceAtSeedPositionsByList(0, std::min(m.State().SeededCount(), 2));
        else if (k == kStepRest)
            r = m.Entrants().GetItemCount() == 0 || m.Field()->DrawWithSeparation(m.Stage().compType);
        else
            r = DrawSeedRange(0, std::min(1 << (k - 1), m.State().SeededCount() - m.State().PlacedSeeds()));
        break;
    case kStepsKoWinners:
    case kStepsKoLosers: {
        const bool winners = mode == kStepsKoWinners;
        // In this mode ranks come whole from the previous stage. Direct qualifiers have no rank
        // there, so step 0 places them by seeding order.
        if (m.Options().seedingMode == 2) {
            if (k > 0)
                r = CountEntrantsOfRank(k) > 0 && fillFromPrevious(winners, k);
            else
                r = HasQualifiersOfRank(0) && PlaceQualifiersBySeedOrder(0);
        } else if (!HasQualifiersOfRank(k)) {
            r = 0;
        } else if (k == 0) {
            r = winners && PlaceDirectQualifiers();
        } else if (k == 1) {
            // Group winners become top seeds only where no direct qualifiers stand above them; in
            // the losers' stage they go by ranges as well.
            r = !winners || m.Field()->Competition().TopPlayersQualified() ? PlaceRankByRanges(1)
                                                                           : PlaceRankAsTopSeeds(1);
        } else if (k == 2) {
            r = PlaceRunnersUp(2);
        } else {
            r = PlaceLowerRank(k);
        }
        break;
    }
    case kStepsGroupsFirst:
        // Heads are one for each group, so g entrants are asked for and not the seeded count.
        if (k == 1) {
            if (stepsProfileInt("EvalEquivPositions", 0) == 1)
                PlaceSeedsByLayers(g);
            else
                PlaceSeeds(g);
        } else if (k == kStepRest)
            r = m.Entrants().GetItemCount() == 0 || m.Field()->DrawWithSeparation(m.Stage().compType);
        else
            r = DrawSeedLayer(k, 0, std::min(g, m.State().SeededCount() - m.State().PlacedSeeds()));
        break;
    case kStepsFillWinners:
    case kStepsFillLosers: r = fillFromPrevious(mode == kStepsFillWinners, k); break;
    case kStepsSwiss:
        if (k == 1) {
            if (m.Stage().followUp && m.Stage().takesOverResults)
                r = fillFromPrevious(!m.Stage().losersStage, 0);
            else
                PlaceSeeds(m.State().SeededCount());
        } else {
            r = drawSwissRound();
        }
        break;
    case kStepsSwissGroups:
        if (k == 1) {
            PlaceSeeds(m.State().SeededCount());
        } else if (k == 2) {
            if (auto* sg = dynamic_cast<CSwitzerGrpField*>(m.Field()))
                sg->PairAllGroupsBySeeding();
        } else {
            r = drawSwissRound();
        }
        break;
    default: break;
    }
    // Leaves before afterStep, as a stage that was loaded again has its lists and counts already.
    if (r < 0)
        return -1;
    if (r != 0)
        afterStep();
    // Only a successful step that leaves nobody open completes the draw, and only then is the user
    // asked about it on leaving.
    if (r == 1) {
        if (m.CountOpenEntrants() == 0)
            m.State().MarkUnsaved();
        return 0;
    }
    if (r == 0)
        AfxMessageBox(IDS_SWISS_DRAW_FAILED, MB_OK | MB_ICONEXCLAMATION);
    return -1;
}

// --- Starting the step-by-step draw ---------------------------------------------------------------

StepPlan CDrawSteps::Begin()
{
    // Prepares the step-by-step draw without placing anybody. Each refusal or cancelled question
    // returns an empty plan with the board's commands still as they were.
    if (!m.Field())
        return {};
    CDrawSeeding seeding(m);
    int seeded = seeding.CheckedSeedCount();
    const bool swiss = IsSwissFieldClass(m.Stage().fieldClass);
    if (m.Stage().followUp && (m.Stage().playMode == PLAY_MODE_GROUPS || (swiss && m.Stage().takesOverResults))) {
        seeded = 0;
    } else if (seeded == 0 && !(m.Stage().followUp && m.Options().seedingMode == 2)) {
        // Follow-up stages and Swiss by ranking make their list themselves; others ask, and go on
        // only with a list stored in the dialog.
        const bool swissAuto = swiss && (m.Doc()->SwitzerRulesAsStored() & kSwissRuleByRanking);
        if (m.Stage().followUp || swissAuto) {
            if (!seeding.CreateSettingList())
                return {};
        } else if (AfxMessageBox(IDS_DRAWVIEW_NO_SEEDING_LIST, MB_OKCANCEL | MB_ICONQUESTION) != IDOK ||
                   !seeding.OpenSettingListDialog()) {
            return {};
        }
    }
    // Only a first stage compares its entrants with the limit; a limit of 0 means none.
    if (!m.Stage().followUp) {
        CCompetitionsSet comp(m.Doc(), m.Doc()->GetDatabase());
        OpenWhere(comp, zor::matchadmin::IdCriteria(m.CompetitionID()));
        if (comp.IsEOF())
            return {};
        const int limit = int(ValueOf(comp, comp.m_MaxParticipCnt));
        const int count = int(ValueOf(comp, comp.m_ParticipCnt));
        if (limit > 0 && limit < count) {
            const unsigned id = m.IsTeamTourney() ? IDS_DRAWVIEW_LIMIT_TEAMS : IDS_DRAWVIEW_LIMIT_PLAYERS;
            AfxMessageBox(zor::FormatString(id, comp.m_Name, limit, count), MB_OK | MB_ICONEXCLAMATION);
            return {};
        }
    }
    // Has to come before Plan, which takes the placed seeds from the draw state to find the
    // current step.
    m.State().CountPlacedSeeds(PlacedSeeds());
    const StepPlan plan = Plan();
    if (plan.mode == kStepsNone)
        return plan;
    m.SetSort(kSortSeed, 1);
    // Closed last, when nothing can refuse any more, so that no other command changes the field
    // between two steps.
    m.SetCommandsEnabled(false);
    return plan;
}

}  // namespace zor::drawview
