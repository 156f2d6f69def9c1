/*
 * Checks, creates, edits and applies the stored seeding list of the loaded stage, and ticks its
 * directly qualified top players. Rows are read and written through short-lived CSeedingList
 * objects, while the number of seeds goes into the board's draw state, where the placement steps
 * pick it up. After the list changes, the entrant list is filled again from the field and sorted,
 * because placing takes entrants from its top rows. What the user answers in a dialog is written
 * only if the stored rows still match those read before the dialog opened; otherwise the stage is
 * loaded again.
 */
#include "drawview/DrawSeeding.h"
#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/SeedingList.h"
#include "drawview/SettingListEntrants.h"
#include "drawview/SettingListRequest.h"

#include "competitions/CompEntries.h"
#include "competitions/swissopts/SwissRulesModel.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "drawfields/NumberRequest.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/KoFieldSize.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/drawview.h"
#include "stringids/seeding.h"

#include <QSet>

#include <algorithm>

using namespace zor::draw;

namespace zor::drawview {

// --- Enabling --------------------------------------------------------------------------

CDrawSeeding::SeedingCommands CDrawSeeding::SeedingCommandState() const
{
    // Starts with all three commands closed, so a board that is busy or has no field offers none
    // of them.
    SeedingCommands out;
    if (!m.CommandsEnabled() || !m.Field())
        return out;
    const bool entrants = m.Entrants().GetItemCount() > 0;
    // One placed entrant is enough to close the list commands. A follow-up group stage never opens
    // them, since it is filled from the previous stage's ranks and not from a list.
    bool stageAllows = m.State().IsEmpty() && !(m.Stage().followUp && m.Stage().playMode == PLAY_MODE_GROUPS);
    // Seeds only matter to the first Swiss round. Plain Swiss goes by the round shown, Swiss in
    // groups by the round of the field.
    if (m.Stage().fieldClass == FieldClass::Swiss)
        stageAllows = stageAllows && m.State().ShownRound() < 2 && !m.Stage().takesOverResults;
    else if (m.Stage().fieldClass == FieldClass::SwissGroups)
        stageAllows = stageAllows && CDrawBoardRounds::FieldRound(m) < 2;
    // A doubles follow-up stage cannot have a list made by hand, yet one that holds positions can
    // still be applied below.
    out.create = stageAllows && entrants && !(m.Stage().followUp && m.Stage().compType == COMP_TYPE_DOUBLES);
    out.apply = stageAllows && CSeedingList(m.Doc(), m.CompetitionID()).CountWithPosition() > 0;
    out.topPlayers = m.State().IsEmpty() && m.Stage().topPlayersQualified && m.Doc()->GetRegardTTRValues() && entrants;
    return out;
}

// --- The list --------------------------------------------------------------------------

bool CDrawSeeding::CheckSettingList()
{
    if (!m.Field())
        return false;
    // Check gives 0 for a list that is not valid. That 0 is stored too, so after a false result
    // the state no longer carries the count of an earlier list.
    m.State().CountSeeded(CSeedingList(m.Doc(), m.CompetitionID()).Check());
    if (m.State().SeededCount() > 0)
        return true;
    // A list with a gap or a repeat is no list: every position goes, and a new one is asked for.
    if (m.Doc()->GetDatabase()->CanUpdate())
        CSeedingList(m.Doc(), m.CompetitionID()).Reset();
    // Needed also where the database cannot be updated and nothing was reset: the entrant list
    // then still shows what is stored.
    m.Field()->FillEntrantList(&m.Entrants(), m.SubCompetitionID());
    m.SortEntrantList();
    return false;
}

// Needs a loaded field: without one the check returns before counting and the state keeps its
// earlier number. The bool can be dropped because the count itself is 0 when the check fails.
int CDrawSeeding::CheckedSeedCount()
{
    CheckSettingList();
    return m.State().SeededCount();
}

// Only gathers what SeedCountFor works on and returns its answer. Neither the stored list nor the
// draw state changes, so the dialog can ask for a proposal without side effects.
int CDrawSeeding::GetSeedCount() const
{
    if (!m.Field())
        return 0;
    SeedCountInputs in;
    in.field = m.Stage().fieldClass;
    in.followUp = m.Stage().followUp;
    in.participants = m.Field()->ReadCompetition();
    in.positions = m.Field()->GetPosCount();
    in.byRanking = (m.Doc()->SwitzerRulesAsStored() & kSwissRuleByRanking) != 0;
    if (auto* g = dynamic_cast<CGroupField*>(m.Field())) {
        in.groups = g->GetGroupCount();
        for (const GroupData& d : g->Groups())
            in.groupSizes << d.size;
    }
    // Previous ranks are read from the database only for a follow-up stage outside Swiss;
    // otherwise prevRanks stays as SeedCountInputs sets it up.
    if (m.Stage().followUp && !IsSwissFieldClass(m.Stage().fieldClass))
        in.prevRanks = CSeedingList(m.Doc(), m.CompetitionID()).PrevRanks();
    return SeedCountFor(in);
}

// Makes the list without asking. The proposed count enters the state first, as CreateAutomatic
// takes it from there. If no order applies to this stage and its options, the count goes back to
// 0, the stored list is emptied and the result is false, so callers must not place seeds after it.
bool CDrawSeeding::CreateSettingList()
{
    if (!m.Field())
        return false;
    m.State().CountSeeded(GetSeedCount());
    const ListOrder order = AutomaticListOrder(m.Stage().followUp, m.IsGroupField(), m.Options().seedingMode,
                                               m.Doc()->GetRegardTTRValues() != 0);
    CSeedingList list(m.Doc(), m.CompetitionID());
    if (order.IsNone()) {
        m.State().CountSeeded(0);
        list.Reset();
        m.Field()->FillEntrantList(&m.Entrants(), m.SubCompetitionID());
        m.SortEntrantList();
        return false;
    }
    list.CreateAutomatic(m.State().SeededCount(), order);
    m.Field()->FillEntrantList(&m.Entrants(), m.SubCompetitionID());
    m.SortEntrantList();
    return true;
}

// Empties the stored positions only. The seeded count in the draw state stays until the next check
// counts again.
void CDrawSeeding::ClearSettingList()
{
    if (!m.Field())
        return;
    CSeedingList(m.Doc(), m.CompetitionID()).Reset();
    m.Field()->FillEntrantList(&m.Entrants(), m.SubCompetitionID());
    m.SortEntrantList();
}

// True only once an answer is stored; by then the seeded count and the sort order match it. False
// covers a cancelled dialog as well as a refused answer, and callers stop their draw on it.
bool CDrawSeeding::OpenSettingListDialog()
{
    if (!m.Field())
        return false;
    // A list that is not valid is replaced by an automatic one before the dialog opens (stored;
    // "Abbrechen" leaves it). No lock is held while the user chooses.
    if (m.Doc()->GetDatabase()->CanUpdate() && CSeedingList(m.Doc(), m.CompetitionID()).Check() == 0)
        CreateSettingList();
    // Serves twice: the dialog shows these rows, and storeAnswer compares them with the file
    // later. The request holds only a pointer to it, so it has to outlive AskDialog.
    const SettingListEntries shown = SettingListEntries::Read(m.Doc(), m.CompetitionID());
    SettingListRequest request;
    request.doc = m.Doc();
    request.entrants = &shown;
    request.compID = m.CompetitionID();
    request.playMode = m.Stage().playMode;
    request.followUp = m.Stage().followUp;
    request.seedingMode = m.Options().seedingMode;
    request.minCount = 1;
    // With nobody entered the upper bound would be 0 and lie below the lower one, hence at least
    // 1.
    request.maxCount = qMax(1, m.Field()->ReadCompetition());
    request.count = GetSeedCount();
    if (zor::AskDialog(request) != IDOK)
        return false;
    // Checked before anything is written; a refused answer keeps the stored list.
    if (request.count < request.minCount || request.count > request.maxCount) {
        AfxMessageBox(zor::FormatString(IDS_SEEDLIST_OUT_OF_RANGE, request.minCount, request.maxCount),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    QList<long> ids;
    // A 0 is carried over and not dropped: it is a row of the answer that names nobody, and
    // storeAnswer skips it.
    for (qlonglong id : std::as_const(request.ids))
        ids << long(id);
    if (!storeAnswer(shown, ids))
        return false;
    // Never more seeds than the list names: the draw would place the first unseeded names
    // on the seed places (after "Initialisieren" all of them).
    const int seeded =
        std::min(request.count, int(std::count_if(ids.cbegin(), ids.cend(), [](long id) { return id != 0; })));
    // With a count of 8 and only 5 entrants named, 5 is kept; with a count of 4 and 5 named, 4.
    m.State().CountSeeded(seeded);
    m.Field()->FillEntrantList(&m.Entrants(), m.SubCompetitionID());
    m.SetSort(kSortSeed, 1);
    return true;
}

// Two gates stand before the write. The IDs are first tested against the rows the dialog showed,
// without touching the database; then the file is compared with those rows inside the transaction
// that would write them.
bool CDrawSeeding::storeAnswer(const SettingListEntries& seen, const QList<long>& ids)
{
    // The rows named are entrants the dialog showed, each once, present and not waiting.
    QSet<long> named;
    for (long id : ids) {
        if (id == 0)
            continue;
        // A null row means the dialog did not show that ID.
        const SettingListEntrant* e = seen.Row(id);
        if (!e || !e->Seedable() || named.contains(id)) {
            AfxMessageBox(IDS_SEEDLIST_UNKNOWN_ENTRANT, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        named.insert(id);
    }
    // The refusal is only noted inside the block and told after it, so the transaction object is
    // gone before a message box waits for the user.
    QString refused;
    bool gone = false;
    {
        // Written only while the file holds what the dialog showed (another computer may have changed it).
        CDaoTransaction trans(m.Doc()->GetDatabase());
        // Read again inside the transaction, so that comparing and storing belong together.
        const SettingListEntries now = SettingListEntries::Read(m.Doc(), m.CompetitionID());
        // With the competition gone there is nothing to compare; the test of gone comes first and
        // gives that reason instead.
        const QStringList changed = now.found ? seen.Changes(now) : QStringList();
        gone = !now.found;
        if (gone)
            refused = zor::FormatString(IDS_SEEDLIST_COMP_GONE, seen.compName);
        else if (!changed.isEmpty())
            refused = zor::FormatString(IDS_SEEDLIST_CHANGED_MEANWHILE, changed.join(u'\n'));
        else if (!CSeedingList(m.Doc(), m.CompetitionID()).Store(seen.RowsNow(now, ids)))
            refused = zor::LoadString(IDS_SEEDLIST_UNKNOWN_ENTRANT);
        if (refused.isEmpty()) {
            trans.Commit();
            return true;
        }
    }
    AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
    // A deleted competition cannot be loaded again, so the board refreshes as a whole.
    if (gone) {
        m.Refresh();
    } else if (!m.LoadCompetition(0)) {
        // Loaded again, the board's places fit the entries as they are now (a newcomer entered
        // elsewhere would otherwise find no place, and the draw would fail).
        m.ClearView();
    }
    return false;
}

// --- Applying --------------------------------------------------------------------------

void CDrawSeeding::ApplySettingList()
{
    if (!m.Field())
        return;
    // Counts rows with a position without judging them, so an empty list ends here without a
    // question. A broken list gets past this point, and CheckSettingList then replaces the number.
    m.State().CountSeeded(CSeedingList(m.Doc(), m.CompetitionID()).CountWithPosition());
    if (m.State().SeededCount() == 0)
        return;
    if (!CheckSettingList()) {
        // These stages can rank their entrants themselves and get a new list silently; all others
        // ask the user.
        const bool swissAuto =
            IsSwissFieldClass(m.Stage().fieldClass) && (m.Doc()->SwitzerRulesAsStored() & kSwissRuleByRanking) != 0;
        if (m.Stage().followUp || swissAuto) {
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
    // The placement steps take entrants by row, so the list has to be in seeding order before the
    // first of them runs.
    m.SetSort(kSortSeed, 1);
    CDrawSteps steps(m);
    bool r = true;
    if (!m.Stage().followUp) {
        // Swiss in groups is a group field: its seeds go into the groups as in any group stage.
        r = steps.PlaceSeedsOfStage(m.State().SeededCount());
        // What really found a place replaces the number wished for.
        if (r)
            m.State().CountSeeded(m.CountPlacedSeeds());
    } else if (m.IsGroupField() || m.Options().seedingMode == 2) {
        r = fillPreviousRanksUntilSeeded();
    } else if (m.Stage().losersStage) {
        // The losers' stage places ranks 1 and 2 whole, without looking at the seeded count in
        // between.
        if (steps.HasQualifiersOfRank(1))
            r = steps.PlaceRankPair(1);
        if (r && steps.HasQualifiersOfRank(2))
            r = steps.PlaceRunnersUp(2);
    } else {
        // Rank 0 are the direct qualifiers. Where they exist they are placed first, and rank 1
        // then follows by ranges and not as top seeds.
        const bool direct = steps.HasQualifiersOfRank(0);
        if (direct)
            r = steps.PlaceDirectQualifiers();
        // Counted anew before each rank. With 8 seeds wanted and 8 placed after rank 1, ranks 2
        // and 3 are left for the draw.
        const auto below = [this] { return m.CountPlacedSeeds() < m.State().SeededCount(); };
        if (r && below() && steps.HasQualifiersOfRank(1))
            r = direct ? steps.PlaceRankByRanges(1) : steps.PlaceRankAsTopSeeds(1);
        if (r && below() && steps.HasQualifiersOfRank(2))
            r = steps.PlaceRunnersUp(2);
        if (r && below() && steps.HasQualifiersOfRank(3))
            r = steps.PlaceLowerRank(3);
    }
    if (r) {
        m.RefillLists();
        m.State().CountPlacedSeeds(m.CountPlacedSeeds());
    }
}

// Takes over one whole rank of the previous stage after another, from rank 1 on, until the placed
// seeds reach the seeded count. False means the field could not take a rank, or is of a class that
// cannot be filled this way.
bool CDrawSeeding::fillPreviousRanksUntilSeeded()
{
    const bool winners = !m.Stage().losersStage;
    for (int rank = 1; m.State().PlacedSeeds() < m.State().SeededCount(); ++rank) {
        bool ok = false;
        if (auto* g = dynamic_cast<CGroupField*>(m.Field()))
            ok = g->FillFromPreviousStage(m.Stage().prevCompID, winners, rank);
        else if (auto* s = dynamic_cast<CSwitzerField*>(m.Field()))
            ok = s->FillFromPreviousStage(m.Stage().prevCompID, winners, rank);
        else if (auto* ko = dynamic_cast<CKoField*>(m.Field()))
            ok = ko->FillFromPreviousStage(m.Stage().prevCompID, winners, rank);
        if (!ok)
            return false;
        m.RefillLists();
        const int before = m.State().PlacedSeeds();
        m.State().CountPlacedSeeds(m.CountPlacedSeeds());
        // A rank that adds no seed does not end the loop by itself, as a later one may; it ends
        // when nobody is left to place either.
        if (m.State().PlacedSeeds() == before && m.Entrants().GetItemCount() == 0)
            break;
        // Ends the loop where entrants stay in the list but no rank ever places them.
        if (rank > kMaxDrawEntrants)
            break;
    }
    return true;
}

// --- Top players -----------------------------------------------------------------------

void CDrawSeeding::TopPlayers()
{
    if (!m.Field())
        return;
    NumberRequest request;
    request.kind = NumberRequest::TopPlayers;
    const int p = m.Field()->ReadCompetition();
    request.minimum = 0;
    request.maximum = p;
    // Proposes an eighth of the field size: 4 for a field of 32, and 0 below 8, as the division
    // drops the rest.
    request.value = qMin(p, CKoFieldSize::GetKoFieldSize(p) / 8);
    // The top players are taken from the list as shown: its entrants and their ticks as stored.
    CZorDoc* doc = m.Doc();
    const long compID = m.CompetitionID();
    // Taken before the dialog opens and handed to WriteOnBasis afterwards. It covers the ID and
    // the Qualified mark of each entrant row. The lambda holds copies of the document pointer and
    // the ID, not the board.
    const zor::kit::CQuestionBasis basis([doc, compID] {
        return zor::rows::RowsBasis(
            doc->GetDatabase(),
            doc->GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers"),
            QStringLiteral("CompID = %1").arg(compID), {QStringLiteral("ID"), QStringLiteral("Qualified")});
    });
    if (zor::AskDialog(request) != IDOK)
        return;
    m.SetSort(kSortTopPlayers, 1);
    const int topColumn = m.Columns().GetColumnIndex(COL_TOP_PLAYER, kEntrantList);
    // The entrant list can be shorter than the participant count that limited the dialog.
    const int n = qBound(0, request.value, m.Entrants().GetItemCount());
    // Every listed entrant goes into one of the two lists, so ticks of an earlier choice are taken
    // back: with n = 4 and 20 rows, rows 0 to 3 are ticked and 4 to 19 unticked.
    QList<long> ticked;
    QList<long> unticked;
    for (int r = 0; r < m.Entrants().GetItemCount(); ++r)
        (r < n ? ticked : unticked) << m.Entrants().ID(r);
    if (!zor::kit::WriteOnBasis(doc->GetDatabase(), basis, [&](CDaoTransaction&) {
            CSeedingList(doc, compID).WriteQualified(ticked, unticked);
        })) {
        if (!m.LoadCompetition(kLoadReenter))
            m.ClearView();
        return;
    }
    // The index is negative when the list shows no such column; then there is no cell to tick.
    for (int r = 0; r < m.Entrants().GetItemCount() && topColumn >= 0; ++r)
        m.Entrants().SetItemChecked(r, topColumn, r < n);
    CCompEntries(doc).CheckParticipantCount(compID);
    if (!m.LoadCompetition(0))
        m.ClearView();
}

bool CDrawSeeding::TickTopPlayer(int row, bool ticked)
{
    if (!m.Field() || row < 0 || row >= m.Entrants().GetItemCount())
        return false;
    // The row is turned into an ID before the reload, which may order the list differently.
    const long id = m.Entrants().ID(row);
    CSeedingList(m.Doc(), m.CompetitionID())
        .WriteQualified(ticked ? QList<long>{id} : QList<long>(), ticked ? QList<long>() : QList<long>{id});
    if (!m.LoadCompetition(kLoadReenter)) {
        m.ClearView();
        return false;
    }
    return true;
}

}  // namespace zor::drawview
