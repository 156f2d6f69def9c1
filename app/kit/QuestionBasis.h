#pragma once
// What a question rests on, for a command that asks first and writes afterwards:
// read when the question is about to be asked and again inside the write's
// transaction. When another computer changed it while the question stood,
// nothing is written and the user is told once (68428); the caller then shows
// the file again. The same pattern as a delete run's basis, for every other
// command: no lock is held while the user reads.
//
//   CQuestionBasis basis([&] { return RowsBasis(db, "CompPlayers", ..., {"ID"}); });
//   if (ask(...) != IDYES) return;
//   if (!WriteOnBasis(db, basis, [&](CDaoTransaction&) { ...writes... })) { refresh; return; }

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

// Runs write in one transaction (run again from the start when the file was
// locked) when basis still holds inside it; else writes nothing, tells the
// user once and gives false.
bool WriteOnBasis(CDaoDatabase* db, const CQuestionBasis& basis, const std::function<void(CDaoTransaction&)>& write);
// For a command that runs its own transaction: inside it, true while basis
// holds; else the transaction is rolled back, the user told once (after the
// rollback) and false.
bool HoldsInTransaction(CDaoTransaction& trans, const CQuestionBasis& basis);
// The one word after a refused write (68428), told after the rollback.
void TellBasisChanged();

}  // namespace zor::kit
