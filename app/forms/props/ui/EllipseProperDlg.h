#pragma once
#include "ui/UiOnly.h"
// "Ellipsen- oder Kreiseigenschaften" (template 224): an ellipse with its two
// axes; "Kreis" makes both the horizontal axis and shows orientation 0, which
// a circle cannot change.

#include "forms/props/ui/RectFillProperDlg.h"

class CEllipseProperDlg : public CRectFillProperDlg
{
    Q_OBJECT
public:
    CEllipseProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

protected:
    void OnEqualSize() override;
    void UpdateControls(bool keepList) override;

private:
    void FollowCircle();
};
