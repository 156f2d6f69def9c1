#pragma once
// The users whose settings and data the installation tools touch, and acting
// with one user's rights while touching them.

#include <QList>
#include <QString>

#include <sys/types.h>

struct UserAccount
{
    QString name;
    uid_t uid = 0;
    gid_t gid = 0;
    QString home;
    bool isProcessUser = false;  // the user this process runs as (its environment applies)
};

// Where the list of every user comes from instead of the system's user
// database: a test hands one to the program (zor::ProgramPart<IUserList>).
class IUserList
{
public:
    virtual ~IUserList() = default;
    virtual QList<UserAccount> Users() const = 0;
};

class CUserAccounts
{
public:
    // The user who runs the tool; under sudo the user who called sudo.
    static UserAccount InvokingUser();
    // Every account with a home folder of its own (system accounts below uid
    // 1000 and "nobody" left out), or the program's IUserList when it has one.
    static QList<UserAccount> AllUsers();
    static bool RunsAsRoot();

    // The user's own settings file and folders.
    static QString SettingsFile(const UserAccount& user, const QString& edition);
    static QString DataHome(const UserAccount& user);
    // The desktop folder when it exists, else empty.
    static QString DesktopFolder(const UserAccount& user);
};

// While it lives, the process acts with the user's rights (effective ids and
// groups), so that nothing is read or deleted that the user could not touch
// himself. Does nothing unless the process runs as root for another user.
class CUserRights
{
public:
    explicit CUserRights(const UserAccount& user);
    ~CUserRights();
    CUserRights(const CUserRights&) = delete;
    CUserRights& operator=(const CUserRights&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_switched = false;
    bool m_ok = true;
    QList<gid_t> m_groups;
};

// Whether path lies inside folder (both made canonical; a link in path that
// leads out counts as outside).
bool IsInside(const QString& path, const QString& folder);
