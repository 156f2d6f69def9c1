/*
 * Finds the user accounts to work on, derives the paths of their settings, data and desktop, and
 * switches the process to one user's rights. Accounts come from the system's user database or from
 * the program's IUserList. The path functions read the XDG variables only for the process user,
 * since the environment belongs to him alone. CUserRights changes the ids of the whole process, so
 * it belongs in a narrow scope around the work on that user.
 */
#include "UserAccounts.h"

#include "runtime/Program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {
// Copies everything out, because the next getpwent or getpwuid call may overwrite the record pw
// points to.
UserAccount FromPasswd(const struct passwd* pw)
{
    UserAccount a;
    a.name = QString::fromLocal8Bit(pw->pw_name);
    a.uid = pw->pw_uid;
    a.gid = pw->pw_gid;
    a.home = QString::fromLocal8Bit(pw->pw_dir);
    a.isProcessUser = pw->pw_uid == ::getuid();
    return a;
}
}  // namespace

bool CUserAccounts::RunsAsRoot()
{
    return ::geteuid() == 0;
}

UserAccount CUserAccounts::InvokingUser()
{
    uid_t uid = ::getuid();
    if (uid == 0) {
        bool ok = false;
        // Under sudo the real uid is 0 and SUDO_UID names the caller; a missing, unreadable or
        // zero value leaves root as the user.
        const uint sudoUid = qEnvironmentVariable("SUDO_UID").toUInt(&ok);
        if (ok && sudoUid != 0)
            uid = uid_t(sudoUid);
    }
    UserAccount a;
    if (const struct passwd* pw = ::getpwuid(uid))
        a = FromPasswd(pw);
    // Set again because a uid without a database entry leaves the default 0, which would stand for
    // root.
    a.uid = uid;
    a.isProcessUser = uid == ::getuid();
    if (a.isProcessUser || a.home.isEmpty())
        a.home = QDir::homePath();
    return a;
}

QList<UserAccount> CUserAccounts::AllUsers()
{
    if (const IUserList* list = zor::CProgram::Current().Find<IUserList>())
        return list->Users();
    QList<UserAccount> users;
    ::setpwent();
    while (const struct passwd* pw = ::getpwent()) {
        const UserAccount a = FromPasswd(pw);
        const bool person = (pw->pw_uid >= 1000 && a.name != QLatin1String("nobody")) || pw->pw_uid == 0;
        if (person && !a.home.isEmpty() && QFileInfo(a.home).isDir())
            users << a;
    }
    ::endpwent();
    return users;
}

QString CUserAccounts::SettingsFile(const UserAccount& user, const QString& edition)
{
    QString base;
    if (user.isProcessUser)
        base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = user.home + QStringLiteral("/.config");
    return base + QStringLiteral("/Mirexa/") + edition + QStringLiteral("/user.reg");
}

QString CUserAccounts::DataHome(const UserAccount& user)
{
    QString base;
    if (user.isProcessUser)
        base = qEnvironmentVariable("XDG_DATA_HOME");
    return base.isEmpty() ? user.home + QStringLiteral("/.local/share") : base;
}

QString CUserAccounts::DesktopFolder(const UserAccount& user)
{
    // The folder named in the user's user-dirs.dirs, else ~/Desktop.
    QString configHome = user.isProcessUser ? qEnvironmentVariable("XDG_CONFIG_HOME") : QString();
    if (configHome.isEmpty())
        configHome = user.home + QStringLiteral("/.config");
    QString desktop = user.home + QStringLiteral("/Desktop");
    QFile dirs(configHome + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::ReadOnly)) {
        QTextStream in(&dirs);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (!line.startsWith(QLatin1String("XDG_DESKTOP_DIR=")))
                continue;
            // 16 is the length of "XDG_DESKTOP_DIR="; a quoted "$HOME/Desk" becomes Desk below
            // user.home, and a later line of the same name overrides an earlier one.
            QString value = line.mid(16);
            if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')) && value.size() >= 2)
                value = value.mid(1, value.size() - 2);
            value.replace(QLatin1String("$HOME"), user.home);
            desktop = value;
        }
    }
    const QFileInfo info(desktop);
    return info.isDir() && !info.isSymLink() ? desktop : QString();
}

CUserRights::CUserRights(const UserAccount& user)
{
    if (::geteuid() != 0 || user.uid == 0)
        return;
    const int n = ::getgroups(0, nullptr);
    if (n > 0) {
        m_groups.resize(n);
        if (::getgroups(n, m_groups.data()) < 0)
            m_groups.clear();
    }
    const gid_t gid = user.gid;
    // The user id goes last: once the effective uid is no longer 0, the group calls would be
    // refused. The list shrinks to the user's primary group, so root's own groups grant nothing
    // meanwhile.
    m_ok = ::setgroups(1, &gid) == 0 && ::setegid(user.gid) == 0 && ::seteuid(user.uid) == 0;
    // Set even after a partial failure, so that the destructor undoes the calls that did succeed.
    m_switched = true;
}

CUserRights::~CUserRights()
{
    if (!m_switched)
        return;
    // Back to root first: only root may change the group ids again.
    if (::seteuid(0) == 0) {
        [[maybe_unused]] const int g = ::setegid(0);
        [[maybe_unused]] const int s = ::setgroups(size_t(m_groups.size()), m_groups.constData());
    }
}

bool IsInside(const QString& path, const QString& folder)
{
    const QString p = QFileInfo(path).canonicalFilePath();
    const QString f = QFileInfo(folder).canonicalFilePath();
    if (p.isEmpty() || f.isEmpty())
        return false;
    // The added slash keeps /data/ab from counting as inside /data/a, and a folder from counting
    // as inside itself.
    return p.startsWith(f + QLatin1Char('/'));
}
