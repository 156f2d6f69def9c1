/*
 * Asks for an entry fee and reshapes the amount while it is typed. Each keystroke passes the text
 * and selection through the fee typing rules and puts the result back, and an event filter widens
 * certain deletions before the edit carries them out. The text goes back unconverted through the
 * request, which the registration at the end ties to this dialog.
 */
#include "competitions/view/ui/EnterEntryFeeDlg.h"
#include "ResourceIds.h"

#include "competitions/view/EntryFeeRequest.h"
#include "competitions/view/ui/SelectComboboxDlg.h"
#include "kit/FeeAmountTyping.h"
#include "foundation/util/Registry.h"

#include "ui/DataExchange.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QKeyEvent>
#include <QLineEdit>

CEnterEntryFeeDlg::CEnterEntryFeeDlg(QWidget* parent) : CEnterParamDlg(IDD_ENTER_ENTRY_FEE, parent)
{}

bool CEnterEntryFeeDlg::OnInitDialog()
{
    // Read before the base class initialises, because that step moves the members into the
    // controls.
    m_strCurrency =
        CRegistry().GetProfileString(QStringLiteral("ViewPlayers"), QStringLiteral("Currency"), QStringLiteral("€"));
    const bool focus = CEnterParamDlg::OnInitDialog();
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_VALUE_EDIT)) {
        // Only what the user types is reshaped; a preset amount stays as given.
        connect(edit, &QLineEdit::textEdited, this, [this] { OnTyped(); });
        edit->installEventFilter(this);
    }
    return focus;
}

void CEnterEntryFeeDlg::OnTyped()
{
    auto* edit = GetDlgItem<QLineEdit>(IDC_VALUE_EDIT);
    if (!edit)
        return;
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    const zor::forms::FeeEdit r = zor::forms::TypeFeeAmount(edit->text(), start, end);
    if (!r.changed)
        return;
    // setText does not emit textEdited, so this does not call OnTyped again. It does move the
    // cursor, which is why the selection or position is set afterwards.
    edit->setText(r.text);
    if (r.selEnd > r.selStart)
        edit->setSelection(r.selStart, r.selEnd - r.selStart);
    else
        edit->setCursorPosition(r.selStart);
}

bool CEnterEntryFeeDlg::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = GetDlgItem<QLineEdit>(IDC_VALUE_EDIT);
    if (watched == edit && event->type() == QEvent::KeyPress && edit->hasSelectedText()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            // Deleting the padded decimals takes the separator with them.
            const int start = edit->selectionStart();
            const int end = edit->selectionEnd();
            const int from = zor::forms::FeeDeleteStart(edit->text(), start, end);
            // Only the selection is widened; the key press goes on to the edit, which does the
            // deleting.
            if (from != start)
                edit->setSelection(from, end - from);
        }
    }
    return CEnterParamDlg::eventFilter(watched, event);
}

void CEnterEntryFeeDlg::DoDataExchange(CDataExchange* pDX)
{
    // The amount as typed: the caller reads and converts it.
    DDX_Text(pDX, IDC_VALUE_EDIT, m_strValue);
    DDX_Text(pDX, IDC_EF_CURRENCY, m_strCurrency);
}

void RegisterCompViewDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<EnterEntryFeeRequest>([](EnterEntryFeeRequest& r) {
        CEnterEntryFeeDlg dlg(AfxGetMainWnd());
        dlg.m_strValue = r.value;
        const int result = dlg.DoModal();
        // Written back on OK only, so a cancelled dialog leaves the request's value as it was.
        if (result == IDOK)
            r.value = dlg.m_strValue;
        return result;
    });
    RegisterSelectComboboxDialog(port);
}
