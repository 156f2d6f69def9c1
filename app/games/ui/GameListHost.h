#pragma once
#include "ui/UiOnly.h"
// What a game list's pane, heading, refresh, search, free-table rows, commands,
// list menu, cell edits, drag, dropping, filter bar, column setup and printing
// ask of their list, and what one list of a document asks of another (through
// Pane().Lists()). The game list view is the one implementation; these parts
// include this header, not the view's, and reach the list and its siblings
// only through the calls below.

#include "games/GameListRules.h"

#include <QList>
#include <QString>

#include <functional>

class CColumnModel;
class CGameListColumnSetup;
class CGameListCommands;
class CGameListFilterBar;
class CGameListFreeTables;
class CGameListPane;
class CGameListPrinting;
class CGameListRefresh;
class CGameListRowMenu;
class CGameListSearch;
class CHintObject;
class CMatchesExSet;
class CRepListCtrl;
class CView;
class CZorDoc;
struct SortInfo;
namespace gamelist {
class CShownRows;
}
namespace zor::kit {
class CCommandFacts;
}

class IGameListHost
{
public:
    virtual ~IGameListHost() = default;

    // Which list this is and the tournament's kind; the document (null before it has one) and the view
    // itself, as a pane of its frame, the parent of its heading and the route of the heading's menu.
    virtual gamelist::ListKind Kind() const = 0;
    virtual bool IsTeam() const = 0;
    virtual CZorDoc* Doc() const = 0;
    virtual CView& Window() = 0;

    // The list, its columns and a row's cell by logical column; the games it reads (null before the view is
    // filled) and the games chosen in it.
    virtual CRepListCtrl* List() = 0;
    virtual CColumnModel& ListColumns() = 0;
    virtual QString CellOf(int row, int column) const = 0;
    virtual CMatchesExSet* GamesSet() const = 0;
    // The filter the set reads with; what the rows were made from (the games as the user saw them).
    virtual QString Criteria() const = 0;
    virtual const gamelist::CShownRows& Shown() const = 0;
    virtual QList<long> SelectedGames() const = 0;
    virtual void SelectGames(const QList<long>& ids) = 0;
    // An open cell edit stored (false when it stays open); whether a cell editor is open; whether change
    // announcements wait until the view is shown.
    virtual bool FinishEdit() = 0;
    virtual bool IsEditing() const = 0;
    virtual bool HintsWaiting() const = 0;
    // The rows read again: all of them (requery: from the file), or those of the games the hint names.
    virtual void RefillRows(bool requery) = 0;
    virtual void RefreshRows(long hint, const CHintObject* object) = 0;
    // What the commands' states asked of the file, kept until the next change announcement.
    virtual zor::kit::CCommandFacts& KnownFacts() = 0;

    // The list's parts, its own or another list's.
    virtual CGameListPane& Pane() = 0;
    virtual CGameListRefresh& Refresh() = 0;
    virtual CGameListFilterBar& FilterBar() = 0;
    virtual CGameListFreeTables& FreeTables() = 0;
    virtual CGameListSearch& Search() = 0;
    virtual CGameListPrinting& Printing() = 0;
    virtual CGameListRowMenu& RowMenu() = 0;
    virtual CGameListCommands& Commands() = 0;

    // cell edits, drag, dropping
    // The game IDs of the rows in list order (0 for a free-table row): whether another list shows a game.
    virtual QList<long> RowIDs() const = 0;

    // filter bar, column setup, printing
    // The column setup, this list's or a sibling's (which follows this one's columns and widths).
    virtual CGameListColumnSetup& ColumnSetup() = 0;
    // Shows the columns not in hidden; the rows are made anew and keep their selection.
    virtual void ChangeHiddenColumns(unsigned hidden) = 0;
    // The rows' sort order handed to change (the sort dialog); the rows are sorted by it when change says so.
    virtual void ChangeSortOrder(const std::function<bool(SortInfo&)>& change) = 0;
    // "Drucken" without the print dialog: whether the frame's command asked for it (the request is taken).
    virtual bool TakeDirectPrint() = 0;

protected:
    IGameListHost() = default;
    IGameListHost(const IGameListHost&) = default;
    IGameListHost& operator=(const IGameListHost&) = default;
};
