// The one policy of writes that meet another instance: outside a transaction
// pauses and retries; inside one, no pause, and a lock goes to the caller so
// the whole operation is rolled back.

#include "SetsTestUtil.h"

#include "dao/DaoDefs.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/WriteRetry.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <optional>

using namespace setstest;
using zor::dao::errDataChanged;
using zor::dao::errDuplicateKey;
using zor::dao::errLocked;
using zor::dao::errRecordDeleted;

namespace {

struct Case
{
    const char* name;
    bool inTransaction;
    QList<int> errors;  // what the attempts raise, in order; then they succeed
    int expectedError;  // what reaches the caller (0: none)
    bool expectedResult;
    int expectedAttempts;
};

}  // namespace

TEST(WriteRetry, RetriesOutsideAndInsideATransaction)
{
    const Case cases[] = {
        {"outside: a lock that ends", false, {errLocked, errLocked}, 0, true, 3},
        {"outside: changed by another instance", false, {errDataChanged}, 0, true, 2},
        {"outside: a lock that stays", false, QList<int>(100, errLocked), errLocked, false, 0},
        {"outside: quiet error", false, {errRecordDeleted}, 0, false, 1},
        {"outside: other errors at once", false, {errDuplicateKey}, errDuplicateKey, false, 1},
        {"inside: a lock goes to the caller at once", true, {errLocked}, errLocked, false, 1},
        {"inside: changed row written over at once", true, {errDataChanged}, 0, true, 2},
        {"inside: quiet error", true, {errRecordDeleted}, 0, false, 1},
        {"inside: other errors at once", true, {errDuplicateKey}, errDuplicateKey, false, 1},
    };
    const QString path = zortest::NewTournamentFile("retry.zorx");
    CDaoDatabase db;
    db.Open(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CDaoTransaction> trans;
        if (c.inTransaction)
            trans.emplace(db);
        int attempts = 0;
        bool result = false;
        const int error = EngineErrorOf([&] {
            result = CWriteRetry::Run(
                &db,
                [&] {
                    const int i = attempts++;
                    if (i < c.errors.size())
                        zor::dao::ThrowEngineError(c.errors[i]);
                },
                {errLocked, errDataChanged}, {errRecordDeleted}, 5, 1);
        });
        EXPECT_EQ(error, c.expectedError);
        if (!error) {
            EXPECT_EQ(result, c.expectedResult);
        }
        if (c.expectedAttempts)
            EXPECT_EQ(attempts, c.expectedAttempts);
        else
            EXPECT_GT(attempts, 5);  // retried during every pause
    }
}

// A plain record set of a copying writer retries as the bases do: a row
// changed since it was read is written over inside the transaction (the lock
// is held, so at once) without an error.
TEST(WriteRetry, PlainSetWritesOverAChangedRowInsideATransaction)
{
    const QString path = zortest::NewTournamentFile("plain.zorx");
    ExecRaw(path, "INSERT INTO Persons (ID, Name) VALUES (100000, 'Alt')");
    CDaoDatabase db;
    db.Open(path);
    CLockedRecordset set(&db), other(&db);
    set.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    other.Open(dbOpenDynaset, QStringLiteral("[Persons]"));
    CDaoTransaction trans(db);
    set.Edit();
    set.SetFieldValue(QStringLiteral("Name"), COleVariant(QStringLiteral("Neu")));
    other.Edit();
    other.SetFieldValue(QStringLiteral("PreName"), COleVariant(QStringLiteral("Anders")));
    other.Update();
    EXPECT_EQ(EngineErrorOf([&] { set.Update(); }), 0);
    trans.Commit();
    EXPECT_EQ(QueryRawText(path, "SELECT Name || PreName FROM Persons"), QStringLiteral("NeuAnders"));
}
