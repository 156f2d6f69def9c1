#pragma once
#include "ui/UiOnly.h"
// "Bitmapeigenschaften" (template 222): a picture's position, size and
// orientation; with "Festes Seitenverhältnis" width and height follow the
// picture's ratio while typed; "Vollbild auf Papiergröße" fills the paper;
// a picture that is not printed goes behind every other object on apply.

#include "forms/props/ui/GraProperDlg.h"

class CBitmapProperDlg : public CGraProperDlg
{
    Q_OBJECT
public:
    CBitmapProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    int m_bFixRatio = 0;
    int m_bNoPrint = 0;
    int m_bFullPage = 0;
    int m_bApplyWidth = 0;
    int m_bApplyHeight = 0;
    int m_bApplyAngle = 0;
    int m_bApplyNoPrint = 0;
    int m_bApplyFixRatio = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;
    void OnOK() override;

private:
    double Ratio() const;
    void OnSizeTyped(bool width);
    void OnFixRatio();
    void OnFullPage();
    void OnApplyAndSend();
    bool m_bCoupling = false;
};
