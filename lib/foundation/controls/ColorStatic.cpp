/*
 * Paints a label's text itself in a single line at the top, on a background that covers only the
 * text and not the whole label.
 */
#include "foundation/controls/ColorStatic.h"

#include "ui/SysColors.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QPainter>

CColorStatic::CColorStatic(QWidget* parent)
    : QLabel(parent), m_back(GetSysColor(COLOR_BTNFACE)), m_text(GetSysColor(COLOR_HIGHLIGHTTEXT))
{}

void CColorStatic::SetTxtColor(const QColor& color)
{
    m_text = color;
    update();
}

void CColorStatic::SetBckColor(const QColor& color)
{
    m_back = color;
    update();
}

void CColorStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), GetSysColor(COLOR_BTNFACE));
    const QString t = zor::StripMnemonic(zor::GetWindowText(this));
    // The alignment comes from the window style, not from QLabel; kinds other than centre and
    // right are drawn at the left.
    const unsigned kind = zor::GetWindowStyle(this) & SS_TYPEMASK;
    const Qt::Alignment align = kind == SS_CENTER  ? Qt::AlignHCenter
                                : kind == SS_RIGHT ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    // The same rectangle and flags as in drawText, so background and text coincide.
    const QRect textRect = p.fontMetrics().boundingRect(rect(), int(align | Qt::AlignTop | Qt::TextSingleLine), t);
    p.fillRect(textRect, m_back);
    p.setPen(m_text);
    p.drawText(rect(), int(align | Qt::AlignTop | Qt::TextSingleLine), t);
}
