// The schema a connection keeps: a record set opened on a file nobody changed
// asks nothing about the schema (no statement beside its own), and the next
// open after any change of the schema shows it, whoever made it and however:
// another connection (a column added by a newer program, an upgrade), in the
// rollback-journal mode the program sets and in the WAL mode another program
// may keep the file in; this connection inside its transaction, through the
// layer's statements or raw SQL on its handle, prepared before it runs, and
// rolled back.

#include "DaoTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"

#include <sqlite3.h>

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

QString schemaPersonsFile(const QString& name)
{
    const QString path = daotest::NewDbPath(name);
    QFile::remove(path);
    daotest::ExecRaw(path, QStringLiteral("CREATE TABLE Persons (ID LONG, Name TEXT(30) COLLATE ZORTEXT);"
                                          "CREATE UNIQUE INDEX Persons_PrimaryKey ON Persons (ID);"
                                          "INSERT INTO Persons VALUES (1, 'Adler'), (2, 'Becker');"));
    return path;
}

// The statements that read the schema's version while it runs.
struct SchemaQuestions
{
    explicit SchemaQuestions(CDaoDatabase& db) : handle(db.GetConnection().Handle())
    {
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &SchemaQuestions::seen, this);
    }
    ~SchemaQuestions() { sqlite3_trace_v2(handle, 0, nullptr, nullptr); }
    SchemaQuestions(const SchemaQuestions&) = delete;
    SchemaQuestions& operator=(const SchemaQuestions&) = delete;
    static int seen(unsigned, void* self, void*, void* sql)
    {
        if (std::strncmp(static_cast<const char*>(sql), "PRAGMA schema_version", 21) == 0)
            ++static_cast<SchemaQuestions*>(self)->count;
        return 0;
    }
    sqlite3* handle;
    int count = 0;
};

// The fields a set over the table shows, and whether its open asked for the schema's version.
std::pair<int, bool> openPersons(CDaoDatabase& db)
{
    SchemaQuestions questions(db);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    return {rs.GetFieldCount(), questions.count > 0};
}

void rawOnHandle(CDaoDatabase& db, const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db.GetConnection().Handle(), sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

enum class SchemaJournal { Rollback, Wal };

struct SchemaChange
{
    const char* what;
    SchemaJournal journal;
    // Done between two opens; a transaction of this connection it begins stays open for the second.
    std::function<void(const QString& path, CDaoDatabase& db, std::unique_ptr<CDaoTransaction>& trans)> change;
    int fields;  // what the next open shows
    bool asks;   // whether it reads the schema's version
};

void addRatingElsewhere(const QString& path, CDaoDatabase&, std::unique_ptr<CDaoTransaction>&)
{
    daotest::ExecRaw(path, QStringLiteral("ALTER TABLE Persons ADD COLUMN Rating LONG"));
}

}  // namespace

TEST(SchemaCheck, AnUnchangedFileIsAskedNothingAndEveryChangeOfTheSchemaIsSeen)
{
    const auto nothing = [](const QString&, CDaoDatabase&, std::unique_ptr<CDaoTransaction>&) {};
    const SchemaChange changes[] = {
        {"nothing", SchemaJournal::Rollback, nothing, 2, false},
        {"nothing", SchemaJournal::Wal, nothing, 2, false},
        {"a set of another table opened", SchemaJournal::Rollback,
         [](const QString&, CDaoDatabase& db, auto&) {
             CDaoRecordset rs(&db);
             rs.Open(dbOpenSnapshot, QStringLiteral("SELECT count(*) FROM Persons"));
         },
         2, false},
        {"another connection adds a column", SchemaJournal::Rollback, addRatingElsewhere, 3, true},
        {"another connection adds a column", SchemaJournal::Wal, addRatingElsewhere, 3, true},
        {"another connection makes the table anew", SchemaJournal::Rollback,
         [](const QString& path, CDaoDatabase&, auto&) {
             daotest::ExecRaw(path, QStringLiteral("DROP TABLE Persons; CREATE TABLE Persons (ID LONG, Name "
                                                   "TEXT(30), Club TEXT(30), Rating LONG);"));
         },
         4, true},
        {"another connection writes a row", SchemaJournal::Rollback,
         [](const QString& path, CDaoDatabase&, auto&) {
             daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Neumann' WHERE ID = 2"));
         },
         2, true},
        {"another connection writes a row", SchemaJournal::Wal,
         [](const QString& path, CDaoDatabase&, auto&) {
             daotest::ExecRaw(path, QStringLiteral("UPDATE Persons SET Name = 'Neumann' WHERE ID = 2"));
         },
         2, true},
        {"this connection adds a column by raw SQL in its transaction", SchemaJournal::Rollback,
         [](const QString&, CDaoDatabase& db, std::unique_ptr<CDaoTransaction>& trans) {
             trans = std::make_unique<CDaoTransaction>(db);
             rawOnHandle(db, "ALTER TABLE Persons ADD COLUMN Rating LONG");
         },
         3, true},
        {"this connection adds a column by raw SQL in its transaction", SchemaJournal::Wal,
         [](const QString&, CDaoDatabase& db, std::unique_ptr<CDaoTransaction>& trans) {
             trans = std::make_unique<CDaoTransaction>(db);
             rawOnHandle(db, "ALTER TABLE Persons ADD COLUMN Rating LONG");
         },
         3, true},
        {"this connection's statement prepared, a set opened, then run", SchemaJournal::Rollback,
         [](const QString&, CDaoDatabase& db, std::unique_ptr<CDaoTransaction>& trans) {
             trans = std::make_unique<CDaoTransaction>(db);
             zor::dao::Statement add =
                 db.GetConnection().Prepare(QStringLiteral("ALTER TABLE Persons ADD COLUMN Rating LONG"));
             EXPECT_EQ(openPersons(db).first, 2);
             add.Step();
         },
         3, true},
        {"this connection's column rolled back by raw SQL", SchemaJournal::Rollback,
         [](const QString&, CDaoDatabase& db, auto&) {
             rawOnHandle(db, "BEGIN IMMEDIATE; ALTER TABLE Persons ADD COLUMN Rating LONG");
             EXPECT_EQ(openPersons(db).first, 3);
             rawOnHandle(db, "ROLLBACK");
         },
         2, true},
        {"this connection's column rolled back to a savepoint by raw SQL", SchemaJournal::Rollback,
         [](const QString&, CDaoDatabase& db, std::unique_ptr<CDaoTransaction>& trans) {
             trans = std::make_unique<CDaoTransaction>(db);
             rawOnHandle(db, "SAVEPOINT raw; ALTER TABLE Persons ADD COLUMN Rating LONG");
             EXPECT_EQ(openPersons(db).first, 3);
             rawOnHandle(db, "ROLLBACK TO raw; RELEASE raw");
         },
         2, true},
    };
    int no = 0;
    for (const SchemaChange& c : changes) {
        const bool wal = c.journal == SchemaJournal::Wal;
        const std::string name = std::string(c.what) + (wal ? " (WAL)" : " (rollback journal)");
        const QString path = schemaPersonsFile(QStringLiteral("schema%1.zorx").arg(++no));
        std::unique_ptr<zortest::WalHolder> holder;
        if (wal) {
            holder = std::make_unique<zortest::WalHolder>(path);
            ASSERT_TRUE(holder->InWal()) << name;
        }
        CDaoDatabase db;
        db.Open(path);
        EXPECT_EQ(openPersons(db).first, 2) << name << ": the first open";
        EXPECT_EQ(openPersons(db), std::make_pair(2, false)) << name << ": opened again at once";
        std::unique_ptr<CDaoTransaction> trans;
        c.change(path, db, trans);
        EXPECT_EQ(openPersons(db), std::make_pair(c.fields, c.asks)) << name;
        EXPECT_EQ(openPersons(db), std::make_pair(c.fields, false)) << name << ": opened again at once";
        if (trans)
            trans->Rollback();
        db.Close();
    }
}
