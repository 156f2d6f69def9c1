#pragma once
// The rules of the column chooser without its dialog: one row per column in
// display order with its check mark (shown or not), the columns it ticks or
// unticks with it, its group (rows that always stay together in their own
// order) and its block (rows of a group that may be reordered freely).
// Fixed columns cannot be unticked, locked ones cannot be ticked.

#include <QList>
#include <QString>

// A linked-column record of a view: five ints in this order.
struct ColMask
{
    int column = 0;
    int checkMask = 0;    // also ticked when the column is ticked
    int uncheckMask = 0;  // also unticked when the column is unticked
    int group = 0;        // 0: no group
    int block = 0;        // 0: no block
};

class CColumnChooser
{
public:
    struct Row
    {
        QString title;
        int column = 0;
        bool checked = false;
        unsigned checkMask = 0;
        unsigned uncheckMask = 0;
        int group = 0;
        int block = 0;
        int position = 0;  // the row's place before the last move
    };

    struct Column
    {
        QString title;
        int column = 0;
    };
    void Fill(const QList<Column>& columns, unsigned hidden, unsigned fixed, unsigned locked,
              const QList<ColMask>& links);

    const QList<Row>& Rows() const { return m_rows; }
    int Count() const { return int(m_rows.size()); }
    int RowOfColumn(int column) const;

    // The user ticks or unticks a row; fixed, locked and linked columns follow
    // their rules. Returns the rows whose check mark changed.
    QList<int> SetChecked(int row, bool checked);
    // Every row ticked exactly when its column is in the set (rules applied to each change).
    void ApplySet(unsigned set);

    // Moves the row one step (the group rules apply); returns its new index, -1 when it cannot move.
    int MoveUp(int row);
    int MoveDown(int row);
    // The row was dragged from its previous place (its position value) to
    // row; the group rules apply. Returns the row's final index.
    int Dropped(int row);
    // Moves a row from one index to another as a drag would, then Dropped.
    int Drag(int from, int to);

    bool IsLocked(int column) const;
    bool IsFixed(int column) const;
    // The background colour index of a grouped row (0, 1, 2 in turn per group), -1 when none.
    QList<int> GroupColors() const;

    // Hidden columns and the display order by the rows.
    unsigned Hidden(unsigned previous) const;
    QList<int> Order() const;

private:
    void setChecked(int row, bool checked, QList<int>& changed, int depth);
    int move(int row, int step);
    int applyGroupRules(int row, int direction);
    void renumber();

    QList<Row> m_rows;
    unsigned m_fixed = 0;
    unsigned m_locked = 0;
};
