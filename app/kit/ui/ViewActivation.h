#pragma once
// Activation of the MDI window a view sits in.

#include "ui/UiOnly.h"

#include <QMdiSubWindow>

#include <functional>

// Calls onActivate(true) when the sub-window holding `view` becomes the active one and onActivate(false) when
// another does; returns that sub-window, or nullptr when the view is not (yet) in one.
QMdiSubWindow* ConnectMdiActivation(QWidget* view, std::function<void(bool)> onActivate);
