#pragma once
#include "ui/UiOnly.h"
// The text typed in place on the designer's page: a line editor over the page,
// opened for a new text at a point or over the focus text object, whose text
// goes into the form on Return (an emptied text object is deleted) or is
// dropped when it closes otherwise. It owns the editor while it is open, the
// kind of edit and the size of a new text; it reaches the page through
// IFormPageHost and changes the form and its editor it is handed.

#include "forms/props/ui/TextVarChoice.h"

#include <QList>
#include <QPoint>

class QFont;
class QLineEdit;
class QRect;
class QString;

namespace graphics {
class CDocFormDef;
}

namespace zor::forms {

class CFormEditor;
class IFormPageHost;

class CFormTextInPlace
{
public:
    // textPointSize: tenths of a point of a new text at zoom 1.
    CFormTextInPlace(IFormPageHost& page, graphics::CDocFormDef& form, CFormEditor& editor, int textPointSize);
    CFormTextInPlace(const CFormTextInPlace&) = delete;
    CFormTextInPlace& operator=(const CFormTextInPlace&) = delete;

    // The view's text variables: a text typed as one's name takes its string id.
    void SetVariables(const QList<TextVarChoice>& variables) { m_variables = variables; }

    // The editor while one is open, else null.
    QLineEdit* Editor() const { return m_edit; }
    // A new text, typed in an editor centred on point (client pixels).
    void BeginNew(QPoint point);
    // The focus text object edited in place; nothing without one.
    void EditFocusText();
    // The typed text taken into the form as an undoable step; the editor closes.
    void End();
    // The editor closed without taking its text.
    void Close();

private:
    void open(const QRect& rect, const QString& text, const QFont& font, bool newText);

    IFormPageHost& m_page;
    graphics::CDocFormDef& m_form;
    CFormEditor& m_editor;
    int m_textPointSize;
    QLineEdit* m_edit = nullptr;  // a child of the page's widget while open
    bool m_newText = false;
    QList<TextVarChoice> m_variables;
};

}  // namespace zor::forms
