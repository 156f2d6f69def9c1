/*
 * Shows one competition's draw sheet, chosen by boxes for competition, sub-competition and round.
 * A choice leads to loadPlan, which reads the sheet into m_data unless the sheet read last is
 * still current; updateSheetSize then lays it out in m_sheetLayout, which painting and mouse
 * clicks use. A chosen round puts a list of pairings in the sheet's place: while m_pairings
 * exists, drawing and hit tests go to it. Update hints for a hidden window are collected and
 * applied on activation. Before OnInitialUpdate has run, hints and resizes leave the sheet alone.
 */
#include "drawsheets/ui/MatchPlanDisplayView.h"
#include "kit/ui/ViewActivation.h"
#include "kit/ui/PendingUpdateView.h"
#include "kit/ui/ViewToolBar.h"
#include "drawsheets/ui/MatchPlanPrint.h"
#include "drawsheets/ui/MatchPlanPrinting.h"
#include "drawsheets/ui/MatchPlanSimulation.h"
#include "drawsheets/ui/MatchPlanViewCommands.h"

#include "drawsheets/DocSimulationEngine.h"
#include "drawsheets/LayoutCheck.h"
#include "drawsheets/MatchplanConfig.h"
#include "drawsheets/MatchPlanLoader.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetOptions.h"
#include "drawsheets/SheetOverview.h"
#include "drawsheets/SheetPainter.h"
#include "drawsheets/SheetRounds.h"
#include "drawsheets/ui/ParticipantInfoDlg.h"
#include "players/ui/ShowPlayerDlg.h"

#include "competitions/CommonCompList.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "docview/CmdUI.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/EntryName.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "games/CompChoiceRequest.h"
#include "games/GamePrinting.h"
#include "games/print/ui/MatchSheetPrint.h"
#include "games/print/ui/MatchesPrint.h"
#include "games/print/ui/RefereePaperPrint.h"
#include "kit/ChoosePrompt.h"
#include "kit/PrintFunctions.h"
#include "printing/ui/ViewPrinting.h"
#include "foundation/appbase/ZorLibApp.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/KoFieldSize.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ValueRequests.h"
#include "kit/ui/MainFrameAccess.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "print/PainterCanvas.h"
#include "strings/Sprintf.h"
#include "stringids/dialogs.h"
#include "stringids/drawview.h"
#include "stringids/gamecmds.h"
#include "stringids/matchplanview.h"
#include "stringids/printlists.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"
#include "ui/MDIFrameWnd.h"
#include "ui/ResourceScript.h"

#include "ResourceIds.h"
#include "foundation/names/ClassNames.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include "strings/StringUtil.h"

using namespace zor::drawsheets;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;
using zor::matchadmin::ValueOr;

namespace {

const QString kSection = QStringLiteral("ViewMatchPlan");
// Pixels around an exposed area that are painted too.
constexpr int kPaintMargin = 16;

// A stored size of 2 or less is no size.
int mpvStoredSize(const char* key)
{
    CRegistry reg;
    const int value = int(reg.GetProfileInt(kSection, QString::fromLatin1(key), 100));
    return value <= 2 ? 100 : value;
}

// What lies under a point: on the pairings, their names and games, which
// resolve to the same entries and games as the sheet's.
SheetHit mpvHitTest(const CSheetLayout& layout, const CMatchPlanData& data, const CMatchesPrint* pairings, QPoint at)
{
    if (!pairings)
        return HitTestSheet(layout, data, at);
    SheetHit hit;
    long participant = 0;
    long game = 0;
    if (pairings->HitTest(at, participant, game)) {
        // A participant goes before a game when the list reports both.
        hit.kind = participant ? SheetHit::Participant : SheetHit::Game;
        hit.id = participant ? participant : game;
    }
    return hit;
}

}  // namespace

CMatchPlanDisplayView::CMatchPlanDisplayView(QWidget* parent) : CView(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Until the program window takes the bar in, it stands at the top of the view.
    m_chooserBar = new QToolBar(this);
    m_chooserBar->setObjectName(QStringLiteral("MatchPlanChooserBar"));
    m_chooserBar->setWindowTitle(zor::LoadString(IDS_OPTIONS_TAB_MATCHPLAN));
    m_chooserBar->setMovable(false);
    // The boxes sit in a plain widget, so the round box shows and hides by itself.
    auto* boxes = new QWidget(m_chooserBar);
    auto* bar = new QHBoxLayout(boxes);
    bar->setContentsMargins(4, 1, 4, 1);
    m_compBox = new QComboBox(this);
    m_compBox->setObjectName(QStringLiteral("MatchPlanCompetitions"));
    m_compBox->setMinimumWidth(230);
    m_subBox = new QComboBox(this);
    m_subBox->setObjectName(QStringLiteral("MatchPlanSubCompetitions"));
    m_subBox->setMinimumWidth(120);
    m_subBox->setEnabled(false);
    m_roundBox = new QComboBox(this);
    m_roundBox->setObjectName(QStringLiteral("MatchPlanRounds"));
    m_roundBox->setMinimumWidth(120);
    m_roundBox->setVisible(false);
    zor::kit::SetBarTips(m_compBox, IDS_MPV_COMP_TIP);
    zor::kit::SetBarTips(m_subBox, IDS_MPV_SUB_TIP);
    zor::kit::SetBarTips(m_roundBox, IDS_MPV_ROUND_TIP);
    bar->addWidget(m_compBox);
    bar->addWidget(m_subBox);
    bar->addWidget(m_roundBox);
    m_chooserBar->addWidget(boxes);
    layout->addWidget(m_chooserBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("MatchPlanScroll"));
    m_scroll->setBackgroundRole(QPalette::Base);
    m_sheet = new QWidget;
    m_sheet->setObjectName(QStringLiteral("MatchPlanSheet"));
    // paintSheet fills the whole sheet with white itself, so Qt need not erase it first. Without
    // that fill old pixels would remain.
    m_sheet->setAttribute(Qt::WA_OpaquePaintEvent);
    // The sheet is a plain QWidget; its paint and mouse press events are handled in eventFilter.
    m_sheet->installEventFilter(this);
    m_scroll->setWidget(m_sheet);
    // If the scroll area resized its widget, it would override the size that updateSheetSize works
    // out.
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll, 1);

    // QComboBox sends activated for the user's choice but not for setCurrentIndex, so code here
    // can set an entry without starting a load.
    connect(m_compBox, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseGroup(i); });
    connect(m_subBox, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseSubCompetition(i); });
    connect(m_roundBox, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseRound(i); });
    const zor::kit::CommandMap map{
        [this](unsigned id, std::function<void()> handler) { MapCommand(id, std::move(handler)); },
        [this](unsigned id, std::function<void(CCmdUI*)> state) { MapUpdate(id, std::move(state)); }};
    // Built before the commands, which are given a reference to it.
    m_printing = std::make_unique<CMatchPlanPrinting>(*this, map);
    m_commands = std::make_unique<CMatchPlanViewCommands>(*this, *m_printing, map);
    m_simulation = std::make_unique<CMatchPlanSimulation>(*this, *this, map);
}

CMatchPlanDisplayView::~CMatchPlanDisplayView()
{
    // The program window holds the bar; it goes with the view.
    delete m_chooserBar.data();
    // A view destroyed before OnInitialUpdate has not read the stored sizes and would overwrite
    // them with values that were never loaded.
    if (m_initialised) {
        CRegistry reg;
        reg.WriteProfileInt(kSection, QStringLiteral("PlanSizeDisplay"), m_zoom);
        reg.WriteProfileInt(kSection, QStringLiteral("PlanSizePrinter"), m_printSize);
    }
}

CZorDoc* CMatchPlanDisplayView::Doc() const
{
    // Null without a document or with one of another class, so fillGroupBox, loadPlan and
    // showPairings ask before they read.
    return qobject_cast<CZorDoc*>(GetDocument());
}

bool CMatchPlanDisplayView::IsTeam() const
{
    return Doc() && Doc()->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

MatchPlanChoice CMatchPlanDisplayView::Choice() const
{
    MatchPlanChoice choice;
    choice.groupCompIDs = m_groupCompIDs;
    // 0 stands both for no entry and for the entry "all groups", which carries 0 as its data.
    choice.chosenSub = m_subBox->currentIndex() >= 0 ? m_subBox->currentData().toLongLong() : 0;
    choice.round = m_selRound;
    choice.competitionEntries = m_compBox->count();
    choice.participant = m_selPartID;
    choice.game = m_selGameID;
    choice.gameMenu = m_gameMenu;
    choice.participantMenu = m_partMenu;
    return choice;
}

long CMatchPlanDisplayView::SenderBit() const
{
    return hint::sender::MatchPlan;
}

void CMatchPlanDisplayView::OnInitialUpdate()
{
    m_zoom = mpvStoredSize("PlanSizeDisplay");
    m_printSize = mpvStoredSize("PlanSizePrinter");
    m_initialised = true;
    setWindowTitle(zor::LoadString(IDS_OPTIONS_TAB_MATCHPLAN));
    m_data.device.m_Device = kDisplay;
    CMatchPlanLoader::Unload(m_data);
    ReadSheetOptions(m_data.choices);
    ReadSortForRanks(m_data.choices);
    ReadOptimizeWindowUpdates(m_data.choices);
    fillGroupBox();
    // Adding the first item to an empty QComboBox makes it the current one. Setting -1 takes that
    // back, so no competition looks chosen while none is loaded.
    m_compBox->setCurrentIndex(-1);
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("MatchPlanContextMenu"));
    ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
    updateSheetSize();
}

void CMatchPlanDisplayView::OnActivateView(bool activate)
{
    // A repeated report of the same state ends here, so the layout check and the held-back hints
    // run once per change.
    if (m_active == activate)
        return;
    m_active = activate;
    showChooserBar(activate);
    if (activate && m_data.facts.m_PlayMode != kNoPlan && m_layoutsApplied != CMatchplanConfig::AppliedCount()) {
        // A layout set stored while another window was active.
        m_layoutsApplied = CMatchplanConfig::AppliedCount();
        Refresh();
    }
    if (activate) {
        // Sent straight to event() and not through the queue, so the hints held back while the
        // window was hidden are applied before the activation ends.
        QEvent word(zor::kit::PendingUpdateEvent());
        event(&word);
    }
}

// --- the choosers ----------------------------------------------------------------

QToolBar* CMatchPlanDisplayView::ChooserBar() const
{
    return m_chooserBar.data();
}

void CMatchPlanDisplayView::showChooserBar(bool show)
{
    auto* window = qobject_cast<QMainWindow*>(CMDIFrameWnd::Main());
    if (!m_chooserBar || !window)
        return;
    QToolBar* tools = window->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
    // The first call takes the bar out of the view. The parent check keeps later calls from
    // docking it again and from connecting the tool bar's signal a second time.
    if (m_chooserBar->parentWidget() != window) {
        // Docked right of the program's tool bar; shown and hidden with it.
        window->addToolBar(Qt::TopToolBarArea, m_chooserBar);
        if (tools)
            connect(tools, &QToolBar::visibilityChanged, this, [this](bool visible) {
                // Only the active view follows the tool bar; an inactive one would otherwise bring
                // its own choosers back when the tool bar is shown again.
                if (!m_chooserBar || !m_active)
                    return;
                // A chooser that goes with the focus would leave the window without one.
                if (!visible && m_chooserBar->isAncestorOf(QApplication::focusWidget()))
                    setFocus();
                m_chooserBar->setVisible(visible);
            });
    }
    if (!show && m_chooserBar->isAncestorOf(QApplication::focusWidget()))
        setFocus();
    // isHidden tells whether the tool bar itself was hidden. isVisible would also be false while
    // the main window is not on the screen yet, and the choosers would then start hidden.
    m_chooserBar->setVisible(show && (!tools || !tools->isHidden()));
}

void CMatchPlanDisplayView::fillGroupBox()
{
    // Entry i of the box belongs to m_groupIDs[i], so both are emptied and filled in step. One
    // entry can stand for several competitions. Without a database both stay empty.
    m_compBox->clear();
    m_groupIDs.clear();
    if (!Doc() || !Doc()->GetDatabase())
        return;
    CCommonCompList list(Doc());
    list.Fill();
    for (const CCommonCompList::Group& g : list.Groups()) {
        m_compBox->addItem(g.name);
        m_groupIDs << g.ids;
    }
}

void CMatchPlanDisplayView::ChooseGroup(int index)
{
    if (m_compBox->currentIndex() != index)
        m_compBox->setCurrentIndex(index);
    m_selRound = 0;
    // An index outside the list gives an empty group, and value(0) of an empty list is 0, which
    // leads to the unloading branch below.
    m_groupCompIDs = index >= 0 && index < m_groupIDs.size() ? m_groupIDs[index] : QList<long>();
    long comp = m_groupCompIDs.value(0);
    // Compared at the end: loadPlan lays the sheet out itself and raises the count, and a second
    // layout would be wasted. It is still needed when nothing was loaded.
    const int laidOut = m_layoutCount;
    if (comp > 0) {
        if (const long toLoad = fillSubBox(); toLoad > 0)
            comp = toLoad;
        const long sub = m_subBox->count() > 0 ? m_subBox->itemData(0).toLongLong() : 0;
        if (m_subBox->count() > 0)
            m_subBox->setCurrentIndex(0);
        loadPlan(comp, sub);
        // Follows the load, because the number of rounds comes from the facts in m_data.
        fillRoundBox();
    } else {
        m_subBox->clear();
        m_subBox->setEnabled(false);
        CMatchPlanLoader::Unload(m_data, 0);
        fillRoundBox();
    }
    if (m_layoutCount == laidOut)
        updateSheetSize();
}

long CMatchPlanDisplayView::fillSubBox()
{
    // Lists the sub-competitions of the chosen entry and returns the competition to load, or 0
    // when the first listed entry does not decide it; ChooseGroup then stays with the first
    // competition of the entry. On the way the groups of a group stage are collected in
    // m_groupRows, which loadPlan hands to the loader.
    m_subBox->clear();
    long toLoad = 0;
    CZorDoc* d = Doc();
    const int n = int(m_groupCompIDs.size());
    // Keyed before reading: the load takes these groups only while their read is current.
    m_groupRows.compID = 0;
    m_groupRows.rows.clear();
    zor::dao::KeptRead::Reading groupsRead(m_groupRows.read, zor::dao::ReadKey::Of(d->GetDatabase()));
    for (long compID : std::as_const(m_groupCompIDs)) {
        int mode = 0;
        int stage = 0;
        QString part, name;
        {
            // Held as read: one statement each (a keyed set reads the keys, then the rows).
            CCompetitionsSet comp(d, d->GetDatabase());
            comp.m_strFilter = IdCriteria(compID);
            comp.Open(dbOpenSnapshot);
            if (comp.IsEOF())
                continue;
            // A null field counts as 0 or as an empty text, so later conditions need not ask
            // again.
            mode = comp.IsFieldNull(&comp.m_PlayMode) ? 0 : comp.m_PlayMode;
            stage = comp.IsFieldNull(&comp.m_TourneyStage) ? 0 : comp.m_TourneyStage;
            part = comp.IsFieldNull(&comp.m_PartCompetition) ? QString() : comp.m_PartCompetition;
            name = comp.m_Name;
        }
        // Only a group competition that stands alone and is no named part gets the entry for all
        // groups. Its data 0 reaches loadPlan as sub-competition 0.
        if (mode == PLAY_MODE_GROUPS && n <= 1 && part.isEmpty()) {
            m_subBox->addItem(zor::LoadString(IDS_DRAWVIEW_ALL_GROUPS), qlonglong(0));
            toLoad = compID;
        }
        CSubCompetitionsSet sub(d, d->GetDatabase());
        sub.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), compID);
        sub.m_strSort = QStringLiteral("FirstPlace, GroupNum");
        sub.Open(dbOpenSnapshot);
        // A group competition that shares its entry with others, or belongs to a later stage, is
        // listed by its first row in the order FirstPlace, GroupNum. With four groups that makes
        // one entry in the box but four rows in m_groupRows.
        const bool firstOnly = mode == PLAY_MODE_GROUPS && (n > 1 || stage > 1);
        // Every group is walked (the statement read them all): the load of a group stage needs them.
        if (mode == PLAY_MODE_GROUPS) {
            // The rows are begun anew for each group competition, so they belong to one compID;
            // with several in the entry, the last one's remain.
            m_groupRows.compID = compID;
            m_groupRows.rows.clear();
        }
        for (bool listed = false; !sub.IsEOF(); sub.MoveNext()) {
            if (mode == PLAY_MODE_GROUPS)
                m_groupRows.rows << StageGroupRows::Row{sub.m_ID, !sub.IsFieldNull(&sub.m_GroupNum),
                                                        sub.IsFieldNull(&sub.m_GroupNum) ? 0 : int(sub.m_GroupNum),
                                                        sub.IsFieldNull(&sub.m_ParticipCnt) ? 0
                                                                                            : int(sub.m_ParticipCnt)};
            if (listed)
                continue;
            QString text;
            if (mode == PLAY_MODE_KO)
                // "5.-8. Platz" names its bracket by its leading number, as atol reads it.
                text = zor::LeadingNumber(sub.m_Name) == 0 && !part.isEmpty() ? part : sub.m_Name;
            else if (n <= 1 && part.isEmpty())
                text = sub.m_Name;
            else
                text = CClassNames::GetPartCompName(name);
            m_subBox->addItem(text, qlonglong(sub.m_ID));
            // The count is 1 only right after the first entry was added. When "all groups" stands
            // before it the count is already 2, and the competition chosen there stays.
            if (!firstOnly && m_subBox->count() == 1)
                toLoad = compID;
            listed = firstOnly;
        }
    }
    // Called after the loop, so the read is marked as kept once the rows are complete.
    groupsRead.Keep();
    // A single entry leaves nothing to choose. SetupPairings also relies on this state: for a
    // Swiss sheet it names the sub-competition only when the box is enabled.
    m_subBox->setEnabled(m_subBox->count() > 1);
    return toLoad;
}

void CMatchPlanDisplayView::fillRoundBox()
{
    // Goes by the play mode and the field size in m_data, so it has to run after the sheet is
    // loaded. It ends on entry 0, the whole sheet, with m_selRound set to match.
    m_roundBox->clear();
    m_roundBox->addItem(zor::LoadString(IDS_OPTIONS_TAB_MATCHPLAN), 0);
    int rounds = 0;
    switch (m_data.facts.m_PlayMode) {
    case kSwissPlan: rounds = m_data.facts.m_RoundCnt; break;
    case kGroupPlan:
        // Counted by the load from the games it read; read here only when the load read no groups.
        rounds =
            m_data.facts.m_GroupRoundCnt >= 0
                ? m_data.facts.m_GroupRoundCnt
                : CSheetRounds(Doc(), m_data).GetMaxGroupRoundCount(m_data.facts.m_CompID, m_data.facts.m_SubCompID);
        break;
    case kKoPlan:
        rounds = m_data.facts.m_FieldSize > 1 ? CKoFieldSize::GetRoundCount(m_data.facts.m_FieldSize)
                                              : 0;  // one entrant: no round
        break;
    default: break;
    }
    const QString round = zor::LoadString(IDS_ML_ROUND);
    for (int r = 1; r <= rounds; ++r)
        m_roundBox->addItem(zor::FormatString(IDS_MPV_ROUND_FORMAT, round, r), r);
    m_roundBox->setEnabled(rounds > 0);
    // A loaded sheet of a kind without rounds in the list, such as the double KO, keeps the box
    // visible but disabled; with no sheet it is hidden.
    m_roundBox->setVisible(m_data.facts.m_PlayMode != kNoPlan);
    m_selRound = 0;
    m_roundBox->setCurrentIndex(0);
}

void CMatchPlanDisplayView::ChooseSubCompetition(int index)
{
    if (m_subBox->currentIndex() != index)
        m_subBox->setCurrentIndex(index);
    // Set before loading, since updateSheetSize keeps the list of pairings as long as m_selRound
    // is above 0.
    m_selRound = 0;
    Reload();
    fillRoundBox();
}

void CMatchPlanDisplayView::ChooseRound(int index)
{
    if (m_roundBox->currentIndex() != index)
        m_roundBox->setCurrentIndex(index);
    // Entry 0, or none, goes back to the sheet and loads it again. A round leaves the loaded sheet
    // as it is and only builds the list over it.
    if (index <= 0) {
        m_selRound = 0;
        Reload();
        return;
    }
    m_selRound = m_roundBox->itemData(index).toInt();
    showPairings();
}

void CMatchPlanDisplayView::SetupPairings(CMatchesPrint& p) const
{
    p.AddID(m_data.facts.m_CompID);
    p.m_nRound = m_selRound;
    p.m_nDisplayZoom = m_zoom;
    p.m_nPrintZoom = m_printSize;
    p.m_nLayoutKind = pairings::KindScreen;
    p.m_strCompTitle = m_title;
    p.m_bSwiss = m_data.facts.m_PlayMode == kSwissPlan;
    p.m_bShowStartTimes = m_data.choices.m_ShowStartTimes != 0;
    // The loaded sheet's sub-competition, not the box's entry: a later group stage lists all its groups
    // (0) while the box shows its first group.
    switch (m_data.facts.m_PlayMode) {
    case kKoPlan:
        p.m_nSubComp = m_data.facts.m_SubCompID;
        // The final is listed with the game for third place.
        if (m_data.facts.m_FieldSize > 0 && m_selRound == CKoFieldSize::GetRoundCount(m_data.facts.m_FieldSize)) {
            // The single round gives way to a criterion that also takes in round -1: in a field of
            // four rounds it reads "(Round = 4 Or Round = -1)".
            p.m_nRound = 0;
            const QString finals = zor::Sprintf(QStringLiteral("(Round = %d Or Round = -1)"), m_selRound);
            p.AddSubCompInfo(m_data.facts.m_SubCompID, finals);
        }
        break;
    case kGroupPlan:
        p.m_nSubComp = m_data.facts.m_SubCompID;
        p.m_bGroupMode = true;
        break;
    case kSwissPlan:
        if (m_subBox->isEnabled())
            p.m_nSubComp = m_data.facts.m_SubCompID;
        break;
    default: break;
    }
}

void CMatchPlanDisplayView::showPairings()
{
    // The old list goes first. If the round, the competition or the database is missing,
    // updateSheetSize finds no list and lays out the sheet instead.
    m_pairings.reset();
    if (m_selRound > 0 && m_data.facts.m_CompID > 0 && Doc() && Doc()->GetDatabase()) {
        m_pairings = std::make_unique<CMatchesPrint>(Doc());
        SetupPairings(*m_pairings);
    }
    updateSheetSize();
}

bool CMatchPlanDisplayView::SelectCompetition(long compID)
{
    // Chooses a competition by its ID instead of by the boxes. An ID of 0 or less, or one that no
    // entry contains, returns false before a box or the sheet is changed.
    if (compID <= 0)
        return false;
    int entry = -1;
    for (int i = 0; i < m_groupIDs.size() && entry < 0; ++i)
        if (m_groupIDs[i].contains(compID))
            entry = i;
    if (entry < 0)
        return false;
    // Setting the index does not start ChooseGroup, so the group, its sub-competitions and the
    // load follow here by hand.
    m_compBox->setCurrentIndex(entry);
    m_groupCompIDs = m_groupIDs[entry];
    fillSubBox();
    long target = 0;
    {
        CZorDoc* d = Doc();
        CSubCompetitionsSet sub(d, d->GetDatabase());
        OpenWhere(sub, zor::Sprintf(QStringLiteral("CompID = %ld And RefSubCompID Is Null"), compID));
        if (!sub.IsEOF()) {
            CCompetitionsSet comp(d, d->GetDatabase());
            OpenWhere(comp, IdCriteria(compID));
            const bool groups =
                !comp.IsEOF() && !comp.IsFieldNull(&comp.m_PlayMode) && comp.m_PlayMode == PLAY_MODE_GROUPS;
            target = groups ? compID : sub.m_ID;
        }
    }
    // The first entry carrying the target or 0 is taken, and entry 0 when there is neither: with
    // entries 41 and 42 and target 42, pick becomes 1.
    int pick = 0;
    for (int i = 0; i < m_subBox->count(); ++i)
        if (m_subBox->itemData(i).toLongLong() == target || m_subBox->itemData(i).toLongLong() == 0) {
            pick = i;
            break;
        }
    if (m_subBox->count() > 0)
        m_subBox->setCurrentIndex(pick);
    if (m_groupCompIDs.size() == 1 || m_subBox->count() == 0) {
        // A single competition (or one without sub-competitions) is loaded by itself.
        loadPlan(compID, m_subBox->count() > 0 ? m_subBox->currentData().toLongLong() : 0);
    } else {
        Reload();
    }
    fillRoundBox();
    return true;
}

void CMatchPlanDisplayView::RefreshWithSums()
{
    if (m_selRound > 0) {
        showPairings();
        return;
    }
    // Passing a hint makes loadPlan check the standings before it decides whether the sheet has to
    // be read again. With a round chosen, only the list is built anew.
    reloadEntry(hint::Results);
}

void CMatchPlanDisplayView::reloadEntry(long hint)
{
    long comp = m_data.facts.m_CompID;
    long sub = 0;
    if (m_subBox->currentIndex() >= 0) {
        sub = m_subBox->currentData().toLongLong();
        // The box holds only sub-competition IDs. A single competition is known from the entry;
        // among several, the row of the sub-competition tells which one it belongs to. If that row
        // is gone, or "sub" is 0, the loaded competition stays.
        if (m_groupCompIDs.size() == 1) {
            comp = m_groupCompIDs.first();
        } else if (sub > 0) {
            CSubCompetitionsSet set(Doc(), Doc()->GetDatabase());
            OpenWhere(set, IdCriteria(sub));
            if (!set.IsEOF())
                comp = set.m_CompID;
        }
    } else if (comp == 0) {
        comp = m_groupCompIDs.value(0);
    }
    if (comp > 0) {
        loadPlan(comp, sub, hint);
    } else {
        // Nothing is left to load, but what the commands know about the former sheet must not
        // stay, and the window is still laid out.
        m_commandFacts.Forget();
        updateSheetSize();
    }
}

zor::dao::ReadKey CMatchPlanDisplayView::sheetReadOf(long compID, long subComp) const
{
    // The sort for ranks is part of the key, so a sheet read with the other order does not count
    // as current even when the file is unchanged. The document is used unchecked here; loadPlan
    // has asked for it before.
    return zor::dao::ReadKey::Of(Doc()->GetDatabase(), compID, subComp, m_data.choices.m_SortForRanks);
}

void CMatchPlanDisplayView::loadPlan(long compID, long subComp, long hint)
{
    if (!Doc() || !Doc()->GetDatabase())
        return;
    zor::WaitCursor wait;
    // Kept for the end, where a double KO sheet goes back to its starting scroll position only if
    // another competition was loaded; a refresh leaves the user's place alone.
    const long previous = m_data.facts.m_CompID;
    m_data.device.m_Device = kDisplay;
    m_data.choices.m_PrintSize = m_printSize;
    // Taken before reading (after the standings' check below): a sheet read from this state of the file is what
    // reading it again would give.
    zor::dao::ReadKey key = sheetReadOf(compID, subComp);
    const bool same = m_data.facts.m_CompID == compID && m_data.facts.m_PlayMode != kNoPlan;
    const bool standingsChecked = hint != 0 && same;
    if (standingsChecked) {
        // A hint word recomputes and tells the standings first, and the sheet is read from the file as they left
        // it: unchanged, it holds the sheet read last (F5 on an unchanged file reads nothing else again).
        CMatchPlanData scratch = m_data;
        // The check works on a copy, so m_data stays untouched if the kept sheet proves current
        // and is not read again.
        CMatchPlanLoader standings(Doc(), scratch);
        standings.TakeGroups(&m_groupRows);
        standings.CheckStandings(compID, subComp, hint, this);
        key = sheetReadOf(compID, subComp);
    }
    // Another competition, or none loaded, is read with its standings' check inside.
    if (!same || !m_read.IsCurrent(key)) {
        zor::dao::KeptRead::Reading reading(m_read, key);
        m_commandFacts.Forget();
        CMatchPlanLoader loader(Doc(), m_data);
        loader.TakeGroups(&m_groupRows);
        // The standings were checked above for this same hint, so the loader is told not to do it
        // a second time.
        if (standingsChecked)
            loader.StandingsChecked();
        long sub = subComp;
        if (loader.LoadPlan(compID, sub, hint, this)) {
            reading.Keep();
        } else {
            // A failed load clears the sheet only when the competition itself is gone from the
            // file. In either case the read is not kept, so the next call reads again.
            bool exists = false;
            {
                CCompetitionsSet comp(Doc(), Doc()->GetDatabase());
                OpenWhere(comp, IdCriteria(compID));
                exists = !comp.IsEOF();
            }
            if (!exists)
                CMatchPlanLoader::Unload(m_data);
        }
        m_title = m_data.facts.m_PlayMode == kNoPlan ? QString() : loader.GetCompTitle();
    }
    // A negative play mode has no layout set of its own and takes the KO one, so the parameters
    // and the fonts are filled with no sheet loaded too.
    const int plan = m_data.facts.m_PlayMode < 0 ? kKoPlan : m_data.facts.m_PlayMode;
    // Done even when the sheet was not read again, because the zoom or the stored layout set may
    // have changed since. The fonts come after GuardLayout, as they are prepared from the
    // parameters it has gone over.
    m_data.device.m_Param.ReadParam(plan, m_data.facts.m_CompType, kDisplay, m_zoom, 0);
    m_layoutsApplied = CMatchplanConfig::AppliedCount();
    GuardLayout(m_data.device.m_Param);
    m_fonts.Prepare(false, m_data.device.m_Param);
    if (m_data.facts.m_PlayMode == kDoubleKoPlan && previous != m_data.facts.m_CompID)
        m_dkoScroll.Reset();
    updateSheetSize();
}

void CMatchPlanDisplayView::Refresh()
{
    if (m_data.facts.m_PlayMode == kNoPlan && m_data.facts.m_CompID == 0)
        return;
    Reload();
    // The list takes its competition, sub-competition and title from m_data, so it is built after
    // the load.
    if (m_selRound > 0)
        showPairings();
}

// --- size and drawing --------------------------------------------------------------

void CMatchPlanDisplayView::updateSheetSize()
{
    // The window's room without scroll bars, less a bar where the sheet needs one.
    const QSize full = m_scroll->maximumViewportSize();
    const int barWidth = m_scroll->verticalScrollBar()->sizeHint().width();
    const int barHeight = m_scroll->horizontalScrollBar()->sizeHint().height();
    QSize page = full;
    QSize size(200, 200);
    // No round means no list. Dropping it here lets the choosers merely set m_selRound to 0.
    if (m_selRound <= 0)
        m_pairings.reset();
    if (m_pairings) {
        // One list under a title line, as wide as its lines.
        for (int pass = 0; pass < 3; ++pass) {
            size = m_pairings->PrepareScreen(page.width());
            const QSize next(full.width() - (size.height() > full.height() ? barWidth : 0),
                             full.height() - (size.width() > full.width() ? barHeight : 0));
            if (next == page)
                break;
            page = next;
        }
        // Never smaller than the visible room, so the sheet's white background fills the window.
        size = size.expandedTo(page);
        if (m_sheet->size() != size)
            m_sheet->resize(size);
        m_sheet->update();
        // m_layoutCount is not raised, as it counts layouts of the sheet and not of the list.
        return;
    }
    // A scroll bar takes room, and less room can change the size of a fitted sheet. In a window of
    // 800 by 600 with bars of 16, a sheet 700 high leaves a page of 784 by 600; the second pass
    // lays out for that and ends the loop if the sheet is still too high. The limit of three
    // passes stops a size that keeps changing back and forth.
    for (int pass = 0; pass < 3; ++pass) {
        m_data.device.m_PageWidth = std::max(page.width(), 200);
        m_data.device.m_PageHeight = std::max(page.height(), 200);
        size = QSize(200, 200);
        if (m_data.facts.m_PlayMode != kNoPlan) {
            // Stretching to the window fits the window's page, begun from the layout as read.
            m_window = CSheetPage();
            // Worked out anew in each pass, because a sheet stretched to the window depends on the
            // page size just set.
            const QSize extent = CSheetFit(m_data, m_window).ComputeSheetExtent();
            m_data.device.m_SheetWidth = extent.width();
            m_data.device.m_SheetHeight = extent.height();
            // The entrants' list stands in for a sheet not drawn yet.
            const QSize overview = m_data.facts.m_HasStatus ? QSize() : OverviewExtent(m_data);
            size = QSize(std::max(m_data.device.m_SheetWidth, overview.width()),
                         std::max(m_data.device.m_SheetHeight, overview.height()));
        }
        const QSize next(full.width() - (size.height() > full.height() ? barWidth : 0),
                         full.height() - (size.width() > full.width() ? barHeight : 0));
        if (next == page)
            break;
        page = next;
    }
    size = size.expandedTo(page);
    if (m_sheet->size() != size)
        m_sheet->resize(size);
    ++m_layoutCount;
    // Emptied even when no plan is loaded, so no areas of the former sheet remain.
    m_sheetLayout = CSheetLayout();
    if (m_data.facts.m_PlayMode != kNoPlan) {
        // Laid out once for the window, with the text metrics of the window's screen.
        QImage probe(1, 1, QImage::Format_RGB32);
        // QImage wants dots per metre and an inch is 0.0254 m: 96 dpi gives 3780. One pixel is
        // enough, since the painter serves only to measure; LayoutSheet returns what paintSheet
        // draws later.
        probe.setDotsPerMeterX(qRound(m_sheet->logicalDpiX() / 0.0254));
        probe.setDotsPerMeterY(qRound(m_sheet->logicalDpiY() / 0.0254));
        QPainter painter(&probe);
        zor::canvas::CPainterCanvas measure(painter);
        m_sheetLayout = LayoutSheet(measure, m_data, m_fonts, m_title, QPoint(), m_window);
    }
    m_sheet->update();
}

void CMatchPlanDisplayView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // The layout runs from the event loop after the resize has been handled. Before initialisation
    // there are no stored sizes or options to lay out with. With the view as context, Qt drops the
    // call if the view is destroyed first.
    if (m_initialised)
        QTimer::singleShot(0, this, [this] { updateSheetSize(); });
}

void CMatchPlanDisplayView::paintSheet(const QRect& exposed)
{
    QPainter painter(m_sheet);
    painter.fillRect(m_sheet->rect(), Qt::white);
    zor::canvas::CPainterCanvas canvas(painter);
    // The list goes before everything else, then the prompt when no plan is loaded, and last the
    // sheet.
    if (m_pairings) {
        m_pairings->DrawScreen(canvas);
        return;
    }
    if (m_data.facts.m_PlayMode == kNoPlan) {
        // No competition chosen yet: the prompt in the sheet's title font.
        zor::canvas::Font font;
        font.tenthsOfPoint = 160;
        // The visible part in the sheet's own coordinates, so the prompt is centred in what the
        // user sees even when the sheet is scrolled.
        const QRect area(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value(),
                         m_scroll->viewport()->width(), m_scroll->viewport()->height());
        const CZorLibApp* app = GetZorLibApp();
        if (app && app->GetChildFramesMaximized() && m_compBox->isVisible()) {
            // The window fills the frame right under the competition box: an arrow points up to it.
            zor::kit::PromptPlace place;
            // The box lies in another part of the window, so its middle is taken through screen
            // coordinates into those of the sheet.
            place.arrowX = m_sheet->mapFromGlobal(m_compBox->mapToGlobal(m_compBox->rect().center())).x();
            place.top = area.top();
            zor::kit::DrawChoosePrompt(canvas, place, zor::kit::ChoosePromptText(), font);
            return;
        }
        zor::kit::DrawCentredPrompt(canvas, area, zor::kit::ChoosePromptText(), font);
        return;
    }
    // Only what the window exposes, with room for strokes and glyphs reaching past their boxes.
    const QRect room = exposed.adjusted(-kPaintMargin, -kPaintMargin, kPaintMargin, kPaintMargin);
    // An exposed area from 100 to 200 is painted from 84 to 216. It is converted to the canvas's
    // own coordinates, and normalized() puts the corners in order should the mapping swap them.
    const QPoint a = canvas.Mapping().ToLogical(room.topLeft());
    const QPoint b = canvas.Mapping().ToLogical(room.bottomRight());
    m_sheetLayout.Paint(canvas, QRect(a, b).normalized());
    if (m_data.facts.m_PlayMode == kDoubleKoPlan) {
        const QPoint current(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value());
        // Moving the scroll bars would shift the very widget being painted, so it waits until the
        // paint event is over.
        if (const std::optional<QPoint> to = m_dkoScroll.AfterDraw(m_data, current))
            QTimer::singleShot(0, this, [this, at = *to] {
                m_scroll->horizontalScrollBar()->setValue(at.x());
                m_scroll->verticalScrollBar()->setValue(at.y());
            });
    }
}

void CMatchPlanDisplayView::SortTables(bool byRanks)
{
    // The order is part of the read key, so the refresh reads the sheet again instead of using the
    // kept one.
    m_data.choices.m_SortForRanks = byRanks ? 1 : 0;
    Refresh();
}

void CMatchPlanDisplayView::SetDisplaySize(int percent)
{
    // A request for 10 becomes 25, one for 300 becomes 200. With no sheet loaded the value is just
    // stored, and the next loadPlan lays out with it.
    m_zoom = std::clamp(percent, 25, 200);
    if (m_data.facts.m_PlayMode != kNoPlan)
        Refresh();
}

// --- the mouse ----------------------------------------------------------------------

bool CMatchPlanDisplayView::event(QEvent* event)
{
    if (event->type() == zor::kit::PendingUpdateEvent()) {
        // On activation, and when the main frame's windows were resized: the words held back, once.
        if (m_pendingHint) {
            // Copied and cleared before the call, because OnUpdate adds m_pendingHint to its word
            // and, for a window still hidden, stores the word again.
            const long word = m_pendingHint;
            CHintObject object = m_pendingHintObj;
            m_pendingHint = 0;
            m_pendingHintObj = CHintObject();
            // Without a competition in the held object none is passed, and OnUpdate then takes the
            // word to concern this sheet whatever is loaded.
            OnUpdate(nullptr, word, object.name ? &object : nullptr);
        }
        return true;
    }
    if (event->type() == CMatchplanConfig::AppliedEvent()) {
        // The layout configuration stored a set: a sheet laid out with an older one loads itself again.
        if (m_data.facts.m_PlayMode != kNoPlan && m_layoutsApplied != CMatchplanConfig::AppliedCount()) {
            // Recorded before the refresh, so the same set does not start another one on the next
            // activation.
            m_layoutsApplied = CMatchplanConfig::AppliedCount();
            Refresh();
        }
        return true;
    }
    return CView::event(event);
}

bool CMatchPlanDisplayView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_sheet)
        return CView::eventFilter(watched, event);
    switch (event->type()) {
    // Returning true ends the handling here, so the widget's own paint code does not run after it.
    case QEvent::Paint: paintSheet(static_cast<QPaintEvent*>(event)->rect()); return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const QPoint global = mouse->globalPosition().toPoint();
        if (mouse->button() == Qt::LeftButton)
            LeftClick(at, global);
        else if (mouse->button() == Qt::RightButton)
            RightClick(at, global, true);
        return true;
    }
    default: return CView::eventFilter(watched, event);
    }
}

void CMatchPlanDisplayView::LeftClick(QPoint at, QPoint global)
{
    if (m_data.facts.m_PlayMode == kNoPlan)
        return;
    const SheetHit hit = mpvHitTest(m_sheetLayout, m_data, m_pairings.get(), at);
    switch (hit.kind) {
    case SheetHit::Participant:
        m_selPartID = hit.id;
        m_commands->ShowParticipantInfo();
        break;
    case SheetHit::Game: {
        // The ID is passed on as the cell gave it, sign included; RightClick takes its magnitude
        // instead.
        m_selGameID = hit.id;
        CSheetGameCommands commands(Doc(), this, m_data.facts.m_ShownGames);
        const bool changed = commands.ClickGame(m_selGameID);
        m_commands->AfterCommand(changed, commands.SheetToPrint());
        break;
    }
    case SheetHit::Opponent:
        if (!hit.name.isEmpty()) {
            m_shownOpponent = hit.club.isEmpty() ? hit.name : hit.name + QLatin1Char('\n') + hit.club;
            // Made at the first click on an opponent and used again afterwards. The view is its
            // parent and destroys it.
            if (!m_playerPopup) {
                m_playerPopup = new CShowPlayerDlg(this);
                m_playerPopup->Create(this);
            }
            m_playerPopup->m_strName = hit.name;
            m_playerPopup->m_strClub = hit.club;
            m_playerPopup->ShowAt(global);
        }
        break;
    case SheetHit::Nothing: break;
    }
}

QMenu* CMatchPlanDisplayView::RightClick(QPoint at, QPoint global, bool exec)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_MATCHPLAN_CONTEXT);
    // The template must hold two popups, the first for a participant and the second for a game;
    // popup below is the index into them.
    if (m_data.facts.m_PlayMode == kNoPlan || !router || !t || t->items.size() < 2 || !m_contextMenu)
        return nullptr;
    const SheetHit hit = mpvHitTest(m_sheetLayout, m_data, m_pairings.get(), at);
    CSheetGameCommands commands(Doc(), this, m_data.facts.m_ShownGames);
    int popup = -1;
    // Both are cleared, so Choice does not go on reporting the menu facts of an earlier click when
    // this one hits something else.
    m_gameMenu = {};
    m_partMenu = {};
    if (hit.kind == SheetHit::Participant) {
        m_selPartID = hit.id;
        m_partMenu = commands.ParticipantMenuOf(hit.id);
        if (m_partMenu.found)
            popup = 0;
    } else if (hit.kind == SheetHit::Game) {
        // The menu's commands work on the game itself, whichever side the cell shows first.
        m_selGameID = std::labs(hit.id);
        m_gameMenu = commands.GameMenuOf(m_selGameID, m_selRound != 0);
        if (m_gameMenu.found)
            popup = 1;
    }
    if (popup < 0)
        return nullptr;
    const bool team = IsTeam();
    // The router's actions are shared by its menus and keep their last text, so the wording for
    // teams or players is set at each click before the menu is filled.
    router->Action(ID_MP_PLAYER_INFO)
        ->setText(team ? zor::LoadString(IDS_MPV_TEAM_INFO) : t->items[0].items.value(0).text);
    router->Action(ID_MP_GIVE_UP)
        ->setText(zor::LoadString(team ? IDS_GC_MENU_TEAM_GIVES_UP : IDS_GC_MENU_PLAYER_GIVES_UP));
    m_contextMenu->clear();
    router->FillMenu(m_contextMenu, t->items[popup].items);
    if (!team) {
        // An individual tournament has no game sheet in this menu: the two items go, and the separator
        // before them.
        const QList<QAction*> items = m_contextMenu->actions();
        // The separator is found by its place right after the delete item. If that item is not in
        // this menu, indexOf gives -1 and no separator is removed. The list is a copy, so its
        // positions hold while the menu changes.
        const qsizetype deleteAt = items.indexOf(router->Action(ID_MP_DELETE_RESULT));
        if (deleteAt >= 0 && deleteAt + 1 < items.size() && items[deleteAt + 1]->isSeparator())
            m_contextMenu->removeAction(items[deleteAt + 1]);
        m_contextMenu->removeAction(router->Action(ID_MP_PRINT_GAME_SHEET));
        m_contextMenu->removeAction(router->Action(ID_MP_PREVIEW_GAME_SHEET));
    }
    // The states are asked for last, once the selected ID and the menu facts that Choice hands out
    // are set.
    for (QAction* action : m_contextMenu->actions())
        if (!action->isSeparator())
            router->UpdateAction(action);
    // With exec false the filled menu is returned without being shown.
    if (exec)
        zor::kit::ExecViewPopup(m_contextMenu, global, this);
    return m_contextMenu;
}

// --- hints ---------------------------------------------------------------------------

void CMatchPlanDisplayView::OnUpdate(CViewBase*, long word, CObject* hintObject)
{
    m_commandFacts.Forget();
    // From here the order matters: the options are read first, then the boxes are brought up to
    // date, and the sheet is loaded with both. The flag "reloaded" keeps the last step from
    // loading once more what an earlier step has loaded.
    if (!m_initialised)
        return;
    auto* object = dynamic_cast<CHintObject*>(hintObject);
    if (word != 0 && !m_active && !isVisible()) {
        // Hidden behind a maximised window: the word waits for the activation.
        m_pendingHint |= word;
        // The first object is held whatever competition it names; after that only one naming the
        // loaded competition replaces it. With competition 9 loaded, objects for 7, 9 and 7 leave
        // 9 held, so its change is not lost behind another's.
        if ((word & (hint::CompParticipants | hint::Games | hint::RedrawDrawSheets)) && m_data.facts.m_CompID > 0 &&
            object && (m_pendingHintObj.name == 0 || object->name == m_data.facts.m_CompID))
            m_pendingHintObj = *object;
        if (m_data.choices.m_OptimizeWindowUpdates)
            return;
    }
    // What is applied now is no longer pending (without "OptimizeWindowUpdates" it was kept and applied);
    // words held back before go with it rather than being lost.
    word |= m_pendingHint;
    m_pendingHint = 0;
    m_pendingHintObj = CHintObject();
    // RebuildColumns is compared as a whole mask, so a word carrying only some of its bits does
    // not count.
    if ((word & hint::Options) && (word & hint::RebuildColumns) == hint::RebuildColumns)
        ReadOptimizeWindowUpdates(m_data.choices);
    UpdateSheetOptions(m_data.choices, word);
    if (word == 0 || ((word & hint::RedrawDrawSheets) && (word & hint::Options)))
        ReadSortForRanks(m_data.choices);
    // Remembered before the competitions are listed again, since the entry is found afterwards by
    // this first ID and may stand at another index.
    const long group = m_groupCompIDs.value(0);
    bool reloaded = false;
    if (word & hint::CompParticipants) {
        // The entries are made anew, so the choice is found again by its text. If the text is gone
        // the first entry is taken, or none in an empty box.
        const QString text = m_subBox->currentText();
        fillSubBox();
        const int again = m_subBox->findText(text, Qt::MatchExactly);
        m_subBox->setCurrentIndex(again >= 0 ? again : (m_subBox->count() > 0 ? 0 : -1));
    }
    if (m_data.facts.m_PlayMode == kSwissPlan && (word & hint::sender::TimePlan) && !(word & hint::Options)) {
        Reload();
        // The number of rounds may have changed with the load, so the round box is filled again,
        // which also puts it back on the whole sheet.
        fillRoundBox();
        reloaded = true;
    }
    if ((word & (hint::Clubs | hint::Participants | hint::EntryNames | hint::Teams)) ||
        ((word & hint::Options) && (word & hint::sender::Results))) {
        Refresh();
        reloaded = true;
    }
    if (word & hint::Competitions) {
        fillGroupBox();
        int entry = -1;
        for (int i = 0; i < m_groupIDs.size() && entry < 0; ++i)
            if (group > 0 && m_groupIDs[i].value(0) == group)
                entry = i;
        m_compBox->setCurrentIndex(entry);
        // The chosen competition is no longer listed: the sheet and the boxes that depend on it
        // are emptied. Otherwise the entry's IDs are taken over, as the competitions grouped with
        // it may have changed.
        if (entry < 0) {
            CMatchPlanLoader::Unload(m_data, 0);
            m_groupCompIDs.clear();
            m_subBox->clear();
            m_subBox->setEnabled(false);
            fillRoundBox();
            reloaded = true;
        } else {
            m_groupCompIDs = m_groupIDs[entry];
        }
    }
    // A word without an object, or with an object naming none, concerns every sheet.
    const bool concerns = !object || object->name == 0 || object->name == m_data.facts.m_CompID;
    const int laidOut = m_layoutCount;
    // A word about games, results or entrants refreshes only the sheet it concerns. The word 0
    // refreshes whatever the object names.
    if (!reloaded && group > 0 && concerns &&
        (word & (hint::Games | hint::Results | hint::RedrawDrawSheets | hint::CompParticipants)))
        Refresh();
    else if (word == 0 && group > 0 && !reloaded)
        Refresh();
    // A refresh that laid the sheet out leaves nothing to do.
    if (m_layoutCount == laidOut)
        updateSheetSize();
}

// --- the options page and the simulation commands --------------------------------------

int CMatchPlanDisplayView::SheetPlanType() const
{
    // With no sheet loaded the negative play mode is given out as 0.
    return m_data.facts.m_PlayMode < 0 ? 0 : m_data.facts.m_PlayMode;
}

int CMatchPlanDisplayView::SheetKindIndex() const
{
    // Doubles and mixed share index 1 and teams have 2; a type not listed here gives 0.
    switch (m_data.facts.m_CompType) {
    case COMP_TYPE_DOUBLES:
    case COMP_TYPE_MIXED: return 1;
    case COMP_TYPE_TEAM: return 2;
    default: return 0;
    }
}

bool CMatchPlanDisplayView::SheetSortsForRanks() const
{
    return m_data.choices.m_SortForRanks != 0;
}

int CMatchPlanDisplayView::CurrentRound(bool withResult)
{
    // Without a document or a loaded competition the answer is 0, and nothing is read.
    if (!Doc() || m_data.facts.m_CompID <= 0)
        return 0;
    return CSheetRounds(Doc(), m_data).GetCurrentRound(m_data.facts.m_CompID, m_data.facts.m_SubCompID, withResult);
}

QString CMatchPlanDisplayView::RoundText(int round, unsigned fmtRound, unsigned fmtFinal)
{
    // The loader is made just for this text and works on the sheet already in m_data; LoadPlan is
    // not called.
    return CMatchPlanLoader(Doc(), m_data).GetRoundText(round, fmtRound, fmtFinal);
}

void CMatchPlanDisplayView::ReloadSheet()
{
    // The whole sheet again, the round chooser back on "Spielplan".
    ChooseSubCompetition(m_subBox->currentIndex());
}

void CMatchPlanDisplayView::RefreshSheet()
{
    // Unlike ReloadSheet this keeps the chosen round, whose list Refresh builds again after the
    // load.
    Refresh();
}
