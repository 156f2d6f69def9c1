// The consistent copy of a database file: all or nothing for the target,
// committed data only while another connection writes, and the modification
// time the caller asks for.

#include "DaoTestUtil.h"

#include "dao/DaoFileCopy.h"
#include "runtime/SystemErrors.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The two committed rows are what the later checks count on: a good copy has 2 rows, with ID 1
// named Adler.
QString sourceFile()
{
    const QString path = daotest::NewDbPath(QStringLiteral("quelle.zorx"));
    daotest::ExecRaw(path, QStringLiteral("CREATE TABLE Persons (ID LONG, Name TEXT(30));"
                                          "INSERT INTO Persons VALUES (1, 'Adler'), (2, 'Becker');"));
    return path;
}

// A file that is missing or can't be opened gives the same empty array as an empty file, so a
// caller that must tell them apart checks for existence or emptiness itself.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held, since WriteOnly truncates. The bytes are on disk on return
// because the destructor of f closes it. ASSERT_TRUE needs a void function and leaves only this
// helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Files beside target whose names start with target's: partial copies.
QStringList leftoversBeside(const QString& target)
{
    const QFileInfo info(target);
    QStringList found;
    // entryList sorts by name by default, so a caller may compare the result with a list in a
    // fixed order.
    for (const QString& name : QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden)) {
        // The dot keeps the target itself out: for kopie.zorx, the name kopie.zorx.part counts,
        // while kopie.zorx and kopie.zorx-journal do not.
        if (name.startsWith(info.fileName() + QLatin1Char('.')))
            found << name;
    }
    return found;
}

}  // namespace

TEST(DaoFileCopy, AFailedCopyLeavesTheTargetAsItWas)
{
    const QString good = sourceFile();
    const QString noDatabase = daotest::NewDbPath(QStringLiteral("text.zorx"));
    // 36 bytes times 200 make 7200, well past SQLite's 100-byte file header, so the file is turned
    // down for its content and not for being too short.
    writeFile(noDatabase, QByteArray("Dies ist keine Datenbank, nur Text. ").repeated(200));
    const QString folder = QFileInfo(good).absolutePath();
    struct Case
    {
        const char* what;
        QString source;
        QString target;
        unsigned long error;
    };
    // Each case fails for a reason of its own and has its own target, so no case can disturb the
    // old content another one checks.
    const QList<Case> cases = {
        {"missing source", folder + QStringLiteral("/fehlt.zorx"), folder + QStringLiteral("/ziel1.zorx"),
         ERROR_FILE_NOT_FOUND},
        {"source in a missing folder", folder + QStringLiteral("/nirgends/a.zorx"),
         folder + QStringLiteral("/ziel2.zorx"), ERROR_PATH_NOT_FOUND},
        {"source is a folder", folder, folder + QStringLiteral("/ziel3.zorx"), ERROR_ACCESS_DENIED},
        {"source is no database", noDatabase, folder + QStringLiteral("/ziel4.zorx"), ERROR_INVALID_DATA},
        {"target folder missing", good, folder + QStringLiteral("/nirgends/ziel.zorx"), ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // False only for the last case, whose target lies in a folder that does not exist. No old
        // content can be put there, so the check after the copy is that no target has appeared.
        const bool targetFolderExists = QFileInfo(QFileInfo(c.target).absolutePath()).isDir();
        if (targetFolderExists)
            writeFile(c.target, "alter Inhalt");
        EXPECT_EQ(zor::dao::CopyDatabaseFile(c.source, c.target, 0), c.error);
        if (targetFolderExists)
            EXPECT_EQ(contentOf(c.target), QByteArray("alter Inhalt"));
        else
            EXPECT_FALSE(QFileInfo::exists(c.target));
        EXPECT_EQ(leftoversBeside(c.target), QStringList());
    }
}

TEST(DaoFileCopy, ReplacesTheTargetWithCommittedDataOnlyWhileAnotherConnectionWrites)
{
    const QString source = sourceFile();
    const QString target = daotest::NewDbPath(QStringLiteral("kopie.zorx"));
    writeFile(target, "alter Inhalt");

    // Another connection in the middle of a write transaction.
    sqlite3* writer = nullptr;
    // A raw SQLite connection stands in for the other program, which leaves the test in control of
    // when the transaction ends.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(source).constData(), &writer), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once but still lets others read the last committed
    // state. The insert would show up in a row count, the update only in a row's content, so both
    // are needed to prove that nothing uncommitted is copied.
    ASSERT_EQ(sqlite3_exec(writer,
                           "BEGIN IMMEDIATE; INSERT INTO Persons VALUES (3, 'Conrad');"
                           "UPDATE Persons SET Name = 'Anders' WHERE ID = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(zor::dao::CopyDatabaseFile(source, target, 0), 0UL);
    EXPECT_EQ(daotest::QueryRawInt(target, QStringLiteral("SELECT COUNT(*) FROM Persons")), 2);
    EXPECT_EQ(zortest::QueryRawText(target, QStringLiteral("SELECT Name FROM Persons WHERE ID = 1")),
              QStringLiteral("Adler"));

    // Committed, the next copy has it.
    ASSERT_EQ(sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // The target is now a valid database from the first copy, so this also covers replacing one
    // database by another, with the writer still connected but idle.
    EXPECT_EQ(zor::dao::CopyDatabaseFile(source, target, 0), 0UL);
    sqlite3_close(writer);
    EXPECT_EQ(zortest::QueryRawText(target, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // The update changed row 1 in place and the insert came last, which gives this order.
    EXPECT_EQ(zortest::QueryRawText(target, QStringLiteral("SELECT group_concat(Name, ',') FROM Persons")),
              QStringLiteral("Anders,Becker,Conrad"));
    // The pattern is wider than leftoversBeside: it would also find a kopie.zorx-journal left next
    // to the target.
    EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList({QStringLiteral("kopie*")}, QDir::Files),
              QStringList{QStringLiteral("kopie.zorx")});
}

TEST(DaoFileCopy, ModificationTimeOfTheCopy)
{
    const QString source = sourceFile();
    const QDateTime old = QDateTime::fromString(QStringLiteral("2020-03-01T10:00:00Z"), Qt::ISODate);
    {
        // ReadWrite keeps the content, where WriteOnly would empty the database. The time is set
        // after the rows are written, as writing would move it to the present again.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Differs from both the source's time and the present, so each of the three cases would notice
    // if it got another one's time.
    const qint64 chosen =
        QDateTime::fromString(QStringLiteral("2021-06-15T08:30:00Z"), Qt::ISODate).toMSecsSinceEpoch();
    struct Case
    {
        const char* what;
        qint64 asked;
        qint64 expected;  // 0: the time of writing, later than the source's
    };
    const QList<Case> cases = {
        {"the source's", zor::dao::kSourceModificationTime, old.toMSecsSinceEpoch()},
        {"a given time", chosen, chosen},
        {"the time of writing", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = daotest::NewDbPath(QStringLiteral("zeit.zorx"));
        ASSERT_EQ(zor::dao::CopyDatabaseFile(source, target, c.asked), 0UL);
        const qint64 mtime = QFileInfo(target).lastModified().toMSecsSinceEpoch();
        // The time of writing can't be known exactly, so that case only asks for one later than
        // the source's 2020. The others compare to the millisecond.
        if (c.expected != 0)
            EXPECT_EQ(mtime, c.expected);
        else
            EXPECT_GT(mtime, old.toMSecsSinceEpoch());
    }
}

namespace {

void setModified(const QString& path, const QDateTime& when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// What a copy killed in the middle of writing leaves: the partial copy and its
// hot journal, taken from a real transaction, last written at `when`.
void leaveKilledCopy(const QString& part, const QDateTime& when)
{
    // Committed first, so that the transaction below changes existing pages, whose old content
    // SQLite then has to save in the journal.
    daotest::ExecRaw(part, QStringLiteral("CREATE TABLE Old (X TEXT); INSERT INTO Old VALUES ('alt');"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(part).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN; UPDATE Old SET X = 'halb'; CREATE TABLE Other (Y);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Has to be read while the transaction is open: closing the connection rolls it back and
    // deletes the journal.
    const QByteArray journal = contentOf(part + QStringLiteral("-journal"));
    ASSERT_FALSE(journal.isEmpty());
    sqlite3_close_v2(db);
    // Puts the saved journal back beside the part, as a process that died before its commit would
    // have left it.
    writeFile(part + QStringLiteral("-journal"), journal);
    // The times come last because every write before this would have reset them. Both files get
    // the same age.
    setModified(part, when);
    setModified(part + QStringLiteral("-journal"), when);
}

}  // namespace

TEST(DaoFileCopy, TheLeftoversOfAKilledCopyAreRemovedOnceStaleAndARunningCopysStay)
{
    const QString good = sourceFile();
    const QString noDatabase = daotest::NewDbPath(QStringLiteral("keine.zorx"));
    writeFile(noDatabase, QByteArray("Dies ist keine Datenbank, nur Text. ").repeated(200));
    // Two hours must count as stale and the present must not; where the limit lies in between is
    // not tested.
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Case
    {
        const char* what;
        QString source;
        unsigned long error;
        const char* partSuffix;  // after the target's name
        QDateTime written;
        bool removed;
    };
    // Stale parts must go even if the copy itself fails, and fresh ones must stay even if it
    // succeeds, so age alone decides and not the outcome.
    const QList<Case> cases = {
        {"an older version's, a copy that succeeds", good, 0, ".part", longAgo, true},
        {"an older version's, a copy that fails", noDatabase, ERROR_INVALID_DATA, ".part", longAgo, true},
        {"a killed copy's", good, 0, ".1a2b3c4d5e.part", longAgo, true},
        {"a running copy's", good, 0, ".1a2b3c4d5e.part", now, false},
        {"a running copy's, a copy that fails", noDatabase, ERROR_INVALID_DATA, ".1a2b3c4d5e.part", now, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = daotest::NewDbPath(QStringLiteral("Turnier.zorx.backup"));
        const QString part = target + QString::fromLatin1(c.partSuffix);
        leaveKilledCopy(part, c.written);
        EXPECT_EQ(zor::dao::CopyDatabaseFile(c.source, target, 0), c.error);
        // A part that stays must keep its journal too. The part's name sorts before the same name
        // with -journal, which is the order leftoversBeside returns.
        const QStringList expected = c.removed ? QStringList()
                                               : QStringList{QFileInfo(part).fileName(),
                                                             QFileInfo(part).fileName() + QStringLiteral("-journal")};
        EXPECT_EQ(leftoversBeside(target), expected);
        // The partial copy has a table Old but no Persons, so the count also shows that the target
        // was made from the source.
        if (c.error == 0) {
            EXPECT_EQ(zortest::QueryRawText(target, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            EXPECT_EQ(daotest::QueryRawInt(target, QStringLiteral("SELECT COUNT(*) FROM Persons")), 2);
        }
    }
}

// Several instances back up one file into one target at the same moment
// (each imports and copies first): every copy succeeds, the target is whole
// and nothing is left beside it.
ZOR_TEST_CHILD(file_copier)
{
    // The order of the arguments must match the list that the parent test passes to ChildProcess.
    const QString source = args.value(0);
    const QString target = args.value(1);
    const QString go = args.value(2);
    const int rounds = args.value(3).toInt();
    // Polls for the start signal at most 3000 times with 2 ms between, about 6 seconds, and then
    // copies anyway, so a signal that never comes can't hang the child.
    for (int i = 0; i < 3000 && !QFileInfo::exists(go); ++i)
        QThread::msleep(2);
    int failures = 0;
    for (int i = 0; i < rounds; ++i) {
        // A failed round does not end the loop, so the result is the number of failed copies and
        // each error code is printed.
        if (const unsigned long error = zor::dao::CopyDatabaseFile(source, target, 0)) {
            ++failures;
            std::fprintf(stderr, "copy %d: error %lu\n", i, error);
        }
    }
    return failures;
}

TEST(DaoFileCopy, InstancesCopyingIntoOneTargetAtOnceAllSucceed)
{
    // 2000 rows with 2000 random bytes each come to about 4 MB.
    const QString source = daotest::NewDbPath(QStringLiteral("gross.zorx"));
    // A few megabytes, so that the copies overlap.
    daotest::ExecRaw(source, QStringLiteral("CREATE TABLE Persons (ID LONG, Name TEXT(30), Data BLOB);"
                                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                            "WHERE i < 2000) INSERT INTO Persons SELECT i, 'P' || i, "
                                            "randomblob(2000) FROM n;"));
    const QString target = daotest::NewDbPath(QStringLiteral("Turnier.0.backup"));
    // The name goes on with a hyphen and not a dot, so leftoversBeside would not take the signal
    // file for a partial copy.
    const QString go = target + QStringLiteral("-los");
    // Four children with 6 rounds each make 24 copies into the same target.
    constexpr int kInstances = 4;
    const QString rounds = QStringLiteral("6");
    std::vector<std::unique_ptr<zortest::ChildProcess>> children;
    for (int i = 0; i < kInstances; ++i)
        children.push_back(std::make_unique<zortest::ChildProcess>(QStringLiteral("file_copier"),
                                                                   QStringList{source, target, go, rounds}));
    QThread::msleep(300);  // all started and waiting
    // The children only look whether the file exists; its content does not matter.
    writeFile(go, "los");
    // EXPECT and not ASSERT, so that a failing child does not keep the others from being waited
    // for. The checks below need all copies to be finished.
    for (int i = 0; i < kInstances; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i]->Wait(), 0) << children[i]->Output().toStdString();
    }
    QFile::remove(go);
    EXPECT_EQ(zortest::QueryRawText(target, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(daotest::QueryRawInt(target, QStringLiteral("SELECT COUNT(*) FROM Persons")), 2000);
    // No copy is running any more, so a partial file found here would have been left by one that
    // had ended.
    EXPECT_EQ(leftoversBeside(target), QStringList());
}
