/*
 * Runs an external program when enough days have passed since the last check, and turns the way it
 * ended into a Result for the start-up. Run asks IsDue first, which combines the stored values
 * with the clock, then builds the command from UpdateProgram and Arguments. It blocks until the
 * child has ended. Only the exit code for a completed check stores a new time, so after any other
 * ending the check stays due.
 */
#include "shell/UpdateCheck.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "runtime/SystemErrors.h"
#include "stringids/files.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>

namespace {
const QString kUpdateSection = QStringLiteral("Settings");
constexpr qint64 kSecondsPerDay = 86400;
}  // namespace

CUpdateCheck::CUpdateCheck(const QString& installFolder, const QString& programPath)
    : m_installFolder(installFolder), m_programPath(programPath),
      m_now([] { return QDateTime::currentSecsSinceEpoch(); })
{}

bool CUpdateCheck::IsDue(quint32 lastCheck, qint64 now, int intervalDays)
{
    // A stored time in the future, as after the clock was set back, would otherwise give a
    // negative age and put the check off until the clock caught up.
    const qint64 last = qint64(lastCheck) > now ? 0 : qint64(lastCheck);
    // Division drops the part day: with an interval of 14, an age of 13 days and 86399 seconds
    // gives 13, so not due.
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
    // The size test keeps a lone "/" intact, while "/opt/zor//" becomes "/opt/zor".
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return {folder, QStringLiteral("1")};
}

QString CUpdateCheck::DownloadPage()
{
    return CRegistry().RegGetString(QStringLiteral("HomePage"), QString()) + QStringLiteral("downloads/");
}

CUpdateCheck::Result CUpdateCheck::Run()
{
    if (!IsDue())
        return Result::Continue;
    const QString program = UpdateProgram();
    QProcess process;
    process.setProgram(program);
    process.setArguments(Arguments());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) {
        // Missing or not runnable: a broken installation either way.
        const QFileInfo file(program);
        // This code is chosen from the file's state and not from QProcess's own error; a file that
        // exists and is executable but still did not start counts as invalid data.
        const unsigned long code = !file.exists()        ? ERROR_FILE_NOT_FOUND
                                   : file.isExecutable() ? ERROR_INVALID_DATA
                                                         : ERROR_ACCESS_DENIED;
        DisplayLastError(code, zor::LoadString(IDS_PROGRAM_START_FAILED).arg(program));
        return Result::EndStartup;
    }
    // The program may ask the user whether he wants the newer version: the start-up waits for its end.
    process.waitForFinished(-1);
    // After a crash the exit code means nothing, so it must not reach the switch.
    if (process.exitStatus() != QProcess::NormalExit)
        return Result::Continue;
    switch (process.exitCode()) {
    case kExitCheckCompleted:
        CRegistry().WriteProfileInt(kUpdateSection, QStringLiteral("LastCheck"), int(quint32(m_now())));
        return Result::Continue;
    case kExitWantsNewVersion: return Result::OpenDownloadPage;
    default: return Result::Continue;
    }
}
