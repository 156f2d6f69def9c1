// The start-up picture and the about box. With ZOR_SCREENSHOT_DIR set, their
// pictures are written there:
//   ZOR_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a build/bin/test_app_shell_about

#include "shell/StartupDpiScale.h"
#include "ResourceIds.h"
#include "shell/ui/AboutDlg.h"
#include "shell/ui/ZorStartupDlg.h"

#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include "docview/CmdTarget.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "ui/ResourceScript.h"
#include "stringids/files.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

using zortest::Expect;
using zortest::ScriptedUiPort;

namespace {

// Registered with QDesktopServices, which calls the slot by its name "open". That needs the
// meta-object from Q_OBJECT, hence the moc include at the end.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// The widget is rendered on every run, so a picture that can't be drawn fails even when no folder
// is set. Only the writing depends on ZOR_SCREENSHOT_DIR.
void Save(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    const QPixmap picture = w.grab();
    EXPECT_FALSE(picture.isNull());
    if (!dir.isEmpty()) {
        // QPixmap::save creates no folders, so a ZOR_SCREENSHOT_DIR that doesn't exist fails the
        // test here.
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromUtf8(name))));
    }
}

// Writes the value where the about box is expected to look for it, under the application's
// machine-wide key. An empty address stands for no home page.
void SetHomePage(const QString& address)
{
    CRegistry reg;
    reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
    reg.RegSetString(QStringLiteral("HomePage"), address);
}

}  // namespace

TEST(StartupPicture, CoversItsAreaAndStoresTheScale)
{
    zortest::ResetSettings();
    const QPixmap bitmap = zor::LoadBitmap(QStringLiteral("132"));
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_GE(bitmap.width(), 256);
    EXPECT_GE(bitmap.height(), 156);

    CZorStartupDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();

    // Worked out from the size the dialog really got, with the same function. The two comparisons
    // below show that the dialog uses and stores this result; the range check further down tests
    // the number itself.
    const int expected = StartupDpiScale(dlg.width(), dlg.height(), bitmap.width(), bitmap.height());
    EXPECT_EQ(dlg.Scale(), expected);
    // If nothing had been stored, the default -1 would come back as a huge unsigned number and
    // could not match.
    EXPECT_EQ(CRegistry().GetProfileInt("Settings", "DpiScale", -1), unsigned(expected));
    // The template is the bitmap in dialog units of the standard font: at
    // the test display's 96 dpi the scale stays near 100, so draw sheets are
    // not blown up on an ordinary screen.
    EXPECT_GE(expected, 100);
    EXPECT_LE(expected, 125);
    auto* picture = dlg.GetDlgItem<QLabel>(IDC_STARTUP_PICTURE);
    ASSERT_NE(picture, nullptr);
    // A child's geometry is relative to its parent and rect() starts at 0,0, so equality means the
    // picture reaches all four edges.
    EXPECT_EQ(picture->geometry(), dlg.rect());
    auto* text = dlg.GetDlgItem<QLabel>(IDC_STARTUP_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Zor2020"));
    // Two pixels of play, because centres are whole pixels and are rounded.
    EXPECT_NEAR(text->geometry().center().x(), dlg.rect().center().x(), 2);
    EXPECT_TRUE(text->isVisible());
    Save(dlg, "startup-picture.png");
}

TEST(AboutBox, ShowsTheVersionFromTheStringTable)
{
    CAboutDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Programm-Info"));
    // Compared with the string table, not with a literal, so a new version number needs no change
    // here.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ABOUT_VERSION), zor::LoadString(IDS_APP_VERSION));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_CURRENT_VERSION), QStringLiteral("Aktuelle Version..."));
    // The icon, the version text and the two buttons: nothing more.
    const zor::DialogTemplate* t = zor::Resources().FindDialog(IDD_ABOUTBOX);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->items.size(), 4);
    Save(dlg, "about-box.png");
}

// One row of the table below: a web address is opened without a box, any other address brings up
// the box with this string id and opens nothing.
struct HomePageCase
{
    const char* address;
    bool opened;
    unsigned message;  // 0: none
};

class AboutHomePage : public ::testing::TestWithParam<HomePageCase>
{};

TEST_P(AboutHomePage, OpensOnlyWebAddresses)
{
    const HomePageCase& c = GetParam();
    SetHomePage(QString::fromUtf8(c.address));
    UrlCatcher catcher;
    // The refused schemes are caught as well. If one were opened after all, it would be counted by
    // the catcher instead of starting a program on the machine.
    for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    ScriptedUiPort ui;
    if (c.message)
        ui.ExpectBox(Expect::Id(c.message));

    CAboutDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The click counts as handled even when the address is refused.
    EXPECT_TRUE(dlg.SendNotify(IDC_CURRENT_VERSION, BN_CLICKED));

    EXPECT_EQ(catcher.urls.size(), c.opened ? 1 : 0);
    if (c.opened && !catcher.urls.isEmpty()) {
        EXPECT_EQ(catcher.urls.first(), QUrl(QString::fromUtf8(c.address)));
    }
    EXPECT_EQ(dlg.result(), 0);  // the box stays open
    // The handlers are global and refer to the local catcher, so they go before it is destroyed.
    for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
        QDesktopServices::unsetUrlHandler(scheme);
    // The setting outlives the test, so the last address is cleared for whatever runs next.
    SetHomePage(QString());
}

INSTANTIATE_TEST_SUITE_P(Table, AboutHomePage,
                         ::testing::Values(HomePageCase{"https://www.example.org/zor/", true, 0},
                                           HomePageCase{"http://example.org/", true, 0},
                                           HomePageCase{"file:///etc/passwd", false, IDS_HOMEPAGE_NOT_WEB},
                                           HomePageCase{"javascript:alert(1)", false, IDS_HOMEPAGE_NOT_WEB},
                                           HomePageCase{"ftp://example.org/", false, IDS_HOMEPAGE_NOT_WEB}));

// Without a home page the browser starts without an address; without a browser that is told.
TEST(AboutHomePageEmpty, StartsTheBrowserWithoutAnAddress)
{
    SetHomePage(QString());
    const QString root = zortest::TempRoot() + QStringLiteral("/browser");
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/data/applications"));
    // This variable is read but not replaced: the list of default programs is written into the
    // folder it already names.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Only this test's folders are searched: no browser of the machine is started.
    const char* const vars[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"};
    QList<QByteArray> before;
    for (const char* var : vars)
        before << qgetenv(var);
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("/data")));
    // This folder is never created, so no system-wide defaults can name a browser.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/none")));
    const QString out = root + QStringLiteral("/args");
    const QString script = root + QStringLiteral("/browser.sh");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each argument is written with a "|" after it, so an extra empty argument would show as a
        // second "|". The rename at the end makes the file appear complete, as the loop below only
        // waits for it to exist.
        file.write(
            QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > \"%1.tmp\"\nmv \"%1.tmp\" \"%1\"\n").arg(out).toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        QFile entry(root + QStringLiteral("/data/applications/zortest-browser.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // arg() fills in %1 and leaves %u alone. %u is the place for an address and disappears
        // when there is none.
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Test\nExec=%1 --new-window %u\n")
                        .arg(script)
                        .toUtf8());
    }
    const QString list = config + QStringLiteral("/mimeapps.list");
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "a browser is named" : "no browser");
        // Each round starts without the list, so in the second round nothing names a browser for
        // https although the desktop entry is still there.
        QFile::remove(list);
        if (named) {
            QFile file(list);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Default Applications]\nx-scheme-handler/https=zortest-browser.desktop;\n");
        }
        ScriptedUiPort ui;
        if (!named)
            ui.ExpectBox(Expect::Id(IDS_NO_BROWSER));
        CAboutDlg dlg;
        ASSERT_TRUE(dlg.Create());
        EXPECT_TRUE(dlg.SendNotify(IDC_CURRENT_VERSION, BN_CLICKED));
        EXPECT_EQ(dlg.result(), 0);  // the box stays open
        if (named) {
            // The browser is a separate process, so its output may come late. After ten seconds
            // the loop gives up and the open below fails.
            QDeadlineTimer limit(10000);
            while (!QFile::exists(out) && !limit.hasExpired())
                QThread::msleep(20);
            QFile args(out);
            ASSERT_TRUE(args.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(args.readAll()), QStringLiteral("--new-window|"));
        }
    }
    QFile::remove(list);
    for (int i = 0; i < 3; ++i) {
        // qgetenv gives a null array for an unset variable and an empty one for an empty value, so
        // both states are restored as they were.
        if (before.at(i).isNull())
            qunsetenv(vars[i]);
        else
            qputenv(vars[i], before.at(i));
    }
}

#include "AboutTest.moc"
