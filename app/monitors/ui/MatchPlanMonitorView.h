#pragma once
#include "ui/UiOnly.h"
// The monitor view: a program instance started for a monitor fills a whole
// screen with the draw sheets and round pairings of the tournament's
// competitions and turns the pages by itself every few seconds. Its settings
// come from the instance's monitor slot. F2 changes them, F3 / Ctrl+F3 step
// by hand, F4 halts, F6 runs again and Esc ends the monitor: the main
// window's bars and placement come back as they were.
//
// It draws on its own, not through the interactive sheet view: the sheet of
// the current page with DrawSheet on the monitor device, the pairings of a
// competition as display pages (screen columns side by side, a screen of them
// a page) through CMatchesPrint of the monitor's kind, and a moving line when
// there is nothing to show.

#include "monitors/MonitorLists.h"
#include "monitors/MonitorPager.h"

#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetFonts.h"
#include "drawsheets/SheetLayout.h"
#include "foundation/document/ViewKinds.h"
#include "games/print/ui/MatchesPrint.h"
#include "ui/View.h"
#include "dao/KeptRead.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <functional>
#include <memory>

class CZorDoc;
class QMainWindow;

class CMatchPlanMonitorView : public CView, public IMonitorPageSource
{
    Q_OBJECT
public:
    explicit CMatchPlanMonitorView(QWidget* parent = nullptr);
    ~CMatchPlanMonitorView() override;

    ViewKind GetViewKind() const override { return ViewKind::MatchPlanMonitor; }
    void OnInitialUpdate() override;
    void OnUpdate(CViewBase* sender, long hint, CObject* hintObject) override;

    // The settings the slot or the dialog gave.
    void ApplySettings(int intervalSeconds, int viewSize, int showFlags, int select, int afterEnd);
    // Command 33178: the first page.
    void StartShowing();
    void OnParameters();
    void OnNextPage();
    void OnPreviousPage();
    void OnHalt();
    void OnRun();
    // Ends the monitor: bars and placement back, the window closed, then "SetMonInfo".
    void OnEnd();

    CMonitorPager& Pager() { return m_pager; }
    const CMonitorLists& Lists() const { return m_lists; }
    bool TimerActive() const { return m_timer.isActive(); }
    int IntervalMs() const { return m_intervalMs; }
    int ViewSize() const { return m_viewSize; }
    int SelectMode() const { return m_select; }
    int AfterEnd() const { return m_afterEnd; }
    int InstanceNumber() const { return m_instance; }
    // The clock of the selection rule (tests set their own).
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // What is shown now: a sheet's title, or the pairings' competition; empty for the empty page.
    QString CurrentTitle() const;
    // The pairings of the competition shown; null while sheets are shown.
    CMatchesPrint* Pairings() const { return m_pairings.get(); }
    // The data of the sheet shown.
    const zor::drawsheets::CMatchPlanData& SheetData() const { return m_data; }
    // Whether the sheet after the one shown is read already (read while the page stands).
    bool NextSheetReadAhead() const { return m_ahead != nullptr; }
    // How often a sheet was read from the file (shown or read ahead); a resize alone reads none.
    int SheetReads() const { return m_sheetReads; }
    // The settings dialog; tests replace it (its result: IDOK, IDCANCEL or 8 for "Stop").
    std::function<int(CMatchPlanMonitorView&)> runParameters;

    // IMonitorPageSource
    int SheetCount() const override;
    int CompetitionCount() const override;
    int LoadSheet(int index) override;
    int LoadPairings(int index) override;
    void RebuildLists() override;
    void Redraw() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Focus shows nowhere on the monitor: gaining or losing it repaints nothing.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CZorDoc* Doc() const;
    void SyncTimer();
    void TakeOverWindow();
    void GiveBackWindow();
    void SendMonInfo();
    void PaintPairings(QPainter& painter);
    QString PairingsCondition(long comp, long sub, int playMode);
    // A sheet as read, with what it was read for: read ahead while the page before it stands, so that
    // turning to it only draws, or the one shown, so that a resize only lays it out again.
    struct SheetAhead;
    // The data and title of sheet index as the loader reads them, kept for key (taken before).
    void readSheet(int index, const zor::dao::ReadKey& key, SheetAhead& read);
    void readNextSheetAhead();
    // What a sheet is read from: the file, the sheet, the screen's size and what it shows.
    zor::dao::ReadKey sheetKey(int index) const;

    CMonitorPager m_pager;
    CMonitorLists m_lists;
    QTimer m_timer;
    int m_intervalMs = 10000;
    int m_viewSize = 100;
    int m_select = -1;
    int m_afterEnd = 15;
    int m_instance = 1;
    std::function<QDateTime()> m_clock;

    zor::drawsheets::CMatchPlanData m_data;
    zor::drawsheets::CSheetFonts m_fonts;
    // The page shown, laid out for the window; again for another page or size.
    zor::drawsheets::CSheetLayout m_sheetLayout;
    int m_layoutPage = -1;
    QSize m_layoutSize;
    QString m_title;
    bool m_sheetLoaded = false;
    std::unique_ptr<CMatchesPrint> m_pairings;
    std::unique_ptr<SheetAhead> m_ahead;
    // The sheet shown as read, before it was fitted to the window: a resize lays it out again from it.
    std::unique_ptr<SheetAhead> m_read;
    // Set while a resize loads the sheet shown again.
    bool m_relayout = false;
    int m_sheetReads = 0;
    QString m_pairingsTitle;

    // What the monitor changed of the main window, to give it back.
    QPointer<QMainWindow> m_main;
    QByteArray m_mainGeometry;
    bool m_mainMaximized = false;
    bool m_childWasMaximized = false;
    QList<QPointer<QWidget>> m_hiddenBars;
    bool m_tookOver = false;
    bool m_ended = false;
};
