#pragma once
#include "ui/UiOnly.h"
// The record commands of a list view (first, previous, next, last): which
// moves the selected row allows (listview::nav bits, followed as the selection
// changes) and the move itself, which carries the selection and the focus.

class CListCtrl;
class CRepListCtrl;
struct NMLISTVIEW;

class CRecordNavigation
{
public:
    // listview::nav bits; 0 while no single row is selected.
    unsigned Status() const { return m_status; }
    void Reset() { m_status = 0; }
    // The list's selection or focus changed.
    void SelectionChanged(const CListCtrl& list, const NMLISTVIEW& info);
    // A record was added: there is a row after the selected one now.
    void RecordAdded();
    // Moves the selection for the command (ID_RECORD_...); false when no row is selected.
    bool Move(CRepListCtrl& list, unsigned command) const;

private:
    unsigned m_status = 0;
};
