#pragma once
#include "ui/UiOnly.h"
// "Rechteckeigenschaften" (template 223): a rectangle; "Quadrat" keeps its sides equal.

#include "forms/props/ui/RectFillProperDlg.h"

class CRectangleProperDlg : public CRectFillProperDlg
{
    Q_OBJECT
public:
    CRectangleProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);
};
