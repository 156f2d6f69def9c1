/*
 * Keeps its own list of disabled tab indices next to the base control's enabled flag and paints
 * the whole control itself. DisableItem and EnableItem change both together; the key handler and
 * the grey tab text go by the list. Painting runs from back to front: body, unselected tabs, then
 * the selected tab over its neighbours and the body's edge.
 */
#include "foundation/controls/TabCtrlEx.h"

#include "ui/SysColors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

CTabCtrlEx::CTabCtrlEx(QWidget* parent) : CTabCtrl(parent)
{}

void CTabCtrlEx::DisableItem(int tab)
{
    // The range test comes before the cast, which would turn -1 into a huge index.
    if (tab < 0 || tab >= count() || m_disabled.contains(unsigned(tab)))
        return;
    m_disabled << unsigned(tab);
    setTabEnabled(tab, false);
}

void CTabCtrlEx::EnableItem(int tab)
{
    // removeAll returns how many entries it took out, so a tab that DisableItem never listed keeps
    // its enabled flag.
    if (m_disabled.removeAll(unsigned(tab)))
        setTabEnabled(tab, true);
}

bool CTabCtrlEx::IsItemDisabled(int tab) const
{
    return tab >= 0 && tab < count() && m_disabled.contains(unsigned(tab));
}

void CTabCtrlEx::keyPressEvent(QKeyEvent* event)
{
    // Keys that would land on a disabled tab leave the selection where it is.
    int target = -1;
    if (event->key() == Qt::Key_Left)
        target = currentIndex() - 1;
    else if (event->key() == Qt::Key_Right)
        target = currentIndex() + 1;
    // The key is used up here and the base class doesn't see it. With tab 1 disabled, Right on tab
    // 0 stays on 0 and does not go on to tab 2.
    if (target >= 0 && target < count() && IsItemDisabled(target)) {
        event->accept();
        return;
    }
    CTabCtrl::keyPressEvent(event);
}

void CTabCtrlEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor face = GetSysColor(COLOR_BTNFACE);
    const QColor hilight = GetSysColor(COLOR_3DHILIGHT);
    const QColor light = GetSysColor(COLOR_3DLIGHT);
    const QColor shadow = GetSysColor(COLOR_GRAYTEXT);
    const QColor dark = GetSysColor(COLOR_3DDKSHADOW);
    p.fillRect(rect(), face);
    if (count() == 0)
        return;
    // Body below the tabs.
    const QRect body(0, tabRect(0).bottom() + 1, width(), height() - tabRect(0).bottom() - 1);
    // The edges are two lines thick on each side, so a body of 2 pixels or less gets none.
    if (body.height() > 2) {
        p.setPen(hilight);
        p.drawLine(body.left(), body.top(), body.right() - 1, body.top());
        p.drawLine(body.left(), body.top(), body.left(), body.bottom() - 1);
        p.setPen(dark);
        p.drawLine(body.left(), body.bottom(), body.right(), body.bottom());
        p.drawLine(body.right(), body.top(), body.right(), body.bottom());
        p.setPen(shadow);
        p.drawLine(body.left() + 1, body.bottom() - 1, body.right() - 1, body.bottom() - 1);
        p.drawLine(body.right() - 1, body.top() + 1, body.right() - 1, body.bottom() - 1);
        p.setPen(light);
        p.drawLine(body.left() + 1, body.top() + 1, body.right() - 2, body.top() + 1);
        p.drawLine(body.left() + 1, body.top() + 1, body.left() + 1, body.bottom() - 2);
    }
    auto drawTab = [&](int i, QRect r, bool first) {
        p.fillRect(r.adjusted(0, 1, -1, 0), face);
        // The first tab's left edge runs one pixel further down to join the left edge of the body.
        const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom() + (first ? 1 : 0);
        p.setPen(hilight);
        p.drawLine(l, b, l, t + 2);
        p.drawLine(l, t + 2, l + 2, t);
        p.drawLine(l + 2, t, rr - 2, t);
        p.setPen(light);
        p.drawLine(l + 1, b, l + 1, t + 2);
        p.drawLine(l + 2, t + 1, rr - 2, t + 1);
        p.setPen(dark);
        p.drawLine(rr - 1, t + 1, rr, t + 2);
        p.drawLine(rr, t + 2, rr, r.bottom());
        p.setPen(shadow);
        p.drawLine(rr - 1, t + 2, rr - 1, r.bottom());
        p.setPen(IsItemDisabled(i) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT));
        // A tab shows at most 19 characters of its text.
        p.drawText(r, int(Qt::AlignCenter | Qt::TextSingleLine), tabText(i).left(19));
    };
    // Unselected tabs come first, one pixel lower and narrower, because the selected tab reaches
    // over them.
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            drawTab(i, tabRect(i).adjusted(0, 1, -1, 0), false);
    const int sel = currentIndex();
    if (sel >= 0) {
        // The two extra pixels at the bottom cover the body's two top lines, so the tab opens into
        // the body: with tabs ending at 20 the lines lie at 21 and 22, and the fill runs to 22.
        const QRect r = tabRect(sel).adjusted(-2, -1, 1, 2);
        drawTab(sel, r, sel == 0);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = r.adjusted(3, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
}
