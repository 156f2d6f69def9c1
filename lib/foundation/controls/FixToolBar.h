#pragma once
#include "ui/UiOnly.h"
// The main window's tool bar, which the user cannot drag, float or dock elsewhere.

#include <QToolBar>

class CFixToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit CFixToolBar(QWidget* parent = nullptr) : QToolBar(parent)
    {
        setMovable(false);
        setFloatable(false);
    }
};
