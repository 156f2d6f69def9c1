#pragma once
// The two lists of the competition split dialog without windows: the old
// competition's row (its name and class may be renamed) and the rows of the
// new competitions, one per class, with their limits (TTR values in the
// performance mode, birth dates in the age mode), the cell rules with their
// German refusals and the duplicate-name check. The last new row is the
// empty input row.

#include "assistant/CompSplitRequest.h"

#include "competitions/classes/ClassCellRules.h"

#include <QList>
#include <QStringList>

class CZorDoc;

namespace assistant {

class CCompSplitModel
{
public:
    enum Column { ColName, ColClass, ColLow, ColHigh, kColumnCount };

    CCompSplitModel(CZorDoc& doc, long compID);

    // Reads the competition and its class; false when either is missing.
    bool Open();
    bool ByTTR() const { return m_byTTR; }
    // Switches the mode: the old row's limits are read again; the new rows'
    // limit cells are emptied (their columns are the other mode's).
    void SetByTTR(bool byTTR);
    QString ColumnTitle(int column) const;
    // The names of the classes of the competition's group (the class drop-down).
    const QStringList& GroupClasses() const { return m_groupClasses; }

    const QStringList& OldRow() const { return m_old; }
    const QList<QStringList>& NewRows() const { return m_rows; }

    // The class cell of the old row was edited: the row's name follows.
    void SetOldClass(const QString& text);
    // Checks and completes a new row's cells (name from the class, limits
    // from the class or the rules); a refusal names the German message.
    classview::Refusal CheckRow(QStringList& cells);
    // One cell of a new row while it is edited: the class cell names the row
    // and fills empty limits; a limit cell is checked (and rewritten).
    classview::Refusal CheckCell(int column, QStringList& cells);
    // The row is taken; the input row gets a successor.
    void Commit(int row, const QStringList& cells);
    bool DeleteRow(int row);

    // 0 when the class names differ, else the duplicate message.
    unsigned DuplicateMessage() const;
    // The duplicate classes, or a new competition named like another
    // competition of the file (ignoring case): the split never takes over an
    // existing competition. The competition split itself counts by its name in the old row.
    classview::Refusal NameConflict() const;
    bool CanConfirm() const { return m_rows.size() > 1 && !NameConflict(); }
    void FillAnswer(CompSplitRequest& request) const;

private:
    void readOldLimits();
    bool classLimits(const QString& name, QString& low, QString& high) const;

    CZorDoc& m_doc;
    long m_compID;
    long m_classID = 0;
    int m_group = 0;
    QString m_typeName;
    bool m_byTTR = false;
    QStringList m_groupClasses;
    QStringList m_old;
    QList<QStringList> m_rows;
};

}  // namespace assistant
