#pragma once
// How list views sort their rows: the sort state (an overall direction and a
// sequence of columns, a complemented column meaning descending within it),
// its profile form ("SortSequence[%d]" = "1;3;0"), and the comparison rules
// that each view's form gives its columns (German collation, dates, start
// times, numbers, amounts, "max" ratings, competition names). The empty
// append row (item data 0) is last in either direction.

#include "kit/ListViewTypes.h"

#include <QList>
#include <QString>

#include <functional>

class COleDateTime;

struct SortInfo
{
    int direction = 1;    // 1 or -1
    QList<int> entries;   // column c ascending, ~c descending
    int form = 0;         // the view's form id (selects the rules)
    unsigned hidden = 0;  // hidden columns of the view
    // The list holds only the shown columns whatever the form (every list
    // view on the base view does).
    bool onlyShownColumns = false;

    static int ColumnOf(int entry) { return entry < 0 ? ~entry : entry; }
    // The column of the first entry, -1 with no entries.
    int FirstColumn() const { return entries.isEmpty() ? -1 : ColumnOf(entries.first()); }

    // Whether the form's lists hold only their shown columns (then a column's
    // list position is the number of shown columns before it).
    static bool FormShowsOnlyVisible(int form);
    // The list column of a column: -1 when it is hidden in such a form.
    int GetVisibleColumn(int column) const;
    // The column of a list column (the inverse for the same forms).
    int GetColumnOfVisible(int listColumn) const;

    // The default sequence: direction 1, the column, then column 0 when column > 0.
    void InitDefault(int column);
    // "SortSequence[%d]" of the section for the column; init(column) when
    // missing or empty. Returns whether a stored sequence was read.
    bool Load(const QString& section, int column, const std::function<void(int)>& init);
    // Written under the first entry's column; nothing with no entries.
    void Save(const QString& section) const;
    QString Format() const;
    void Parse(const QString& text);
};

// What the comparison needs of the rows: their cell texts, their extra sort
// keys and the document's start-time reading and competition base names.
class ISortRows
{
public:
    virtual ~ISortRows() = default;
    // The cell text of the row with that item data in a list column.
    virtual QString CellText(quintptr item, int listColumn) const = 0;
    // Extra sort key index of the row (0 when none).
    virtual long Param(quintptr item, int index) const;
    // A start time as the tournament writes it; invalid when unreadable.
    virtual COleDateTime ParseStartTime(const QString& text) const;
    // A competition name without its stage or placement part.
    virtual QString CommonCompName(const QString& name) const;
};

namespace listsort {

// The C library's integer conversion of a text (leading blanks, sign, digits).
long ToInt(const QString& text);
// One column's rule: r for the cell texts of rows a and b with direction d
// (1 or -1), before the overall direction.
int CompareCells(int form, int column, int d, const QString& t1, const QString& t2, const ISortRows& rows, quintptr a,
                 quintptr b);
// The full comparison of two rows by their item data under the sort state.
int CompareRows(quintptr a, quintptr b, const SortInfo* info, const ISortRows* rows);

// A line of the sort dialog: a column, whether it sorts, and descending within it.
struct SortLine
{
    int column = 0;
    bool used = false;
    bool inverse = false;
};
// The sort entries first (not those of hidden columns), then every other shown
// column in header order when the mask offers it. `headerOrder`: the shown
// columns in the order the header shows them.
QList<SortLine> SortDialogLines(const SortInfo& info, const QList<int>& headerOrder, unsigned offered);
// The entries of the ticked lines, top to bottom.
QList<int> EntriesOfLines(const QList<SortLine>& lines);

}  // namespace listsort
