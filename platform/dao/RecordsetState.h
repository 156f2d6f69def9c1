#pragma once
// What the parts of a record set share: its source (columns, base table),
// its rows and the one it stands on, the edit under way and the bound
// members. Each part (planner, reader, finder, writer) works on it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

#include "dao/DaoSchema.h"
#include "dao/RecordsetFields.h"

namespace zor::dao {

class Connection;

struct SetColumn
{
    FieldDef def;     // name: the set's field name; type, size and rules
    QString sqlName;  // the quoted column of the base table; empty for a joined table's
    int bound = -1;   // index into the bound fields
};

// The texts of the statements a set's writes make, kept with its plan: sets
// opened again on the same plan (a set per row, as an import opens them) take
// them instead of spelling out every column per row. What a text holds
// (table, columns, their types and defaults) is the plan's; the key is what
// differs per row.
struct WriteTexts
{
    QHash<QByteArray, QString> updates;  // by the columns an Update writes ('1')
    QHash<QByteArray, QString> inserts;  // by the insert's mask (RecordsetWriter::makeInsert)
    // The base table's fields the set does not read (they get their defaults on AddNew).
    bool extraKnown = false;
    QList<FieldDef> extraFields;
};

// The rows a set holds (sets over joins, groups and stored queries), in
// blocks of rows that grow with the set up to a limit: a list per row cost an
// allocation per row, one growing block copied and touched twice the memory,
// and a large first block was too much for the many sets of a row or two.
class HeldRows
{
public:
    void Clear()
    {
        m_blocks.clear();
        m_rows.clear();
        m_left = 0;
    }
    void SetWidth(int width) { m_width = size_t(width); }
    size_t size() const { return m_rows.size(); }
    // A new row at the end: its cells, to be filled in order.
    COleVariant* Append()
    {
        if (m_left == 0) {
            const size_t rows = std::clamp<size_t>(m_rows.size(), kFirstBlockRows, kMaxBlockRows);
            m_blocks.push_back(std::make_unique<COleVariant[]>(std::max<size_t>(1, rows * m_width)));
            m_next = m_blocks.back().get();
            m_left = rows;
        }
        m_rows.push_back(m_next);
        m_next += m_width;
        --m_left;
        return m_rows.back();
    }
    const COleVariant& At(size_t row, int column) const { return m_rows[row][column]; }
    void CopyRow(size_t row, QList<COleVariant>& out) const
    {
        out.resize(qsizetype(m_width));
        std::copy_n(m_rows[row], m_width, out.begin());
    }
    void SetRow(size_t row, const QList<COleVariant>& values)
    {
        std::copy_n(values.begin(), std::min(size_t(values.size()), m_width), m_rows[row]);
    }

private:
    static constexpr size_t kFirstBlockRows = 4;
    static constexpr size_t kMaxBlockRows = 256;

    std::vector<std::unique_ptr<COleVariant[]>> m_blocks;
    std::vector<COleVariant*> m_rows;  // each row's first cell
    COleVariant* m_next = nullptr;
    size_t m_left = 0;  // rows left in the last block
    size_t m_width = 0;
};

struct RecordsetState
{
    bool open = false;
    short type = dbOpenDynaset;
    int options = 0;
    Connection* conn = nullptr;
    QString sql;  // as given to Open

    // Source
    bool keyed = false;
    // A set over a join whose rows are rows of one base table (its key among
    // the columns): the base table's columns are written back by that key.
    bool joined = false;
    QList<int> keyCols;  // joined sets: the columns of the base table's key
    QString baseReadSql;
    TableSchema table;   // keyed and joined sets: the base table
    QString tableAlias;  // its name or alias in the FROM clause
    QString fetchSql;
    QList<SetColumn> cols;
    QHash<QString, int> colByName;  // lower-case name -> column
    // The same columns by their names as the statement gives them: the bound
    // fields' names mostly are these, found without folding the case (which
    // cost a third of an import's time, once per field of every set opened).
    QHash<QString, int> colByExactName;
    std::shared_ptr<WriteTexts> writeTexts;  // the plan's

    // Rows
    std::vector<qint64> keys;  // keyed sets
    HeldRows rows;             // other sets
    QHash<qint64, int> posOfKey;
    bool posValid = false;
    QSet<qint64> deleted;  // rows this set deleted
    int pos = -1;
    bool haveRow = false;
    bool rowGone = false;
    QList<COleVariant> values;
    // Keyed sets read ahead and find only the columns wanted: the bound ones
    // and those asked for by GetFieldValue; a row's other columns stay empty
    // (VT_EMPTY) in values until asked for, which reads the whole row.
    std::vector<char> want;

    // Editing
    short editMode = dbEditNone;
    QList<COleVariant> editValues;
    QList<bool> editDirty;
    int addReturnPos = -1;
    // The record the set stood on before AddNew, as it was read.
    QList<COleVariant> savedValues;
    bool savedHaveRow = false;
    bool savedRowGone = false;
    bool hasLastModified = false;
    qint64 lastModified = 0;

    BoundFields fields;

    int count() const { return keyed ? int(keys.size()) : int(rows.size()); }
    // Rows this set deleted: keyed sets note the row key, joined sets the position.
    bool isTomb(int p) const { return !deleted.isEmpty() && deleted.contains(keyed ? keys[size_t(p)] : qint64(p)); }
    void requireOpen() const;
    // The column of a field name (also "[Table].[Field]"); 3265 when there is none.
    int column(const QString& name) const;
    int checkIndex(int index) const;
    // A column of a joined table is read-only.
    void requireWritableColumn(int col) const;
    void buildPosMap();
    // A joined set keeps its rows: what it wrote or read again goes into them.
    void keepHeld();
    void loadMembers() { fields.Load(values); }
    // Ends an AddNew or Edit without writing.
    void cancelEdit();
    // Back on the record the set stood on before AddNew (EOF stays EOF).
    void restoreAfterAdd();
};

// The name without its brackets.
QString PlainName(const QString& name);

}  // namespace zor::dao
