/*
 * Keeps the in-place editing settings of a list's columns in two parallel tables, editor types and
 * control identifiers, which grow together. Columns beyond the tables read as type 0 with the
 * basic identifier plus the column. Stored identifiers are computed when the entry is made, so the
 * basic identifier has to be set before the types.
 */
#include "foundation/controls/RepListEditSetup.h"

#include "foundation/controls/CtrlElem.h"
#include "ui/CommandIds.h"
#include "ui/CommandRouter.h"

#include <QKeyEvent>

void CRepListEditSetup::ensureTables(int column)
{
    while (m_editTypes.size() <= column) {
        // The identifier comes first because it is derived from the size of the type table, which
        // the next line changes.
        m_editIds << m_basicId + unsigned(m_editTypes.size());
        m_editTypes << 0u;
    }
}

void CRepListEditSetup::SetEditType(int column, unsigned type, unsigned controlId)
{
    if (column < 0)
        return;
    ensureTables(column);
    m_editTypes[column] = type;
    m_editIds[column] = controlId ? controlId : m_basicId + unsigned(column);
}

unsigned CRepListEditSetup::GetEditType(int column) const
{
    return column >= 0 && column < m_editTypes.size() ? m_editTypes[column] : 0;
}

unsigned CRepListEditSetup::GetEditId(int column) const
{
    return column >= 0 && column < m_editIds.size() ? m_editIds[column] : m_basicId + unsigned(column);
}

void CRepListEditSetup::SetEditMask(unsigned mask)
{
    m_editTypes.clear();
    m_editIds.clear();
    // Starting at 0 gives even an empty mask one entry. Mask 5 gives the types 1, 0, 1; all
    // earlier types and identifiers are dropped.
    int highest = 0;
    for (int n = 0; n < 32; ++n)
        if (mask & (1u << n))
            highest = n;
    for (int n = 0; n <= highest; ++n) {
        m_editTypes << ((mask & (1u << n)) ? 1u : 0u);
        m_editIds << m_basicId + unsigned(n);
    }
}

bool CRepListEditSetup::GetEditOnlyClckCol(int column) const
{
    // The limit of 32 keeps the shift within the width of the mask.
    return column >= 0 && column < 32 && (m_editOnlyClicked & (1u << column));
}

void CRepListEditSetup::SetEditDirect(bool on)
{
    m_editDirect = on;
    if (on)
        m_editStyle = true;
}

bool CRepListEditSetup::IsReadOnlyCell(int column, const std::function<QString()>& cellText) const
{
    if (column < 0)
        return false;
    const unsigned type = GetEditType(column);
    // The low byte selects the kind of editor; the read-only flags are consulted for check boxes
    // alone.
    switch (type & 0xFF) {
    case EDIT_READONLY_TEXT: return true;
    case EDIT_CHECKBOX: {
        const bool checked = cellText() == QLatin1String("1");
        return (type & EDIT_READONLY) || ((type & EDIT_READONLY_IF_CHECKED) && checked) ||
               ((type & EDIT_READONLY_IF_UNCHECKED) && !checked);
    }
    default: return false;
    }
}

bool CRepListEditSetup::HandleCopyPasteKey(const QKeyEvent* event) const
{
    if (!m_copyPaste || !(event->modifiers() & Qt::ControlModifier))
        return false;
    unsigned command = 0;
    switch (event->key()) {
    case Qt::Key_C: command = ID_EDIT_COPY; break;
    case Qt::Key_V: command = ID_EDIT_PASTE; break;
    case Qt::Key_X: command = ID_EDIT_CUT; break;
    default: return false;
    }
    // The key counts as handled even when there is no router to run the command.
    if (zor::CommandRouter* router = zor::CommandRouter::Main())
        router->Execute(command);
    return true;
}
