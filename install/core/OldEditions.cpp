/*
 * Finds editions of earlier years through the machine-wide settings and removes them, either
 * quietly or after asking the user. Both ways meet in Remove, which looks up the recorded
 * uninstall command, splits it and runs it through m_run. A quiet removal then also clears the
 * folder, the user profiles and the edition's keys, while an interactive one leaves all of that to
 * the command.
 */
#include "OldEditions.h"

#include "InstallLog.h"
#include "InstallRequests.h"
#include "InstallTexts.h"
#include "UninstallProgress.h"
#include "UserAccounts.h"
#include "UserDataCleanup.h"
#include "VersionText.h"
#include "registry/RegStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
constexpr int kFirstYear = 2006;
constexpr int kMaxArguments = 4;

// Any failure to read gives an empty string, so callers treat a missing value and an empty one
// alike.
QString ReadString(zor::RegStore& store, const QString& key, const QString& name)
{
    zor::RegValue v;
    return store.QueryValue(key, name, v) == 0 ? v.text : QString();
}

// rights is declared first and therefore outlives store: the file checks, the deletion and the
// closing of the store all happen before it is destroyed. A settings file that is missing or is a
// link is left alone.
void CleanProfile(const UserAccount& user, const QString& edition)
{
    CUserRights rights(user);
    const QString file = CUserAccounts::SettingsFile(user, edition);
    if (!rights.Ok() || !QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        return;
    std::unique_ptr<zor::RegStore> store = zor::RegStore::OfFile(file);
    CUserDataCleanup::DeleteProgramKey(*store, zorinstall::CompanyKey(), edition);
}
}  // namespace

// The default runner waits without a time limit, so the cleanup in Remove starts only after the
// command has ended. Its true means that the program was started; the exit status is not part of
// the result.
COldEditions::COldEditions(zor::RegStore& machine, CInstallLog& log)
    : m_machine(machine), m_log(log), m_run([](const QString& program, const QStringList& args) {
          QProcess process;
          process.setProcessChannelMode(QProcess::ForwardedChannels);
          process.start(program, args);
          if (!process.waitForStarted())
              return false;
          process.waitForFinished(-1);
          return true;
      })
{}

QString COldEditions::UninstallKey()
{
    return zorinstall::CompanyKey() + QStringLiteral("\\Uninstall");
}

QString COldEditions::ReadEditionPath(const QString& edition) const
{
    return ReadString(m_machine, zorinstall::CompanyKey() + QLatin1Char('\\') + edition, QStringLiteral("ZorPath"));
}

// A recorded path alone is not enough, the program file must exist too: "/opt/x" is checked as
// "/opt/x/bin/Zor", with the slash added only when it is missing.
bool COldEditions::IsInstalled(const QString& edition) const
{
    QString path = ReadEditionPath(edition);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QFileInfo(path + QStringLiteral("bin/Zor")).isFile();
}

// Goes from the year before down to kFirstYear, newest first: 2009 tries 2008, 2007 and 2006. The
// given year itself is never listed, and 2006 or less gives an empty list.
QStringList COldEditions::FindOlderEditions(int year) const
{
    QStringList found;
    for (int y = year - 1; y >= kFirstYear; --y) {
        const QString edition = zorinstall::EditionName(y);
        if (IsInstalled(edition))
            found << edition;
    }
    return found;
}

// Asks only for a recorded path, not for the program file, so it also lists editions that
// FindOlderEditions passes over.
QStringList COldEditions::RecordedOlderEditions(int year) const
{
    QStringList found;
    for (int y = year - 1; y >= kFirstYear; --y) {
        const QString edition = zorinstall::EditionName(y);
        if (!ReadEditionPath(edition).isEmpty())
            found << edition;
    }
    return found;
}

QString COldEditions::FindUninstallCommand(const QString& edition) const
{
    QStringList entries;
    if (m_machine.EnumSubKeys(UninstallKey(), entries) != 0)
        return {};
    // The first entry with a matching DisplayName wins, so sorting makes the choice independent of
    // the order in which the store lists its keys.
    entries.sort();
    for (const QString& entry : entries) {
        const QString key = UninstallKey() + QLatin1Char('\\') + entry;
        if (ReadString(m_machine, key, QStringLiteral("DisplayName")) != edition)
            continue;
        QString command = ReadString(m_machine, key, QStringLiteral("UninstallString"));
        // An entry that would repair or reinstall removes instead.
        if (command.contains(QLatin1String(" /I")))
            command.replace(QLatin1String(" /I"), QLatin1String(" /x"));
        else
            command.replace(QLatin1String(" /i"), QLatin1String(" /x"));
        return command;
    }
    return {};
}

// Splits at blanks, except inside quotes. The program loses its quotes, an argument keeps them:
// "/a b/p" run --d="/x y"/z gives the program /a b/p and the arguments run and --d="/x y"/z.
SplitCommandLine COldEditions::SplitCommand(const QString& command)
{
    SplitCommandLine out;
    qsizetype pos = 0;
    const qsizetype n = command.size();
    if (command.startsWith(QLatin1Char('"'))) {
        const qsizetype end = command.indexOf(QLatin1Char('"'), 1);
        // Without a closing quote the whole rest is the program (a length of -1 means up to the
        // end) and no arguments follow.
        out.program = command.mid(1, end < 0 ? -1 : end - 1);
        pos = end < 0 ? n : end + 1;
    } else {
        const qsizetype end = command.indexOf(QLatin1Char(' '));
        out.program = command.left(end < 0 ? n : end);
        pos = end < 0 ? n : end;
    }
    while (pos < n) {
        while (pos < n && command.at(pos) == QLatin1Char(' '))
            ++pos;
        if (pos >= n)
            break;
        qsizetype blank = command.indexOf(QLatin1Char(' '), pos);
        if (blank < 0)
            blank = n;
        const qsizetype quote = command.indexOf(QLatin1Char('"'), pos);
        // Only a quote before the next blank belongs to this argument. In run --d="/x y" the quote
        // comes after the blank that ends run, so run is taken as a plain argument.
        if (quote >= 0 && quote < blank) {
            // A quoted value inside the argument: up to its closing quote.
            const qsizetype close = command.indexOf(QLatin1Char('"'), quote + 1);
            // A missing closing quote takes everything up to the end as the value, and the closing
            // quote is added.
            const qsizetype stop = close < 0 ? n : close;
            out.arguments << command.mid(pos, quote - pos) + QLatin1Char('"') +
                                 command.mid(quote + 1, stop - quote - 1) + QLatin1Char('"');
            pos = close < 0 ? n : close + 1;
            // The rest of the token after the closing quote belongs to it as well.
            const qsizetype rest = command.indexOf(QLatin1Char(' '), pos);
            const qsizetype restEnd = rest < 0 ? n : rest;
            out.arguments.last() += command.mid(pos, restEnd - pos);
            pos = restEnd;
        } else {
            out.arguments << command.mid(pos, blank - pos);
            pos = blank;
        }
    }
    return out;
}

void COldEditions::RemoveQuietly(int year)
{
    // A half-removed edition whose path is still recorded goes too.
    const QStringList editions = RecordedOlderEditions(year);
    if (editions.isEmpty())
        return;
    CUninstallProgress progress(zorinstall::EditionName(year));
    progress.Open(int(editions.size()));
    for (qsizetype i = 0; i < editions.size(); ++i)
        Remove(editions.at(i), &progress, int(i));
    progress.Close();
}

void COldEditions::RemoveInteractively(const QString& edition)
{
    OldVersionsRequest request;
    request.edition = edition;
    request.found = FindOlderEditions(zorinstall::EditionYear(edition));
    // The search gives the newest edition first; the dialog gets them in ascending order of name.
    std::sort(request.found.begin(), request.found.end());
    if (zor::AskDialog(request) != IDOK)
        return;
    for (const QString& chosen : request.chosen) {
        // The answer is checked against the list that was offered, so a name that was not found on
        // this machine is never passed to Remove.
        if (request.found.contains(chosen))
            Remove(chosen, nullptr, 0);
    }
}

// progress also selects the mode: null means interactive, and index is then unused. Each early
// return leaves the folder, profiles and keys untouched by this method.
void COldEditions::Remove(const QString& edition, CUninstallProgress* progress, int index)
{
    const bool quiet = progress != nullptr;
    m_log.Write(zorinstall::text::PleaseWait().arg(edition) + QLatin1Char('\n'));
    if (quiet)
        progress->BeginEdition(index, edition);
    // Read before the command runs, so the later folder deletion does not depend on what the
    // command leaves in the settings.
    const QString folder = ReadEditionPath(edition);
    const QString command = FindUninstallCommand(edition);
    if (command.isEmpty())
        return;
    SplitCommandLine split = SplitCommand(command);
    const QString programName = QFileInfo(split.program).fileName();
    if (!quiet && programName == QLatin1String("ZorInstall")) {
        if (AfxMessageBox(zorinstall::text::ReallyUninstall().arg(edition), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // At most the first four recorded arguments are passed on. The quiet options are added after
    // the cut, so they cannot fall victim to it.
    QStringList arguments = split.arguments.mid(0, kMaxArguments);
    if (quiet) {
        arguments << QStringLiteral("--quiet") << QStringLiteral("--keep-custom-settings");
        progress->Step();
    }
    // If the command cannot be started, the edition counts as still installed and the cleanup
    // below must not run.
    if (!m_run(split.program, arguments)) {
        const QString text = zorinstall::text::CannotUninstall().arg(edition);
        m_log.Write(text + QLatin1Char('\n'));
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return;
    }
    if (!quiet)
        return;
    progress->Step();
    DeleteFolderTree(folder, edition);
    progress->Step();
    CleanAllProfiles(edition);
    progress->Step();
    DeleteEditionKey(edition);
    progress->Step();
}

// Deletes only a real folder whose own name contains the edition, in upper or lower case. For
// Zor2019, /opt/zor2019 goes, but /usr or /opt/programs stays, since a shared prefix also holds
// files of others. A folder that is already gone gives false as well, which Remove ignores.
bool COldEditions::DeleteFolderTree(const QString& folder, const QString& edition) const
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || info.isSymLink())
        return false;
    // The name is taken from the canonical path, so links in parent folders are resolved before
    // the comparison, and the same path is then deleted.
    if (!info.canonicalFilePath().section(QLatin1Char('/'), -1).contains(edition, Qt::CaseInsensitive)) {
        m_log.Write(QStringLiteral("folder '%1' kept: not a folder of %2 alone\n").arg(folder, edition));
        return false;
    }
    return QDir(info.canonicalFilePath()).removeRecursively();
}

void COldEditions::CleanAllProfiles(const QString& edition) const
{
    // Root goes through the profiles of all users; anyone else cleans only the invoking user's.
    if (CUserAccounts::RunsAsRoot()) {
        for (const UserAccount& user : CUserAccounts::AllUsers())
            CleanProfile(user, edition);
    } else {
        CleanProfile(CUserAccounts::InvokingUser(), edition);
    }
}

// Remove calls this last: as long as the path stays recorded below the company key, a later quiet
// run lists the edition again.
void COldEditions::DeleteEditionKey(const QString& edition) const
{
    CUserDataCleanup::DeleteProgramKey(m_machine, zorinstall::CompanyKey(), edition);
    CUserDataCleanup::DeleteProgramKey(m_machine, UninstallKey(), edition);
}
