#pragma once
#include "ui/UiOnly.h"
// The base of the three game lists of a tournament (callable, current and
// finished games): one row per game of the games query under the list
// kind's criteria, the competition filter bar above the list, the columns of
// the game catalogue, sorting by CompareGames, the search with F3, and the
// lists of one document keeping each other current. What the rows and the
// filter mean is decided by the core classes in games/.

#include "games/CompFilter.h"
#include "games/GameColumns.h"
#include "games/GameListRules.h"
#include "games/GameColumnWidths.h"
#include "games/GamePrinting.h"
#include "games/SameClubMarks.h"
#include "games/ShownGame.h"
#include "games/GameSort.h"
#include "games/ui/SearchMatchDlg.h"

#include "kit/ui/ZorView.h"
#include "games/print/ui/MatchesListPrint.h"

#include "foundation/sets/MatchesExSet.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/ViewKinds.h"

#include <QHash>
#include <QPair>
#include <QPointer>

#include <memory>
#include <optional>

class CCommonCompList;
class CRefereePaperPrint;
namespace gamelist {
struct GameRow;
}
class CZorDoc;
class CZorPrint;
class QComboBox;
class QLabel;
class QPushButton;

class CMatchesView : public CZorView
{
    Q_OBJECT
public:
    explicit CMatchesView(gamelist::ListKind kind, QWidget* parent = nullptr);
    ~CMatchesView() override;

    void OnInitialUpdate() override;
    long SenderBit() const override;
    void ChangeHiddenColumns(unsigned hidden) override;

    gamelist::ListKind Kind() const { return m_kind; }
    bool IsTeam() const { return m_bTeam; }
    CMatchesExSet* GamesSet() const { return m_set.get(); }
    QString Criteria() const { return m_filter.Criteria(); }
    const gamelist::FilterState& Filter() const { return m_filter; }
    // The lists of this document, this one included, in pane order.
    QList<CMatchesView*> Lists() const;
    CMatchesView* ListOf(gamelist::ListKind kind) const;
    // The game IDs of the rows in list order.
    QList<long> RowIDs() const;
    QString CellOf(int row, int column) const;
    bool RefreshNeeded() const { return m_gate.RefreshNeeded(); }

    // Competition filter.
    QComboBox* CompetitionBox() const { return m_compBox; }
    QComboBox* PartBox() const { return m_partBox; }
    void OnAllGames();
    void OnSelectCompetition(int index);
    void OnSelectPartCompetition(int index);
    void OnCompetitionFilter();
    void ApplyCompetitionFilter(const CMatchesView& source, bool copyChosen);
    void SyncCompetitionFilter(bool copyChosen);
    void RefillCompetitionBoxes();
    bool OnCompetitionFilterChosen();
    void OnOnlyCallable();
    void OnCurrentRound();
    void OnWalkOvers();
    // Team tournaments: the walk-over preparation asked before the walk-overs show.
    void PrepareTeamWalkOvers();
    // The cell of a team list's result or sets column (running score in play).
    QString TeamCell(const gamelist::GameRow& row, int column) const;

    // Calling, results and the lists' commands (the work is done by
    // CCallFromList, CCurrentListEdits and the result classes).
    void OnCallGames();
    void OnTakeBack();
    void OnChangeTable();
    void OnLockTables();
    void OnSwapRounds();
    void OnDeleteResults();
    void OnUndoRetirement();
    void OnSaveResultList();
    // The logical column of the last click into the list (-1 none).
    int ClickedColumn() const { return m_nClickedColumn; }
    void SetClickedColumn(int column) { m_nClickedColumn = column; }
    // Selects exactly the rows of these games.
    void SelectGames(const QList<long>& ids);

    // The list menu's commands, cell checks and refused edits (MatchesViewCommands.cpp).
    void OnHideColumn();
    void OnGiveUp();
    void OnShowDrawSheet();
    void OnSimulateResults();
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    void OnEditRefused(CRepListCtrl* list, int row, quintptr itemData) override;
    int OnCellWinSets(CRepListCtrl* list) override;
    // Shows the list menu for the row under pos (viewport coordinates); false when none.
    bool ShowListMenu(const QPoint& pos, bool exec = true);
    // Free tables as rows of the current list ("ViewMatches"/"ShowFreeTables").
    bool FreeTablesShown() const { return m_bShowFreeTables; }
    // Games dragged from this list dropped on target's row (-1: its free area) (MatchesViewDrag.cpp).
    void DropGames(CMatchesView* target, int targetRow, const QList<long>& dragged, int dragRow = -1);

    // Columns.
    void ToggleColumn(int column, bool byCommand);
    void ShowColumns(unsigned hidden, bool refill);
    void SyncColumnsOfSiblings();
    void OnSetColumns(int sets);
    void OnHideSets();

    // "Aktualisieren": the tables again, then every list of the document.
    void OnRefreshAll();

    // Sorting and search.
    void OnSort();
    void OnSearch();
    void OnFindNext();
    void SetSearchTexts(const gamelist::SearchTexts& texts) { m_searchTexts = texts; }
    CSearchMatchDlg* SearchDialog() const { return m_searchDlg; }
    int CurrentRow() const { return m_nCurrentRow; }

    // Marks this list as the active pane of its frame.
    void Activate();

    // Printing from the lists (MatchesViewPrint.cpp): the print options all
    // three lists share, the list that prints for this one, the commands.
    gameprint::PrintSettings& PrintSettings() { return m_print; }
    gameprint::ListFacts PrintFacts() const;
    CMatchesView* PrintView() const { return m_printView; }
    void SetPrintView(CMatchesView* list);
    void OnPrintSheets(bool preview);
    bool OnPrintOptions(bool beforePrinting);
    void OnPrintList(gameprint::PrintKind kind, bool preview);
    void OnPageSetup();
    void SetPrinted(bool printed);
    // The match or result list printed last (kept for its preview).
    CMatchesListParPrint* ListPrintout() const { return m_listPrintout.get(); }
    // Referee papers of games just called, printed without the print dialog
    // while "PrintWhenCalled" is on (individual tournaments); always when forced.
    void PrintCalledPapers(const QList<long>& ids, bool force = false);
    // The match sheet of one team match, asked for by the call or match sheet
    // dialog; mode as the printout's (tables shown and marks set up to 2).
    void PrintSheetOf(long teamMatchID, int mode);
    // The referee papers printout of this list's last print or preview.
    CRefereePaperPrint* RefereePrintout() const { return m_refereePrint.get(); }

    // "Gleiche Spaltenbreiten" and the widths by logical column (MatchesViewColumns.cpp).
    void OnEqualWidths();
    gamelist::ColumnWidths ShownWidths() const;
    void SetShownWidths(const gamelist::ColumnWidths& widths);
    // The user dragged the divider of a column's heading: with "SyncColumns" the lists follow.
    void OnColumnDragged(int column, int width);
    bool SameClubMarked(long gameID) const { return m_sameClub.Marked(gameID); }
    // The games as this list's rows last showed them (unknown for a game without a row).
    ShownGame ShownRow(long gameID) const { return m_shownRows.value(gameID); }
    QList<ShownGame> ShownRows(const QList<long>& ids) const;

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
    CZorDoc* doc() const;
    void mapGameCommands();
    void applyCriteria();
    void fillCompetitionBox();
    void fillPartBox();
    void afterFilterCommand(bool copyChosen);
    void updateTitle();
    void showTitleMenu(const QPoint& global);
    void refillAfterEdit();
    // RefillList, with the rows made anew while "Nur aktuelle Runde" hides some.
    void refill();
    // Re-reads only the games the hint object names (CTouchedGames): their rows
    // are rewritten, added where the list's order has them, or removed. False
    // when the hint says more than games changed, or names none: then refill().
    bool refreshNamed(long hint, const CHintObject* object);
    void mapListCommands();
    void mapPrintCommands();
    void mapWidthCommands();
    void reloadSameClubMarks();
    // The job of a print command from this list's state; the printout of its kind printed or previewed.
    // mode: the referee papers or match sheets to print instead of the options' choice.
    bool createPrintObject(gameprint::PrintKind kind, bool preview, int mode = -1);
    bool runRefereePapers(int mode, const QList<long>& ids, bool preview);
    // The team match sheets of a job through the printing subsystem.
    bool printMatchSheets(const gameprint::PrintJob& job, const QList<long>& ids, bool preview);
    // The text of a logical column among an edit's tab-joined texts.
    QString editedCell(const QStringList& pieces, int column) const;
    // After an operation: the lists refilled, the games selected in the list they moved to.
    void afterMove(gamelist::ListKind target, const QList<long>& ids);
    void mapRowCommands();
    void updateRefuseEdit();
    // A table cell of a match on two tables: not the other cell's number.
    bool checkOtherTable(int column, const QString& text) const;
    void removeFreeTableRows();
    void addFreeTableRows();
    void lockSelectedTables();

    gamelist::ListKind m_kind;
    bool m_bTeam = false;
    std::unique_ptr<CMatchesExSet> m_set;
    // The set InsertRecordItem reads: m_set, or the named games' while refreshNamed reads them.
    CMatchesExSet* m_rowSet = nullptr;
    // Each row's place in the set's order (unsorted lists show that order).
    QHash<long, gamelist::SetOrderKey> m_orderKeys;
    // The hints that came while a cell editor was open, joined (their refill waits for the edit's end).
    long m_lMarkedHint = 0;
    CHintObject m_marked;
    gamelist::FilterState m_filter;
    gamelist::CRefreshGate m_gate;
    gamelist::SearchTexts m_searchTexts;
    std::unique_ptr<CCommonCompList> m_events;
    QList<gamelist::CompBoxEntry> m_compEntries;
    QList<gamelist::PartBoxEntry> m_partEntries;
    QHash<long, QPair<int, int>> m_params;  // ID -> (TourneyStage, RankOffset)
    // What each row showed when it was last written: writes started from a row compare with it.
    QHash<long, ShownGame> m_shownRows;
    QLabel* m_title = nullptr;
    QComboBox* m_compBox = nullptr;
    QComboBox* m_partBox = nullptr;
    QPushButton* m_allButton = nullptr;
    QPointer<CSearchMatchDlg> m_searchDlg;
    int m_nCurrentRow = -1;
    int m_nClickedColumn = -1;
    // Games an edit moved, and the list that shows them after the refill.
    QList<long> m_editedIDs;
    gamelist::ListKind m_editedTarget = gamelist::Callable;
    // "Nur aktuelle Runde": the lowest open round per group, read once per fill.
    std::optional<QHash<long, int>> m_currentRounds;
    bool m_bActivePane = false;
    bool m_bSyncColumns = true;
    bool m_bSyncCompetitions = true;
    bool m_bFillingBoxes = false;
    bool m_bFromListMenu = false;  // a command runs from the list menu
    gameprint::PrintSettings m_print = gameprint::PrintSettings::FromProfile();
    QPointer<CMatchesView> m_printView;
    std::unique_ptr<CMatchesListParPrint> m_listPrintout;
    std::shared_ptr<CRefereePaperPrint> m_refereePrint;
    // The last printout of match sheets (a preview may still show it).
    std::shared_ptr<CZorPrint> m_sheetPrint;
    gamelist::CSameClubMarks m_sameClub;
    unsigned m_nRefuseReasons = 0;
    bool m_bShowFreeTables = false;
    QList<long> m_blockedFreeTables;  // of the free-table rows shown
    // The mouse button is down on the heading (a width change is the user's); widths being applied.
    bool m_bHeaderPressed = false;
    bool m_bApplyingWidths = false;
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

// The lists of team tournaments: calling through the team-match calling
// dialog, results on the match sheet, the running score (MatchesViewTeam.cpp).
class CCallTeamMatchesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::CallTeamMatches; }
    explicit CCallTeamMatchesView(QWidget* parent = nullptr);
    void OnCallTeamMatches();
    void OnDeleteLineups();
};

class CCurrTeamMatchesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::CurrTeamMatches; }
    explicit CCurrTeamMatchesView(QWidget* parent = nullptr);
    void OnEnterTeamResult();
    void OnChangeTeamTables();
};

class CResultTeamMatchesView : public CMatchesView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::ResultTeamMatches; }
    explicit CResultTeamMatchesView(QWidget* parent = nullptr);
    void OnEnterTeamResult();
};
