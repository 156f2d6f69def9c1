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
#include "kit/ui/ZorView.h"
#include "foundation/document/ViewKinds.h"

#include <QHash>

#include <memory>

class CClassBar;
class CCtrlElem;
class CTeamUnits;
class CTeamsKindMenus;
class CTeamsViewCommands;
class CTeamsSet;
class CZorDoc;
class QComboBox;
class QLabel;
class QPushButton;

class CTeamsView : public CZorView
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

    // Shows or hides an optional column; byMenu: its menu command, which
    // also changes the user's own column set ("SpecialColumns").
    void ToggleColumn(int column, bool byMenu);
    void ChangeHiddenColumns(unsigned hidden) override;
    unsigned SpecialColumns() const { return m_nSpecialColumns; }
    // A column set of the menu: the user's own choice (special) and the columns it shows.
    void ChooseColumnSet(unsigned special, unsigned columns);

    // The class bar (0: all classes); the filter (its class and the dialog's
    // conditions), which the list and the count follow after ApplyFilter.
    void SelectClass(long classID);
    zor::clubs::CTeamsFilter& Filter() { return m_filter; }
    void ApplyFilter();
    QString ClassBarText() const;

    // The commands on the selected teams and on whole teams.
    CTeamsViewCommands& Commands() { return *m_commands; }

    int TeamKind() const { return m_nTeamKind; }
    const CTeamUnits& Units() const { return *m_units; }
    QString CellOf(int row, int column) const;
    QString CountText() const;
    QComboBox* ClassCombo() const { return m_classCombo; }
    QLabel* CountLabel() const { return m_countLabel; }
    CZorDoc* doc() const;

    // What follows a command on teams: the players of a row's team shown below
    // (none for -1), the count line, column 2 by whether a team of the bar's
    // class has two units.
    void ShowTeamOfRow(int row);
    void UpdateCount();
    void UpdateSecondUnitColumn();

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    void OnColumnsLoaded() override;
    ListColumn ColumnDefinition(int column) const override;
    QList<ColMask> ColumnLinks() const override;
    int InsertRecordItem(int row, bool insert) override;
    bool StoreEditedText(const QString& text, QString& result) override;
    void WriteItemToRecord(int row) override;
    void AfterRecordWritten(long id, bool added) override;
    long ChangeHint() override;
    void ReloadNames() override;
    void NotifyDataChanged() override;
    int QueryDeleteRecord(int row, long id) override;
    void DeleteRecordData(long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    void OnItemDeleted(CRepListCtrl* list, int row, long id) override;
    void PrepareColumnMenu(int column) override;

private:
    void rebuildClassCombo();
    // Whether a team of the class bar's class has two units.
    bool hasSecondUnits() const;
    // A row showed a team without its second unit: the unit is stored once the fill is done.
    void completeSecondUnits();
    CCtrlElem* cellEditor(int column) const;
    int focusedRow() const;
    // The cell checks of an edited row (0 accepted, -1 refused).
    int checkUnitCell(int column, QString& text, CCtrlElem* editor);
    int checkClassCell(QString& text, CCtrlElem* editor);
    int checkPresentCell(const QString& text, bool reset);

    std::unique_ptr<CTeamsSet> m_set;
    std::unique_ptr<CTeamUnits> m_units;
    CTeamClasses m_classes;
    int m_nTeamKind = 0;
    int m_nFederationStructure = 0;
    bool m_bSecondUnits = false;
    bool m_bCompletingUnits = false;
    unsigned m_nSpecialColumns = zor::clubs::kStandardColumns;

    zor::clubs::CTeamsFilter m_filter;

    // What the edited row held when its editors opened.
    zor::clubs::TeamMemory m_before;
    QString m_oldClassText;
    QString m_oldUnitText[2];
    long m_lPaidNow = 0;  // the edited team was just marked as paid

    CClassBar* m_classBar = nullptr;
    QComboBox* m_classCombo = nullptr;
    QPushButton* m_allButton = nullptr;
    QLabel* m_countLabel = nullptr;
    // Menu texts and items of the team kind; the headers of the unit columns.
    std::unique_ptr<CTeamsKindMenus> m_kindMenus;
    std::unique_ptr<CTeamsViewCommands> m_commands;
};
