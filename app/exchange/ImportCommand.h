#pragma once
// One import as one user operation: the backup before it (as the settings
// say), the import in one transaction, its notes collected, then commit - or
// rollback, message 16550 and the backup restored - and the update hint the
// import published sent once, only after the commit.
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
        RestoreOnFailure,  // backup first; a failure shows 16550 and restores it
    };

    CImportCommand(CZorDocument* doc, IExchangeHost& host, Backup backup = Backup::RestoreOnFailure);

    // Runs import (non-zero on success; it adds what it has to say to notes).
    // A failed backup imports nothing. A database error thrown by the import
    // is shown and counts as a failure. The result is the import's, or 0.
    int Run(const std::function<int(QStringList& notes)>& import);

    // The notes in one message (the first 30 and how many more).
    static void ShowNotes(const QStringList& notes);

private:
    CZorDocument* m_pDoc;
    IExchangeHost& m_host;
    Backup m_backup;
};
