#pragma once
#include "ui/UiOnly.h"
// The list of the tournament's classes ("Klassen"): one row per class with
// its name, group, stage, competition types, cut-off dates, TTR range, age
// and sex. Rows are added, duplicated, edited and deleted in place; ticking
// a type creates the class's competition of that type, unticking deletes it.
// What a row means for the records is decided by the core classes in
// competitions/classes (group table, cell rules, competitions, delete cascade).

#include "competitions/classes/ClassCompetitions.h"

#include "kit/ui/DocListView.h"

#include "foundation/sets/ClassesSet.h"
#include "foundation/document/ViewKinds.h"

#include <memory>

class CListPrint;

class CZorDoc;

class CClassesView : public CDocListView
{
    Q_OBJECT
public:
    ViewKind GetViewKind() const override { return ViewKind::Classes; }
    explicit CClassesView(QWidget* parent = nullptr);
    ~CClassesView() override;

    void OnInitialUpdate() override;
    void OnActivateView(bool activate);
    void ChangeHiddenColumns(unsigned hidden) override;

    // Shows or hides a column with its group.
    void ToggleColumn(int column);
    classview::CClassCompetitions* Competitions() { return m_comps.get(); }

    // The commands (public for the tests that drive them).
    void OnSetType(int type, bool set);
    void OnUpdateDates();
    void OnClearDates();
    void OnSetTtrRanges();
    void OnClearTtrRanges();
    void OnNameEdit(unsigned command);
    void OnMergeOrSplit(bool split);
    void OnPrint(bool preview);
    // The list's printout, made by the first print command.
    CListPrint* ListPrintout() const { return m_print.get(); }

    void AdaptMenuToKind(bool team, bool mini);

protected:
    void DefineColumns(CColumnModel::Definition& definition) override;
    ListColumn ColumnDefinition(int column) const override;
    QList<ColMask> ColumnLinks() const override;
    QList<int> GetDefaultColumnWidths() const override;
    int InsertRecordItem(int row, bool insert) override;
    bool StoreEditedText(const QString& text, QString& result) override;
    void WriteItemToRecord(int row) override;
    void AfterRecordWritten(long id, bool added) override;
    void OnRecordUpdated(long id) override;
    long ChangeHint() override;
    int QueryDeleteRecord(int row, long id) override;
    QString DeleteBasis(long id) override;
    void DeleteRecordData(long id) override;
    void OnUpdateHint(long hint, CObject* hintObject) override;

    void OnBeginLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text, bool& setText) override;
    int OnEndLabelEdit(CRepListCtrl* list, int row, quintptr itemData, QString& text) override;
    void OnCancelLabelEdit(CRepListCtrl* list, int row, quintptr itemData) override;
    void OnSetDispInfo(CRepListCtrl* list, int row, quintptr itemData, const QString& text) override;
    void OnEditRefused(CRepListCtrl* list, int row, quintptr itemData) override;
    void OnCellFillList(CRepListCtrl* list, unsigned editorId, CComboListbox* box) override;
    int OnCellCheck(CRepListCtrl* list, unsigned editorId, QWidget* control) override;

private:
    void mapViewCommands();
    void updateRefuseEdit();
    QString editorText(int column) const;
    void setEditorText(int column, const QString& text);
    // The class as stored, and as it is now (open editors of its row over the record).
    classview::ClassValues storedValues(long id) const;
    classview::ClassValues currentValues(int row) const;
    QStringList otherNames(int row) const;
    // One cell's check; cells of other columns come from the editors; text may be rewritten.
    bool checkCell(int column, QString& text, int row, bool committing);
    bool startedClass(int row) const;
    void tickPartnerRow(long classId, bool mixed);
    void tickTypeCell(long classId, int type, bool on);
    void writeTypeFlag(long id, int type, bool on);

    std::unique_ptr<CClassesSet> m_set;
    std::unique_ptr<CListPrint> m_print;
    std::unique_ptr<classview::CClassCompetitions> m_comps;
    int m_nEditRow = -1;
    long m_lEditID = 0;
    long m_lPendingHint = 0;
    bool m_bCommitting = false;
    // The missing-columns message was shown for the key being handled: the
    // frame hands Return to every control, and each would refuse again.
    bool m_refusalShown = false;
};
