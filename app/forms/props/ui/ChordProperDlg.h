#pragma once
#include "ui/UiOnly.h"
// "Halbkreiseigenschaften" (template 211): a half circle's centre, the length
// of its chord (the diameter; its unturned width and height both hold it),
// its orientation, frame and fill.

#include "forms/props/ui/FilledFormProperDlg.h"

class CChordProperDlg : public CFilledFormProperDlg
{
    Q_OBJECT
public:
    CChordProperDlg(const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    int m_bApplyWidth = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;
};
