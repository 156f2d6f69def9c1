#pragma once
#include "ui/UiOnly.h"
// "Polygoneigenschaften" (template 212): a polygon's corners and sides, and
// "Gleichseitig". In multiple selection the lists serve only to give the
// common side length of equal-sided polygons.

#include "forms/props/ui/EdgeFillProperDlg.h"

class CPolygonProperDlg : public CEdgeFillProperDlg
{
    Q_OBJECT
public:
    CPolygonProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

protected:
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;

private:
    void OnEqualSidesPolygon();
    void OnApplySides();
};
