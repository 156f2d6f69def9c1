#pragma once
#include "ui/UiOnly.h"
// Property dialogs with two colours (frame and fill, text and background):
// a button per colour opens the colour dialog, a swatch beside it shows the
// colour. Nothing reaches the object before an apply; each derived dialog
// maps the two colours to its object.

#include "forms/props/ui/GraProperDlg.h"

class CGraColorProperDlg : public CGraProperDlg
{
    Q_OBJECT
public:
    CGraColorProperDlg(unsigned templateId, const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    unsigned m_crColor1 = 0x000000;  // COLORREF: 0x00BBGGRR
    unsigned m_crColor2 = 0xFFFFFF;
    int m_bApplyColor1 = 0;
    int m_bApplyColor2 = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateControls(bool keepList) override;
    void PaintSwatches();
    // Asks for a colour; false when the user cancelled. Tests replace it.
    virtual bool ChooseColor(unsigned& colorRef);

private:
    void OnColor(int which);
};
