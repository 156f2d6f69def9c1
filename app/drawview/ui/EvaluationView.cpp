/*
 * Puts a draw on screen as two lists, entrants on the left and positions on the right, under a bar
 * with boxes for competition, group and round. The board made in OnInitialUpdate holds the state;
 * the widgets are a copy that ShowBoard rebuilds from it. Menu commands, buttons and drops go
 * through run(), which performs the board operation and then calls ShowBoard. Document changes
 * enter through OnUpdate, which may put them off until the view is activated. While ShowBoard
 * fills the lists, m_showing keeps their selection signals from being taken for user input.
 */
#include "drawview/ui/EvaluationView.h"
#include "kit/ui/MainFrameAccess.h"
#include "kit/ui/ViewActivation.h"
#include "ResourceIds.h"
#include "drawview/ui/EvaluationStepsDlg.h"

#include "drawview/ColumnWidths.h"
#include "drawview/DrawBoardOptions.h"
#include "drawview/DrawCommands.h"
#include "drawview/DrawBoardRounds.h"
#include "kit/ChoosePrompt.h"
#include "foundation/appbase/ZorLibApp.h"
#include "drawview/DrawSeeding.h"
#include "drawview/DrawSteps.h"
#include "drawview/GroupDivisionCommand.h"
#include "drawview/HandPlacing.h"
#include "drawview/OlderDrawCommands.h"

#include "drawfields/GroupQualifiers.h"
#include "drawfields/FieldTypes.h"

#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "print/PainterCanvas.h"
#include "ui/CommandGuard.h"
#include "ui/CommandRouter.h"
#include "ui/ListCtrl.h"
#include "ui/ResourceScript.h"
#include "stringids/drawview.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

using namespace zor::kit;
using namespace zor::draw;

namespace {

// The strip between the lists: half its width either side of the divider.
constexpr int kDividerHalf = 20;
// The lists and the divider strip both start 4 pixels below this height, in layoutChildren and in
// DividerRect.
constexpr int kBarHeight = 34;
// Fits the strip of 2 * 20 = 40 pixels between the lists with 6 pixels to spare on either side.
constexpr int kButtonSize = 28;
// Shared by showList and selectionChanged, so a mark looks the same after a full rebuild and after
// a mere change of selection.
const QColor kMarkColor(255, 255, 0);

}  // namespace

// There is no board yet while this runs. The connections made here are harmless until
// OnInitialUpdate creates one, because run() and selectionChanged return at once without a board.
CEvaluationView::CEvaluationView(QWidget* parent) : CView(parent), m_entrantList(this), m_positionList(this)
{
    setWindowTitle(zor::LoadString(IDS_DRAWVIEW_TITLE));
    m_bar = new QWidget(this);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(8, 4, 8, 4);
    m_compBox = new QComboBox(m_bar);
    m_compBox->setMinimumWidth(260);
    // The tooltip is what follows the first line break of the resource string; a string without a
    // break gives an empty tooltip.
    m_compBox->setToolTip(zor::LoadString(IDS_DRAWVIEW_COMBO_COMP).section(u'\n', 1));
    m_groupBox = new QComboBox(m_bar);
    m_groupBox->setMinimumWidth(180);
    m_groupBox->setEnabled(false);
    m_groupBox->setToolTip(zor::LoadString(IDS_DRAWVIEW_COMBO_GROUP).section(u'\n', 1));
    m_roundBox = new QComboBox(m_bar);
    m_roundBox->setMinimumWidth(130);
    m_roundBox->setToolTip(zor::LoadString(IDS_DRAWVIEW_COMBO_ROUND).section(u'\n', 1));
    m_roundBox->hide();
    row->addWidget(m_compBox);
    row->addWidget(m_groupBox);
    row->addWidget(m_roundBox);
    row->addStretch(1);

    // The filter sits on the list and on its viewport because Qt delivers mouse events to the
    // viewport but key presses to the list widget itself.
    for (CRepColorListCtrl* list : {&m_entrantList, &m_positionList}) {
        list->SetListener(this);
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
        list->hide();
    }
    m_placeButton = new QToolButton(this);
    m_placeButton->setArrowType(Qt::RightArrow);
    m_placeButton->setToolTip(zor::LoadString(IDS_DRAWVIEW_PLACE_TIP));
    m_backButton = new QToolButton(this);
    m_backButton->setArrowType(Qt::LeftArrow);
    m_backButton->setToolTip(zor::LoadString(IDS_DRAWVIEW_TAKEBACK_TIP));
    for (QToolButton* b : {m_placeButton, m_backButton}) {
        b->setFixedSize(kButtonSize, kButtonSize);
        b->setEnabled(false);
        b->hide();
    }
    connect(m_placeButton, &QToolButton::clicked, this,
            [this] { run([this] { CHandPlacing(*m_board).PlaceSelected(); }); });
    connect(m_backButton, &QToolButton::clicked, this,
            [this] { run([this] { CHandPlacing(*m_board).TakeBackSelected(); }); });
    // This signal also comes when code fills the list or sets its selection; selectionChanged
    // tells those cases apart by m_showing.
    connect(&m_entrantList, &CListCtrl::itemChanged, this,
            [this](const NMLISTVIEW&) { selectionChanged(kEntrantList); });
    connect(&m_positionList, &CListCtrl::itemChanged, this,
            [this](const NMLISTVIEW&) { selectionChanged(kPositionsList); });
    connect(&m_entrantList, &CListCtrl::columnClick, this, [this](const NMLISTVIEW& info) {
        run([this, column = info.iSubItem] { m_board->ClickEntrantColumn(column); });
    });
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so refilling
    // the boxes from code selects nothing on the board.
    connect(m_compBox, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index < 0 || index >= m_compIDs.size())
            return;
        run([this, index] {
            if (m_board->SelectCompetition(m_compIDs[index])) {
                fillGroupBox();
                fillRoundBox();
            } else {
                // When the board does not take the competition, the box goes back to "nothing
                // chosen" and the two dependent boxes are refilled from whatever the board now
                // holds.
                m_compBox->setCurrentIndex(-1);
                fillGroupBox();
                fillRoundBox();
            }
        });
    });
    connect(m_groupBox, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        run([this, index] {
            m_board->SelectGroup(index);
            fillRoundBox();
        });
    });
    connect(m_roundBox, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { run([this, index] { CDrawBoardRounds(*m_board).SelectRound(index); }); });
    mapCommands();
}

// The widths must be saved in this body, while the lists still exist with their columns; the
// members are destroyed only after it ends.
CEvaluationView::~CEvaluationView()
{
    if (m_board)
        SaveColumnWidths();
    // A corrected "GroupIndices" file is read again by the next draw.
    CGroupQualifiers::FreeGroupIndices();
    // The lists' last events while they are destroyed must not reach a half-destroyed view.
    for (CRepColorListCtrl* list : {&m_entrantList, &m_positionList}) {
        list->viewport()->removeEventFilter(this);
        list->removeEventFilter(this);
    }
}

// Null when the view's document is of another class, which adaptMenuToDocKind allows for.
CZorDoc* CEvaluationView::doc() const
{
    return qobject_cast<CZorDoc*>(GetDocument());
}

long CEvaluationView::SenderBit() const
{
    return hint::sender::Evaluation;
}

int CEvaluationView::OptionsPage() const
{
    return -1;
}

// Without a stored value the answer is true: updates for a hidden view then wait until it is
// activated.
bool CEvaluationView::readOptimizeUpdates()
{
    CRegistry reg;
    return reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1) != 0;
}

// The board has to come first, since filling the competition box and ShowBoard both read it.
void CEvaluationView::OnInitialUpdate()
{
    m_board = std::make_unique<CDrawBoard>(doc(), this);
    m_optimizeUpdates = readOptimizeUpdates();
    setWindowTitle(zor::LoadString(IDS_DRAWVIEW_TITLE));
    m_dividerPercent = 50;
    fillCompetitionBox();
    // Qt selects the first entry added to an empty combo box. This undoes that, so no competition
    // seems chosen before the user picks one.
    m_compBox->setCurrentIndex(-1);
    if (zor::CommandRouter* router = zor::CommandRouter::Main())
        if (const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_DRAWVIEW_COLUMNS)) {
            // Owned by the view as its Qt child. It stays null when there is no main router or
            // menu template, and ColumnPopupAt then offers no popup.
            m_columnMenu = new QMenu(this);
            router->FillMenu(m_columnMenu, t->items);
        }
    keepOlderCommands();
    adaptMenuToDocKind();
    ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
    ShowBoard();
}

// On activation the shared menu is adapted to this view and a postponed update is carried out; on
// deactivation the board is told and shown again.
void CEvaluationView::OnActivateView(bool activate)
{
    // A repeated report of the same state stops here, so neither branch runs twice in a row.
    if (m_active == activate)
        return;
    // Set before the postponed update runs: OnUpdate would otherwise still see an inactive view
    // and could put the same hint off again.
    m_active = activate;
    if (!m_board)
        return;
    if (activate) {
        // The menu actions belong to the main router, not to this view, so their visibility and
        // wording are set again at each activation.
        keepOlderCommands();
        adaptMenuToDocKind();
        if (m_pendingHint) {
            // The word is copied and the member cleared first, so the hint is used up before
            // OnUpdate works on it.
            const long word = m_pendingHint;
            m_pendingHint = 0;
            OnUpdate(nullptr, word, nullptr);
        }
    } else {
        // The question about an unsaved draw comes over the draw's own window.
        if (m_board->State().Unsaved() == UnsavedDraw::Unsaved)
            for (QWidget* w = parentWidget(); w; w = w->parentWidget())
                if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                    sub->raise();
                    break;
                }
        m_board->OnDeactivate();
        ShowBoard();
    }
}

// The word is a set of hint bits, with 0 for a full update. Settings and entries are brought up to
// date first, then the boxes, and ShowBoard comes last so that it draws the final state.
void CEvaluationView::OnUpdate(CViewBase*, long word, CObject*)
{
    if (!m_board)
        return;
    // Done before the update can be postponed, so that a hidden view does not keep outdated facts
    // either.
    m_board->FileFacts().Forget();
    // Compared with the whole mask, because a plain & would also be true if just some of its bits
    // were set.
    if ((word & hint::Options) && (word & hint::RebuildColumns) == hint::RebuildColumns)
        m_optimizeUpdates = readOptimizeUpdates();
    // Applies when the word is exactly this hint; combined with other bits it takes the long way
    // below. The widths are reset after ShowBoard because showList gives new columns their stored
    // widths.
    if (word == hint::RebuildColumns) {
        m_board->AreaColumns().ShowStandardColumns();
        ShowBoard();
        ResetColumnWidths();
        return;
    }
    // Bits missed while hidden are joined with |=, so several changes lead to one later update.
    // With the optimisation off the work is done now, and the pending word is cleared just below.
    // A word of 0 is not put off.
    if (word != 0 && !m_active && !isVisible()) {
        m_pendingHint |= word;
        if (m_optimizeUpdates)
            return;
    }
    m_pendingHint = 0;
    // The draw options (or the first update): the seeding mode and the club-match rule read again.
    const bool optionsChanged = (word & hint::SwissDrawStopped) && (word & hint::Options);
    if (word == 0 || optionsChanged)
        zor::RunCommand([&] { ReadBoardOptions(*m_board, optionsChanged); });  // the teams' rating writes
    if ((word & hint::sender::Clubs) && (word & hint::Options))
        m_board->AreaColumns().FederationChanged();
    const bool team = m_board->IsTeamTourney();
    // Entries of competitions changed on their own (a player's singles flag, a partner, the
    // waiting list) change the entrants as much as changed players do.
    const bool reload = (!team && (word & hint::Participants)) || (team && (word & hint::Teams)) ||
                        (word & (hint::SwissDrawStopped | hint::Clubs | hint::EntryNames | hint::CompParticipants));
    // The board learns of changed entries before the boxes are refilled and the lists are drawn
    // from it.
    if (reload)
        m_board->EntriesChanged();
    if (m_board->IsLoaded() && IsSwissFieldClass(m_board->Stage().fieldClass)) {
        if ((word & hint::SwissDrawStopped) && !(word & hint::Competitions))
            fillGroupBox();
        // The time plan moved rounds: the stage or group is chosen again.
        if ((word & hint::sender::TimePlan) && !(word & hint::Options)) {
            // A group box without a selection has index -1, which qMax turns into the first entry.
            m_board->SelectGroup(qMax(0, m_groupBox->currentIndex()));
            fillRoundBox();
        }
    }
    // Refilling the box loses its selection, so the loaded competition is looked up again by ID.
    // An entry can carry several IDs, hence contains(). If the competition has gone, or none was
    // loaded (ID 0), the index stays -1.
    if (word & hint::Competitions) {
        const long loaded = m_board->CompetitionID();
        fillCompetitionBox();
        int chosen = -1;
        for (int i = 0; i < m_compIDs.size(); ++i)
            if (loaded && m_compIDs[i].contains(loaded))
                chosen = i;
        m_compBox->setCurrentIndex(chosen);
        fillGroupBox();
    }
    ShowBoard();
}

// Ties each command ID to an operation and to a state handler. The state handlers test m_board
// themselves because they do not pass through run(), which does that test for the operations.
void CEvaluationView::mapCommands()
{
    // Both functions are copied into the handlers, since the arguments are gone by the time a
    // command is used.
    auto command = [this](unsigned id, std::function<void()> op, std::function<bool()> enabled) {
        MapCommand(id, [this, op] { run(op); });
        MapUpdate(id, [enabled](CCmdUI* ui) { ui->Enable(enabled()); });
    };
    command(
        ID_EV_START, [this] { m_board->StartDraw(); }, [this] { return m_board && m_board->Commands().start; });
    command(
        ID_EV_TAKE_OVER, [this] { m_board->TakeOver(); }, [this] { return m_board && m_board->Commands().takeOver; });
    command(
        ID_EV_DELETE, [this] { m_board->DeleteDraw(); }, [this] { return m_board && m_board->Commands().remove; });
    command(
        ID_EV_ROUND_COUNT,
        [this] {
            // The number of rounds decides the entries of the round box, so the box is refilled
            // after the command.
            CDrawBoardRounds(*m_board).RoundCount();
            fillRoundBox();
        },
        [this] { return m_board && m_board->Commands().roundCount; });
    command(
        ID_VIEW_REFRESH, [this] { m_board->Refresh(); }, [this] { return m_board && m_board->Commands().refresh; });
    // Shares the enabling condition of the normal start: both begin a draw of the loaded stage.
    command(
        ID_EV_STEP_BY_STEP, [this] { StepByStep(); }, [this] { return m_board && m_board->Commands().start; });
    command(
        ID_EV_GROUP_DIVISION, [this] { CGroupDivisionCommand(*m_board).Run(); },
        [this] { return m_board && m_board->CanDivideGroups(); });
    command(
        ID_EV_CREATE_SETTING_LIST, [this] { CDrawSeeding(*m_board).OpenSettingListDialog(); },
        [this] { return m_board && CDrawSeeding(*m_board).SeedingCommandState().create; });
    command(
        ID_EV_APPLY_SETTING_LIST, [this] { CDrawSeeding(*m_board).ApplySettingList(); },
        [this] { return m_board && CDrawSeeding(*m_board).SeedingCommandState().apply; });
    command(
        ID_EV_TOP_PLAYERS, [this] { CDrawSeeding(*m_board).TopPlayers(); },
        [this] { return m_board && CDrawSeeding(*m_board).SeedingCommandState().topPlayers; });
    command(
        ID_EV_SORT_NAMES, [this] { m_board->SetSort(kSortName, 1); },
        [this] { return m_board && m_board->Entrants().GetItemCount() > 0; });
    command(
        ID_EV_SORT_CLUBS, [this] { m_board->SetSort(kSortClub, 1); },
        [this] { return m_board && m_board->Entrants().GetItemCount() > 0; });
    // The sort commands also show a check mark. This handler sets the enabled state as well, so it
    // is complete without the one given to command() above.
    MapUpdate(ID_EV_SORT_NAMES, [this](CCmdUI* ui) {
        ui->Enable(m_board && m_board->Entrants().GetItemCount() > 0);
        ui->SetCheck(m_board && m_board->SortKeyValue() == kSortName);
    });
    MapUpdate(ID_EV_SORT_CLUBS, [this](CCmdUI* ui) {
        ui->Enable(m_board && m_board->Entrants().GetItemCount() > 0);
        ui->SetCheck(m_board && m_board->SortKeyValue() == kSortClub);
    });
    const std::pair<unsigned, int> marks[] = {
        {ID_EV_MARK_CLUB, kMarkClub}, {ID_EV_MARK_DISTRICT, kMarkDistrict}, {ID_EV_MARK_REGION, kMarkRegion}};
    for (const auto& [id, mode] : marks) {
        MapCommand(id, [this, mode] { run([this, mode] { m_board->Marks().SetMarkMode(mode); }); });
        // Marking needs rows in at least one list. District and region marks also need their
        // column to be shown in the entrant list.
        MapUpdate(id, [this, mode](CCmdUI* ui) {
            bool on = m_board && (m_board->Entrants().GetItemCount() > 0 || m_board->Positions().GetItemCount() > 0);
            if (on && mode == kMarkDistrict)
                on = m_board->Columns().IsShown(COL_DISTRICT, kEntrantList);
            if (on && mode == kMarkRegion)
                on = m_board->Columns().IsShown(COL_REGION, kEntrantList);
            ui->Enable(on);
            // The check mark follows the mode even when the command is disabled, for example after
            // the region column was hidden.
            ui->SetCheck(m_board && m_board->Marks().GetMarkMode() == mode);
        });
    }
    const std::pair<unsigned, int> areas[] = {{ID_PV_REGION, COL_REGION}, {ID_PV_DISTRICT, COL_DISTRICT}};
    for (const auto& [id, kind] : areas) {
        MapCommand(id, [this, kind] {
            run([this, kind] {
                // Toggles the column by its state in the entrant list. The set of hidden columns
                // is stored right after, not just when the view closes.
                m_board->AreaColumns().ShowAreaColumn(kind, !m_board->Columns().IsShown(kind, kEntrantList));
                CDrawColumnWidths::StoreHidden(m_board->Columns().Hidden(kEntrantList));
            });
        });
        MapUpdate(id, [this, kind](CCmdUI* ui) {
            // The region column can be switched whenever there is a board, the district column
            // only if the board reports districts.
            ui->Enable(m_board != nullptr && (kind != COL_DISTRICT || m_board->AreaColumns().HasDistricts()));
            ui->SetCheck(m_board && m_board->Columns().IsShown(kind, kEntrantList));
        });
    }
    // Unlike the toggles above, these commands can only hide, so they are enabled just while the
    // column is shown.
    const std::pair<unsigned, int> hides[] = {{ID_PV_REGION_HIDE, COL_REGION}, {ID_PV_DISTRICT_HIDE, COL_DISTRICT}};
    for (const auto& [id, kind] : hides) {
        MapCommand(id, [this, kind] {
            run([this, kind] {
                m_board->AreaColumns().ShowAreaColumn(kind, false);
                CDrawColumnWidths::StoreHidden(m_board->Columns().Hidden(kEntrantList));
            });
        });
        MapUpdate(id,
                  [this, kind](CCmdUI* ui) { ui->Enable(m_board && m_board->Columns().IsShown(kind, kEntrantList)); });
    }
    MapCommand(ID_VIEW_ALL_COLUMNS, [this] {
        run([this] {
            m_board->AreaColumns().ShowAllColumns();
            CDrawColumnWidths::StoreHidden(m_board->Columns().Hidden(kEntrantList));
        });
    });
    MapUpdate(ID_VIEW_ALL_COLUMNS, [this](CCmdUI* ui) {
        ui->Enable(m_board != nullptr);
        ui->SetCheck(m_board && m_board->AreaColumns().AllColumnsShown());
    });
    MapCommand(ID_VIEW_STANDARD_COLUMNS, [this] {
        run([this] {
            m_board->AreaColumns().ShowStandardColumns();
            CDrawColumnWidths::StoreHidden(m_board->Columns().Hidden(kEntrantList));
        });
    });
    MapUpdate(ID_VIEW_STANDARD_COLUMNS, [this](CCmdUI* ui) {
        ui->Enable(m_board != nullptr);
        ui->SetCheck(m_board && m_board->AreaColumns().StandardColumnsShown());
    });
    const auto anyRows = [this] {
        return m_board && (m_board->Entrants().GetItemCount() > 0 || m_board->Positions().GetItemCount() > 0);
    };
    // The three width commands bypass run(): they change the list widgets and not the board, and a
    // ShowBoard afterwards is not needed.
    MapCommand(ID_EV_EQUAL_WIDTHS, [this] { EqualColumnWidths(); });
    MapUpdate(ID_EV_EQUAL_WIDTHS, [anyRows](CCmdUI* ui) { ui->Enable(anyRows()); });
    MapCommand(ID_EV_FIT_NAMES, [this] { FitNameColumns(); });
    MapUpdate(ID_EV_FIT_NAMES, [anyRows](CCmdUI* ui) { ui->Enable(anyRows()); });
    MapCommand(ID_EV_RESET_WIDTHS, [this] { ResetColumnWidths(); });
    MapUpdate(ID_EV_RESET_WIDTHS, [anyRows](CCmdUI* ui) { ui->Enable(anyRows()); });

    using Older = COlderDrawCommands::OlderCommand;
    // Each entry asks COlderDrawCommands for the present state of one command, so text and
    // enabling are worked out anew at each menu update.
    const std::pair<unsigned, std::function<Older(const COlderDrawCommands&)>> older[] = {
        {ID_EV_OLD_DIRECT, [](const COlderDrawCommands& b) { return b.DirectQualifiersCommand(); }},
        {ID_EV_OLD_GROUP_WINNERS, [](const COlderDrawCommands& b) { return b.GroupWinnersCommand(); }},
        {ID_EV_OLD_RUNNERS_UP, [](const COlderDrawCommands& b) { return b.RunnersUpCommand(); }},
    };
    for (const auto& [id, state] : older)
        MapUpdate(id, [this, state = state](CCmdUI* ui) {
            // Without a board a default state is used. A text ID of 0 leaves the present menu
            // wording alone.
            const Older c = m_board ? state(COlderDrawCommands(*m_board)) : Older{};
            ui->Enable(c.enabled);
            if (c.text)
                ui->SetText(zor::LoadString(c.text));
        });
    MapCommand(ID_EV_OLD_DIRECT, [this] { run([this] { COlderDrawCommands(*m_board).PlaceDirectQualifiersNow(); }); });
    MapCommand(ID_EV_OLD_GROUP_WINNERS,
               [this] { run([this] { COlderDrawCommands(*m_board).PlaceGroupWinnersNow(); }); });
    MapCommand(ID_EV_OLD_RUNNERS_UP, [this] { run([this] { COlderDrawCommands(*m_board).PlaceRunnersUpNow(); }); });
}

// The older commands appear only if the registry value is exactly 1; a missing value counts as 0
// and hides them.
void CEvaluationView::keepOlderCommands()
{
    CRegistry reg;
    const bool keep =
        reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("DontRemoveOldMenuItems"), 0) == 1;
    if (zor::CommandRouter* router = zor::CommandRouter::Main())
        for (unsigned id : {ID_EV_OLD_DIRECT, ID_EV_OLD_GROUP_WINNERS, ID_EV_OLD_RUNNERS_UP})
            router->Action(id)->setVisible(keep);
}

// Swaps the club word and the town word in the marking command: a mini championship gets the town
// word, other documents the club word. A view without a document counts as "other".
void CEvaluationView::adaptMenuToDocKind()
{
    const bool mini = doc() && doc()->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    zor::kit::ApplyClubsCommand(doc(), mini);
    // The marking command keeps its action (its check mark follows the mode); only its word changes.
    if (zor::CommandRouter* router = zor::CommandRouter::Main()) {
        QAction* mark = router->Action(ID_EV_MARK_CLUB);
        QString text = mark->text();
        // Replaces the word inside the present text, so the rest of the wording stays. If the word
        // to replace is not there, the text stays equal and is not set again.
        text.replace(zor::LoadString(mini ? IDS_DRAWVIEW_CLUB_WORD : IDS_DRAWVIEW_TOWN_WORD),
                     zor::LoadString(mini ? IDS_DRAWVIEW_TOWN_WORD : IDS_DRAWVIEW_CLUB_WORD));
        if (text != mark->text())
            mark->setText(text);
    }
}

// Begin() supplies the plan; with kStepsNone no window opens. The dialog is modeless, so this
// returns while the steps are still to be run through onStep.
void CEvaluationView::StepByStep()
{
    const StepPlan plan = CDrawSteps(*m_board).Begin();
    if (plan.mode == kStepsNone)
        return;
    // Made at the first use and kept; later runs just get a new plan. The callback may hold "this"
    // because the view owns the dialog.
    if (!m_stepsDlg) {
        m_stepsDlg = std::make_unique<CEvaluationStepsDlg>(this);
        m_stepsDlg->onStep = [this](int mode, int step) {
            // The steps arrive after run() has long returned, so the board is redrawn here. That
            // happens before the answer goes back, so the lists already show the step when the
            // dialog ticks it.
            const int answer = CDrawSteps(*m_board).RunStep(mode, step);
            ShowBoard();
            return answer;
        };
    }
    m_stepsDlg->SetSteps(plan);
    m_stepsDlg->ShowSteps();
}

// The test for a board here is what lets the operations passed in use m_board without a test of
// their own.
void CEvaluationView::run(const std::function<void()>& operation)
{
    if (!m_board)
        return;
    // The board's commands, clicks and drops all pass here: a database error ends the operation with a
    // message, and the board shows what the file holds.
    zor::RunCommand(operation);
    ShowBoard();
}

// Chooses a competition by its exact text, as if picked in the box. False means that the text is
// unknown or that nothing was loaded.
bool CEvaluationView::ChooseCompetition(const QString& text)
{
    const int index = m_compBox->findText(text);
    if (index < 0)
        return false;
    m_compBox->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted by hand. The connected handler
    // runs before emit returns, which is why IsLoaded can be asked right after.
    emit m_compBox->activated(index);
    return m_board->IsLoaded();
}

// Box and m_compIDs are filled in step, since the box index is used as the index into the ID list.
// The caller must set the selection afterwards, because the first entry added becomes current.
void CEvaluationView::fillCompetitionBox()
{
    m_compBox->clear();
    m_compIDs.clear();
    for (const CompChoice& c : m_board->Competitions()) {
        m_compBox->addItem(c.text);
        m_compIDs << c.ids;
    }
}

// With nothing loaded the box ends up empty and disabled. Otherwise a negative group selection of
// the board is shown as the first entry.
void CEvaluationView::fillGroupBox()
{
    m_groupBox->clear();
    const QList<ComboEntry> entries = m_board->IsLoaded() ? m_board->GroupEntries() : QList<ComboEntry>();
    for (const ComboEntry& e : entries)
        m_groupBox->addItem(e.text);
    m_groupBox->setEnabled(!entries.isEmpty());
    m_groupBox->setCurrentIndex(entries.isEmpty() ? -1 : qMax(0, m_board->GroupSelection()));
}

// The box is hidden when there are no rounds to choose from.
void CEvaluationView::fillRoundBox()
{
    m_roundBox->clear();
    const QList<ComboEntry> entries =
        m_board->IsLoaded() ? CDrawBoardRounds(*m_board).RoundEntries() : QList<ComboEntry>();
    for (const ComboEntry& e : entries)
        m_roundBox->addItem(e.text);
    m_roundBox->setVisible(!entries.isEmpty());
    // The shown round is kept within the entries: with three entries, round index 5 selects 2 and
    // -1 selects 0. An empty list is left out because its upper bound would be -1.
    if (!entries.isEmpty())
        m_roundBox->setCurrentIndex(qBound(0, m_board->State().ShownRound(), int(entries.size()) - 1));
}

// Copies the board's rows into a list widget. Rows are replaced at each call, but columns only
// when their number or titles differ, so widths and order set by the user survive an ordinary
// refresh. Callers set m_showing, because filling and selecting raise change signals.
void CEvaluationView::showList(CRepColorListCtrl& list, const CDrawRowList& rows, int side)
{
    // Columns: rebuilt when they differ from the board's.
    bool same = list.GetColumnCount() == rows.GetColumnCount();
    for (int c = 0; same && c < rows.GetColumnCount(); ++c)
        same = list.GetColumnHeading(c) == rows.Columns()[c].title;
    if (!same) {
        // The widths the user gave survive the columns of the next stage.
        saveListWidths(list, side);
        // The columns may go only now: saving needed both their widths and the old m_kinds, which
        // is replaced further down.
        while (list.GetColumnCount() > 0)
            list.DeleteColumn(list.GetColumnCount() - 1);
        QList<int> kinds;
        for (int c = 0; c < rows.GetColumnCount(); ++c) {
            const CDrawRowList::Column& col = rows.Columns()[c];
            const int kind = m_board->Columns().KindAt(c, side);
            kinds << kind;
            const int format = col.align == IDrawList::AlignCenter  ? LVCFMT_CENTER
                               : col.align == IDrawList::AlignRight ? LVCFMT_RIGHT
                                                                    : LVCFMT_LEFT;
            // Narrow columns are at least as wide as their titles, unless the user chose a width.
            const int titleWidth = list.fontMetrics().horizontalAdvance(col.title) + 14;
            // Kinds of 0 or less have no stored width, so 0 stands for "none stored".
            const int stored = kind > 0 ? CDrawColumnWidths::Stored(side, kind) : 0;
            // Column 0 takes the board's width, as fitNameColumn sizes it later. Elsewhere a
            // stored width wins; without one, a column of 40 whose title measures 52 gets 52 + 14
            // = 66.
            list.InsertColumn(c, col.title, format,
                              c == 0 ? col.width : (stored > 0 ? stored : qMax(col.width, titleWidth)));
            if (col.editType == IDrawList::kEditCheckBox)
                list.SetEditType(c, unsigned(col.editType));
        }
        // Slot 1 belongs to the entrant list and slot 0 to the position list. The width functions,
        // ColumnPopupAt and the mouse handling rely on this to turn a column index into a kind.
        m_kinds[side == kEntrantList ? 1 : 0] = kinds;
        // Set after the loop, when the columns the order refers to exist.
        list.SetColumnOrderArray(m_board->Columns().DisplayOrder(side));
    }
    list.RemoveAllItems();
    for (int r = 0; r < rows.GetItemCount(); ++r) {
        const CDrawRowList::Row& row = rows.RowAt(r);
        // The further cells use the index that InsertItem returns. A row with fewer texts than
        // columns gives empty cells, since value() tolerates a missing index.
        const int at = list.InsertItem(r, row.texts.value(0));
        for (int c = 1; c < rows.GetColumnCount(); ++c)
            list.SetItemText(at, c, row.texts.value(c));
        list.SetItemID(at, row.id);
        for (int c : row.checked)
            list.SetItemChecked(at, c, true);
        for (int c : row.marked)
            list.SetBkColor(at, c, kMarkColor, false);
    }
    // A negative index means that the board has no selected row, and the refilled list then has
    // none either.
    if (rows.Selected() >= 0)
        list.SetItemState(rows.Selected(), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CEvaluationView::fitNameColumn(CRepColorListCtrl& list)
{
    // The name column takes the room the others leave.
    if (list.GetColumnCount() == 0)
        return;
    int others = 0;
    for (int c = 1; c < list.GetColumnCount(); ++c)
        others += list.GetColumnWidth(c);
    // With a viewport of 500 and 200 taken by the other columns, the name column gets 500 - 200 -
    // 4 = 296. It does not go below 150, however little room is left.
    list.SetColumnWidth(0, qMax(150, list.viewport()->width() - others - 4));
}

void CEvaluationView::FitNameColumns()
{
    fitNameColumn(m_entrantList);
    fitNameColumn(m_positionList);
}

// Starts at column 1 because the name column's width is computed, not chosen. Widths are stored by
// kind, so they find their column again in another stage; columns without a positive kind are
// skipped.
void CEvaluationView::saveListWidths(CRepColorListCtrl& list, int side)
{
    const QList<int>& kinds = m_kinds[side == kEntrantList ? 1 : 0];
    for (int c = 1; c < list.GetColumnCount() && c < kinds.size(); ++c)
        if (kinds[c] > 0)
            CDrawColumnWidths::Store(side, kinds[c], list.GetColumnWidth(c));
}

void CEvaluationView::SaveColumnWidths()
{
    saveListWidths(m_entrantList, kEntrantList);
    saveListWidths(m_positionList, kPositionsList);
    if (m_board)
        CDrawColumnWidths::StoreHidden(m_board->Columns().Hidden(kEntrantList));
}

// Gives columns of the same kind the same width in both lists.
void CEvaluationView::EqualColumnWidths()
{
    // From the position list when it has the focus or the entrant list is empty.
    const bool fromPositions = m_positionList.hasFocus() || m_entrantList.GetItemCount() == 0;
    CRepColorListCtrl& from = fromPositions ? m_positionList : m_entrantList;
    CRepColorListCtrl& to = fromPositions ? m_entrantList : m_positionList;
    const QList<int>& fromKinds = m_kinds[fromPositions ? 0 : 1];
    const QList<int>& toKinds = m_kinds[fromPositions ? 1 : 0];
    for (int c = 1; c < from.GetColumnCount() && c < fromKinds.size(); ++c) {
        // Matched by kind, since the same kind can stand at different places in the two lists. The
        // test at > 0 rejects both -1 for "not found" and the name column at 0.
        const int at = toKinds.indexOf(fromKinds[c]);
        if (at > 0 && at < to.GetColumnCount())
            to.SetColumnWidth(at, from.GetColumnWidth(c));
    }
    // The other columns changed, so the room left for the names has to be worked out again.
    FitNameColumns();
}

// Changes the widths on screen; the stored ones are replaced when saveListWidths next runs.
void CEvaluationView::ResetColumnWidths()
{
    for (int side : {kEntrantList, kPositionsList}) {
        CRepColorListCtrl& list = side == kEntrantList ? m_entrantList : m_positionList;
        const QList<int>& kinds = m_kinds[side == kEntrantList ? 1 : 0];
        for (int c = 1; c < list.GetColumnCount() && c < kinds.size(); ++c)
            list.SetColumnWidth(c, CDrawColumnWidths::DefaultWidth(kinds[c]));
    }
    FitNameColumns();
}

// Returns the popup for the column under a point in viewport coordinates, or null if the point
// hits no row or the column is neither region nor district.
QMenu* CEvaluationView::ColumnPopupAt(int side, const QPoint& point)
{
    CRepColorListCtrl& list = side == kEntrantList ? m_entrantList : m_positionList;
    int column = -1;
    if (!m_columnMenu || list.Geometry().SubItemHitTest(point, &column) < 0)
        return nullptr;
    // An index without a known kind gives -1 and so no popup.
    const int kind = m_kinds[side == kEntrantList ? 1 : 0].value(column, -1);
    // The menu holds one popup per area column: region first, then district.
    const int popup = kind == COL_REGION ? 0 : kind == COL_DISTRICT ? 1 : -1;
    const QList<QAction*> popups = m_columnMenu->actions();
    if (popup < 0 || popup >= popups.size() || !popups[popup]->menu())
        return nullptr;
    return popups[popup]->menu();
}

// Must agree with the gap that layoutChildren leaves: at a width of 1000 and 50 percent the middle
// is 500 and the strip runs from 480 for 40 pixels. The height is kept from going negative in a
// very low window.
QRect CEvaluationView::DividerRect() const
{
    const int middle = width() * m_dividerPercent / 100;
    const int top = kBarHeight + 4;
    return QRect(middle - kDividerHalf, top, 2 * kDividerHalf, qMax(0, height() - top - 10));
}

// Starts moving the divider on a plain left click in the strip while a draw is loaded; other
// clicks go to the base class.
void CEvaluationView::mousePressEvent(QMouseEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    if (event->button() == Qt::LeftButton && plain && m_board && m_board->IsLoaded() &&
        DividerRect().contains(event->position().toPoint())) {
        m_dividerDrag = true;
        setCursor(Qt::SplitHCursor);
        event->accept();
        return;
    }
    CView::mousePressEvent(event);
}

void CEvaluationView::mouseMoveEvent(QMouseEvent* event)
{
    // The width test also protects the division below.
    if (!m_dividerDrag || width() <= 0) {
        CView::mouseMoveEvent(event);
        return;
    }
    // A mouse held beyond the view's edge puts the divider at that edge.
    const int x = qBound(0, int(event->position().x()), width());
    // Half the width is added to round to the nearest percent: x = 333 of 800 gives (33300 + 400)
    // / 800 = 42. Kept as a percentage, the divider holds its proportion when the window is
    // resized.
    m_dividerPercent = (x * 100 + width() / 2) / width();
    layoutChildren();
    FitNameColumns();
}

void CEvaluationView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dividerDrag) {
        CView::mouseReleaseEvent(event);
        return;
    }
    m_dividerDrag = false;
    unsetCursor();
}

// Brings the whole view in line with the board. It can be called at any time, as it does nothing
// without a board.
void CEvaluationView::ShowBoard()
{
    if (!m_board)
        return;
    // Stays set until the lists are filled and laid out, so that selectionChanged does not write
    // the half-filled state back to the board.
    m_showing = true;
    const bool loaded = m_board->IsLoaded();
    showList(m_entrantList, m_board->Entrants(), kEntrantList);
    showList(m_positionList, m_board->Positions(), kPositionsList);
    for (QWidget* w : std::initializer_list<QWidget*>{&m_entrantList, &m_positionList, m_placeButton, m_backButton})
        w->setVisible(loaded);
    // If the board has no competition any more, the box must not go on naming one.
    if (!loaded && m_compBox->currentIndex() >= 0 && !m_board->CompetitionID())
        m_compBox->setCurrentIndex(-1);
    updateButtons();
    layoutChildren();
    // The lists' widths are known only now: hidden until a competition was
    // chosen, they had no width of their own before.
    FitNameColumns();
    m_showing = false;
    // paintEvent draws the prompt or leaves it out depending on whether a draw is loaded, so the
    // background is repainted too.
    update();
}

// Expects a board; both callers have tested for one.
void CEvaluationView::updateButtons()
{
    m_placeButton->setEnabled(CHandPlacing(*m_board).CanPlace());
    m_backButton->setEnabled(CHandPlacing(*m_board).CanTakeBack());
}

// Carries a selection made by the user over to the board, then refreshes what depends on it: the
// marks and the two buttons.
void CEvaluationView::selectionChanged(int side)
{
    if (m_showing || !m_board)
        return;
    CRepColorListCtrl& list = side == kEntrantList ? m_entrantList : m_positionList;
    CDrawRowList& rows = side == kEntrantList ? m_board->Entrants() : m_board->Positions();
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    // Ends changes that leave the selected row as it was. A row of -1, for no selection, is passed
    // on like any other.
    if (row == rows.Selected())
        return;
    rows.Select(row);
    // The marks are worked out again for the new selection. Cells are recoloured in place, because
    // a full showList would delete the rows while the list is still reporting the change.
    if (m_board->Marks().GetMarkMode() != kMarkNone) {
        m_board->Marks().Remark();
        m_showing = true;
        for (CRepColorListCtrl* l : {&m_entrantList, &m_positionList}) {
            const CDrawRowList& data = l == &m_entrantList ? m_board->Entrants() : m_board->Positions();
            for (int r = 0; r < data.GetItemCount(); ++r)
                for (int c = 0; c < data.GetColumnCount(); ++c) {
                    // Cells that are no longer marked must lose their colour explicitly, as the
                    // rows are not rebuilt here.
                    if (data.RowAt(r).marked.contains(c))
                        l->SetBkColor(r, c, kMarkColor, false);
                    else
                        l->DeleteBkColor(r, c, false);
                }
            l->viewport()->update();
        }
        m_showing = false;
    }
    updateButtons();
}

// Queued, because taking back ends in ShowBoard, which removes the rows; that has to wait until
// the list has finished its own delete handling.
void CEvaluationView::OnBeginDelete(CRepListCtrl* list)
{
    if (list == &m_positionList && m_board)
        QMetaObject::invokeMethod(
            this, [this] { run([this] { CHandPlacing(*m_board).TakeBackSelected(); }); }, Qt::QueuedConnection);
}

int CEvaluationView::OnQueryDelete(CRepListCtrl*, int, long)
{
    return 2;  // rows leave the lists only through the draw
}

// At a width of 1000 and 50 percent the entrant list runs from 10 to 480 and the position list
// from 520 to 990. The 20s here correspond to kDividerHalf and must change together with it. The
// lower limit of 50 keeps the sizes positive in a tiny window.
void CEvaluationView::layoutChildren()
{
    const int w = width();
    const int h = height();
    m_bar->setGeometry(0, 0, w, kBarHeight);
    const int middle = w * m_dividerPercent / 100;
    const int top = kBarHeight + 4;
    m_entrantList.setGeometry(10, top, qMax(50, middle - 20 - 10), qMax(50, h - top - 10));
    m_positionList.setGeometry(middle + 20, top, qMax(50, w - 10 - middle - 20), qMax(50, h - top - 10));
    // The two buttons stand one above the other around the middle of the list area: the upper ends
    // 4 pixels above it, the lower starts 4 below.
    const int y = top + (h - top) / 2 - kButtonSize - 4;
    m_placeButton->move(middle - kButtonSize / 2, y);
    m_backButton->move(middle - kButtonSize / 2, y + kButtonSize + 8);
}

// The name columns depend on the list widths, so they are fitted after the layout. Before there is
// a board the lists have no columns to fit.
void CEvaluationView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    layoutChildren();
    if (m_board)
        FitNameColumns();
}

// Adds the prompt to choose a competition, as long as no draw is loaded.
void CEvaluationView::paintEvent(QPaintEvent* event)
{
    CView::paintEvent(event);
    if (m_board && m_board->IsLoaded())
        return;
    QPainter painter(this);
    zor::canvas::CPainterCanvas canvas(painter);
    const CZorLibApp* app = GetZorLibApp();
    if (!app || !app->GetChildFramesMaximized()) {
        zor::kit::DrawCentredPrompt(canvas, rect(), zor::kit::ChoosePromptText());
        return;
    }
    // Maximised: an arrow points up at the competition box, the text below it.
    zor::kit::PromptPlace place;
    // The box's geometry is relative to the bar, so the bar's own offset is added to get view
    // coordinates.
    place.arrowX = m_compBox->geometry().center().x() + m_bar->x();
    place.top = kBarHeight;
    zor::kit::DrawChoosePrompt(canvas, place, zor::kit::ChoosePromptText());
}

// Handles the Delete key, the column popups, the tick boxes and dragging for both lists. Returning
// true keeps an event from the list; what is passed to the base class still reaches the list's
// normal handling.
bool CEvaluationView::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_board)
        return CView::eventFilter(watched, event);
    const bool fromEntrants = watched == m_entrantList.viewport();
    const bool fromPositions = watched == m_positionList.viewport();
    if (event->type() == QEvent::KeyPress && watched == &m_positionList &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // The key press is consumed, so the list does not start its own deletion as well.
        run([this] { CHandPlacing(*m_board).TakeBackSelected(); });
        return true;
    }
    if (!fromEntrants && !fromPositions)
        return CView::eventFilter(watched, event);
    CRepColorListCtrl& list = fromEntrants ? m_entrantList : m_positionList;
    if (event->type() == QEvent::ContextMenu) {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->pos();
        if (QMenu* popup = ColumnPopupAt(fromEntrants ? kEntrantList : kPositionsList, at))
            zor::kit::ExecViewPopup(popup, list.viewport()->mapToGlobal(at), this);
        // Consumed even without a popup, so a right click elsewhere in the list opens no other
        // menu.
        return true;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return CView::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && fromEntrants) {
            // A click on a "Top-Spieler" box ticks or unticks the entrant at once.
            int column = -1;
            const int row = list.Geometry().SubItemHitTest(mouse->position().toPoint(), &column);
            // Slot 1 holds the entrant list's kinds. The click is consumed, so it neither changes
            // the selection nor prepares a drag.
            if (row >= 0 && m_kinds[1].value(column, -1) == COL_TOP_PLAYER) {
                const bool ticked = list.IsItemChecked(row, column);
                run([this, row, ticked] { CDrawSeeding(*m_board).TickTopPlayer(row, !ticked); });
                return true;
            }
        }
        if (mouse->button() == Qt::LeftButton) {
            const int row = list.Geometry().HitTest(mouse->position().toPoint());
            const int side = fromEntrants ? kEntrantList : kPositionsList;
            // A press just notes a possible drag; -1 means that this row cannot be dragged. The
            // event still goes on to the list, which selects the row as usual.
            m_dragSide = CHandPlacing(*m_board).CanDrag(side, row) ? side : -1;
            m_dragRow = row;
            // Kept in screen coordinates, because the drag may end over the other list.
            m_dragStart = mouse->globalPosition().toPoint();
            m_dragging = false;
        }
        break;
    case QEvent::MouseMove:
        // A drag starts after the platform's minimum distance, counted as horizontal plus vertical
        // movement: with a limit of 10, 6 across and 4 down are enough. Smaller movements remain a
        // click.
        if (m_dragSide >= 0 && (mouse->buttons() & Qt::LeftButton) && !m_dragging &&
            (mouse->globalPosition().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
        }
        // Moves during a drag are kept from the list, which could otherwise take them for a change
        // of selection.
        if (m_dragging)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            // Override cursors are stacked in Qt, so the one set at the start of the drag is
            // removed exactly once, wherever the mouse is released.
            QApplication::restoreOverrideCursor();
            m_dragging = false;
            const QPoint global = mouse->globalPosition().toPoint();
            // Qt sends the release to the viewport where the button went down, even over the other
            // list. The target is therefore found from the screen position.
            const QPoint inPositions = m_positionList.viewport()->mapFromGlobal(global);
            const QPoint inEntrants = m_entrantList.viewport()->mapFromGlobal(global);
            // Side and row are copied and the drag state is cleared before an operation runs,
            // since that operation rebuilds the lists.
            const int side = m_dragSide;
            const int from = m_dragRow;
            m_dragSide = -1;
            if (m_positionList.viewport()->rect().contains(inPositions)) {
                const int to = m_positionList.Geometry().HitTest(inPositions);
                // A release below the last row has no target. A position dropped on itself is
                // ignored, while an entrant in row 3 may go to position 3, as these are rows of
                // different lists.
                if (to >= 0 && !(side == kPositionsList && to == from))
                    run([this, side, from, to] {
                        if (side == kEntrantList)
                            CHandPlacing(*m_board).DropEntrant(from, to);
                        else
                            CHandPlacing(*m_board).ExchangePositions(from, to);
                    });
            } else if (side == kPositionsList && m_entrantList.viewport()->rect().contains(inEntrants)) {
                // The target row does not matter here: dropping a position anywhere in the entrant
                // list has the same effect.
                run([this, from] { CHandPlacing(*m_board).DropPositionOnEntrants(from); });
            }
            return true;
        }
        // A release without a drag also drops the noted row, so a later move cannot start from it.
        m_dragSide = -1;
        break;
    default: break;
    }
    return CView::eventFilter(watched, event);
}
