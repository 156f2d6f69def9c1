/*
 * Paints an edit field in two layers, the brush over the field and a second colour behind the
 * text, and then lets QLineEdit draw text and caret on top. This works only because applyColors
 * makes the palette's base transparent; otherwise the base class would cover both layers.
 */
#include "foundation/controls/ColorEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

CColorEdit::CColorEdit(QWidget* parent) : QLineEdit(parent)
{
    applyColors();
}

void CColorEdit::SetTxtColor(const QColor& color)
{
    m_text = color;
    applyColors();
}

void CColorEdit::SetBckColor(const QColor& color)
{
    m_textBack = color;
    applyColors();
}

void CColorEdit::SetBckBrush(const QColor& color)
{
    m_brush = color;
    applyColors();
}

void CColorEdit::applyColors()
{
    QPalette p = palette();
    // The field paints its brush and the text's background itself, under the text.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, m_text);
    setPalette(p);
    update();
}

void CColorEdit::paintEvent(QPaintEvent* event)
{
    {
        // This block ends the painter before the base class opens its own on the same widget.
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        QPainter p(this);
        p.fillRect(rect().adjusted(1, 1, -1, -1), m_brush);
        // The text stands on its own background, the rest of the field on the brush.
        if (!text().isEmpty()) {
            const QRect cursor = cursorRect();
            // The displayed text is measured, which differs from text() when the echo mode hides
            // it.
            const int textWidth = fontMetrics().horizontalAdvance(displayText());
            QRect back(contents.left() + 2, cursor.top(), textWidth, cursor.height());
            if (alignment() & Qt::AlignRight)
                back.moveRight(contents.right() - 2);
            else if (alignment() & Qt::AlignHCenter)
                back.moveLeft(contents.left() + (contents.width() - textWidth) / 2);
            // Text wider than the field is cut to the contents area.
            p.fillRect(back.intersected(contents), m_textBack);
        }
    }
    QLineEdit::paintEvent(event);
}
