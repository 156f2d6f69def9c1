#pragma once
// The writes of a list view, each one user operation in one transaction
// (retried as a whole while another instance holds the file): storing an
// edited row into its record, adding a record with an identifier of this
// computer's block, deleting the records of a run. A failure rolls back,
// leaves the file as it was and tells the user; a record another instance
// deleted in the meantime is reported to the caller, never stored as nothing.

#include <QList>
#include <QString>

#include <functional>

class CZorSet;

class CListRecordWriter
{
public:
    enum class Result { Stored, Missing, Failed };
    // Thrown by write or after to refuse the store after all (a check made
    // again inside the transaction): everything is rolled back, then text is
    // shown and the result is Failed.
    struct Refusal
    {
        QString text;
    };

    explicit CListRecordWriter(CZorSet* set) : m_set(set) {}

    // The record with that identifier: Edit, write(), Update, then after()
    // (what follows from the change, in the same transaction).
    Result StoreExisting(long id, const std::function<void()>& write, const std::function<void()>& after = {});
    // A new record: the next identifier of this computer's block, AddNew,
    // write(), Update, after(). id receives the identifier; the set stays on the record.
    Result StoreNew(long& id, const std::function<void()>& write, const std::function<void()>& after = {});
    // Deletes the records: remove(id) runs on each record the set found
    // (default: the set's Delete); missing ones are skipped. deleted receives
    // the identifiers removed.
    Result DeleteRecords(const QList<long>& ids, const std::function<void(long)>& remove, QList<long>& deleted);

    // Moves the set to the record; false when it is not there.
    bool Find(long id);

private:
    // Runs op in one transaction; on an error the file stays as it was and the user is told (text id).
    bool run(const std::function<void()>& op, unsigned failureText);

    CZorSet* m_set;
};
