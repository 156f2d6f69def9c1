#pragma once
#include "ui/UiOnly.h"
// What the players view's partner pane asks of the view and tells it. The
// view is the one implementation; the pane includes this header, not the
// view's.

#include <QList>

class CRepListCtrl;
class CView;
class CZorDoc;

class IPartnerPaneHost
{
public:
    virtual ~IPartnerPaneHost() = default;

    // The view's document (null before it has one) and the view itself, as
    // the parent of dialogs and the sender of changes.
    virtual CZorDoc* doc() const = 0;
    virtual CView& Window() = 0;

    // The list and the persons chosen in it; whether a row is being duplicated.
    virtual CRepListCtrl* List() = 0;
    virtual QList<long> SelectedIDs() const = 0;
    virtual bool IsDuplicating() const = 0;
    // An open cell edit stored; false when it stays open.
    virtual bool FinishEdit() = 0;
    // The list's rows read again (requery: from the file).
    virtual void RefillRows(bool requery) = 0;

protected:
    IPartnerPaneHost() = default;
    IPartnerPaneHost(const IPartnerPaneHost&) = default;
    IPartnerPaneHost& operator=(const IPartnerPaneHost&) = default;
};
