#pragma once
#include "ui/UiOnly.h"
// The list of the tournament's teams, above the players of the selected team
// (CTeamPlayersSubView, told on every selection change). Ten columns; the
// unit columns say "Verein", "Kreis" or "Bezirk" by the team kind. A team is
// entered and changed in place: a unit must be one of the tournament's (an
// unknown club may be taken from the federations' lists or created), a class
// must exist, presence needs two players, a name is unique in its class. What
// follows from a stored row (players, entries, team letter) is written in the
// row's transaction. The commands over the selected teams are the core's
// CTeamCommands and CTeamBuilding; the printouts are in TeamsPrint.

#include "clubs/TeamClasses.h"
#include "clubs/TeamChanges.h"
#include "clubs/TeamCommands.h"
#include "clubs/TeamsFilter.h"
#include "clubs/TeamsColumns.h"
#include "clubs/ui/TeamColumnChoice.h"
#include "clubs/ui/TeamsViewHost.h"
#include "kit/ui/ZorView.h"
#include "foundation/document/ViewKinds.h"

#include <QHash>

#include <memory>

class CClassBar;
class QStatusBar;
namespace zor::kit {
class CViewToolBar;
}
class CCtrlElem;
class CTeamCellChecks;
class CTeamUnits;
class CTeamsKindMenus;
class CTeamsViewCommands;
class CTeamsSet;
class CZorDoc;
class QComboBox;
class QLabel;
class QPushButton;

class CTeamsView : public CZorView, public ITeamsViewHost
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::Teams; }
    explicit CTeamsView(QWidget* parent = nullptr);
    ~CTeamsView() override;

    void OnInitialUpdate() override;
    void OnActivateView(bool activate);
    long SenderBit() const override;
    void ResizeListCtrl(int type, int cx, int cy) override;

    void ChangeHiddenColumns(unsigned hidden) override;
    void RowQuestionAnswered(int column, const QString& text, const zor::kit::CQuestionBasis& basis) override
    {
        NoteRowAsked(column, text, basis);
    }
    // The column state: the user's own column set, the optional columns and the second unit column.
    CTeamColumnChoice& ColumnChoice() { return m_columnChoice; }

    // The class bar (0: all classes); the filter (its class and the dialog's
    // conditions), which the list and the count follow after ApplyFilter.
    void SelectClass(long classID);
    zor::clubs::CTeamsFilter& Filter() { return m_filter; }
    void ApplyFilter();
    QString ClassBarText() const;

    // The commands on the selected teams and on whole teams.
    CTeamsViewCommands& Commands() { return *m_commands; }

    int TeamKind() const override { return m_nTeamKind; }
    const CTeamUnits& Units() const { return *m_units; }
    QString CellOf(int row, int column) const override;
    QString CountText() const;
    QComboBox* ClassCombo() const { return m_classCombo; }
    QStatusBar* StatusBar() const { return m_statusBar; }
    const zor::kit::CViewToolBar& ClassToolBar() const { return *m_classToolBar; }
    CZorDoc* doc() const override;

    // The rest of what the parts ask, from the list view.
    CView& Window() override { return *this; }
    long FilterClassID() const override { return m_filter.ClassID(); }
    CRepListCtrl* List() override { return GetList(); }
    CColumnModel& ListColumns() override { return Columns(); }
    bool HasSet() const override { return GetSet() != nullptr; }
    bool FinishEdit() override { return CommitEdit(); }
    bool IsEditing() const override { return IsLabelEditing(); }

    // What follows a command on teams: the players of a row's team shown below
    // (none for -1), the count line; column 2 follows ColumnChoice().
    void ShowTeamOfRow(int row);
    void UpdateCount();

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    void OnColumnsLoaded() override;
    ListColumn ColumnDefinition(int column) const override;
    QList<ColMask> ColumnLinks() const override;
    QString ChooserTitle(int column) const override;
    int InsertRecordItem(int row, bool insert) override;
    bool StoreEditedText(const QString& text, QString& result) override;
    void WriteItemToRecord(int row) override;
    void AfterRecordWritten(long id, bool added) override;
    long ChangeHint() override;
    void ReloadNames() override;
    void NotifyDataChanged() override;
    int QueryDeleteRecord(int row, long id) override;
    QString DeleteBasis(long id) override;
    void DeleteRecordData(long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    void OnItemDeleted(CRepListCtrl* list, int row, long id) override;
    void PrepareColumnMenu(int column) override;
    void ColumnMenuClosed() override { m_menuColumn = -1; }

public:
    // The column whose popup is open (-1: none): the receipts of its "Bezahlt" popup need a paid team.
    int MenuColumn() const { return m_menuColumn; }
    // A selected row has "Bezahlt" checked (read from the rows).
    bool PaidRowSelected() const;

private:
    int m_menuColumn = -1;
    void rebuildClassCombo();
    // A row showed a team without its second unit: the unit is stored once the fill is done.
    void completeSecondUnits();
    // The federation's options changed: the district column follows the federation structure.
    void followFederationStructure();

    std::unique_ptr<CTeamsSet> m_set;
    std::unique_ptr<CTeamUnits> m_units;
    CTeamClasses m_classes;
    int m_nTeamKind = 0;
    bool m_bCompletingUnits = false;

    zor::clubs::CTeamsFilter m_filter;
    CTeamColumnChoice m_columnChoice;
    // The checks of the edited row's cells (made with the units, when the list opens).
    std::unique_ptr<CTeamCellChecks> m_cellChecks;

    // What the record held under the store's lock, before the store.
    zor::clubs::TeamMemory m_before;
    long m_lPaidNow = 0;  // the edited team was just marked as paid

    std::unique_ptr<zor::kit::CViewToolBar> m_classToolBar;
    CClassBar* m_classBar = nullptr;
    QComboBox* m_classCombo = nullptr;
    QPushButton* m_allButton = nullptr;
    QStatusBar* m_statusBar = nullptr;
    // Menu texts and items of the team kind; the headers of the unit columns.
    std::unique_ptr<CTeamsKindMenus> m_kindMenus;
    std::unique_ptr<CTeamsViewCommands> m_commands;
};
