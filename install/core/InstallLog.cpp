/*
 * Keeps one log file open through a plain file descriptor, where -1 means closed. Open checks the
 * file before emptying it, and Write and Debug append to it until Close or the destructor. Without
 * an open file Write does nothing, so callers need not check first.
 */
#include "InstallLog.h"

#include "port/UiPort.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CInstallLog::CInstallLog() = default;

CInstallLog::~CInstallLog()
{
    Close();
}

bool CInstallLog::DebugMode()
{
    return qgetenv("DebugZorInstall") == "yes";
}

QString CInstallLog::PathFor(const QString& name)
{
    QString folder = qEnvironmentVariable("TEMP");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("TMPDIR");
    if (folder.isEmpty())
        folder = QStringLiteral("/tmp");
    return QDir(folder).filePath(name + QStringLiteral(".log"));
}

bool CInstallLog::Open(const QString& name)
{
    Close();
    // Set before the attempt, so Path() can name the file in an error message even when opening
    // fails.
    m_path = PathFor(name);
    const QByteArray file = QFile::encodeName(m_path);
    // There is no O_TRUNC here: an existing file must keep its content until the checks below have
    // accepted it.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st
    {};
    // The order matters: ftruncate stands last, so it runs only on a regular file owned by the
    // effective user.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || ::ftruncate(fd, 0) != 0) {
        m_error = QStringLiteral("not a log file of this user");
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CInstallLog::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CInstallLog::Write(const QString& text)
{
    if (m_fd < 0)
        return;
    const QByteArray bytes = text.toUtf8();
    qsizetype done = 0;
    // write may take only part of the bytes, so the loop goes on from done; on an error the rest
    // of the text is dropped.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

void CInstallLog::Debug(const QString& text)
{
    Write(text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n'));
    if (DebugMode())
        AfxMessageBox(text, MB_OK);
}
