#pragma once
// The log of one installation action: a text file in the temporary folder,
// written line by line; in debug mode ("DebugZorInstall" = "yes") the steps
// are also shown in message boxes.

#include <QString>

class CInstallLog
{
public:
    CInstallLog();
    ~CInstallLog();
    CInstallLog(const CInstallLog&) = delete;
    CInstallLog& operator=(const CInstallLog&) = delete;

    static bool DebugMode();
    // "$TEMP/<name>.log" (TMPDIR, then /tmp when TEMP is unset).
    static QString PathFor(const QString& name);

    // Creates the file anew. A name that is a link or not a regular file of
    // this user is refused, so a planted link in a shared folder is never
    // written through. Returns false when the file could not be created.
    bool Open(const QString& name);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    QString Path() const { return m_path; }
    QString LastError() const { return m_error; }

    void Write(const QString& text);
    // Shown only in debug mode, and logged.
    void Debug(const QString& text);

private:
    int m_fd = -1;
    QString m_path;
    QString m_error;
};
