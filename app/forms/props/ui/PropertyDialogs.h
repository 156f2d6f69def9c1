#pragma once
#include "ui/UiOnly.h"
// Which property dialog edits an object: the class of its type code and the
// dialog itself, made for the view or for the group dialog's member list.
// Texts and groups also get the view's text variables.

#include "forms/props/ui/PropTarget.h"
#include "forms/props/ui/TextVarChoice.h"

#include <QList>

#include <memory>

class CGraProperDlg;
class QWidget;

namespace graphics {
class CTextVarTable;
}

namespace zor::forms {

// The dialog class of a type code ("CPolygonProperDlg"); empty for none.
const char* PropertyDialogClass(int typeCode);

// A dialog of the class of target.object's type, or null for a type without one.
std::unique_ptr<CGraProperDlg> CreatePropertyDialog(const PropTarget& target, QWidget* parent,
                                                    const QList<TextVarChoice>& variables,
                                                    const graphics::CTextVarTable* table);

}  // namespace zor::forms
