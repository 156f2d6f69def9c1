#pragma once
#include "ui/UiOnly.h"
// What the teams view's parts (the column choice and the cell checks) ask of
// the view and tell it. The view is the one implementation; the parts include
// this header, not the view's.

#include <QString>

class CColumnModel;
class CRepListCtrl;
class CView;
class CZorDoc;

namespace zor::kit {
class CQuestionBasis;
}

class ITeamsViewHost
{
public:
    virtual ~ITeamsViewHost() = default;

    // The view's document (null before it has one) and the view itself, as
    // the parent of dialogs and the sender of changes.
    virtual CZorDoc* doc() const = 0;
    virtual CView& Window() = 0;
    // Teams or pairs (the tournament's team kind).
    virtual int TeamKind() const = 0;
    // The class the list is filtered to, 0 for all.
    virtual long FilterClassID() const = 0;

    // The list, its columns and a row's cell as shown.
    virtual CRepListCtrl* List() = 0;
    virtual CColumnModel& ListColumns() = 0;
    virtual QString CellOf(int row, int column) const = 0;
    // Whether the list has read its teams.
    virtual bool HasSet() const = 0;
    // An open cell edit stored; false when it stays open.
    virtual bool FinishEdit() = 0;
    virtual bool IsEditing() const = 0;
    // The columns hidden by this mask, the list made again.
    virtual void ChangeHiddenColumns(unsigned hidden) = 0;
    // A cell's question of the edited row was answered for text, resting on basis (kept with the row's edit).
    virtual void RowQuestionAnswered(int column, const QString& text, const zor::kit::CQuestionBasis& basis) = 0;

protected:
    ITeamsViewHost() = default;
    ITeamsViewHost(const ITeamsViewHost&) = default;
    ITeamsViewHost& operator=(const ITeamsViewHost&) = default;
};
