#pragma once
#include "ui/UiOnly.h"
// A coloured report list whose rows the user may drag to a new place
// (seeding lists, orders of objects, column choices); see CRepListDrag.

#include "foundation/controls/RepColorListCtrl.h"
#include "foundation/controls/RepDragListBase.h"

class CRepDragColorListCtrl : public CRepDragListBase<CRepColorListCtrl>
{
    Q_OBJECT
public:
    explicit CRepDragColorListCtrl(QWidget* parent = nullptr) : CRepDragListBase(parent) {}
};
