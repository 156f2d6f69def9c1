#pragma once
#include "ui/UiOnly.h"
// The list of the persons of a tournament: the twenty columns of the players
// views on the base list view, edited in place. A typed club, class, team or
// sex must name an existing entry (a text naming none is refused with a
// message, never stored as a dangling reference); licence and start numbers
// are checked; a new person and its namesakes get the multiple-start mark;
// a change of name, club or class follows into the competition rows in the
// same transaction as the row. Above the list the class bar filters by
// class; below it the count of participants is shown.

#include "players/PlayerLookups.h"
#include "players/PlayersColumnSetup.h"
#include "players/PlayersFilter.h"
#include "players/ui/PlayersFilterBar.h"
#include "players/ui/PlayersViewHost.h"
#include "kit/ui/ZorView.h"

#include <QHash>

#include <memory>

class CClubsSet;
class CCtrlElem;
class CPersonsSet;
class CPlayersViewCommands;
class CZorDoc;

class CPlayersView : public CZorView, public IPlayersViewHost
{
    Q_OBJECT
public:
    explicit CPlayersView(QWidget* parent = nullptr);
    ~CPlayersView() override;

    void OnInitialUpdate() override;
    virtual void OnActivateView(bool activate);
    long SenderBit() const override;
    void ResizeListCtrl(int type, int cx, int cy) override;

    void ChangeHiddenColumns(unsigned hidden) override;

    // The filter: the class of the class bar (0: all) and the dialog's answer; the rows follow.
    void SelectClass(long classID);
    void ApplyFilterValues(const players::FilterValues& values) override;
    void OnUnfiltered() override;
    // The class bar, the filter and the count line.
    const CPlayersFilterBar& FilterBar() const override { return m_filterBar; }

    // The view's commands (printouts, optional columns, filter dialog, player data commands).
    CPlayersViewCommands& Commands() { return *m_commands; }
    // The names and placings the rows show, read from the file.
    players::CPlayerLookups& Lookups() override { return m_lookups; }
    // The tournament's facts, the column sets and the display settings the columns follow.
    const players::CPlayersColumnSetup& Setup() const override { return m_setup; }

    // The text of the count line below the list.
    QString CountText() const;
    CZorDoc* doc() const override;

    // What the view's commands ask of it (IPlayersViewHost).
    CView& Window() override { return *this; }
    CRepListCtrl* List() override { return GetList(); }
    CColumnModel& ListColumns() override { return Columns(); }
    QList<long> SelectedIDs() const override { return SelectedRecordIDs(); }
    bool FinishEdit() override { return CommitEdit(); }
    void RefillRows(bool requery) override { RefillList(requery); }
    zor::kit::CCommandFacts& KnownFacts() override { return CommandFacts(); }
    void OfferPrintFunctions(QList<unsigned> functions) override { SetPrintFunctions(std::move(functions)); }
    const QList<unsigned>& PrintFunctions() const override { return CZorView::PrintFunctions(); }
    void PrintList(Printout printout, bool preview) override;
    bool TakePrintDirect() override { return CZorView::TakePrintDirect(); }

    // The texts of one row by logical column (empty for hidden columns).
    QString CellOf(int row, int column) const override;
    // The column context menu's pop-up of a column (none when the menu has none).
    QMenu* ColumnPopup(int column) const;
    // The pop-up's items enabled as the selection allows, before it is shown.
    void PrepareColumnMenu(int column) override;
    // A cell editor delivered its text: the club, licence and start numbers are checked (0 accepted, -1 refused).
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;

protected:
    // An unknown club typed into the club cell: checked against the lists, maybe created. With the
    // club cell's open editor, the resulting name goes into it and the club's district and region
    // into the open editors of their columns.
    bool enterClubByName(QString& text, CCtrlElem* editor = nullptr);

    void DefineColumns(CColumnModel::Definition& definition) override;
    void OnColumnsLoaded() override;
    ListColumn ColumnDefinition(int column) const override;
    QString ChooserTitle(int column) const override;
    QList<ColMask> ColumnLinks() const override;
    void InitSortSequence(int column) override;
    int InsertRecordItem(int row, bool insert) override;
    bool StoreEditedText(const QString& text, QString& result) override;
    void WriteItemToRecord(int row) override;
    void AfterRecordWritten(long id, bool added) override;
    long ChangeHint() override;
    void ReloadNames() override;
    void NotifyDataChanged() override;
    void DeleteRecordData(long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;

    // The tournament's facts with the view's own sets (the individual and team views bring theirs).
    // known: the classes' kinds just read with the lookups (null: read them).
    virtual players::ColumnFacts ReadFacts(CZorDoc* doc, bool team, const players::ClassKinds* known = nullptr);
    virtual QList<int> DefaultColumnOrder() const { return {}; }
    CPersonsSet* persons() const { return m_set.get(); }
    // The record set's filter: the class bar's class and the extra conditions.
    virtual QString ListCriteria() const { return m_filterBar.Filter().Criteria(); }
    // The main menu as this view's tournament wants it (on every activation).
    virtual void AdaptMenu();
    // The column context menu after the club or place items that do not apply left it.
    virtual void PruneColumnMenu(QMenu* menu);

    players::CPlayersColumnSetup m_setup;
    CPlayersFilterBar m_filterBar{this};

private:
    void loadColumnMenu();
    void applyFilter();
    void copyHiddenFromDuplicated();

    std::unique_ptr<CPersonsSet> m_set;
    players::CPlayerLookups m_lookups;
    long m_lOldClassID = 0;
    QStringList m_sexTexts;

    std::unique_ptr<CPlayersViewCommands> m_commands;
    QMenu* m_columnPopups = nullptr;
};
