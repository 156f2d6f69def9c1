#pragma once
#include "ui/UiOnly.h"
// An edit field for non-negative decimal numbers.

#include "foundation/controls/EditFloat.h"

class CEditPosFloat : public CEditFloat
{
    Q_OBJECT
public:
    explicit CEditPosFloat(QWidget* parent = nullptr) : CEditFloat(parent) {}

protected:
    bool AllowsNegative() const override { return false; }
};
