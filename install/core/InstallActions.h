#pragma once
// Installing and removing an edition on top of the files the package put into
// the prefix: the user's settings of older versions, the menu and desktop
// entries with the file type, the machine-wide settings, older editions; on
// removal the entries, and when the user asks for it his data and settings.

#include "InstallTexts.h"

#include <QString>

#include <functional>

class CInstallLog;
namespace zor {
class RegStore;
}

struct InstallOptions
{
    QString edition = zorinstall::DefaultEdition();
    QString prefix;                   // the installation folder (holds bin/Zor)
    bool allUsers = false;            // entries below the prefix; every user's data on removal
    bool keepCustomSettings = false;  // removal: keep user data and settings, ask nothing
    bool quiet = false;               // no questions at all (what is not asked is kept)
};

namespace zorinstall {
// The Debian package whose files the prefix holds; empty for any other installation.
QString InstallingPackage(const QString& prefix);
}  // namespace zorinstall

class CInstallActions
{
public:
    static constexpr int kFailure = 1603;

    CInstallActions(CInstallLog& log, zor::RegStore& machine);

    // The machine-wide settings file of an installation (zor::MachineSettingsFileOfPrefix).
    static QString MachineSettingsFile(const QString& prefix);
    // The package's settings merged into the machine-wide ones.
    static QString PackageSettingsFile(const QString& prefix);
    static QString ManifestFile(const QString& prefix);
    // The program of an installation: bin/Zor below the prefix (install/CMakeLists.txt).
    static QString ProgramFile(const QString& prefix);

    // Whole actions with their log; 0 on success, kFailure otherwise.
    int Install(const InstallOptions& options);
    int Uninstall(const InstallOptions& options);

    bool InstallCustom(const InstallOptions& options);
    void UninstallCustom(const InstallOptions& options);

    // The invoking user's settings of an older version: "Formats" below 11.7.2,
    // and a data folder setting whose folder is gone.
    void ResetUserSettings(const QString& settingsFile, const QString& edition);
    // Values of the package's file that the machine-wide settings lack are
    // added; what an administrator set stays.
    void MergePackageSettings(const InstallOptions& options);
    // The files a system package carries besides the program (package builds,
    // with the package's files below root + prefix): the menu entry and file
    // type for all users, and the machine-wide settings with the program's
    // folder and template, and the mark of the package; no removal entry, the
    // package manager removes it.
    bool WritePackageFiles(const InstallOptions& options, const QString& root);
    // The files the package installed (its manifest), and folders left empty.
    void RemovePackageFiles(const QString& prefix);
    // path with its folder's links resolved, when that lies below realRoot (a
    // canonical path); empty otherwise.
    static QString RealPathInside(const QString& realRoot, const QString& path);

    // Starts the removal of older editions; tests replace it.
    void SetStarter(std::function<bool(const QString& program)> starter) { m_start = std::move(starter); }
    // 1 when no older edition is installed or the removal was started, 3 when it could not start.
    int UninstallOldVersions(const QString& edition);

private:
    bool CheckInstallation(const InstallOptions& options);
    // For every user, a prefix the Debian package filled is the package manager's: the action is
    // refused with message (edition, package), logged and shown unless quiet. True when refused.
    bool refusedForPackage(const InstallOptions& options, const QString& message);
    // The package's settings file merged in, then where the program and its template are.
    void mergeSettings(const QString& packageFile, const InstallOptions& options);
    void LogOptions(const InstallOptions& options, bool withKeep);

    CInstallLog& m_log;
    zor::RegStore& m_machine;
    std::function<bool(const QString&)> m_start;
};
