#pragma once
#include "ui/UiOnly.h"
// The rows a list view makes from its record set. The first fill reads the
// records once: a set the view opened just now, on the same texts and an
// unchanged file (the kept read of its opening), holds what a requery would
// read. A refresh rewrites the rows of the records still there in place (a
// cell that keeps its text costs nothing), adds the new records' rows at the
// end and removes the rows of records gone: a refresh after one changed record
// touches one row; each record it reads raises the view's free record ID past it.

#include "dao/KeptRead.h"

#include <QList>

#include <functional>

class CRecordKeyBlock;
class CRepListCtrl;
class CZorSet;

namespace listview {
// What a requery of the set reads from: its file now and its filter and sort texts.
zor::dao::ReadKey ReadKeyOf(const CZorSet& set);
}  // namespace listview

class CListSetRows
{
public:
    // The view's part of each row: makeRow(row, insert) makes the set's record into row (inserted
    // there, or rewritten) and returns the row used (row - 1: the view leaves the record out);
    // made() follows each row made from the record the set stands on.
    struct Maker
    {
        std::function<int(int row, bool insert)> makeRow;
        std::function<void()> made;
    };

    CListSetRows(CRepListCtrl& list, CRecordKeyBlock& keyBlock) : m_list(list), m_keyBlock(keyBlock) {}

    // Opens a closed set and keeps what it was opened on.
    void Open(CZorSet& set);
    // The view's own read of the set's records (opened when closed, else requeried), to make more of them
    // than rows: the next fill takes the records as they are while the file is still as it was before the read.
    void Requery(CZorSet& set);
    // The set on its first record: read anew unless the records of its opening are still current.
    void Read(CZorSet& set);
    // The rows follow the set's records from where it stands: rewritten, added, removed. order
    // (when given) gets the item data of the records' rows in the set's order. keepAppendRow: a last row
    // without a record (an edit list's append row) stays last, the rows of new records go before it.
    void Sync(CZorSet& set, const Maker& maker, QList<quintptr>* order, bool keepAppendRow = false);
    // The rows rewritten in place from the set's first record on, as many as there are; none added or removed.
    void Rewrite(CZorSet& set, const Maker& maker);

private:
    CRepListCtrl& m_list;
    CRecordKeyBlock& m_keyBlock;
    // The set's texts and the file when the view opened the set (until the first fill).
    zor::dao::KeptRead m_opened;
};
