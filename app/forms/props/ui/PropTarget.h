#pragma once
#include "ui/UiOnly.h"
// What a property dialog works on: the object it edits, the form's selected
// objects (several of the object's kind make it a multiple-selection dialog),
// the paper size and what the designer does around an apply (an undo snapshot
// before, a repaint after; a no-print picture sent behind the others). The objects belong to the form, never to the
// dialog.

#include <QList>

#include <functional>

namespace graphics {
class CGraObject;
}

namespace zor::forms {

struct PropTarget
{
    graphics::CGraObject* object = nullptr;
    QList<graphics::CGraObject*> selection;
    double paperWidth = 210.0;   // mm
    double paperHeight = 297.0;  // mm
    std::function<void()> saveUndo;
    std::function<void()> applied;
    // A picture that is not printed goes behind every other object (the view's "&Hintergrund").
    std::function<void()> sendToBack;
    // The view repaints without anything written (a polygon's corner numbers switched on or off).
    std::function<void()> redraw;
};

}  // namespace zor::forms
