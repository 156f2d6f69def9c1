#pragma once
// Removing what the program left behind for a user: generated files in the
// data folder (the user chooses which of his own files go), the edition's
// settings, and folders that end up empty.

#include "UserAccounts.h"

#include <QString>
#include <QStringList>

class CInstallLog;
namespace zor {
class RegStore;
}

class CUserDataCleanup
{
public:
    CUserDataCleanup(const QString& edition, CInstallLog& log);

    // All users (only when run as root; each with his own rights) or the
    // invoking user: data folder, then the edition's settings key.
    void DeleteUserFilesAndRegKeys(bool allUsers);
    // One user; false when his settings had no key of the edition.
    bool CleanUser(const UserAccount& user);
    // The data folder of one user: generated files, the chosen own files,
    // empty folders. A folder outside the user's home, the home itself or a
    // link is left alone. Returns false when the folder was refused.
    bool CleanDataFolder(const QString& folder, const UserAccount& user);

    // Help side files of the edition's year, then the folder when empty.
    static void DeleteProgramFiles(int year, const QString& folder);
    // The key tree of the edition below companyKey, then companyKey when nothing is left below it.
    static void DeleteProgramKey(zor::RegStore& store, const QString& companyKey, const QString& edition);

    // Files whose extension is exactly "backup", in the whole tree.
    static void DeleteBackupFiles(const QString& folder);
    // Removes the empty folders of the tree and the folder itself when it ends up empty.
    static bool RemoveEmptyTree(const QString& folder);
    // Every file of the tree, relative to folder.
    static QStringList ListFiles(const QString& folder);
    // Files in folder whose names match pattern (no links).
    static void DeleteMatching(const QString& folder, const QString& pattern);

private:
    QString m_edition;
    CInstallLog& m_log;
};
