#pragma once
#include "ui/UiOnly.h"
// "Dreieckeigenschaften" (template 213): a triangle's corners and sides with
// its construction rules: equal-sided, isosceles or right-angled at a chosen
// corner ("bei Eckpunkt:"). Rebuilding from side lengths keeps the centroid;
// lengths that make no triangle are refused with a message and nothing
// changes. With a rule on, a corner moved moves the whole triangle.

#include "forms/props/ui/EdgeFillProperDlg.h"

class CTriangleProperDlg : public CEdgeFillProperDlg
{
    Q_OBJECT
public:
    CTriangleProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    int m_bRightAngle = 0;
    int m_bIsosceles = 0;
    int m_nCorner = 0;

    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;

private:
    std::array<double, 3> ListedSides() const;
    // Rebuilds from the lengths; false (with the message) when no triangle has them.
    bool Rebuild(const std::array<double, 3>& lengths);
    void ShowCornerChoice();
    // The corner choice, and with several triangles the side list's apply box.
    void ShowShapeChoice();
    void OnApplyShape();
    void OnEqualSidesTriangle();
    void OnIsosceles();
    void OnRightAngle();
    void OnCornerSelected();
    void LockAngles(bool locked);
};
