#pragma once
#include "ui/UiOnly.h"
// What a report list and its cell editors tell the view or dialog that owns
// the list, and the answers they need. The list finds its listener through
// CRepListCtrl::SetListener, else in its parent widget. Every operation has a
// default, so a view implements only what it needs.

#include <QString>

class CComboListbox;
class CRepListCtrl;
class QWidget;

class IRepListListener
{
public:
    virtual ~IRepListListener() = default;

    // Editors were opened over the row; set setText and text to put a text
    // into the first editor.
    virtual void OnBeginLabelEdit(CRepListCtrl* /*list*/, int /*row*/, quintptr /*itemData*/, QString& /*text*/,
                                  bool& /*setText*/)
    {}
    // Commit: text holds the editors' texts joined by tabs, in display order;
    // the view may rewrite it. Non-zero refuses: the editors stay open.
    virtual int OnEndLabelEdit(CRepListCtrl* /*list*/, int /*row*/, quintptr /*itemData*/, QString& /*text*/)
    {
        return 0;
    }
    // The editors were closed without storing (Escape).
    virtual void OnCancelLabelEdit(CRepListCtrl* /*list*/, int /*row*/, quintptr /*itemData*/) {}
    // After a commit the cells hold the texts: store the record now.
    virtual void OnSetDispInfo(CRepListCtrl* /*list*/, int /*row*/, quintptr /*itemData*/, const QString& /*text*/) {}
    // Editing was asked for while the list refuses to edit itself.
    virtual void OnEditRefused(CRepListCtrl* /*list*/, int /*row*/, quintptr /*itemData*/) {}

    // The Delete key: the beginning, a question per selected row (0 delete,
    // 2 stop, any other value keep), each removed row, and the end (row -1, always).
    virtual void OnBeginDelete(CRepListCtrl* /*list*/) {}
    virtual int OnQueryDelete(CRepListCtrl* /*list*/, int /*row*/, long /*id*/) { return 0; }
    virtual void OnItemDeleted(CRepListCtrl* /*list*/, int /*row*/, long /*id*/) {}

    // Rows were dragged to a new place; row is the first selected row after the move.
    virtual void OnItemsMoved(CRepListCtrl* /*list*/, int /*row*/, quintptr /*itemData*/) {}

    // Cell editors, named by their identifier (basic identifier + column):
    // fill a drop-down list (empty it first);
    virtual void OnCellFillList(CRepListCtrl* /*list*/, unsigned /*editorId*/, CComboListbox* /*box*/) {}
    // a value is about to be checked (a list view reads what it names again first);
    virtual void OnCellCheckBegins(CRepListCtrl* /*list*/, unsigned /*editorId*/) {}
    // check a value (control: the editor's text control or check box):
    // 1 accepted and refill the drop-down list, negative refused, other accepted;
    virtual int OnCellCheck(CRepListCtrl* /*list*/, unsigned /*editorId*/, QWidget* /*control*/) { return 0; }
    // the first change of a cell;
    virtual void OnCellChanged(CRepListCtrl* /*list*/, unsigned /*editorId*/) {}
    // the sets needed to win the game of the edited row (0: unknown).
    virtual int OnCellWinSets(CRepListCtrl* /*list*/) { return 0; }
};
