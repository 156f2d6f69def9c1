// What a reader keeps to know whether rows it read may have changed: the
// file's stamp moves with every commit of another connection, in the
// rollback-journal mode the program sets and in the WAL mode another program
// may keep the file in, with this connection's writes and rollbacks, and with
// nothing else; rows a walk read ahead then read as a fresh reading reads
// them. A file replaced under the open connection is noticed, and a write is
// refused saying so, not as a read-only file. A kept read is current until
// the file, an input it declares or a setting it consulted changes.

#include "DaoTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "dao/FileStamp.h"
#include "dao/KeptRead.h"
#include "registry/RegStore.h"
#include "port/StringTable.h"
#include "stringids/file-safety.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using zor::dao::FileStamp;

QString personsFile(const QString& name)
{
    const QString path = daotest::NewDbPath(name);
    QFile::remove(path);
    daotest::ExecRaw(path, QStringLiteral("CREATE TABLE Persons (ID LONG, Name TEXT(30) COLLATE ZORTEXT);"
                                          "CREATE UNIQUE INDEX Persons_PrimaryKey ON Persons (ID);"
                                          "INSERT INTO Persons VALUES (1, 'Adler'), (2, 'Becker'), (3, 'Jung'),"
                                          " (4, 'Meier'), (5, 'Zander');"));
    return path;
}

QString nameOf4(const QString& path)
{
    return zortest::QueryRawText(path, QStringLiteral("SELECT Name FROM Persons WHERE ID = 4"));
}

enum class Journal { Rollback, Wal };

struct Change
{
    const char* what;
    Journal journal;
    // Done before the walk reads ahead and the stamp is taken (an open transaction of this connection).
    std::function<void(CDaoDatabase&, std::unique_ptr<CDaoTransaction>&)> before;
    std::function<void(const QString&, CDaoDatabase&, std::unique_ptr<CDaoTransaction>&)> change;
    bool rowsChange;
};

void otherCommits(const QString& path, CDaoDatabase&, std::unique_ptr<CDaoTransaction>&)
{
    daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Neumann' WHERE ID = 4"));
}

void ownWriteInTransaction(CDaoDatabase& db, std::unique_ptr<CDaoTransaction>& trans)
{
    trans = std::make_unique<CDaoTransaction>(db);
    db.GetConnection().Exec(QStringLiteral("UPDATE Persons SET Name = 'Entwurf' WHERE ID = 4"));
}

void rollBack(const QString&, CDaoDatabase&, std::unique_ptr<CDaoTransaction>& trans)
{
    trans->Rollback();
}

TEST(FileStamp, MovesWithEveryChangeOfTheRowsAndAWalkReadsWhatAFreshReadingReads)
{
    const auto nothing = [](CDaoDatabase&, std::unique_ptr<CDaoTransaction>&) {};
    const Change changes[] = {
        {"nothing", Journal::Rollback, nothing, [](const QString&, CDaoDatabase&, auto&) {}, false},
        {"nothing", Journal::Wal, nothing, [](const QString&, CDaoDatabase&, auto&) {}, false},
        {"another connection reads", Journal::Wal, nothing,
         [](const QString& path, CDaoDatabase&, auto&) {
             daotest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Persons"));
         },
         false},
        {"another connection's write rolled back", Journal::Wal, nothing,
         [](const QString& path, CDaoDatabase&, auto&) {
             daotest::ExecRaw(path, QStringLiteral("BEGIN; UPDATE Persons SET Name = 'Weg' WHERE ID = 4; ROLLBACK;"));
         },
         false},
        {"another connection's commit", Journal::Rollback, nothing, otherCommits, true},
        {"another connection's commit", Journal::Wal, nothing, otherCommits, true},
        {"this connection's commit", Journal::Wal, nothing,
         [](const QString&, CDaoDatabase& db, auto&) {
             CDaoTransaction trans(db);
             db.GetConnection().Exec(QStringLiteral("UPDATE Persons SET Name = 'Selbst' WHERE ID = 4"));
             trans.Commit();
         },
         true},
        {"this connection's rollback", Journal::Rollback, ownWriteInTransaction, rollBack, true},
        {"this connection's rollback", Journal::Wal, ownWriteInTransaction, rollBack, true},
    };
    int no = 0;
    for (const Change& c : changes) {
        const bool wal = c.journal == Journal::Wal;
        const std::string name = std::string(c.what) + (wal ? " (WAL)" : " (rollback journal)");
        const QString path = personsFile(QStringLiteral("stamp%1.zorx").arg(++no));
        std::unique_ptr<zortest::WalHolder> holder;
        if (wal) {
            holder = std::make_unique<zortest::WalHolder>(path);
            ASSERT_TRUE(holder->InWal()) << name;
        }
        CDaoDatabase db;
        db.Open(path);
        ASSERT_EQ(zortest::QueryRawText(path, QStringLiteral("PRAGMA journal_mode")),
                  wal ? QStringLiteral("wal") : QStringLiteral("delete"))
            << name;
        std::unique_ptr<CDaoTransaction> trans;
        c.before(db, trans);
        CDaoRecordset rs(&db);
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
        EXPECT_FALSE(rs.GetFieldValue(QStringLiteral("Name")).IsNull()) << name;
        rs.MoveNext();  // the walk has begun: the rows after it are read ahead
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, QStringLiteral("Becker")) << name;
        const FileStamp before = FileStamp::Of(db.GetConnection());
        EXPECT_TRUE(before.Known()) << name;
        EXPECT_EQ(FileStamp::Of(db.GetConnection()), before) << name << ": taken again at once";

        c.change(path, db, trans);
        const FileStamp after = FileStamp::Of(db.GetConnection());
        EXPECT_EQ(!(after == before), c.rowsChange) << name;
        EXPECT_EQ(FileStamp::Of(db.GetConnection()), after) << name << ": taken again at once";
        rs.MoveNext();
        rs.MoveNext();
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ID")).ToLong(), 4) << name;
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Name")).bstrVal, nameOf4(path)) << name << ": a fresh reading";
    }
}

// A copy of the file renamed over it, or the file deleted, while it is open: reads still see the old file, so the
// connection says so, and a write is refused with the German text that says what happened and what to do.
TEST(FileStamp, AFileReplacedUnderTheConnectionIsNoticedAndAWriteIsRefusedSayingSo)
{
    const struct
    {
        const char* what;
        bool wal;
        bool deleted;
    } cases[] = {
        {"a copy renamed over it", false, false},
        {"a copy renamed over it, WAL", true, false},
        {"deleted", false, true},
    };
    int no = 0;
    for (const auto& c : cases) {
        const QString path = personsFile(QStringLiteral("replaced%1.zorx").arg(++no));
        std::unique_ptr<zortest::WalHolder> holder;
        if (c.wal)
            holder = std::make_unique<zortest::WalHolder>(path);
        CDaoDatabase db;
        db.Open(path);
        EXPECT_FALSE(db.GetConnection().FileReplaced()) << c.what;
        const QString copy = daotest::NewDbPath(QStringLiteral("replacing%1.zorx").arg(no));
        QFile::remove(copy);
        if (c.deleted) {
            ASSERT_TRUE(QFile::remove(path)) << c.what;
        } else {
            ASSERT_TRUE(QFile::copy(path, copy)) << c.what;
            daotest::ExecRaw(copy, QStringLiteral("PRAGMA journal_mode=DELETE; UPDATE Persons SET Name = 'Kopie'"));
            ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0) << c.what;
        }
        EXPECT_TRUE(db.GetConnection().FileReplaced()) << c.what;

        const QString said = zor::FormatString(IDS_DAO_FILE_REPLACED, path);
        const auto refusal = [&](const std::function<void()>& write) {
            try {
                write();
            } catch (const CDaoException& e) {
                return zor::dao::ErrorMessage(e);
            }
            return QString();
        };
        EXPECT_EQ(refusal([&] {
                      CDaoTransaction trans(db);
                      db.GetConnection().Exec(QStringLiteral("UPDATE Persons SET Name = 'Alt' WHERE ID = 1"));
                      trans.Commit();
                  }),
                  said)
            << c.what << ": a transaction";
        EXPECT_EQ(refusal([&] {
                      CDaoRecordset rs(&db);
                      rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
                      rs.Edit();
                      rs.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Alt")));
                      rs.Update();
                  }),
                  said)
            << c.what << ": a row edited outside a transaction";
        if (!c.deleted) {
            EXPECT_EQ(zortest::QueryRawText(path, QStringLiteral("SELECT group_concat(Name) FROM Persons")),
                      QStringLiteral("Kopie,Kopie,Kopie,Kopie,Kopie"))
                << c.what << ": the file that replaced it stays as it is";
        }
    }
}

// The settings of this test, in a file of their own; the hive's own file is given back at the end.
class TestSettings
{
public:
    TestSettings() : m_store(zor::RegStore::Hive(zor::RegHive::CurrentUser)), m_file(m_store.FilePath())
    {
        const QString path = daotest::NewDbPath(QStringLiteral("keptread-settings.reg"));
        QFile::remove(path);
        m_store.SetFilePath(path);
        m_store.CreateKey(kKey);
        Set(QStringLiteral("Consulted"), 1);
        Set(QStringLiteral("Other"), 1);
    }
    ~TestSettings() { m_store.SetFilePath(m_file); }
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    void Set(const QString& name, quint32 value) { m_store.SetValue(kKey, zor::RegValue::Dword(name, value)); }
    quint32 Get(const QString& name)
    {
        zor::RegValue v;
        return m_store.QueryValue(kKey, name, v) == 0 ? v.dword : 0;
    }
    static inline const QString kKey = QStringLiteral("Software\\Mirexa\\Zor2020\\KeptReadTest");

private:
    zor::RegStore& m_store;
    QString m_file;
};

struct KeptChange
{
    const char* what;
    Journal journal;
    // The declared input as the key is taken again.
    int input;
    std::function<void(const QString&, CDaoDatabase&, TestSettings&, zor::dao::KeptRead&)> change;
    bool current;
};

// A read kept for its key and the settings it consulted is current until the file, a declared input or one of
// those settings changes: every kind of commit (this connection's, another's in either journal mode), a
// rollback of this connection, an input, a setting the read consulted (also while read further), and nothing
// else (a setting it did not consult, one written again as it was, another connection's read).
TEST(KeptRead, IsCurrentUntilTheFileAnInputOrASettingTheReadConsultedChanges)
{
    const auto nothing = [](const QString&, CDaoDatabase&, TestSettings&, zor::dao::KeptRead&) {};
    const auto otherCommit = [](const QString& path, CDaoDatabase&, TestSettings&, zor::dao::KeptRead&) {
        daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Neumann' WHERE ID = 4"));
    };
    const auto ownCommit = [](const QString&, CDaoDatabase& db, TestSettings&, zor::dao::KeptRead&) {
        CDaoTransaction trans(db);
        db.GetConnection().Exec(QStringLiteral("UPDATE Persons SET Name = 'Selbst' WHERE ID = 4"));
        trans.Commit();
    };
    const auto ownRollback = [](const QString&, CDaoDatabase& db, TestSettings&, zor::dao::KeptRead&) {
        CDaoTransaction trans(db);
        db.GetConnection().Exec(QStringLiteral("UPDATE Persons SET Name = 'Entwurf' WHERE ID = 4"));
        trans.Rollback();
    };
    const KeptChange changes[] = {
        {"nothing", Journal::Rollback, 7, nothing, true},
        {"nothing", Journal::Wal, 7, nothing, true},
        {"another connection reads", Journal::Wal, 7,
         [](const QString& path, CDaoDatabase&, TestSettings&, zor::dao::KeptRead&) {
             daotest::QueryRawInt(path, QStringLiteral("SELECT count(*) FROM Persons"));
         },
         true},
        {"the declared input", Journal::Rollback, 8, nothing, false},
        {"another connection's commit", Journal::Rollback, 7, otherCommit, false},
        {"another connection's commit", Journal::Wal, 7, otherCommit, false},
        {"this connection's commit", Journal::Rollback, 7, ownCommit, false},
        {"this connection's commit", Journal::Wal, 7, ownCommit, false},
        {"this connection's rollback", Journal::Rollback, 7, ownRollback, false},
        {"this connection's rollback", Journal::Wal, 7, ownRollback, false},
        {"a setting the read consulted", Journal::Rollback, 7,
         [](const QString&, CDaoDatabase&, TestSettings& settings, zor::dao::KeptRead&) {
             settings.Set(QStringLiteral("Consulted"), 2);
         },
         false},
        {"a setting the read consulted, written as it was", Journal::Rollback, 7,
         [](const QString&, CDaoDatabase&, TestSettings& settings, zor::dao::KeptRead&) {
             settings.Set(QStringLiteral("Consulted"), 1);
         },
         true},
        {"a setting the read did not consult", Journal::Rollback, 7,
         [](const QString&, CDaoDatabase&, TestSettings& settings, zor::dao::KeptRead&) {
             settings.Set(QStringLiteral("Other"), 2);
         },
         true},
        {"a setting consulted as the read went on", Journal::Rollback, 7,
         [](const QString&, CDaoDatabase&, TestSettings& settings, zor::dao::KeptRead& kept) {
             {
                 const zor::dao::KeptRead::Adding further(kept);
                 settings.Get(QStringLiteral("Other"));
             }
             settings.Set(QStringLiteral("Other"), 2);
         },
         false},
    };
    TestSettings settings;
    int no = 0;
    for (const KeptChange& c : changes) {
        const bool wal = c.journal == Journal::Wal;
        const std::string name = std::string(c.what) + (wal ? " (WAL)" : " (rollback journal)");
        const QString path = personsFile(QStringLiteral("kept%1.zorx").arg(++no));
        std::unique_ptr<zortest::WalHolder> holder;
        if (wal) {
            holder = std::make_unique<zortest::WalHolder>(path);
            ASSERT_TRUE(holder->InWal()) << name;
        }
        settings.Set(QStringLiteral("Consulted"), 1);
        settings.Set(QStringLiteral("Other"), 1);
        CDaoDatabase db;
        db.Open(path);
        zor::dao::KeptRead kept;
        const zor::dao::ReadKey key = zor::dao::ReadKey::Of(&db, 7, QStringLiteral("ID"));
        EXPECT_FALSE(kept.IsCurrent(key)) << name << ": nothing kept yet";
        {
            zor::dao::KeptRead::Reading reading(kept, key);
            EXPECT_EQ(nameOf4(path), QStringLiteral("Meier")) << name;
            EXPECT_EQ(settings.Get(QStringLiteral("Consulted")), 1u) << name;
            reading.Keep();
        }
        // A setting read after the read was kept is not its own.
        settings.Get(QStringLiteral("Other"));
        EXPECT_TRUE(kept.IsCurrent(zor::dao::ReadKey::Of(&db, 7, QStringLiteral("ID")))) << name << ": at once";
        c.change(path, db, settings, kept);
        EXPECT_EQ(kept.IsCurrent(zor::dao::ReadKey::Of(&db, c.input, QStringLiteral("ID"))), c.current) << name;
    }
}

// Inside a transaction a reader that follows its own writes row by row (the standings' rows) keeps them across
// its own commits in either journal mode; another connection's commit and a rollback of its own end them.
TEST(KeptRead, OthersCommitsInATransactionMoveTheStampAndOwnCommitsDoNot)
{
    const auto ownCommit = [](const QString&, CDaoDatabase& db) {
        CDaoTransaction trans(db);
        db.GetConnection().Exec(QStringLiteral("UPDATE Persons SET Name = 'Selbst' WHERE ID = 4"));
        trans.Commit();
    };
    const auto otherCommit = [](const QString& path, CDaoDatabase&) {
        daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Neumann' WHERE ID = 4"));
    };
    const auto ownRollback = [](const QString&, CDaoDatabase& db) {
        CDaoTransaction trans(db);
        db.GetConnection().Exec(QStringLiteral("UPDATE Persons SET Name = 'Entwurf' WHERE ID = 4"));
        trans.Rollback();
    };
    const struct
    {
        const char* what;
        Journal journal;
        std::function<void(const QString&, CDaoDatabase&)> change;
        bool current;
    } changes[] = {
        {"this connection's commit", Journal::Rollback, ownCommit, true},
        {"this connection's commit", Journal::Wal, ownCommit, true},
        {"another connection's commit", Journal::Rollback, otherCommit, false},
        {"another connection's commit", Journal::Wal, otherCommit, false},
        {"this connection's rollback", Journal::Rollback, ownRollback, false},
        {"this connection's rollback", Journal::Wal, ownRollback, false},
    };
    int no = 0;
    for (const auto& c : changes) {
        const bool wal = c.journal == Journal::Wal;
        const std::string name = std::string(c.what) + (wal ? " (WAL)" : " (rollback journal)");
        const QString path = personsFile(QStringLiteral("others%1.zorx").arg(++no));
        std::unique_ptr<zortest::WalHolder> holder;
        if (wal) {
            holder = std::make_unique<zortest::WalHolder>(path);
            ASSERT_TRUE(holder->InWal()) << name;
        }
        CDaoDatabase db;
        db.Open(path);
        zor::dao::KeptRead kept;
        {
            CDaoTransaction trans(db);
            kept.Keep(zor::dao::ReadKey::OfOthersInTransaction(db.GetConnection()));
            trans.Commit();
        }
        c.change(path, db);
        CDaoTransaction trans(db);
        EXPECT_EQ(kept.IsCurrent(zor::dao::ReadKey::OfOthersInTransaction(db.GetConnection())), c.current) << name;
        trans.Commit();
    }
}
}  // namespace
