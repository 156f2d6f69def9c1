/*
 * Paints and toggles a check box or radio button whose kind is read from its window style at every
 * click and paint, not from its C++ type. A click reaches nextCheckState, which changes the state
 * as that kind demands. paintEvent either leaves an enabled button to the Qt style or calls
 * DrawCheckState, which places the text relative to BoxRect. The colour setters only store a value
 * and ask for a repaint.
 */
#include "foundation/controls/ButtonEx.h"

#include "ui/DialogBuilder.h"
#include "ui/SysColors.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

CButtonEx::CButtonEx(QWidget* parent)
    : QCheckBox(parent), m_boxFrame(GetSysColor(COLOR_WINDOW)), m_boxBack(GetSysColor(COLOR_WINDOW)),
      m_mark(GetSysColor(COLOR_WINDOWTEXT)), m_text(GetSysColor(COLOR_BTNTEXT)),
      m_textFrame(GetSysColor(COLOR_BTNFACE)), m_textBack(GetSysColor(COLOR_BTNFACE))
{
    // A button that already carries a style keeps it; only a style of zero is replaced by that of
    // an automatic check box.
    if (!zor::GetWindowStyle(this))
        zor::SetWindowStyle(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
}

bool CButtonEx::IsRadio() const
{
    const unsigned kind = zor::GetWindowStyle(this) & BS_TYPEMASK;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

void CButtonEx::nextCheckState()
{
    const unsigned kind = zor::GetWindowStyle(this) & BS_TYPEMASK;
    switch (kind) {
    case BS_CHECKBOX:
    case BS_3STATE:
    case BS_RADIOBUTTON: return;  // the dialog sets the state itself
    case BS_AUTORADIOBUTTON:
        // A click on a radio button that is already on leaves it on. Then the other radio buttons
        // of its group are cleared, whether they are of this class or plain QRadioButtons; check
        // boxes in the group keep their state.
        setChecked(true);
        for (QWidget* w : zor::GroupOf(this))
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b != this && b->isCheckable()) {
                const unsigned other = zor::GetWindowStyle(w) & BS_TYPEMASK;
                if (other == BS_AUTORADIOBUTTON || other == BS_RADIOBUTTON || qobject_cast<QRadioButton*>(w))
                    b->setChecked(false);
            }
        return;
    case BS_AUTO3STATE:
        // QCheckBox steps through the partial state only when it is tristate, so this must come
        // before the base call.
        setTristate(true);
        QCheckBox::nextCheckState();
        return;
    default: QCheckBox::nextCheckState();
    }
}

bool CButtonEx::hitButton(const QPoint& pos) const
{
    // The whole control takes the click, because the box is painted where BoxRect puts it and not
    // where the Qt style would expect it.
    return rect().contains(pos);
}

QRect CButtonEx::BoxRect() const
{
    const unsigned style = zor::GetWindowStyle(this);
    const QRect r = rect();
    // QRect::right() is the last pixel inside, hence the + 1: in a control 100 wide the box covers
    // 87 to 99.
    const int left = (style & BS_LEFTTEXT) ? r.right() + 1 - 13 : r.left();
    int top;
    // BS_VCENTER is BS_TOP and BS_BOTTOM together, so it serves as the mask; with both bits or
    // neither the box is centred, at 3 in a height of 20.
    if ((style & BS_VCENTER) == BS_TOP)
        top = r.top() + 4;
    else if ((style & BS_VCENTER) == BS_BOTTOM)
        top = r.bottom() + 1 - 18;
    else
        top = (r.height() - 13) / 2;
    return QRect(left, top, 13, 13);
}

bool CButtonEx::ShowsTextFrame() const
{
    // With the default colours both are the button face, so no frame appears until one of them is
    // changed.
    return (isEnabled() || m_ignoreDim) && m_textBack != m_textFrame;
}

void CButtonEx::paintEvent(QPaintEvent* event)
{
    // A disabled button is painted below even with BTNEX_STANDARD.
    if (isEnabled() && (m_extStyle & BTNEX_STANDARD)) {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        p.drawControl(IsRadio() ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
        (void)event;
        return;
    }
    QPainter p(this);
    DrawCheckState(&p);
}

void CButtonEx::DrawCheckState(QPainter* p)
{
    const unsigned style = zor::GetWindowStyle(this);
    const bool dim = !isEnabled() && !m_ignoreDim;
    const QColor textBack = dim ? GetSysColor(COLOR_BTNFACE) : m_textBack;
    const QColor textColor = dim ? GetSysColor(COLOR_GRAYTEXT) : m_text;
    const QColor boxBack = dim ? GetSysColor(COLOR_BTNFACE) : m_boxBack;
    const QColor boxFrame = dim ? GetSysColor(COLOR_GRAYTEXT) : m_boxFrame;
    const QColor mark = dim ? GetSysColor(COLOR_GRAYTEXT) : m_mark;

    p->fillRect(rect(), GetSysColor(COLOR_BTNFACE));
    const QRect box = BoxRect();
    const QFontMetrics fm(font());
    const int gap = (fm.height() + 1) / 3;
    const QRect r = rect();
    // The text takes what the box and the gap leave. With a font height of 16 the gap is 5; a box
    // at 0 to 12 in a width of 100 then gives text from 18 to 99.
    const QRect textArea = (style & BS_LEFTTEXT)
                               ? QRect(r.left(), r.top(), box.left() - gap - r.left(), r.height())
                               : QRect(box.right() + 1 + gap, r.top(), r.right() - box.right() - gap, r.height());
    const int vertical = style & BS_VCENTER;
    const int horizontal = style & BS_CENTER;
    Qt::Alignment hAlign = horizontal == BS_RIGHT    ? Qt::AlignRight
                           : horizontal == BS_CENTER ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
    const QString text = zor::StripMnemonic(this->text());
    const QSize textSize(fm.horizontalAdvance(text), fm.height());
    QRect textRect;  // where the text goes
    {
        int top;
        if (vertical == BS_TOP)
            top = textArea.top() + 2;
        else if (vertical == BS_BOTTOM)
            top = textArea.bottom() - 2 - textSize.height() + 1;
        else
            top = box.center().y() - textSize.height() / 2;
        int left = textArea.left();
        if (hAlign == Qt::AlignRight)
            left = textArea.right() + 1 - textSize.width();
        else if (hAlign == Qt::AlignHCenter)
            left = textArea.left() + (textArea.width() - textSize.width()) / 2;
        textRect = QRect(QPoint(left, top), textSize);
    }
    if (ShowsTextFrame()) {
        QRect frame = textArea;
        if (m_fitText)
            frame = textRect.adjusted(-2, -2, 2, 2);
        p->setPen(m_textFrame);
        p->setBrush(textBack);
        // drawRect's outline reaches one pixel beyond the given width and height, so one is taken
        // off to stay inside the frame.
        p->drawRect(frame.adjusted(0, 0, -1, -1));
        if (m_thickText) {
            p->setBrush(Qt::NoBrush);
            p->drawRect(frame.adjusted(1, 1, -2, -2));
        }
    }
    p->fillRect(textRect, textBack);
    p->setPen(textColor);
    p->drawText(textRect, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), text);

    // A push-like button gets its text but neither box nor mark.
    if (style & BS_PUSHLIKE)
        return;
    const unsigned kind = style & BS_TYPEMASK;
    // The partial state counts as checked and gets the same mark.
    const bool checked = checkState() != Qt::Unchecked;
    p->setRenderHint(QPainter::Antialiasing, false);
    if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
        p->setPen(QPen(boxFrame, m_thickBox ? 2 : 1));
        p->setBrush(boxBack);
        p->drawEllipse(box.adjusted(0, 0, -1, -1));
        if (checked) {
            p->setPen(Qt::NoPen);
            p->setBrush(mark);
            p->drawEllipse(box.adjusted(4, 4, -4, -4));
        }
    } else if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE) {
        p->setPen(boxFrame);
        p->setBrush(Qt::NoBrush);
        p->drawRect(box.adjusted(0, 0, -1, -1));
        const QRect inner = box.adjusted(1, 1, -1, -1);
        p->fillRect(inner, boxBack);
        // The second ring, just inside the frame, is always drawn; in the background colour it
        // vanishes and the frame looks one pixel thin.
        p->setPen(m_thickBox ? boxFrame : boxBack);
        p->drawRect(inner.adjusted(0, 0, -1, -1));
        if (checked) {
            if (m_extStyle & BTNEX_DOTMARK) {
                // The inner square is 11 pixels wide, so 3 off each side leave a dot of 5 x 5.
                p->fillRect(inner.adjusted(3, 3, -3, -3), mark);
            } else {
                p->setPen(mark);
                const int l = inner.left(), t = inner.top();
                // The tick is seven upright strokes of four pixels each: they step down from t + 4
                // at i = 2 to t + 6 at i = 4, then climb from t + 5 at i = 5 to t + 2 at i = 8.
                for (int i = 2; i <= 4; ++i)
                    p->drawLine(l + i, t + i + 2, l + i, t + i + 5);
                for (int i = 5; i <= 8; ++i)
                    p->drawLine(l + i, t - i + 10, l + i, t - i + 13);
            }
        }
    }
}
