// The import command: backup, one transaction, rollback and restore on
// failure, and the update hints of the import sent once after the commit.

#include "ExchangeTestUtil.h"

#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/DaoTransaction.h"
#include "exchange/ImportCommand.h"
#include "foundation/vocab/UpdateHints.h"
#include "support/ScriptedUiPort.h"
#include "ui/View.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace {

class CountingView : public CView
{
public:
    void OnUpdate(CViewBase*, long hint, CObject*) override { hints << hint; }
    QList<long> hints;
};

class ImportCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = extest::MakeFile(QStringLiteral("Import.zorx"), 4);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        doc->AddView(&view);
        host = std::make_unique<extest::TestHost>(doc.get());
    }
    void TearDown() override { doc->CloseDatabase(); }
    // Writes one club and announces it (and the classes) as an import would.
    void WriteClub(const char* name)
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("ID"), COleVariant(long(rs.GetRecordCount() + 1)));
        rs.SetFieldValue(QStringLiteral("Name"), COleVariant(name));
        rs.Update();
        doc->AnnounceChange(hint::Clubs);
        doc->AnnounceChange(hint::Participants);
    }
    int Clubs()
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [Clubs]"));
        return int(rs.GetRecordCount());
    }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    CountingView view;
    std::unique_ptr<extest::TestHost> host;
    zortest::ScriptedUiPort ui;
};

TEST_F(ImportCommandTest, ASuccessfulImportIsCommittedAndAnnouncedOnce)
{
    ui.ExpectBox(zortest::Expect::Text("Zeile 2: Hinweis"));
    CImportCommand command(doc.get(), *host);
    const int result = command.Run([&](QStringList& notes) {
        WriteClub("TTC Adorf");
        WriteClub("TSV Bdorf");
        EXPECT_TRUE(view.hints.isEmpty()) << "no view hears of the import before its commit";
        notes << "Zeile 2: Hinweis";
        return 1;
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Clubs(), 2);
    EXPECT_EQ(host->steps, QStringList{"backup"});
    EXPECT_EQ(view.hints, QList<long>{hint::Clubs | hint::Participants});
    ASSERT_EQ(ui.Texts().size(), 1);
    EXPECT_TRUE(ui.Texts()[0].contains("Zeile 2: Hinweis"));
}

// How an import fails, and whether the command restores the backup for it.
int refused()
{
    return 0;
}

int databaseError()
{
    throw CDaoException(3022, QStringLiteral("doppelt"));
}

struct FailureCase
{
    const char* what;
    CImportCommand::Backup backup;
    int (*failure)();   // after the import has written a club
    QStringList steps;  // of the host
    int messages;       // message boxes shown
};

class ImportCommandFailureTest : public ImportCommandTest, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(ImportCommandFailureTest, AFailedImportLeavesTheFileAsItWas)
{
    const FailureCase& c = GetParam();
    if (c.failure == databaseError)
        ui.ExpectBox(zortest::Expect::Text("doppelt"));
    if (c.backup == CImportCommand::Backup::RestoreOnFailure)
        ui.ExpectBox(zortest::Expect::Text("Das Importieren wurde abgebrochen."));
    CImportCommand command(doc.get(), *host, c.backup);
    const int result = command.Run([&](QStringList& notes) {
        WriteClub("TTC Adorf");
        notes << "Zeile 2: Hinweis";
        return c.failure();
    });
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(Clubs(), 0) << c.what;
    EXPECT_TRUE(view.hints.isEmpty()) << c.what;
    EXPECT_EQ(host->steps, c.steps) << c.what;
    EXPECT_EQ(ui.Texts().size(), c.messages) << c.what;
    if (c.backup == CImportCommand::Backup::RestoreOnFailure) {
        EXPECT_TRUE(ui.Texts().last().startsWith("Das Importieren wurde abgebrochen.")) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCommandFailureTest,
    ::testing::Values(
        FailureCase{
            "refused, with backup", CImportCommand::Backup::RestoreOnFailure, refused, {"backup", "restore"}, 1},
        FailureCase{"refused, without backup", CImportCommand::Backup::None, refused, {}, 0},
        FailureCase{"database error, with backup",
                    CImportCommand::Backup::RestoreOnFailure,
                    databaseError,
                    {"backup", "restore"},
                    2},
        FailureCase{"database error, without backup", CImportCommand::Backup::None, databaseError, {}, 1}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
        QString name = QString::fromUtf8(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

// After a failure the rollback has undone the import: the backup is restored
// only when it is this import's, and over other instances' work only when the
// user agrees.
TEST_F(ImportCommandTest, AFailedImportRestoresOnlyItsOwnBackupOverNobodysWork)
{
    struct Case
    {
        const char* what;
        bool importBackup;  // a backup was made for this import
        bool otherWrites;   // another instance stores a club after the backup
        int answer;         // to the question (0: none asked)
        const char* message;
        QStringList steps;
        int clubs;  // afterwards (restores are only recorded)
    };
    const Case cases[] = {
        {"own backup, nobody else wrote", true, false, 0, "wird wieder eingespielt", {"backup", "restore"}, 0},
        {"own backup, others wrote, kept", true, true, IDNO, "andere Programme", {"backup"}, 1},
        {"own backup, others wrote, restored", true, true, IDYES, "andere Programme", {"backup", "restore"}, 1},
        {"no backup for this import", false, false, 0, "keine Sicherung angelegt", {"backup"}, 0},
        {"no backup for this import, others wrote", false, true, 0, "keine Sicherung angelegt", {"backup"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ui.Clear();
        host->importBackup = c.importBackup;
        if (c.otherWrites)
            host->afterBackup = [&] {
                CDaoDatabase other;
                other.Open(path);
                CDaoRecordset rs(&other);
                rs.Open(dbOpenDynaset, QStringLiteral("[Clubs]"));
                rs.AddNew();
                rs.SetFieldValue(QStringLiteral("ID"), COleVariant(200001L));
                rs.SetFieldValue(QStringLiteral("Name"), COleVariant("Andere Instanz"));
                rs.Update();
            };
        if (c.answer)
            ui.Answer(c.answer, zortest::Expect::Text(c.message));
        else
            ui.ExpectBox(zortest::Expect::Text(c.message));
        CImportCommand command(doc.get(), *host);
        EXPECT_EQ(command.Run([&](QStringList&) {
            WriteClub("TTC Adorf");
            return 0;
        }),
                  0);
        EXPECT_EQ(host->steps, c.steps);
        EXPECT_EQ(Clubs(), c.clubs);
        EXPECT_EQ(ui.Texts().size(), 1);
    }
}

// A lock met inside the import (another instance got in between) rolls it
// back and runs it again from the start, with fresh notes.
TEST_F(ImportCommandTest, AnImportThatMetALockRunsAgain)
{
    ui.ExpectBox(zortest::Expect::Text("Lauf 2"));
    int runs = 0;
    CImportCommand command(doc.get(), *host, CImportCommand::Backup::None);
    EXPECT_EQ(command.Run([&](QStringList& notes) {
        ++runs;
        notes << QStringLiteral("Lauf %1").arg(runs);
        WriteClub(runs == 1 ? "TTC Erster" : "TTC Zweiter");
        if (runs == 1)
            throw CDaoException(zor::dao::errLocked, QStringLiteral("gesperrt"));
        return 1;
    }),
              1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Clubs(), 1);
    ASSERT_EQ(ui.Texts().size(), 1);
    EXPECT_FALSE(ui.Texts()[0].contains("Lauf 1"));
}

// Another instance holds the write lock longer than the import waits: the
// engine's error is shown, no question asked, and nothing is imported.
TEST_F(ImportCommandTest, AnImportWaitsForAnotherInstanceAndShowsTheEngineErrorWhenItTakesLong)
{
    CDaoDatabase other;
    other.Open(path);
    auto holder = std::make_unique<CDaoTransaction>(other);
    int runs = 0;
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("(%1)").arg(zor::dao::errLocked)));
    CImportCommand command(doc.get(), *host);
    command.SetLockWait(50);
    const auto import = [&](QStringList&) {
        ++runs;
        WriteClub("TTC Adorf");
        return 1;
    };
    EXPECT_EQ(command.Run(import), 0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(host->steps, QStringList{"backup"}) << "nothing to undo";
    EXPECT_EQ(ui.Texts().size(), 1);
    EXPECT_TRUE(ui.DialogsAsked().isEmpty());
    holder.reset();
    EXPECT_EQ(command.Run(import), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Clubs(), 1);
}

TEST_F(ImportCommandTest, AFailedBackupImportsNothing)
{
    host->backupSucceeds = false;
    bool ran = false;
    CImportCommand command(doc.get(), *host);
    EXPECT_EQ(command.Run([&](QStringList&) {
        ran = true;
        return 1;
    }),
              0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(host->steps, QStringList{"backup"});
}

TEST_F(ImportCommandTest, AnyOtherExceptionRollsBackAndDropsTheHints)
{
    CImportCommand command(doc.get(), *host, CImportCommand::Backup::None);
    EXPECT_THROW(command.Run([&](QStringList&) -> int {
        WriteClub("TTC Adorf");
        throw std::runtime_error("kaputt");
    }),
                 std::runtime_error);
    EXPECT_EQ(Clubs(), 0);
    EXPECT_TRUE(view.hints.isEmpty());
    // The document announces again afterwards.
    doc->AnnounceChange(hint::Clubs);
    EXPECT_EQ(view.hints, QList<long>{hint::Clubs});
}

// A write that finds the file changed since its plan (a question the plan
// did not ask) is rolled back and planned again, beyond the usual plan
// rounds; one that keeps finding that gives up with nothing written.
TEST_F(ImportCommandTest, AWriteThatNoLongerFitsItsPlanIsPlannedAgain)
{
    struct Case
    {
        int misfits;  // writes that report the plan does not fit
        int result;
        int plans;
        int clubs;
    };
    const Case cases[] = {{1, 1, 2, 1},
                          {CImportCommand::kAttempts, 1, CImportCommand::kAttempts + 1, 1},
                          {CImportCommand::kAttempts + 1, 0, CImportCommand::kAttempts + 1, 0}};
    for (const Case& c : cases) {
        doc->GetDatabase()->GetConnection().Exec(QStringLiteral("DELETE FROM Clubs"));
        int plans = 0;
        int writes = 0;
        CImportCommand command(doc.get(), *host, CImportCommand::Backup::None);
        const int result = command.Run(
            [&](QStringList&) {
                EXPECT_FALSE(doc->GetDatabase()->InTransaction()) << "planned under the lock";
                ++plans;
                return 1;
            },
            [&](QStringList&) {
                WriteClub("TTC Adorf");
                return ++writes <= c.misfits ? CImportCommand::kPlanAgain : 1;
            });
        EXPECT_EQ(result, c.result) << c.misfits;
        EXPECT_EQ(plans, c.plans) << c.misfits;
        EXPECT_EQ(Clubs(), c.clubs) << c.misfits << ": only the last write stays";
    }
}

}  // namespace
