#pragma once
// The TTR ranges of the classes of one rule set, kept machine-wide below
// "WO\<short name>\Classes": one string value per class, "minimum;maximum",
// the maximum a number or "max". The checks of typed values and the table
// the dialog edits live here, without windows.
//
// The table remembers under which name each row was read, so a renamed class
// replaces its old value, a class added and removed again before saving is
// not deleted from the store, and saving deletes only names that were stored.

#include <QList>
#include <QString>
#include <QStringList>

namespace zor::ttr {

// A refused value: the message and its two texts; id 0 accepts.
struct Verdict
{
    unsigned id = 0;
    QString first;
    QString second;
    bool Ok() const { return id == 0; }
};

// A minimum typed next to the maximum (which may be empty or "max"): blanks
// removed, empty becomes "0", leading zeros vanish.
Verdict CheckMinimum(QString& minimum, const QString& maximum);
// A maximum typed next to the minimum: empty, "m", "ma" and "max" become
// "max"; otherwise a number above the minimum.
Verdict CheckMaximum(QString& maximum, const QString& minimum);
// A finished row "class\tminimum\tmaximum": the fields trimmed and checked
// against each other, the row rebuilt from the normalised fields. An empty
// class name leaves the row as it is.
Verdict CheckRow(QString& row);
// Shows a refusal; false when there was one.
bool Accept(const Verdict& verdict);

struct Range
{
    QString name;
    QString minimum;
    QString maximum;
    QString stored;  // the name it was read or last saved under; empty: never stored
};

// The rights message of every refused write, deletion or key creation.
void ShowRightsMessage();

class CTtrRangeTable
{
public:
    // The key of a rule set; empty for a name that names no single key.
    static QString ClassesKey(const QString& shortName);

    // Reads the ranges of the rule set (names sorted without regard to case);
    // an unreadable key gives none.
    void Load(const QString& shortName);
    const QString& ShortName() const { return m_short; }
    const QList<Range>& Rows() const { return m_rows; }
    bool IsModified() const { return m_modified; }

    // A class name typed into row (Rows().size(): the empty last row): a
    // stored row needs a name, and no class may be listed twice (case ignored).
    Verdict CheckName(int row, const QString& name) const;
    // Row row (== Rows().size() appends) takes these values.
    void SetRow(int row, const QString& name, const QString& minimum, const QString& maximum);
    void RemoveRow(int row);
    // The stored names that saving will delete.
    const QStringList& Deleted() const { return m_deleted; }

    // Writes every row and deletes renamed and removed names; on a refused
    // write the rights message and false (values written before stay).
    bool Save();
    // Removes the rule set's "Classes" key after the caller asked; a key that
    // is not there counts as removed. False after the rights message.
    bool DeleteAll();

private:
    QString m_short;
    QList<Range> m_rows;
    QStringList m_deleted;
    bool m_modified = false;
};

}  // namespace zor::ttr
