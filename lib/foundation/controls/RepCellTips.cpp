/*
 * Decides whether a list cell gets a tooltip and shows it. Show turns the mouse position into a
 * cell, Text applies the style, and an empty text hides the tip.
 */
#include "foundation/controls/RepCellTips.h"

#include "foundation/controls/RepHeaderCtrl.h"
#include "ui/ListCtrl.h"

#include <QHelpEvent>
#include <QToolTip>

void CRepCellTips::SetStyle(int style)
{
    m_style = style;
    if (auto* header = qobject_cast<CRepHeaderCtrl*>(m_list.header()))
        header->SetToolTipStyle(style);
    if (style == 0)
        QToolTip::hideText();
}

QString CRepCellTips::Text(int row, int column) const
{
    if (m_style == 0 || row < 0 || column < 0)
        return QString();
    const QString text = m_list.GetItemText(row, column).left(79);
    if (text.isEmpty())
        return QString();
    if (m_style == 2) {
        const QFontMetrics fm(m_list.font());
        if (fm.horizontalAdvance(text) + fm.horizontalAdvance(QLatin1Char('I')) < m_list.GetColumnWidth(column))
            return QString();
    }
    return text;
}

void CRepCellTips::Show(const QHelpEvent& event) const
{
    int column = -1;
    const int row = m_list.Geometry().SubItemHitTest(event.pos(), &column);
    const QString tip = Text(row, column);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), tip, m_list.viewport());
}
