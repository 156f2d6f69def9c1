/*
 * Answers tooltip events with the title of the section under the mouse, cut to 79 characters, as
 * the style allows.
 */
#include "foundation/controls/RepHeaderCtrl.h"

#include <QHelpEvent>
#include <QToolTip>

CRepHeaderCtrl::CRepHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{}

QString CRepHeaderCtrl::ToolTipText(const QPoint& point) const
{
    if (m_toolTipStyle == 0)
        return QString();
    const int section = logicalIndexAt(point);
    if (section < 0 || !model())
        return QString();
    const QString title = model()->headerData(section, orientation(), Qt::DisplayRole).toString().left(79);
    // With a title of 60 pixels and an X of 8, a section of 69 gives no tip and one of 68 does.
    if (m_toolTipStyle == 2 &&
        fontMetrics().horizontalAdvance(title) + fontMetrics().horizontalAdvance(QLatin1Char('X')) <
            sectionSize(section))
        return QString();
    return title;
}

bool CRepHeaderCtrl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = ToolTipText(help->pos());
        // An empty text also takes down a tip still showing.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QHeaderView::event(event);
}
