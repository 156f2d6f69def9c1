/*
 * Paints the label's whole area itself, so QLabel's own alignment and text drawing have no effect;
 * SetActive's update() brings a colour change to the screen.
 */
#include "foundation/controls/StaticEx.h"

#include "ui/SysColors.h"
#include "ui/WindowUtil.h"

#include <QPainter>

void CStaticEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), GetSysColor(m_active ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT));
    p.setPen(GetSysColor(COLOR_HIGHLIGHTTEXT));
    p.drawText(rect(), int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine),
               zor::StripMnemonic(zor::GetWindowText(this)));
}
