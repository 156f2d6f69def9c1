#pragma once
#include "ui/UiOnly.h"
// The row in edit against its record, one text per list column: what the row
// showed when editing began (with the columns' titles and check boxes for a
// refusal's message), what it shows now, and what the record would show now.
// The last is the view's own rendering borrowed for a moment: the row gets
// back what was typed. A store compares and merges by these texts
// (CListRecordWriter::SeenRow). The row also keeps what its cells' questions
// rested on (Asked): the store writes only while each still holds.

#include "foundation/sets/SeenRecord.h"
#include "kit/ListRecordWriter.h"
#include "kit/QuestionBasis.h"

#include <QList>
#include <QStringList>

#include <functional>

class CRepListCtrl;

class CEditedRow
{
public:
    explicit CEditedRow(CRepListCtrl& list) : m_list(list) {}

    // What the row showed when editing began (not begun: a new row, or no edit).
    const CSeenRecord& Seen() const { return m_seen; }
    bool IsBegun() const { return m_seen.IsBegun(); }
    // Editing began over row; isCheckBox(pos) tells a check box column by its list position.
    void Begin(int row, const std::function<bool(int pos)>& isCheckBox);
    void Clear()
    {
        m_seen.Clear();
        m_asked.clear();
    }

    // A question of the column's cell was answered for text (the cell's text it
    // accepted), resting on basis; an earlier one of the column is replaced.
    void Asked(int column, const QString& text, zor::kit::CQuestionBasis basis);
    // What the questions rested on whose columns changed (changed(column)) and
    // whose cells still hold the text asked about (textNow(column)).
    QList<zor::kit::CQuestionBasis> AskedFor(const std::function<bool(int column)>& changed,
                                             const std::function<QString(int column)>& textNow) const;

    // What row shows, one text per list column.
    QStringList Texts(int row) const;
    // Puts the texts into row where they differ from what it shows.
    void SetTexts(int row, const QStringList& texts);
    // The record's texts as row would show them now; empty when the view would not show it.
    // makeRow renders the set's record into row (false: the view leaves the record out). A cell
    // left empty while its fields hold something (namesRecord(pos)) names a record the view's
    // names do not know yet (made by another computer): reloadNames, and the row is made again.
    QStringList RecordTexts(int row, const std::function<bool()>& makeRow,
                            const std::function<bool(int pos)>& namesRecord, const std::function<void()>& reloadNames);
    // What a store of row compares by: the edit begun, the row's texts now, the merge into the
    // row and what the record would show (now); the caller adds what it knows of the fields.
    CListRecordWriter::SeenRow ForStore(int row, std::function<QStringList()> now);

private:
    struct AskedCell
    {
        int column;
        QString text;
        zor::kit::CQuestionBasis basis;
    };

    CRepListCtrl& m_list;
    CSeenRecord m_seen;
    QList<AskedCell> m_asked;
};
