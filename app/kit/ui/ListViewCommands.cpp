/*
 * Binds the standard list commands to handlers that mostly pass straight on to the view through
 * IListViewHost. The update handlers read the list or the edit session each time they run, so no
 * enabled state is kept here. Only adding a record and selecting all are worked out in this class.
 */
#include "kit/ui/ListViewCommands.h"
#include "ResourceIds.h"

#include "kit/ListEditSession.h"
#include "kit/ListViewTypes.h"
#include "kit/ui/ListSelection.h"
#include "kit/ui/ListViewHost.h"
#include "kit/ui/ListViewPage.h"

#include "foundation/controls/RepListCtrl.h"

#include "docview/CmdUI.h"
#include "ui/CommandIds.h"

#include <QApplication>

CListViewCommands::CListViewCommands(IListViewHost& view, const zor::kit::CommandMap& map) : m_view(view)
{
    mapEditCommands(map);
    // The update handlers capture this list by reference and the commands capture this object.
    // List() must therefore already return the list during construction, and both must live as
    // long as the handlers can run.
    const CRepListCtrl& list = *view.List();
    map.command(ID_RECORD_DELETE, [this] { m_view.OnRecordDelete(); });
    map.update(ID_RECORD_DELETE, [&list](CCmdUI* ui) { ui->Enable(zor::kit::HasRecordRows(list)); });
    map.command(ID_VIEW_REFRESH, [this] { m_view.OnViewRefresh(); });
    map.update(ID_VIEW_REFRESH, [&list](CCmdUI* ui) { ui->Enable(zor::kit::HasRecordRows(list)); });
    map.command(ID_VIEW_SORT, [this] { m_view.SortRows(); });
    for (unsigned id = ID_RECORD_FIRST; id <= ID_RECORD_LAST; ++id)
        map.command(id, [this, id] { m_view.OnMove(id); });
    map.command(listview::cmd::PrinterSetup, [this] { m_view.Page().RunPrinterSetup(m_view.PrintFunctions()); });
    map.command(listview::cmd::PrintDirect, [this] { m_view.SetPrintDirect(true); });
}

void CListViewCommands::mapEditCommands(const zor::kit::CommandMap& map)
{
    const CRepListCtrl& list = *m_view.List();
    map.command(ID_RECORD_ADD, [this] { AddRecord(); });
    map.command(ID_EDIT_DUPLICATE, [this] { m_view.OnEditDuplicate(); });
    // One chosen row, the append row too: duplicating it finds no record and does nothing.
    map.update(ID_EDIT_DUPLICATE, [&list](CCmdUI* ui) { ui->Enable(list.GetSelectedCount() == 1); });
    map.command(ID_EDIT_UNDO, [this] { m_view.OnEditUndo(); });
    map.update(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(m_view.Edit().IsCellModified()); });
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE}) {
        // The slot is called by name on the widget with the focus, so any editor with a copy, cut
        // or paste slot serves. A widget without that slot is left as it is.
        map.command(id, [id] {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                return;
            const char* slot = id == ID_EDIT_COPY ? "copy" : (id == ID_EDIT_CUT ? "cut" : "paste");
            QMetaObject::invokeMethod(focus, slot);
        });
        map.update(id, [this](CCmdUI* ui) { ui->Enable(m_view.Edit().IsLabelEditing()); });
    }
    map.command(ID_EDIT_SELECT_ALL, [this] { SelectAll(); });
    map.update(ID_EDIT_SELECT_ALL, [&list](CCmdUI* ui) { ui->Enable(list.GetItemCount() > 0); });
}

void CListViewCommands::AddRecord()
{
    // An edit that stays open stops the command. The last row is looked up only afterwards, so a
    // row added by storing the edit is counted.
    if (!m_view.FinishEdit())
        return;
    CRepListCtrl& list = *m_view.List();
    const int last = list.GetItemCount() - 1;
    if (last < 0)
        return;
    // Row -1 addresses all rows, as in the Win32 list control. Without this the earlier selection
    // would stay beside the new one.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.Geometry().EnsureVisible(last, false);
    list.CreateEditCtrls(last);
}

void CListViewCommands::SelectAll()
{
    CRepListCtrl& list = *m_view.List();
    // Rows without a record are actively deselected: item data 7, 9, 0 leaves the first two rows
    // selected and the third not.
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemState(row, list.GetItemData(row) > 0 ? LVIS_SELECTED : 0, LVIS_SELECTED);
}
