#pragma once
#include "ui/UiOnly.h"
// A report list whose rows the user may drag to a new place
// (seeding lists, orders of objects, column choices); see CRepListDrag.

#include "foundation/controls/RepDragListBase.h"
#include "foundation/controls/RepListCtrl.h"

class CRepDragListCtrl : public CRepDragListBase<CRepListCtrl>
{
    Q_OBJECT
public:
    explicit CRepDragListCtrl(QWidget* parent = nullptr) : CRepDragListBase(parent) {}
};
