#pragma once
#include "ui/UiOnly.h"
// What a list's stores need of its columns' fields: which fields of the view's
// table each column shows and writes, the values each row was made from (by
// record ID), the records the user took from drop-down lists in the edit
// being committed, and the texts the edited row showed. CZorView compares a
// changed column with the record by these values inside the store and writes
// only the fields of the columns the user changed.

#include "kit/ColumnModel.h"
#include "kit/ListRecordWriter.h"

#include "dao/OleVariant.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CEditedRow;
class CZorSet;

class CStoredColumns
{
public:
    CStoredColumns(const CColumnModel& columns, const CEditedRow& editedRow)
        : m_columnsOf(columns), m_editedRow(editedRow)
    {}
    virtual ~CStoredColumns() = default;

    // A field a column writes that names another record by its identifier.
    struct ReferenceColumn
    {
        int column;     // the column showing the record's name
        QString field;  // the field of the view's table
        QString table;  // the table of the record it names
        // The record's name as the view knows it, for a column not shown (optional).
        std::function<QString(long id)> nameOf = {};
    };

protected:
    // The fields of the view's table each column shows and writes (a column not
    // named: none, it is compared by its text). A store writes them only when
    // the user changed the column; a field of several columns goes with each.
    void SetStoredFields(QStringList (*fieldsOf)(int column));
    QStringList StoredFields(int column) const { return m_storedFields.value(column); }
    // Reads the names the rows show again (a record another computer made meanwhile).
    virtual void ReloadNames() {}
    // The view's references: every store checks in its transaction that the
    // records they name exist, and a commit of a typed name reads the names again.
    void SetReferenceColumns(QList<ReferenceColumn> references) { m_references = std::move(references); }
    // Another way to name the records of a column's reference (a list that shows them elsewhere).
    void SetReferenceName(int column, const std::function<QString(long id)>& nameOf)
    {
        for (ReferenceColumn& ref : m_references)
            if (ref.column == column)
                ref.nameOf = nameOf;
    }
    // The references a store checks, each named by its column's title and the row's text (textOf, by column).
    QList<CListRecordWriter::Reference> References(const std::function<QString(int column)>& titleOf,
                                                   const std::function<QString(int column)>& textOf) const;
    // Whether the column names another record (a reference column).
    bool IsReferenceColumn(int column) const
    {
        for (const ReferenceColumn& ref : m_references)
            if (ref.column == column)
                return true;
        return false;
    }
    // Whether a shown reference cell holds a name the user typed (editorText, by column): not the
    // entry taken from its list, not what the row showed (a new row: any name).
    bool TypedReference(const std::function<QString(int column)>& editorText, bool newRow) const;
    // The record the user took from the column's drop-down list in the edit being
    // committed (its ID, the list entry's data), as long as the cell shows it; none
    // when the text was typed. A reference cell resolves by it, never by a namesake.
    std::optional<long> ChosenID(int column) const;
    // The cell names another record than the one taken from its list (one made or chosen after a question).
    void ForgetChoice(int column) { m_chosen.remove(column); }
    // A reference cell's name that namesakes (records of one name) share names
    // neither: refuses it in German unless the user took the record from the list
    // or the cell shows what it showed. True when refused.
    bool RefuseNamesake(int column, const QString& typed, int namesakes) const;
    // The text the edited row showed in the column when editing began (empty for a new row).
    QString ShownText(int column) const;
    // Keeps what the record set stands on holds of the stored fields as what its row shows
    // (the base view does so for every row it makes; a view that makes rows itself calls it).
    void KeepShownValues(CZorSet& set);
    // While a fill runs, the set's columns of the kept fields are looked up once, not by name a row;
    // each fill looks them up anew (the set's statement may have changed between fills).
    void BeginKeptFill()
    {
        m_keptColumnsOf = nullptr;
        m_inKeptFill = true;
    }
    void EndKeptFill()
    {
        m_keptColumnsOf = nullptr;
        m_inKeptFill = false;
    }
    // The same for a row the view read itself: valueOf gives each stored field's value as the set would.
    void KeepShownValues(long id, const std::function<COleVariant(const QString& field)>& valueOf);

    // For the base view's store.
    void SetChoices(QHash<int, long> choices) { m_chosen = std::move(choices); }
    // The union of every column's stored fields.
    QStringList AllStoredFields() const;
    // Whether the field values of column at the record differ now (the set on it) from what
    // its row was made from; none: the view names no field or kept nothing for the record.
    std::optional<bool> StoredChanged(CZorSet& set, long id, int column) const;
    // The stored fields of every column but the changed ones (and not of a changed one).
    QStringList FieldsLeft(unsigned changedColumns) const;

private:
    // The field list the kept values follow, made anew when the columns changed; false when no column names a field.
    bool prepareKeptFields();

    const CColumnModel& m_columnsOf;
    const CEditedRow& m_editedRow;
    QHash<int, QStringList> m_storedFields;
    QList<ReferenceColumn> m_references;
    // Column -> the record taken from its drop-down list in the edit being committed.
    QHash<int, long> m_chosen;
    // Record ID -> the stored fields' values its row was made from, in the order of
    // m_keptFields (one small list a row: a hash a row cost most of a long list's fill).
    QHash<long, QList<COleVariant>> m_shownValues;
    QStringList m_keptFields;
    // The set's column of each kept field, looked up once a fill, not by name a row.
    std::vector<int> m_keptColumns;
    const CZorSet* m_keptColumnsOf = nullptr;
    bool m_inKeptFill = false;
    int m_keptFieldsColumns = -1;  // the column count m_keptFields was made for
};
