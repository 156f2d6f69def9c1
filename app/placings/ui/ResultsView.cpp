#include "placings/ui/ResultsView.h"
#include "placings/ui/CertificateFormChoice.h"

#include "assistant/CompSplit.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "competitions/CommonCompList.h"
#include "document/ZorDoc.h"
#include "kit/ChoosePrompt.h"
#include "kit/PrintFunctions.h"
#include "kit/ResultsWordGames.h"
#include "kit/ui/ViewActivation.h"
#include "printing/ui/ViewPrinting.h"

#include "ResourceIds.h"
#include "stringids/placings.h"
#include "foundation/appbase/ZorLibApp.h"
#include "foundation/document/HintObject.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchesAdmin.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "docview/CmdUI.h"
#include "print/PainterCanvas.h"
#include "ui/CommandGuard.h"
#include "ui/MDIFrameWnd.h"
#include "ui/ResourceScript.h"
#include "foundation/document/CompetitionStages.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QToolBar>

using namespace zor::placings;

namespace {

constexpr int kResultsBarHeight = 24;
constexpr int kResultsMargin = 8;
constexpr int kChooserWidth = 320;

const QString& resultsSection()
{
    static const QString section = QStringLiteral("ViewResults");
    return section;
}

}  // namespace

CResultsView::CResultsView(QWidget* parent) : CZorView(listview::form::Results, parent)
{
    // Until the program window takes the bar in, it stands at the top of the view.
    m_chooserBar = new QToolBar(this);
    m_chooserBar->setObjectName(QStringLiteral("ResultsChooserBar"));
    m_chooserBar->setWindowTitle(zor::LoadString(IDS_PL_CAPTION));
    m_chooserBar->setMovable(false);
    m_chooserBar->setGeometry(0, 0, kChooserWidth + 20, kResultsBarHeight + 4);
    m_chooser = new QComboBox(m_chooserBar);
    m_chooser->setObjectName(QStringLiteral("ResultsChooser"));
    m_chooser->setToolTip(zor::LoadString(IDS_PL_CHOOSER_TIP).section(QLatin1Char('\n'), 0, 0));
    m_chooser->setMinimumWidth(kChooserWidth);
    m_chooser->setMinimumContentsLength(30);
    m_chooserBar->addWidget(m_chooser);
    connect(m_chooser, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelectCompetition(); });
    m_listCtrl.move(10, listTop());
    m_listCtrl.hide();
    setWindowTitle(zor::LoadString(IDS_PL_CAPTION));
    mapResultCommands();
}

CResultsView::~CResultsView()
{
    delete m_columnMenu.data();
    saveSlotWidths();
    storeSlotWidths();
    CRegistry reg;
    reg.WriteProfileInt(resultsSection(), QStringLiteral("ColumnMode"), int(m_columnMode));
    reg.WriteProfileInt(resultsSection(), QStringLiteral("RelevParams"), m_bRelevant ? 1 : 0);
    // The program window holds the bar; it goes with the view.
    delete m_chooserBar.data();
}

CZorDoc* CResultsView::doc() const
{
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(GetDocument()));
}

long CResultsView::SenderBit() const
{
    return hint::sender::Results;
}

void CResultsView::mapResultCommands()
{
    const auto rows = [this](CCmdUI* ui) { ui->Enable(!m_order.isEmpty()); };
    const auto final = [this](CCmdUI* ui) { ui->Enable(m_bPlacingsFinal); };
    MapCommand(ID_PL_PRINT_PLACINGS, [this] { OnPrintPlacings(false); });
    MapCommand(ID_PL_PREVIEW_PLACINGS, [this] { OnPrintPlacings(true); });
    MapUpdate(ID_PL_PRINT_PLACINGS, rows);
    MapUpdate(ID_PL_PREVIEW_PLACINGS, rows);
    MapCommand(ID_PL_PRINT_CERTIFICATES, [this] { OnPrintCertificates(false); });
    MapCommand(ID_PL_PREVIEW_CERTIFICATES, [this] { OnPrintCertificates(true); });
    MapUpdate(ID_PL_PRINT_CERTIFICATES, final);
    MapUpdate(ID_PL_PREVIEW_CERTIFICATES, final);
    MapCommand(ID_PL_SPLIT, [this] { OnSplit(); });
    MapUpdate(ID_PL_SPLIT, [this](CCmdUI* ui) {
        const SelectionFacts& s = m_facts.selection;
        ui->Enable(m_bPlacingsFinal && m_facts.firstCompType == COMP_TYPE_SINGLES && s.playModes == kGroups &&
                   s.maxGroupCount == 1);
    });
    MapCommand(ID_PL_CERTIFICATES_FOR_ALL, [this] { OnCertificatesForAll(); });
    MapUpdate(ID_PL_CERTIFICATES_FOR_ALL, [this](CCmdUI* ui) {
        const SelectionFacts& s = m_facts.selection;
        ui->Enable((s.playModes & (kKnockOut | kDoubleKo)) && !(s.koPlacementKinds & (1u << 2)));
    });
    const struct
    {
        unsigned id;
        zor::placings::ColumnMode mode;
    } modes[] = {{ID_PL_ALL_COLUMNS, zor::placings::ColumnMode::All},
                 {ID_PL_STANDARD_COLUMNS, zor::placings::ColumnMode::Standard},
                 {ID_PL_NECESSARY_COLUMNS, zor::placings::ColumnMode::Necessary}};
    const auto groupsOrSwiss = [this] { return (m_facts.selection.playModes & (kGroups | kSwiss)) != 0; };
    for (const auto& m : modes) {
        MapCommand(m.id, [this, mode = m.mode] { SetColumnMode(mode); });
        MapUpdate(m.id, [this, mode = m.mode, groupsOrSwiss](CCmdUI* ui) {
            ui->Enable(groupsOrSwiss());
            ui->SetCheck(m_columnMode == mode);
        });
    }
    for (bool relevant : {false, true}) {
        const unsigned id = relevant ? ID_PL_RELEVANT_PARAMS : ID_PL_ALL_PARAMS;
        MapCommand(id, [this, relevant] { SetRelevantParameters(relevant); });
        MapUpdate(id, [this, relevant, groupsOrSwiss](CCmdUI* ui) {
            ui->Enable(groupsOrSwiss());
            ui->SetCheck(m_bRelevant == relevant);
        });
    }
    MapCommand(ID_VIEW_REFRESH, [this] { OnRefresh(); });
    MapUpdate(ID_VIEW_REFRESH, [this](CCmdUI* ui) { ui->Enable(m_chooser->currentIndex() >= 0); });
    SetPrintFunctions({zor::printing::cmd::PrintDocuments, zor::printing::cmd::PrintResultRanks});
}

// --- Set-up ---------------------------------------------------------------------------------

void CResultsView::OnInitialUpdate()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    zor::WaitCursor wait;
    m_columns.SetSection(QStringLiteral("ViewResultsList"));
    if (!m_set) {
        m_set = std::make_unique<CCompParticipantsExSet>(d, d->GetDatabase());
        m_set->m_strFilter = QStringLiteral("ID = 0");
        m_pSet = m_set.get();
    }
    CRegistry reg;
    m_bOptimizeWindowUpdates =
        reg.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("OptimizeWindowUpdates"), 1) != 0;
    const int mode = int(reg.GetProfileInt(resultsSection(), QStringLiteral("ColumnMode"), 2));
    m_columnMode = mode >= 0 && mode <= 2 ? zor::placings::ColumnMode(mode) : zor::placings::ColumnMode::Necessary;
    m_bRelevant = reg.GetProfileInt(resultsSection(), QStringLiteral("RelevParams"), 1) != 0;
    CZorView::OnInitialUpdate();
    fillChooser();
    m_chooser->setCurrentIndex(-1);
    m_listCtrl.hide();
    // Until an event is chosen the view keeps the focus itself: a hidden list would pass it on to
    // another window, which the frame would activate.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setWindowTitle(zor::LoadString(IDS_PL_CAPTION));
    ConnectMdiActivation(this, [this](bool active) { OnActivateView(active); });
    showChooserBar(true);
}

void CResultsView::OnActivateView(bool activate)
{
    CZorView::OnActivateView(activate);
    showChooserBar(activate);
}

void CResultsView::showChooserBar(bool show)
{
    m_bActive = show;  // the tool bar's toggle shows the bar of the active view only
    auto* window = qobject_cast<QMainWindow*>(CMDIFrameWnd::Main());
    if (!m_chooserBar || !window)
        return;
    QToolBar* tools = window->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
    if (m_chooserBar->parentWidget() != window) {
        // Docked next to the program's tool bar; shown and hidden with it.
        window->addToolBar(Qt::TopToolBarArea, m_chooserBar);
        if (tools)
            connect(tools, &QToolBar::visibilityChanged, this, [this](bool visible) {
                if (!m_chooserBar || !(m_bActive || isCurrentView()))
                    return;
                // A chooser that goes with the focus would leave the window
                // without one, and the MDI area would deactivate it.
                if (!visible && m_chooserBar->isAncestorOf(QApplication::focusWidget()))
                    m_listCtrl.isHidden() ? setFocus() : m_listCtrl.setFocus();
                m_chooserBar->setVisible(visible);
            });
        ResizeListCtrl(0, width(), height());
    }
    m_chooserBar->setVisible(show && (!tools || !tools->isHidden()));
}

bool CResultsView::isCurrentView() const
{
    // The window the MDI area holds as its current one, active or not.
    CMDIFrameWnd* window = CMDIFrameWnd::Main();
    QMdiSubWindow* current = window && window->MdiArea() ? window->MdiArea()->currentSubWindow() : nullptr;
    return current && current->isAncestorOf(this);
}

int CResultsView::listTop() const
{
    const bool docked = m_chooserBar && m_chooserBar->parentWidget() != this;
    return docked ? kResultsMargin : kResultsBarHeight + 2 * kResultsMargin;
}

void CResultsView::fillChooser()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    // Stage numbers and texts to mend are written once the view's own frame is up: a change heard
    // during the opening would let another view's frame take the activation.
    // The competitions read once, for the stage check and the chooser.
    const QList<CCompetitionStages::StageRow> rows = CCompetitionStages::ReadStageRows(d->GetDatabase());
    if (CCompetitionStages::StagesToMend(rows))
        QMetaObject::invokeMethod(
            this, [this] { zor::RunCommand([this] { mendStages(); }); }, Qt::QueuedConnection);
    if (!m_events)
        m_events = std::make_unique<CCommonCompList>(d);
    else
        m_events->RemoveAll();
    m_events->Fill(rows);
    m_chooser->clear();
    for (const CCommonCompList::Group& g : m_events->Groups()) {
        QVariantList ids;
        for (long id : g.ids)
            ids << QVariant::fromValue(qlonglong(id));
        m_chooser->addItem(g.name, ids);
    }
}

QList<long> CResultsView::currentIds() const
{
    QList<long> ids;
    if (m_chooser->currentIndex() < 0)
        return ids;
    for (const QVariant& v : m_chooser->currentData().toList())
        ids << long(v.toLongLong());
    return ids;
}

void CResultsView::ResizeListCtrl(int, int cx, int cy)
{
    const int top = listTop();
    m_listCtrl.setGeometry(10, top, qMax(0, cx - 20), qMax(0, cy - top - kResultsMargin));
}

void CResultsView::paintEvent(QPaintEvent* event)
{
    CZorView::paintEvent(event);
    if (m_chooser->currentIndex() >= 0)
        return;
    QPainter painter(this);
    const CZorLibApp* app = GetZorLibApp();
    if (!app || !app->GetChildFramesMaximized()) {
        DrawChooseHint(painter, rect());
        return;
    }
    // Maximised: an arrow points up at the chooser, the text below it.
    zor::canvas::CPainterCanvas canvas(painter);
    zor::kit::PromptPlace place;
    place.arrowX = mapFromGlobal(m_chooser->mapToGlobal(QPoint(m_chooser->width() / 2, 0))).x();
    place.top = listTop() - kResultsMargin;
    zor::kit::DrawChoosePrompt(canvas, place, zor::kit::ChoosePromptText());
}

void CResultsView::DrawChooseHint(QPainter& painter, const QRect& area)
{
    zor::canvas::CPainterCanvas canvas(painter);
    zor::kit::DrawCentredPrompt(canvas, area, zor::kit::ChoosePromptText());
}

// --- Columns and rows --------------------------------------------------------------------------

void CResultsView::OnSelectCompetition()
{
    m_bPlacingsFinal = false;
    CZorDoc* d = doc();
    if (!d || m_chooser->currentIndex() < 0)
        return;
    if (m_listCtrl.isHidden()) {
        m_listCtrl.show();
        update();
    }
    const QList<long> ids = currentIds();
    if (ids.isEmpty())
        return;
    zor::dao::KeptRead::Reading reading(m_refreshed, refreshKey(ids));
    CPlacingEvent event(*d);
    EventFacts facts = event.ReadFacts(ids);
    if (!facts.found)
        return;  // the list keeps its rows
    ++m_nRebuilds;
    saveSlotWidths();
    const bool sameEvent = m_facts.found && m_facts.ids == ids;
    m_facts = facts;
    m_bOnePerPlayer = false;
    if (facts.firstCompType == COMP_TYPE_TEAM) {
        CMatchesAdmin admin(d);
        if (admin.TeamGames().GetNumOfPlayers(facts.teamPlaySystem) == 2)
            m_bOnePerPlayer = CRegistry().GetProfileInt(QStringLiteral("ViewPlayers"),
                                                        QStringLiteral("PrintDocForEachPlayer"), 0) != 0;
    }
    // The list's set reads the rows once: their texts are made from it, and the fill below takes
    // the rows as read.
    m_set->m_strFilter = CPlacingEvent::RowCriteria(ids);
    m_set->m_strSort = CPlacingEvent::RowSort();
    ReadSet();
    QList<PlacingRow> rows;
    for (; !m_set->IsEOF(); m_set->MoveNext())
        rows << CPlacingEvent::RowOf(*m_set);
    // What the list's columns are made of: their slots, headers and alignment.
    const auto columnLook = [this] {
        QStringList look;
        for (int slot : std::as_const(m_slots))
            look << QString::number(slot) + QLatin1Char(m_resultColumns.Centred(slot) ? 'c' : 'l') +
                        m_resultColumns.Header(slot);
        return look;
    };
    const QStringList lookBefore = columnLook();
    m_resultColumns.Build(facts.selection, m_columnMode, DepthOf(rows));
    const QList<QStringList> texts = RowTexts(rows, m_resultColumns, m_bRelevant);
    m_texts.clear();
    m_playModes.clear();
    m_order.clear();
    for (int i = 0; i < rows.size(); ++i) {
        m_texts.insert(rows.at(i).id, texts.at(i));
        m_playModes.insert(rows.at(i).id, rows.at(i).playMode);
        m_order << rows.at(i).id;
    }
    m_slots = m_resultColumns.ShownSlots();
    if (m_slots.size() > listview::kMaxColumns)
        m_slots = m_slots.mid(0, listview::kMaxColumns);
    if (sameEvent && !lookBefore.isEmpty() && columnLook() == lookBefore &&
        m_listCtrl.GetColumnCount() == m_slots.size()) {
        // The event again under the same columns (an F5, a change heard): its rows follow the set in place.
        RefillList(true);
    } else {
        // New columns: the rows are made anew in the set's order.
        m_listCtrl.RemoveAllItems();
        FillList();
        loadSlotWidths();
        buildColumnMenu();
    }
    m_bPlacingsFinal = event.PlacingsFinal(facts, int(rows.size()));
    reading.Keep();
}

void CResultsView::buildColumnMenu()
{
    // One entry per list column; the place and name columns offer the
    // certificates (the two popups of the column menu's script).
    const zor::MenuTemplate* script = zor::Resources().FindMenu(IDR_RESULTS_COLUMNS);
    if (!script)
        return;
    auto* menu = new QMenu;
    int popupIndex = 0;
    for (int c = 0; c < m_slots.size(); ++c) {
        const int slot = m_slots.at(c);
        if ((slot != SlotPlace && slot != SlotName) || popupIndex >= script->items.size()) {
            menu->addAction(QString());
            continue;
        }
        const zor::MenuItemTemplate& source = script->items.at(popupIndex++);
        QMenu* popup = menu->addMenu(source.text);
        for (const zor::MenuItemTemplate& item : source.items) {
            QAction* a = popup->addAction(item.text);
            a->setData(item.id);
            const bool preview = item.id == ID_PL_PREVIEW_CERTIFICATES;
            connect(a, &QAction::triggered, this, [this, preview] { OnPrintCertificates(preview); });
        }
    }
    delete m_columnMenu.data();
    SetColumnMenu(menu);
}

void CResultsView::PrepareColumnMenu(int column)
{
    QMenu* popup = m_columnMenu ? m_columnMenu->actions().value(column)->menu() : nullptr;
    if (!popup)
        return;
    for (QAction* a : popup->actions())
        a->setEnabled(m_bPlacingsFinal);
}

void CResultsView::DefineColumns(CColumnModel::Definition& definition)
{
    definition.columns = int(m_slots.size());
    const unsigned all = listview::AllBits(definition.columns);
    definition.all = all;
    definition.fixed = all;
    definition.defaultStandard = all;
    definition.defaultImportant = all;
}

void CResultsView::OnColumnsLoaded()
{
    // The column modes govern the columns, not the stored sets and order of the list base.
    m_columns.SetHidden(0);
    QList<int> order;
    for (int c = 0; c < m_slots.size(); ++c)
        order << c;
    m_columns.SetOrder(order);
}

CZorView::ListColumn CResultsView::ColumnDefinition(int column) const
{
    ListColumn def;
    const int slot = m_slots.value(column, -1);
    if (slot < 0)
        return def;
    def.title = m_resultColumns.Header(slot);
    def.format = m_resultColumns.Centred(slot) ? LVCFMT_CENTER : LVCFMT_LEFT;
    // The narrow default widths must still show the whole header ("Gruppe", "Platz").
    def.width = qMax(m_resultColumns.DefaultWidth(slot), headerWidth(def.title));
    return def;
}

int CResultsView::headerWidth(const QString& title) const
{
    // What the header itself asks for a section of this text.
    QHeaderView* header = m_listCtrl.GetHeaderCtrl();
    if (!header)
        return 0;
    // The style lays the text out anew for every question (a third of the rows' making on an F5): asked once
    // per text and everything else the answer depends on.
    QFont bold = header->font();
    bold.setBold(true);
    const QString key = QStringList{title,
                                    bold.key(),
                                    QString::number(quintptr(header->style())),
                                    QString::number(int(header->layoutDirection())),
                                    QString::number(int(header->defaultAlignment())),
                                    QString::number(int(header->isSortIndicatorShown()))}
                            .join(QChar(0));
    if (const auto known = m_headerWidths.constFind(key); known != m_headerWidths.constEnd())
        return *known;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Horizontal;
    option.textAlignment = header->defaultAlignment();
    option.text = title;
    option.section = 0;
    // The header measures its sections in bold.
    QFont font = header->font();
    font.setBold(true);
    option.fontMetrics = QFontMetrics(font);
    if (header->isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    const int width = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    m_headerWidths.insert(key, width);
    return width;
}

int CResultsView::InsertRecordItem(int row, bool insert)
{
    const long id = m_pSet->m_ID;
    const QStringList cells = m_texts.value(id);
    if (cells.isEmpty())
        return row - 1;
    if (insert) {
        row = m_listCtrl.InsertItem(row, cells.value(m_slots.value(0)));
        m_listCtrl.SetItemData(row, quintptr(id));
    }
    for (int c = 0; c < m_slots.size(); ++c)
        m_listCtrl.SetItemText(row, c, cells.value(m_slots.at(c)));
    return row;
}

int CResultsView::QueryDeleteRecord(int, long)
{
    return listview::KeepRow;  // placings are never deleted here
}

void CResultsView::loadSlotWidths()
{
    CRegistry reg;
    for (int c = 0; c < m_slots.size(); ++c) {
        const int slot = m_slots.at(c);
        const int width =
            m_slotWidths.contains(slot)
                ? m_slotWidths.value(slot)
                : int(reg.GetProfileInt(resultsSection(), QStringLiteral("ColWidth[%1]").arg(slot), 0)) & 0xFFFF;
        if (width > 0)
            m_listCtrl.SetColumnWidth(c, width);
    }
}

void CResultsView::saveSlotWidths()
{
    // Kept with the view while it is open (each refresh wrote them to the settings file), stored when it closes.
    if (m_slots.isEmpty() || m_listCtrl.GetColumnCount() != m_slots.size())
        return;
    for (int c = 0; c < m_slots.size(); ++c)
        m_slotWidths.insert(m_slots.at(c), m_listCtrl.GetColumnWidth(c));
}

void CResultsView::storeSlotWidths()
{
    CRegistry reg;
    for (auto it = m_slotWidths.constBegin(); it != m_slotWidths.constEnd(); ++it) {
        // Only widths that changed are written.
        const QString entry = QStringLiteral("ColWidth[%1]").arg(it.key());
        if (int(reg.GetProfileInt(resultsSection(), entry, -1)) != it.value())
            reg.WriteProfileInt(resultsSection(), entry, it.value());
    }
}

void CResultsView::SetColumnMode(zor::placings::ColumnMode mode)
{
    m_columnMode = mode;
    OnSelectCompetition();
}

void CResultsView::SetRelevantParameters(bool relevant)
{
    m_bRelevant = relevant;
    OnSelectCompetition();
}

QString CResultsView::CellText(int row, int slot) const
{
    const int column = int(m_slots.indexOf(slot));
    if (column < 0)
        return QString();
    return m_listCtrl.GetItemText(row, column);
}

QStringList CResultsView::Headers() const
{
    QStringList headers;
    for (int slot : m_slots)
        headers << m_resultColumns.Header(slot);
    return headers;
}

PlacingListData CResultsView::PlacingList() const
{
    PlacingListData data;
    data.title = m_chooser->currentText();
    for (int row = 0; row < m_listCtrl.GetItemCount(); ++row) {
        const long id = long(m_listCtrl.GetItemData(row));
        if (!m_texts.contains(id))
            continue;
        data.rows << PlacingListRow{m_texts.value(id), m_playModes.value(id)};
    }
    return data;
}

// --- Commands --------------------------------------------------------------------------------

void CResultsView::mendStages()
{
    CZorDoc* d = doc();
    if (!d)
        return;
    // One write, heard of on its commit by every view (this one's chooser too) and the other computers.
    CDaoTransaction trans(d->GetDatabase());
    if (CCompetitionStages(d).CheckFinalTourneyStage())
        d->AnnounceChange(hint::Competitions);
    trans.Commit();
}

void CResultsView::OnRefresh()
{
    CZorDoc* d = doc();
    const QList<long> ids = currentIds();
    if (!d || ids.isEmpty())
        return;
    // Standings are computed from the file alone: on the state the last F5 left (its standings found up to
    // date or stored, its rows read) and with no word heard since, they and the rows are what is shown.
    const bool shown = m_facts.found && m_facts.ids == ids;
    const zor::dao::ReadKey before = refreshKey(ids);
    if (shown && m_standingsChecked.IsCurrent(before) && m_refreshed.IsCurrent(before))
        return;
    zor::WaitCursor wait;
    // Standings that changed are announced by their refresh to every view; unchanged ones tell nobody
    // (each word made every open view read again: the time plan rebuilt its whole list).
    const bool stored = CPlacingEvent(*d).RefreshStandings(ids, this);
    m_standingsChecked.Keep(refreshKey(ids));
    const zor::dao::ReadKey& checked = m_standingsChecked.Key();
    // Standings found up to date (the check's writes rolled back) with no other commit since: the file holds
    // what the rows were read from, and reading again gives the rows shown.
    if (shown && !stored && before.File().SameCommits(checked.File()) && m_refreshed.IsCurrent(before))
        m_refreshed.StandsFor(checked);
    if (!shown || !m_refreshed.IsCurrent(checked))
        OnSelectCompetition();
}

zor::dao::ReadKey CResultsView::refreshKey(const QList<long>& ids) const
{
    CZorDoc* d = doc();
    return zor::dao::ReadKey::Of(d ? d->GetDatabase() : nullptr, ids, int(m_columnMode), m_bRelevant);
}

void CResultsView::OnCertificatesForAll()
{
    CZorDoc* d = doc();
    if (!d || m_facts.ids.isEmpty())
        return;
    const bool all = AfxMessageBox(IDS_PL_CERTIFICATES_FOR_ALL, MB_YESNO | MB_ICONQUESTION) == IDYES;
    CPlacingEvent(*d).SetMorePlaces(m_facts, all, this);
    OnSelectCompetition();
}

void CResultsView::OnSplit()
{
    CZorDoc* d = doc();
    const QList<long> ids = currentIds();
    if (!d || ids.isEmpty())
        return;
    // Published without sender: this view's chooser takes the new competitions too.
    assistant::SplitCompetitionCommand(*d, ids.first(), m_chooser->currentText(), nullptr);
}

void CResultsView::OnPrintPlacings(bool preview)
{
    CZorDoc* d = doc();
    if (!d || m_order.isEmpty())
        return;
    if (!m_placingPrint)
        m_placingPrint = std::make_unique<CPlacingListPrint>(d);
    else
        m_placingPrint->Clear();
    m_placingPrint->SetData(PlacingList(), m_resultColumns);
    const unsigned command = zor::printing::cmd::PrintResultRanks;
    zor::printing::CViewPrinting printing(this, {command});
    if (preview)
        printing.Preview(*m_placingPrint, command);
    else
        printing.Print(*m_placingPrint, command);
}

bool CResultsView::CheckCertificatesPrintable()
{
    CZorDoc* d = doc();
    if (!d)
        return false;
    const unsigned modes = m_facts.selection.playModes;
    if (!(modes & (kGroups | kSwiss)))
        return true;
    QList<int> rows;
    for (int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listCtrl.GetNextItem(row, LVNI_SELECTED))
        rows << row;
    if (rows.isEmpty())
        for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
            rows << row;
    CMatchesAdmin admin(d);
    QHash<long, bool> finished;
    QList<int> ready;
    bool all = true;
    for (int row : rows) {
        const long id = long(m_listCtrl.GetItemData(row));
        if (!m_set->FindFirst(QStringLiteral("ID = %1").arg(id)))
            continue;
        const long comp = m_set->m_CompID;
        if (!finished.contains(comp))
            finished.insert(comp, admin.IsWtbFinished(comp) != 0);
        if (finished.value(comp))
            ready << row;
        else
            all = false;
    }
    if (all)
        return true;
    if (AfxMessageBox(IDS_PL_NOT_ALL_FINISHED, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_listCtrl.SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : ready)
            m_listCtrl.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    return false;
}

void CResultsView::OnPrintCertificates(bool preview)
{
    CZorDoc* d = doc();
    if (!d || !m_bPlacingsFinal || !CheckCertificatesPrintable())
        return;
    CCertificateFormChoice formChoice(*d, this);
    if (!formChoice.Ensure(CCertificateFormChoice::FormKind(m_facts.firstCompType)))
        return;
    if (formChoice.Chosen())
        m_certificatePrint.reset();  // loads the chosen form
    QList<long> entries = SelectedRecordIDs();
    if (entries.isEmpty())
        for (int row = 0; row < m_listCtrl.GetItemCount(); ++row)
            if (const long id = long(m_listCtrl.GetItemData(row)))
                entries << id;
    if (!m_certificatePrint)
        m_certificatePrint = std::make_unique<CCertificatePrint>(d);
    else
        m_certificatePrint->Clear();
    m_certificatePrint->SetEntries(entries, m_facts.firstCompType, m_bOnePerPlayer, m_facts.selection.maxGroupCount);
    const unsigned command = zor::printing::cmd::PrintDocuments;
    zor::printing::CViewPrinting printing(this, {command});
    if (preview)
        printing.Preview(*m_certificatePrint, command);
    else
        printing.Print(*m_certificatePrint, command);
}

// --- Updates ---------------------------------------------------------------------------------

void CResultsView::OnUpdate(CViewBase* sender, long hint, CObject* hintObject)
{
    // A word may name what the file does not hold (settings, a form): the next F5 computes and reads again.
    // A sheet's recomputed standings name rows of the file alone, which the kept reads' stamps follow.
    if (!zor::kit::IsSubCompetitionResultsWord(hint, dynamic_cast<const CHintObject*>(hintObject))) {
        m_refreshed.Forget();
        m_standingsChecked.Forget();
    }
    if (hint == hint::RebuildColumns) {
        m_columnMode = zor::placings::ColumnMode::Necessary;
        m_bRelevant = true;
        OnSelectCompetition();
        return;
    }
    CZorView::OnUpdate(sender, hint, hintObject);
}

void CResultsView::OnUpdateHint(long hint, CObject* hintObject)
{
    // A changed configuration may name another certificate form.
    if (hint & hint::Configuration)
        m_certificatePrint.reset();
    const bool team = doc() && doc()->GetTourneyKind() == TOURNEY_KIND_TEAM;
    if (team && (hint & hint::Teams) && (hint & hint::Options)) {
        CMatchesAdmin admin(doc());
        m_bOnePerPlayer =
            admin.TeamGames().GetNumOfPlayers(m_facts.teamPlaySystem) == 2 &&
            CRegistry().GetProfileInt(QStringLiteral("ViewPlayers"), QStringLiteral("PrintDocForEachPlayer"), 0) != 0;
    }
    if (hint & hint::Competitions) {
        const QString remembered = m_chooser->currentText();
        const bool chosen = m_chooser->currentIndex() >= 0;
        fillChooser();
        m_chooser->setCurrentIndex(chosen ? m_chooser->findText(remembered) : -1);
    }
    if (hint & (hint::Games | hint::Results | hint::sender::Results)) {
        const auto* object = dynamic_cast<CHintObject*>(hintObject);
        if (!object || currentIds().contains(object->name)) {
            // A draw sheet tells its recomputed standings group by group, most of them as stored: rows read
            // from the file as it is now are what reading again gives.
            const QList<long> ids = currentIds();
            if (zor::kit::IsSubCompetitionResultsWord(hint, object) && m_facts.found && m_facts.ids == ids &&
                m_refreshed.IsCurrent(refreshKey(ids)))
                return;
            OnSelectCompetition();
            return;
        }
    }
    if (m_facts.found && (((hint & hint::Participants) && !team) || ((hint & hint::Teams) && team) ||
                          (hint & (hint::Clubs | hint::EntryNames | hint::Competitions))))
        OnSelectCompetition();
}
