#pragma once
#include "ui/UiOnly.h"
// "Objektreihenfolge" (template 225): the designer's objects in drawing
// order, the topmost in the first row, with kind, position and a line of
// their size and turn. Rows are dragged into a new order and selected to
// change the selection; "Übernehmen" applies without closing, OK applies and
// closes, each apply one undo step of the view. Cancel keeps what was last
// applied. The Delete key in the list removes nothing.

#include "foundation/controls/RepDragListCtrl.h"
#include "foundation/controls/RepListListener.h"
#include "ui/Dialog.h"

#include <QPoint>

namespace graphics {
class CDocFormDef;
}

namespace zor::forms {

class CFormEditor;
class IFormViewHost;

class CObjectSequenceDlg : public CDialog, public IRepListListener
{
    Q_OBJECT
public:
    // The form is read for the rows; its editor applies the new order; the
    // host's window is the dialog's parent and hears of the change.
    CObjectSequenceDlg(graphics::CDocFormDef* form, CFormEditor& editor, IFormViewHost& host);

    CRepDragListCtrl& List() { return m_list; }
    // fromOK: OK applies and closes; "Übernehmen" renumbers the rows as well.
    void ApplySequence(bool fromOK);

    int OnQueryDelete(CRepListCtrl* list, int row, long id) override;

    // The page's lower right corner in the view's client pixels; the dialog
    // opens just right of the page.
    QPoint m_ptPageCorner;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void showEvent(QShowEvent* event) override;

private:
    void fillRows();
    void placeBesidePage();

    CRepDragListCtrl m_list;
    graphics::CDocFormDef* m_pForm;
    CFormEditor& m_editor;
    IFormViewHost& m_host;
    bool m_bPlaced = false;
};

}  // namespace zor::forms
