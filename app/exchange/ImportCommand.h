#pragma once
// One import as one user operation: the backup before it (as the settings
// say), the import in one transaction, its notes collected, then commit - or
// rollback and the notes - and the update hint the import published sent
// once, only after the commit. A large import plans first, without the
// file's write lock, and holds the lock only for its writes (Run(plan,
// write)), so that results typed on other computers are stored meanwhile.
//
// Another instance may be writing the file: the transaction waits for its
// write lock (longer than a single edit would), and an import that meets a
// lock inside runs again from the start. After a failure the rollback has
// undone the import; the backup made for this import is restored only when
// no other instance wrote since it, or when the user agrees.
//
//   CImportCommand command(doc, host);
//   return command.Run([&](QStringList& notes) { ...; return ok; });

#include <QString>
#include <QStringList>

#include <functional>

class CZorDocument;
class IExchangeHost;
namespace zor::dao {
struct FileStamp;
}

class CImportCommand
{
public:
    enum class Backup {
        None,              // no backup is made; a failure is only rolled back
        RestoreOnFailure,  // backup first; a failure restores it (see above)
        MadeBefore,        // the caller made the backup before its own writes; any failure restores it
    };

    CImportCommand(CZorDocument* doc, IExchangeHost& host, Backup backup = Backup::RestoreOnFailure);

    using Step = std::function<int(QStringList& notes)>;

    // Runs import (non-zero on success; it adds what it has to say to notes).
    // A failed backup imports nothing. A database error thrown by the import
    // is shown and counts as a failure. The result is the import's, or 0.
    // import may run more than once (after a lock met inside); each run
    // starts from what the file holds, with empty notes.
    int Run(const Step& import) { return Run(Step(), import); }
    // The same in two steps, so that the write lock is held only while
    // writing: plan reads the source and the file and asks its questions
    // without a transaction (0: nothing to import, said already); write
    // then runs in the transaction. When another instance committed between
    // the plan's start and the transaction's, the lock is let go and plan
    // runs again, at most kPlanRounds times; after that write must plan
    // again itself, under the lock. Nested in an outer transaction only
    // write runs.
    int Run(const Step& plan, const Step& write);
    static constexpr int kPlanRounds = 2;
    // What write returns when the file no longer fits the plan in a way only
    // the user can decide (a question the plan did not ask): the transaction
    // is rolled back, the lock let go and plan runs again, at most
    // kAttempts times (then the import fails).
    static constexpr int kPlanAgain = -0x7ffe;

    // The notes in one message (the first 30 and how many more).
    static void ShowNotes(const QStringList& notes);

    // How long the import's transaction waits for another instance's write
    // lock before the user is asked whether to go on waiting: another
    // instance's import may hold it for a while.
    static constexpr int kLockWaitMs = 30000;
    void SetLockWait(int ms) { m_lockWaitMs = ms; }
    // Runs of the import after a lock met inside it.
    static constexpr int kAttempts = 3;

private:
    int runInTransaction(const Step& plan, const Step& write, QStringList& notes);
    void undo(const zor::dao::FileStamp& atBackup);

    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    Backup m_backup;
    int m_lockWaitMs = kLockWaitMs;
    bool m_started = false;  // the import's transaction began
};
