#pragma once
#include "ui/UiOnly.h"
// The extended page of the options sheet (tab 9, IDD_OPTIONS_EXTENDED_PAGE): which options
// an opened tournament file brings along, the optimised window updates, and
// the three resets (all options, all window and dialog layouts, everything).
// It exists also without a document.

#include "kit/ui/OptionsPage.h"

class CExtendedPage : public COptionsPage
{
    Q_OBJECT
public:
    CExtendedPage(CZorDoc* doc, COptionsDlg* sheet);

    bool SaveOptions() override;
    void ResetOptions(bool notifyNow) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnUsedOptions(int value);
    void OnResetOptions();
    void OnResetWindows();
    void OnResetAll();
    void SendHint(long hint);

    int m_nUsedOptions = 0;
    bool m_bOptimize = true;
    int m_nUsedOptionsRead = 0;
    bool m_bOptimizeRead = true;
};
