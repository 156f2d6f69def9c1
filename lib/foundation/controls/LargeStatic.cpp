/*
 * Paints a one-line label by hand with its own font, colours and frame. paintEvent draws the
 * border first, then fills what is inside it and places the text by the window style bits.
 */
#include "foundation/controls/LargeStatic.h"

#include "ui/DialogUnits.h"
#include "ui/SysColors.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QPainter>

CLargeStatic::CLargeStatic(QWidget* parent)
    : QLabel(parent), m_frame(GetSysColor(COLOR_BTNTEXT)), m_back(GetSysColor(COLOR_BTNFACE)),
      m_text(GetSysColor(COLOR_BTNTEXT))
{}

void CLargeStatic::CreateFont(long height, long weight, const QString& face)
{
    QFont f(zor::SubstituteFontFace(face.left(31)));
    // Tenths of a point become pixels at 96 dpi, with 720 tenths to the inch: height 120 (12
    // points) gives 120 * 96 / 720 = 16. The minimum of 1 is there because Qt needs a positive
    // pixel size.
    f.setPixelSize(qMax(1, zor::MulDiv(int(height), 96, 720)));
    f.setWeight(QFont::Weight(weight <= 0 ? 400 : qBound(1L, weight, 1000L)));
    setFont(f);
    update();
}

bool CLargeStatic::HasBorder() const
{
    return (zor::GetWindowStyle(this) & (WS_BORDER | SS_SUNKEN)) ||
           (zor::GetWindowExStyle(this) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) || frameShape() != QFrame::NoFrame;
}

void CLargeStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (HasBorder()) {
        p.setPen(m_frame);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The second ring is drawn for a thin frame too, in the background colour, so the text
        // area is the same for both thicknesses.
        p.setPen(m_thick ? m_frame : m_back);
        p.drawRect(r.adjusted(1, 1, -2, -2));
        r.adjust(2, 2, -2, -2);
    }
    p.fillRect(r, m_back);
    const unsigned style = zor::GetWindowStyle(this);
    const unsigned kind = style & SS_TYPEMASK;
    Qt::Alignment align = kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    const QString t = zor::StripMnemonic(zor::GetWindowText(this));
    const int textHeight = p.fontMetrics().height();
    QRect textRect = r;
    // Only the top moves, as the text is drawn top-aligned. For the bottom case, r.bottom() 29 and
    // a text height of 16 give top 14, so the text fills rows 14 to 29.
    if (style & SS_CENTERIMAGE)
        textRect.setTop(r.center().y() - (textHeight + 1) / 2);
    else if (style & 0x800)
        textRect.setTop(r.bottom() + 1 - textHeight);
    p.setPen(isEnabled() ? m_text : GetSysColor(COLOR_GRAYTEXT));
    p.drawText(textRect, int(align | Qt::AlignTop | Qt::TextSingleLine), t);
}
