#pragma once
#include "ui/UiOnly.h"
// Dragging in the time plan with the mouse: selected rows of the game list
// onto a grid cell (or onto another game of the list, which exchanges their
// rounds), and a game from one grid cell to another. It watches the
// viewports of both lists; the drop is decided where the button is released.

#include <QList>
#include <QObject>
#include <QPoint>

class ITimePlanHost;

class CTimePlanDrag : public QObject
{
    Q_OBJECT
public:
    explicit CTimePlanDrag(ITimePlanHost* view);
    ~CTimePlanDrag() override;

    bool IsDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Source { None, List, Grid };
    void drop(const QPoint& global);
    void dropAt(const QPoint& global);
    void reset();

    ITimePlanHost* m_view;
    Source m_source = Source::None;
    QPoint m_pressGlobal;
    int m_fromRow = -1;
    int m_fromColumn = -1;
    QList<long> m_games;
    bool m_dragging = false;
    bool m_exchangeable = false;  // one game dragged whose group's rounds may be exchanged
};
