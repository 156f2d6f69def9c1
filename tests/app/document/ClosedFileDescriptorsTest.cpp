// A document that closes lets go of its file: no descriptor of the file or of
// what SQLite keeps beside it ("-wal", "-shm", "-journal") stays open in this
// process, whatever the document did while it was open. Otherwise the file
// commands ("Neu", "Kopieren", "Umbenennen") take a file this program closed
// for one another program still holds.

#include "DocTestUtil.h"

#include "dao/DaoTransaction.h"
#include "dao/FileHolders.h"
#include "support/RawSql.h"
#include "support/OwnDescriptors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <functional>

using namespace zordoctest;

namespace {

using zortest::DescriptorsOf;

struct LifeCase
{
    const char* name;
    // What the document does while it is open.
    std::function<void(CZorDoc& doc, const QString& path)> run;
};

class ClosedFileDescriptorsTest : public DocTest
{};

TEST_F(ClosedFileDescriptorsTest, NoDescriptorOfTheFileStaysAfterTheDocumentCloses)
{
    const LifeCase cases[] = {
        {"opened and closed", [](CZorDoc&, const QString&) {}},
        {"a row written",
         [](CZorDoc& doc, const QString&) {
             AddRow(doc.GetDatabase(), "Clubs",
                    {{"ID", COleVariant(long(1))}, {"Name", COleVariant(QStringLiteral("TTC A"))}});
         }},
        {"a write rolled back",
         [](CZorDoc& doc, const QString&) {
             CDaoTransaction trans(doc.GetDatabase());
             AddRow(doc.GetDatabase(), "Clubs",
                    {{"ID", COleVariant(long(2))}, {"Name", COleVariant(QStringLiteral("TTC B"))}});
         }},
        {"another program wrote the file meanwhile",
         [](CZorDoc& doc, const QString& path) {
             zortest::ExecRaw(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (3, 'TTC C');"));
             doc.GetTourneySet()->Requery();
         }},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(DescriptorsOf(path), QStringList()) << "before the document opens";
        std::unique_ptr<CZorDoc> doc = Open();
        ASSERT_TRUE(doc);
        ASSERT_FALSE(DescriptorsOf(path).isEmpty()) << "an open document holds its file";
        c.run(*doc, path);
        doc.reset();
        EXPECT_EQ(DescriptorsOf(path), QStringList());
        EXPECT_FALSE(zor::dao::IsFileHeld(path)) << "the file is free for the file commands";
    }
}

// Two windows on one file: the second to close lets go of it, also when the
// first closed while the second held the file's locks.
TEST_F(ClosedFileDescriptorsTest, TwoDocumentsOnOneFileLetGoWhenBothClosed)
{
    for (const bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "first closes first" : "second closes first");
        std::unique_ptr<CZorDoc> first = Open();
        std::unique_ptr<CZorDoc> second = Open();
        ASSERT_TRUE(first && second);
        AddRow(first->GetDatabase(), "Clubs",
               {{"ID", COleVariant(long(firstClosesFirst ? 10 : 11))},
                {"Name", COleVariant(firstClosesFirst ? QStringLiteral("TTC Zwei") : QStringLiteral("TTC Drei"))}});
        std::unique_ptr<CZorDoc>& closing = firstClosesFirst ? first : second;
        std::unique_ptr<CZorDoc>& staying = firstClosesFirst ? second : first;
        {
            // The window that stays holds the file's write lock while the other closes.
            CDaoTransaction trans(staying->GetDatabase());
            staying->GetTourneySet()->Requery();
            closing.reset();
        }
        staying.reset();
        EXPECT_EQ(DescriptorsOf(path), QStringList());
    }
}

// Another program that holds the file in WAL mode with a commit of its own
// still in the "-wal", until it is told to end (the file "<signal>.weiter").
ZOR_TEST_CHILD(wal_holder)
{
    const QString path = args.value(0);
    const QString signal = args.value(1);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 2;
    sqlite3_busy_timeout(db, 5000);
    const int rc = sqlite3_exec(db,
                                "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                                "UPDATE Configuration SET TeamKind = TeamKind",
                                nullptr, nullptr, nullptr);
    // Written whole before it appears: the test reads it as soon as it exists.
    QFile ready(signal + QStringLiteral(".bereit.neu"));
    ready.open(QIODevice::WriteOnly);
    ready.write(rc == SQLITE_OK ? QByteArray("ja") : QByteArray(sqlite3_errmsg(db)));
    ready.close();
    QFile::rename(ready.fileName(), signal + QStringLiteral(".bereit"));
    for (int waited = 0; waited < 120000 && !QFileInfo::exists(signal + QStringLiteral(".weiter")); waited += 5)
        QThread::msleep(5);
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 3;
}

bool WaitForFile(const QString& path)
{
    for (int waited = 0; waited < 60000 && !QFileInfo::exists(path); waited += 5)
        QThread::msleep(5);
    return QFileInfo::exists(path);
}

// A file another program holds in WAL mode: this document reads and writes it
// through the log; once it closes, only the other program holds the file.
TEST_F(ClosedFileDescriptorsTest, AFileAnotherProgramHoldsInWalModeIsLetGo)
{
    const QString signal = zortest::TempRoot() + QStringLiteral("/walholder");
    QFile::remove(signal + QStringLiteral(".bereit"));
    QFile::remove(signal + QStringLiteral(".weiter"));
    zortest::ChildProcess other(QStringLiteral("wal_holder"), {path, signal});
    ASSERT_TRUE(WaitForFile(signal + QStringLiteral(".bereit")));
    QFile ready(signal + QStringLiteral(".bereit"));
    ASSERT_TRUE(ready.open(QIODevice::ReadOnly));
    ASSERT_EQ(ready.readAll(), "ja");
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
    {
        std::unique_ptr<CZorDoc> doc = Open();
        ASSERT_TRUE(doc);
        AddRow(doc->GetDatabase(), "Clubs",
               {{"ID", COleVariant(long(20))}, {"Name", COleVariant(QStringLiteral("TTC Wal"))}});
    }
    EXPECT_EQ(DescriptorsOf(path), QStringList());
    EXPECT_TRUE(zor::dao::IsFileHeldElsewhere(path)) << "the other program still holds it";
    QFile go(signal + QStringLiteral(".weiter"));
    go.open(QIODevice::WriteOnly);
    go.close();
    EXPECT_EQ(other.Wait(), 0);
    EXPECT_FALSE(zor::dao::IsFileHeldElsewhere(path));
}

// A document closed while another connection of this process (a copy being
// made, a check) holds a lock on the file: the engine keeps the closed one's
// descriptor until that lock ends, then lets it go.
TEST_F(ClosedFileDescriptorsTest, ADocumentClosedWhileThisProcessReadsTheFileElsewhereLetsGoAfterwards)
{
    std::unique_ptr<CZorDoc> doc = Open();
    ASSERT_TRUE(doc);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Clubs;", nullptr, nullptr, nullptr), SQLITE_OK);
    doc.reset();
    const QStringList whileRead = DescriptorsOf(path);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(DescriptorsOf(path), QStringList()) << "while read: " << whileRead.join(u' ').toStdString();
}

}  // namespace
