/*
 * Keeps the orientation field in step with the circle box: FollowCircle runs after the base class,
 * both when the box changes and when the controls are refreshed.
 */
#include "forms/props/ui/EllipseProperDlg.h"
#include "ResourceIds.h"

#include <QLineEdit>

CEllipseProperDlg::CEllipseProperDlg(const zor::forms::PropTarget& target, QWidget* parent)
    : CRectFillProperDlg(IDD_ELLIPSE_PROPER, target, parent)
{}

void CEllipseProperDlg::OnEqualSize()
{
    CRectFillProperDlg::OnEqualSize();
    FollowCircle();
}

void CEllipseProperDlg::UpdateControls(bool keepList)
{
    CRectFillProperDlg::UpdateControls(keepList);
    FollowCircle();
}

void CEllipseProperDlg::FollowCircle()
{
    const bool circle = IsTicked(IDC_GP_EQUAL);
    if (auto* e = GetDlgItem<QLineEdit>(IDC_GP_ANGLE))
        e->setReadOnly(circle || (!m_bSingle && !IsTicked(IDC_GP_APPLY_ANGLE)));
    // Only the field shows 0; m_dAngle keeps its value, so unticking brings the angle back.
    if (circle)
        SetDlgItemText(IDC_GP_ANGLE, QStringLiteral("0"));
    else
        SetDlgItemDouble(IDC_GP_ANGLE, m_dAngle);
    ShowItems({IDC_GP_APPLY_ANGLE}, !m_bSingle && !circle);
}
