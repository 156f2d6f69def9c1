/*
 * Two processes take turns through two small files whose names start with m_signal. The child
 * commits its first note and reports in ".bereit", which the constructor waits for; CommitAndEnd
 * then writes ".weiter", on which the child commits the second note, closes the database and
 * exits.
 */
#include "support/WalProgram.h"

#include "support/RawSql.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

namespace {

// The text is written under another name and then renamed, so a waiting process that sees the file
// finds it complete. The old file goes first because QFile::rename does not overwrite.
void Signal(const QString& path, const QByteArray& text)
{
    QFile file(path + QStringLiteral(".tmp"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text);
        file.close();
        QFile::remove(path);
        file.rename(path);
    }
}

bool WaitFor(const QString& path, int ms)
{
    for (int waited = 0; waited < ms && !QFileInfo::exists(path); waited += 5)
        QThread::msleep(5);
    return QFileInfo::exists(path);
}

}  // namespace

// Exit codes: 2 when the file cannot be opened, 3 when the first note fails or no go-ahead comes
// within two minutes, 4 when the second note fails.
ZOR_TEST_CHILD(wal_program)
{
    const QString path = args.value(0);
    const QString signal = args.value(1);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        Signal(signal + QStringLiteral(".bereit"), "nicht geoeffnet");
        return 2;
    }
    sqlite3_busy_timeout(db, 5000);
    QByteArray mode;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    const int first = sqlite3_exec(db,
                                   "PRAGMA wal_autocheckpoint=0; CREATE TABLE IF NOT EXISTS Notiz (Text);"
                                   "INSERT INTO Notiz VALUES ('erste')",
                                   nullptr, nullptr, nullptr);
    Signal(signal + QStringLiteral(".bereit"), first == SQLITE_OK ? mode : QByteArray("fehlgeschlagen"));
    if (first != SQLITE_OK || !WaitFor(signal + QStringLiteral(".weiter"), 120000)) {
        sqlite3_close(db);
        return 3;
    }
    const int second = sqlite3_exec(db, "INSERT INTO Notiz VALUES ('zweite')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return second == SQLITE_OK ? 0 : 4;
}

namespace zortest {

WalProgram::WalProgram(const QString& path) : m_path(path)
{
    static int started = 0;
    m_signal = TempRoot() + QStringLiteral("/walprogram-%1").arg(++started);
    // Signals left under this name would end the waits at once, so they go before the child
    // starts.
    QFile::remove(m_signal + QStringLiteral(".bereit"));
    QFile::remove(m_signal + QStringLiteral(".weiter"));
    m_child = std::make_unique<ChildProcess>(QStringLiteral("wal_program"), QStringList{path, m_signal});
    const QString ready = m_signal + QStringLiteral(".bereit");
    if (!WaitFor(ready, 60000))
        return;
    QFile file(ready);
    m_holding = file.open(QIODevice::ReadOnly) && file.readAll() == "wal" &&
                QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

WalProgram::~WalProgram()
{
    if (!m_ended)
        CommitAndEnd();
}

int WalProgram::CommitAndEnd()
{
    // Set first, so that the destructor does not signal and wait again.
    m_ended = true;
    Signal(m_signal + QStringLiteral(".weiter"), "los");
    const int code = m_child->Wait();
    QFile::remove(m_signal + QStringLiteral(".bereit"));
    QFile::remove(m_signal + QStringLiteral(".weiter"));
    return code;
}

QString WalProgram::Notes(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QString();
    return QueryRawText(path, QStringLiteral("SELECT group_concat(Text) FROM (SELECT Text FROM Notiz ORDER BY rowid)"));
}

}  // namespace zortest
