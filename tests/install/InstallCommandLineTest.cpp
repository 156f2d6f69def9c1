// ZorInstall's exit status for each way its command line can go: the manual
// page promises 2 for a wrong command line (and nothing done), 67 when the
// action fails or is refused, 0 on success.

#include "InstallTestUtil.h"

#include "core/InstallCommandLine.h"
#include "core/InstallTexts.h"
#include "registry/RegStore.h"
#include "support/ScriptedUiPort.h"

#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

using installtest::InstallFixture;

namespace {

// One row of the table: a command line and what must come of it. The test fills in the
// placeholders, runs the command once in process through RunInstallCommand, then checks the exit
// status, the usage text and the menu entry.
struct CommandCase
{
    // Also the source of the test's name, so it must stay unique once spaces and apostrophes are
    // dropped.
    const char* what;
    QStringList args;  // "{prefix}", "{empty}", "{package}" and "{root}" are filled in
    int status;        // as the shell sees it
    bool entries;      // the user's menu entry made
};

class ZorInstallStatus : public ::testing::TestWithParam<CommandCase>
{};

TEST_P(ZorInstallStatus, IsTheManualPagesOne)
{
    const CommandCase& c = GetParam();
    // Built anew for each row, so no row sees another's install: "uninstall" runs with nothing
    // installed before it and still expects 0.
    InstallFixture fx;
    const QString package = fx.Root() + QStringLiteral("/package-prefix");
    InstallFixture::WriteFile(package + QStringLiteral("/bin/Zor"));
    // With the mark file in place, the row that installs for all users into this prefix expects
    // 67, although bin/Zor exists.
    InstallFixture::WriteFile(package + zorinstall::PackageMarkFile(), "zor\n");
    // A package's files staged as cpack does, for "package".
    InstallFixture::WriteFile(fx.Root() + QStringLiteral("/stage/usr/share/zor/Install.reg"),
                              "[Software\\Mirexa\\Zor2020]\n\"ComputerNumber\"=dword:00000001\n");
    QStringList args;
    // Taken by value because replace() changes the string in place and the table row is const.
    // Nothing is written to "/leer" here, so "{empty}" names a prefix without a program.
    for (QString a : c.args)
        args << a.replace(QStringLiteral("{prefix}"), fx.Prefix())
                    .replace(QStringLiteral("{empty}"), fx.Root() + QStringLiteral("/leer"))
                    .replace(QStringLiteral("{package}"), package)
                    .replace(QStringLiteral("{root}"), fx.Root() + QStringLiteral("/stage"));

    zortest::ScriptedUiPort ui;
    std::unique_ptr<zor::RegStore> staged;
    QString usage;
    QTextStream err(&usage);
    // The second argument stands for the tool's own prefix, which the row without --prefix relies
    // on.
    const int status = zorinstall::RunInstallCommand(
        args, fx.Prefix(),
        [&](const InstallCommand& command) -> zor::RegStore& {
            if (command.root.isEmpty())
                return fx.Machine();
            // The callback hands out a reference, so the store is owned outside the lambda and
            // lives until the test ends. A second call with a root would destroy the first store.
            staged = zor::RegStore::OfFile(command.root + CInstallActions::MachineSettingsFile(command.options.prefix));
            return *staged;
        },
        err);
    // A shell keeps only the low eight bits of an exit status: a return of 323 would count as 67.
    EXPECT_EQ(status % 256, c.status);
    // Checked both ways: status 2 must print the usage, and 0 or 67 must not.
    EXPECT_EQ(usage.contains(QStringLiteral("usage: ZorInstall")), c.status == zorinstall::kWrongCommandLine)
        << usage.toStdString();
    EXPECT_EQ(InstallFixture::Exists(fx.Home() + QStringLiteral("/.local/share/applications/Zor2020/Zor2020.desktop")),
              c.entries);
}

const QString kInstall = QStringLiteral("install");
const QString kQuiet = QStringLiteral("--quiet");
const QString kPrefix = QStringLiteral("--prefix");

INSTANTIATE_TEST_SUITE_P(
    Table, ZorInstallStatus,
    ::testing::Values(
        CommandCase{"install", {kInstall, kPrefix, "{prefix}", kQuiet}, 0, true},
        CommandCase{"install from the tool's own prefix", {kInstall, kQuiet}, 0, true},
        CommandCase{"an unknown option", {kInstall, "--bogus", kPrefix, "{prefix}", kQuiet}, 2, false},
        CommandCase{"an unknown action", {"bogus"}, 2, false}, CommandCase{"no action", {}, 2, false},
        CommandCase{"two actions", {kInstall, "uninstall", kQuiet}, 2, false},
        CommandCase{"a prefix without its folder", {kInstall, kQuiet, kPrefix}, 2, false},
        CommandCase{"a prefix followed by an option", {kInstall, kPrefix, kQuiet}, 2, false},
        CommandCase{"install keeping settings", {kInstall, "--keep-custom-settings", kQuiet}, 2, false},
        CommandCase{"install with a root", {kInstall, "--root", "{root}", kQuiet}, 2, false},
        CommandCase{"package without its prefix", {"package", "--root", "{root}"}, 2, false},
        CommandCase{"package for all users", {"package", kPrefix, "/usr", "--root", "{root}", "--all-users"}, 2, false},
        CommandCase{"package", {"package", kPrefix, "/usr", "--root", "{root}"}, 0, false},
        CommandCase{"no program in the prefix", {kInstall, kPrefix, "{empty}", kQuiet}, 67, false},
        CommandCase{"all users where the package installed",
                    {kInstall, "--all-users", kPrefix, "{package}", kQuiet},
                    67,
                    false},
        CommandCase{"uninstall", {"uninstall", kPrefix, "{prefix}", kQuiet}, 0, false}),
    [](const ::testing::TestParamInfo<CommandCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "install from the
        // tool's own prefix" becomes "InstallFromTheToolSOwnPrefix". Other punctuation in a
        // description would pass through and make the name invalid.
        std::string name;
        bool upper = true;
        for (const char* p = info.param.what; *p; ++p) {
            if (*p == ' ' || *p == '\'') {
                upper = true;
                continue;
            }
            // The cast matters because toupper is undefined for negative char values.
            name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        }
        return name;
    });

}  // namespace
