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
#include "players/PlayersColumns.h"
#include "players/PlayersFilter.h"
#include "players/PlayersSettings.h"
#include "kit/ui/ZorView.h"

#include <QHash>

#include <memory>

class CClassBar;
class CClubsSet;
class CPersonsSet;
class CPlayersViewCommands;
class CZorDoc;
class QComboBox;
class QLabel;
class QPushButton;

class CPlayersView : public CZorView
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

    // The filter: the class of the class bar (0: all) and the dialog's answer.
    void SelectClass(long classID);
    void ApplyFilterValues(const players::FilterValues& values);
    void OnUnfiltered();
    const players::CFilterState& Filter() const { return m_filter; }
    QString FilterDescription() const { return players::FilterDescription(m_filter.Flags()); }

    // The view's commands (printouts, optional columns, filter dialog, player data commands).
    CPlayersViewCommands& Commands() { return *m_commands; }
    // The names and placings the rows show, read from the file.
    players::CPlayerLookups& Lookups() { return m_lookups; }

    // The text of the count line below the list.
    QString CountText() const;
    int FederationStructureValue() const { return m_nFederationStructure; }
    const players::ColumnSets& Sets() const { return m_sets; }
    const players::PlayersSettings& Settings() const { return m_settings; }
    QComboBox* ClassCombo() const { return m_classCombo; }
    const players::ColumnFacts& Facts() const { return m_facts; }
    CZorDoc* doc() const;
    bool isMini() const { return m_facts.miniChampionship; }

    // The texts of one row by logical column (empty for hidden columns).
    QString CellOf(int row, int column) const;

protected:
    // An unknown club typed into the club cell: checked against the lists, maybe created (PlayersViewData.cpp).
    bool enterClubByName(QString& text);
    void DefineColumns(CColumnModel::Definition& definition) override;
    void OnColumnsLoaded() override;
    ListColumn ColumnDefinition(int column) const override;
    QList<ColMask> ColumnLinks() const override;
    void InitSortSequence(int column) override;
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

    // The tournament's facts with the view's own sets (the individual and team views bring theirs).
    virtual players::ColumnFacts ReadFacts(CZorDoc* doc, bool team);
    virtual QList<int> DefaultColumnOrder() const { return {}; }
    CPersonsSet* persons() const { return m_set.get(); }
    // The class bar's class (0: all classes).
    long BarClassID() const { return m_filter.ClassID(); }
    // The record set's filter: the class bar's class and the extra conditions.
    virtual QString ListCriteria() const { return m_filter.Criteria(); }
    CClassBar* ClassBar() const { return m_classBar; }
    // The main menu as this view's tournament wants it (on every activation).
    virtual void AdaptMenu();
    QLabel* CountLabel() const { return m_countLabel; }

    players::ColumnFacts m_facts;
    players::ColumnSets m_sets;
    players::PlayersSettings m_settings;

private:
    void rebuildClassCombo();
    void applyFilter();
    void updateCountText();
    void copyHiddenFromDuplicated();
    void recheckFederationStructure();

    std::unique_ptr<CPersonsSet> m_set;
    players::CFilterState m_filter;
    int m_nFederationStructure = 0;
    players::CPlayerLookups m_lookups;
    long m_lOldClassID = 0;
    bool m_bOldPresent = false;
    QStringList m_sexTexts;

    CClassBar* m_classBar = nullptr;
    QComboBox* m_classCombo = nullptr;
    QPushButton* m_allButton = nullptr;
    QLabel* m_countLabel = nullptr;
    std::unique_ptr<CPlayersViewCommands> m_commands;
};
