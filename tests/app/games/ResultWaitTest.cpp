// A result typed while another computer holds the tournament file's write
// lock longer than a transaction waits: nothing is lost. The user is told
// that another computer is changing the file; "Wiederholen" stores the
// result once the other computer is done, "Abbrechen" stores nothing and
// leaves the typed result where it was typed (the cell in edit, the dialog
// open) to be stored later.

#include "app/progress/ProgressTestUtil.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "foundation/sets/TypedWrite.h"
#include "foundation/vocab/Kinds.h"
#include "games/CurrentListEdits.h"
#include "games/results/GameResultEntry.h"
#include "support/GroupOfThree.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <optional>

using progresstest::ProgressFile;

namespace {

const QStringList kWaitSets = {QStringLiteral("11:5"), QStringLiteral("11:7"), QStringLiteral("5:11"),
                               QStringLiteral("11:9")};

}  // namespace

// The other computer: takes the file's write lock, says so with the ready
// file and keeps the lock until the go file appears. Arguments: file, go file.
ZOR_TEST_CHILD(hold_write_lock)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(args.value(0).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 10;
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE Tables SET Blocked = 0 WHERE TableNum = 2", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        return 11;
    QFile(args.value(1) + QStringLiteral(".ready")).open(QIODevice::WriteOnly);
    const bool go = zortest::WaitForFile(args.value(1));
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return go && rc == SQLITE_OK ? 0 : 12;
}

namespace {

// How the result is typed: into the current list's cells, or into the result dialog.
enum class TypedIn { InCells, InDialog };

class ResultWait : public ::testing::TestWithParam<TypedIn>
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        file = std::make_unique<ProgressFile>(QStringLiteral("Warten"), TOURNEY_KIND_INDIVIDUAL,
                                              QString::fromUtf8(zortest::kGroupOfThreeSql));
        // A transaction gives up on another computer's lock soon here.
        file->Doc().GetDatabase()->SetTransactionWait(200);
        go = zortest::TempRoot() + QStringLiteral("/lock.go");
        for (const QString& f : {go, go + QStringLiteral(".ready")})
            QFile::remove(f);
        other = std::make_unique<zortest::ChildProcess>(QStringLiteral("hold_write_lock"),
                                                        QStringList{file->Doc().GetDatabasePath(), go});
        ASSERT_TRUE(zortest::WaitForFile(go + QStringLiteral(".ready"))) << other->Output().toStdString();
    }
    void TearDown() override
    {
        if (other) {
            EXPECT_EQ(release(), 0) << other->Output().toStdString();
        }
        ui.VerifyAllUsed();
        file.reset();
        zortest::ResetSettings();
    }

    // Types "3:1" with its sets; true when it was stored.
    bool type()
    {
        try {
            if (GetParam() == TypedIn::InCells)
                return CCurrentListEdits(&file->Doc()).EnterResult(2001, QStringLiteral("3:1"), kWaitSets) ==
                       CCurrentListEdits::Edit::Stored;
            CGameResultEntry entry(&file->Doc());
            EXPECT_TRUE(entry.Load(2001));
            return entry.Confirm(QStringLiteral("3:1"), kWaitSets) == CGameResultEntry::Ok;
        } catch (const CDaoException& e) {
            ADD_FAILURE() << "the typed result was lost: engine error " << e.GetEngineError();
            return false;
        }
    }
    // Lets the other computer commit; its exit code.
    int release()
    {
        if (!otherEnd) {
            QFile(go).open(QIODevice::WriteOnly);
            otherEnd = other->Wait();
        }
        return *otherEnd;
    }
    QString stored() const { return file->Game(2001, QStringLiteral("ResultWon || ':' || ResultLost")); }

    zortest::ScriptedUiPort ui;
    std::unique_ptr<ProgressFile> file;
    QString go;
    std::unique_ptr<zortest::ChildProcess> other;
    std::optional<int> otherEnd;
};

TEST_P(ResultWait, RetryStoresTheResultOnceTheOtherComputerIsDone)
{
    int asked = 0;
    ui.AnswerDialogBy(QString::fromLatin1(OtherComputerWritingRequest::kDialog), [&](QVariantMap& data) {
        ++asked;
        const QString text = zor::RequestFromWire<OtherComputerWritingRequest>(data).text;
        EXPECT_TRUE(text.contains(QStringLiteral("anderen Computer"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("'3 : 1'"))) << text.toStdString();
        // Nothing is stored while the question is open.
        EXPECT_EQ(stored(), QString());
        EXPECT_EQ(release(), 0) << other->Output().toStdString();
        return int(IDRETRY);
    });
    EXPECT_TRUE(type());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(stored(), QStringLiteral("3:1"));
    EXPECT_EQ(file->Int(QStringLiteral("SELECT COUNT(*) FROM Tables WHERE MatchID IS NOT NULL")), 0);
}

TEST_P(ResultWait, CancelStoresNothingAndTheSameEntryStoresLater)
{
    ui.AnswerDialog<OtherComputerWritingRequest>(IDCANCEL);
    EXPECT_FALSE(type()) << "the cell stays in edit, the dialog open";
    EXPECT_EQ(stored(), QString());
    EXPECT_EQ(file->Game(2001, QStringLiteral("Table1")), QStringLiteral("1"));

    EXPECT_EQ(release(), 0) << other->Output().toStdString();
    EXPECT_TRUE(type());
    EXPECT_EQ(stored(), QStringLiteral("3:1"));
}

INSTANTIATE_TEST_SUITE_P(Typed, ResultWait, ::testing::Values(TypedIn::InCells, TypedIn::InDialog),
                         [](const ::testing::TestParamInfo<TypedIn>& info) {
                             return info.param == TypedIn::InCells ? std::string("InCells") : std::string("InDialog");
                         });

}  // namespace

namespace {

// Two computers typing a result for one game: the second store finds the
// first one's result under the write lock and does not write over it
// unasked; it tells what the file holds, and confirming again replaces it.
TEST(ResultTypedTwice, AResultStoredElsewhereMeanwhileIsToldNotOverwritten)
{
    zortest::ResetSettings();
    ProgressFile file(QStringLiteral("Zweimal"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(zortest::kGroupOfThreeSql));
    zortest::ScriptedUiPort ui;
    CGameResultEntry entry(&file.Doc());
    ASSERT_TRUE(entry.Load(2001));
    // The other computer's "3 : 0" (a connection of its own), while this dialog is open.
    file.Sql(QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0, Set1Won = 11, Set1Lost = 5, Set2Won = 11, "
                            "Set2Lost = 5, Set3Won = 11, Set3Lost = 5, Table1 = NULL WHERE ID = 2001;"
                            "UPDATE Tables SET MatchID = NULL WHERE TableNum = 1;"
                            "UPDATE Persons SET Active = 0 WHERE ID IN (3, 4);"));
    const QStringList sets = {QStringLiteral("5:11"), QStringLiteral("11:7"), QStringLiteral("5:11"),
                              QStringLiteral("9:11")};
    ui.ExpectBox(zortest::Expect::Text(QStringLiteral("'3 : 0'")));
    EXPECT_EQ(entry.Confirm(QStringLiteral("1:3"), sets), CGameResultEntry::StayOpen);
    EXPECT_EQ(file.Game(2001, QStringLiteral("ResultWon || ':' || ResultLost")), QStringLiteral("3:0"));
    // Confirmed again with what the file now holds: a correction.
    EXPECT_EQ(entry.Confirm(QStringLiteral("1:3"), sets), CGameResultEntry::Ok);
    EXPECT_EQ(file.Game(2001, QStringLiteral("ResultWon || ':' || ResultLost")), QStringLiteral("1:3"));
    EXPECT_EQ(file.Game(2001, QStringLiteral("Set4Won || ':' || Set4Lost")), QStringLiteral("9:11"));
    ui.VerifyAllUsed();
    zortest::ResetSettings();
}

}  // namespace
