#pragma once
// Older editions of the program in the same installation's settings: finding
// them, and removing them through their own removal commands.

#include <QString>
#include <QStringList>

#include <functional>

class CInstallLog;
class CUninstallProgress;
namespace zor {
class RegStore;
}

struct SplitCommandLine
{
    QString program;
    QStringList arguments;
};

class COldEditions
{
public:
    COldEditions(zor::RegStore& machine, CInstallLog& log);

    // The list of installed editions ("DisplayName", "UninstallString") in the machine-wide settings.
    static QString UninstallKey();

    // Editions of the years 2006 up to year - 1 that are installed, newest first.
    QStringList FindOlderEditions(int year) const;
    // Editions of those years whose "ZorPath" is set, installed or not, newest first.
    QStringList RecordedOlderEditions(int year) const;
    bool IsInstalled(const QString& edition) const;
    QString ReadEditionPath(const QString& edition) const;
    QString FindUninstallCommand(const QString& edition) const;

    // The command split into the program and its arguments; a quoted argument
    // of the form name="a b" stays one argument with its quotes.
    static SplitCommandLine SplitCommand(const QString& command);

    // Quiet: every older edition with a "ZorPath" is removed keeping the users' settings, then
    // its folder, its keys in every profile and its machine-wide key.
    // Quiet removal shows its progress (CUninstallProgress) when there is a window for it.
    // Interactive: the editions the user chose, each after a question (the list is shown
    // also when it is empty).
    void RemoveQuietly(int year);
    void RemoveInteractively(const QString& edition);

    // Runs a removal program and waits; tests replace it. Returns false when it could not start.
    void SetRunner(std::function<bool(const QString&, const QStringList&)> run) { m_run = std::move(run); }

    // The edition's folder tree; refused unless the folder is named after the
    // edition, so that a prefix such as /usr/local is never emptied.
    bool DeleteFolderTree(const QString& folder, const QString& edition) const;
    void CleanAllProfiles(const QString& edition) const;
    void DeleteEditionKey(const QString& edition) const;

private:
    // Quiet with a progress (index: the edition's place in the list), else interactive.
    void Remove(const QString& edition, CUninstallProgress* progress, int index);

    zor::RegStore& m_machine;
    CInstallLog& m_log;
    std::function<bool(const QString&, const QStringList&)> m_run;
};
