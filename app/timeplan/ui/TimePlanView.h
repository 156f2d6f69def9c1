#pragma once
#include "ui/UiOnly.h"
// The time plan of a tournament: the games of the chosen competitions in
// the upper list (start time and planned tables typed in place) and the time
// grid below (rows = start times, columns = tables), into which games are
// dragged from the list or moved from cell to cell. Every change passes the
// start-time checks and the cell rules of the grid model, is stored in one
// transaction and published with the time plan's hint.

#include "kit/ui/ZorView.h"

#include "timeplan/DeferredRows.h"
#include "timeplan/FollowUpReminder.h"
#include "timeplan/TimePlanRows.h"
#include "timeplan/ui/TimePlanGrid.h"
#include "timeplan/ui/TimePlanHost.h"
#include "timeplan/ui/TimePlanRowTexts.h"

#include "foundation/document/ViewKinds.h"

#include <QHash>

#include <memory>

class CHintObject;
class CMatches2Set;
class CTimePlanCompFilter;
class CTimePlanDrag;
class CTimePlanGridEdits;
class CTimePlanSplitter;
class CTimePlanViewCommands;
class CZorDoc;

// One job, the time plan's window; the grid, the rows' texts, the grid's edits, the drag and the commands are
// parts of their own.
class CTimePlanView : public CZorView, public ITimePlanHost
{
    Q_OBJECT
public:
    explicit CTimePlanView(QWidget* parent = nullptr);
    ~CTimePlanView() override;

    ViewKind GetViewKind() const override { return ViewKind::TimePlan; }
    long SenderBit() const override;
    void OnInitialUpdate() override;

    // The grid below the list: its widget and the model it shows.
    CTimePlanGrid& Grid() override { return *m_grid; }
    const CTimePlanGrid& Grid() const { return *m_grid; }
    // Rows of the list still to come from the event loop (the first fill shows
    // the rows in sight at once, the rest follows in portions).
    bool FillPending() const { return m_deferred.Pending(); }
    // The rows still to come, at once.
    void CompleteFill();
    // How often the list's rows were read from the file; a refill on the key of the rows read reads none.
    int RowReads() const { return m_rowReads; }
    bool IsTeam() const override { return m_team; }
    int TablesPerMatch() const override { return m_tablesPerMatch; }
    // The game-list row of a game, -1 when the list does not show it.
    int ListRowOf(long game);

    // The rows from one statement of the columns the list shows (the set serves the stores only).
    void RefillList(bool requery) override;
    // Rebuild: grid rows, the list from the database, the planned games.
    void Rebuild() override;
    // "Aktualisieren": follow-up stages remade, then the rebuild.
    void OnRefresh() override;
    // The grid's changes (drops, moves, rows, blocked tables).
    CTimePlanGridEdits& Edits() override { return *m_edits; }
    // The commands of the menus and the printouts.
    CTimePlanViewCommands& Commands() { return *m_commands; }
    // The competition bar above the list.
    CTimePlanCompFilter& Filter() override { return *m_filter; }
    // What the list's rows show: their texts and marks.
    CTimePlanRowTexts& RowTexts() override { return *m_texts; }
    const CTimePlanRowTexts& RowTexts() const { return *m_texts; }
    // The strip between the list and the grid.
    const CTimePlanSplitter& Splitter() const { return *m_splitter; }

    // What the grid's edits ask of the view.
    CZorDoc* doc() const override;
    // The grid's colours and font and the same-club marks, read from the settings again.
    void readSettings() override;
    QString formatTime(double time) const override;
    bool parseTime(const QString& text, double& time, const double* reference = nullptr) const override;

    // The rest of what the parts ask, from the list view.
    CView& Window() override { return *this; }
    CRepListCtrl* List() override { return GetList(); }
    CColumnModel& ListColumns() override { return Columns(); }
    QList<long> SelectedGames() const override { return SelectedRecordIDs(); }
    bool HasGames() const override { return GetSet() != nullptr; }
    Focus FocusedPart() const override;
    int PlayModeOfGame(long game) const override;
    void RefillRows(bool requery) override { RefillList(requery); }
    const QList<unsigned>& PrintFunctions() const override { return CZorView::PrintFunctions(); }
    bool TakePrintDirect() override { return CZorView::TakePrintDirect(); }

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    ListColumn ColumnDefinition(int column) const override;
    void OnColumnsLoaded() override;
    // A team tournament's tables per match changed: the table columns and the grid follow (true: done).
    bool followTablesPerMatch();
    // The options' "all columns back" word resets the grid's widths as well.
    void ResetColumns() override;
    int InsertRecordItem(int row, bool insert) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    bool StoreEditedText(const QString& text, QString& result) override;
    // Leaving a start-time or table cell checks it (-1 keeps the focus in it) and writes it in its form.
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    void WriteItemToRecord(int row) override;
    void OnRecordUpdated(long id) override;
    long ChangeHint() override;
    int QueryDeleteRecord(int row, long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    void ResizeListCtrl(int type, int cx, int cy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A change that names the games it wrote and nothing else (a stored result): their rows read again,
    // the previews of their competitions dropped, the grid refilled. False when a rebuild must do it
    // (something else changed, nothing is named, a row would have to appear, the first fill still runs).
    bool refreshNamed(long hint, const CHintObject* object);
    // A row of the list put in or kept; its texts are made when it is first shown or read.
    // Returns row, or row - 1 when the list leaves the game out (as InsertRecordItem).
    int placeRow(const zor::timeplan::TimePlanRow& g, int row, bool insert);
    // Rows the first fill puts in at once: those in sight and as many again.
    int rowsInSight() const;
    // The next portion of the rows the first fill left for later.
    void fillDeferredRows(int count);

    std::unique_ptr<CMatches2Set> m_set;
    CMatches2Set* m_rowSet = nullptr;               // the record InsertRecordItem shows: m_set, or the named games' set
    QString m_listFilter;                           // the list's Jet filter (the competitions chosen)
    std::deque<zor::timeplan::TimePlanRow> m_rows;  // the list's games as last read, in the set's order
    zor::dao::KeptRead m_rowsRead;                  // what they were read from
    int m_rowReads = 0;                             // how often they were read
    QHash<long, size_t> m_rowAt;                    // a game's index in m_rows
    const zor::timeplan::TimePlanRow* m_row = nullptr;  // the row InsertRecordItem shows, else the set's record
    bool m_refreshing = false;                          // a refresh of named rows: it shows, it never writes
    bool m_making = false;                              // a pending row's texts made: shown, never written
    std::unique_ptr<CTimePlanGrid> m_grid;
    std::unique_ptr<CTimePlanRowTexts> m_texts;
    CTimePlanDrag* m_drag = nullptr;
    std::unique_ptr<CTimePlanCompFilter> m_filter;
    std::unique_ptr<CTimePlanGridEdits> m_edits;
    std::unique_ptr<CTimePlanSplitter> m_splitter;
    int m_tablesPerMatch = 1;
    bool m_team = false;
    std::unique_ptr<CTimePlanViewCommands> m_commands;
    long m_editedGame = 0;
    bool m_prepared = false;
    Focus m_contextPart = Focus::None;            // the list whose context menu is open
    zor::timeplan::CFollowUpReminder m_reminder;  // F5 asked for on the activation after changes made elsewhere
    zor::timeplan::CDeferredRows m_deferred;      // the first fill's rows left for the event loop
};
