#pragma once
#include "ui/UiOnly.h"
// One page of a property sheet or wizard, built from its dialog template; the
// template's caption is the tab's title. The sheet creates a page when it is
// first shown (OnInitDialog runs then) and asks it before the page is left
// (OnKillActive) and when the sheet is confirmed (OnApply) or cancelled (OnReset).

#include "ui/Dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog
{
    Q_OBJECT
public:
    // captionId: a string-table text for the tab instead of the template's caption.
    explicit CPropertyPage(unsigned templateId, unsigned captionId = 0);
    explicit CPropertyPage(const QString& templateName, unsigned captionId = 0);

    CPropertySheet* GetSheet() const { return m_sheet; }
    QString GetCaption() const;
    bool IsCreated() const { return m_created; }

    // Marks the page changed; the sheet's Apply button follows.
    void SetModified(bool changed = true);
    bool IsModified() const { return m_modified; }

    // The page becomes visible: writes the members into the controls again
    // (not on the first showing, which OnInitDialog did). False keeps it hidden.
    virtual bool OnSetActive();
    // The page is left or the sheet confirmed: reads the controls; false stays on the page.
    virtual bool OnKillActive();
    // The sheet is confirmed (OK or Apply): calls OnOK; false keeps the sheet open.
    virtual bool OnApply();
    // The sheet is cancelled: calls OnCancel.
    virtual void OnReset();
    // Cancel was pressed on this page; false keeps the sheet open.
    virtual bool OnQueryCancel();
    // Wizard buttons: 0 goes to the neighbouring page, -1 stays, any other
    // value goes to the page with that template identifier.
    virtual int OnWizardBack();
    virtual int OnWizardNext();
    // False keeps the wizard open.
    virtual bool OnWizardFinish();

protected:
    // A page's OK and Cancel store or drop its own changes; they end nothing.
    void OnOK() override {}
    void OnCancel() override {}
    void reject() override;
    void accept() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CPropertySheet;
    bool createIn(QWidget* parent);

    CPropertySheet* m_sheet = nullptr;
    unsigned m_captionId;
    bool m_created = false;
    bool m_firstSetActive = true;
    bool m_modified = false;
};
