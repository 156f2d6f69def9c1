/*
 * Loads one stage of a competition into a draw field and two row lists, lets the draw change
 * there, and writes it to the database on take-over. A load runs from the chosen IDs through
 * LoadCompetition and loadStage to RefillLists, then records a basis that a later take-over
 * compares with the file. TakeOver puts its questions to the user outside any transaction, while
 * tryTakeOver checks, writes and commits inside one, so a single take-over may need two tries.
 * m_state carries the unsaved mark, the empty flag and the rounds between these steps. When a load
 * fails, the callers here run ClearView, which drops the field, the lists and the chosen IDs
 * together.
 */
#include "drawview/DrawBoard.h"
#include "drawview/DrawBoardOptions.h"
#include "drawview/DrawBoardRounds.h"
#include "drawview/DrawStart.h"
#include "drawview/StageLoader.h"

#include "competitions/CommonCompList.h"
#include "competitions/CompEntries.h"
#include "drawfields/DoubleKoField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"
#include "drawfields/SwitzerField.h"
#include "drawfields/SwitzerGrpField.h"
#include "progress/MatchesAdminEx.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "docview/ViewBase.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/competitions.h"
#include "stringids/drawview.h"
#include "stringids/progress.h"
#include "foundation/document/CompetitionStages.h"
#include "foundation/names/ClassNames.h"
#include "kit/QuestionBasis.h"

#include <QMap>
#include <QScopedValueRollback>

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

namespace {

// The settings read through this helper share one registry section; defaultValue applies when the
// entry is not there.
int boardProfileInt(const char* entry, int defaultValue)
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QString::fromLatin1(entry), defaultValue));
}

// The IDs of the competition's sub-competitions.
QStringList stageSubCompetitions(CZorDoc* doc, long compID)
{
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(compID));
    // Kept as text because the callers join the IDs into an SQL "In (...)" list. They test for an
    // empty list first, since "In ()" is not a valid condition.
    QStringList ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids << QString::number(subs.m_ID);
    return ids;
}

// The stage's games with a result (with byes: also those without two sides).
QString stageGamesCriteria(CZorDoc* doc, long compID, bool byes)
{
    const QStringList ids = stageSubCompetitions(doc, compID);
    // An empty criteria string means the stage has no sub-competitions. Callers must stop on it,
    // because opening the set with an empty filter would not limit it to this stage.
    if (ids.isEmpty())
        return {};
    // With sub-competitions 12 and 15 and byes false this gives "SubCompID In (12, 15) And
    // (ResultWon Is Not Null Or ResultLost Is Not Null) And RefID1 Is Not Null And RefID2 Is Not
    // Null".
    return QStringLiteral("SubCompID In (%1) And (ResultWon Is Not Null Or ResultLost Is Not Null)%2")
        .arg(ids.join(QStringLiteral(", ")),
             byes ? QString() : QStringLiteral(" And RefID1 Is Not Null And RefID2 Is Not Null"));
}

// The games of the competition that hold a result between two entrants.
int boardCountResults(CZorDoc* doc, long compID)
{
    const QString criteria = stageGamesCriteria(doc, compID, false);
    if (criteria.isEmpty())
        return 0;
    CMatchesSet games(doc, doc->GetDatabase());
    // The shared criteria accept a game with just one of the two values. The addition demands
    // both, so a half-entered result does not count here, although stageResultsBasis does list it.
    OpenWhere(games, criteria + QStringLiteral(" And ResultWon Is Not Null And ResultLost Is Not Null"));
    int n = 0;
    for (; !games.IsEOF(); games.MoveNext())
        ++n;
    return n;
}

// The stage's games called to a table: game -> its tables ("3" or "3/4").
QMap<long, QString> stageCalledGames(CZorDoc* doc, long compID)
{
    QMap<long, QString> called;
    const QStringList ids = stageSubCompetitions(doc, compID);
    if (ids.isEmpty())
        return called;
    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(games,
              QStringLiteral("SubCompID In (%1) And (Table1 Is Not Null Or Table2 Is Not Null)")
                  .arg(ids.join(QStringLiteral(", "))),
              QStringLiteral("ID"));
    for (; !games.IsEOF(); games.MoveNext()) {
        QStringList tables;
        // A null, zero or negative table number is skipped. Table1 = 3 with Table2 = 4 gives
        // "3/4", Table1 = 3 alone gives "3", and a game left with no table does not enter the map.
        for (const auto* t : {&games.m_Table1, &games.m_Table2})
            if (!games.IsFieldNull(t) && long(*t) > 0)
                tables << QString::number(long(*t));
        if (!tables.isEmpty())
            called.insert(games.m_ID, tables.join(u'/'));
    }
    return called;
}

// What a question about deleting the stage's results rests on: its games with their results, and its
// games called to a table (the question names those it deletes).
zor::kit::CQuestionBasis stageResultsBasis(CZorDoc* doc, long compID)
{
    // The lambda captures its arguments by value, so it can run again after this function has
    // returned. It builds one text from the stored games, and two readings are equal when their
    // texts are.
    return zor::kit::CQuestionBasis([doc, compID] {
        const QString criteria = stageGamesCriteria(doc, compID, true);
        if (criteria.isEmpty())
            return QString();
        CMatchesSet games(doc, doc->GetDatabase());
        // The fixed order by ID matters: without it the same games could come back in another
        // sequence and look like a change.
        OpenWhere(games, criteria, QStringLiteral("ID"));
        QStringList rows;
        for (; !games.IsEOF(); games.MoveNext()) {
            // -1 stands for a null value, which keeps "no value" apart from a stored 0. Game 7
            // with 3 won and nothing stored for lost becomes "7:3:-1".
            int won = -1;
            int lost = -1;
            if (!games.IsFieldNull(&games.m_ResultWon))
                won = games.m_ResultWon;
            if (!games.IsFieldNull(&games.m_ResultLost))
                lost = games.m_ResultLost;
            rows << QStringLiteral("%1:%2:%3")
                        .arg(QString::number(games.m_ID), QString::number(won), QString::number(lost));
        }
        const QMap<long, QString> called = stageCalledGames(doc, compID);
        // The "T" prefix separates table entries from result entries: game 7 called to tables 3
        // and 4 adds "T7:3/4". Moving a called game to another table therefore changes the text
        // too.
        for (auto it = called.constBegin(); it != called.constEnd(); ++it)
            rows << QStringLiteral("T%1:%2").arg(QString::number(it.key()), it.value());
        return rows.join(u',');
    });
}

// Entries changed at another computer since the load: named (or the competition gone) and the stage read again.
void tellEntriesChanged(CDrawBoard& board, const QString& gone, const QStringList& changed)
{
    AfxMessageBox(gone.isEmpty() ? zor::FormatString(IDS_DRAWVIEW_CHANGED_MEANWHILE, changed.join(u'\n')) : gone,
                  MB_OK | MB_ICONEXCLAMATION);
    // The mark is dropped before the reload, because the draw it stands for is about to be
    // replaced by the stored one.
    board.State().ForgetUnsaved();
    board.Refresh();
}

// The entrant list's first column title.
QString entrantsTitle(bool team)
{
    return zor::LoadString(team ? IDS_DRAWVIEW_TEAMS : IDS_TABLE_COMP_PARTICIPANTS);
}

}  // namespace

// Members are initialised in the order the class declares them. m_marks is built from the two
// lists and m_columns, so these must stay declared before it. HiddenColumns is a bit mask; without
// a stored value the region and district columns start hidden.
CDrawBoard::CDrawBoard(CZorDoc* doc, CViewBase* sender)
    : m_pDoc(doc), m_sender(sender), m_basis(doc),
      m_columns(unsigned(
          boardProfileInt("HiddenColumns", int(CDrawColumnChoice::kRegionBit | CDrawColumnChoice::kDistrictBit)))),
      m_marks(doc, m_entrants, m_positions, m_columns), m_areaColumns(*this)
{
    // Column 0 of both lists is made here once. ClearView deletes the columns behind it but keeps
    // this one, and SetListTitles just renames it.
    m_entrants.InsertColumn(0, entrantsTitle(IsTeamTourney()), IDrawList::AlignLeft, 150);
    m_positions.InsertColumn(0, PositionsTitle(), IDrawList::AlignLeft, 150);
    m_options.seedingMode = ReadSeedingMode(doc);
}

CDrawBoard::~CDrawBoard() = default;

bool CDrawBoard::IsTeamTourney() const
{
    return m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

bool CDrawBoard::IsGroupField() const
{
    return m_field && IsGroupFieldClass(m_stage.fieldClass);
}

QString CDrawBoard::PositionsTitle() const
{
    const QString title = zor::LoadString(IsTeamTourney() ? IDS_DRAWVIEW_DRAWN_TEAMS : IDS_DRAWVIEW_DRAWN);
    // The round is added for a Swiss stage with a field and a shown round above 0, in the form
    // "title, round 3". The text therefore depends on m_stage, m_field and m_state, and
    // SetListTitles has to run after any of them changes.
    if (IsSwissFieldClass(m_stage.fieldClass) && m_field && m_state.ShownRound() > 0)
        return QStringLiteral("%1, %2 %3")
            .arg(title, zor::LoadString(IDS_DRAWVIEW_ROUND), QString::number(m_state.ShownRound()));
    return title;
}

void CDrawBoard::SetListTitles()
{
    m_positions.SetColumnTitle(0, PositionsTitle());
    m_entrants.SetColumnTitle(0, entrantsTitle(IsTeamTourney()));
}

// --- Choosing ------------------------------------------------------------------------

QList<CompChoice> CDrawBoard::Competitions() const
{
    CCommonCompList list(m_pDoc);
    list.Fill();
    QList<CompChoice> out;
    for (const CCommonCompList::Group& g : list.Groups())
        out.append({g.name, g.ids});
    return out;
}

void CDrawBoard::AskUnsavedFirst()
{
    if (m_state.Unsaved() == UnsavedDraw::None)
        return;
    // The mark goes before the box opens. The box takes the activation from the view, and
    // OnDeactivate would otherwise put the same question a second time. TakeOver does not look at
    // the mark, so a "Yes" still works.
    m_state.ForgetUnsaved();
    if (AfxMessageBox(IDS_DRAWVIEW_UNSAVED, MB_YESNO | MB_ICONQUESTION) == IDYES)
        TakeOver();
}

bool CDrawBoard::SelectCompetition(const QList<long>& ids)
{
    m_commandsEnabled = true;
    // Must run before the IDs are reset below: a take-over started from here still needs the old
    // m_compID and its field.
    AskUnsavedFirst();
    m_compID = m_subCompID = 0;
    m_groupIndex = 0;
    m_state.ShowRounds(0, 0);
    m_stage = DrawStage();
    m_compIDs = ids;
    if (ids.isEmpty()) {
        ClearView();
        return false;
    }
    m_compID = ids.first();
    if (!LoadCompetition(kLoadAskRounds | kLoadReenterIfNotStarted)) {
        ClearView();
        return false;
    }
    // Applies to a Swiss stage without groups. It has to follow the load, which sets both the
    // field and the shown round asked about.
    if (m_stage.fieldClass == FieldClass::Swiss)
        if (auto* swiss = dynamic_cast<CSwitzerField*>(m_field.get()))
            m_state.MarkTakenOverRound(swiss->HasTakenOverResults(m_compID, m_state.ShownRound()));
    // Counts from the filled positions list, so it has to come after the load.
    m_state.CountPlacedSeeds(CountPlacedSeeds());
    return true;
}

QList<ComboEntry> CDrawBoard::GroupEntries() const
{
    QList<ComboEntry> out;
    if (m_compIDs.size() > 1) {
        CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
        for (long id : m_compIDs) {
            OpenWhere(comp, IdCriteria(id));
            if (!comp.IsEOF())
                out.append({CClassNames::GetPartCompName(comp.m_Name), id});
        }
        return out;
    }
    if (m_stage.fieldClass != FieldClass::SwissGroups || !m_compID)
        return out;
    // The entry for all groups comes first and carries the competition's ID, while the entries
    // after it carry sub-competition IDs. SelectGroup relies on this: index 0 leads to a
    // competition load, a higher index to a single group.
    out.append({zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS), m_compID});
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID), QStringLiteral("GroupNum"));
    for (; !subs.IsEOF(); subs.MoveNext())
        out.append({zor::FormatString(IDS_DRAWVIEW_GROUP_N, int(ValueOf(subs, subs.m_GroupNum))), subs.m_ID});
    return out;
}

int CDrawBoard::GroupSelection() const
{
    // For a grouped choice the index is the loaded competition's place in m_compIDs. -1 means
    // nothing is selected in the box.
    if (m_compIDs.size() > 1)
        return int(m_compIDs.indexOf(m_compID));
    return m_stage.fieldClass == FieldClass::SwissGroups ? m_groupIndex : -1;
}

bool CDrawBoard::SelectGroup(int index)
{
    const QList<ComboEntry> entries = GroupEntries();
    if (index < 0 || index >= entries.size())
        return false;
    m_commandsEnabled = true;
    AskUnsavedFirst();
    // One group of a Swiss stage: m_compID stays as it is and m_subCompID alone narrows the view.
    // The test on index keeps the entry for all groups out of this branch.
    if (m_compIDs.size() <= 1 && m_stage.fieldClass == FieldClass::SwissGroups && index > 0) {
        m_groupIndex = index;
        m_subCompID = entries[index].data;
        if (!LoadCompetition(kLoadWholeSwissGroup)) {
            ClearView();
            return false;
        }
        return true;
    }
    // Reached for a stage of a grouped choice and for the entry covering all groups. In both cases
    // the entry's data is a competition ID, so the group choice is reset first.
    m_groupIndex = 0;
    m_subCompID = 0;
    m_compID = entries[index].data;
    if (!LoadCompetition(kLoadReenterIfNotStarted)) {
        ClearView();
        return false;
    }
    m_state.CountPlacedSeeds(CountPlacedSeeds());
    return true;
}

// --- Loading ---------------------------------------------------------------------------

bool CDrawBoard::LoadCompetition(int flags)
{
    // The basis is read only once the stage has loaded completely. After a failure it is cleared,
    // so that no later comparison uses the entries of an earlier stage.
    const bool ok = loadStage(flags);
    if (ok)
        m_basis.Read(m_compID, m_field->Positions());
    else
        m_basis.Clear();
    return ok;
}

bool CDrawBoard::HoldsDrawNotTakenOver() const
{
    // The mark alone does not suffice: DeleteDraw clears it although the positions on the board
    // then differ from those loaded. Comparing the positions with the basis finds that case.
    return m_field && (m_state.Unsaved() != UnsavedDraw::None || m_basis.DrawnSince(m_field->Positions()));
}

void CDrawBoard::EntriesChanged()
{
    if (!m_compID || HoldsDrawNotTakenOver())
        return;
    if (!LoadCompetition(kLoadReenterIfNotStarted))
        ClearView();
}

bool CDrawBoard::loadStage(int flags)
{
    StageRequest request;
    request.compID = m_compID;
    request.subCompID = m_subCompID;
    request.flags = flags;
    request.shownRound = m_state.ShownRound();
    request.currentRound = m_state.CurrentRound();
    request.seedingMode = m_options.seedingMode;
    LoadedStage loaded;
    const bool ok = CStageLoader(m_pDoc, m_sender, m_columns, m_positions).Load(request, loaded);
    // -1 makes the next take-over of a group stage read the club option from the settings again
    // instead of using the value kept from before the conversion.
    if (loaded.playModeConverted)
        m_options.clubMatchFirst = -1;
    // The field, like the rounds below, is taken over even when the load failed, while m_stage
    // changes only after success. On false the two may not match, which is why the callers clear
    // the view.
    if (loaded.field) {
        // The former field goes when the new one is made.
        m_field = std::move(loaded.field);
        m_marks.ForgetClubs();
    }
    m_state.ShowRounds(loaded.shownRound, loaded.currentRound);
    if (!ok)
        return false;
    m_stage = loaded.stage;
    m_state.FollowField(m_field->IsEmpty());
    // The columns must exist before the lists are filled, because the cells are addressed through
    // the column indexes set up here.
    if (!m_field->SetupListColumns(&m_entrants, kEntrantList) ||
        !m_field->SetupListColumns(&m_positions, kPositionsList))
        return false;
    SetListTitles();
    RefillLists();
    // RefillLists restores the former selection where it can. After a load that would point at
    // rows of the previous stage, so it is removed again.
    m_entrants.Select(-1);
    m_positions.Select(-1);
    // This check can still fail the load after the lists have been filled; the caller then clears
    // them.
    return CStageLoader::CheckSeriesClubShare(m_pDoc, m_compID, m_stage, m_state.ShownRound(), *m_field);
}

void CDrawBoard::ClearView()
{
    m_compID = 0;
    m_subCompID = 0;
    m_compIDs.clear();
    m_field.reset();
    m_basis.Clear();
    m_entrants.RemoveAllItems();
    m_positions.RemoveAllItems();
    // Deleting from the last column down keeps the remaining indexes valid while the loop runs.
    // Column 0 is left standing.
    for (int c = m_entrants.GetColumnCount() - 1; c > 0; --c)
        m_entrants.DeleteColumn(c);
    for (int c = m_positions.GetColumnCount() - 1; c > 0; --c)
        m_positions.DeleteColumn(c);
    m_columns.HideFieldKinds();
    m_state.MarkEmpty();
    m_state.ForgetUnsaved();
    m_stage = DrawStage();
    m_state.ShowRounds(0, 0);
    // Comes last because the positions title is built from the field, the stage and the shown
    // round, all reset above.
    SetListTitles();
}

void CDrawBoard::refillPositions()
{
    m_positions.RemoveAllItems();
    if (!m_field)
        return;
    // An index below 0 means the column is not shown; the cell is then left out.
    const int posColumn = m_columns.GetColumnIndex(COL_POSITION, kPositionsList);
    const int groupColumn = m_columns.GetColumnIndex(COL_GROUP, kPositionsList);
    const QString bye = zor::LoadString(IDS_DRAWVIEW_BYE);
    for (int i = 0; i < m_field->GetPosCount(); ++i) {
        const FieldElem& p = m_field->Position(i);
        const int row = m_positions.InsertItem(i, p.participant == kJoker ? bye : QString());
        if (posColumn >= 0)
            m_positions.SetItemText(row, posColumn, QString::number(p.position));
        // A group number of 0 or less leaves the cell blank.
        if (groupColumn >= 0 && p.group > 0)
            m_positions.SetItemText(row, groupColumn, QString::number(p.group));
        // A positive participant gives the row ID 0 at this point, while 0 and negative values are
        // passed on unchanged. RefillLists runs FillQualifierList directly afterwards on these
        // prepared rows.
        m_positions.SetItemID(row, p.participant > 0 ? 0 : p.participant);
    }
}

void CDrawBoard::RefillLists()
{
    if (!m_field)
        return;
    // The entrant is remembered by ID, since filling and sorting move its row. The position is
    // remembered by row index, because the positions list is rebuilt in the field's own order.
    const long entrantSel = m_entrants.ID(m_entrants.Selected());
    const int positionSel = m_positions.Selected();
    refillPositions();
    m_field->FillQualifierList(&m_positions, m_subCompID);
    m_field->FillEntrantList(&m_entrants, m_subCompID);
    m_state.FollowField(m_field->IsEmpty());
    SortEntrantList();
    // Must follow the sort, as FindID returns the row the entrant has now. The marking comes after
    // both selections because it works from the selected row.
    m_entrants.Select(entrantSel ? m_entrants.FindID(entrantSel) : -1);
    m_positions.Select(positionSel);
    if (m_marks.GetMarkMode() != kMarkNone)
        m_marks.Remark();
}

int CDrawBoard::CountOpenEntrants() const
{
    int n = m_entrants.GetItemCount();
    // Ticked top players need no place, so they are taken off the count: 10 rows with 2 ticked
    // leave 8. TakeOver treats a result of 0 as a complete draw and creates the games.
    if (!m_stage.topPlayersQualified)
        return n;
    for (int r = 0; r < m_entrants.GetItemCount(); ++r)
        if (IsTopPlayerRow(r))
            --n;
    return n;
}

bool CDrawBoard::IsTopPlayerRow(int row) const
{
    if (!m_stage.topPlayersQualified)
        return false;
    const int c = const_cast<CDrawColumnChoice&>(m_columns).GetColumnIndex(COL_TOP_PLAYER, kEntrantList);
    // Without a shown top player column no row counts as ticked, and CountOpenEntrants then counts
    // it as open.
    return c >= 0 && m_entrants.IsChecked(row, c);
}

int CDrawBoard::CountPlacedSeeds() const
{
    // Seeds are counted from the text on display. With the seed column hidden the answer is 0,
    // whatever the field holds.
    const int c = const_cast<CDrawColumnChoice&>(m_columns).GetColumnIndex(COL_SEED, kPositionsList);
    if (c < 0)
        return 0;
    int n = 0;
    for (int r = 0; r < m_positions.GetItemCount(); ++r)
        if (!m_positions.Text(r, c).trimmed().isEmpty())
            ++n;
    return n;
}

// --- Commands ------------------------------------------------------------------------------

CommandState CDrawBoard::Commands() const
{
    // The board only collects the facts here and EnabledCommands decides from them. A rule that
    // needs something new must have it added to CommandInputs and filled in here.
    CommandInputs in;
    in.commandsEnabled = m_commandsEnabled;
    in.hasField = m_field != nullptr;
    in.entrantRows = m_entrants.GetItemCount() > 0;
    in.positionRows = m_positions.GetItemCount() > 0;
    in.drawEmpty = m_state.IsEmpty();
    in.hasParticipants = m_field && m_positions.GetItemCount() > 0;
    in.field = m_stage.fieldClass;
    in.shownRound = m_state.ShownRound();
    in.currentRound = m_state.CurrentRound();
    in.groupIndex = m_groupIndex;
    in.lowestRoundCount = m_stage.lowestRoundCount;
    in.groupsLevel = m_stage.groupsLevel;
    in.takenOverRound = m_state.TakenOverRound();
    in.fieldRound = CDrawBoardRounds::FieldRound(*this);
    return EnabledCommands(in);
}

void CDrawBoard::StartDraw()
{
    CDrawStart(*this).Run();
}

void CDrawBoard::TakeOver()
{
    // m_takingOver also stops a second take-over from starting while a box of the first one is
    // open.
    if (!m_field || m_takingOver)
        return;
    // A box of the take-over takes the activation from the view: leaving is not asked about meanwhile.
    const QScopedValueRollback<bool> busy(m_takingOver, true);
    // Counted once and used for both tries, so the kind of write cannot change between the
    // question and the second try.
    const int open = CountOpenEntrants();
    auto* group = dynamic_cast<CGroupField*>(m_field.get());
    // Checked only when no entrant is open, and before anything is written, so that a refusal
    // leaves both file and board as they were.
    if (group && m_stage.followUp && m_stage.takesOverResults && open == 0 && !group->CheckPrevGroupsKeptTogether()) {
        AfxMessageBox(IDS_DRAWVIEW_PREV_GROUPS_SPLIT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Entrants open and nothing placed: writing this state removes the stored draw. With some
    // entrants placed and others open it is false, and the places are saved without creating
    // games.
    const bool removeStored = open > 0 && m_state.IsEmpty();
    // The games and results a question names; its "Ja" holds only while the file still has them.
    zor::kit::CQuestionBasis results;
    if (removeStored && m_field->Competition().HasMatches(m_field->GetCompetition()) &&
        boardCountResults(m_pDoc, m_compID) > 0) {
        // Taking over an empty draw would delete every game and its result.
        results = stageResultsBasis(m_pDoc, m_compID);
        StageRow row;
        CStageLoader::ReadRow(m_pDoc, m_compID, row);
        if (AfxMessageBox(zor::FormatString(IDS_DRAWVIEW_DELETE_RESULTS, row.name),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
    }
    zor::WaitCursor wait;
    // The option is read when the first group stage is taken over and then kept. Any value below 0
    // means it has not been read yet.
    if (group) {
        if (m_options.clubMatchFirst < 0)
            m_options.clubMatchFirst = boardProfileInt("ClubMatchAtFirst", 1);
        group->SetClubMatchMode(m_options.clubMatchFirst);
    }
    QStringList changed;
    QString gone;
    LostGames lost;
    // Asked when the empty draw's question was (its "Ja" already lets the results go).
    bool lossAccepted = removeStored;
    TakeOverTry outcome = tryTakeOver(group, open, lossAccepted, results, changed, gone, lost);
    if (outcome == TakeOverTry::ResultsWouldGo) {
        // Asked with nothing open (no lock while the user reads); the basis is compared again on "Ja".
        // The games it deletes that stand at a table are named too: the director clears those tables.
        StageRow row;
        CStageLoader::ReadRow(m_pDoc, m_compID, row);
        const QString called = lost.called > 0 ? zor::FormatString(IDS_DRAWVIEW_REDRAW_CALLED, lost.called,
                                                                   lost.tables.join(QStringLiteral(", ")))
                                               : QString();
        if (AfxMessageBox(zor::FormatString(IDS_DRAWVIEW_REDRAW_RESULTS, row.name, lost.results, called),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        lossAccepted = true;
        // With lossAccepted set, this try first compares the stored games with those the question
        // was based on, and only then writes.
        outcome = tryTakeOver(group, open, lossAccepted, results, changed, gone, lost);
    }
    if (outcome == TakeOverTry::Refused)
        return;
    // A result typed or changed elsewhere while the question stood: told once (68428: the window shows what
    // is stored), so the board reads the stored draw again; the refused one is gone with the refusal.
    if (outcome == TakeOverTry::ResultsMoved) {
        m_state.ForgetUnsaved();
        Refresh();
        return;
    }
    if (!gone.isEmpty() || !changed.isEmpty()) {
        tellEntriesChanged(*this, gone, changed);
        return;
    }
    // The basis now describes what was just written, so HoldsDrawNotTakenOver no longer sees these
    // positions as a pending change.
    m_basis.Read(m_compID, m_field->Positions());
    // With entrants still open the mark stays, because the draw is not complete yet.
    if (open == 0)
        m_state.ForgetUnsaved();
    const int keptRound = m_state.ShownRound();
    // Shown round 0 moves on to round 1 once the draw is written. The board's state and the field
    // each keep a round, so both are set. This happens before SetListTitles, which puts the round
    // into the title.
    if (IsSwissFieldClass(m_stage.fieldClass) && m_state.ShownRound() == 0) {
        m_state.ShowRound(1);
        CSwitzerFieldProxy(m_stage.fieldClass == FieldClass::SwissGroups, m_field.get()).SetCurrentRound(1);
    }
    SetListTitles();
    if (IsSwissFieldClass(m_stage.fieldClass)) {
        if (keptRound > 0)
            m_state.ShowRound(keptRound);
        // The current round is worked out again now that the games have changed. qMax keeps it at
        // 1 or higher, so an answer of 0 becomes 1.
        m_state.SetCurrentRound(qMax(1, CDrawBoardRounds::CurrentRound(*this, true)));
    }
    RefillLists();
}

CDrawBoard::TakeOverTry CDrawBoard::tryTakeOver(CGroupField* group, int open, bool lossAccepted,
                                                zor::kit::CQuestionBasis& results, QStringList& changed, QString& gone,
                                                LostGames& lost)
{
    // Each return before Commit abandons the writes, as the transaction ends with this object.
    // That undoes the database but not the field in memory, which has to be put back separately.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    // A competition deleted meanwhile is named once, not each of its entrants.
    gone = m_basis.GoneText();
    if (gone.isEmpty())
        // Under the write lock: another computer may have changed the entries or the games since the load.
        changed = m_basis.Changes(positionsOfEntries());
    if (!gone.isEmpty() || !changed.isEmpty())
        return TakeOverTry::Changed;
    if (!lossAccepted)
        // What the question would name, read under the lock with the count it names.
        results = stageResultsBasis(m_pDoc, m_compID);
    else if (!zor::kit::HoldsInTransaction(trans, results))
        return TakeOverTry::ResultsMoved;
    // Both readings must be taken before the write, since the loss is the difference to the same
    // readings afterwards: 12 results before and 9 after give a loss of 3.
    const int resultsBefore = boardCountResults(m_pDoc, m_compID);
    const QMap<long, QString> calledBefore = stageCalledGames(m_pDoc, m_compID);
    // Entered anew elsewhere, the drawn entrants' rows may carry other IDs than when the draw was made.
    const QHash<long, long> moved = m_basis.RowsNow(positionsOfEntries());
    m_field->RenumberParticipants(moved);
    const auto moveBack = [&] {
        // The rollback does not reach the field's IDs, so the map is turned round: an entry 5 to 8
        // becomes 8 to 5. Without this a second try would start from row IDs that the file may not
        // hold.
        QHash<long, long> back;
        for (auto it = moved.constBegin(); it != moved.constEnd(); ++it)
            back.insert(it.value(), it.key());
        m_field->RenumberParticipants(back);
    };
    if (!writeTakeOver(group, open)) {
        moveBack();
        // The field told why; the draw stays on the board, unsaved.
        return TakeOverTry::Refused;
    }
    // The caller passes the same struct to both tries, so the counts of the first must not add up
    // with those of the second.
    lost = LostGames();
    lost.results = resultsBefore - boardCountResults(m_pDoc, m_compID);
    // A called game the draw deletes or writes anew (its row reused for another pairing) leaves its table.
    const QMap<long, QString> calledAfter = stageCalledGames(m_pDoc, m_compID);
    // value() gives an empty text for a game no longer in the map. A game at table "3" that is
    // deleted therefore differs and is counted, while one still at "3" is not. Games called only
    // afterwards play no part.
    for (auto it = calledBefore.constBegin(); it != calledBefore.constEnd(); ++it)
        if (calledAfter.value(it.key()) != it.value()) {
            ++lost.called;
            lost.tables << it.value();
        }
    // Only lost results lead to the question. Called games are named in it, but losing those alone
    // does not stop the write.
    if (lost.results > 0 && !lossAccepted) {
        // A new draw whose pairings differ would delete typed results without a word: rolled back, asked.
        moveBack();
        return TakeOverTry::ResultsWouldGo;
    }
    // Has to happen before Commit, since changes announced within a running write reach the others
    // with the commit.
    if (CDaoTransaction::Announced(m_pDoc->GetDatabase()) & hint::Competitions) {
        // New competitions: this view's boxes must hear of them as well.
        const CHintObject object(m_compID, 0);
        m_pDoc->AnnounceChange(hint::Competitions, &object, nullptr);
    }
    trans.Commit();
    return TakeOverTry::Written;
}

bool CDrawBoard::TellEntriesChanged()
{
    if (!m_field)
        return false;
    const QString gone = m_basis.GoneText();
    const QStringList changed = gone.isEmpty() ? m_basis.Changes(positionsOfEntries()) : QStringList();
    if (gone.isEmpty() && changed.isEmpty())
        return false;
    // This loads the stage again or clears the view. A caller that gets true must not go on using
    // a field pointer or row index taken before the call.
    tellEntriesChanged(*this, gone, changed);
    return true;
}

QList<FieldElem> CDrawBoard::positionsOfEntries() const
{
    // Works on a copy, so setting late entrants to 0 for the comparison leaves the field's own
    // positions alone.
    QList<FieldElem> positions = m_field->Positions();
    // A Swiss round's late entrants have no row yet: the round's games enter them (the basis
    // knows them as the class's entrants without a row, and names one that left).
    if (const auto* swiss = dynamic_cast<const CSwitzerField*>(m_field.get()))
        for (FieldElem& p : positions)
            for (const LateEntry& e : swiss->LateEntries())
                if (p.participant == e.id)
                    p.participant = 0;
    return positions;
}

bool CDrawBoard::writeTakeOver(CGroupField* group, int open)
{
    bool saved = true;
    // Places are saved first and games come second. The field's type decides which save runs; one
    // that matches no branch is saved without a check and leaves saved at true.
    if (group)
        saved = group->SavePositionsChecked();
    else if (auto* swiss = dynamic_cast<CSwitzerField*>(m_field.get()))
        // A later round writes no places; a pairing played before stops it.
        saved = swiss->GetCurrentRound() > 1 ? swiss->RoundGames().CheckRepeatedPairings(true)
                                             : swiss->SavePositionsChecked();
    else if (auto* ko = dynamic_cast<CKoField*>(m_field.get()))
        saved = ko->SavePositionsChecked();
    else
        m_field->SavePositions();
    // Stops before any game is touched; the caller then restores the field's IDs and lets the
    // transaction lapse.
    if (!saved)
        return false;
    if (open == 0) {
        // Places left empty in a complete draw become byes before the games are created, so that
        // CreateMatches finds every place filled.
        m_field->FillEmptyWithJokers();
        bool made = false;
        // Tested ahead of the group and Swiss branches, so a Swiss stage in groups uses its own
        // CreateMatches even where one of the other casts would succeed as well.
        if (auto* sg = dynamic_cast<CSwitzerGrpField*>(m_field.get()))
            made = sg->CreateMatches();
        else if (group)
            made = group->CreateMatches();
        else if (auto* swiss = dynamic_cast<CSwitzerField*>(m_field.get()))
            made = swiss->CreateMatches();
        else if (auto* ko = dynamic_cast<CKoField*>(m_field.get()))
            made = ko->CreateMatches();
        // Also reached when no branch matched the field's type: no games were made, so the
        // take-over must not be committed.
        if (!made)
            return false;
    } else if (m_state.IsEmpty()) {
        // Nothing is placed although entrants are open: the stored draw goes, along with its games
        // if there are any. A partly placed draw skips this branch and has only its places saved.
        m_field->ResetParticipants(true);
        if (m_field->Competition().HasMatches(m_field->GetCompetition()))
            m_field->DeleteDraw(true, QString());
        CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::Games | hint::Results);
    }
    // The tables' marks follow the games before the views hear of them.
    CMatchesAdminEx(m_pDoc).ReallocateAllTables();
    const CHintObject object(m_compID, 0);
    m_pDoc->AnnounceChange(hint::CompParticipants, &object, m_sender);
    return true;
}

void CDrawBoard::DeleteDraw()
{
    if (!m_field)
        return;
    auto* sg = dynamic_cast<CSwitzerGrpField*>(m_field.get());
    // With one Swiss group chosen only that group is emptied. Otherwise all positions are made
    // anew, a negative answer from ReadCompetition counting as 0.
    if (sg && m_groupIndex > 0)
        sg->ClearGroup(m_subCompID);
    else
        m_field->CreatePositions(qMax(0, m_field->ReadCompetition()));
    m_state.MarkEmpty();
    m_state.ForgetUnsaved();
    m_entrants.Select(-1);
    m_positions.Select(-1);
    RefillLists();
    // RefillLists sets the empty flag from the field again, so the flag is set once more after it.
    m_state.MarkEmpty();
}

void CDrawBoard::Refresh()
{
    if (!m_compID)
        return;
    if (IsSwissFieldClass(m_stage.fieldClass)) {
        // Worked out before the load, because loadStage hands the current round from m_state to
        // the loader.
        m_state.SetCurrentRound(qMax(1, CDrawBoardRounds::CurrentRound(*this, true)));
        CSwitzerFieldProxy(m_stage.fieldClass == FieldClass::SwissGroups, m_field.get())
            .SetCurrentRound(m_state.CurrentRound());
    }
    if (!LoadCompetition(kLoadReenter)) {
        ClearView();
        return;
    }
    m_state.CountPlacedSeeds(CountPlacedSeeds());
}

void CDrawBoard::OnDeactivate()
{
    // Asks only for the state Unsaved, whereas AskUnsavedFirst asks for anything but None. After a
    // "No" here, DeclineSaving changes the state, and the two tests are not interchangeable.
    if (m_state.Unsaved() != UnsavedDraw::Unsaved || m_takingOver)
        return;
    if (AfxMessageBox(IDS_DRAWVIEW_UNSAVED, MB_YESNO | MB_ICONQUESTION) == IDYES)
        TakeOver();
    else
        m_state.DeclineSaving();
}

void CDrawBoard::AnnounceChange(long hintWord)
{
    const CHintObject object(m_compID, 0);
    m_pDoc->AnnounceChange(hintWord, &object, m_sender);
}

// --- Sorting and marking --------------------------------------------------------------------

void CDrawBoard::SetSort(int key, int direction)
{
    m_sortKey = key;
    // Reduced to -1 or 1; a direction of 0 counts as ascending.
    m_sortDir = direction < 0 ? -1 : 1;
    SortEntrantList();
}

void CDrawBoard::ClickEntrantColumn(int column)
{
    const int kind = m_columns.KindAt(column, kEntrantList);
    if (kind < 0)
        return;
    // The key is chosen by the column's kind and not by its index, since indexes depend on which
    // columns are shown.
    ChooseKeyByColumn(kind, m_sortKey, m_sortDir);
    SortEntrantList();
}

void CDrawBoard::SortEntrantList()
{
    SortContext c;
    c.groupFirst = m_columns.IsShown(COL_GROUP, kEntrantList);
    c.followUp = m_stage.followUp;
    c.seedingMode = m_options.seedingMode;
    c.topPlayersQualified = m_stage.topPlayersQualified;
    // The level is passed on only for a mini championship; for other documents the sort gets 0.
    c.miniLevel = m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP ? m_pDoc->GetMiniChampLevel() : 0;
    c.columnCount = m_entrants.GetColumnCount();
    c.city = [](const QString& club) { return CClubsSet::DetCityName(club); };
    const int topColumn = m_columns.GetColumnIndex(COL_TOP_PLAYER, kEntrantList);
    QList<SortRow> rows;
    // A copy is needed because the rows are written back into the same list below; reading from
    // the list itself would fetch rows already overwritten.
    QList<CDrawRowList::Row> original = m_entrants.Rows();
    const long selected = m_entrants.ID(m_entrants.Selected());
    for (int r = 0; r < original.size(); ++r) {
        SortRow s;
        // Texts are collected by kind, so the comparison does not depend on the order or number of
        // shown columns.
        for (int kind = 0; kind < COL_KIND_COUNT; ++kind)
            s.text[kind] = TextOfKind(m_entrants, m_columns, kEntrantList, r, kind);
        s.topPlayer = topColumn >= 0 && original[r].checked.contains(topColumn);
        s.id = r;  // the row's index, to carry the whole row
        rows << s;
    }
    SortEntrants(rows, m_sortKey, m_sortDir, c);
    QList<CDrawRowList::Row>& target = m_entrants.Rows();
    // Whole rows move, including their ticks and IDs. If the sort returns the indexes 2, 0, 1, the
    // former third row comes first, followed by the first and the second.
    for (int r = 0; r < rows.size(); ++r)
        target[r] = original[int(rows[r].id)];
    m_entrants.Select(selected ? m_entrants.FindID(selected) : -1);
}

}  // namespace zor::drawview
