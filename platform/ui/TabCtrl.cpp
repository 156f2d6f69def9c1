/*
 * Runs a tab bar whose widget also covers the page area: the measured height of the tab row
 * decides both where the frame is painted and where the pages go.
 */
#include "ui/TabCtrl.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

CTabCtrl::CTabCtrl(QWidget* parent) : QTabBar(parent)
{
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(true);
}

int CTabCtrl::InsertItem(int index, const QString& text)
{
    if (index < 0)
        return -1;
    return insertTab(qMin(index, count()), text);
}

bool CTabCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= count())
        return false;
    removeTab(index);
    return true;
}

bool CTabCtrl::DeleteAllItems()
{
    while (count())
        removeTab(0);
    return true;
}

int CTabCtrl::SetCurSel(int index)
{
    if (index < 0 || index >= count())
        return -1;
    const int old = currentIndex();
    setCurrentIndex(index);
    return old;
}

int CTabCtrl::tabRowHeight() const
{
    int h = 0;
    for (int i = 0; i < count(); ++i)
        h = qMax(h, tabRect(i).bottom() + 1);
    // Without tabs the height is estimated from the font.
    return h ? h : fontMetrics().height() + 10;
}

QRect CTabCtrl::GetDisplayRect() const
{
    const int top = tabRowHeight();
    // For a widget of 300 by 200 with a row of 25 this is 296 by 171 at (2, 27).
    return QRect(2, top + 2, qMax(0, width() - 4), qMax(0, height() - top - 4));
}

void CTabCtrl::paintEvent(QPaintEvent* event)
{
    if (height() > tabRowHeight() + 2) {
        QStylePainter p(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // Starts one pixel inside the tab row; the tabs are painted afterwards and draw over that
        // edge.
        frame.rect = QRect(0, tabRowHeight() - 1, width(), height() - tabRowHeight() + 1);
        frame.shape = shape();
        p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }
    QTabBar::paintEvent(event);
}
