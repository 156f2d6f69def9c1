#pragma once
#include "ui/UiOnly.h"
// The participants list of an individual tournament: the players view with
// the entry flags, the competition types and the waiting lists. The type
// columns follow what the classes offer; a person on a waiting list is
// coloured; the entry commands set or clear a flag or type of the selected
// persons and toggle their waiting lists, with the checks of class status
// and participant limits; deleting or making absent a person drawn in a
// competition offers to retire him there. Below the list the selected
// person's doubles and mixed partners are shown.

#include "kit/QuestionBasis.h"
#include "players/EntryCellEdits.h"
#include "players/EntryChecks.h"
#include "players/IndivColumns.h"
#include "players/IndivRowMarks.h"
#include "players/ui/PartnerPane.h"
#include "players/ui/PartnerPaneHost.h"
#include "players/ui/PlayersView.h"
#include "ui/KeyPreTranslation.h"
#include "foundation/document/ViewKinds.h"

class CPartnerAreaWidget;
class QMenu;

class CIndivPlayersView : public CPlayersView, public IKeyPreTranslation, public IPartnerPaneHost
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::IndivPlayers; }
    explicit CIndivPlayersView(QWidget* parent = nullptr);
    ~CIndivPlayersView() override;

    void OnInitialUpdate() override;
    void OnActivateView(bool activate) override;
    void ResizeListCtrl(int type, int cx, int cy) override;

    // The entry commands on the selected rows (their command ids).
    void OnEntryCommand(unsigned id);
    void OnRefresh();

    // The background of a cell as 0xBBGGRR (white: no waiting-list mark).
    unsigned CellColour(int row, int column) const;
    // Each row's waiting-list marks and their colours.
    const players::indiv::CRowMarks& Marks() const { return m_marks; }
    bool FollowsClassOffers() const { return m_autoTypeColumns; }
    // The "Bezahlt" pop-up offers the receipts only for a paid row.
    void PrepareColumnMenu(int column) override;
    // The form below the list: the selected person's partners, the text field.
    CPartnerAreaWidget* PartnerArea() const { return m_pane.Widget(); }
    // Consistency, assignment, class and club commands (their command ids).
    void OnPartnerCommand(unsigned id);
    // Enter and Escape in the form below the list: Enter on the address button
    // opens the address data, elsewhere it stores what the form holds; Escape
    // shows the stored person again. The list keeps both keys for its rows.
    bool PreTranslateKey(QWidget* focus, int key) override;

    // What the partner pane asks, from the list view.
    CZorDoc* doc() const override { return CPlayersView::doc(); }
    CView& Window() override { return *this; }
    CRepListCtrl* List() override { return GetList(); }
    QList<long> SelectedIDs() const override { return SelectedRecordIDs(); }
    bool IsDuplicating() const override { return Edit().IsDuplicating(); }
    bool FinishEdit() override { return CommitEdit(); }
    void RefillRows(bool requery) override { RefillList(requery); }

protected:
    players::ColumnFacts ReadFacts(CZorDoc* doc, bool team, const players::ClassKinds* known = nullptr) override;
    QList<int> DefaultColumnOrder() const override { return players::indiv::DefaultOrder(); }
    int InsertRecordItem(int row, bool insert) override;
    bool StoreEditedText(const QString& text, QString& result) override;
    void WriteItemToRecord(int row) override;
    void AfterRecordWritten(long id, bool added) override;
    int QueryDeleteRecord(int row, long id) override;
    QString DeleteBasis(long id) override;
    void DeleteRecordData(long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;

private:
    void mapIndivCommands();
    void readViewOptions();
    void followClassOffers();
    void mapPartnerCommands();
    void assignClassOrClub(unsigned id);
    int checkClassCell(CCtrlElem* editor);
    // The open TTR and birth editors against the class; false after a refusal was shown.
    bool limitCellsFit(long classID);
    // The whole row's class and namesake checks before the store.
    bool checkRowClass(QStringList& pieces, long id);
    void onEditUndo();
    void offerReceipt();
    // The list read again once the list has finished what it is doing (an edit, a delete run).
    void refillLater();
    CCtrlElem* cellEditor(int column) const;
    // The partner area by the list's column widths.
    void layOutPartners();
    QString rowName(int row) const;

    CEntryChecks m_checks{nullptr};
    players::indiv::CRowMarks m_marks;
    bool m_autoTypeColumns = true;
    bool m_presentSwitchedOn = false;

    CPartnerPane m_pane{*this};
    bool m_paidPopupOpen = false;  // the "Bezahlt" pop-up of the column menu is being shown
    QString m_editClassText;       // the class cell as the edit began, then as accepted
    // A class cell's answer: what it rested on kept with the row's edit when it asked.
    void noteClassAnswer(long person, const players::ClassCellResult& r);
    long m_storeOldClass = 0;  // before the row is stored
    int m_storeOldPaid = -1;
};
