#pragma once
#include "ui/UiOnly.h"
// A property sheet: pages under tabs with OK, Cancel and Apply, or, in wizard
// mode, one page after the other with Back, Next (or Finish) and Cancel.
// Pages are created when first shown and stay owned by the caller.

#include "docview/CmdTarget.h"

#include <QDialog>

class CPropertyPage;
class CTabCtrl;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// Wizard buttons (SetWizardButtons) and the buttons PressButton knows.
constexpr unsigned PSWIZB_BACK = 0x1;
constexpr unsigned PSWIZB_NEXT = 0x2;
constexpr unsigned PSWIZB_FINISH = 0x4;
constexpr unsigned PSWIZB_DISABLEDFINISH = 0x8;
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;

class CPropertySheet : public QDialog, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CPropertySheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    explicit CPropertySheet(unsigned captionId, QWidget* parent = nullptr, int selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(int index);
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    // Shows the page (the current one is asked to let go first); false when it refuses.
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page);
    void SetTitle(const QString& title) { setWindowTitle(title); }

    void SetWizardMode() { m_wizard = true; }
    bool IsWizard() const { return m_wizard; }
    void SetWizardButtons(unsigned flags);
    void SetFinishText(const QString& text);
    // Shows or hides the Apply button (shown by default on sheets).
    void ShowApplyButton(bool shown);
    // Acts as if the user pressed the button (PSBTN_...).
    bool PressButton(int button);

    // Runs the sheet: IDOK or IDCANCEL; a wizard ends with ID_WIZFINISH or IDCANCEL.
    virtual int DoModal();
    // Builds the sheet and shows its first page without running it.
    bool Create(QWidget* parent = nullptr);
    void EndDialog(int result) { QDialog::done(result); }

    // The tab row; a sheet may put a tab control of its own in its place
    // (before it is created), e.g. one with disabled tabs.
    CTabCtrl* GetTabControl() const { return m_tabs; }
    void ReplaceTabControl(CTabCtrl* tabs);

protected:
    // After the sheet and its first page exist.
    virtual bool OnInitDialog() { return true; }
    void reject() override;
    void accept() override;

private:
    friend class CPropertyPage;
    void pageModified();
    bool build();
    bool showPage(int index);
    bool applyAll();
    bool pressButton(int button);
    void updateButtons();

    QList<CPropertyPage*> m_pages;
    int m_active = -1;
    int m_startPage;
    bool m_wizard = false;
    bool m_built = false;
    bool m_showApply = true;
    unsigned m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CTabCtrl* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
};
