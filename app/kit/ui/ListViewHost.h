#pragma once
#include "ui/UiOnly.h"
// What the list commands every list view has ask of the view. The base list
// view is the one implementation; the commands include this header, not the
// view's.

#include <QList>

class CListEditSession;
class CListViewPage;
class CRepListCtrl;

class IListViewHost
{
public:
    virtual ~IListViewHost() = default;

    // The list and where its edit stands; an open cell edit stored (false when it stays open).
    virtual CRepListCtrl* List() = 0;
    virtual const CListEditSession& Edit() const = 0;
    virtual bool FinishEdit() = 0;

    // The record commands on the list.
    virtual void OnRecordDelete() = 0;
    virtual void OnViewRefresh() = 0;
    virtual void SortRows() = 0;
    virtual bool OnMove(unsigned command) = 0;
    virtual void OnEditDuplicate() = 0;
    virtual void OnEditUndo() = 0;

    // The printed page, the print functions its printer set-up offers and "Drucken" without the dialog.
    virtual CListViewPage& Page() = 0;
    virtual const QList<unsigned>& PrintFunctions() const = 0;
    virtual void SetPrintDirect(bool direct) = 0;

protected:
    IListViewHost() = default;
    IListViewHost(const IListViewHost&) = default;
    IListViewHost& operator=(const IListViewHost&) = default;
};
