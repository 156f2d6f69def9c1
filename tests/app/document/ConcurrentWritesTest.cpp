// Two program instances writing one file at once: one adds persons in a loop
// while this one builds teams, imports a table of persons and restores a
// backup. Every person the other reports committed is there (unless the
// restore, by what it does, took the file back to before it), every
// operation here happens whole, and no conflict that waiting resolves shows
// a message.

#include "DocTestUtil.h"

#include "document/Backup.h"
#include "document/Restore.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "exchange/DelimitedTable.h"
#include "exchange/ExcelTableParam.h"
#include "app/exchange/ExchangeTestUtil.h"
#include "support/RawSql.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/RecordsetDocument.h"
#include "document/TeamBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>
#include <QThread>

using namespace zordoctest;

namespace {

constexpr long kFirstWriterID = 500000;  // computer 5's block: apart from this instance's
constexpr int kMaxWrites = 20000;
constexpr int kReadyAfter = 20;
constexpr int kImported = 300;
constexpr long kClass = 1;
constexpr long kCompetition = 100;

class WriterDocument : public IRecordsetDocument
{
public:
    WriterDocument(CDaoDatabase* db, const QString& path) : m_db(db), m_path(path) {}
    CDaoDatabase* GetDatabase() const override { return m_db; }
    QString GetDatabasePath() const override { return m_path; }
    int GetTourneyKind() const override { return 3; }

private:
    CDaoDatabase* m_db;
    QString m_path;
};

bool waitFor(const QString& file)
{
    for (int i = 0; i < 3000 && !QFileInfo::exists(file); ++i)
        QThread::msleep(10);
    return QFileInfo::exists(file);
}

QList<long> committedIDs(const QString& log)
{
    QList<long> ids;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return ids;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty())
            ids << line.toLong();
    return ids;
}

}  // namespace

// The other instance: one person per transaction, the ID written to the log
// once committed, until the stop file appears. Exit code: the number of
// writes that failed.
ZOR_TEST_CHILD(concurrent_person_writer)
{
    const QString path = args.value(0);
    const QString log = args.value(1);
    const QString stop = args.value(2);
    CDaoDatabase db;
    db.Open(path);
    WriterDocument doc(&db, path);
    CPersonsSet persons(&doc, &db);
    persons.Open();
    QFile out(log);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return 100;
    int failed = 0;
    for (int i = 0; i < kMaxWrites && !QFileInfo::exists(stop); ++i) {
        const long id = kFirstWriterID + i;
        try {
            CDaoTransaction::RunWithRetries(&db, [&](CDaoTransaction&) {
                persons.AddNew();
                persons.m_ID = id;
                persons.m_Name = QStringLiteral("Schreiber");
                persons.m_PreName = QString::number(i);
                try {
                    persons.Update();
                } catch (const CDaoException&) {
                    persons.CancelUpdate();
                    throw;
                }
            });
            out.write(QByteArray::number(qlonglong(id)) + '\n');
            out.flush();
        } catch (const CDaoException& e) {
            std::fprintf(stderr, "write %ld: %s\n", id, e.what());
            ++failed;
        }
        QThread::usleep(500);  // another instance writes often, not without a pause
        if (i == kReadyAfter)
            QFile(stop + QStringLiteral(".ready")).open(QIODevice::WriteOnly);
    }
    return failed;
}

class ConcurrentWritesTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = Open();
        ASSERT_TRUE(doc);
        db = doc->GetDatabase();
        SetConfig(*doc, {{"TourneyKind", COleVariant(3L)}, {"TeamKind", COleVariant(0L)}});
        doc->SetTourneyKind(3);
        AddRow(db, "Classes", {{"ID", COleVariant(kClass)}, {"Name", COleVariant("Herren")}});
        AddRow(db, "Competitions",
               {{"ID", COleVariant(kCompetition)},
                {"Name", COleVariant("Herren Mannschaft")},
                {"ClassID", COleVariant(kClass)},
                {"CompType", COleVariant(short(3))},
                {"TeamPlaySystem", COleVariant(short(0))}});
        for (long club = 1; club <= 20; ++club) {
            AddRow(db, "Clubs",
                   {{"ID", COleVariant(club)}, {"Name", COleVariant(QStringLiteral("Verein %1").arg(club))}});
            for (long p = 0; p < 9; ++p)
                AddRow(db, "Persons",
                       {{"ID", COleVariant(club * 100 + p)},
                        {"Name", COleVariant(QStringLiteral("Spieler"))},
                        {"PreName", COleVariant(QString::number(club * 100 + p))},
                        {"ClubID", COleVariant(club)},
                        {"ClassID", COleVariant(kClass)},
                        {"TTRValue", COleVariant(short(1500 - p))},
                        {"Sex", COleVariant(short(1))},
                        {"Announced", COleVariant(short(-1), VT_BOOL)}});
        }
        quiet = zortest::TempRoot() + QStringLiteral("/quiet.zorx");
        QFile::remove(quiet);
        ASSERT_TRUE(QFile::copy(path, quiet));
        {
            std::unique_ptr<CZorDoc> other = Open(quiet);
            ASSERT_TRUE(other);
            ASSERT_TRUE(BuildTeams(*other));
        }
        expectedTeams = Teams(quiet);
        ASSERT_FALSE(expectedTeams.isEmpty());
        QString last;
        ASSERT_EQ(CBackup::CreateBackup(path, true, true, last), 1);
        backup = last;
        // Name and first name in the first two columns, no headline.
        CExcelTableParam layout;
        layout.m_nColumns.fill(-1);
        layout.m_nColumns[0] = 0;
        layout.m_nColumns[2] = 1;
        layout.m_nFirstRow = 1;
        layout.m_strSeparator = QStringLiteral(";");
        layout.Save(QStringLiteral("Participants"));
        table = zortest::TempRoot() + QStringLiteral("/import.csv");
        QFile t(table);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int i = 0; i < kImported; ++i)
            t.write(QStringLiteral("Importiert;%1\r\n").arg(i).toLatin1());
    }
    void TearDown() override
    {
        doc.reset();
        QFile::remove(quiet);
        DocTest::TearDown();
    }

    bool BuildTeams(CZorDoc& on)
    {
        CCompetitionsSet comp(&on, on.GetDatabase());
        comp.m_strFilter = QStringLiteral("ID = %1").arg(kCompetition);
        comp.Open();
        return CTeamBuilder(&on).BuildTeams(comp);
    }
    static QString Teams(const QString& file)
    {
        return zortest::QueryRawText(file, QStringLiteral("SELECT group_concat(Name, '|') FROM "
                                                          "(SELECT Name FROM Teams ORDER BY Name)"));
    }
    long long Count(const QString& criteria)
    {
        return zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(criteria));
    }

    std::unique_ptr<CZorDoc> doc;
    CDaoDatabase* db = nullptr;
    QString backup;
    QString table;
    QString quiet;
    QString expectedTeams;
};

TEST_F(ConcurrentWritesTest, NothingIsLostAndNoConflictIsShown)
{
    const QString log = zortest::TempRoot() + QStringLiteral("/writer.log");
    const QString stop = zortest::TempRoot() + QStringLiteral("/writer.stop");
    for (const QString& f : {log, stop, stop + QStringLiteral(".ready")})
        QFile::remove(f);
    zortest::ChildProcess writer(QStringLiteral("concurrent_person_writer"), {path, log, stop});
    ASSERT_TRUE(waitFor(stop + QStringLiteral(".ready"))) << writer.Output().toStdString();

    // Team building: the same teams as on a copy nobody else writes to.
    ASSERT_TRUE(BuildTeams(*doc));
    EXPECT_EQ(Teams(path), expectedTeams);

    // The import: all rows or none.
    {
        extest::TestHost host(doc.get());
        CDelimitedTable import(doc.get(), host);
        ASSERT_EQ(import.ImportParticipants(table), 1);
    }
    EXPECT_EQ(Count(QStringLiteral("Persons WHERE Name = 'Importiert'")), kImported);

    // The restore: the backup's state; the other's persons committed before it are gone with it.
    ASSERT_TRUE(CRestore::RestoreFromDatabase(doc.get(), backup));
    EXPECT_EQ(Count(QStringLiteral("Teams")), 0);
    EXPECT_EQ(Count(QStringLiteral("Persons WHERE Name = 'Importiert'")), 0);
    EXPECT_EQ(Count(QStringLiteral("Persons WHERE Name = 'Spieler'")), 180);

    // Some more writes of the other after the restore, then stop.
    const qsizetype afterRestore = committedIDs(log).size();
    for (int i = 0; i < 3000 && committedIDs(log).size() < afterRestore + 10; ++i)
        QThread::msleep(5);
    QFile(stop).open(QIODevice::WriteOnly);
    EXPECT_EQ(writer.Wait(), 0) << writer.Output().toStdString();

    const QList<long> committed = committedIDs(log);
    ASSERT_GT(committed.size(), kReadyAfter);
    QSet<long> inFile;
    {
        CDaoDatabase check;
        check.Open(path);
        CDaoRecordset rs(&check);
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM Persons WHERE Name = 'Schreiber'"));
        for (; !rs.IsEOF(); rs.MoveNext())
            inFile.insert(rs.GetFieldValue(QStringLiteral("ID")).ToLong());
    }
    // The restore took away a beginning of the committed persons, the rest are all there.
    qsizetype firstKept = 0;
    while (firstKept < committed.size() && !inFile.contains(committed[firstKept]))
        ++firstKept;
    EXPECT_LT(firstKept, committed.size());
    for (qsizetype i = firstKept; i < committed.size(); ++i)
        EXPECT_TRUE(inFile.contains(committed[i])) << committed[i];
    EXPECT_EQ(inFile.size(), committed.size() - firstKept);  // nothing that was not reported
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
}
