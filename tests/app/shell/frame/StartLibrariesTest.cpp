// A start without a file loads only what such a start uses: the program built
// beside this test, started as a user starts it (the update check done today)
// and left after the first turn of its event loop, with the dynamic loader
// naming every library it loads.

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The libraries the loader loaded ("file=libX.so.6 [0];  needed by ..." or "... dynamically loaded by ...").
QStringList LoadedLibraries(const QByteArray& loaderLog)
{
    static const QRegularExpression file(QStringLiteral("file=(\\S+)\\s+\\[\\d+\\];\\s+(needed|dynamically loaded)"));
    QStringList loaded;
    for (const QString& line : QString::fromLocal8Bit(loaderLog).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = file.match(line);
        if (m.hasMatch())
            loaded << QFileInfo(m.captured(1)).fileName();
    }
    loaded.removeDuplicates();
    return loaded;
}

// Starts the program as described above; the libraries it loaded.
void StartWithoutAFile(QStringList& loaded)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zor"));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "the program is built beside the tests: " << qPrintable(program);
    const QString home = zortest::TempRoot() + QStringLiteral("/start-libraries");
    QDir(home).removeRecursively();
    const QString settings = home + QStringLiteral("/config/Mirexa/Zor2020");
    ASSERT_TRUE(QDir().mkpath(settings));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    QFile reg(settings + QStringLiteral("/user.reg"));
    ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
    reg.write(QStringLiteral("[Software\\Mirexa\\Zor2020\\Settings]\n\"LastCheck\"=dword:%1\n")
                  .arg(quint32(QDateTime::currentSecsSinceEpoch()), 8, 16, QLatin1Char('0'))
                  .toLatin1());
    reg.close();

    QProcess zor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("ZOR_QUIT_AFTER_START"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    zor.setProcessEnvironment(env);
    zor.start(program, {});
    ASSERT_TRUE(zor.waitForFinished(60000));
    EXPECT_EQ(zor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zor.exitCode(), 0);
    loaded = LoadedLibraries(zor.readAllStandardError());
}

TEST(StartLibraries, AStartWithoutAFileLoadsNoNetworkLibrary)
{
    QStringList loaded;
    StartWithoutAFile(loaded);
    if (HasFatalFailure())
        return;
    // The log is read right: the program's own libraries and Qt's widgets are in it.
    ASSERT_TRUE(loaded.contains(QStringLiteral("libZorApp.so"))) << qPrintable(loaded.join(QLatin1Char(' ')));
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Widgets.so.6"))) << qPrintable(loaded.join(QLatin1Char(' ')));
    // The channel between instances and the update check use the network; neither runs here.
    static const QRegularExpression network(QStringLiteral("^lib(Qt6Network|gssapi|krb5|k5crypto|proxy)"));
    EXPECT_TRUE(loaded.filter(network).isEmpty()) << qPrintable(loaded.filter(network).join(QLatin1Char(' ')));
}

TEST(StartLibraries, AStartWithoutAFileLoadsNoImagePlugInNorSvgIcons)
{
    QStringList loaded;
    StartWithoutAFile(loaded);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Widgets.so.6"))) << qPrintable(loaded.join(QLatin1Char(' ')));
    // The start-up picture is a BMP Qt reads itself; the window's and the commands' SVG icons and the
    // bars' extension buttons are made when first drawn, not for every command at start.
    static const QRegularExpression plugIns(QStringLiteral("^libq(gif|ico|jpeg|svg|svgicon|webp|tiff)\\.so"));
    EXPECT_TRUE(loaded.filter(plugIns).isEmpty()) << qPrintable(loaded.filter(plugIns).join(QLatin1Char(' ')));
}

}  // namespace
