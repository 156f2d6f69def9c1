// Another computer imports a large participants' table while a result is
// typed here. The import reads the table and the file without the file's
// write lock and holds the lock only while it writes, so the result is
// stored at once; the import, which finds the file changed meanwhile, reads
// it again and still adds every row once.

#include "ExchangeTestUtil.h"

#include "app/progress/ProgressTestUtil.h"
#include "dao/DaoConnection.h"
#include "dao/DaoException.h"
#include "exchange/DelimitedTable.h"
#include "exchange/ExcelTableParam.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/TypedWrite.h"
#include "games/CurrentListEdits.h"
#include "support/GroupOfThree.h"
#include "support/ScriptedUiPort.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kImportRows = 20000;

// Stops the import at its n-th read (or insert) of [Persons] until the go
// file appears (a slow disk or a large file, made certain): ready file first.
struct PauseAt
{
    const char* statement;  // "SELECT" or "INSERT"
    int left;
    QString go;
    static int callback(unsigned, void* ctx, void*, void* sql)
    {
        auto* self = static_cast<PauseAt*>(ctx);
        const char* text = static_cast<const char*>(sql);
        if (text && std::strncmp(text, self->statement, 6) == 0 && std::strstr(text, "Persons") && --self->left == 0) {
            QFile(self->go + QStringLiteral(".ready")).open(QIODevice::WriteOnly);
            zortest::WaitForFile(self->go);
        }
        return 0;
    }
};

// The other computer: imports the participants' table (first names 0 ...
// count - 1, last name "Import") through the import command, stopping at
// its 500th read or write of [Persons]. Arguments: file, table, go file,
// "read" or "write". Exit code 0 when it succeeded without a message.
ZOR_TEST_CHILD(import_beside_results)
{
    zortest::ScriptedUiPort ui;
    CExchangeDocument doc;
    if (!doc.OpenDatabase(args.value(0)))
        return 10;
    PauseAt pause{args.value(3) == QStringLiteral("write") ? "INSERT" : "SELECT", 500, args.value(2)};
    sqlite3_trace_v2(doc.GetDatabase()->GetConnection().Handle(), SQLITE_TRACE_STMT, &PauseAt::callback, &pause);
    extest::TestHost host(&doc);
    CDelimitedTable table(&doc, host);
    const int result = table.ImportTable(CDelimitedTable::Participants, args.value(1));
    doc.CloseDatabase();
    for (const QString& text : ui.Texts())
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    if (result != 1)
        return 1;
    return ui.Texts().isEmpty() ? 0 : 2;
}

class ImportBesideResults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        CExcelTableParam layout;
        layout.m_nColumns.fill(-1);
        layout.m_nColumns[0] = 0;
        layout.m_nColumns[2] = 1;
        layout.m_nFirstRow = 1;
        layout.m_strSeparator = QStringLiteral(";");
        layout.Save(QStringLiteral("Participants"));
        file = std::make_unique<progresstest::ProgressFile>(QStringLiteral("Nebeneinander"), TOURNEY_KIND_INDIVIDUAL,
                                                            QString::fromUtf8(zortest::kGroupOfThreeSql));
        rows = extest::TempFile(QStringLiteral("gross.csv"));
        QByteArray bytes;
        for (int i = 0; i < kImportRows; ++i)
            bytes += "Import;" + QByteArray::number(i) + "\r\n";
        extest::WriteBytes(rows, bytes);
        go = zortest::TempRoot() + QStringLiteral("/import.go");
        for (const QString& f : {go, go + QStringLiteral(".ready")})
            QFile::remove(f);
    }
    void TearDown() override
    {
        QFile(go).open(QIODevice::WriteOnly);
        file.reset();
        zortest::ResetSettings();
    }
    // Starts the other computer's import and waits until it stands at the pause.
    std::unique_ptr<zortest::ChildProcess> startImport(const char* pauseAt)
    {
        auto importer = std::make_unique<zortest::ChildProcess>(
            QStringLiteral("import_beside_results"),
            QStringList{file->Doc().GetDatabasePath(), rows, go, QString::fromLatin1(pauseAt)});
        EXPECT_TRUE(zortest::WaitForFile(go + QStringLiteral(".ready"))) << importer->Output().toStdString();
        return importer;
    }
    void expectAllImported(zortest::ChildProcess& importer)
    {
        QFile(go).open(QIODevice::WriteOnly);
        EXPECT_EQ(importer.Wait(), 0) << importer.Output().toStdString();
        EXPECT_EQ(file->Int(QStringLiteral("SELECT COUNT(*) FROM Persons WHERE Name = 'Import'")), kImportRows);
        EXPECT_EQ(file->Int(QStringLiteral("SELECT COUNT(DISTINCT PreName) FROM Persons WHERE Name = 'Import'")),
                  kImportRows);
    }

    std::unique_ptr<progresstest::ProgressFile> file;
    QString rows;
    QString go;
};

TEST_F(ImportBesideResults, AResultTypedWhileAnotherComputerImportsIsStored)
{
    auto importer = startImport("read");
    // The import is reading its 500th row: the result goes in now, without a question.
    CCurrentListEdits::Edit stored = CCurrentListEdits::Edit::Refused;
    {
        zortest::ScriptedUiPort ui;
        try {
            stored = CCurrentListEdits(&file->Doc())
                         .EnterResult(2001, QStringLiteral("3:1"),
                                      {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("5:11"),
                                       QStringLiteral("11:9")});
        } catch (const CDaoException& e) {
            ADD_FAILURE() << "the result was lost: engine error " << e.GetEngineError();
        }
    }
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(stored, CCurrentListEdits::Edit::Stored);
    EXPECT_EQ(file->Game(2001, QStringLiteral("ResultWon || ':' || ResultLost")), QStringLiteral("3:1"));
    EXPECT_EQ(file->Int(QStringLiteral("SELECT COUNT(*) FROM Tables WHERE MatchID IS NOT NULL")), 0);
    // The import found the file changed after its reading, read it again and wrote every row once.
    expectAllImported(*importer);
}

// Opening the file while the other computer writes its import: the engine's
// error on the lock is shown and the file is not opened (no question); once
// the import is done it opens.
TEST_F(ImportBesideResults, OpeningWhileAnotherComputerWritesItsImportShowsTheEngineError)
{
    auto importer = startImport("write");
    zortest::ScriptedUiPort ui;
    ui.ExpectBox(zortest::Expect());
    {
        CExchangeDocument doc;
        EXPECT_FALSE(doc.OpenDatabase(file->Doc().GetDatabasePath()));
    }
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());
    ASSERT_EQ(ui.Boxes().size(), 1);
    expectAllImported(*importer);
    CExchangeDocument doc;
    EXPECT_TRUE(doc.OpenDatabase(file->Doc().GetDatabasePath()));
    EXPECT_EQ(ui.Boxes().size(), 1);
    doc.CloseDatabase();
}

}  // namespace
