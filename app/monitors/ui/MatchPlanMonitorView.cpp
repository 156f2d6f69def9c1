/*
 * Shows draw sheets and pairings page by page on a whole screen. The pager decides which page is
 * due and has the view load it; LoadSheet and LoadPairings return how many pages the item fills,
 * and paintEvent draws what they left behind. A sheet goes from the database into a kept read,
 * from there as a copy into m_data, is fitted to the window and laid out at its first paint. The
 * Qt timer only follows the pager's state, so SyncTimer comes after pager calls that may start or
 * stop it.
 */
#include "monitors/ui/MatchPlanMonitorView.h"
#include "kit/ui/ViewActivation.h"

#include "monitors/EmptyMonitorSheet.h"
#include "monitors/MonitorInstances.h"
#include "monitors/MonitorMessages.h"
#include "monitors/MonitorRounds.h"
#include "monitors/ui/MonitorDlg.h"

#include "ResourceIds.h"
#include "stringids/drawconfig.h"
#include "stringids/monitors.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"
#include "drawsheets/LayoutCheck.h"
#include "drawsheets/MatchPlanLoader.h"
#include "drawsheets/SheetFit.h"
#include "drawsheets/SheetOptions.h"
#include "drawsheets/SheetPages.h"
#include "drawsheets/SheetPainter.h"
#include "drawsheets/SheetRounds.h"
#include "foundation/net/ChannelHost.h"
#include "foundation/net/UdpCommunication.h"
#include "foundation/sets/SubCompetitionsExSet.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "print/PainterCanvas.h"
#include "strings/Sprintf.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

using namespace zor::drawsheets;
using namespace zor::monitors;

namespace {

// Display monitors as the slots number them: the main monitor first.
QList<QScreen*> mvScreens()
{
    // A slot's monitor number is the place in this list plus one. CMonitorDlg::CurrentMonitor must
    // keep the same order, or a monitor would open on another screen than the one chosen.
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && screens.removeOne(primary))
        screens.prepend(primary);
    return screens;
}

QMdiSubWindow* mvFrameOf(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
    return nullptr;
}

}  // namespace

// A sheet as loaded, with what tells whether it still holds. When the page turns, LoadSheet moves
// it from m_ahead to m_read.
struct CMatchPlanMonitorView::SheetAhead
{
    int index = -1;
    zor::dao::KeptRead kept;
    CMatchPlanData data;
    QString title;
};

CMatchPlanMonitorView::CMatchPlanMonitorView(QWidget* parent) : CView(parent), m_pager(*this)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    // paintEvent covers the whole view: nothing under it is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_clock = [] { return QDateTime::currentDateTime(); };
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_pager.Next(true);
        SyncTimer();
    });
    MapCommand(ID_MON_PARAMETERS, [this] { OnParameters(); });
    MapCommand(ID_MON_NEXT_PAGE, [this] { OnNextPage(); });
    MapCommand(ID_MON_PREVIOUS_PAGE, [this] { OnPreviousPage(); });
    MapCommand(ID_MON_HALT, [this] { OnHalt(); });
    MapCommand(ID_MON_RUN, [this] { OnRun(); });
    MapCommand(ID_MON_END, [this] { OnEnd(); });
    // Esc ends the monitor; the child frame hands Escape on to its controls as a key, so it is a shortcut here.
    auto* end = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    end->setContext(Qt::WidgetWithChildrenShortcut);
    connect(end, &QShortcut::activated, this, [this] {
        // Queued, because OnEnd closes the frame this shortcut lives in: the shortcut's own
        // handling is finished by then.
        QMetaObject::invokeMethod(
            this, [this] { OnEnd(); }, Qt::QueuedConnection);
    });
}

CMatchPlanMonitorView::~CMatchPlanMonitorView()
{
    m_timer.stop();
}

CZorDoc* CMatchPlanMonitorView::Doc() const
{
    return dynamic_cast<CZorDoc*>(GetDocument());
}

void CMatchPlanMonitorView::ApplySettings(int intervalSeconds, int viewSize, int showFlags, int select, int afterEnd)
{
    // An interval of 0 or less becomes one second. A view size outside 25 to 200 becomes 100, so
    // 20 gives 100, not 25.
    m_intervalMs = std::max(intervalSeconds, 1) * 1000;
    m_viewSize = viewSize >= 25 && viewSize <= 200 ? viewSize : 100;
    // A monitor always shows something: sheets when neither is asked for.
    m_pager.SetShowFlags((showFlags & (kShowSheets | kShowPairings)) ? showFlags : showFlags | kShowSheets);
    m_pager.SetSelectMode(select);
    m_select = select;
    m_afterEnd = afterEnd;
}

// The settings must be in place before the lists are built from them, and the window taken over
// before the first page is loaded, since pages are cut to the view's size.
void CMatchPlanMonitorView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    setWindowTitle(zor::LoadString(IDS_PLAN_DEVICE_MONITOR));
    if (QMdiSubWindow* frame = mvFrameOf(this))
        frame->setWindowTitle(zor::LoadString(IDS_PLAN_DEVICE_MONITOR));
    CZorDoc* doc = Doc();
    MonitorInfo info;
    CMonitorInstances store;
    store.ReadOwnInstance(info, doc ? doc->GetPathName() : QString());
    m_instance = info.instance > 0 ? info.instance : 1;
    ApplySettings(info.interval, info.view, info.show, info.select, info.afterEnd);
    TakeOverWindow();
    if (m_tookOver) {
        // Onto the slot's monitor (0: where the window is), then the whole screen.
        const QList<QScreen*> screens = mvScreens();
        // Monitor numbers start at 1: 2 means screens.at(1). A number above the screens present
        // leaves the window where it is. showNormal comes first, so that a maximized window does
        // not get the geometry.
        if (info.monitor > 0 && info.monitor <= screens.size() && m_main->screen() != screens.at(info.monitor - 1)) {
            m_main->showNormal();
            m_main->setGeometry(screens.at(info.monitor - 1)->availableGeometry());
        }
        m_main->showMaximized();
    }
    RebuildLists();
    // From the event loop, so that the resizes caused above can arrive before the first page is
    // cut.
    QTimer::singleShot(0, this, [this] { StartShowing(); });
}

void CMatchPlanMonitorView::OnUpdate(CViewBase*, long, CObject*)
{
    // New results show with the next page; a loaded sheet is read again then.
    m_ahead.reset();
    // Without the kept read even a resize loads the sheet from the database again. m_data stays,
    // so the repaint still has the old page to draw.
    m_read.reset();
    update();
}

void CMatchPlanMonitorView::StartShowing()
{
    if (m_ended)
        return;
    SendMonInfo();
    m_pager.StartShowing(m_pager.CurrentMode() == CMonitorPager::NotStarted);
    SyncTimer();
}

void CMatchPlanMonitorView::SyncTimer()
{
    if (!m_pager.TimerRunning()) {
        m_timer.stop();
        return;
    }
    // start() on a running timer would begin the wait afresh, so it is called only for a stopped
    // timer or a new interval.
    if (!m_timer.isActive() || m_timer.interval() != m_intervalMs)
        m_timer.start(m_intervalMs);
}

// A step by hand also halts the automatic turning: the page stays until the pager is set running
// again, as OnRun does.
void CMatchPlanMonitorView::OnNextPage()
{
    m_pager.StopTimer();
    m_timer.stop();
    m_pager.Next(false);
}

void CMatchPlanMonitorView::OnPreviousPage()
{
    m_pager.StopTimer();
    m_timer.stop();
    m_pager.Previous(false);
}

void CMatchPlanMonitorView::OnHalt()
{
    // Both have to stop: with the Qt timer alone, the next SyncTimer would find the pager still
    // running and start it again.
    m_pager.StopTimer();
    m_timer.stop();
}

void CMatchPlanMonitorView::OnRun()
{
    m_pager.Next(true);
    SyncTimer();
}

void CMatchPlanMonitorView::OnParameters()
{
    // The dialog runs its own event loop; a timer left running would go on turning pages behind
    // it.
    OnHalt();
    const int oldFlags = m_pager.ShowFlags();
    const int oldSize = m_viewSize;
    int result = IDCANCEL;
    if (runParameters) {
        result = runParameters(*this);
    } else if (CZorDoc* doc = Doc()) {
        CMonitorDlg dlg(doc, true, this);
        result = dlg.DoModal();
    }
    if (result == CMonitorDlg::kStop) {
        OnEnd();
        return;
    }
    if (result == IDOK) {
        MonitorInfo info;
        // CMonitorDlg::OnOK ends with IDOK only after the slot was written, so the new settings
        // are read from there.
        CMonitorInstances().ReadOwnInstance(info);
        ApplySettings(info.interval, info.view, info.show, info.select, info.afterEnd);
        RebuildLists();
        // Other show flags or another size start the showing from the beginning. With only the
        // interval changed, say from 10 to 20 seconds, it goes on with the next page, and
        // SyncTimer starts the timer with the new interval.
        if (m_pager.ShowFlags() != oldFlags || m_viewSize != oldSize) {
            m_pager.Reset();
            m_pager.StartShowing(true);
            SendMonInfo();
            SyncTimer();
            return;
        }
    }
    // Also reached after Cancel, since OnHalt stopped the showing before the dialog.
    m_pager.Next(true);
    SyncTimer();
    SendMonInfo();
}

void CMatchPlanMonitorView::OnEnd()
{
    if (m_ended)
        return;
    // Set first: a second Esc or a StartShowing still queued then does nothing, and SendMonInfo
    // reports the instance as inactive.
    m_ended = true;
    m_timer.stop();
    m_pager.StopTimer();
    GiveBackWindow();
    if (QMdiSubWindow* frame = mvFrameOf(this))
        frame->close();
    SendMonInfo();
}

void CMatchPlanMonitorView::TakeOverWindow()
{
    // window() is the view itself when it has no parent. m_tookOver then stays false and
    // GiveBackWindow undoes nothing.
    m_main = qobject_cast<QMainWindow*>(window());
    if (!m_main || m_main == static_cast<QWidget*>(this))
        return;
    m_tookOver = true;
    m_mainGeometry = m_main->saveGeometry();
    m_mainMaximized = m_main->isMaximized();
    QList<QWidget*> bars;
    if (m_main->menuWidget())
        bars << m_main->menuWidget();
    for (QToolBar* bar : m_main->findChildren<QToolBar*>())
        bars << bar;
    if (QStatusBar* status = m_main->findChild<QStatusBar*>())
        bars << status;
    for (QWidget* bar : bars) {
        // Only visible bars are noted: one that was hidden before stays hidden when the window is
        // given back.
        if (bar->isVisible()) {
            m_hiddenBars << QPointer<QWidget>(bar);
            bar->hide();
        }
    }
    if (QMdiSubWindow* frame = mvFrameOf(this)) {
        m_childWasMaximized = frame->isMaximized();
        frame->showMaximized();
    }
}

void CMatchPlanMonitorView::GiveBackWindow()
{
    if (!m_tookOver)
        return;
    m_tookOver = false;
    for (const QPointer<QWidget>& bar : std::as_const(m_hiddenBars))
        if (bar)
            bar->show();
    m_hiddenBars.clear();
    if (QMdiSubWindow* frame = mvFrameOf(this); frame && !m_childWasMaximized)
        frame->showNormal();
    if (m_main) {
        // The state noted at the take-over decides, not the present one, which the monitor itself
        // has set.
        if (!m_mainMaximized)
            m_main->showNormal();
        m_main->restoreGeometry(m_mainGeometry);
    }
}

void CMatchPlanMonitorView::SendMonInfo()
{
    IChannelHost* host = zor::ChannelHost();
    CZorDoc* doc = Doc();
    if (!host || !host->CanReceive() || !host->GetUdpCommunication() || !doc)
        return;
    MonitorInfo info;
    // The main frame reads this instance's slot itself.
    if (doc->Services().Shell().HasMainFrame())
        doc->Services().Shell().FillMonitorInfo(info);
    else
        CMonitorInstances().ReadOwnInstance(info);
    // The slot's own value is overridden: this view knows whether it is still showing.
    info.active = m_ended ? 0 : 1;
    host->GetUdpCommunication()->Send(SetMonInfoFileLine(doc->GetPathName(), info));
}

int CMatchPlanMonitorView::SheetCount() const
{
    return int(m_lists.Sheets().size());
}

int CMatchPlanMonitorView::CompetitionCount() const
{
    return int(m_lists.Competitions().size());
}

void CMatchPlanMonitorView::RebuildLists()
{
    CZorDoc* doc = Doc();
    const QString path = doc ? doc->GetPathName() : QString();
    MonitorInfo slot;
    const bool ownList = CMonitorInstances().ReadInstance(m_instance, slot, path);
    // Made anew for the present document, not updated. With m_select -1 the competitions were
    // picked by hand, and the slot's idList carries them.
    m_lists = CMonitorLists(doc);
    m_lists.Build(m_select, slot.idList, ownList, m_pager.ShowFlags(), m_afterEnd, m_clock());
}

// Makes a sheet the one shown and returns how many monitor pages it fills. An index out of range
// or a missing document leaves nothing loaded and counts as one page, on which paintEvent draws
// the empty-sheet text.
int CMatchPlanMonitorView::LoadSheet(int index)
{
    m_pairings.reset();
    CZorDoc* doc = Doc();
    if (index < 0 || index >= m_lists.Sheets().size() || !doc) {
        m_sheetLoaded = false;
        m_title.clear();
        return 1;
    }
    // paintEvent lays out again only for another page or size; page 0 of this sheet would
    // otherwise appear with the layout of the sheet before.
    m_layoutPage = -1;
    // A read still true: the same sheet with the same settings, the file unchanged since it was read.
    const zor::dao::ReadKey key = sheetKey(index);
    auto stillTrue = [&](const SheetAhead* read) { return read && read->kept.IsCurrent(key); };
    // A resize lays the sheet shown out anew; a page turn takes the sheet read ahead while the page before stood.
    if (!(m_relayout && stillTrue(m_read.get()))) {
        // Empties m_ahead whether it fits or not. A read of another sheet fails the test below, as
        // the index is part of the key.
        std::unique_ptr<SheetAhead> read = std::move(m_ahead);
        if (!stillTrue(read.get())) {
            read = std::make_unique<SheetAhead>();
            read->index = index;
            readSheet(index, key, *read);
        }
        m_read = std::move(read);
    }
    // The fit below changes the data: the read stays as it was for the next layout.
    m_data = m_read->data;
    m_title = m_read->title;
    // The next sheet is read once this page is drawn, while it stands.
    QTimer::singleShot(0, this, [this] { readNextSheetAhead(); });
    m_fonts.Prepare(false, m_data.device.m_Param);
    // Lower limits for a very small window: 120 by 90 counts as 200 by 150.
    m_data.device.m_PageWidth = std::max(width(), 200);
    m_data.device.m_PageHeight = std::max(height(), 150);
    {
        // The monitor's pages are cut from the sheet fitted to its screen: its own copy of the sheet takes it.
        CSheetFit fit(m_data);
        const QSize extent = fit.ComputeSheetExtent();
        m_data.device.m_SheetWidth = extent.width();
        m_data.device.m_SheetHeight = extent.height();
        m_data.device.m_Param = fit.Layout();
    }
    m_sheetLoaded = true;

    CSheetPages pages(m_data);
    const CMatchplanParam& p = m_data.device.m_Param;
    // Page counts depend on the play mode. A field size of 0 gives one page in the two Ko modes,
    // and so does a mode not listed here.
    switch (m_data.facts.m_PlayMode) {
    case kKoPlan:
        m_data.device.m_KoPages.clear();
        return m_data.facts.m_FieldSize > 0 ? pages.PrepareKoPages(m_data.facts.m_FieldSize, 0) : 1;
    case kGroupPlan:
        // The fitted layout is stored before the count, so that the pages are counted from it.
        if (p.m_PageFit || p.m_GrpColMode != 3) {
            CSheetFit fit(m_data);
            fit.FitGroupsToPage(0, 0);
            m_data.device.m_Param = fit.Layout();
        }
        return pages.GetGroupPageCount(0);
    case kDoubleKoPlan:
        m_data.device.m_DoubleKoPages.clear();
        return m_data.facts.m_FieldSize > 0 ? pages.PrepareDoubleKoPages(m_data.facts.m_FieldSize, 0) : 1;
    case kSwissPlan:
        if (p.m_PageFit) {
            CSheetFit fit(m_data);
            fit.FitSwissToPage(0);
            m_data.device.m_Param = fit.Layout();
        }
        m_data.device.m_KoPages.clear();
        return pages.BuildSwissPages(0, 0);
    default: return 1;
    }
}

void CMatchPlanMonitorView::readSheet(int index, const zor::dao::ReadKey& key, SheetAhead& read)
{
    ++m_sheetReads;
    zor::dao::KeptRead::Reading reading(read.kept, key);
    CMatchPlanData& data = read.data;
    QString& title = read.title;
    const CMonitorLists::Sheet& sheet = m_lists.Sheets().at(index);
    data = CMatchPlanData();
    data.device.m_Device = kMonitor;
    data.device.m_bFitToWindow = true;
    ReadSheetOptions(data.choices);
    ReadOptimizeWindowUpdates(data.choices);
    // The sorting follows a show flag, so the flags have to be part of the sheet's key.
    data.choices.m_SortForRanks = (m_pager.ShowFlags() & kSortGroupsByRank) ? 1 : 0;
    CMatchPlanLoader loader(Doc(), data);
    long sub = sheet.subCompID;
    loader.LoadPlan(sheet.compID, sub);
    title = loader.GetCompTitle();
    // A negative play mode still needs a layout and takes that of kKoPlan; the facts keep their
    // value.
    const int plan = data.facts.m_PlayMode < 0 ? kKoPlan : data.facts.m_PlayMode;
    data.device.m_Param.ReadParam(plan, data.facts.m_CompType, kMonitor, m_viewSize, 0);
    GuardLayout(data.device.m_Param);
    reading.Keep();
}

zor::dao::ReadKey CMatchPlanMonitorView::sheetKey(int index) const
{
    CZorDoc* doc = Doc();
    const CMonitorLists::Sheet& sheet = m_lists.Sheets().at(index);
    // The window's size is not part of the key, so a resize can use the kept read, while another
    // view size or other show flags need a new one.
    return zor::dao::ReadKey::Of(doc ? doc->GetDatabase() : nullptr, index, sheet.compID, sheet.subCompID, m_viewSize,
                                 m_pager.ShowFlags());
}

void CMatchPlanMonitorView::readNextSheetAhead()
{
    const int count = SheetCount();
    if (m_ended || !Doc() || m_pager.CurrentMode() != CMonitorPager::Sheets || count < 2)
        return;
    // Wraps round: with 3 sheets, index 2 is followed by 0.
    const int index = (m_pager.Index() + 1) % count;
    // Compared by index alone; LoadSheet tests whether the data still holds before using it.
    if (m_ahead && m_ahead->index == index)
        return;
    auto ahead = std::make_unique<SheetAhead>();
    ahead->index = index;
    // Taken before reading: a change while it reads makes the sheet read again when shown.
    readSheet(index, sheetKey(index), *ahead);
    m_ahead = std::move(ahead);
}

QString CMatchPlanMonitorView::PairingsCondition(long comp, long sub, int playMode)
{
    return CMonitorRounds(Doc()).Filter(comp, sub, playMode);
}

// Prepares the pairings of one competition and returns how many screens they fill. An index out of
// range or a missing document gives 1 and no pairings. The sheet counts as unloaded from here on,
// even if nothing takes its place.
int CMatchPlanMonitorView::LoadPairings(int index)
{
    m_sheetLoaded = false;
    m_pairings.reset();
    m_pairingsTitle.clear();
    CZorDoc* doc = Doc();
    if (index < 0 || index >= m_lists.Competitions().size() || !doc)
        return 1;
    const CMonitorLists::Competition& comp = m_lists.Competitions().at(index);
    m_pairings = std::make_unique<CMatchesPrint>(doc);
    CMatchesPrint& p = *m_pairings;
    p.m_nLayoutKind = pairings::KindMonitor;
    p.m_nDisplayZoom = m_viewSize;
    p.Clear();
    p.AddID(comp.id);
    // Sub-competitions can stand at different rounds, so each gets a condition of its own. Without
    // the flag only the competition's ID is given.
    if (m_pager.ShowFlags() & kShowCurrentRound) {
        CSubCompetitionsExSet subs(doc, doc->GetDatabase());
        subs.m_strFilter = zor::Sprintf(QStringLiteral("CompID = %ld"), comp.id);
        subs.m_strSort = QStringLiteral("FirstPlace, GroupNum");
        subs.Open();
        for (; !subs.IsEOF(); subs.MoveNext())
            p.AddSubCompInfo(subs.m_ID, PairingsCondition(comp.id, subs.m_ID, subs.m_PlayMode));
    }
    m_pairingsTitle = comp.name;
    p.m_strCompTitle = comp.name;
    SheetChoices options;
    ReadSheetOptions(options);
    p.m_bShowStartTimes = options.m_ShowStartTimes != 0;
    // Comes after the IDs, zoom and options, which the division into columns has to take into
    // account.
    p.CalcDisplayPages(size());
    p.m_nFirstColumn = 0;
    return p.Columns().Screens();
}

void CMatchPlanMonitorView::Redraw()
{
    update();
}

QString CMatchPlanMonitorView::CurrentTitle() const
{
    if (m_pager.CurrentMode() == CMonitorPager::Pairings)
        return m_pairingsTitle;
    return m_sheetLoaded ? m_title : QString();
}

void CMatchPlanMonitorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Needed with WA_OpaquePaintEvent: Qt clears nothing, so areas left out could keep old pixels.
    painter.fillRect(rect(), Qt::white);
    if (m_pager.CurrentMode() == CMonitorPager::Pairings && m_pairings) {
        PaintPairings(painter);
        return;
    }
    if (m_pager.CurrentMode() == CMonitorPager::Sheets && m_sheetLoaded) {
        zor::canvas::CPainterCanvas canvas(painter);
        // The layout is kept between paints, so a plain repaint only draws. LoadSheet sets
        // m_layoutPage to -1 to force a new one.
        if (m_layoutPage != m_pager.Page() || m_layoutSize != size()) {
            CSheetPage shown;
            shown.monitorPage = m_pager.Page();
            m_sheetLayout = LayoutSheet(canvas, m_data, m_fonts, m_title, QPoint(), shown);
            m_layoutPage = m_pager.Page();
            m_layoutSize = size();
        }
        m_sheetLayout.Paint(canvas);
        return;
    }
    // Until the first page is shown the screen just stays white.
    if (m_pager.CurrentMode() == CMonitorPager::NotStarted)
        return;
    zor::canvas::CPainterCanvas canvas(painter);
    // m_fonts is prepared by LoadSheet, so its title font is handed over only while a sheet is
    // loaded.
    const zor::canvas::Font font = EmptySheetFont(m_sheetLoaded ? &m_fonts.Title : nullptr);
    // A fresh place on every drawing, from the full-width generator.
    QRandomGenerator* random = QRandomGenerator::global();
    DrawEmptyMonitorSheet(canvas, size(), font, EmptySheetText(m_pager.ShowFlags()), random->generateDouble(),
                          random->generateDouble());
}

// Pages count from 0: with 3 columns to a screen, page 2 begins at column 6.
void CMatchPlanMonitorView::PaintPairings(QPainter& painter)
{
    // A page is a screen of columns side by side.
    m_pairings->m_nFirstColumn = m_pager.Page() * m_pairings->Columns().perScreen;
    zor::canvas::CPainterCanvas canvas(painter);
    m_pairings->DrawScreen(canvas);
}

void CMatchPlanMonitorView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_F2: OnParameters(); return;
    case Qt::Key_F3:
        if (ctrl)
            OnPreviousPage();
        else
            OnNextPage();
        return;
    case Qt::Key_F4: OnHalt(); return;
    case Qt::Key_F6: OnRun(); return;
    default: CView::keyPressEvent(event);
    }
}

void CMatchPlanMonitorView::contextMenuEvent(QContextMenuEvent* event)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_MONITOR_CONTEXT);
    if (!router || !t || t->items.isEmpty())
        return;
    QMenu menu(this);
    router->FillMenu(&menu, t->items.at(0).items);
    // After the fill, so that the new menu entries also get their present state.
    router->UpdateAll();
    zor::kit::ExecViewPopup(&menu, event->globalPos(), this);
}

void CMatchPlanMonitorView::focusInEvent(QFocusEvent*)
{
    // QWidget's own repaints the whole screen, as when a closed dialog gives the window back.
}

void CMatchPlanMonitorView::focusOutEvent(QFocusEvent*)
{}

void CMatchPlanMonitorView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // Pages follow the window: the current sheet or pairings are divided anew; the sheet is read again only
    // when the file changed since it was read.
    if (m_pager.CurrentMode() == CMonitorPager::Sheets && m_sheetLoaded) {
        // Tells LoadSheet, which ShowSheet comes back to, to lay out m_read again and leave the
        // sheet read ahead in place. It holds for this call only.
        m_relayout = true;
        m_pager.ShowSheet(m_pager.Page(), false);
        m_relayout = false;
    } else if (m_pager.CurrentMode() == CMonitorPager::Pairings)
        m_pager.ShowPairings(m_pager.Page(), false);
}
