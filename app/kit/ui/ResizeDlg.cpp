/*
 * Restores and saves a dialog's rectangle, show state and list column widths under m_strSection,
 * which must be set before OnInitDialog runs; an empty section turns all of this off. OnInitDialog
 * takes the template size as the minimum and then applies the stored placement. From then on
 * resizeEvent lays the controls out at once through ResizeControls, while the column fitting waits
 * for a timer.
 */
#include "kit/ui/ResizeDlg.h"

#include "foundation/appbase/ZorLibApp.h"
#include "foundation/util/Registry.h"
#include "ui/ListCtrl.h"
#include "ui/MainWnd.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

using zor::shell::WinRect;

CResizeDlg::CResizeDlg(unsigned templateId, QWidget* parent) : CDialog(templateId, parent)
{
    m_sizeMoveEnd.setSingleShot(true);
    // Each size change restarts the 300 ms, so a drag with steps 50 ms apart fits the columns
    // once, 300 ms after the last step.
    m_sizeMoveEnd.setInterval(300);
    connect(&m_sizeMoveEnd, &QTimer::timeout, this, [this] { FitColumnWidths(); });
}

WinRect CResizeDlg::MainMonitorRect()
{
    // The main frame's current monitor: the first that holds the centre of the main window's normal
    // (restored) rectangle, the first monitor when none does; its whole rectangle.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return WinRect{0, 0, 1024, 768};
    QScreen* screen = screens.first();
    if (QWidget* main = AfxGetMainWnd()) {
        const QRect n = main->normalGeometry().isValid() ? main->normalGeometry() : main->geometry();
        // Left 100 and width 800 give (200 + 800) / 2 = 500.
        const QPoint centre((2 * n.left() + n.width()) / 2, (2 * n.top() + n.height()) / 2);
        for (QScreen* s : screens)
            if (s->geometry().contains(centre)) {
                screen = s;
                break;
            }
    }
    return WinRect::FromQRect(screen->geometry());
}

void CResizeDlg::SavePlacement()
{
    if (m_strSection.isEmpty())
        return;
    // A maximised dialog stores its normal rectangle, with the maximised state kept apart in
    // ShowCmd, so that restoring it later still has a size to return to.
    const WinRect r = WinRect::FromQRect(isMaximized() ? normalGeometry() : geometry());
    CRegistry reg;
    reg.WriteProfileInt(m_strSection, QStringLiteral("PosLeft"), r.left);
    reg.WriteProfileInt(m_strSection, QStringLiteral("PosRight"), r.right);
    reg.WriteProfileInt(m_strSection, QStringLiteral("PosTop"), r.top);
    reg.WriteProfileInt(m_strSection, QStringLiteral("PosBottom"), r.bottom);
    reg.WriteProfileInt(m_strSection, QStringLiteral("ShowCmd"), int(isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
}

void CResizeDlg::LoadPlacement(WinRect* rect)
{
    *rect = {};
    if (m_strSection.isEmpty())
        return;
    CRegistry reg;
    WinRect r;
    r.left = int(reg.GetProfileInt(m_strSection, QStringLiteral("PosLeft"), 0));
    r.right = int(reg.GetProfileInt(m_strSection, QStringLiteral("PosRight"), 0));
    r.top = int(reg.GetProfileInt(m_strSection, QStringLiteral("PosTop"), 0));
    r.bottom = int(reg.GetProfileInt(m_strSection, QStringLiteral("PosBottom"), 0));
    const int showCmd = int(reg.GetProfileInt(m_strSection, QStringLiteral("ShowCmd"), 0));
    // Missing values read as 0 and make the rectangle empty; the dialog then keeps its template
    // size and the caller sees an empty rect.
    if (r.IsEmpty())
        return;
    r = zor::shell::KeepOnMonitor(r, MainMonitorRect());
    *rect = r;
    // The stored rectangle is applied as stored, also below the template's size; the minimum holds
    // again from the user's first sizing on (resizeEvent).
    if (r.Width() < m_sizeMin.width() || r.Height() < m_sizeMin.height()) {
        // The minimum has to drop before setGeometry, which would otherwise be held to it. With a
        // template of 400 x 300 and a stored 350 x 320 it becomes 350 x 300.
        setMinimumSize(std::min(r.Width(), m_sizeMin.width()), std::min(r.Height(), m_sizeMin.height()));
        m_bBelowMinimum = true;
    }
    setGeometry(r.ToQRect());
    // Lets resizeEvent tell the restored size from a later change.
    m_sizeRestored = size();
    if (showCmd == SW_SHOWMAXIMIZED)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CResizeDlg::ResizeControls(int, int)
{}

void CResizeDlg::FitColumnWidths()
{}

void CResizeDlg::SaveColumnWidths(CListCtrl* list, const QString& listName, unsigned hiddenMask, int columnCount)
{
    if (m_strSection.isEmpty() || !list || !list->GetHeaderCtrl())
        return;
    if (columnCount == 0)
        columnCount = list->GetColumnCount();
    CRegistry reg;
    for (const auto& column : zor::shell::ColumnWidthSlots(listName, hiddenMask, columnCount))
        reg.WriteProfileInt(m_strSection, column.valueName, list->GetColumnWidth(column.listColumn));
}

void CResizeDlg::LoadColumnWidths(CListCtrl* list, const QString& listName, unsigned hiddenMask, int columnCount)
{
    if (m_strSection.isEmpty() || !list || !list->GetHeaderCtrl())
        return;
    if (columnCount == 0)
        columnCount = list->GetColumnCount();
    CRegistry reg;
    for (const auto& column : zor::shell::ColumnWidthSlots(listName, hiddenMask, columnCount)) {
        const int width = int(reg.GetProfileInt(m_strSection, column.valueName, 0));
        // 0 means no width was stored, so the column keeps the one it has.
        if (width > 0)
            list->SetColumnWidth(column.listColumn, width);
    }
}

bool CResizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The order matters: LoadPlacement compares with m_sizeMin, and resizeEvent ignores sizes
    // until m_bInitialized is set.
    m_sizeMin = size();
    setMinimumSize(m_sizeMin);
    m_bInitialized = true;
    WinRect r;
    LoadPlacement(&r);
    // Called directly because Qt holds back the resize event of a widget that is not shown yet. An
    // override of ResizeControls therefore runs inside this method, before whatever a derived
    // OnInitDialog does after calling it.
    if (!r.IsEmpty())
        ResizeControls(width(), height());
    return true;
}

void CResizeDlg::OnOK()
{
    SavePlacement();
    CDialog::OnOK();
}

// Cancel discards the dialog's input but still keeps its placement, as OK does.
void CResizeDlg::OnCancel()
{
    SavePlacement();
    CDialog::OnCancel();
}

void CResizeDlg::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    // Sizes set while the dialog is being built are not the user's, and m_sizeMin is not known
    // yet.
    if (!m_bInitialized)
        return;
    if (m_bBelowMinimum && event->size() != m_sizeRestored) {
        // The user sizes a dialog restored below its template: from now on it keeps the template's size.
        m_bBelowMinimum = false;
        // The flag is cleared first, as this call can resize the dialog and enter resizeEvent
        // again, which must then reach the layout below.
        setMinimumSize(m_sizeMin);
        return;  // setMinimumSize resizes the dialog, which lays the controls out
    }
    ResizeControls(event->size().width(), event->size().height());
    m_sizeMoveEnd.start();
}
