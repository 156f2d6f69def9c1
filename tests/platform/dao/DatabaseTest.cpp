// Opening files, engine error 3051, locking modes, the journal mode and the
// German text comparison of every connection.

#include "DaoTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/ReadWork.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include <sqlite3.h>

#include <thread>

namespace {

CDaoException openError(const QString& path, bool exclusive = false, bool readOnly = false)
{
    CDaoDatabase db;
    try {
        db.Open(path, exclusive, readOnly);
    } catch (const CDaoException& e) {
        return e;
    }
    return CDaoException();
}

QString namesTable()
{
    const QString path = daotest::NewDbPath(QStringLiteral("names.zorx"));
    daotest::ExecRaw(
        path, QStringLiteral(
                  "CREATE TABLE Persons (ID LONG, Name TEXT(50) COLLATE ZORTEXT);"
                  "INSERT INTO Persons VALUES (1, 'Müller'), (2, 'Bäume'), (3, 'Äpfel'), (4, 'Zander'), (5, 'Muller'),"
                  " (6, 'apfel'), (7, 'MÜLLER'), (8, 'Özil'), (9, 'Ober'), (10, 'Straße');"));
    return path;
}

QList<int> ids(CDaoDatabase& db, const QString& filter, const QString& sort = QString())
{
    CDaoRecordset rs(&db);
    rs.m_strFilter = filter;
    rs.m_strSort = sort;
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    QList<int> out;
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs.GetFieldValue(QStringLiteral("ID")).ToLong();
    return out;
}

}  // namespace

TEST(DaoDatabase, UnopenableFilesRaise3051)
{
    const QString missing = daotest::NewDbPath(QStringLiteral("missing.zorx"));
    const QString text = daotest::NewDbPath(QStringLiteral("text.zorx"));
    const QString empty = daotest::NewDbPath(QStringLiteral("empty.zorx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Das ist keine Datenbank, sondern ein Text, der lang genug ist, um wie eine Datei zu wirken.");
    }
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString& path : {missing, text, empty}) {
        const CDaoException e = openError(path);
        EXPECT_EQ(e.GetEngineError(), 3051) << path.toStdString();
        EXPECT_EQ(e.m_scode, std::int32_t(0x800A0000u + 3051u));
        ASSERT_TRUE(e.m_pErrorInfo);
        EXPECT_EQ(e.m_pErrorInfo->m_lErrorCode, 3051);
        EXPECT_TRUE(e.m_pErrorInfo->m_strDescription.contains(path));
        EXPECT_TRUE(e.m_pErrorInfo->m_strDescription.contains(QStringLiteral("kann nicht geöffnet werden")));
    }
    // Nothing was created on the way.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(DaoDatabase, ExclusiveOpenLocksOthersOut)
{
    const QString path = namesTable();
    {
        CDaoDatabase owner;
        owner.Open(path, true);
        EXPECT_EQ(openError(path).GetEngineError(), 3051);
        EXPECT_EQ(openError(path, false, true).GetEngineError(), 3051);
    }
    // Closed: everybody may open it again, also shared by two at once.
    CDaoDatabase a, b;
    a.Open(path);
    b.Open(path);
    EXPECT_TRUE(a.IsOpen() && b.IsOpen());
    EXPECT_EQ(a.GetName(), path);
}

TEST(DaoDatabase, OpeningWaitsForAnotherComputersCommit)
{
    // Another program holds the file while it commits, longer than a quick
    // commit takes: the open waits for it instead of calling the file unreadable.
    const QString path = namesTable();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread commit([other] {
        QThread::msleep(700);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    CDaoDatabase db;
    EXPECT_NO_THROW(db.Open(path));
    commit.join();
    sqlite3_close(other);
    EXPECT_TRUE(db.IsOpen());
}

TEST(DaoDatabase, ReadOnlyAndCreate)
{
    const QString path = namesTable();
    CDaoDatabase ro;
    ro.Open(path, false, true);
    EXPECT_FALSE(ro.CanUpdate());
    CDaoRecordset rs(&ro);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_EQ(rs.GetRecordCount(), 10);

    CDaoDatabase created;
    EXPECT_THROW(created.Create(path), CDaoException);  // never over an existing file
    const QString fresh = daotest::NewDbPath(QStringLiteral("new.zorx"));
    created.Create(fresh);
    EXPECT_TRUE(created.IsOpen());
    EXPECT_EQ(created.GetTableDefCount(), 0);
}

TEST(DaoDatabase, RollbackJournalOnEveryOpen)
{
    const QString path = namesTable();
    daotest::ExecRaw(path, QStringLiteral("PRAGMA journal_mode=WAL;"));
    ASSERT_EQ(daotest::QueryRawInt(
                  path, QStringLiteral("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'")),
              1);
    {
        CDaoDatabase db;
        db.Open(path);
    }
    EXPECT_EQ(daotest::QueryRawInt(
                  path, QStringLiteral("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'delete'")),
              1);
}

TEST(DaoDatabase, TextComparesAndSortsTheGermanWay)
{
    CDaoDatabase db;
    db.Open(namesTable());
    // Case does not count, for umlauts neither; an umlaut is not its base letter.
    EXPECT_EQ(ids(db, QStringLiteral("Name = 'müller'"), QStringLiteral("ID")), (QList<int>{1, 7}));
    EXPECT_EQ(ids(db, QStringLiteral("Name = 'MULLER'")), (QList<int>{5}));
    EXPECT_EQ(ids(db, QStringLiteral("Name Like 'ÄPF*'")), (QList<int>{3}));
    EXPECT_EQ(ids(db, QStringLiteral("Name <> 'Müller' And Name Like 'M*'")), (QList<int>{5}));
    // German order: umlauts with their base letter, not after z.
    const QList<int> sorted = ids(db, QString(), QStringLiteral("Name, ID"));
    EXPECT_EQ(sorted, (QList<int>{6, 3, 2, 5, 1, 7, 9, 8, 10, 4}));
    // Find uses the same comparison.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    ASSERT_TRUE(rs.FindFirst(QStringLiteral("Name = 'müller'")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 1);
    ASSERT_TRUE(rs.FindNext(QStringLiteral("Name = 'müller'")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 7);
    EXPECT_FALSE(rs.FindNext(QStringLiteral("Name = 'müller'")));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 7);  // a failed find does not move
}

// What a command's state may ask: whether a row meets Jet criteria (the German
// comparison and Like included), in one step of one statement besides the
// schema check, found or not.
TEST(DaoDatabase, HasRowAnswersWithOneStepOfTheEngine)
{
    CDaoDatabase db;
    db.Open(namesTable());
    const struct
    {
        const char* source;
        const char* criteria;
        bool found;
    } cases[] = {
        {"[Persons]", "", true},
        {"[Persons]", "Name = 'muller'", true},
        {"[Persons]", "Name Like 'öz*'", true},
        {"[Persons]", "Name = 'Meier'", false},
        {"SELECT * FROM Persons WHERE ID > 8", "Name Like 'Ö*'", false},
        {"SELECT * FROM Persons WHERE ID > 8", "Name Like 'Str*'", true},
    };
    const auto stepsOf = [&db](const QString& source, const QString& criteria) {
        const zor::dao::EngineWork before = zor::dao::EngineWorkDone();
        db.HasRow(source, criteria);
        return zor::dao::EngineWorkDone().steps - before.steps;
    };
    stepsOf(QStringLiteral("[Persons]"), QStringLiteral("ID = 1"));  // the schema read once
    const quint64 schemaCheck = stepsOf(QStringLiteral("[Persons]"), QStringLiteral("ID = 1")) - 1;
    for (const auto& c : cases) {
        const zor::dao::EngineWork before = zor::dao::EngineWorkDone();
        EXPECT_EQ(db.HasRow(QString::fromUtf8(c.source), QString::fromUtf8(c.criteria)), c.found)
            << c.source << " / " << c.criteria;
        EXPECT_EQ(zor::dao::EngineWorkDone().steps - before.steps, schemaCheck + 1) << c.source << " / " << c.criteria;
    }
    db.Close();
}

// The layer's work counter, which the window's count checks judge views by: a statement run counts once
// however many rows it gives, each row once, a run again after a reset once more, an Exec once.
TEST(DaoDatabase, WorkCounterCountsRunsAndRowsExactly)
{
    CDaoDatabase db;
    db.Open(namesTable());
    zor::dao::Connection& c = db.GetConnection();
    const struct
    {
        const char* sql;
        quint64 rows;
    } cases[] = {
        {"SELECT ID FROM Persons", 10},
        {"SELECT ID FROM Persons WHERE ID > 7", 3},
        {"SELECT ID FROM Persons WHERE ID > 99", 0},
        {"SELECT count(*) FROM Persons", 1},
    };
    for (const auto& k : cases) {
        zor::dao::Statement st = c.Prepare(QString::fromLatin1(k.sql));
        for (int run = 1; run <= 2; ++run) {
            const zor::dao::ReadWork before = zor::dao::ReadWorkDone();
            while (st.Step()) {}
            const zor::dao::ReadWork w = zor::dao::ReadWorkSince(before);
            EXPECT_EQ(w.statements, 1u) << k.sql << " run " << run;
            EXPECT_EQ(w.rows, k.rows) << k.sql << " run " << run;
            st.Reset();
        }
    }
    // Stopped after two rows and run again: two runs, the rows each gave.
    const zor::dao::ReadWork before = zor::dao::ReadWorkDone();
    {
        zor::dao::Statement st = c.Prepare(QStringLiteral("SELECT ID FROM Persons"));
        st.Step();
        st.Step();
        st.Reset();
        while (st.Step()) {}
    }
    c.Exec(QStringLiteral("CREATE TABLE Other (ID LONG)"));
    const zor::dao::ReadWork w = zor::dao::ReadWorkSince(before);
    EXPECT_EQ(w.statements, 3u);
    EXPECT_EQ(w.rows, 12u);
    db.Close();
}
