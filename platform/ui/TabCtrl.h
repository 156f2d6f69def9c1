#pragma once
#include "ui/UiOnly.h"
// A tab control as dialogs place it: a row of tabs at the top of its
// rectangle and a framed body below them in which the dialog shows the
// controls of the selected tab. Tabs are addressed by index.

#include <QTabBar>

class CTabCtrl : public QTabBar
{
    Q_OBJECT
public:
    explicit CTabCtrl(QWidget* parent = nullptr);

    int InsertItem(int index, const QString& text);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    int GetItemCount() const { return count(); }
    QString GetItemText(int index) const { return tabText(index); }
    int GetCurSel() const { return currentIndex(); }
    // Selects the tab; returns the previous selection, -1 for a bad index.
    int SetCurSel(int index);
    QRect GetItemRect(int index) const { return tabRect(index); }
    // The body below the tabs, where the pages go.
    QRect GetDisplayRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    int tabRowHeight() const;
};
