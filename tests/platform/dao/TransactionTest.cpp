// The transaction guard: all or nothing whatever ends its scope, nesting as
// savepoints, and the wait for another connection's write lock at its start.

#include "DaoTestUtil.h"

#include "dao/ChangeSink.h"
#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

QString numbersFile()
{
    const QString path = daotest::NewDbPath(QStringLiteral("trans.zorx"));
    CDaoDatabase db;
    db.Create(path);
    db.Close();
    daotest::ExecRaw(path, QStringLiteral("CREATE TABLE Numbers (N LONG PRIMARY KEY)"));
    return path;
}

void add(CDaoDatabase& db, int n)
{
    db.GetConnection().Exec(QStringLiteral("INSERT INTO Numbers VALUES (%1)").arg(n));
}

QString numbers(const QString& path)
{
    return zortest::QueryRawText(path, QStringLiteral("SELECT ifnull(group_concat(N, ' '), '') FROM "
                                                      "(SELECT N FROM Numbers ORDER BY N)"));
}

}  // namespace

namespace {

// Records what the database's sink is told.
class RecordingSink : public zor::dao::IChangeSink
{
public:
    void ChangesCommitted(long hint) override { told << QString::number(hint, 16); }
    void ChangesDropped() override { told << QStringLiteral("dropped"); }
    void WriteRefused() override { told << QStringLiteral("refused"); }
    QStringList told;
};

}  // namespace

// What an operation announces reaches the sink once, when the outermost
// guard commits; a rollback (of all, or of the savepoint that announced)
// takes it back; outside a transaction it goes at once.
TEST(DaoTransaction, AnnouncementsAreDeliveredOnceOnTheOutermostCommit)
{
    struct Case
    {
        const char* how;
        std::function<void(CDaoDatabase&, RecordingSink&)> run;
        const char* told;  // the sink's calls, joined by ' '
    };
    const auto announce = [](CDaoDatabase& db, long hint) { CDaoTransaction::Announce(&db, hint); };
    const Case cases[] = {
        {"one commit, words joined",
         [&](CDaoDatabase& db, RecordingSink& sink) {
             CDaoTransaction trans(db);
             announce(db, 0x20);
             announce(db, 0x40);
             EXPECT_TRUE(sink.told.isEmpty()) << "nothing before the commit";
             trans.Commit();
         },
         "60"},
        {"nested guards merge into the outermost",
         [&](CDaoDatabase& db, RecordingSink& sink) {
             CDaoTransaction outer(db);
             announce(db, 0x2);
             {
                 CDaoTransaction inner(db);
                 announce(db, 0x20);
                 inner.Commit();
             }
             EXPECT_TRUE(sink.told.isEmpty()) << "an inner commit announces nothing";
             outer.Commit();
         },
         "22"},
        {"a savepoint rolled back takes its words back",
         [&](CDaoDatabase& db, RecordingSink&) {
             CDaoTransaction outer(db);
             announce(db, 0x2);
             {
                 CDaoTransaction inner(db);
                 announce(db, 0x20);
                 EXPECT_EQ(CDaoTransaction::Announced(&db), 0x22) << "what the whole transaction said so far";
             }
             EXPECT_EQ(CDaoTransaction::Announced(&db), 0x2);
             outer.Commit();
             EXPECT_EQ(CDaoTransaction::Announced(&db), 0) << "outside a transaction nothing is pending";
         },
         "2"},
        {"rollback announces nothing",
         [&](CDaoDatabase& db, RecordingSink&) {
             CDaoTransaction trans(db);
             announce(db, 0x20);
             trans.Rollback();
         },
         "dropped"},
        {"an exception announces nothing",
         [&](CDaoDatabase& db, RecordingSink&) {
             try {
                 CDaoTransaction trans(db);
                 announce(db, 0x20);
                 throw std::runtime_error("in the middle");
             } catch (const std::runtime_error&) {}
         },
         "dropped"},
        {"a commit without announcements is silent",
         [&](CDaoDatabase& db, RecordingSink&) {
             CDaoTransaction trans(db);
             add(db, 3);
             trans.Commit();
         },
         ""},
        {"each batch of a long write announces its own words",
         [&](CDaoDatabase& db, RecordingSink&) {
             CDaoTransaction trans(db);
             announce(db, 0x8);
             trans.CommitAndContinue();
             announce(db, 0x10);
             trans.Commit();
         },
         "8 10"},
        {"outside a transaction at once", [&](CDaoDatabase& db, RecordingSink&) { announce(db, 0x100); }, "100"},
        // A write refused on a moved basis: the views read the file again once what runs has ended, never
        // while a transaction still holds uncommitted rows.
        {"a refusal outside a transaction at once",
         [&](CDaoDatabase& db, RecordingSink&) { CDaoTransaction::Refused(&db); }, "refused"},
        {"a refusal inside a savepoint waits for the outermost commit, after its words",
         [&](CDaoDatabase& db, RecordingSink& sink) {
             CDaoTransaction outer(db);
             announce(db, 0x2);
             {
                 CDaoTransaction inner(db);
                 inner.Rollback();
                 CDaoTransaction::Refused(&db);
             }
             EXPECT_TRUE(sink.told.isEmpty()) << "not while the outer transaction runs";
             outer.Commit();
         },
         "2 refused"},
        {"a refusal inside a transaction rolled back comes after the rollback",
         [&](CDaoDatabase& db, RecordingSink&) {
             CDaoTransaction trans(db);
             CDaoTransaction::Refused(&db);
             trans.Rollback();
             CDaoTransaction again(db);
             again.Commit();
         },
         "refused"},
        {"the retried operation announces once, from its last run",
         [&](CDaoDatabase& db, RecordingSink&) {
             int run = 0;
             CDaoTransaction::RunWithRetries(&db, [&](CDaoTransaction&) {
                 announce(db, ++run == 1 ? 0x1 : 0x4);
                 if (run == 1)
                     zor::dao::ThrowEngineError(zor::dao::errLocked);
             });
         },
         "dropped 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const QString path = numbersFile();
        CDaoDatabase db;
        db.Open(path);
        RecordingSink sink;
        db.SetChangeSink(&sink);
        c.run(db, sink);
        EXPECT_EQ(sink.told.join(QLatin1Char(' ')), QString::fromUtf8(c.told));
        EXPECT_FALSE(db.InTransaction());
    }
}

// How the guarded scope ends decides what stays; the connection is out of
// the transaction afterwards in every case.
TEST(DaoTransaction, WhateverEndsTheScopeOnlyCommitKeeps)
{
    struct Case
    {
        const char* how;
        std::function<void(CDaoTransaction&)> end;
        const char* kept;
    };
    const Case cases[] = {
        {"commit", [](CDaoTransaction& t) { t.Commit(); }, "1 2"},
        {"explicit rollback", [](CDaoTransaction& t) { t.Rollback(); }, ""},
        {"std::exception", [](CDaoTransaction&) { throw std::runtime_error("no database error"); }, ""},
        {"database error", [](CDaoTransaction&) { zor::dao::ThrowEngineError(zor::dao::errDuplicateKey); }, ""},
        {"early return", [](CDaoTransaction&) {}, ""},
        {"commit and continue, then thrown",
         [](CDaoTransaction& t) {
             t.CommitAndContinue();
             throw std::runtime_error("after the first batch");
         },
         "1 2"},
        {"rollback after commit does nothing",
         [](CDaoTransaction& t) {
             t.Commit();
             t.Rollback();
         },
         "1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const QString path = numbersFile();
        CDaoDatabase db;
        db.Open(path);
        try {
            CDaoTransaction trans(db);
            add(db, 1);
            add(db, 2);
            c.end(trans);
        } catch (const std::exception&) {}
        EXPECT_FALSE(db.InTransaction());
        EXPECT_EQ(numbers(path), QString::fromLatin1(c.kept));
        // The connection is usable and not left inside a transaction.
        add(db, 9);
        db.Close();
        EXPECT_TRUE(numbers(path).endsWith(QStringLiteral("9")));
    }
}

TEST(DaoTransaction, NestedGuardsAreSavepoints)
{
    const QString path = numbersFile();
    CDaoDatabase db;
    db.Open(path);
    {
        CDaoTransaction outer(db);
        add(db, 1);
        try {
            CDaoTransaction inner(db);
            add(db, 2);
            throw std::runtime_error("inner step fails");
        } catch (const std::runtime_error&) {}
        EXPECT_TRUE(db.InTransaction());
        {
            CDaoTransaction inner(db);
            add(db, 3);
            inner.Commit();  // still inside the outer one
        }
        EXPECT_EQ(numbers(path), QString());  // nothing is visible to others before the outer commit
        outer.Commit();
    }
    EXPECT_EQ(numbers(path), QStringLiteral("1 3"));
    {
        CDaoTransaction outer(db);
        CDaoTransaction inner(db);
        add(db, 4);
        inner.Commit();
    }  // the outer one is not committed: the committed inner one goes too
    EXPECT_EQ(numbers(path), QStringLiteral("1 3"));
}

// The guard takes the write lock at its start: a reading step inside can no
// longer hold a read lock that another connection's commit waits for.
TEST(DaoTransaction, HoldsTheWriteLockFromItsStart)
{
    const QString path = numbersFile();
    CDaoDatabase a, b;
    a.Open(path);
    b.Open(path);
    b.SetTransactionWait(0);
    CDaoTransaction trans(a);  // no write yet
    EXPECT_EQ(daotest::EngineErrorOf([&] { CDaoTransaction second(b); }), int(zor::dao::errLocked));
    EXPECT_FALSE(b.InTransaction());
    trans.Commit();
    CDaoTransaction second(b);
    add(b, 5);
    second.Commit();
    EXPECT_EQ(numbers(path), QStringLiteral("5"));
}

// A second connection waits at its start for the first one's commit instead
// of failing; the first commits only once the second is seen waiting.
TEST(DaoTransaction, SecondConnectionWaitsForTheFirstsCommit)
{
    const QString path = numbersFile();
    CDaoDatabase a;
    a.Open(path);
    auto first = std::make_unique<CDaoTransaction>(a);
    add(a, 1);

    CDaoDatabase b;
    b.Open(path);
    zor::dao::Connection* second = &b.GetConnection();
    std::atomic<int> result = -1;
    std::thread other([&] {
        result = daotest::EngineErrorOf([&] {
            CDaoTransaction trans(b);
            add(b, 2);
            trans.Commit();
        });
    });
    while (second->BusyWaits() == 0 && result == -1)
        QThread::msleep(1);
    first->Commit();
    other.join();
    EXPECT_EQ(result, 0);
    EXPECT_GT(second->BusyWaits(), 0);
    EXPECT_EQ(numbers(path), QStringLiteral("1 2"));
}

// Held longer than the wait: 3260, and the waiting connection is left outside
// any transaction with nothing written.
TEST(DaoTransaction, GivesUpWith3260AfterTheWait)
{
    const QString path = numbersFile();
    CDaoDatabase a, b;
    a.Open(path);
    b.Open(path);
    b.SetTransactionWait(30);
    CDaoTransaction first(a);
    add(a, 1);
    const int before = b.GetConnection().BusyWaits();
    EXPECT_EQ(daotest::EngineErrorOf([&] {
                  CDaoTransaction trans(b);
                  add(b, 2);
                  trans.Commit();
              }),
              int(zor::dao::errLocked));
    EXPECT_GT(b.GetConnection().BusyWaits(), before);  // it waited before giving up
    EXPECT_FALSE(b.InTransaction());
    first.Commit();
    EXPECT_EQ(numbers(path), QStringLiteral("1"));
}

// Runs the whole operation again when the file was locked, from the start.
TEST(DaoTransaction, RunWithRetriesStartsTheOperationAgain)
{
    const QString path = numbersFile();
    CDaoDatabase db;
    db.Open(path);
    int runs = 0;
    CDaoTransaction::RunWithRetries(&db, [&](CDaoTransaction&) {
        add(db, 10 + runs);
        if (++runs < 3)
            zor::dao::ThrowEngineError(zor::dao::errLocked);
    });
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(numbers(path), QStringLiteral("12"));

    // Other errors, and a lock after the last attempt, go to the caller with nothing written.
    runs = 0;
    EXPECT_EQ(daotest::EngineErrorOf([&] {
                  CDaoTransaction::RunWithRetries(&db, [&](CDaoTransaction&) {
                      ++runs;
                      add(db, 20);
                      zor::dao::ThrowEngineError(zor::dao::errLocked);
                  });
              }),
              int(zor::dao::errLocked));
    EXPECT_EQ(runs, CDaoTransaction::kWholeAttempts);
    runs = 0;
    EXPECT_EQ(daotest::EngineErrorOf([&] {
                  CDaoTransaction::RunWithRetries(&db, [&](CDaoTransaction&) {
                      ++runs;
                      add(db, 20);
                      zor::dao::ThrowEngineError(zor::dao::errDuplicateKey);
                  });
              }),
              int(zor::dao::errDuplicateKey));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(numbers(path), QStringLiteral("12"));
}
