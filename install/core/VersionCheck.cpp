/*
 * Reads the published version from a page and turns the comparison with the installed one, or the
 * user's answer, into an exit code. Run fetches the page and passes the text to Evaluate. With
 * kCompareFlag that settles the result, with at most a yes/no question; without it the page dialog
 * is shown, and Retry starts over with a new fetch. Fetch runs its own event loop, so it blocks
 * its caller while other events are still handled.
 */
#include "VersionCheck.h"

#include "InstallRequests.h"
#include "InstallTexts.h"
#include "VersionText.h"
#include "port/UiPort.h"
#include "registry/RegStore.h"
#include "runtime/Program.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
QString MachineString(const QString& name)
{
    zor::RegValue v;
    const QString key = QStringLiteral("Software\\Mirexa\\") + zorinstall::DefaultEdition();
    return zor::RegStore::Hive(zor::RegHive::LocalMachine).QueryValue(key, name, v) == 0 ? v.text : QString();
}

QString InstalledVersion()
{
    zor::RegValue v;
    const QString key =
        QStringLiteral("Software\\Mirexa\\") + zorinstall::DefaultEdition() + QStringLiteral("\\Settings");
    return zor::RegStore::Hive(zor::RegHive::CurrentUser).QueryValue(key, QStringLiteral("Version"), v) == 0
               ? v.text
               : QString();
}
}  // namespace

CVersionCheck::CVersionCheck(const QString& folder, int flags) : m_folder(folder), m_flags(flags), m_page(PageAddress())
{}

QUrl CVersionCheck::PageAddress()
{
    const QString page = MachineString(QStringLiteral("VersionPage"));
    if (!page.isEmpty())
        return QUrl(page);
    const QString home = MachineString(QStringLiteral("HomePage"));
    // The two are joined as they are, so HomePage has to end with a slash. With neither value set
    // the empty address fails IsAllowed, and Fetch returns false.
    return home.isEmpty() ? QUrl() : QUrl(home + QStringLiteral("version.html"));
}

bool CVersionCheck::IsAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // QHostAddress reads numeric addresses and looks up no names, so http to localhost is refused.
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

bool CVersionCheck::IsAllowedRedirect(const QUrl& from, const QUrl& to)
{
    return IsAllowed(to) && (from.scheme() != QLatin1String("https") || to.scheme() == QLatin1String("https"));
}

bool CVersionCheck::Fetch(QString& html) const
{
    if (!IsAllowed(m_page))
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(m_page);
    // Qt's own policy would follow a page on this machine to plain http anywhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // This limit starts anew whenever data moves; the timer below bounds the whole fetch, so a
    // server that trickles bytes cannot hold it open.
    request.setTransferTimeout(m_timeLimitMs);
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
        if (IsAllowedRedirect(reply->url(), to))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    // The reply keeps no more than this in its own buffer: what the server
    // sends waits in the socket until it is taken here.
    reply->setReadBufferSize(kReadChunk);
    QByteArray page;
    bool tooLarge = false;
    auto refuse = [&] {
        if (tooLarge)
            return;
        // Set before abort, which emits finished and may bring control back here while it runs.
        tooLarge = true;
        reply->abort();
    };
    auto take = [&] {
        if (tooLarge || !reply->isOpen())  // an aborted reply (a refused redirect) has nothing to read
            return;
        // Asks for one byte more than allowed, to tell a full page from one too long: after
        // 1048576 bytes one more is requested, and its arrival makes 1048577 and refuses the page.
        page += reply->read(kMaxPageBytes + 1 - page.size());
        if (page.size() > kMaxPageBytes)
            refuse();
    };
    const QMetaObject::Connection announced = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > kMaxPageBytes)
            refuse();
    });
    const QMetaObject::Connection arriving = QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(m_timeLimitMs);
    // A reply that has already finished would not emit the signal again, and the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    take();
    // Nothing of this function is reached once it returns.
    QObject::disconnect(announced);
    // Both connections hold references to locals such as page, and the reply, a child of manager,
    // outlives them.
    QObject::disconnect(arriving);
    m_bytesRead = page.size();
    const bool ok = !tooLarge && reply->error() == QNetworkReply::NoError;
    if (ok)
        html = QString::fromUtf8(page);
    reply->deleteLater();
    return ok;
}

int CVersionCheck::Evaluate(const QString& html) const
{
    if (!(m_flags & kCompareFlag))
        return -1;
    // A page without the marker, such as a network's sign-in page, gives no version to compare and
    // counts as done.
    if (!html.contains(zorinstall::text::VersionPageMarker()))
        return Done;
    const QString current = zorinstall::ExtractAfterLabel(html, zorinstall::text::VersionLabel());
    const QString installed = InstalledVersion();
    // Without a window system nobody can be asked: the answer is the one that keeps what exists.
    const bool canAsk = zor::CProgram::Current().Find<zor::IUiPort>() != nullptr;
    // The question comes last in the chain, so it is asked only for a newer version: 11.10 against
    // 11.9 gives 1, equal versions give 0.
    if (canAsk && !current.isEmpty() && !installed.isEmpty() && zorinstall::CompareVersions(current, installed) >= 1 &&
        AfxMessageBox(zorinstall::text::NotCurrent().arg(installed, current), MB_YESNO | MB_ICONQUESTION) == IDYES)
        return WantsNewVersion;
    return Done;
}

int CVersionCheck::Run()
{
    if (m_folder.isEmpty())
        return NoFolder;
    for (;;) {
        QString html;
        const bool fetched = Fetch(html);
        if (!fetched && (m_flags & kCompareFlag))
            return Unreachable;
        if (fetched) {
            const int result = Evaluate(html);
            // Only -1, from a check without the compare flag, goes on to the dialog.
            if (result >= 0)
                return result;
        }
        VersionPageRequest page;
        page.edition = zorinstall::DefaultEdition();
        page.html = fetched ? html : zorinstall::text::NoInternetText();
        page.offline = !fetched;
        const int answer = zor::AskDialog(page);
        if (answer == VersionPageRequest::Retry)
            continue;
        return answer == IDOK ? Done : Cancelled;
    }
}
