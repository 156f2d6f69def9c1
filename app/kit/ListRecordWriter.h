#pragma once
// The writes of a list view, each one user operation in one transaction:
// storing an edited row into its record, adding a record with an identifier
// of this computer's block, deleting the records of a run. A failure rolls
// back, leaves the file as it was and tells the user; a record another
// instance deleted in the meantime is reported to the caller, never stored as
// nothing.
//
// A store waits for another computer's write lock as long as a transaction
// waits, then asks as a typed result does (CTypedWrite): try again, or give
// up (Kept: nothing stored, the row keeps what the user typed). A deletion
// waits and asks the same way (Kept: nothing deleted).
//
// An edited row writes only what the user changed: inside the transaction
// each column the user changed is compared with what the row showed of it
// (CSeenRecord; by the stored values the row was made from where the view
// names them, else by the texts); a column the user changed that another
// computer changed meanwhile refuses the store with a German message naming
// what that computer stored. The stored fields of the columns the user left
// are not written (whatever the view's write put into them is taken back),
// so another computer's change of them, a record the view's names do not
// know yet and a namesake all stay as the file holds them. A field the store
// writes that names another record (a club, class, team, district, region)
// is looked up in the file inside the transaction: a record another computer
// deleted meanwhile refuses the store, naming it, so the file never holds a
// reference to nothing. Each write
// announces its change inside its transaction, so the commit delivers it
// once to this window and the other computers.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CDaoException;
class CSeenRecord;
class CZorSet;

class CListRecordWriter
{
public:
    // Kept: another computer held the file and the user chose not to wait (nothing written).
    enum class Result { Stored, Missing, Failed, Kept };
    // Thrown by write or after to refuse the store after all (a check made
    // again inside the transaction): everything is rolled back, then text is
    // shown and the result is Failed.
    struct Refusal
    {
        QString text;
    };

    // The row a store of an existing record starts from.
    struct SeenRow
    {
        const CSeenRecord* seen = nullptr;  // what the row showed when editing began
        QStringList edited;                 // what the user made of it
        // The record's texts as the row would show them now (the set on the
        // record, inside the transaction); empty when the row would not show it.
        std::function<QStringList()> now;
        // Puts the texts to write into the row, before write() reads it.
        std::function<void(const QStringList&)> merge;
        // Whether field i (of edited) differs now from what the row showed;
        // no answer (or no function): its texts tell.
        std::function<std::optional<bool>(int)> changedMeanwhile;
        // The record's fields the store must not write: they keep what the record holds.
        QStringList kept;
    };

    // A field of the written record that names another record by its identifier.
    struct Reference
    {
        QString field;  // in the written record
        QString table;  // of the record it names (by ID)
        QString kind;   // what the user calls that record ("Verein")
        QString name;   // the name the row shows for it
        // Its name by identifier where the row shows none (optional; else the identifier).
        std::function<QString(long id)> nameOf = {};
    };

    explicit CListRecordWriter(CZorSet* set) : m_set(set) {}

    // The references each store checks in its transaction once written (those it writes: not a field it keeps).
    void SetReferences(QList<Reference> references) { m_references = std::move(references); }

    // Run inside every write's transaction once it is written (and after()):
    // announces the change (doc->AnnounceChange), which the commit delivers.
    void SetAnnouncement(const std::function<void()>& announce) { m_announce = announce; }

    // The record with that identifier: Edit, the comparison with row (when
    // given), write(), the kept fields back to what the record holds, Update,
    // then after() (what follows from the change, in the same transaction).
    Result StoreExisting(long id, const std::function<void()>& write, const std::function<void()>& after = {},
                         const SeenRow* row = nullptr);
    // A new record: the next identifier of this computer's block, AddNew,
    // write(), Update, after(). id receives the identifier; the set stays on the record.
    Result StoreNew(long& id, const std::function<void()>& write, const std::function<void()>& after = {});
    // Deletes the records: remove(id) runs on each record the set found
    // (default: the set's Delete); missing ones are skipped. deleted receives
    // the identifiers removed. Kept: the user gave up waiting for another
    // computer's lock, nothing deleted.
    Result DeleteRecords(const QList<long>& ids, const std::function<void(long)>& remove, QList<long>& deleted);

    // Moves the set to the record; false when it is not there.
    bool Find(long id);

private:
    // What a write asks when another computer holds the file's write lock past a transaction's wait.
    enum class Ask { Store, Deletion };
    // Runs op in one transaction; on an error the file stays as it was and the user is told (text id).
    // False also when the user gave up waiting (m_kept).
    bool run(const std::function<void()>& op, unsigned failureText, Ask ask = Ask::Store);
    // Refuses (Refusal) when another computer changed a field the user changed; else merges the row.
    static void compare(const SeenRow& row);
    // Ends the set's edit or addition, if one was begun.
    void cancelEdit();
    // Refuses (Refusal) when a reference the store writes names a record the file does not hold.
    void checkReferences(const QStringList& kept) const;
    // The set's Update; a reference the file refuses is refused as checkReferences names it.
    void update();
    // Throws the Refusal naming the record of a reference the file refused, when the row names it.
    void nameRefusedReference(const CDaoException& e) const;

    CZorSet* m_set;
    std::function<void()> m_announce;
    bool m_kept = false;
    QList<Reference> m_references;
};
