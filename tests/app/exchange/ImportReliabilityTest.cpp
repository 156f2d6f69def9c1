// Imports against other instances and sudden ends: two processes importing
// into one file at once keep every row; an import killed in the middle leaves
// all of its rows or none; an import whose every row is refused has failed.

#include "ExchangeTestUtil.h"

#include "dao/DaoConnection.h"
#include "exchange/DelimitedTable.h"
#include "exchange/ExcelTableParam.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <cstdio>
#include <memory>

namespace {

// Name and first name in the first two columns, no headline.
void StorePersonLayout()
{
    CExcelTableParam layout;
    layout.m_nColumns.fill(-1);
    layout.m_nColumns[0] = 0;
    layout.m_nColumns[2] = 1;
    layout.m_nFirstRow = 1;
    layout.m_strSeparator = QStringLiteral(";");
    layout.Save(QStringLiteral("Participants"));
}

// A table of count persons named name, first names 0 ... count - 1.
QString WritePersons(const QString& file, const QString& name, int count)
{
    const QString path = extest::TempFile(file);
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += (name + u';' + QString::number(i) + QStringLiteral("\r\n")).toLatin1();
    extest::WriteBytes(path, bytes);
    return path;
}

long long Count(const QString& path, const QString& criteria)
{
    return zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE ") + criteria);
}

// Ends this process at once (as a crash or a kill would) when the database
// begins its n-th statement that adds a person.
struct KillAtInsert
{
    int left;
    static int callback(unsigned, void* ctx, void*, void* sql)
    {
        auto* self = static_cast<KillAtInsert*>(ctx);
        const char* text = static_cast<const char*>(sql);
        if (text && std::strstr(text, "INSERT INTO") && std::strstr(text, "Persons") && --self->left == 0)
            std::raise(SIGKILL);
        return 0;
    }
};

// The other instance: imports the table into the file through the import
// command (how the program imports), or with the import alone. Arguments:
// file, table, "command" or "direct", and the insert to die at (0: none).
// Exit code 0 when the import succeeded without a message.
ZOR_TEST_CHILD(delimited_import)
{
    zortest::ScriptedUiPort ui;
    CExchangeDocument doc;
    if (!doc.OpenDatabase(args.value(0)))
        return 10;
    KillAtInsert kill{args.value(3).toInt()};
    if (kill.left > 0)
        sqlite3_trace_v2(doc.GetDatabase()->GetConnection().Handle(), SQLITE_TRACE_STMT, &KillAtInsert::callback,
                         &kill);
    extest::TestHost host(&doc);
    CDelimitedTable table(&doc, host);
    const int result = args.value(2) == QStringLiteral("command")
                           ? table.ImportTable(CDelimitedTable::Participants, args.value(1))
                           : table.ImportParticipants(args.value(1));
    doc.CloseDatabase();
    for (const QString& text : ui.Texts())
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    if (result != 1)
        return 1;
    return ui.Texts().isEmpty() ? 0 : 2;
}

class ImportReliabilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        StorePersonLayout();
        path = extest::MakeFile(QStringLiteral("Gemeinsam.zorx"), 4);
    }
    void TearDown() override { zortest::ResetSettings(); }

    QString path;
};

// Both instances import 3,000 persons of their own into one file at the same
// time, as one computer (the same identifier block): both imports complete,
// every row is there once.
TEST_F(ImportReliabilityTest, TwoInstancesImportingAtOnceKeepEveryRow)
{
    constexpr int kRows = 3000;
    const QString first = WritePersons(QStringLiteral("erste.csv"), QStringLiteral("Erste"), kRows);
    const QString second = WritePersons(QStringLiteral("zweite.csv"), QStringLiteral("Zweite"), kRows);
    zortest::ChildProcess a(QStringLiteral("delimited_import"), {path, first, QStringLiteral("command"), "0"});
    zortest::ChildProcess b(QStringLiteral("delimited_import"), {path, second, QStringLiteral("command"), "0"});
    EXPECT_EQ(a.Wait(), 0) << a.Output().toStdString();
    EXPECT_EQ(b.Wait(), 0) << b.Output().toStdString();
    EXPECT_EQ(Count(path, QStringLiteral("Name = 'Erste'")), kRows);
    EXPECT_EQ(Count(path, QStringLiteral("Name = 'Zweite'")), kRows);
    EXPECT_EQ(zortest::QueryRawInt(path, QStringLiteral("SELECT COUNT(DISTINCT Name || '/' || PreName) FROM Persons")),
              2 * kRows);
}

struct KillCase
{
    const char* how;  // "command" or "direct"
    int insert;       // the person insert the import dies at
};

class KilledImportTest : public ImportReliabilityTest, public ::testing::WithParamInterface<KillCase>
{};

// Killed anywhere before its end, an import leaves none of its rows; the file
// opens and takes the same import whole afterwards.
TEST_P(KilledImportTest, LeavesAllOrNothing)
{
    constexpr int kRows = 6000;
    const KillCase& c = GetParam();
    const QString rows = WritePersons(QStringLiteral("abbruch.csv"), QStringLiteral("Abbruch"), kRows);
    zortest::ChildProcess killed(QStringLiteral("delimited_import"),
                                 {path, rows, QString::fromLatin1(c.how), QString::number(c.insert)});
    EXPECT_EQ(killed.Wait(), -1) << "the child was to die: " << killed.Output().toStdString();
    EXPECT_EQ(Count(path, QStringLiteral("1 = 1")), 0);

    zortest::ChildProcess again(QStringLiteral("delimited_import"), {path, rows, QString::fromLatin1(c.how), "0"});
    EXPECT_EQ(again.Wait(), 0) << again.Output().toStdString();
    EXPECT_EQ(Count(path, QStringLiteral("Name = 'Abbruch'")), kRows);
}

INSTANTIATE_TEST_SUITE_P(Points, KilledImportTest,
                         ::testing::Values(KillCase{"command", 1}, KillCase{"command", 1500}, KillCase{"command", 4500},
                                           KillCase{"command", 6000}, KillCase{"direct", 1}, KillCase{"direct", 1500},
                                           KillCase{"direct", 4500}, KillCase{"direct", 6000}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                             return std::string(info.param.how) + "_at_" + std::to_string(info.param.insert);
                         });

// Every row refused (here: a newer program's file, opened read-only): the
// import fails and the notes name each row's cause.
TEST_F(ImportReliabilityTest, AnImportWhoseEveryRowIsRefusedHasFailed)
{
    zortest::ScriptedUiPort ui;
    zortest::ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '99.0.0.0', 4"
                                          " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                          "UPDATE Configuration SET Version = '99.0.0.0';"));
    {
        CExchangeDocument doc;
        ui.ExpectBox(zortest::Expect::Text("neueren Version"));
        ASSERT_TRUE(doc.OpenDatabase(path));
        EXPECT_TRUE(doc.IsReadOnly());
        extest::TestHost host(&doc);
        CDelimitedTable table(&doc, host);
        const QString rows = WritePersons(QStringLiteral("nur-lesen.csv"), QStringLiteral("Gesperrt"), 3);
        ui.ExpectBox(zortest::Expect::Text("Keine der 3 Zeilen"));
        EXPECT_EQ(table.ImportTable(CDelimitedTable::Participants, rows), 0);
        ASSERT_EQ(ui.Texts().size(), 2);
        for (const char* line : {"Zeile 1", "Zeile 2", "Zeile 3", "neueren Version"})
            EXPECT_TRUE(ui.Texts()[1].contains(QString::fromUtf8(line))) << line << ": " << ui.Texts()[1].toStdString();
        EXPECT_TRUE(host.steps.isEmpty()) << host.steps.join(',').toStdString();
        doc.CloseDatabase();
    }
    EXPECT_EQ(Count(path, QStringLiteral("1 = 1")), 0);
}

}  // namespace
