#pragma once
#include "ui/UiOnly.h"
// The deleting of a list view's records, run over its rows: the records of a
// Delete key run so far (the list removes their rows one by one; the records
// go at the run's end), the records deleted in one transaction that announces
// the change, and after a run by command the rows of the deleted records gone
// (also those another computer deleted meanwhile) with a row near the first
// one removed selected when none is. What each record's question rested on is
// read again inside the transaction: a question answered on facts another
// computer changed meanwhile deletes nothing.

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class CRepListCtrl;
class CZorSet;

class CListDeleteRun
{
public:
    explicit CListDeleteRun(CRepListCtrl& list) : m_list(list) {}

    // A Delete key run begins.
    void BeginKeyRun()
    {
        m_keyDeleted.clear();
        m_asked.clear();
    }
    // A run by command begins asking its rows.
    void BeginQuestions() { m_asked.clear(); }
    // The record's question was answered for deleting, resting on basis (read before it was asked).
    void Asked(long id, const QString& basis) { m_asked.insert(id, basis); }
    // A row of the key's run went: its record goes at the run's end.
    void KeyRowDeleted(long id) { m_keyDeleted << id; }
    // The records of the key's run so far; the run holds none after.
    QList<long> TakeKeyRun();

    // Deletes the records in one transaction: remove(id) on each the set finds (the set on it),
    // announce() inside it. Another computer's lock is waited for and then asked
    // about as a store asks. basisNow(id), read inside the transaction, must
    // still be what the record's question rested on; else nothing is deleted and the
    // user is told once. False when it failed, was refused or the user gave up
    // waiting (nothing deleted: the rows are to be made anew).
    bool Delete(CZorSet& set, const QList<long>& ids, const std::function<void(long id)>& remove,
                const std::function<void()>& announce, const std::function<QString(long id)>& basisNow = {});
    // The rows of the records go; a row near the first removed is selected when none is.
    void RemoveRows(const QList<long>& ids);

private:
    CRepListCtrl& m_list;
    QList<long> m_keyDeleted;      // records of the Delete key run so far
    QHash<long, QString> m_asked;  // what each record's answered question rested on
};
