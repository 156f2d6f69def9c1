#pragma once
#include "ui/UiOnly.h"
// Property dialogs of filled shapes: orientation, frame width (1 to 100),
// "Ausgefüllt", centre and unturned size; frame and fill colour are the two
// colours of the colour level. In multiple selection the fill colour reaches
// only objects that are filled.

#include "forms/props/ui/GraColorProperDlg.h"

class CFilledFormProperDlg : public CGraColorProperDlg
{
    Q_OBJECT
public:
    CFilledFormProperDlg(unsigned templateId, const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    int m_bFilled = 0;
    int m_nLineWidth = 0;
    int m_bApplyAngle = 0;
    int m_bApplyLineWidth = 0;
    int m_bApplyFilled = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;

private:
    void OnFilled();
    void OnApplyColor2();
};
