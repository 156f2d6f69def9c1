#pragma once
// One import as one user operation: the backup before it (as the settings
// say), the import in one transaction, its notes collected, then commit - or
// rollback and the notes - and the update hint the import published sent
// once, only after the commit.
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

class CImportCommand
{
public:
    enum class Backup
    {
        None,              // no backup is made; a failure is only rolled back
        RestoreOnFailure,  // backup first; a failure restores it (see above)
    };

    CImportCommand(CZorDocument* doc, IExchangeHost& host, Backup backup = Backup::RestoreOnFailure);

    // Runs import (non-zero on success; it adds what it has to say to notes).
    // A failed backup imports nothing. A database error thrown by the import
    // is shown and counts as a failure. The result is the import's, or 0.
    // import may run more than once (after a lock met inside); each run
    // starts from what the file holds, with empty notes.
    int Run(const std::function<int(QStringList& notes)>& import);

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
    int runInTransaction(const std::function<int(QStringList& notes)>& import, QStringList& notes);
    void undo(quint32 counterAtBackup);

    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    Backup m_backup;
    int m_lockWaitMs = kLockWaitMs;
    bool m_started = false;  // the import's transaction began
};
