#pragma once
// What a question rests on, for a command that asks first and writes afterwards:
// read when the question is about to be asked and again inside the write's
// transaction. When another computer changed it while the question stood,
// nothing is written, the user is told once (68428) and this window's views
// show the file again. The same pattern as a delete run's basis, for every other
// command: no lock is held while the user reads.
//
//   CQuestionBasis basis([&] { return RowsBasis(db, "CompPlayers", ..., {"ID"}); });
//   if (ask(...) != IDYES) return;
//   if (!WriteOnBasis(db, basis, [&](CDaoTransaction&) { ...writes... })) return;
//
// A refusal lets this window's views read the file again
// (RefreshAfterFailedCommand, through the database's change sink) and
// announces nothing: the caller refreshes nothing by hand.

#include <QList>
#include <QString>

#include <functional>

class CDaoDatabase;
class CDaoTransaction;

namespace zor::kit {

class CQuestionBasis
{
public:
    using Reader = std::function<QString()>;
    // Reads the basis at once (before the question).
    explicit CQuestionBasis(Reader read);
    // A check made on what the user was shown rather than on the file (a name
    // checked against the list's rows): seen is what that showed.
    CQuestionBasis(Reader read, QString seen);
    CQuestionBasis() = default;

    // Reads it again as the question's basis (a command asking several questions in turn).
    void Seen();
    // Several facts together: each part read now and again at the write.
    void Add(Reader read);
    // Inside the transaction: the file still holds what the question saw.
    bool Holds() const;
    const QString& SeenText() const { return m_seen; }

private:
    QString readAll() const;

    QList<Reader> m_readers;
    QString m_seen;
};

// The told-once state of a command's run (one row's edit, or a command over
// the selection): a write refused because its basis moved records it here, and
// the user is told the first time only; then this window's views read the file
// again (RefreshAfterFailedCommand) and nothing is announced. The command asks
// Moved() to end the run. Commands and checks keep no flag of their own: the
// caller owns the run and hands it down.
class CBasisRun
{
public:
    // A write of the run was refused on a moved basis (told once).
    bool Moved() const { return m_moved; }
    // The basis of a write on db moved (after its rollback): told and db's
    // views refreshed unless the run did so already.
    void Refuse(CDaoDatabase* db);
    // The same with the refusal's own words (what moved, named), told with flags' icon.
    void Refuse(CDaoDatabase* db, const QString& words, unsigned flags = kRefusalIcon);

    static constexpr unsigned kRefusalIcon = 0x30;  // MB_OK | MB_ICONEXCLAMATION

private:
    bool m_moved = false;
};

// Runs write in one transaction (run again from the start when the file was
// locked) when basis still holds inside it; else writes nothing, tells the
// user once (run.Refuse()) and gives false.
bool WriteOnBasis(CDaoDatabase* db, const CQuestionBasis& basis, const std::function<void(CDaoTransaction&)>& write,
                  CBasisRun& run);
// A command of one write, its own run.
bool WriteOnBasis(CDaoDatabase* db, const CQuestionBasis& basis, const std::function<void(CDaoTransaction&)>& write);
// For a command that runs its own transaction: inside it, true while basis
// holds; else the transaction is rolled back, the user told once (after the
// rollback, run.Refuse()) and false.
bool HoldsInTransaction(CDaoTransaction& trans, const CQuestionBasis& basis, CBasisRun& run);
bool HoldsInTransaction(CDaoTransaction& trans, const CQuestionBasis& basis);
// A write refused inside trans for a reason of its own (the file changed meanwhile): trans rolled back,
// then words told and this window's views refreshed, as for a moved basis.
void RefuseWrite(CDaoTransaction& trans, const QString& words, unsigned flags = CBasisRun::kRefusalIcon);

}  // namespace zor::kit
