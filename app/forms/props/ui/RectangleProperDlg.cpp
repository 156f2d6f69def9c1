/*
 * Supplies the rectangle template; the sizing behaviour comes from the base class.
 */
#include "forms/props/ui/RectangleProperDlg.h"
#include "ResourceIds.h"

CRectangleProperDlg::CRectangleProperDlg(const zor::forms::PropTarget& target, QWidget* parent)
    : CRectFillProperDlg(IDD_RECTANGLE_PROPER, target, parent)
{}
