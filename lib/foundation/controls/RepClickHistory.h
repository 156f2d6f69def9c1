#pragma once
#include "ui/UiOnly.h"
// What a report list remembers of its clicks to tell an opening click from a
// choosing one: the row a click made current and the one current at the click
// before (kept as model indexes so they follow their rows through sorting and
// refills), where the button went down, and when the last click was (a click
// within the double-click time of the one before opens nothing).

#include "ui/ListCtrl.h"

#include <QPersistentModelIndex>
#include <QPoint>

#include <functional>

class QAbstractItemModel;

class CRepClickHistory
{
public:
    explicit CRepClickHistory(const QAbstractItemModel& rows);

    // The time source (milliseconds).
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    qint64 Now() const { return m_clock(); }

    // The list's selection changed (its itemChanged).
    void SelectionChanged(const NMLISTVIEW& info);
    // The row a click made current; -1 when none.
    int CurrentRow() const { return m_current.isValid() ? m_current.row() : -1; }
    void SetCurrent(int row) { m_current = indexOf(row); }
    bool HasPrevious() const { return m_previous.isValid(); }
    void ForgetPrevious() { m_previous = QPersistentModelIndex(); }
    void Forget() { m_current = m_previous = QPersistentModelIndex(); }

    // The row that was current at the previous click; -1 when none or after the list lost the focus.
    int PreviousRow() const { return m_previous.isValid() ? m_previous.row() : -1; }

    // The button went down at a point, on a row (-1: none); the click is the pressed row's, and the
    // editor at the point gets the focus when the row opens.
    void Press(const QPoint& at, int row)
    {
        m_pressAt = at;
        m_pressedRow = row;
    }
    int PressedRow() const { return m_pressedRow; }
    QPoint PressPoint() const { return m_pressAt; }
    void ForgetPressPoint() { m_pressAt = QPoint(-1, -1); }
    // No more than the double-click time since the last click, wherever it was.
    bool WithinDoubleClickTime(qint64 now) const;
    void Clicked(qint64 now) { m_lastClick = now; }
    // The click is handled: its current row is the one the next click compares with.
    void ClickDone();

private:
    QPersistentModelIndex indexOf(int row) const;

    const QAbstractItemModel& m_rows;
    QPersistentModelIndex m_current;
    QPersistentModelIndex m_previous;
    QPoint m_pressAt{-1, -1};  // (-1, -1): no click to go by
    int m_pressedRow = -1;
    qint64 m_lastClick = 0;
    std::function<qint64()> m_clock;
};
