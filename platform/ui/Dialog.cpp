/*
 * Builds a dialog's controls from a resource template and turns their signals into numbered
 * commands. DoModal and Create both run CreateControls, then InitDialog, which fills the controls
 * through OnInitDialog and UpdateData(false). A control's signal arrives in SendNotify, which asks
 * OnCommand, then the registered handlers, then the built-in OK and Cancel; Enter, Escape and the
 * close box take the same way. EndDialog finishes the run. m_controls keeps the template order, on
 * which the first focus, the radio groups and the tab order depend.
 */
#include "ui/Dialog.h"

#include "ui/CommandGuard.h"
#include "ui/DataExchange.h"
#include "ui/DialogBuilder.h"
#include "ui/FocusReturn.h"
#include "port/UiPort.h"
#include "ui/WindowStyles.h"
#include "ui/WindowUtil.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

CDialog::CDialog(unsigned templateId, QWidget* parent) : CDialog(QString::number(templateId), parent)
{}

// Numeric and named templates share one key: identifier 101 arrives here as the text "101".
CDialog::CDialog(const QString& templateName, QWidget* parent)
    : QDialog(parent), m_templateName(zor::ResourceKey(templateName))
{}

CDialog::~CDialog()
{
    // Controls losing the focus while the window goes away must not reach handlers of a half-destroyed dialog.
    m_closing = true;
    *m_alive = false;
}

void CDialog::ConnectControl(QWidget* control)
{
    // The sink holds its own reference to the flag, so the flag can still be read after the
    // dialog's members are gone.
    zor::ConnectNotifications(control, [this, alive = m_alive](int id, unsigned code) {
        if (*alive)
            SendNotify(id, code);
    });
}

const zor::DialogTemplate* CDialog::Template() const
{
    return zor::Resources().FindDialog(m_templateName);
}

bool CDialog::CreateControls()
{
    // A second call keeps the existing controls. With a missing template m_built stays false, so a
    // later call looks for the template again.
    if (m_built)
        return true;
    const zor::DialogTemplate* t = Template();
    if (!t) {
        qWarning().noquote() << "dialog template missing:" << m_templateName;
        return false;
    }
    // From here on GetDlgItem reports unknown identifiers; before that a failed lookup is silent.
    m_built = true;
    const zor::DialogLayout layout = zor::LayoutOf(*t);
    m_units = layout.units;
    setFont(layout.font);
    zor::SetWindowStyle(this, t->style);
    zor::SetWindowExStyle(this, t->exStyle);
    setWindowTitle(t->caption);
    // Controls are placed by the dialog; Qt's layouts are not used.
    m_controls = zor::BuildControls(*t, this, layout);
    // Connected before OnInitDialog runs, so filling an edit there already sends EN_CHANGE to the
    // handlers.
    for (QWidget* w : m_controls)
        ConnectControl(w);
    resize(layout.clientSize);
    if (!(t->style & WS_THICKFRAME))
        setFixedSize(layout.clientSize);
    if (!(t->style & WS_SYSMENU))
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Changing window flags hides a visible window in Qt, so this belongs before the dialog is
    // shown.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    return true;
}

void CDialog::InitDialog()
{
    if (OnInitDialog()) {
        for (QWidget* w : m_controls) {
            // isHidden is asked instead of isVisible: the dialog itself is not shown yet, so
            // isVisible would be false for its controls.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
                w->setFocus(Qt::TabFocusReason);
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    e->selectAll();
                break;
            }
        }
    }
    // Set last, so a handler can tell changes made while the dialog is being filled from later
    // ones.
    m_bInitialized = true;
}

int CDialog::DoModal()
{
    const zor::CFocusReturn focusBack;
    if (!CreateControls())
        return -1;
    setModal(true);
    InitDialog();
    return exec();
}

bool CDialog::Create(QWidget* parent)
{
    // Passing the flags keeps the dialog a window of its own; setParent with the parent alone
    // would reset them and embed it.
    if (parent)
        setParent(parent, windowFlags());
    if (!CreateControls())
        return false;
    InitDialog();
    if (zor::GetWindowStyle(this) & WS_VISIBLE)
        show();
    return true;
}

void CDialog::EndDialog(int result)
{
    // Calls the base directly: accept and reject are overridden to send commands, which would lead
    // back to OnOK or OnCancel.
    QDialog::done(result);
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*)
{}

void CDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(unsigned, unsigned)
{
    return false;
}

bool CDialog::OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui)
{
    // Registered handlers come first, so one that handles IDOK or IDCANCEL takes the place of OnOK
    // or OnCancel.
    if (CCmdTarget::OnCmdMsg(id, code, ui))
        return true;
    // State queries (ui set) and codes other than a click have no built-in answer.
    if (ui || code != BN_CLICKED)
        return false;
    if (int(id) == IDOK) {
        OnOK();
        return true;
    }
    if (int(id) == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool CDialog::HandlesCommand(unsigned id) const
{
    return CCmdTarget::HandlesCommand(id) || int(id) == IDOK || int(id) == IDCANCEL;
}

bool CDialog::SendNotify(int id, unsigned code)
{
    if (m_closing)
        return false;
    bool handled = false;
    // A button's write (OK above all) that fails with a database error leaves the dialog open
    // with what was typed; the message and the views' refresh come from the command guard.
    if (!zor::RunCommand([&] { handled = OnCommand(unsigned(id), code) || OnCmdMsg(unsigned(id), code, nullptr); }))
        return true;
    return handled;
}

void CDialog::reject()
{
    // Escape and the close box are the Cancel command.
    SendNotify(IDCANCEL, BN_CLICKED);
}

void CDialog::accept()
{
    SendNotify(IDOK, BN_CLICKED);
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter carries KeypadModifier and counts as plain; with Ctrl, Shift or Alt the
    // key goes on to QDialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (!event->modifiers() || event->modifiers() == Qt::KeypadModifier)) {
        // The default push button, or the OK command when the dialog has none.
        for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            if (b->isDefault() && b->isVisible()) {
                // A disabled default button swallows the key, so Enter does not fall through to
                // OK.
                if (b->isEnabled())
                    b->click();
                return;
            }
        }
        SendNotify(IDOK, BN_CLICKED);
        return;
    }
    QDialog::keyPressEvent(event);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    QWidget* w = zor::FindDlgItem(this, id);
    if (!w && m_built)
        zor::ReportMissingControl(m_templateName, id);
    return w;
}

bool CDialog::HasDlgItem(int id) const
{
    return zor::FindDlgItem(this, id) != nullptr;
}

namespace zor {

void ReportMissingControl(const QString& dialog, int id)
{
    const MissingControlHandler* h = CProgram::Current().Find<MissingControlHandler>();
    if (h && *h)
        (*h)(dialog, id);
    else
        qCritical().noquote() << "dialog" << dialog << "has no control" << id;
}

}  // namespace zor

QString CDialog::GetDlgItemText(int id) const
{
    return zor::GetWindowText(GetDlgItem(id));
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    zor::SetWindowText(GetDlgItem(id), text);
}

int CDialog::GetDlgItemInt(int id, bool* ok, bool isSigned) const
{
    const QString text = GetDlgItemText(id).trimmed();
    bool good = false;
    // " 42 " gives 42; "12a" gives 0 with ok false. Unsigned values above the int range come back
    // negative: "4294967295" becomes -1, which SetDlgItemInt writes back unsigned as the same
    // text.
    int value = isSigned ? text.toInt(&good) : int(text.toUInt(&good));
    if (!good)
        value = 0;
    if (ok)
        *ok = good;
    return value;
}

void CDialog::SetDlgItemInt(int id, int value, bool isSigned)
{
    SetDlgItemText(id, isSigned ? QString::number(value) : QString::number(unsigned(value)));
}

void CDialog::CheckDlgButton(int id, int check)
{
    auto* b = GetDlgItem<QAbstractButton>(id);
    if (!b)
        return;
    if (auto* c = qobject_cast<QCheckBox*>(b); c && check == 2) {
        c->setCheckState(Qt::PartiallyChecked);
        return;
    }
    // Qt ignores setChecked on a button that is not checkable, such as a plain push button.
    // setChecked emits no clicked signal, so no BN_CLICKED follows.
    b->setCheckable(true);
    b->setChecked(check != 0);
}

int CDialog::IsDlgButtonChecked(int id) const
{
    auto* b = GetDlgItem<QAbstractButton>(id);
    if (!b)
        return 0;
    if (auto* c = qobject_cast<QCheckBox*>(b))
        return c->checkState() == Qt::PartiallyChecked ? 2 : c->isChecked() ? 1 : 0;
    return b->isChecked() ? 1 : 0;
}

void CDialog::CheckRadioButton(int first, int last, int check)
{
    // Goes by identifier range, not by template group. A check outside first..last clears the
    // whole range.
    for (QWidget* w : m_controls) {
        const int id = zor::GetDlgCtrlID(w);
        if (id >= first && id <= last)
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setChecked(id == check);
    }
}

int CDialog::GetCheckedRadioButton(int first, int last) const
{
    for (QWidget* w : m_controls) {
        const int id = zor::GetDlgCtrlID(w);
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (b && id >= first && id <= last && b->isChecked())
            return id;
    }
    return 0;
}

QList<QWidget*> CDialog::GetGroup(int id) const
{
    // Starting at a later button gives just the rest: in a group A, B, C, asking for B returns B,
    // C. GroupOf's own order is that of the parent's children, hence the second pass over
    // m_controls.
    QList<QWidget*> group;
    QWidget* first = GetDlgItem(id);
    if (!first)
        return group;
    const QList<QWidget*> members = zor::GroupOf(first);
    // Template order, from the given control on.
    bool started = false;
    for (QWidget* w : m_controls) {
        if (w == first)
            started = true;
        if (started && members.contains(w))
            group << w;
    }
    return group;
}

void CDialog::GotoDlgCtrl(QWidget* control)
{
    if (!control)
        return;
    control->setFocus(Qt::TabFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->selectAll();
}

void CDialog::SetDefID(int id)
{
    // Clears the default mark on the other direct push buttons too; an id that matches none leaves
    // no default, and GetDefID then answers IDOK.
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        b->setDefault(zor::GetDlgCtrlID(b) == id);
}

int CDialog::GetDefID() const
{
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (b->isDefault())
            return zor::GetDlgCtrlID(b);
    return IDOK;
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        // A failure skips the remaining exchanges, but members read before it keep their new
        // values.
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

QRect CDialog::MapDialogRect(const QRect& dialogUnits) const
{
    // m_units is filled by CreateControls, so the result is meaningful once the controls exist.
    return zor::MapDialogRect(dialogUnits, m_units);
}

bool CDialog::SubclassDlgItem(int id, QWidget* control)
{
    QWidget* old = GetDlgItem(id);
    if (!old || !control)
        return false;
    if (old == control)
        return true;
    // The position must be found before ReplaceControl, which deletes the old control.
    const qsizetype at = m_controls.indexOf(old);
    zor::ReplaceControl(old, control);
    if (at >= 0)
        m_controls[at] = control;
    // The old control's connections died with it, so the new one needs its own.
    ConnectControl(control);
    zor::ApplyTabOrder(m_controls);
    return true;
}
