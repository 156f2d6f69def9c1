#pragma once
#include "ui/UiOnly.h"
// A dialog built from its template in the resource scripts. The derived
// class registers its handlers in the constructor, exchanges its members with
// the controls in DoDataExchange, and prepares the controls in OnInitDialog:
//
//   class CNameDlg : public CDialog
//   {
//   public:
//       CNameDlg(QWidget* parent = nullptr) : CDialog(IDD_NAME, parent)
//       {
//           MapNotify(IDC_NAME, EN_CHANGE, [this] { OnChangeName(); });
//       }
//       QString m_strName;
//   protected:
//       void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
//   };
//
// DoModal runs it and returns the identifier of the button that ended it
// (IDOK, IDCANCEL, or what EndDialog was given). A push button's click is the
// command of its identifier: IDOK calls OnOK, IDCANCEL (also Escape and the
// window's close box) calls OnCancel, others their MapCommand handler.

#include "docview/CmdTarget.h"
#include "ui/DialogUnits.h"
#include "ui/ResourceScript.h"

#include <QDialog>

#include <functional>
#include <memory>

class CDataExchange;

class CDialog : public QDialog, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CDialog(unsigned templateId, QWidget* parent = nullptr);
    explicit CDialog(const QString& templateName, QWidget* parent = nullptr);
    ~CDialog() override;

    // Builds, initialises and runs the dialog; -1 when its template is missing.
    virtual int DoModal();
    // Builds and initialises the dialog without running it (a modeless
    // dialog); it is shown when its template has WS_VISIBLE. False when the
    // template is missing.
    bool Create(QWidget* parent = nullptr);
    // Ends the dialog; DoModal returns result.
    void EndDialog(int result);

    unsigned GetTemplateId() const { return m_templateName.toUInt(); }
    const QString& GetTemplateName() const { return m_templateName; }
    // The template, or null when the scripts have none of that name.
    const zor::DialogTemplate* Template() const;

    // Controls by identifier; the typed form casts (null when the type differs).
    // Asking a built dialog for an id its template lacks is reported as an error
    // (zor::ReportMissingControl); HasDlgItem asks quietly for optional controls.
    QWidget* GetDlgItem(int id) const;
    bool HasDlgItem(int id) const;
    template <class T> T* GetDlgItem(int id) const { return dynamic_cast<T*>(GetDlgItem(id)); }
    // All controls in template order.
    const QList<QWidget*>& Controls() const { return m_controls; }

    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // The text as a number; ok false when it is not one.
    int GetDlgItemInt(int id, bool* ok = nullptr, bool isSigned = true) const;
    void SetDlgItemInt(int id, int value, bool isSigned = true);
    // 0 unchecked, 1 checked, 2 indeterminate.
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Checks check and clears the other buttons first..last.
    void CheckRadioButton(int first, int last, int check);
    // The checked button among first..last, 0 when none.
    int GetCheckedRadioButton(int first, int last) const;
    // The controls of the template group that begins with the control id (see DDX_Radio).
    QList<QWidget*> GetGroup(int id) const;
    void GotoDlgCtrl(QWidget* control);
    void SetDefID(int id);
    int GetDefID() const;

    // Reads the controls into the members (true) or writes them (false);
    // false when a value was refused (the user was told, the focus is on the control).
    bool UpdateData(bool saveAndValidate = true);

    // Dialog units of this dialog's font to pixels.
    QRect MapDialogRect(const QRect& dialogUnits) const;
    zor::DialogBaseUnits BaseUnits() const { return m_units; }

    // Puts the given control in the place of the template's control id (keeps
    // position, identifier, style, text, tab position); the old one is
    // deleted. The control must outlive the dialog or be owned by it.
    bool SubclassDlgItem(int id, QWidget* control);

    // Carries out a control's notification or a command as if the control sent it.
    bool SendNotify(int id, unsigned code);

    bool OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui) override;
    bool HandlesCommand(unsigned id) const override;

protected:
    // Builds the controls once; DoModal and Create call it.
    bool CreateControls();
    // After the controls exist: the default writes the members into them.
    // Return true to put the focus on the first control, false when the dialog set it.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    // Lets the dialog answer a control's notification before the handlers registered for it.
    virtual bool OnCommand(unsigned id, unsigned code);

    void reject() override;
    void accept() override;
    void keyPressEvent(QKeyEvent* event) override;

    // Runs OnInitDialog and sets the first focus; used by CreateControls' callers.
    void InitDialog();
    bool m_bInitialized = false;

private:
    QString m_templateName;
    QList<QWidget*> m_controls;
    zor::DialogBaseUnits m_units;
    bool m_built = false;
    bool m_closing = false;  // set while the dialog is destroyed: notifications are dropped
    // Shared with the controls' notification sinks: a control losing the focus while ~QDialog runs must not
    // call into the half-destroyed dialog at all.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    void ConnectControl(QWidget* control);
};

namespace zor {

// What happens when a dialog is asked for a control its template lacks (a wrong
// control id): the handler handed to the program (ProgramPart<MissingControlHandler>;
// the test main's fails the running test), else an error in the log.
using MissingControlHandler = std::function<void(const QString& dialog, int id)>;
void ReportMissingControl(const QString& dialog, int id);

}  // namespace zor
