#pragma once
// The version check: reads the maker's version page (its text only; nothing
// on it is run), compares the published version with the installed one and
// asks whether to get the newer one. The exit code tells the program.

#include <QString>
#include <QUrl>

class CVersionCheck
{
public:
    enum Exit {
        NoFolder = 0,
        Done = 1,
        Cancelled = 2,
        Unreachable = 7,
        WantsNewVersion = 8,
    };
    static constexpr int kCompareFlag = 1;
    static constexpr int kDefaultTimeLimitMs = 8000;  // the program waits 10 s for the whole check
    // A longer page is no version page: reading stops there.
    static constexpr qint64 kMaxPageBytes = 1 << 20;
    static constexpr qint64 kReadChunk = 64 * 1024;

    CVersionCheck(const QString& folder, int flags);

    // The page: machine-wide "VersionPage", else "HomePage" + "version.html".
    static QUrl PageAddress();
    // https only, except for this machine (tests, a local mirror): plain http to a loopback address
    // written as a number (127.0.0.1, ::1).
    static bool IsAllowed(const QUrl& url);
    // A redirect leads only to an allowed address, and never from https to plain http.
    static bool IsAllowedRedirect(const QUrl& from, const QUrl& to);

    void SetPage(const QUrl& url) { m_page = url; }
    void SetTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    int Run();

    // Fetches the page's text; false when it could not be read within the time
    // limit or is longer than kMaxPageBytes (announced or arriving).
    bool Fetch(QString& html) const;
    // What the last Fetch took from the reply.
    qint64 BytesRead() const { return m_bytesRead; }
    // What a fetched page means; -1 when the dialog stays open (no compare flag).
    int Evaluate(const QString& html) const;

private:
    QString m_folder;
    int m_flags = 0;
    QUrl m_page;
    int m_timeLimitMs = kDefaultTimeLimitMs;
    mutable qint64 m_bytesRead = 0;
};
