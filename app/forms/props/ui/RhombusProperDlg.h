#pragma once
#include "ui/UiOnly.h"
// "Rauteneigenschaften" (template 395): a parallelogram whose opposite sides
// share a length. A corner's angle typed sets it and the opposite corner, the
// two others get the supplementary angle; a side typed sets it and the
// opposite side; "Gleichseitig" gives all four the shortest length and
// leaves the angles editable. Moving a corner moves the whole shape.

#include "forms/props/ui/EdgeFillProperDlg.h"

class CRhombusProperDlg : public CEdgeFillProperDlg
{
    Q_OBJECT
public:
    CRhombusProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;

protected:
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;
    void SetEqualSides(double sideMm) override;

private:
    void OnEqualSidesRhombus();
};
