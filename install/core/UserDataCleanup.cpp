/*
 * Deletes what an edition left in a user's data folder and settings. DeleteUserFilesAndRegKeys
 * picks the users; CleanUser takes on one user's rights, reads the data folder's path from his
 * settings file, cleans the folder and only then deletes the edition's key, which holds that path.
 * In the folder, generated files go without a question, the dialog decides about the rest, and
 * empty folders go last. The static file helpers take whatever path they are given;
 * CleanDataFolder checks it before calling them.
 */
#include "UserDataCleanup.h"

#include "InstallLog.h"
#include "InstallTexts.h"
#include "InstallRequests.h"
#include "registry/RegStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {
constexpr QDir::Filters kNoLinks = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

QString SettingsKey(const QString& edition)
{
    return zorinstall::CompanyKey() + QLatin1Char('\\') + edition + QStringLiteral("\\Settings");
}
}  // namespace

CUserDataCleanup::CUserDataCleanup(const QString& edition, CInstallLog& log) : m_edition(edition), m_log(log)
{}

void CUserDataCleanup::DeleteUserFilesAndRegKeys(bool allUsers)
{
    m_log.Write(QStringLiteral("DeleteUserFilesAndRegKeys: InstallAllUsers = %1\n")
                    .arg(allUsers ? QStringLiteral("Yes") : QStringLiteral("No")));
    if (allUsers && CUserAccounts::RunsAsRoot()) {
        for (const UserAccount& user : CUserAccounts::AllUsers())
            CleanUser(user);
        return;
    }
    if (allUsers)
        m_log.Write(QStringLiteral("not run as root: only the invoking user's data\n"));
    CleanUser(CUserAccounts::InvokingUser());
}

bool CUserDataCleanup::CleanUser(const UserAccount& user)
{
    // Declared before the store, so the store is destroyed first and anything it still does then
    // happens with the user's rights.
    CUserRights rights(user);
    if (!rights.Ok()) {
        m_log.Debug(QStringLiteral("Cannot act as user '%1'").arg(user.name));
        return false;
    }
    const QString file = CUserAccounts::SettingsFile(user, m_edition);
    if (QFileInfo(file).isSymLink() || !QFileInfo::exists(file))
        return false;
    std::unique_ptr<zor::RegStore> store = zor::RegStore::OfFile(file);
    // Without a Settings key there is no folder path to read, but other remains of the edition's
    // key are still deleted.
    if (!store->KeyExists(SettingsKey(m_edition))) {
        DeleteProgramKey(*store, zorinstall::CompanyKey(), m_edition);
        return false;
    }
    zor::RegValue path;
    if (store->QueryValue(SettingsKey(m_edition), QStringLiteral("ZorLocalPath"), path) == 0 && !path.text.isEmpty())
        CleanDataFolder(zor::ExpandEnvironmentStrings(path.text), user);
    DeleteProgramKey(*store, zorinstall::CompanyKey(), m_edition);
    return true;
}

bool CUserDataCleanup::CleanDataFolder(const QString& folder, const UserAccount& user)
{
    const QFileInfo info(folder);
    // IsInside is false for the home itself, so settings that name the home folder lead to no
    // deletion there.
    if (!info.isDir() || info.isSymLink() || !IsInside(folder, user.home)) {
        m_log.Write(
            QStringLiteral("data folder '%1' left alone: not a folder of its own below '%2'\n").arg(folder, user.home));
        return false;
    }
    const QString root = info.canonicalFilePath();
    DeleteMatching(root, QStringLiteral("Template*.urk"));
    // The shipped receipt form is the program's as well: no question about it.
    DeleteMatching(root, QStringLiteral("Template*.qit"));
    DeleteMatching(root, QStringLiteral("DeZED_*.urk"));
    DeleteBackupFiles(root);
    DeleteMatching(root + QStringLiteral("/Examples"), QStringLiteral("Demo*.*"));
    // Listed after the generated files are gone, so the dialog offers only what remains; with
    // nothing left it is not shown.
    const QStringList files = ListFiles(root);
    if (!files.isEmpty()) {
        DeleteUserFilesRequest request;
        request.edition = m_edition;
        request.folder = root;
        request.files = files;
        if (zor::AskDialog(request) == IDOK) {
            for (const QString& name : request.chosen) {
                // Only names the dialog was given: an answer never names another file.
                if (!files.contains(name))
                    continue;
                const QString path = root + QLatin1Char('/') + name;
                if (!QFile::remove(path))
                    m_log.Write(QStringLiteral("cannot delete '%1'\n").arg(path));
            }
        }
    }
    RemoveEmptyTree(root);
    return true;
}

void CUserDataCleanup::DeleteProgramFiles(int year, const QString& folder)
{
    QStringList names;
    // The ranges meet in 2010, which gets both names; 2005 gets Zor.GID and Zor.backup, 2012 only
    // Zor.chw. A file that does not exist just makes remove return false.
    if (year <= 2010)
        names << QStringLiteral("Zor.GID");
    if (year >= 2010)
        names << QStringLiteral("Zor.chw");
    if (year == 2004 || year == 2005)
        names << QStringLiteral("Zor.backup");
    for (const QString& name : names)
        QFile::remove(folder + QLatin1Char('/') + name);
    RemoveEmptyTree(folder);
}

void CUserDataCleanup::DeleteProgramKey(zor::RegStore& store, const QString& companyKey, const QString& edition)
{
    if (store.DeleteKey(companyKey + QLatin1Char('\\') + edition, true) != 0)
        return;
    // A company key that still holds another edition stays, and so does its parent, which then
    // still has a subkey.
    QStringList rest;
    if (store.EnumSubKeys(companyKey, rest) == 0 && rest.isEmpty())
        store.DeleteKey(companyKey, false);
    QStringList software;
    // For Software\Mirexa the last backslash is at 8, so the parent is Software; it goes only when
    // it has neither subkeys nor values. A companyKey without a backslash has no parent to look
    // at.
    const qsizetype cut = companyKey.lastIndexOf(QLatin1Char('\\'));
    if (cut > 0 && store.EnumSubKeys(companyKey.left(cut), software) == 0 && software.isEmpty()) {
        QList<zor::RegValue> values;
        if (store.EnumValues(companyKey.left(cut), values) == 0 && values.isEmpty())
            store.DeleteKey(companyKey.left(cut), false);
    }
}

void CUserDataCleanup::DeleteBackupFiles(const QString& folder)
{
    QDirIterator it(folder, QDir::Files | kNoLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The filter above lets links through, so they are passed over here.
        if (it.fileInfo().isSymLink())
            continue;
        const QString name = it.fileName();
        // Only the last dot counts: a.backup goes and a.backup.txt stays.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && name.mid(dot + 1) == QLatin1String("backup"))
            QFile::remove(path);
    }
}

bool CUserDataCleanup::RemoveEmptyTree(const QString& folder)
{
    const QFileInfo self(folder);
    if (!self.isDir() || self.isSymLink())
        return false;
    bool empty = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link to a folder counts as a file here: it is not followed, and it keeps the folder.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!RemoveEmptyTree(entry.filePath()))
                empty = false;
        } else {
            return false;  // the first file keeps this folder
        }
    }
    if (!empty)
        return false;
    // rmdir removes only an empty folder, so a file that appears meanwhile is not lost. Eleven
    // tries with 100 ms after each failure give up after about 1.1 s.
    for (int attempt = 0; attempt <= 10; ++attempt) {
        if (QDir().rmdir(folder))
            return true;
        QThread::msleep(100);
    }
    return false;
}

QStringList CUserDataCleanup::ListFiles(const QString& folder)
{
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | kNoLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files << root.relativeFilePath(path);
    }
    files.sort();
    return files;
}

void CUserDataCleanup::DeleteMatching(const QString& folder, const QString& pattern)
{
    // Looks in this folder only, not below it; a folder that does not exist, such as a missing
    // Examples, gives an empty list.
    const QFileInfoList entries = QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink())
            QFile::remove(entry.filePath());
    }
}
