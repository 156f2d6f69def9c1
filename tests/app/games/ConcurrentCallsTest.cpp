// Two program instances calling the same games at once, in opposite order,
// each answering No whenever a player is busy already. Afterwards no game is
// on two tables, no table holds two open games, every table mark names the
// game standing there, and every busy counter is the number of open games of
// its person, at most one.

#include "app/progress/ProgressTestUtil.h"

#include "games/CallFromList.h"

#include "foundation/vocab/Kinds.h"
#include "port/UiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstdio>

using progresstest::ProgressFile;

namespace {

constexpr int kGroups = 8;  // four players each: six games a group, 48 in all
constexpr int kTables = 20;

long gameID(int group, int match)
{
    return 1000 + group * 10 + match;
}

// Every player of a group plays three games, so calls of different games
// meet at the same players as well as at the same tables.
QString callsSql()
{
    QString sql =
        QStringLiteral("INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt, Status) VALUES "
                       "(1, 'Herren', 'Herren', 1, 3, %1, 2);"
                       "INSERT INTO Clubs (ID, Name) VALUES (7, 'TTC Lindenau');")
            .arg(kGroups);
    const int pairs[6][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {0, 3}, {1, 2}};
    for (int g = 0; g < kGroups; ++g) {
        const int sub = 10 + g;
        sql += QStringLiteral("INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace, "
                              "Status) VALUES (%1, 'Gruppe %2', 1, %2, 4, 1, 2);")
                   .arg(sub)
                   .arg(g + 1);
        for (int p = 0; p < 4; ++p) {
            const int person = g * 4 + p + 1;
            sql += QStringLiteral("INSERT INTO Persons (ID, Name, PreName, ClubID, Active) VALUES "
                                  "(%1, 'Spieler', '%1', 7, 0);"
                                  "INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Position) VALUES "
                                  "(%2, 'Spieler, %1', 1, %3, %1, %4);")
                       .arg(person)
                       .arg(100 + person)
                       .arg(sub)
                       .arg(p + 1);
        }
        for (int m = 0; m < 6; ++m)
            sql +=
                QStringLiteral("INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Priority, Printed) "
                               "VALUES (%1, %2, %3, %4, %5, %6, 0, 0);")
                    .arg(gameID(g, m))
                    .arg(sub)
                    .arg(m / 2 + 1)
                    .arg(m + 1)
                    .arg(100 + g * 4 + pairs[m][0] + 1)
                    .arg(100 + g * 4 + pairs[m][1] + 1);
    }
    for (int t = 1; t <= kTables; ++t)
        sql +=
            QStringLiteral("INSERT INTO Tables (TableNum, MatchID, Blocked, Disabled) VALUES (%1, NULL, 0, 0);").arg(t);
    return sql;
}

QList<long> allGames(bool reversed)
{
    QList<long> games;
    for (int g = 0; g < kGroups; ++g)
        for (int m = 0; m < 6; ++m)
            games << gameID(g, m);
    if (reversed)
        std::reverse(games.begin(), games.end());
    return games;
}

// A user who declines every question and confirms every message; whatever
// is not the busy-player question counts as unexpected.
class DecliningUser : public zor::IUiPort
{
public:
    DecliningUser() : m_inFront(this) {}
    int MessageBox(const QString& text, const QString&, unsigned type) override
    {
        const bool busy = text.contains(QStringLiteral("ist bereits aktiv"));
        if (!busy)
            unexpected << text;
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
    bool GetFileName(const zor::FileDialogRequest&, QString&, unsigned&) override { return false; }
    int DoModal(const QString& dialog, QVariantMap&) override
    {
        unexpected << dialog;
        return IDCANCEL;
    }

    QStringList unexpected;

private:
    zor::ProgramPart<zor::IUiPort> m_inFront;
};

void callOneByOne(CZorDocument& doc, bool reversed)
{
    for (long id : allGames(reversed))
        CCallFromList(&doc, nullptr).CallSelected({id});
}

bool waitFor(const QString& file)
{
    for (int i = 0; i < 3000 && !QFileInfo::exists(file); ++i)
        QThread::msleep(5);
    return QFileInfo::exists(file);
}

}  // namespace

// The other instance: ready, then the games from the last to the first once
// the start file appears. Exit code: the number of unexpected messages.
ZOR_TEST_CHILD(concurrent_game_caller)
{
    const QString path = args.value(0);
    const QString start = args.value(1);
    progresstest::TestDocument doc;
    if (!doc.OpenDatabase(path))
        return 100;
    doc.OpenTourneySet();
    DecliningUser user;
    QFile(start + QStringLiteral(".ready")).open(QIODevice::WriteOnly);
    if (!waitFor(start))
        return 101;
    callOneByOne(doc, true);
    doc.CloseDatabase();
    for (const QString& text : user.unexpected)
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(text));
    return int(user.unexpected.size());
}

TEST(ConcurrentCalls, NoGameOrTableTwiceAndBusyCountersRight)
{
    zortest::ResetSettings();
    ProgressFile file(QStringLiteral("ConcurrentCalls"), TOURNEY_KIND_INDIVIDUAL, callsSql());
    const QString path = file.Doc().GetDatabasePath();
    const QString start = zortest::TempRoot() + QStringLiteral("/calls.start");
    for (const QString& f : {start, start + QStringLiteral(".ready")})
        QFile::remove(f);
    zortest::ChildProcess other(QStringLiteral("concurrent_game_caller"), {path, start});
    ASSERT_TRUE(waitFor(start + QStringLiteral(".ready"))) << other.Output().toStdString();
    {
        DecliningUser user;
        QFile(start).open(QIODevice::WriteOnly);
        callOneByOne(file.Doc(), false);
        EXPECT_TRUE(user.unexpected.isEmpty()) << user.unexpected.join('\n').toStdString();
    }
    EXPECT_EQ(other.Wait(), 0) << other.Output().toStdString();

    EXPECT_GT(file.Int(QStringLiteral("SELECT COUNT(*) FROM Games WHERE Table1 IS NOT NULL")), 0);
    // A table mark names a game that stands at that table.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT COUNT(*) FROM Tables t WHERE t.MatchID IS NOT NULL AND NOT EXISTS "
                                      "(SELECT 1 FROM Games g WHERE g.ID = t.MatchID AND g.Table1 = t.TableNum)")),
              0)
        << file.Text(QStringLiteral("SELECT group_concat(TableNum || ':' || MatchID, ' ') FROM Tables")).toStdString();
    // Every game on a table holds its mark; no table holds two games.
    EXPECT_EQ(file.Int(QStringLiteral("SELECT COUNT(*) FROM Games g WHERE g.Table1 IS NOT NULL AND NOT EXISTS "
                                      "(SELECT 1 FROM Tables t WHERE t.TableNum = g.Table1 AND t.MatchID = g.ID)")),
              0);
    EXPECT_EQ(file.Int(QStringLiteral("SELECT COUNT(*) FROM (SELECT Table1 FROM Games WHERE Table1 IS NOT NULL "
                                      "GROUP BY Table1 HAVING COUNT(*) > 1)")),
              0);
    // Busy counters: the open games of each person, and nobody in two (every question said No).
    const QString openGames =
        QStringLiteral("(SELECT COUNT(*) FROM Games g JOIN CompPlayers c ON c.ID = g.RefID1 OR c.ID = g.RefID2 "
                       "WHERE g.Table1 IS NOT NULL AND c.PartID1 = p.ID)");
    EXPECT_EQ(file.Int(QStringLiteral("SELECT COUNT(*) FROM Persons p WHERE p.Active <> %1").arg(openGames)), 0)
        << file.Text(QStringLiteral("SELECT group_concat(ID || ':' || Active || '/' || %1, ' ') FROM Persons p")
                         .arg(openGames))
               .toStdString();
    EXPECT_EQ(file.Int(QStringLiteral("SELECT COUNT(*) FROM Persons WHERE Active > 1")), 0);
    zortest::ResetSettings();
}
