/*
 * Completes typed text from the box's own items, reacting to edits by the user and not to text set
 * by code.
 */
#include "foundation/controls/ComboBoxExt.h"

#include <QLineEdit>

CComboBoxExt::CComboBoxExt(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CComboBoxExt::complete);
}

void CComboBoxExt::complete(const QString& text)
{
    const int typed = int(text.size());
    const bool grew = typed > m_length;
    m_length = typed;
    if (!grew || text.isEmpty())
        return;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (item.startsWith(text, Qt::CaseInsensitive)) {
            // setText does not emit textEdited, so m_length keeps the typed length: "ab" completed
            // to "Abcd" leaves it at 2 and selects 2 characters.
            lineEdit()->setText(item);
            lineEdit()->setSelection(typed, int(item.size()) - typed);
            return;
        }
    }
}
