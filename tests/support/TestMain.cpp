#include "support/TestEnv.h"

#include "foundation/util/NotBuilt.h"
#include "support/RecordedCases.h"
#include "support/ScriptedUiPort.h"

#include "registry/RegStore.h"
#include "port/UiPort.h"
#include "runtime/Program.h"
#include "ui/Dialog.h"
#include "ui/GuardedApplication.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zortest {

namespace {
QHash<QString, ChildFn>& children()
{
    static QHash<QString, ChildFn> c;
    return c;
}
QString g_root;

// A function not built yet fails the running test.
class FailNotBuilt : public zor::INotBuiltHandler
{
public:
    void NotBuilt(const QString& service) override { ADD_FAILURE() << "service not built: " << service.toStdString(); }
};
}  // namespace

QString TempRoot()
{
    return g_root;
}

void ResetSettings()
{
    for (auto hive : {zor::RegHive::CurrentUser, zor::RegHive::LocalMachine}) {
        zor::RegStore& s = zor::RegStore::Hive(hive);
        QFile::remove(s.FilePath());
        s.SetFilePath(QString());
    }
}

void MarkUpdateChecked()
{
    zor::RegStore& user = zor::RegStore::Hive(zor::RegHive::CurrentUser);
    const QString settings = QStringLiteral("Software\\Mirexa\\Zor2020\\Settings");
    user.CreateKey(settings);
    user.SetValue(settings,
                  zor::RegValue::Dword(QStringLiteral("LastCheck"), quint32(QDateTime::currentSecsSinceEpoch())));
}

bool RegisterChild(const char* name, ChildFn fn)
{
    children().insert(QString::fromUtf8(name), std::move(fn));
    return true;
}

struct ChildProcess::Impl
{
    QProcess process;
};

ChildProcess::ChildProcess(const QString& name, const QStringList& args) : d(new Impl)
{
    d->process.setProcessChannelMode(QProcess::MergedChannels);
    d->process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--zor-child"), name} + args);
}

ChildProcess::~ChildProcess()
{
    if (d->process.state() != QProcess::NotRunning) {
        d->process.kill();
        d->process.waitForFinished(5000);
    }
    delete d;
}

int ChildProcess::Wait(int timeoutMs)
{
    if (!d->process.waitForFinished(timeoutMs))
        return -1;
    return d->process.exitStatus() == QProcess::NormalExit ? d->process.exitCode() : -1;
}

QString ChildProcess::Output() const
{
    return QString::fromLocal8Bit(d->process.readAll());
}

TempFolderOverride::TempFolderOverride()
{
    static int count = 0;
    m_path = TempRoot() + QStringLiteral("/tmpdir-%1").arg(++count);
    QDir(m_path).removeRecursively();
    QDir().mkpath(m_path);
    m_wasSet = qEnvironmentVariableIsSet("TMPDIR");
    m_previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_path));
}

TempFolderOverride::~TempFolderOverride()
{
    if (m_wasSet)
        qputenv("TMPDIR", m_previous);
    else
        qunsetenv("TMPDIR");
    QDir(m_path).removeRecursively();
}

QStringList TempFolderOverride::Folders() const
{
    return QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

}  // namespace zortest

int main(int argc, char** argv)
{
    const bool child = argc >= 3 && QByteArray(argv[1]) == "--zor-child";
    QTemporaryDir tmp;
    if (!child) {
        // Children inherit the parent's folder through the environment.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.path() + QLatin1String("/config")));
        qputenv("ZOR_MACHINE_CONFIG", QFile::encodeName(tmp.path() + QLatin1String("/machine/machine.reg")));
        qputenv("ZOR_TEST_ROOT", QFile::encodeName(tmp.path()));
    }
    zortest::g_root = QFile::decodeName(qgetenv("ZOR_TEST_ROOT"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program's: a database error that leaves an event is shown, and a test fails on the unscripted box.
    zor::GuardedApplication app(argc, argv);
    // The test runner's program; a test that needs a clean one builds its own.
    zor::CProgram program;

    if (child) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        QStringList args;
        for (int i = 3; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        const auto it = zortest::children().constFind(name);
        return it == zortest::children().constEnd() ? 99 : (*it)(args);
    }
    // A function not built yet never passes quietly in a test.
    zortest::FailNotBuilt failNotBuilt;
    zor::ProgramPart<zor::INotBuiltHandler> failInFront(&failNotBuilt);
    // A dialog asked for a control its template lacks has a wrong id.
    zor::MissingControlHandler failOnMissing = [](const QString& dialog, int id) {
        ADD_FAILURE() << "dialog " << dialog.toStdString() << " has no control " << id;
    };
    zor::ProgramPart<zor::MissingControlHandler> missingControls(&failOnMissing);
    // Recording the case tables anew is asked on the command line only.
    zortest::SetRecordingAsked(zortest::TakeRecordingSwitch(argc, argv));
    ::testing::InitGoogleMock(&argc, argv);
    // A test that scripts no answers expects no questions: any box fails it.
    zortest::ScriptedUiPort noQuestions;
    return RUN_ALL_TESTS();
}
