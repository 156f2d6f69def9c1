#include "shell/UpdateCheck.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "runtime/SystemErrors.h"
#include "stringids/files.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

#include <optional>

namespace {
Q_LOGGING_CATEGORY(lcUpdate, "zor.update")
const QString kUpdateSection = QStringLiteral("Settings");
constexpr qint64 kSecondsPerDay = 86400;
}  // namespace

CUpdateCheck::CUpdateCheck(const QString& installFolder, const QString& programPath)
    : m_installFolder(installFolder), m_programPath(programPath),
      m_now([] { return QDateTime::currentSecsSinceEpoch(); })
{}

CUpdateCheck::CUpdateCheck(CUpdateCheck&&) noexcept = default;

CUpdateCheck::~CUpdateCheck()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // Left unfinished: the check stays due and runs again at the next start.
        m_process->disconnect();
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

bool CUpdateCheck::IsDue(quint32 lastCheck, qint64 now, int intervalDays)
{
    const qint64 last = qint64(lastCheck) > now ? 0 : qint64(lastCheck);
    return (now - last) / kSecondsPerDay >= intervalDays;
}

bool CUpdateCheck::IsDue() const
{
    CRegistry reg;
    const quint32 last = reg.GetProfileInt(kUpdateSection, QStringLiteral("LastCheck"), 0);
    const int interval = int(reg.GetProfileInt(kUpdateSection, QStringLiteral("CheckInterval"), 14));
    return IsDue(last, m_now(), interval);
}

QString CUpdateCheck::UpdateProgram() const
{
    const qsizetype slash = m_programPath.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? m_programPath : m_programPath.left(slash);
    return folder + QStringLiteral("/ZorDownload");
}

QStringList CUpdateCheck::Arguments() const
{
    QString folder = m_installFolder;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return {folder, QStringLiteral("1")};
}

QString CUpdateCheck::DownloadPage()
{
    return CRegistry().RegGetString(QStringLiteral("HomePage"), QString()) + QStringLiteral("downloads/");
}

bool CUpdateCheck::IsRunning() const
{
    return m_running;
}

bool CUpdateCheck::Start(std::function<void(Result)> done)
{
    if (m_running || !IsDue())
        return false;
    const QString program = UpdateProgram();
    m_done = std::move(done);
    m_running = true;
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(program);
    m_process->setArguments(Arguments());
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(m_process.get(), &QProcess::finished, m_process.get(),
                     [this](int, QProcess::ExitStatus) { finish(outcome()); });
    QObject::connect(m_process.get(), &QProcess::errorOccurred, m_process.get(),
                     [this, program](QProcess::ProcessError e) {
                         if (e != QProcess::FailedToStart || !m_running)
                             return;
                         // Missing or not runnable: a broken installation either way.
                         const QFileInfo file(program);
                         const unsigned long code = !file.exists()        ? ERROR_FILE_NOT_FOUND
                                                    : file.isExecutable() ? ERROR_INVALID_DATA
                                                                          : ERROR_ACCESS_DENIED;
                         DisplayLastError(code, zor::LoadString(IDS_PROGRAM_START_FAILED).arg(program));
                         finish(Result::EndStartup);
                     });
    // The check must never run on for good: after the limit it is given up (and stays due).
    m_limit = std::make_unique<QTimer>();
    m_limit->setSingleShot(true);
    QObject::connect(m_limit.get(), &QTimer::timeout, m_limit.get(), [this] {
        qCWarning(lcUpdate) << "update check did not end within" << m_timeLimitMs << "ms; stopped";
        m_process->kill();
    });
    m_limit->start(m_timeLimitMs);
    m_process->start();
    return true;
}

CUpdateCheck::Result CUpdateCheck::outcome() const
{
    if (m_process->exitStatus() != QProcess::NormalExit)
        return Result::Continue;
    switch (m_process->exitCode()) {
    case kExitCheckCompleted:
        CRegistry().WriteProfileInt(kUpdateSection, QStringLiteral("LastCheck"), int(quint32(m_now())));
        return Result::Continue;
    case kExitWantsNewVersion: return Result::OpenDownloadPage;
    default: return Result::Continue;
    }
}

void CUpdateCheck::finish(Result result)
{
    if (!m_running)
        return;
    m_running = false;
    m_limit->stop();
    // Handed on last: done may end the program.
    if (std::function<void(Result)> done = std::move(m_done))
        done(result);
}

CUpdateCheck::Result CUpdateCheck::Run()
{
    std::optional<Result> result;
    if (!Start([&result](Result r) { result = r; }))
        return Result::Continue;
    if (!result && !m_process->waitForFinished(m_timeLimitMs) && !result) {
        qCWarning(lcUpdate) << "update check did not end within" << m_timeLimitMs << "ms; stopped";
        m_process->kill();
        m_process->waitForFinished(1000);
    }
    finish(Result::Continue);
    return result.value_or(Result::Continue);
}
