// The last result of a Swiss round and the round drawn after it, with the
// program killed at any of their writes: the result is stored whole or not at
// all, and the next round's pairs are all there or none - never half a round.
// The file opens afterwards and the rest of the day goes on from it.

#include "DrawTestUtil.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "drawfields/SwitzerField.h"
#include "foundation/vocab/UpdateHints.h"
#include "progress/MatchesAdminEx.h"
#include "runtime/Random.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstring>

using namespace drawtest;

namespace {

// Counts the statements that write, and ends the process at once (as a
// crash or a kill would) when the database begins the n-th of them.
struct KillAtWrite
{
    int left = 0;  // 0: never
    int writes = 0;
    static int callback(unsigned, void* ctx, void*, void* sql)
    {
        auto* self = static_cast<KillAtWrite*>(ctx);
        const char* text = static_cast<const char*>(sql);
        while (text && (*text == ' ' || *text == '\n'))
            ++text;
        if (!text || !(std::strncmp(text, "INSERT", 6) == 0 || std::strncmp(text, "UPDATE", 6) == 0 ||
                       std::strncmp(text, "DELETE", 6) == 0))
            return 0;
        ++self->writes;
        if (self->left > 0 && --self->left == 0)
            std::raise(SIGKILL);
        return 0;
    }
};

CMatchesAdmin::ResultInput swissKillResult()
{
    CMatchesAdmin::ResultInput result;
    result.won = 3;
    result.lost = 1;
    const int sets[4][2] = {{11, 5}, {5, 11}, {11, 7}, {11, 9}};
    for (int i = 0; i < 4; ++i) {
        result.setWon[i] = sets[i][0];
        result.setLost[i] = sets[i][1];
    }
    return result;
}

}  // namespace

// Another instance stores the result of game args[1] by the road of every
// result and draws the round due after it, dying at write args[2] (0: none).
// It writes how many writes it made into the file args[3].
ZOR_TEST_CHILD(swiss_last_result)
{
    zortest::ScriptedUiPort ui;
    CServices services;
    services.swissRounds = MakeSwitzerFieldRounds;  // as the program's start hands it over
    auto doc = std::make_unique<CZorDoc>(&services);
    doc->m_bAutoDelete = false;
    if (!doc->OnOpenDocument(args.value(0)))
        return 10;
    KillAtWrite kill;
    kill.left = args.value(2).toInt();
    sqlite3_trace_v2(doc->GetDatabase()->GetConnection().Handle(), SQLITE_TRACE_STMT, &KillAtWrite::callback, &kill);
    const long game = args.value(1).toLong();
    CMatchesAdminEx admin(doc.get());
    int due = 0;
    if (admin.StoreResult(game, swissKillResult(), &due) != CMatchesAdmin::EnterOutcome::Stored)
        return 11;
    if (due != 1)
        return 12;
    if (admin.DrawNextSwissRound(game) != 1)
        return 13;
    QFile count(args.value(3));
    if (!count.open(QIODevice::WriteOnly))
        return 14;
    count.write(QByteArray::number(kill.writes));
    count.close();
    return 0;
}

namespace {

class SwissRoundKillTest : public DrawTest
{
protected:
    long long number(const QString& sql) const { return zortest::QueryRawInt(path, sql); }
    void restore(const QString& from) const
    {
        for (const char* end : {"", "-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(end));
        ASSERT_TRUE(QFile::copy(from, path));
    }
};

TEST_F(SwissRoundKillTest, AKillLeavesTheResultAndTheNextRoundEachWholeOrNone)
{
    zor::SRand(7);
    DrawFile f;
    for (int i = 1; i <= 6; ++i) {
        f.Club(i, QString(), QString());
        f.Entrant(i, i);
    }
    f.Sql(QStringLiteral(
        "UPDATE Competitions SET PlayMode = 3, ParticipCnt = 6, WinSets = 3, RoundCnt = 3 WHERE ID = 1;\n"));
    long subComp = 0;
    long last = 0;
    {
        auto doc = OpenWith(f);
        ASSERT_TRUE(doc);
        CSwitzerField field(doc.get());
        ASSERT_TRUE(field.Open(1, nullptr));
        for (int i = 1; i <= 6; ++i)
            field.SetPosition(i - 1, i, 0, 0);
        field.FillEmptyWithJokers();
        ASSERT_TRUE(field.SavePositionsChecked());
        ASSERT_TRUE(field.CreateMatches());
        subComp = field.GetSubCompetition();
        const QString ids = zortest::QueryRawText(
            path, QStringLiteral("SELECT group_concat(ID, ' ') FROM (SELECT ID FROM Games WHERE SubCompID = %1 "
                                 "AND Round = 1 ORDER BY MatchNum)")
                      .arg(subComp));
        const QStringList games = ids.split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(games.size(), 3);
        // Two of the round's three results are in; the third completes the round.
        CMatchesAdminEx admin(doc.get());
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(admin.StoreResult(games[i].toLong(), swissKillResult()), CMatchesAdmin::EnterOutcome::Stored);
        last = games[2].toLong();
    }
    const QString base = zortest::TempRoot() + QStringLiteral("/swiss-base.zorx");
    QFile::remove(base);
    ASSERT_TRUE(QFile::copy(path, base));
    const QString countFile = zortest::TempRoot() + QStringLiteral("/swiss-writes.txt");
    const QString result = QStringLiteral("SELECT IFNULL(ResultWon, -1) || ':' || IFNULL(ResultLost, -1) || ':' || "
                                          "IFNULL(Set4Won, -1) FROM Games WHERE ID = %1")
                               .arg(last);
    const QString pairsOfRound2 =
        QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = %1 AND Round = 2 AND RefID1 IS NOT NULL "
                       "AND RefID2 IS NOT NULL")
            .arg(subComp);

    // Without a kill: the result, then the whole second round.
    {
        zortest::ChildProcess other(QStringLiteral("swiss_last_result"),
                                    {path, QString::number(last), QStringLiteral("0"), countFile});
        ASSERT_EQ(other.Wait(), 0) << other.Output().toStdString();
    }
    EXPECT_EQ(zortest::QueryRawText(path, result), QStringLiteral("3:1:11"));
    EXPECT_EQ(number(pairsOfRound2), 3);
    QFile count(countFile);
    ASSERT_TRUE(count.open(QIODevice::ReadOnly));
    const int writes = count.readAll().toInt();
    ASSERT_GT(writes, 2);

    // Killed at each write in turn.
    for (int at = 1; at <= writes; ++at) {
        SCOPED_TRACE(testing::Message() << "killed at write " << at << " of " << writes);
        restore(base);
        zortest::ChildProcess other(QStringLiteral("swiss_last_result"),
                                    {path, QString::number(last), QString::number(at), countFile});
        EXPECT_EQ(other.Wait(), -1) << other.Output().toStdString();
        const QString stored = zortest::QueryRawText(path, result);
        EXPECT_TRUE(stored == QStringLiteral("3:1:11") || stored == QStringLiteral("-1:-1:-1")) << stored.toStdString();
        const long long pairs = number(pairsOfRound2);
        EXPECT_TRUE(pairs == 0 || pairs == 3) << pairs << " pairs of the second round";
        if (stored != QStringLiteral("3:1:11")) {
            EXPECT_EQ(pairs, 0) << "a round drawn without the result that completed the one before";
        }
    }
}

}  // namespace
