#pragma once
#include "ui/UiOnly.h"
// The level of the rectangle and ellipse dialogs: width and height (or the
// two axes) with the "Quadrat"/"Kreis" tick that keeps them equal while one
// of them is typed. In multiple selection every object keeps what is not
// ticked; a square stays square.

#include "forms/props/ui/FilledFormProperDlg.h"

class CRectFillProperDlg : public CFilledFormProperDlg
{
    Q_OBJECT
public:
    CRectFillProperDlg(unsigned templateId, const zor::forms::PropTarget& target, QWidget* parent = nullptr);

    int m_bEqualSize = 1;
    int m_bApplyWidth = 0;
    int m_bApplyHeight = 0;
    int m_bApplyEqual = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void GetObjectValues() override;
    void SetObjectValues() override;
    void SetSelectionValues() override;
    void UpdateControls(bool keepList) override;
    virtual void OnEqualSize();

private:
    void OnSizeTyped(int from, int to);
    bool m_bCopying = false;
};
