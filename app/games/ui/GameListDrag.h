#pragma once
#include "ui/UiOnly.h"
// Dragging games out of a game list: a left-button drag over selected rows
// shows the dragged game's sides beside the mouse and, on release, hands
// the rows to the list (gamelist::DropGames) with the list and row under
// the mouse. It watches the list's viewport; the list keeps the mouse while
// the button is down, so the drop may end over a sibling list. Each mouse
// move with the image above or below a list scrolls it by a row
// (gamelist::ScrollWhileDragging decides which).

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class IGameListHost;
class QLabel;

class CGameListDrag : public QObject
{
    Q_OBJECT
public:
    explicit CGameListDrag(IGameListHost& host);
    ~CGameListDrag() override;

    bool IsDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(const QPoint& global);
    void drop(const QPoint& global);
    void cancel();
    // One mouse move of the drag: the source list or its partner scroll a row, or the source goes back.
    void scrollWhileDragging(const QPoint& global);

    IGameListHost& m_host;
    QPoint m_pressPos;
    int m_pressRow = -1;
    bool m_dragging = false;
    int m_dragRow = -1;
    QList<long> m_dragged;
    QPoint m_hotSpot;
    QPointer<QLabel> m_image;
    // The dragged game may be dropped on a row of its own (callable) list.
    bool m_dragInList = false;
    // The source list's scroll position when the drag began.
    int m_dragTop = 0;
};
