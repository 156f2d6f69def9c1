/*
 * Completes typed text from the cell's list and makes Up and Down open that list. An edit by the
 * user first drops the stored choice, even when characters were deleted, and then looks for the
 * first matching entry.
 */
#include "foundation/controls/ComboEdit.h"

#include "foundation/controls/ComboListbox.h"
#include "foundation/controls/CtrlElem.h"

CComboEdit::CComboEdit(CCtrlElem* owner) : CEditEx(owner)
{
    connect(this, &QLineEdit::textEdited, this, &CComboEdit::complete);
}

void CComboEdit::OnUpDown(int)
{
    setCursor(Qt::ArrowCursor);
    Owner()->ShowListBox(5);
}

void CComboEdit::complete(const QString& text)
{
    const int typed = int(text.size());
    const bool grew = typed > m_length;
    m_length = typed;
    // Typed, not taken from the list: no entry chosen (unless completed to one below).
    Owner()->SetChoice(QVariant(), QString());
    CComboListbox* box = Owner()->GetListboxPtr();
    if (!grew || !box || text.isEmpty())
        return;
    for (int i = 0; i < box->count(); ++i) {
        const QString entry = box->item(i)->text();
        if (entry.startsWith(text, Qt::CaseInsensitive)) {
            // setText does not emit textEdited, so this slot is not entered again: "be" completed
            // to "Berlin" keeps m_length at 2 and selects the other 4 characters.
            setText(entry);
            setSelection(typed, int(entry.size()) - typed);
            return;
        }
    }
}
