#pragma once
#include "ui/UiOnly.h"
// The base of the three game lists of a tournament (callable, current and
// finished games): one row per game of the games query under the list
// kind's criteria, the columns of the game catalogue, sorting by
// CompareGames, and the lists of one document keeping each other current.
// The pane, the refresh, the filter bar, the column setup, printing, the list
// menu, the lists' commands, the search, the free-table rows and the cell
// edits are parts of their own (GameList*.h); what the rows were made from is
// gamelist::CShownRows. What the rows and the filter mean is decided by the
// core classes in games/.

#include "games/GameColumns.h"
#include "games/GameListRules.h"
#include "games/GameRowText.h"
#include "games/RowMarks.h"
#include "games/ShownRows.h"
#include "games/GameSort.h"
#include "games/ui/GameListCellEdits.h"
#include "games/ui/GameListColumnSetup.h"
#include "games/ui/GameListCommands.h"
#include "games/ui/GameListFilterBar.h"
#include "games/ui/GameListFreeTables.h"
#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "games/ui/GameListPrinting.h"
#include "games/ui/GameListRefresh.h"
#include "games/ui/GameListRowMenu.h"
#include "games/ui/GameListSearch.h"
#include "games/ui/GameListTitle.h"

#include "kit/ui/ZorView.h"

#include "foundation/sets/MatchesExSet.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/ViewKinds.h"

#include <functional>
#include <memory>

class CZorDoc;

class CMatchesView : public CZorView, public IGameListHost
{
    Q_OBJECT
public:
    explicit CMatchesView(gamelist::ListKind kind, QWidget* parent = nullptr);
    ~CMatchesView() override;

    void OnInitialUpdate() override;
    long SenderBit() const override;
    void ChangeHiddenColumns(unsigned hidden) override;
    void AfterSetChoice(CColumnModel::SetChoice choice, unsigned written) override;

    gamelist::ListKind Kind() const override { return m_kind; }
    bool IsTeam() const override { return m_bTeam; }
    CMatchesExSet* GamesSet() const override { return m_set.get(); }
    QString Criteria() const override;
    CZorDoc* Doc() const override;
    QString CellOf(int row, int column) const override;

    // Selects exactly the rows of these games.
    void SelectGames(const QList<long>& ids) override;
    // Re-reads only the games the hint object names (CTouchedGames): their rows
    // are rewritten, added where the list's order has them, or removed. A whole
    // refill (Refresh().Refill()) when the hint says more than games changed, or names none.
    void RefreshRows(long hint, const CHintObject* object) override;
    // What the rows were made from: the games as they showed them, their same-club marks.
    const gamelist::CShownRows& Shown() const override { return m_shown; }

    // The lists of the document, this one included, in pane order (the first of each kind; Pane().Lists()).
    QList<CMatchesView*> Lists();
    CMatchesView* ListOf(gamelist::ListKind kind);

    // The parts of the list, each with its own job.
    CGameListPane& Pane() override { return *m_pane; }
    CGameListRefresh& Refresh() override { return *m_refresh; }
    CGameListFilterBar& FilterBar() override { return *m_filterBar; }
    CGameListColumnSetup& ColumnSetup() override { return *m_columnSetup; }
    CGameListPrinting& Printing() override { return *m_printing; }
    CGameListRowMenu& RowMenu() override { return *m_rowMenu; }
    CGameListCommands& Commands() override { return *m_commands; }
    CGameListSearch& Search() override { return *m_search; }
    CGameListFreeTables& FreeTables() override { return *m_freeTables; }

    // The rest of what the parts ask (IGameListHost), from the list view.
    CView& Window() override { return *this; }
    CRepListCtrl* List() override { return GetList(); }
    CColumnModel& ListColumns() override { return Columns(); }
    QList<long> SelectedGames() const override { return SelectedRecordIDs(); }
    bool FinishEdit() override { return CommitEdit(); }
    bool IsEditing() const override { return IsLabelEditing(); }
    bool HintsWaiting() const override { return PendingHint() != 0; }
    void RefillRows(bool requery) override { RefillList(requery); }
    zor::kit::CCommandFacts& KnownFacts() override { return CommandFacts(); }

    // filter bar, column setup, printing: the sort order and "Drucken" without the dialog, from the list view.
    void ChangeSortOrder(const std::function<bool(SortInfo&)>& change) override;
    bool TakeDirectPrint() override { return TakePrintDirect(); }

    // Cell checks and refused edits (the work is CGameListCellEdits').
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    void OnEditRefused(CRepListCtrl* list, int row, quintptr itemData) override;
    int OnCellWinSets(CRepListCtrl* list) override;

    // cell edits, drag, dropping: the game IDs of the rows in list order.
    QList<long> RowIDs() const override;

    // The list's reports.
    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnCancelLabelEdit(CRepListCtrl* list, int row, quintptr itemData) override;
    void OnBeginDelete(CRepListCtrl* list) override;

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    ListColumn ColumnDefinition(int column) const override;
    QList<ColMask> ColumnLinks() const override;
    QList<int> GetDefaultColumnWidths() const override;
    void InitSortSequence(int column) override;
    int CompareItems(quintptr a, quintptr b) override;
    int InsertRecordItem(int row, bool insert) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    int QueryDeleteRecord(int row, long id) override;
    void InsertAppendRow(int row) override;
    void ResizeListCtrl(int type, int cx, int cy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    long Param(quintptr item, int index) const override;
    COleDateTime ParseStartTime(const QString& text) const override;

private:
    gamelist::ListKind m_kind;
    bool m_bTeam = false;
    std::unique_ptr<CMatchesExSet> m_set;
    // The set InsertRecordItem reads: m_set, or the named games' while RefreshRows reads them.
    CMatchesExSet* m_rowSet = nullptr;
    gamelist::CShownRows m_shown;
    gamelist::CRowMarks m_rowMarks;
    gamelist::RowTexts m_rowTexts;
    std::unique_ptr<CGameListPane> m_pane;
    std::unique_ptr<CGameListRefresh> m_refresh;
    std::unique_ptr<CGameListFilterBar> m_filterBar;
    std::unique_ptr<CGameListColumnSetup> m_columnSetup;
    std::unique_ptr<CGameListPrinting> m_printing;
    std::unique_ptr<CGameListRowMenu> m_rowMenu;
    std::unique_ptr<CGameListCommands> m_commands;
    std::unique_ptr<CGameListSearch> m_search;
    std::unique_ptr<CGameListFreeTables> m_freeTables;
    std::unique_ptr<CGameListCellEdits> m_cellEdits;
};

// The three lists, each a kind of view of its own.
class CCallGamesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::CallGames; }
    explicit CCallGamesView(QWidget* parent = nullptr) : CMatchesView(gamelist::Callable, parent) {}
};

class CCurrGamesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::CurrGames; }
    explicit CCurrGamesView(QWidget* parent = nullptr);
    // A double click on a running game: its result dialog (MatchesViewResult.cpp).
    void OnEnterResult();
};

class CResultGamesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::ResultGames; }
    explicit CResultGamesView(QWidget* parent = nullptr) : CMatchesView(gamelist::Finished, parent) {}
};
