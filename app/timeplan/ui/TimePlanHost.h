#pragma once
#include "ui/UiOnly.h"
// What the time plan view's parts (the grid, the rows' texts, the grid's
// edits, the drag and the commands) ask of the view and tell it. The view is
// the one implementation; the parts include this header, not the view's, and
// reach each other and the view only through the calls below.

#include <QList>
#include <QString>

class CColumnModel;
class CRepListCtrl;
class CTimePlanCompFilter;
class CTimePlanGrid;
class CTimePlanGridEdits;
class CTimePlanRowTexts;
class CView;
class CZorDoc;

class ITimePlanHost
{
public:
    // The list's columns, in the order of the column definition.
    enum Column {
        ColTime,
        ColTable1,
        ColTable2,
        ColComp,
        ColPart,
        ColRound,
        ColGame,
        ColSideA,
        ColDash,
        ColSideB,
        ColumnCount
    };

    virtual ~ITimePlanHost() = default;

    // The view's document (null before it has one) and the view itself, as
    // the parent of dialogs and printing and the sender of changes.
    virtual CZorDoc* doc() const = 0;
    virtual CView& Window() = 0;
    virtual bool IsTeam() const = 0;
    virtual int TablesPerMatch() const = 0;

    // The list, its columns and what is chosen in it.
    virtual CRepListCtrl* List() = 0;
    virtual CColumnModel& ListColumns() = 0;
    virtual QList<long> SelectedGames() const = 0;
    // Whether the list has read its games (a file is open and the view filled).
    virtual bool HasGames() const = 0;
    // Which of the two lists the commands work on: the one with the focus, or the one whose context menu is open.
    enum class Focus { None, List, Grid };
    virtual Focus FocusedPart() const = 0;
    // The play mode of a game of the list as last read; -1 when the list does not hold it.
    virtual int PlayModeOfGame(long game) const = 0;

    // The other parts.
    virtual CTimePlanGrid& Grid() = 0;
    virtual CTimePlanGridEdits& Edits() = 0;
    virtual CTimePlanRowTexts& RowTexts() = 0;
    virtual CTimePlanCompFilter& Filter() = 0;

    // The list's rows read again (requery: from the file).
    virtual void RefillRows(bool requery) = 0;
    // Grid rows, the list from the database, the planned games.
    virtual void Rebuild() = 0;
    // "Aktualisieren": follow-up stages remade, then the rebuild.
    virtual void OnRefresh() = 0;
    // The grid's colours and font and the same-club marks, read from the settings again.
    virtual void readSettings() = 0;

    virtual QString formatTime(double time) const = 0;
    // reference: where missing date parts come from (none: the document's rule).
    virtual bool parseTime(const QString& text, double& time, const double* reference = nullptr) const = 0;

    // The print functions of the view's printer settings; "Drucken" without the dialog, taken once.
    virtual const QList<unsigned>& PrintFunctions() const = 0;
    virtual bool TakePrintDirect() = 0;

protected:
    ITimePlanHost() = default;
    ITimePlanHost(const ITimePlanHost&) = default;
    ITimePlanHost& operator=(const ITimePlanHost&) = default;
};
