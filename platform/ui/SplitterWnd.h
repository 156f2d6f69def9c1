#pragma once
#include "ui/UiOnly.h"
// A static splitter of rows: the frame sets each row's height and lays the
// rows out; the user's drags are reported once the bar is released.

#include <QList>
#include <QSplitter>

class CSplitterWnd : public QSplitter
{
    Q_OBJECT
public:
    explicit CSplitterWnd(QWidget* parent = nullptr);

    // rows rows in one column; the widgets are added with SetPane.
    bool CreateStatic(int rows);
    int GetRowCount() const { return int(m_rowHeights.size()); }
    void SetPane(int row, QWidget* widget);
    QWidget* GetPane(int row) const;
    void SetRowInfo(int row, int height);
    // The row's current height.
    int GetRowHeight(int row) const;
    QList<int> GetRowHeights() const;
    // Applies the row heights set with SetRowInfo.
    void RecalcLayout();

protected:
    // A bar was moved by the user.
    virtual void OnBarMoved() {}

private:
    QList<int> m_rowHeights;
};
