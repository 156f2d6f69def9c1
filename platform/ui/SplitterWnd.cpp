/*
 * Stacks panes vertically and keeps the wanted row heights apart from the splitter's actual sizes,
 * so SetRowInfo shows no effect until RecalcLayout runs.
 */
#include "ui/SplitterWnd.h"

CSplitterWnd::CSplitterWnd(QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setChildrenCollapsible(true);
    setHandleWidth(5);
    connect(this, &QSplitter::splitterMoved, this, [this] { OnBarMoved(); });
}

bool CSplitterWnd::CreateStatic(int rows)
{
    if (rows < 1)
        return false;
    m_rowHeights = QList<int>(rows, 0);
    // Empty placeholders give each row a widget, since SetPane can only replace one that exists.
    for (int i = 0; i < rows; ++i)
        addWidget(new QWidget(this));
    return true;
}

void CSplitterWnd::SetPane(int row, QWidget* widget)
{
    if (row < 0 || row >= count())
        return;
    // replaceWidget leaves deleting the old pane to its caller, so it is done here.
    QWidget* old = replaceWidget(row, widget);
    delete old;
}

QWidget* CSplitterWnd::GetPane(int row) const
{
    return widget(row);
}

void CSplitterWnd::SetRowInfo(int row, int height)
{
    if (row >= 0 && row < m_rowHeights.size())
        m_rowHeights[row] = qMax(0, height);
}

int CSplitterWnd::GetRowHeight(int row) const
{
    const QList<int> s = sizes();
    return row >= 0 && row < s.size() ? s.at(row) : 0;
}

QList<int> CSplitterWnd::GetRowHeights() const
{
    return sizes();
}

void CSplitterWnd::RecalcLayout()
{
    setSizes(m_rowHeights);
}
