#pragma once
#include "ui/UiOnly.h"
// The options sheet (IDD_OPTIONS): ten tabs, one page each; a tab whose page
// does not exist for this document (or is not built) is disabled. OK checks
// every page, then lets every page write, then copies the per-tournament
// options into the tournament file; Cancel writes nothing.

#include "foundation/controls/TabCtrlEx.h"
#include "ui/Dialog.h"

#include <array>

class COptionsPage;
class CZorDoc;

// The sheet's tabs: narrow enough that all ten fit in one row.
class COptionsTabCtrl : public CTabCtrlEx
{
public:
    explicit COptionsTabCtrl(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
};

class COptionsDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 10;

    explicit COptionsDlg(CZorDoc* doc, QWidget* parent = nullptr);
    ~COptionsDlg() override;

    void SetActivePage(int index);
    int GetActiveIndex() const { return m_nCurrent; }
    COptionsPage* GetPage(int index) const;
    CTabCtrlEx& TabCtrl() { return m_tab; }

    // Every page's ResetOptions(false), then the collected hint to the views
    // and the options into the file; the pending hint starts again at 0.
    void ResetAllPages();
    // Every page's LoadOptions(source).
    void LoadAllPages(int source);
    // The warning before a reset (17226 with the subject); true on Yes.
    static bool ConfirmReset(unsigned subjectId);

    CZorDoc* m_pDoc = nullptr;
    int m_nStartPage = 0;
    long PendingHint = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelChange(int index);
    void OnReset();
    void SaveToFile();

    COptionsTabCtrl m_tab;
    std::array<COptionsPage*, kPageCount> m_pages{};
    int m_nCurrent = -1;
    QRect m_pageRect;
};
