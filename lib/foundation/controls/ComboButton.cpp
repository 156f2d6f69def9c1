/*
 * Draws a grey 3-D button and turns a left click into opening or closing the drop-down list. Press
 * and release flip m_up and ask for a repaint, paintEvent picks the border colours from it, and
 * the release hands the click to the owning cell editor.
 */
#include "foundation/controls/ComboButton.h"

#include "foundation/controls/CtrlElem.h"

#include <QMouseEvent>
#include <QPainter>

CComboButton::CComboButton(CCtrlElem* owner) : QWidget(owner), m_owner(owner)
{
    setFocusPolicy(Qt::NoFocus);
}

void CComboButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor face(192, 192, 192), dark(128, 128, 128);
    p.fillRect(r, face);
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    // Two-pixel 3-D border: raised, or sunk while pressed.
    const QColor outerTL = m_up ? Qt::white : Qt::black;
    const QColor innerTL = m_up ? face : dark;
    const QColor outerBR = m_up ? Qt::black : Qt::white;
    const QColor innerBR = m_up ? dark : face;
    p.setPen(outerTL);
    p.drawLine(l, t, rr - 1, t);
    p.drawLine(l, t, l, b - 1);
    p.setPen(innerTL);
    p.drawLine(l + 1, t + 1, rr - 2, t + 1);
    p.drawLine(l + 1, t + 1, l + 1, b - 2);
    p.setPen(outerBR);
    p.drawLine(l, b, rr, b);
    p.drawLine(rr, t, rr, b);
    p.setPen(innerBR);
    p.drawLine(l + 1, b - 1, rr - 1, b - 1);
    p.drawLine(rr - 1, t + 1, rr - 1, b - 1);
    // The arrow: four lines of 7, 5, 3 and 1 pixels.
    const int cx = width() / 2, cy = height() / 2;
    p.setPen(Qt::black);
    // For i = 0 the line runs from cx - 4 to cx + 2, 7 pixels; for i = 3 it is the single pixel cx
    // - 1.
    for (int i = 0; i < 4; ++i)
        p.drawLine(cx - 4 + i, cy - 2 + i, cx - 4 + i + (6 - 2 * i), cy - 2 + i);
}

void CComboButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_up = false;
    update();
}

void CComboButton::mouseReleaseEvent(QMouseEvent* event)
{
    // m_up still true means no left press is pending on this button, so there is no click to
    // finish.
    if (event->button() != Qt::LeftButton || m_up)
        return;
    m_up = true;
    update();
    // Released over the editor: the list opens or closes.
    const QPoint inEditor = mapTo(m_owner, event->position().toPoint());
    // The owner's rectangle takes in an open list too; -1 toggles the list.
    if (m_owner->rect().contains(inEditor))
        m_owner->ShowListBox(-1);
}
