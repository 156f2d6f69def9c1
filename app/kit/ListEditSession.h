#pragma once
// Where a list view's in-place edit of a row stands: whether editors are open
// and a cell was changed (and which columns), whether the row is a duplicate
// being made (and of which record), whether the rows are to be read again when
// the edit ends, and how the last store ended. After a new row's refused
// store the editors open again over what was typed: that opening resumes the edit instead of starting one. The cells
// then hold what was typed, which the file does not: an edit given up after
// that (Escape) reads the rows again, so that they show the file.

#include "kit/ListRecordWriter.h"

class CListEditSession
{
public:
    bool IsLabelEditing() const { return m_labelEditing; }
    bool IsCellModified() const { return m_cellModified; }
    unsigned ChangedColumns() const { return m_changedColumns; }
    bool IsDuplicating() const { return m_duplicating; }
    // The record the duplicate copies.
    long DuplicateID() const { return m_duplicateID; }
    CListRecordWriter::Result LastStore() const { return m_lastStore; }

    // Editors were opened over the row: false when they resume an edit whose store kept the typing.
    bool Begin();
    // A cell's first change; columnBit names its column.
    void CellChanged(unsigned columnBit);
    void SetChangedColumns(unsigned columnBits) { m_changedColumns = columnBits; }
    // The view accepted the commit: the editors close and the store follows.
    void Committed();
    void SetLastStore(CListRecordWriter::Result result) { m_lastStore = result; }
    // Nothing was stored: the editors open again over what was typed.
    void KeepTyping();
    // Asked for while editing: the rows are read again when the edit ends.
    void RefillAfterEdit() { m_refillAfterEdit = true; }
    void DuplicateOf(long id) { m_duplicateID = id; }
    void SetDuplicating(bool on) { m_duplicating = on; }

    // What Escape leaves to do with the rows.
    enum class Ending {
        Nothing,
        Refill,         // a refill was asked for meanwhile, or the cells hold typing not stored
        DropDuplicate,  // the duplicate row goes
    };
    Ending Cancel();

private:
    bool m_labelEditing = false;
    bool m_cellModified = false;
    bool m_refillAfterEdit = false;
    unsigned m_changedColumns = 0;
    // A new row's store was refused: the editors open again over what was typed.
    bool m_resume = false;
    // The cells hold what was typed and not stored, until a commit is accepted.
    bool m_unstored = false;
    bool m_duplicating = false;
    long m_duplicateID = 0;
    CListRecordWriter::Result m_lastStore = CListRecordWriter::Result::Failed;
};
