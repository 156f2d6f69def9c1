#pragma once
#include "ui/UiOnly.h"
// The order of a list view's rows: sorting them by a comparison of item data,
// putting rewritten rows back in their places, and moving them into a given
// order. While a comparison runs, CellText finds a row's cells by its item
// data.

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class CListCtrl;

class CListRowOrder
{
public:
    using Compare = std::function<int(quintptr, quintptr)>;

    explicit CListRowOrder(CListCtrl& list) : m_list(list) {}

    // Sorts all rows by compare.
    void Sort(const Compare& compare);
    // After the rows of these items were rewritten or added: each row out of
    // order with the rows around it goes to its place by compare (a halving
    // search among the other rows, whose order is kept) and keeps its selection
    // and focus.
    void Place(const QList<quintptr>& items, const Compare& compare);
    // Moves the rows into that order of item data (one reordering; rows not
    // named, such as the append row, go after the others).
    void OrderAs(const QList<quintptr>& order);
    // The text of the item's row in that list column while a comparison runs; empty otherwise.
    QString CellText(quintptr item, int listColumn) const;

private:
    // A row taken out of the list and put back elsewhere.
    struct Taken
    {
        quintptr item;
        QStringList texts;
        bool checked;
        unsigned state;
    };
    void mapRows();
    Taken take(int row) const;
    void put(int row, const Taken& taken);
    // Whether each item's row is in order with the rows around it, named or not (records only).
    bool inOrder(const QList<quintptr>& items, int records, const Compare& compare) const;
    // The rows of items that are out of order with their neighbours (records only); a row beside another
    // named row counts as out of order, as taking out its neighbour may leave it so.
    QList<int> astrayRows(const QList<quintptr>& items, int records, const Compare& compare) const;

    CListCtrl& m_list;
    QHash<quintptr, int> m_rows;  // item data -> row while a comparison runs
};
