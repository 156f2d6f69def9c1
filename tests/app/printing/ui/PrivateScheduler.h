/*
 * Constructing an object writes the configuration, starts the daemon and waits until it answers
 * for the queue; the first step that fails leaves its reason in m_failure and ends the attempt. A
 * test therefore looks at Failure() before it prints. Afterwards jobs and queries reach the daemon
 * through the server name set in the CUPS library, which is state outside the object, and
 * LastJobOptions() reads the jobs back over the same route. Destruction undoes that setting and
 * ends the process before the temporary folder goes.
 */
#pragma once
// A print scheduler of the test's own: the printing system's daemon (cupsd)
// started on a free port of 127.0.0.1 with a configuration, spool and log in a
// temporary folder and one queue whose driver description the test writes.
// The queue is stopped and its device is /dev/null: jobs wait in the spool,
// where the test reads their options, and none reaches a printer. While it
// lives, the printing system's library of this thread (and Qt's printers)
// talk to it instead of the machine's scheduler.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

namespace zortest {

class CPrivateScheduler
{
public:
    CPrivateScheduler(const QString& queue, const QByteArray& driverDescription) : m_queue(queue)
    {
        // With folders given, findExecutable searches these alone and not PATH, which for ordinary
        // users often lacks the sbin folders.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (daemon.isEmpty()) {
            m_failure = QStringLiteral("cupsd is not installed (Debian package cups-daemon)");
            return;
        }
        if (!m_dir.isValid()) {
            m_failure = QStringLiteral("no temporary folder");
            return;
        }
        const QString root = m_dir.path();
        for (const char* sub : {"conf/ppd", "spool", "cache", "state", "tmp", "log"})
            QDir(root).mkpath(QLatin1String(sub));
        m_port = freePort();
        if (m_port == 0) {
            m_failure = QStringLiteral("no free port on 127.0.0.1");
            return;
        }
        write(QStringLiteral("conf/cupsd.conf"), "Listen 127.0.0.1:" + QByteArray::number(m_port) +
                                                     "\nBrowsing Off\nWebInterface No\nLogLevel warn\n"
                                                     "DefaultAuthType None\n<Location />\nOrder allow,deny\n"
                                                     "Allow all\n</Location>\n");
        const QByteArray r = root.toUtf8();
        // Every path the daemon writes to is moved below the temporary folder, so it needs no
        // rights to the system's folders and leaves the machine's own spool and logs alone.
        // FileDevice admits file: URIs such as the queue's device.
        write(QStringLiteral("conf/cups-files.conf"),
              "ServerRoot " + r + "/conf\nRequestRoot " + r + "/spool\nCacheDir " + r + "/cache\nStateDir " + r +
                  "/state\nTempDir " + r + "/tmp\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                  "/log/access_log\nPageLog " + r + "/log/page_log\nFileDevice Yes\n");
        // Stopped and accepting are independent: the queue takes new jobs but does not process
        // them, which keeps them listed as not completed.
        write(QStringLiteral("conf/printers.conf"),
              "<Printer " + queue.toUtf8() +
                  ">\nInfo Queue of a test\nDeviceURI file:///dev/null\nState Stopped\n"
                  "StateMessage held by the test\nAccepting Yes\nShared No\n</Printer>\n");
        // The daemon finds a queue's driver description by name, as ppd/<queue>.ppd below
        // ServerRoot, so the file name must match the queue exactly.
        write(QStringLiteral("conf/ppd/") + queue + QStringLiteral(".ppd"), driverDescription);

        m_daemon.setProgram(daemon);
        // -f keeps cupsd in the foreground. Without it the daemon would detach, and m_daemon would
        // watch a parent that has already exited.
        m_daemon.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                               QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start();
        if (!m_daemon.waitForStarted(5000)) {
            m_failure = QStringLiteral("cupsd did not start: ") + m_daemon.errorString();
            return;
        }
        if (!waitForQueue()) {
            // The message is put together before stop(), from the daemon's merged output and its
            // error log.
            m_failure = QStringLiteral("cupsd did not serve the queue: ") +
                        QString::fromLocal8Bit(m_daemon.readAll() + readLog()).trimmed();
            stop();
        }
    }
    ~CPrivateScheduler() { stop(); }
    CPrivateScheduler(const CPrivateScheduler&) = delete;
    CPrivateScheduler& operator=(const CPrivateScheduler&) = delete;

    // Empty while it serves the queue; else why it could not.
    QString Failure() const { return m_failure; }

    // The options of the queue's newest waiting job by name (empty: no job).
    QMap<QString, QString> LastJobOptions() const
    {
        // The reply to Get-Jobs is one flat list of attributes in which a nameless entry separates
        // the jobs. They are collected job by job, and the one with the highest id is kept, so the
        // order of the reply does not matter.
        QMap<QString, QString> options;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        const QByteArray uri = "ipp://localhost/printers/" + m_queue.toUtf8();
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        // Without this the reply would carry just the job's id and URI, and none of its options.
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
        // cupsDoRequest frees the request itself, so only the response is left to delete.
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        if (!response)
            return options;
        int newest = -1;
        QMap<QString, QString> job;
        int id = -1;
        // Closes the job collected so far. With jobs 4 and 5, the first call raises newest from -1
        // to 4, the second to 5 and replaces the options; in the reverse order job 4 fails the
        // comparison. A section without a job-id keeps id at -1 and is dropped.
        auto take = [&] {
            if (id > newest) {
                newest = id;
                options = job;
            }
            job.clear();
            id = -1;
        };
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            if (!ippGetName(a)) {
                take();
                continue;
            }
            // Skips the attributes of the reply itself, such as its character set.
            if (ippGetGroupTag(a) != IPP_TAG_JOB)
                continue;
            const QString name = QString::fromUtf8(ippGetName(a));
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            job.insert(name, QString::fromUtf8(value));
            if (name == QLatin1String("job-id"))
                id = ippGetInteger(a, 0);
        }
        // The last job need not be followed by a separator. If one did follow, id is -1 again and
        // this call changes nothing.
        take();
        ippDelete(response);
        return options;
    }

private:
    static quint16 freePort()
    {
        // Port 0 lets the system choose. The probe must be closed again before the daemon can bind
        // the number.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 0;
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }
    void write(const QString& name, const QByteArray& text) const
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    QByteArray readLog() const
    {
        QFile log(m_dir.filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    // Waits in two stages: up to about 15 seconds for the port to accept a connection, giving up
    // early if the daemon exits, then one query for the queue, since a listening daemon may still
    // not know it.
    bool waitForQueue()
    {
        QElapsedTimer clock;
        clock.start();
        bool listening = false;
        while (!listening && clock.elapsed() < 15000 && m_daemon.state() == QProcess::Running) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            listening = socket.waitForConnected(200);
            if (!listening)
                QThread::msleep(100);
        }
        if (!listening)
            return false;
        m_address = "127.0.0.1:" + QByteArray::number(m_port);
        cupsSetServer(m_address.constData());
        // Set before the query, so that stop() resets the library even when the queue turns out to
        // be unknown.
        m_pointed = true;
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_queue.toUtf8().constData(), nullptr);
        const bool known = dest != nullptr;
        cupsFreeDests(known ? 1 : 0, dest);
        return known;
    }
    // Can be called twice: after a failed start the destructor finds the flag cleared and the
    // process ended. The daemon gets 5 seconds to finish by itself before it is killed.
    void stop()
    {
        if (m_pointed) {
            cupsSetServer(nullptr);
            m_pointed = false;
        }
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000)) {
                m_daemon.kill();
                m_daemon.waitForFinished(2000);
            }
        }
    }

    QString m_queue;
    // Declared before m_daemon and so destroyed after it; the folder outlives the process that
    // writes into it.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    quint16 m_port = 0;
    QByteArray m_address;
    bool m_pointed = false;
    QString m_failure;
};

}  // namespace zortest
