#pragma once
#include "ui/UiOnly.h"
// What a report list remembers of its clicks to tell an opening click from a
// choosing one: the row a click made current and the one current at the click
// before (kept as model indexes so they follow their rows through sorting and
// refills), where the button went down and whether on the row that was the one
// selected row, whether the focus came with that press, and when and where the
// last click was (a click soon after it and near it is the second half of a
// double click).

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

    // The focus came into the list; by the mouse, it comes before the press that brought it.
    void FocusIn(bool byMouse) { m_focusByThisClick = byMouse; }
    // The button went down at a point: onSelected tells whether the pressed row is the list's one
    // selected row, asked only when the focus did not come with this press (that press only chooses).
    void Press(const QPoint& at, const std::function<bool()>& onSelected);
    QPoint PressPoint() const { return m_pressAt; }
    void ForgetPressPoint() { m_pressAt = QPoint(-1, -1); }
    bool PressedOnCurrent() const { return m_pressOnCurrent; }
    // Soon after the last click and where it was: the second half of a double click.
    bool IsSecondHalf(qint64 now, const QPoint& at) const;
    void Clicked(qint64 now, const QPoint& at);
    // The click is handled: its current row is the one the next click compares with.
    void ClickDone();

private:
    QPersistentModelIndex indexOf(int row) const;

    const QAbstractItemModel& m_rows;
    QPersistentModelIndex m_current;
    QPersistentModelIndex m_previous;
    QPoint m_pressAt{-1, -1};  // (-1, -1): no click to go by
    bool m_pressOnCurrent = false;
    bool m_focusByThisClick = false;
    qint64 m_lastClick = 0;
    QPoint m_lastClickAt{-1000, -1000};  // in viewport coordinates
    std::function<qint64()> m_clock;
};
