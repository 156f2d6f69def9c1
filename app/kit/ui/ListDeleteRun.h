#pragma once
#include "ui/UiOnly.h"
// The deleting of a list view's records, run over its rows: the records of a
// Delete key run so far (the list removes their rows one by one; the records
// go at the run's end), the records deleted in one transaction that announces
// the change, and after a run by command the rows of the deleted records gone
// (also those another computer deleted meanwhile) with a row near the first
// one removed selected when none is.

#include <QList>

#include <functional>

class CRepListCtrl;
class CZorSet;

class CListDeleteRun
{
public:
    explicit CListDeleteRun(CRepListCtrl& list) : m_list(list) {}

    // A Delete key run begins.
    void BeginKeyRun() { m_keyDeleted.clear(); }
    // A row of the key's run went: its record goes at the run's end.
    void KeyRowDeleted(long id) { m_keyDeleted << id; }
    // The records of the key's run so far; the run holds none after.
    QList<long> TakeKeyRun();

    // Deletes the records in one transaction: remove(id) on each the set finds (the set on it),
    // announce() inside it. Another computer's lock is waited for and then asked
    // about as a store asks. False when it failed or the user gave up waiting
    // (nothing deleted: the rows are to be made anew).
    bool Delete(CZorSet& set, const QList<long>& ids, const std::function<void(long id)>& remove,
                const std::function<void()>& announce) const;
    // The rows of the records go; a row near the first removed is selected when none is.
    void RemoveRows(const QList<long>& ids);

private:
    CRepListCtrl& m_list;
    QList<long> m_keyDeleted;  // records of the Delete key run so far
};
