#pragma once
#include "ui/UiOnly.h"
// What the players view's commands and printouts ask of the view and tell it.
// The view is the one implementation; the commands and the printouts include
// this header, not the view's.

#include <QList>
#include <QString>

class CColumnModel;
class CPlayersFilterBar;
class CRepListCtrl;
class CView;
class CZorDoc;
namespace players {
class CPlayerLookups;
class CPlayersColumnSetup;
struct FilterValues;
}  // namespace players
namespace zor::kit {
class CCommandFacts;
}

class IPlayersViewHost
{
public:
    // The printouts the commands start on the view's rows.
    enum Printout { ParticipantList, LateEntries, PlayerList };

    virtual ~IPlayersViewHost() = default;

    // The view's document (null before it has one) and the view itself, as
    // the parent of menus and dialogs and the sender of changes.
    virtual CZorDoc* doc() const = 0;
    virtual CView& Window() = 0;

    // The list, its columns and the persons chosen in it; an open cell edit
    // stored (false when it stays open); the rows read again (requery: from the file).
    virtual CRepListCtrl* List() = 0;
    virtual CColumnModel& ListColumns() = 0;
    virtual QList<long> SelectedIDs() const = 0;
    virtual bool FinishEdit() = 0;
    virtual void RefillRows(bool requery) = 0;
    // The text of one row's cell by logical column (empty for hidden columns).
    virtual QString CellOf(int row, int column) const = 0;

    // The tournament's facts and the column sets, the names the rows show,
    // the filter, and what the commands' states asked of the file.
    virtual const players::CPlayersColumnSetup& Setup() const = 0;
    virtual players::CPlayerLookups& Lookups() = 0;
    virtual const CPlayersFilterBar& FilterBar() const = 0;
    virtual zor::kit::CCommandFacts& KnownFacts() = 0;

    // The optional columns shown, the filter's answer and "Ungefiltert".
    virtual void ChangeHiddenColumns(unsigned hidden) = 0;
    virtual void ApplyFilterValues(const players::FilterValues& values) = 0;
    virtual void OnUnfiltered() = 0;

    // The print functions the view's printer set-up offers; one printout or its preview; "Drucken"
    // without the print dialog, taken once by the printout.
    virtual void OfferPrintFunctions(QList<unsigned> functions) = 0;
    virtual const QList<unsigned>& PrintFunctions() const = 0;
    virtual void PrintList(Printout printout, bool preview) = 0;
    virtual bool TakePrintDirect() = 0;

protected:
    IPlayersViewHost() = default;
    IPlayersViewHost(const IPlayersViewHost&) = default;
    IPlayersViewHost& operator=(const IPlayersViewHost&) = default;
};
