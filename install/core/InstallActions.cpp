/*
 * Sets up and removes one edition of the program below a prefix: desktop entries, the user's
 * settings, machine-wide settings and the installed files. Install and Uninstall open the log,
 * check the options, turn away an all-users request where a package manager owns the files, and
 * then hand over to InstallCustom or UninstallCustom. Those two touch the user's own settings file
 * and entries inside a CUserRights block, and the machine store outside it. A mark file below the
 * prefix tells a package installation from one made by this tool; WritePackageFiles creates that
 * mark while a package is being built.
 */
#include "InstallActions.h"

#include "DesktopEntries.h"
#include "InstallLog.h"
#include "InstallTexts.h"
#include "InstallRequests.h"
#include "OldEditions.h"
#include "UserAccounts.h"
#include "UserDataCleanup.h"
#include "VersionText.h"
#include "registry/MachineSettingsFile.h"
#include "port/UiPort.h"
#include "registry/RegStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTextStream>

#include <sys/stat.h>

namespace {

QString ProductKey(const QString& edition)
{
    return zorinstall::CompanyKey() + QLatin1Char('\\') + edition;
}

QString YesNo(bool flag)
{
    return flag ? QStringLiteral("ja\n") : QStringLiteral("nein\n");
}

// Imports the package's settings as a registry file is imported: its values replace those there.
void Import(zor::RegStore& from, zor::RegStore& to, const QString& key)
{
    // Walks the tree recursively; an empty key stands for the root, where only subkeys are read.
    // Values that exist only in the target stay, since nothing is deleted. A key without values is
    // not created for its own sake.
    QList<zor::RegValue> values;
    if (!key.isEmpty() && from.EnumValues(key, values) == 0) {
        if (!values.isEmpty() && !to.KeyExists(key))
            to.CreateKey(key);
        for (const zor::RegValue& v : values)
            to.SetValue(key, v);
    }
    QStringList children;
    if (from.EnumSubKeys(key, children) == 0) {
        for (const QString& child : children)
            Import(from, to, key.isEmpty() ? child : key + QLatin1Char('\\') + child);
    }
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}
}  // namespace

// The default starter launches the program detached, so it outlives the installer and nobody waits
// for its end.
CInstallActions::CInstallActions(CInstallLog& log, zor::RegStore& machine)
    : m_log(log), m_machine(machine),
      m_start([](const QString& program) { return QProcess::startDetached(program, {}); })
{}

QString CInstallActions::MachineSettingsFile(const QString& prefix)
{
    return zor::MachineSettingsFileOfPrefix(prefix);
}

// Returns the first line of the mark file, at most 256 bytes. An empty result means "no package"
// to the callers, whether the mark is missing, unreadable or blank.
QString zorinstall::InstallingPackage(const QString& prefix)
{
    QFile mark(prefix + zorinstall::PackageMarkFile());
    if (!mark.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(mark.readLine(256)).trimmed();
}

QString CInstallActions::PackageSettingsFile(const QString& prefix)
{
    return prefix + QStringLiteral("/share/zor/Install.reg");
}

QString CInstallActions::ManifestFile(const QString& prefix)
{
    return prefix + QStringLiteral("/share/zor/installed-files.txt");
}

// Only the removal passes withKeep, as the keep option has no effect on an installation.
void CInstallActions::LogOptions(const InstallOptions& options, bool withKeep)
{
    QString text = QStringLiteral("Options:\n") + QStringLiteral("Program: %1\n").arg(options.edition) +
                   QStringLiteral("Path: %1\n").arg(options.prefix) + QStringLiteral("InstallAllUsers: ") +
                   YesNo(options.allUsers);
    if (withKeep)
        text += QStringLiteral("KeepCustomsSettings: ") + YesNo(options.keepCustomSettings);
    m_log.Write(text);
    if (CInstallLog::DebugMode())
        AfxMessageBox(text, MB_OK);
}

QString CInstallActions::ProgramFile(const QString& prefix)
{
    return prefix + QStringLiteral("/bin/Zor");
}

// Asks only whether a file is there, following a link; it does not try to start it.
bool CInstallActions::CheckInstallation(const InstallOptions& options)
{
    const QString program = ProgramFile(options.prefix);
    m_log.Write(QStringLiteral("Pfad des Programms: %1\n").arg(program));
    return QFileInfo(program).isFile();
}

int CInstallActions::Install(const InstallOptions& options)
{
    if (CInstallLog::DebugMode())
        AfxMessageBox(zorinstall::text::DebugBanner(), MB_OK);
    if (!m_log.Open(QStringLiteral("ZorInstall"))) {
        // Without a log a quiet run simply goes on; otherwise the user may cancel, and nothing has
        // been changed by then.
        if (!options.quiet && AfxMessageBox(QStringLiteral("%1\n%2").arg(
                                                zorinstall::text::LogOpenFailed().arg(m_log.Path()), m_log.LastError()),
                                            MB_OKCANCEL | MB_ICONERROR) == IDCANCEL)
            return kFailure;
    } else if (CInstallLog::DebugMode()) {
        AfxMessageBox(zorinstall::text::LogPath().arg(m_log.Path()), MB_OK);
    }
    m_log.Write(QStringLiteral("Custom Actions: Calling Install\n"));
    if (options.prefix.isEmpty() || options.edition.isEmpty()) {
        m_log.Close();
        return kFailure;
    }
    LogOptions(options, false);
    // The package set up the entries and settings for every user; an entry of
    // this tool would name a removal the package manager's files refuse.
    if (refusedForPackage(options, zorinstall::text::SetUpByPackage()))
        return kFailure;
    if (!CheckInstallation(options)) {
        // A quiet run counts as Cancel and therefore fails. OK returns 0 so that the calling setup
        // carries on, although no entries or settings are written in that case.
        const int answer = options.quiet
                               ? IDCANCEL
                               : AfxMessageBox(QStringLiteral("Zor wurde in '%1' nicht gefunden.").arg(options.prefix),
                                               MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2);
        m_log.Write(QStringLiteral("program not found\n"));
        m_log.Close();
        return answer == IDOK ? 0 : kFailure;
    }
    const bool ok = InstallCustom(options);
    m_log.Close();
    return ok ? 0 : kFailure;
}

// Returns kFailure only for missing options or a package's installation. Trouble during the
// removal itself does not change the 0, so look in the log for it.
int CInstallActions::Uninstall(const InstallOptions& options)
{
    if (CInstallLog::DebugMode())
        AfxMessageBox(zorinstall::text::DebugBanner(), MB_OK);
    // The answer does not matter: the removal goes on without a log either way.
    if (!m_log.Open(QStringLiteral("ZorUninstall")) && !options.quiet)
        AfxMessageBox(
            QStringLiteral("%1\n%2").arg(zorinstall::text::LogOpenFailed().arg(m_log.Path()), m_log.LastError()),
            MB_OKCANCEL | MB_ICONERROR);
    m_log.Write(QStringLiteral("Custom Actions: Calling Uninstall\n"));
    if (options.prefix.isEmpty() || options.edition.isEmpty()) {
        m_log.Close();
        return kFailure;
    }
    LogOptions(options, true);
    // Its files are the package manager's: removing them here would leave
    // dpkg listing files that are gone.
    if (refusedForPackage(options, zorinstall::text::InstalledByPackage()))
        return kFailure;
    UninstallCustom(options);
    m_log.Close();
    return 0;
}

// When this returns true it has already told the user and closed the log, so the caller must
// return at once. A request for one user passes even on a package installation, because it
// concerns that user's own entries and settings.
bool CInstallActions::refusedForPackage(const InstallOptions& options, const QString& message)
{
    const QString package = zorinstall::InstallingPackage(options.prefix);
    if (package.isEmpty() || !options.allUsers)
        return false;
    const QString text = message.arg(options.edition, package);
    m_log.Write(QStringLiteral("installed by the Debian package '%1': nothing done\n").arg(package));
    // Written to stderr even in a quiet run, so a script's output shows why nothing happened.
    QTextStream(stderr) << text << Qt::endl;
    // Without a window system the box would land on stderr a second time.
    if (!options.quiet && zor::CProgram::Current().Find<zor::IUiPort>())
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
    m_log.Close();
    return true;
}

// The user's part comes first, under his rights; the places below the prefix and the machine store
// follow once the block has ended.
bool CInstallActions::InstallCustom(const InstallOptions& options)
{
    const UserAccount user = CUserAccounts::InvokingUser();
    CDesktopEntries entries(options.edition, options.prefix);
    DesktopPlaces places;
    {
        // The block's end destroys the object, so keep everything that concerns the user's home
        // inside it. If the rights cannot be taken on, the user's settings and entries are skipped
        // and the installation continues.
        CUserRights rights(user);
        if (rights.Ok()) {
            ResetUserSettings(CUserAccounts::SettingsFile(user, options.edition), options.edition);
            if (!options.allUsers) {
                places = entries.PlacesForUser(CUserAccounts::DataHome(user), CUserAccounts::DesktopFolder(user));
                for (const QString& file : entries.Create(places))
                    m_log.Write(QStringLiteral("created %1\n").arg(file));
            }
        }
    }
    if (options.allUsers) {
        places = entries.PlacesForAllUsers();
        for (const QString& file : entries.Create(places))
            m_log.Write(QStringLiteral("created %1\n").arg(file));
    }
    // For a single user whose rights were not available, the places are still empty and this does
    // nothing.
    CDesktopEntries::Refresh(places);
    // The machine-wide settings of a package installation are the package's (a configuration file the
    // package manager compares): only the user's own entries and settings are this tool's there.
    const QString package = zorinstall::InstallingPackage(options.prefix);
    if (!package.isEmpty()) {
        m_log.Write(
            QStringLiteral("installed by the Debian package '%1': machine-wide settings left alone\n").arg(package));
        return true;
    }
    // The older editions come last, and the result of that step is ignored: the new edition is
    // already set up when they are looked for.
    MergePackageSettings(options);
    UninstallOldVersions(options.edition);
    return true;
}

void CInstallActions::ResetUserSettings(const QString& settingsFile, const QString& edition)
{
    // A link is left alone, since changing the settings through it would alter a file somewhere
    // else. Without a file there is nothing to reset.
    if (QFileInfo(settingsFile).isSymLink() || !QFileInfo::exists(settingsFile))
        return;
    std::unique_ptr<zor::RegStore> store = zor::RegStore::OfFile(settingsFile);
    const QString settings = ProductKey(edition) + QStringLiteral("\\Settings");
    QString version;
    if (store->KeyExists(settings)) {
        zor::RegValue value;
        // The data folder falls back to its default (the folder and its files stay).
        if (store->QueryValue(settings, QStringLiteral("ZorLocalPath"), value) == 0) {
            store->DeleteValue(settings, QStringLiteral("ZorLocalPath"));
            m_log.Write(QStringLiteral("ZorLocalPath '%1' removed\n").arg(value.text));
        }
        if (store->QueryValue(settings, QStringLiteral("Version"), value) == 0)
            version = value.text;
    }
    // Formats stored by a version before 11.7.2 are dropped: 11.7.1 loses them, 11.7.2 keeps them.
    // If no version was found, the empty text is what gets parsed.
    if (zorinstall::ParseVersion(version) < zorinstall::Version{11, 7, 2}) {
        const QString formats = ProductKey(edition) + QStringLiteral("\\Formats");
        if (store->KeyExists(formats))
            store->DeleteKey(formats, true);
    }
}

void CInstallActions::MergePackageSettings(const InstallOptions& options)
{
    mergeSettings(PackageSettingsFile(options.prefix), options);
    const QString entry = COldEditions::UninstallKey() + QLatin1Char('\\') + options.edition;
    m_machine.CreateKey(entry);
    m_machine.SetValue(entry, zor::RegValue::String(QStringLiteral("DisplayName"), options.edition));
    // The prefix is quoted because it may hold blanks. With /opt/zor for all users this gives
    // "/opt/zor/bin/ZorInstall" uninstall --prefix "/opt/zor" --all-users. The last option must be
    // recorded, or the later removal would look for the entries in the user's folders.
    QString command = Quoted(options.prefix + QStringLiteral("/bin/ZorInstall")) +
                      QStringLiteral(" uninstall --prefix ") + Quoted(options.prefix);
    if (options.allUsers)
        command += QStringLiteral(" --all-users");
    m_machine.SetValue(entry, zor::RegValue::String(QStringLiteral("UninstallString"), command));
}

// Lays out the files of a package below a staging folder. The root decides only where files land,
// never what they say: with root /tmp/pkg and prefix /usr the menu entry goes below
// /tmp/pkg/usr/share/applications, but its Exec line names /usr/bin/Zor. No uninstall entry is
// written, as the package manager does the removing.
bool CInstallActions::WritePackageFiles(const InstallOptions& options, const QString& root)
{
    if (options.prefix.isEmpty() || options.edition.isEmpty())
        return false;
    CDesktopEntries entries(options.edition, options.prefix);
    DesktopPlaces places = entries.PlacesForAllUsers();
    places.menuFolder.prepend(root);
    places.mimeFolder.prepend(root);
    // The places for all users have no desktop folder, so the menu entry and the file type make
    // two; fewer means that a write failed.
    if (entries.Create(places).size() != 2)
        return false;
    mergeSettings(root + PackageSettingsFile(options.prefix), options);
    // Written last, so a failure with the entries creates no mark. QFile creates no folders: the
    // mark's folder must already exist below the root.
    QFile mark(root + options.prefix + zorinstall::PackageMarkFile());
    return mark.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           mark.write((zorinstall::DebianPackage() + QLatin1Char('\n')).toUtf8()) > 0;
}

// The import runs first, so that the paths of this prefix replace any values of the same name in
// the package's file. A missing file is only logged; the product key is written regardless.
void CInstallActions::mergeSettings(const QString& package, const InstallOptions& options)
{
    if (QFileInfo::exists(package)) {
        std::unique_ptr<zor::RegStore> from = zor::RegStore::OfFile(package);
        Import(*from, m_machine, QString());
    } else {
        m_log.Write(QStringLiteral("no package settings '%1'\n").arg(package));
    }
    const QString product = ProductKey(options.edition);
    m_machine.CreateKey(product);
    // "ZorPath" is the prefix, which holds bin/Zor: the program's path is recorded
    // too, so that the program finds itself and its update program there.
    m_machine.SetValue(product, zor::RegValue::String(QStringLiteral("ZorPath"), options.prefix));
    m_machine.SetValue(product, zor::RegValue::String(QStringLiteral("ZorExePath"), ProgramFile(options.prefix)));
    m_machine.SetValue(product, zor::RegValue::String(QStringLiteral("DatabaseTemplate"),
                                                      options.prefix + QStringLiteral("/share/zor/Zor.zorx")));
}

// Returns 1 when there is nothing older or the removal program was started, and 3 when it could
// not be started. A start says nothing about the outcome, as the program runs on its own.
int CInstallActions::UninstallOldVersions(const QString& edition)
{
    m_log.Write(QStringLiteral("UninstallOldVersions: Current program: %1\n").arg(edition));
    COldEditions editions(m_machine, m_log);
    if (editions.FindOlderEditions(zorinstall::EditionYear(edition)).isEmpty())
        return 1;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/ZorUninstallOld");
    if (!m_start(program)) {
        // The installation itself succeeded; the user learns why the older editions stay.
        const QString text = zorinstall::text::CannotStartRemoval().arg(program);
        m_log.Write(text + QLatin1Char('\n'));
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return 3;
    }
    return 1;
}

// Goes from the user's entries to the machine's, then to the data the user may give up, and last
// to the installed files. What belongs to a package is skipped at each of these steps.
void CInstallActions::UninstallCustom(const InstallOptions& options)
{
    const UserAccount user = CUserAccounts::InvokingUser();
    CDesktopEntries entries(options.edition, options.prefix);
    {
        CUserRights rights(user);
        if (rights.Ok()) {
            const QString file = CUserAccounts::SettingsFile(user, options.edition);
            if (QFileInfo::exists(file) && !QFileInfo(file).isSymLink()) {
                std::unique_ptr<zor::RegStore> store = zor::RegStore::OfFile(file);
                CUserDataCleanup::DeleteProgramKey(*store, zorinstall::CompanyKey(), QStringLiteral("ZorConvert"));
            }
            DesktopPlaces own =
                entries.PlacesForUser(CUserAccounts::DataHome(user), CUserAccounts::DesktopFolder(user));
            // With an all-users installation the menu entry and file type lie below the prefix.
            // Clearing these two folders limits the removal in the user's home to the desktop and
            // leaves his own menu entries alone.
            if (options.allUsers)
                own.menuFolder.clear(), own.mimeFolder.clear();
            entries.Remove(own);
            CDesktopEntries::Refresh(own);
        }
    }
    if (options.allUsers) {
        const DesktopPlaces all = entries.PlacesForAllUsers();
        entries.Remove(all);
        CDesktopEntries::Refresh(all);
    }

    // The edition is no longer installed, whatever else is kept; a package's
    // program stays until the package manager removes it, with its files.
    const bool byPackage = !zorinstall::InstallingPackage(options.prefix).isEmpty();
    const QString product = ProductKey(options.edition);
    // These values tell where the program is and go even if the user keeps his settings; the rest
    // of the product key stays until he chooses the complete removal.
    if (!byPackage) {
        m_machine.DeleteValue(product, QStringLiteral("ComputerNumber"));
        m_machine.DeleteValue(product, QStringLiteral("ZorPath"));
        m_machine.DeleteValue(product, QStringLiteral("ZorExePath"));
        CUserDataCleanup::DeleteProgramKey(m_machine, COldEditions::UninstallKey(), options.edition);
    }

    // A quiet run never asks and so keeps the user's data, just as the keep option does.
    // Cancelling the dialog or making another choice keeps it too.
    if (!options.keepCustomSettings && !options.quiet) {
        UninstallChoiceRequest request;
        request.edition = options.edition;
        if (zor::AskDialog(request) == IDOK && request.choice == UninstallChoiceRequest::Complete) {
            // Only when the program's folder really lies inside the installation.
            const QString realRoot = QFileInfo(options.prefix).canonicalFilePath();
            const QString programFolder = QFileInfo(options.prefix + QStringLiteral("/share/zor")).canonicalFilePath();
            // Both paths have their links resolved: if share/zor is a link to /srv/zor, it fails
            // the comparison and is not deleted. The test for an empty root matters because the
            // prefix text would then be a bare slash, which every absolute path starts with.
            if (!byPackage && !realRoot.isEmpty() && programFolder.startsWith(realRoot + QLatin1Char('/')))
                CUserDataCleanup::DeleteProgramFiles(zorinstall::EditionYear(options.edition), programFolder);
            CUserDataCleanup(options.edition, m_log).DeleteUserFilesAndRegKeys(options.allUsers);
            if (!byPackage)
                CUserDataCleanup::DeleteProgramKey(m_machine, zorinstall::CompanyKey(), options.edition);
        }
    }
    if (!byPackage)
        RemovePackageFiles(options.prefix);
}

// Deletes the files named in the manifest, one path per line, then the folders this leaves empty.
// Without a readable manifest nothing is deleted. The prefix folder itself stays.
void CInstallActions::RemovePackageFiles(const QString& prefix)
{
    const QString manifest = ManifestFile(prefix);
    QFile file(manifest);
    if (!file.open(QIODevice::ReadOnly)) {
        m_log.Write(QStringLiteral("no list of installed files '%1'\n").arg(manifest));
        return;
    }
    // Two forms of the prefix are needed: the manifest lines are compared with the path as given,
    // the deletion with the resolved one. If /opt/zor links to /data/zor, the line
    // /opt/zor/bin/Zor passes the first test and is deleted as /data/zor/bin/Zor.
    const QString root = QDir::cleanPath(QFileInfo(prefix).absoluteFilePath());
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    QSet<QString> folders;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Cleaning resolves the dots before the comparison: /opt/zor/../x becomes /opt/x and is
        // dropped.
        const QString path = QDir::cleanPath(in.readLine().trimmed());
        // Only what lies below the prefix: a damaged list never reaches elsewhere.
        if (path.isEmpty() || !path.startsWith(root + QLatin1Char('/')) || path.contains(QLatin1String("/../")))
            continue;
        // A linked folder inside the prefix may lead elsewhere: the real place decides.
        const QString real = RealPathInside(realRoot, path);
        if (real.isEmpty()) {
            m_log.Write(QStringLiteral("not deleted, outside the installation: '%1'\n").arg(path));
            continue;
        }
        struct stat st
        {};
        const QByteArray name = QFile::encodeName(real);
        // lstat looks at a link itself, not at its target. Files already gone and lines naming a
        // folder are skipped; folders are dealt with below.
        if (::lstat(name.constData(), &st) != 0 || S_ISDIR(st.st_mode))
            continue;
        if (::unlink(name.constData()) != 0)
            m_log.Write(QStringLiteral("cannot delete '%1'\n").arg(path));
        // Notes each folder between the file and the prefix: /data/zor/share/zor/a yields
        // /data/zor/share/zor and /data/zor/share. The loop stops at /data/zor, which lacks the
        // trailing slash.
        for (QString dir = QFileInfo(real).path(); dir.startsWith(realRoot + QLatin1Char('/'));
             dir = QFileInfo(dir).path())
            folders.insert(dir);
    }
    file.close();
    // The manifest passes the same check as its lines. It has to go before the folders, since it
    // lies in share/zor and would keep that folder from being empty.
    if (!RealPathInside(realRoot, manifest).isEmpty())
        QFile::remove(manifest);
    QStringList sorted(folders.begin(), folders.end());
    // Deepest first, so that a parent is tried after its children.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // rmdir refuses a folder that still holds something, so files the manifest does not name
    // survive along with their folders.
    for (const QString& dir : sorted)
        QDir().rmdir(dir);
}

// Gives the resolved path if it lies below realRoot, otherwise an empty text, also when the folder
// does not exist. realRoot must already be resolved, as canonicalFilePath returns it. If bin
// inside the prefix links to /usr/bin, then bin/Zor resolves to /usr/bin/Zor and is refused.
QString CInstallActions::RealPathInside(const QString& realRoot, const QString& path)
{
    if (realRoot.isEmpty())
        return QString();
    // The folder with every link resolved; the last part itself stays as it is
    // (a link there is removed, not what it points to).
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    if (folder.isEmpty())
        return QString();
    // A file directly in the root folder is joined separately, to avoid a double slash in front of
    // its name.
    const QString real =
        folder == QLatin1String("/") ? QLatin1Char('/') + info.fileName() : folder + QLatin1Char('/') + info.fileName();
    // The added slash keeps a neighbour out: /data/zor2/a does not start with /data/zor/. With "/"
    // as realRoot nothing matches, so nothing would be deleted.
    return real.startsWith(realRoot + QLatin1Char('/')) ? real : QString();
}
