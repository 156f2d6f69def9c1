#pragma once
#include "ui/UiOnly.h"
// The commands every list view has, mapped through the view's command map and
// run over what the view gives them (IListViewHost): a new record (the append
// row in edit), duplicate and undo, cut, copy and paste in the open editor,
// select all records, delete, refresh, sort, the record moves and the printer
// set-up. A derived view maps its own
// afterwards; its mapping of an ID comes after these.

#include "kit/ui/CommandMap.h"

class IListViewHost;

class CListViewCommands
{
public:
    CListViewCommands(IListViewHost& view, const zor::kit::CommandMap& map);

    // The append row selected and in edit (an open edit is committed first).
    void AddRecord();
    // Every record's row selected; the append row not.
    void SelectAll();

private:
    void mapEditCommands(const zor::kit::CommandMap& map);

    IListViewHost& m_view;
};
