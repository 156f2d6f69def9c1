#pragma once
#include "ui/UiOnly.h"
// The list of all competitions of the tournament ("Wettbewerbe"): one row per
// competition with its name, classes, type or team play system, play mode,
// winning sets, entries, times, fee, part competition, stage, limit and sex.
// Rows are added, duplicated, edited and deleted in place; the menu's
// commands change the selected competitions. What a row means for the
// records is decided by the core classes in competitions/view (the checks,
// the row writer, the delete cascade, the selection commands).

#include "competitions/view/CompLookups.h"
#include "competitions/view/CompRowChecker.h"
#include "competitions/view/CompRowWriter.h"
#include "competitions/view/StagePanelStore.h"
#include "competitions/view/ui/CompetitionsViewHost.h"

#include "kit/ui/DocListView.h"

#include "foundation/sets/CompetitionsSet.h"
#include "foundation/document/ViewKinds.h"

#include <QHash>
#include <QPair>

#include <memory>

class CCompetitionsViewCommands;

class CZorDoc;
namespace compview {
class CStagePanel;
}

// One job, the competitions list's window (rows, editing in place); its commands are a part of their own
// (CCompetitionsViewCommands), each rule is a class of its own.
class CCompetitionsView : public CDocListView, public ICompetitionsViewHost
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::Competitions; }
    explicit CCompetitionsView(QWidget* parent = nullptr);
    ~CCompetitionsView() override;

    void OnInitialUpdate() override;
    void OnActivateView(bool activate);
    void ChangeHiddenColumns(unsigned hidden) override;
    void PrepareColumnMenu(int column) override;

    // Shows or hides one optional column (its menu commands).
    void ToggleColumn(int column) override;
    // Shows or hides the part-competition column by whether a competition has one.
    void UpdatePartCompetitionColumn() override;
    bool HasPartColumn() const { return m_bHasPart; }
    // The classes and team play systems the rows translate between texts and codes.
    const compview::CCompLookups& Lookups() const { return m_lookups; }
    compview::CCompLookups& Lookups() override { return m_lookups; }
    // The stage row below the list (shows the one selected competition).
    compview::CStagePanel* StagePanel() const { return m_stagePanel; }
    // The list above the stage row.
    void ResizeListCtrl(int type, int cx, int cy) override;

    // The commands on the selected competitions and the printout.
    CCompetitionsViewCommands& Commands() { return *m_commands; }
    // After a command: the rows and the stage row read again.
    void Reread() override;
    using CDocListView::doc;

    // What the view's commands ask of it (ICompetitionsViewHost).
    CZorDoc* Document() const override { return doc(); }
    CView& Window() override { return *this; }
    bool IsTeamTournament() const override { return IsTeam(); }
    bool IsMiniChampionship() const override { return IsMini(); }
    CRepListCtrl* List() override { return GetList(); }
    const CColumnModel& ListColumns() const override { return m_columns; }
    QList<long> SelectedIDs() const override { return SelectedRecordIDs(); }
    long RowStage(long id) const override { return Param(quintptr(id), 0); }
    bool FinishEdit() override { return CommitEdit(); }
    void OfferPrintFunctions(QList<unsigned> functions) override { SetPrintFunctions(std::move(functions)); }

    // The menu items of the other tournament kind are not shown.
    static void AdaptMenuToKind(int tourneyKind);

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    ListColumn ColumnDefinition(int column) const override;
    QList<ColMask> ColumnLinks() const override;
    QList<int> GetDefaultColumnWidths() const override;
    int InsertRecordItem(int row, bool insert) override;
    bool StoreEditedText(const QString& text, QString& result) override;
    void WriteItemToRecord(int row) override;
    long ChangeHint() override;
    void ReloadNames() override;
    void NotifyDataChanged() override;
    int QueryDeleteRecord(int row, long id) override;
    QString DeleteBasis(long id) override;
    void DeleteRecordData(long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    long Param(quintptr item, int index) const override;

    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnEditRefused(CRepListCtrl* list, int row, quintptr itemData) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;

private:
    void updateRefuseEdit();
    compview::RowCells cellsOfRow(int row) const;
    // The classes read again when a class cell names one the list does not know.
    void refreshClassesFor(const compview::RowCells& cells);
    compview::RowCells cellsOfPieces(const QStringList& pieces) const;
    QStringList piecesOfCells(const compview::RowCells& cells, int count) const;
    compview::RowContext contextOf(int row) const;
    // Drops the cleared columns from the edit's changes; takenBack's editors show the list's text.
    void takeBackCleared(int row, unsigned cleared, unsigned takenBack);
    // The stage row follows the selection: one competition shown, else hidden.
    void syncStagePanel(bool reload);
    void afterStageStored(const compview::CStagePanelStore::Outcome& outcome);

    std::unique_ptr<CCompetitionsSet> m_set;
    compview::CCompLookups m_lookups;
    QHash<long, QPair<long, long>> m_sortParams;  // ID -> (TourneyStage, RankOffset)
    bool m_bHasPart = false;
    int m_nEditRow = -1;
    long m_lPendingHint = 0;       // what the last store changed besides competitions
    QList<long> m_qualifiedReset;  // competitions whose qualification marks went
    QList<long> m_deleteReallocate;
    long m_lDeleteHints = 0;
    bool m_bRefillAfterStore = false;
    compview::CStagePanel* m_stagePanel = nullptr;
    std::unique_ptr<CCompetitionsViewCommands> m_commands;
};
