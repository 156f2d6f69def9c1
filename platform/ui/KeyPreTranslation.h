#pragma once
#include "ui/UiOnly.h"
// A view that wants Enter and Escape before its child frame hands them to
// every control of the frame (the frame asks the view the control lies in).

class QWidget;

class IKeyPreTranslation
{
public:
    virtual ~IKeyPreTranslation() = default;
    // Enter or Escape typed in focus, a control of the view; true when the view took it.
    virtual bool PreTranslateKey(QWidget* focus, int key) = 0;
};
