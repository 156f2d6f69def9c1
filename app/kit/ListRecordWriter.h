#pragma once
// The writes of a list view, each one user operation in one transaction:
// storing an edited row into its record, adding a record with an identifier
// of this computer's block, deleting the records of a run. A failure rolls
// back, leaves the file as it was and tells the user; a record another
// instance deleted in the meantime is reported to the caller, never stored as
// nothing.
//
// A write waits for another computer's write lock as long as a transaction
// waits; an error after that is told as any other (nothing written). What the
// row's questions rested on (the asked bases of a store, the question of a
// deleted record) is read again inside the transaction: changed meanwhile,
// nothing is written and the user is told once (a zor::kit::CBasisRun of
// the write). A new row keeps asked bases too (its checks made on what the
// list showed): StoreNew reads them again before it adds the record.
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

#include "kit/QuestionBasis.h"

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
    // Refused: what the row or its questions rested on changed meanwhile
    // (nothing written, the user told once, this window's views refreshed).
    // Kept: the edit session's, never the writer's: a new row refused keeps
    // what was typed.
    enum class Result { Stored, Missing, Failed, Refused, Kept };
    // Thrown by write or after to refuse the store after all (a check made
    // again inside the transaction found another computer's write): everything
    // is rolled back, then text is told as a refusal and the result is Refused.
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
        // What the questions the row's cells asked rested on: each must still hold.
        QList<zor::kit::CQuestionBasis> asked;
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
    // asked: what the row's checks and questions rested on, each still holding (else Refused).
    Result StoreNew(long& id, const std::function<void()>& write, const std::function<void()>& after = {},
                    const QList<zor::kit::CQuestionBasis>& asked = {});
    // Deletes the record asked about in its own transaction: remove(id) with
    // the set on it (default: the set's Delete) when basis, what its question
    // rested on, still holds. Missing: another instance deleted it; Refused:
    // the basis moved (told once); Failed: an error (told), nothing deleted.
    Result DeleteRecord(long id, const std::function<void(long)>& remove, const zor::kit::CQuestionBasis& basis);

    // Moves the set to the record; false when it is not there.
    bool Find(long id);

private:
    // Thrown inside the transaction when an asked basis moved: told after the rollback.
    struct BasisMoved
    {};
    // Runs op in one transaction; on an error the file stays as it was and the user is told (text id).
    // Stored, Refused (an asked basis moved) or Failed.
    Result run(const std::function<void()>& op, unsigned failureText);
    // Throws BasisMoved unless every basis still holds.
    static void checkAsked(const QList<zor::kit::CQuestionBasis>& asked);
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
    QList<Reference> m_references;
};
