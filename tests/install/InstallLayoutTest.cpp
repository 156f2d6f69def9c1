// Every way of installing records machine-wide values from which the program
// finds itself and its update program: the Debian package (/usr, staged below
// a root as cpack does), a CMake prefix set up for all users, one user's
// prefix below his home, and a prefix no tool has set up yet.

#include "InstallTestUtil.h"

#include "core/InstallActions.h"
#include "core/InstallLog.h"
#include "kit/StartupSettings.h"
#include "registry/RegStore.h"
#include "shell/UpdateCheck.h"
#include "support/ScriptedUiPort.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using installtest::InstallFixture;

namespace {

enum class Road { Package, AllUsers, OneUser, FilesOnly };

// What the machine-wide settings hold when the program starts.
enum class Recorded {
    Both,         // "ZorPath" and "ZorExePath", as every install road writes them
    ZorPathOnly,  // the release before's, kept by dpkg over an upgrade because the admin edited it
    Neither,      // emptied by hand: the program's own folder stands in
};

struct LayoutCase
{
    const char* what;
    Road road;
    Recorded recorded = Recorded::Both;
};

class InstallLayout : public ::testing::TestWithParam<LayoutCase>
{
protected:
    // An executable as the install rules put it into bin.
    static void MakeProgram(const QString& path)
    {
        InstallFixture::WriteFile(path, "#!/bin/sh\nexit 1\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static bool IsProgram(const QString& path)
    {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable();
    }

    InstallFixture fx;
    CInstallLog log;
};

TEST_P(InstallLayout, TheRecordedValuesNameTheInstalledProgramAndItsUpdateProgram)
{
    const LayoutCase& c = GetParam();
    const QString root = c.road == Road::Package ? fx.Root() + QStringLiteral("/stage") : QString();
    const QString prefix = c.road == Road::Package   ? QStringLiteral("/usr")
                           : c.road == Road::OneUser ? fx.Home() + QStringLiteral("/.local/opt/Zor2020")
                                                     : fx.Prefix();
    for (const char* program : {"Zor", "ZorDownload", "ZorInstall"})
        MakeProgram(root + prefix + QStringLiteral("/bin/") + QString::fromLatin1(program));
    InstallFixture::WriteFile(root + CInstallActions::PackageSettingsFile(prefix),
                              "[Software\\Mirexa\\Zor2020]\n\"ComputerNumber\"=dword:00000001\n");

    const QString machineFile = root + CInstallActions::MachineSettingsFile(prefix);
    {
        std::unique_ptr<zor::RegStore> machine = zor::RegStore::OfFile(machineFile);
        zortest::ScriptedUiPort ui;
        CInstallActions actions(log, *machine);
        InstallOptions options;
        options.prefix = prefix;
        options.quiet = true;
        options.allUsers = c.road == Road::AllUsers;
        switch (c.road) {
        case Road::Package: ASSERT_TRUE(actions.WritePackageFiles(options, root)); break;
        case Road::AllUsers:
        case Road::OneUser: ASSERT_EQ(actions.Install(options), 0); break;
        case Road::FilesOnly: break;
        }
        const QString product = zorinstall::CompanyKey() + QLatin1Char('\\') + zorinstall::DefaultEdition();
        if (c.recorded != Recorded::Both)
            machine->DeleteValue(product, QStringLiteral("ZorExePath"));
        if (c.recorded == Recorded::Neither)
            machine->DeleteValue(product, QStringLiteral("ZorPath"));
    }

    // The program started from the installation's bin, on that installation's settings.
    zor::RegStore& hive = zor::RegStore::Hive(zor::RegHive::LocalMachine);
    const QString saved = hive.FilePath();
    hive.SetFilePath(machineFile);
    QString folder;
    const bool started = CStartupSettings::ResolveInstallFolder(root + prefix + QStringLiteral("/bin"), folder);
    const QString program = CStartupSettings::ProgramPath(folder);
    const QString update = CUpdateCheck(folder, program).UpdateProgram();
    hive.SetFilePath(saved);

    ASSERT_TRUE(started);
    // A recorded value names the installed path (below the root cpack stages it in); the program's own
    // folder, which stands in when nothing is recorded, is where it runs.
    const auto onDisk = [&root](const QString& path) {
        return !root.isEmpty() && path.startsWith(root + QLatin1Char('/')) ? path : root + path;
    };
    EXPECT_EQ(onDisk(program), root + prefix + QStringLiteral("/bin/Zor"));
    EXPECT_TRUE(IsProgram(onDisk(program))) << program.toStdString();
    EXPECT_EQ(onDisk(update), root + prefix + QStringLiteral("/bin/ZorDownload"));
    EXPECT_TRUE(IsProgram(onDisk(update))) << update.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, InstallLayout,
    ::testing::Values(LayoutCase{"Package", Road::Package},
                      LayoutCase{"PackageUpgradedOverAnEditedMachineRegZorPathAlone", Road::Package,
                                 Recorded::ZorPathOnly},
                      LayoutCase{"PackageNeitherValue", Road::Package, Recorded::Neither},
                      LayoutCase{"CMakePrefixAllUsers", Road::AllUsers},
                      LayoutCase{"CMakePrefixAllUsersZorPathAlone", Road::AllUsers, Recorded::ZorPathOnly},
                      LayoutCase{"OneUsersPrefix", Road::OneUser}, LayoutCase{"FilesOnly", Road::FilesOnly}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.what); });

}  // namespace
