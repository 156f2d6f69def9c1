#pragma once
#include "ui/UiOnly.h"
// "Linieneigenschaften" (template 175): a line's position, length and
// direction (-90 to 90 degrees, or fixed by "Horizontal"/"Vertikal"), pen
// width, colour and style. In multiple selection every ticked group is
// written and each line keeps its centre.

#include "forms/props/ui/GraColorProperDlg.h"

class CLineProperDlg : public CGraColorProperDlg
{
    Q_OBJECT
public:
    CLineProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    double m_dLength = 0;
    double m_dLineAngle = 0;
    int m_nLineWidth = 0;
    int m_nLineStyle = -1;
    int m_bHorizontal = 0;
    int m_bVertical = 0;
    int m_bApplyLength = 0;
    int m_bApplyAngle = 0;
    int m_bApplyWidth = 0;
    int m_bApplyStyle = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;

private:
    void OnDirectionFlag(bool horizontal);
    void OnStyle();
    void OnWidthLeft();
    // A direction outside -90 to 90 is told at once; the field keeps the focus.
    void OnDirectionLeft();
    void EnableDirection();
};
