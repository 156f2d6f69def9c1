#pragma once
// What a widget was asked to paint while installed as its event filter: the
// union of its paint events' regions (a refresh that changes nothing paints nothing).

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace zortest {

struct PaintedRegion : QObject
{
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace zortest
