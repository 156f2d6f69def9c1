// The window of a quiet removal of older editions on the program's own port:
// it stands on the screen while each removal program runs, with the edition's
// line and the bar at its step, and is gone when the removal is done.

#include "core/InstallLog.h"
#include "core/OldEditions.h"
#include "InstallTestUtil.h"
#include "support/ScriptedUiPort.h"
#include "ui/InstallDialogs.h"
#include "ui/QtUiPort.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using installtest::InstallFixture;

namespace {

// The program's dialogs on the port while it lives; no question may reach it
// (a message box would wait for a user), so the outer scripted port comes back after.
class InstallPort
{
public:
    // The body runs after the members are built, so m_qt is already the port in front when the
    // dialogs are registered on it.
    InstallPort() { RegisterInstallDialogs(m_qt); }

private:
    zortest::ScriptedUiPort m_outer;
    zor::QtUiPort m_qt;
    // Holds a pointer to m_qt, so it must be declared after it: members go in reverse order, and
    // this one lets go of the port before the port itself is destroyed.
    zor::ProgramPart<zor::IUiPort> m_inFront{&m_qt};
};

// Looks among the top-level windows by object name and counts a window as present when it is
// visible; a hidden one gives nullptr like a missing one.
QWidget* UninstallingWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("UninstallingDlg") && w->isVisible())
            return w;
    return nullptr;
}

TEST(UninstallingWindow, StandsWhileEachRemovalRunsAndGoesAfterwards)
{
    InstallFixture fx;
    CInstallLog log;
    for (const char* name : {"Zor2018", "Zor2016"}) {
        const QString edition = QString::fromLatin1(name);
        // The last part of the path is the edition's name, because the removal refuses to empty a
        // folder named otherwise.
        const QString folder = fx.Root() + QStringLiteral("/opt/") + edition;
        InstallFixture::WriteFile(folder + QStringLiteral("/bin/Zor"));
        const QString key = QStringLiteral("Software\\Mirexa\\") + edition;
        fx.Machine().CreateKey(key);
        fx.Machine().SetValue(key, zor::RegValue::String(QStringLiteral("ZorPath"), folder));
        const QString entry = COldEditions::UninstallKey() + QStringLiteral("\\") + edition;
        fx.Machine().CreateKey(entry);
        fx.Machine().SetValue(entry, zor::RegValue::String(QStringLiteral("DisplayName"), edition));
        fx.Machine().SetValue(entry, zor::RegValue::String(QStringLiteral("UninstallString"),
                                                           folder + QStringLiteral("/bin/ZorInstall uninstall")));
    }

    COldEditions editions(fx.Machine(), log);
    struct Seen
    {
        QString title, heading, text;
        int value, maximum;
    };
    QList<Seen> seen;
    // Stands in for starting the removal program. The window can be observed only during this
    // call, so its state is copied into seen here and compared after the removal.
    editions.SetRunner([&](const QString&, const QStringList&) {
        QWidget* w = UninstallingWindow();
        EXPECT_NE(w, nullptr) << "no progress window while the removal program runs";
        // Returning true reports the program as run, so the removal goes on to the next edition;
        // the missing entry then fails the size check below.
        if (!w)
            return true;
        auto* header = w->findChild<QLabel*>(QStringLiteral("header"));
        auto* text = w->findChild<QLabel*>(QStringLiteral("text"));
        auto* bar = w->findChild<QProgressBar*>(QStringLiteral("progress"));
        EXPECT_TRUE(header && text && bar);
        if (!header || !text || !bar)
            return true;
        seen << Seen{w->windowTitle(), header->text(), text->text(), bar->value(), bar->maximum()};
        const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            // seen already holds this run's entry, so the pictures are numbered from 1.
            w->grab().save(QDir(dir).filePath(QStringLiteral("uninstalling-%1.png").arg(seen.size())));
        }
        return true;
    });
    {
        InstallPort port;
        editions.RemoveQuietly(2020);
    }
    // Must stop the test on a mismatch, since the loop below indexes both entries.
    ASSERT_EQ(seen.size(), 2);
    const struct
    {
        const char* text;
        // Each edition takes five steps and its program runs at the first of them: 0 * 5 + 1 = 1
        // for Zor2018, 1 * 5 + 1 = 6 for Zor2016, out of 2 * 5 = 10.
        int value;
    } expected[] = {{"Bitte warten Sie, bis Zor2018 deinstalliert ist.", 1},
                    {"Bitte warten Sie, bis Zor2016 deinstalliert ist.", 6}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(seen[i].title, QStringLiteral("Zor2020 - Deinstallation")) << i;
        EXPECT_EQ(seen[i].heading, QStringLiteral("Vorgängerversionen werden deinstalliert")) << i;
        EXPECT_EQ(seen[i].text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(seen[i].value, expected[i].value) << i;
        EXPECT_EQ(seen[i].maximum, 10) << i;
    }
    EXPECT_EQ(UninstallingWindow(), nullptr);
    EXPECT_FALSE(fx.Machine().KeyExists(QStringLiteral("Software\\Mirexa\\Zor2016")));
}

}  // namespace
