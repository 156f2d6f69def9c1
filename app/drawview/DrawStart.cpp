/*
 * Runs the complete draw of the loaded stage in one go. Run settles how many seeds to place, hands
 * over to the follow-up or the first-stage path, and gives the result to finish, which updates
 * lists, rounds and draw state. A result of kStopped skips finish: the user has cancelled or been
 * told already. Placing is left to CDrawSteps and the field classes, whose concrete type decides
 * which fill or next-round call is made.
 */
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
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawview.h"
#include "stringids/progress.h"

using namespace zor::draw;

namespace zor::drawview {

// The questions come before anything is placed, so cancelling leaves the field as it was. The
// line-up check comes first: a team draw that fails it never asks for a seeding list.
void CDrawStart::Run()
{
    if (!m.Field())
        return;
    if (m.IsTeamTourney()) {
        CCompEntries entries(m.Doc());
        if (!entries.CheckTeamsComplete(m.CompetitionID(), m.Stage().teamPlaySystem, m.Stage().classID))
            return;
    }
    const int seeded = seedsToPlace();
    if (seeded == kStopped)
        return;
    zor::WaitCursor wait;
    m.SetSort(kSortSeed, 1);
    // Read once before drawing, so that both paths judge the same round even after entrants have
    // been placed.
    const int fieldRound = CDrawBoardRounds::FieldRound(m);
    const int r = m.Stage().followUp ? drawFollowUp(seeded, fieldRound) : drawFirstStage(seeded, fieldRound);
    if (r != kStopped)
        finish(r);
}

// Has the list checked in every case, since that also puts the seeded count into the draw state.
// The tests that follow decide whether a missing list matters at all.
int CDrawStart::seedsToPlace()
{
    CDrawSeeding seeding(m);
    int seeded = seeding.CheckedSeedCount();
    const bool swiss = IsSwissFieldClass(m.Stage().fieldClass);
    // These stages are filled from the previous one, so a list, even a valid one, places nobody.
    if (m.Stage().followUp && (m.Stage().playMode == PLAY_MODE_GROUPS || (swiss && m.Stage().takesOverResults)))
        return 0;
    // A draw already begun goes on without a question, also with no list.
    if (!m.State().IsEmpty() || seeded != 0)
        return seeded;
    const bool swissAuto = swiss && (m.Doc()->SwitzerRulesAsStored() & kSwissRuleByRanking);
    // The result need not be tested: when no list can be made, the state's count is 0 and the draw
    // goes on without seeds.
    if (m.Stage().followUp || swissAuto) {
        seeding.CreateSettingList();
        return m.State().SeededCount();
    }
    if (swiss && m.State().ShownRound() > 1)
        return seeded;
    // Yes opens the dialog, No draws with 0 seeds, Cancel stops. Leaving the dialog without a
    // stored list stops as well.
    const int answer = AfxMessageBox(IDS_DRAWVIEW_NO_SEEDING_LIST, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return kStopped;
    if (answer == IDYES) {
        if (!seeding.OpenSettingListDialog())
            return kStopped;
        seeded = m.State().SeededCount();
    }
    return seeded;
}

// A count of 0 is a success, so a draw without a list passes through here unchanged.
bool CDrawStart::placeSeeds(int seeded)
{
    return seeded <= 0 || CDrawSteps(m).PlaceSeedsOfStage(seeded);
}

int CDrawStart::drawFollowUp(int seeded, int fieldRound)
{
    if (IsSwissFieldClass(m.Stage().fieldClass))
        return drawFollowUpSwiss(seeded, fieldRound);
    if (m.Stage().playMode == PLAY_MODE_GROUPS || m.Options().seedingMode == 2)
        return fillFromPreviousGroups();
    // Elimination follow-up: the ranks in turn, then the field draws the rest.
    if (!CDrawSteps(m).PlaceFollowUpRanks()) {
        // The user is told here, hence kStopped: a result of 0 would go on to finish and mark the
        // draw as begun.
        drawFailed();
        return kStopped;
    }
    // With nobody open the field is not asked to draw and the result is 1. The condition as a
    // whole, both sides of the or, selects between 1 and 0.
    return m.CountOpenEntrants() == 0 || m.Field()->DrawWithSeparation(m.Stage().compType) ? 1 : 0;
}

int CDrawStart::drawFollowUpSwiss(int seeded, int fieldRound)
{
    const bool winners = !m.Stage().losersStage;
    auto* plain = dynamic_cast<CSwitzerField*>(m.Field());
    auto* grouped = dynamic_cast<CSwitzerGrpField*>(m.Field());
    if (fieldRound <= 1) {
        // A previous stage that hands no results on fills nothing: the draw
        // below places everyone.
        if (m.Stage().takesOverResults) {
            if (grouped)
                grouped->FillFromPreviousStage(m.Stage().prevCompID, winners, 0);
            else if (plain)
                plain->FillFromPreviousStage(m.Stage().prevCompID, winners, 0);
        } else if (!placeSeeds(seeded)) {
            return kStopped;
        }
    }
    // Has to come before the entrant count below, which decides whether anybody is left for the
    // draw.
    m.RefillLists();
    if (fieldRound > 1)
        return plain     ? plain->DrawNextRound(m.Stage().compType, m.SubCompetitionID())
               : grouped ? grouped->DrawNextRound(m.Stage().compType, m.SubCompetitionID())
                         : 0;
    if (m.Entrants().GetItemCount() > 0)
        return m.Field()->DrawWithSeparation(m.Stage().compType) ? 1 : 0;
    if (grouped)
        grouped->PlaceGroupByes();  // the odd groups' places left over
    return 1;
}

int CDrawStart::fillFromPreviousGroups()
{
    const bool winners = !m.Stage().losersStage;
    CDrawSteps steps(m);
    bool ok = true;
    // Direct qualifiers carry no previous rank, so they are placed by seeding order before the
    // ranks are taken over. Group stages and losers' stages skip this.
    if (winners && m.Stage().playMode != PLAY_MODE_GROUPS && steps.HasQualifiersOfRank(0))
        ok = steps.PlaceQualifiersBySeedOrder(0);
    if (ok) {
        if (auto* g = dynamic_cast<CGroupField*>(m.Field()))
            ok = g->FillFromPreviousStage(m.Stage().prevCompID, winners, 0);
        else if (auto* ko = dynamic_cast<CKoField*>(m.Field()))
            ok = ko->FillFromPreviousStage(m.Stage().prevCompID, winners, 0);
        else
            ok = false;
    }
    return ok ? 1 : 0;
}

int CDrawStart::drawFirstStage(int seeded, int fieldRound)
{
    // The counts are read from the database now and not taken from the loaded stage, which keeps
    // what it held when it was loaded.
    StageRow row;
    if (!CStageLoader::ReadRow(m.Doc(), m.CompetitionID(), row))
        return kStopped;
    // A limit of 0 means none. With a limit of 16, 16 entrants pass and 17 are refused.
    if (row.maxParticipCnt > 0 && row.maxParticipCnt < row.participCnt) {
        const unsigned id = m.IsTeamTourney() ? IDS_DRAWVIEW_LIMIT_TEAMS : IDS_DRAWVIEW_LIMIT_PLAYERS;
        AfxMessageBox(zor::FormatString(id, row.name, row.maxParticipCnt, row.participCnt), MB_OK | MB_ICONEXCLAMATION);
        return kStopped;
    }
    const bool laterSwissRound = IsSwissFieldClass(m.Stage().fieldClass) && fieldRound > 1;
    // Seeds are placed only on an empty field: a draw begun by hand keeps its places, and a later
    // Swiss round has no seeds to set.
    if (m.State().IsEmpty() && seeded > 0 && !laterSwissRound) {
        if (!placeSeeds(seeded))
            return kStopped;
        m.State().CountPlacedSeeds(seeded);
    }
    // Stays 1 when nobody is left in the list: the seeds alone filled the field.
    int r = 1;
    if (laterSwissRound) {
        if (auto* s = dynamic_cast<CSwitzerField*>(m.Field()))
            r = s->DrawNextRound(m.Stage().compType, m.SubCompetitionID());
        else if (auto* g = dynamic_cast<CSwitzerGrpField*>(m.Field())) {
            // The grouped field draws for the round it is set to, so it gets the one shown first.
            g->SetCurrentRound(m.State().ShownRound());
            r = g->DrawNextRound(m.Stage().compType, m.SubCompetitionID());
        }
    } else if (m.Stage().fieldClass == FieldClass::SwissGroups) {
        // Pairs the groups by seeding first; after the refill, only those still listed go to the
        // separated draw.
        auto* g = dynamic_cast<CSwitzerGrpField*>(m.Field());
        r = g && g->PairAllGroupsBySeeding() ? 1 : 0;
        m.RefillLists();
        if (r == 1 && m.Entrants().GetItemCount() > 0)
            r = m.Field()->DrawWithSeparation(m.Stage().compType) ? 1 : 0;
    } else if (m.Entrants().GetItemCount() > 0) {
        r = m.Field()->DrawWithSeparation(m.Stage().compType) ? 1 : 0;
    }
    return r;
}

// Shows one message, never both: when TellEntriesChanged has told the reason, the general one is
// left out.
void CDrawStart::drawFailed()
{
    // Entries changed elsewhere since the load leave the field without room for them: a retry
    // would fail the same way until the stage is read again.
    if (m.TellEntriesChanged())
        return;
    AfxMessageBox(IDS_SWISS_DRAW_FAILED, MB_OK | MB_ICONEXCLAMATION);
    m.RefillLists();
}

// Sorts the results by what they leave behind. A Swiss stop reloads the stage, a failure keeps the
// draw state as it is, a closed dialog starts over with new positions, and only the rest counts as
// a draw begun.
void CDrawStart::finish(int r)
{
    if (IsSwissFieldClass(m.Stage().fieldClass) && (r == kSwissNoNewRound || r == kSwissStageEnded)) {
        CSwitzerFieldProxy proxy(m.Stage().fieldClass == FieldClass::SwissGroups, m.Field());
        proxy.DetermineRoundCount(m.CompetitionID(), m.SubCompetitionID());
        // At least round 1 is shown: if the stop gives 0 as current round, both numbers become 1.
        const int current = proxy.StopAfterPreviousRound(r, m.SubCompetitionID());
        // The reload reads the groups' lowest round count anew.
        m.State().ShowRounds(qMax(1, current), qMax(1, current));
        // The stop announced itself on its commit: the views hear of it once.
        if (!m.LoadCompetition(m.Stage().followUp ? 0 : kLoadWholeSwissGroup))
            m.ClearView();
        return;
    }
    if (r == kSwissDrawFailed) {
        drawFailed();
        return;
    }
    if (r == kSwissDialogClosed) {
        m.Field()->CreatePositions(m.Field()->ReadCompetition());
        m.State().MarkEmpty();
        m.RefillLists();
        return;
    }
    if (r == 1) {
        m.RefillLists();
        m.State().CountPlacedSeeds(m.CountPlacedSeeds());
    }
    // Has to follow the refill, which sets the empty flag from the field and would otherwise undo
    // this.
    m.State().MarkDrawn();
    // Goes from the last row up, so that a removed row does not shift those still to come. Top
    // players stay listed, as they are not part of this draw.
    for (int row = m.Entrants().GetItemCount() - 1; row >= 0; --row)
        if (!m.IsTopPlayerRow(row))
            m.Entrants().RemoveRow(row);
    if (r == 1 && m.CountOpenEntrants() == 0)
        m.State().MarkUnsaved();
}

}  // namespace zor::drawview
