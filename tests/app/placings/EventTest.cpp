// The placings of an event in a tournament file: the facts of its
// competitions, the refresh that ranks again, the certificate variables and
// the date a later stage takes from the stage it comes from.

#include "placings/CertificateVars.h"
#include "placings/PlacingEvent.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoRecordset.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/vocab/Kinds.h"
#include "ole/OleDateTime.h"
#include "support/RawSql.h"
#include "support/TextLiteral.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

namespace {

using namespace zor::placings;

using zortest::u;

class TestDocument : public CZorDocument
{
public:
    TestDocument() { m_bAutoDelete = false; }
};

class EventFile
{
public:
    EventFile(const QString& name, int kind, const QString& sql)
    {
        m_path = zortest::NewTournamentFile(name + QStringLiteral(".zorx"));
        zortest::ExecRaw(m_path,
                         QStringLiteral("INSERT INTO Configuration (Version, TourneyKind, TourneyTitle, TourneyCity) "
                                        "VALUES ('12.0.0.0', %1, 'Stadtmeisterschaften', 'Bonn');")
                                 .arg(kind) +
                             sql);
        m_doc = std::make_unique<TestDocument>();
        if (!m_doc->OpenDatabase(m_path))
            ADD_FAILURE() << "cannot open " << m_path.toStdString();
        m_doc->OpenTourneySet();
    }
    ~EventFile() { m_doc->CloseDatabase(); }
    CZorDocument& Doc() { return *m_doc; }
    QString Text(const QString& sql) const { return zortest::QueryRawText(m_path, sql); }
    void SetDate(long comp, const COleDateTime& when)
    {
        CDaoRecordset rs(m_doc->GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = %1").arg(comp);
        rs.Open(dbOpenDynaset, QStringLiteral("[Competitions]"));
        ASSERT_FALSE(rs.IsEOF());
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("StartDate"), COleVariant(when));
        rs.Update();
    }

private:
    QString m_path;
    std::unique_ptr<TestDocument> m_doc;
};

// A finished group of three: A beat B and C, B beat C; the stored ranks are wrong.
const char* const kGroup = R"(
INSERT INTO Clubs (ID, Name, District, Region) VALUES (7, 'TTC Nord', 'Kreis Nord', 'Bezirk Mitte'), (8, 'TV Süd', 'Kreis Süd', 'Bezirk Mitte');
INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES (1, 'Adler', 'Anna', 7), (2, 'Bauer', 'Berta', 7), (3, 'Conrad', 'Clara', 8);
INSERT INTO Classes (ID, Name, GroupCode, Stage) VALUES (1, 'Damen', 1, 1);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, GroupCnt, Status, TourneyStage, RankOffset)
  VALUES (1, 'Damen Einzel', 'Damen Einzel', 1, 0, 1, 3, 1, 1, 1, 0);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (11, 'Gruppe 1', 1, 1, 3, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank) VALUES
  (101, 'Adler, Anna', 1, 11, 1, 3), (102, 'Bauer, Berta', 1, 11, 2, 1), (103, 'Conrad, Clara', 1, 11, 3, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (1001, 11, 1, 1, 101, 102, 3, 0), (1002, 11, 2, 1, 101, 103, 3, 1), (1003, 11, 3, 1, 102, 103, 3, 2);
)";

TEST(PlacingEvent, RefreshRanksTheGroupAgain)
{
    EventFile file(QStringLiteral("placings_refresh"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(kGroup));
    CPlacingEvent event(file.Doc());
    const EventFacts facts = event.ReadFacts({1});
    ASSERT_TRUE(facts.found);
    EXPECT_EQ(facts.selection.playModes, kGroups);
    EXPECT_EQ(facts.firstCompType, 0);
    EXPECT_EQ(event.ReadRows({1}).first().name, u("Bauer, Berta")) << "the stored, wrong order";
    event.RefreshStandings({1});
    const QList<PlacingRow> rows = event.ReadRows({1});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, u("Adler, Anna"));
    EXPECT_EQ(rows[1].name, u("Bauer, Berta"));
    EXPECT_EQ(rows[2].name, u("Conrad, Clara"));
    EXPECT_EQ(rows[0].result[0].won, 2);
    EXPECT_TRUE(event.PlacingsFinal(facts, int(rows.size())));
}

// The refresh empties every rank of the event's competitions before ranking
// again, so an entry no standings reach is left without a rank; the ranks of
// other competitions stay.
TEST(PlacingEvent, RefreshEmptiesTheRanksTheStandingsDoNotGiveAgain)
{
    const QString extra = QStringLiteral(R"(
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, GroupCnt, Status, TourneyStage)
  VALUES (2, 'Damen Doppel', 'Damen Doppel', 1, 1, 1, 3, 1, 1, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank) VALUES
  (104, 'Ohne Gruppe', 1, NULL, 1, 5), (201, 'Anderer Wettbewerb', 2, NULL, 2, 4);
)");
    EventFile file(QStringLiteral("placings_refresh_empty"), TOURNEY_KIND_INDIVIDUAL,
                   QString::fromUtf8(kGroup) + extra);
    CPlacingEvent(file.Doc()).RefreshStandings({1});
    EXPECT_EQ(file.Text(QStringLiteral("SELECT group_concat(ID || ':' || IfNull(Rank, '-'), ' ') FROM "
                                       "(SELECT ID, Rank FROM CompPlayers ORDER BY ID)")),
              QStringLiteral("101:1 102:2 103:3 104:- 201:4"));
}

// A refresh of standings that are up to date writes no row at all, not even one it takes back: the ranks of
// group stages are ranked again from the games, not emptied first. Entries outside the groups still lose theirs.
TEST(PlacingEvent, RefreshOfUpToDateGroupStandingsWritesNoRow)
{
    const QString extra = QStringLiteral(R"(
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank) VALUES (104, 'Ohne Gruppe', 1, NULL, 1, 5);
)");
    EventFile file(QStringLiteral("placings_refresh_no_write"), TOURNEY_KIND_INDIVIDUAL,
                   QString::fromUtf8(kGroup) + extra);
    CPlacingEvent event(file.Doc());
    event.RefreshStandings({1});
    const QString ranks = QStringLiteral("SELECT group_concat(ID || ':' || IfNull(Rank, '-'), ' ') FROM "
                                         "(SELECT ID, Rank FROM CompPlayers ORDER BY ID)");
    EXPECT_EQ(file.Text(ranks), QStringLiteral("101:1 102:2 103:3 104:-"));
    zor::dao::Connection& conn = file.Doc().GetDatabase()->GetConnection();
    const qint64 changes = conn.TotalChanges();
    event.RefreshStandings({1});
    EXPECT_EQ(conn.TotalChanges(), changes);
    EXPECT_EQ(file.Text(ranks), QStringLiteral("101:1 102:2 103:3 104:-"));
    // A rank changed by another program is ranked again.
    zortest::ExecRaw(file.Doc().GetDatabase()->GetConnection().Path(),
                     QStringLiteral("UPDATE CompPlayers SET Rank = 3 WHERE ID = 101"));
    event.RefreshStandings({1});
    EXPECT_EQ(file.Text(ranks), QStringLiteral("101:1 102:2 103:3 104:-"));
}

// Time that passes only when the waits for a lock pause: a wait for another program's lock gives up at once.
class InstantWaits : public zor::dao::Connection::WaitClock
{
public:
    qint64 Now() override { return m_now; }
    void Pause(int ms) override { m_now += ms; }

private:
    qint64 m_now = 1000000;
};

// Another program that holds the file's write lock until it goes.
class HeldLock
{
public:
    explicit HeldLock(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "the write lock was not taken";
    }
    ~HeldLock()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    sqlite3* m_db = nullptr;
};

// The standings as the query below shows them against the expected text, where "?" stands for a rank drawn
// among tied entries: any digit, but no two drawn ranks alike.
::testing::AssertionResult StandingsWithDrawnRanks(const QString& shown, const QString& expected)
{
    QString drawn;
    bool same = shown.size() == expected.size();
    for (qsizetype i = 0; same && i < expected.size(); ++i) {
        if (expected.at(i) != QLatin1Char('?')) {
            same = shown.at(i) == expected.at(i);
        } else {
            same = shown.at(i).isDigit() && !drawn.contains(shown.at(i));
            drawn += shown.at(i);
        }
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown " << shown.toStdString() << ", expected " << expected.toStdString();
}

// F5 after another program's commit, on standings the last F5 left up to date. Standings the commit made stale
// are recalculated and stored as before: that takes the file's write lock, so while another program holds it
// the F5 fails with 3260 and stores them once it is free; the next F5 finds what it stored up to date (a draw
// among tied entries stays as drawn). Standings the commit left up to date are found so by reading alone: no lock,
// no row written, even while another program holds the lock.
TEST(PlacingEvent, RefreshAfterAnotherProgramsCommitRecalculatesExactlyTheStaleStandings)
{
    // Beside the group: a second group still played (its three tied on games), an entry outside the groups,
    // and a second competition with a game still to play.
    const QString extra = QStringLiteral(R"(
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (12, 'Gruppe 2', 1, 2, 3, 0);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES
  (105, 'Dorn, Doris', 1, 12, 1), (106, 'Ernst, Eva', 1, 12, 2), (107, 'Fink, Frida', 1, 12, 3);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (1201, 12, 1, 1, 105, 106, 3, 0), (1202, 12, 2, 1, 106, 107, 3, 1), (1203, 12, 3, 1, 107, 105, 3, 2);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1, Rank) VALUES (104, 'Ohne Gruppe', 1, NULL, 1, NULL);
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, GroupCnt, Status, TourneyStage)
  VALUES (2, 'Damen Doppel', 'Damen Doppel', 1, 1, 1, 3, 1, 0, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (21, 'Gruppe 1', 2, 1, 2, 0);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (201, 'Adler', 2, 21, 1), (202, 'Bauer', 2, 21, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (2001, 21, 1, 1, 201, 202);
)");
    const QString upToDate = QStringLiteral("101:1:2 102:2:1 103:3:0 104:-:- 105:1:1 106:2:1 107:2:1");
    const struct
    {
        const char* name;
        const char* sql;
        bool stale;
        const char* after;  // entry:rank:games won of the event's entries
    } commits[] = {
        {"a result in the group", "UPDATE Games SET ResultWon = 0, ResultLost = 3 WHERE ID = 1003", true,
         "101:1:2 102:3:0 103:2:1 104:-:- 105:1:1 106:2:1 107:2:1"},
        {"a sum written by another program", "UPDATE CompPlayers SET GamesOrPointsWon = 5 WHERE ID = 102", true,
         "101:1:2 102:2:1 103:3:0 104:-:- 105:1:1 106:2:1 107:2:1"},
        {"a rank outside the groups", "UPDATE CompPlayers SET Rank = 4 WHERE ID = 104", true,
         "101:1:2 102:2:1 103:3:0 104:-:- 105:1:1 106:2:1 107:2:1"},
        {"an entry moved out of the group", "UPDATE CompPlayers SET SubCompID = NULL WHERE ID = 103", true,
         "101:1:2 102:2:1 103:-:0 104:-:- 105:1:1 106:2:1 107:2:1"},
        {"the second group finished", "UPDATE SubCompetitions SET Status = 1 WHERE ID = 12", true,
         "101:1:2 102:2:1 103:3:0 104:-:- 105:1:1 106:2:1 107:3:1"},
        // Every game 3:0: the three tie on games, sets and balls, and only a draw ranks them.
        {"the second group finished tied all round",
         "UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE SubCompID = 12; "
         "UPDATE SubCompetitions SET Status = 1 WHERE ID = 12",
         true, "101:1:2 102:2:1 103:3:0 104:-:- 105:?:1 106:?:1 107:?:1"},
        {"a game called to a table", "UPDATE Games SET Table1 = 1, Printed = -1 WHERE ID = 2001", false, nullptr},
        {"a player renamed", "UPDATE Persons SET Name = 'Adlerin' WHERE ID = 1", false, nullptr},
        {"a club renamed", "UPDATE Clubs SET Name = 'TTC Nordost' WHERE ID = 7", false, nullptr},
        {"a result in another competition", "UPDATE Games SET ResultWon = 3, ResultLost = 1 WHERE ID = 2001", false,
         nullptr},
    };
    const QString standings = QStringLiteral(
        "SELECT group_concat(ID || ':' || IfNull(Rank, '-') || ':' || IfNull(GamesOrPointsWon, '-'), ' ') FROM "
        "(SELECT ID, Rank, GamesOrPointsWon FROM CompPlayers WHERE CompID = 1 ORDER BY ID)");
    int number = 0;
    for (const auto& commit : commits) {
        SCOPED_TRACE(commit.name);
        EventFile file(QStringLiteral("placings_refresh_after_%1").arg(++number), TOURNEY_KIND_INDIVIDUAL,
                       QString::fromUtf8(kGroup) + extra);
        CPlacingEvent event(file.Doc());
        event.RefreshStandings({1});
        ASSERT_FALSE(event.RefreshStandings({1})) << "up to date before the commit";
        ASSERT_EQ(file.Text(standings).toStdString(), upToDate.toStdString());
        zor::dao::Connection& conn = file.Doc().GetDatabase()->GetConnection();
        const QString path = conn.Path();
        zortest::ExecRaw(path, QString::fromUtf8(commit.sql));
        InstantWaits clock;
        conn.SetWaitClock(&clock);
        const qint64 changes = conn.TotalChanges();
        {
            HeldLock lock(path);
            bool stored = true;
            const int error = zortest::EngineErrorOf([&] { stored = event.RefreshStandings({1}); });
            EXPECT_EQ(error, commit.stale ? 3260 : 0);
            if (!commit.stale) {
                EXPECT_FALSE(stored);
            }
        }
        EXPECT_EQ(event.RefreshStandings({1}), commit.stale);
        const QString stored = file.Text(standings);
        EXPECT_TRUE(StandingsWithDrawnRanks(stored, commit.stale ? QString::fromUtf8(commit.after) : upToDate));
        if (!commit.stale) {
            EXPECT_EQ(conn.TotalChanges(), changes) << "no row written, none taken back";
        } else {
            EXPECT_FALSE(event.RefreshStandings({1})) << "up to date after they were stored";
            EXPECT_EQ(file.Text(standings), stored);
            {
                // What was stored is found up to date by reading alone, without the write lock, a tie ranked by
                // a draw too (its codes are stored with it: nothing is drawn again).
                HeldLock lock(path);
                bool storedAgain = true;
                EXPECT_EQ(zortest::EngineErrorOf([&] { storedAgain = event.RefreshStandings({1}); }), 0)
                    << "F5 on what it stored";
                EXPECT_FALSE(storedAgain);
            }
        }
        conn.SetWaitClock(nullptr);
    }
}

// Standings that need a draw are never up to date by reading alone: a tie ranked by a draw whose codes another
// program took away is drawn again by F5 (it takes the write lock), and what it stored is then up to date.
TEST(PlacingEvent, StoredStandingsThatNeedADrawAreNotUpToDate)
{
    const QString tied = QStringLiteral(R"(
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (12, 'Gruppe 2', 1, 2, 3, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES
  (105, 'Dorn, Doris', 1, 12, 1), (106, 'Ernst, Eva', 1, 12, 2), (107, 'Fink, Frida', 1, 12, 3);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, ResultWon, ResultLost) VALUES
  (1201, 12, 1, 1, 105, 106, 3, 0), (1202, 12, 2, 1, 106, 107, 3, 0), (1203, 12, 3, 1, 107, 105, 3, 0);
)");
    EventFile file(QStringLiteral("placings_refresh_needs_draw"), TOURNEY_KIND_INDIVIDUAL,
                   QString::fromUtf8(kGroup) + tied);
    CPlacingEvent event(file.Doc());
    ASSERT_TRUE(event.RefreshStandings({1}));
    ASSERT_FALSE(event.RefreshStandings({1})) << "the drawn tie is up to date with its codes";
    const QString codes =
        QStringLiteral("SELECT count(*) FROM CompPlayers WHERE SubCompID = 12 And RandomCode Is Not Null");
    ASSERT_EQ(file.Text(codes), QStringLiteral("3"));
    zor::dao::Connection& conn = file.Doc().GetDatabase()->GetConnection();
    const QString path = conn.Path();
    zortest::ExecRaw(path, QStringLiteral("UPDATE CompPlayers SET RandomCode = NULL WHERE SubCompID = 12"));
    InstantWaits clock;
    conn.SetWaitClock(&clock);
    {
        HeldLock lock(path);
        EXPECT_EQ(zortest::EngineErrorOf([&] { event.RefreshStandings({1}); }), 3260) << "F5 must draw again";
    }
    EXPECT_TRUE(event.RefreshStandings({1}));
    EXPECT_EQ(file.Text(codes), QStringLiteral("3"));
    EXPECT_FALSE(event.RefreshStandings({1}));
    conn.SetWaitClock(nullptr);
}

// A knock-out stage is placed by the recalculation once a bracket is within three open games of its end;
// further away the recalculation places nobody, and F5 finds so by reading alone, without the write lock.
TEST(PlacingEvent, RefreshOfAKnockOutStageTakesTheLockOnlyNearItsEnd)
{
    const QString ko = QStringLiteral(R"(
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, WinSets, Status, TourneyStage)
  VALUES (3, 'Damen Einzel (Endrunde)', 'Damen Einzel', 1, 0, 0, 3, 0, 2);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, Status) VALUES (31, 'Hauptrunde', 3, 1, 8, 0);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (301, 'A', 3, 31, 1), (302, 'B', 3, 31, 2),
  (303, 'C', 3, 31, 3), (304, 'D', 3, 31, 1), (305, 'E', 3, 31, 2), (306, 'F', 3, 31, 3), (307, 'G', 3, 31, 1),
  (308, 'H', 3, 31, 2);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2) VALUES (3001, 31, 1, 1, 301, 302),
  (3002, 31, 1, 2, 303, 304), (3003, 31, 1, 3, 305, 306), (3004, 31, 1, 4, 307, 308), (3005, 31, 2, 1, NULL, NULL),
  (3006, 31, 2, 2, NULL, NULL), (3007, 31, 3, 1, NULL, NULL);
)");
    EventFile file(QStringLiteral("placings_refresh_ko"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(kGroup) + ko);
    CPlacingEvent event(file.Doc());
    event.RefreshStandings({1, 3});
    zor::dao::Connection& conn = file.Doc().GetDatabase()->GetConnection();
    const QString path = conn.Path();
    InstantWaits clock;
    conn.SetWaitClock(&clock);
    {
        // Seven open games: nobody to place.
        HeldLock lock(path);
        bool stored = true;
        EXPECT_EQ(zortest::EngineErrorOf([&] { stored = event.RefreshStandings({1, 3}); }), 0);
        EXPECT_FALSE(stored);
    }
    // The quarter-finals played: three open games, the final to place.
    zortest::ExecRaw(path, QStringLiteral("UPDATE Games SET ResultWon = 3, ResultLost = 0 WHERE Round = 1 AND "
                                          "SubCompID = 31"));
    {
        HeldLock lock(path);
        EXPECT_EQ(zortest::EngineErrorOf([&] { event.RefreshStandings({1, 3}); }), 3260);
    }
    conn.SetWaitClock(nullptr);
}

TEST(CertificateVars, SinglesCertificateNamesPlaceClubAndTournament)
{
    EventFile file(QStringLiteral("placings_vars"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(kGroup));
    CertificateRequest request;
    request.entryId = 103;
    const TextVarTable vars = CCertificateVars(file.Doc()).Build(request);
    ASSERT_EQ(vars.names.size(), kTextVarCount);
    ASSERT_EQ(vars.values.size(), kTextVarCount);
    EXPECT_EQ(vars.names[0], u("$Turniername"));
    EXPECT_EQ(vars.names[36], u("$Konkurrenzstartzeit"));
    EXPECT_EQ(vars.Value(2), u("Stadtmeisterschaften"));
    EXPECT_EQ(vars.Value(6), u("Bonn"));
    EXPECT_EQ(vars.Value(8), u("Damen"));
    EXPECT_EQ(vars.Value(9), u("Einzel"));
    EXPECT_EQ(vars.Value(11), u("Damen Einzel"));
    EXPECT_EQ(vars.Value(12), u("2"));
    EXPECT_EQ(vars.Value(13), u("2. Platz"));
    EXPECT_EQ(vars.Value(16), u("Clara Conrad"));
    EXPECT_EQ(vars.Value(17), u("TV Süd"));
    EXPECT_EQ(vars.Value(18), QString()) << "singles have no second club";
    EXPECT_EQ(vars.Value(32), u("Kreis Süd"));
    // No sex stored: the class's odd group code picks the alternative "0".
    EXPECT_EQ(vars.Value(34), u("0"));
    EXPECT_EQ(vars.Value(35), u("1"));
}

TEST(CertificateVars, TheSecondCertificateOfAPairNamesThePartnerFirst)
{
    EventFile file(QStringLiteral("placings_pair"), TOURNEY_KIND_INDIVIDUAL,
                   QString::fromUtf8(kGroup) + QStringLiteral(R"(
INSERT INTO Competitions (ID, Name, CommonName, ClassID, CompType, PlayMode, GroupCnt, Status, TourneyStage) VALUES (2, 'Damen Doppel', 'Damen Doppel', 1, 1, 0, 1, 1, 1);
INSERT INTO CompPlayers (ID, Name, CompID, PartID1, PartID2, Rank) VALUES (201, 'Adler/Conrad', 2, 1, 3, 1);
)"));
    EXPECT_EQ(CertificateCount(3, 1, false), 6);
    EXPECT_EQ(CertificateCount(3, 3, true), 6);
    EXPECT_EQ(CertificateCount(3, 3, false), 3);
    bool second = false;
    EXPECT_EQ(CertificateRow(4, 1, false, &second), 1);
    EXPECT_TRUE(second);
    CertificateRequest request;
    request.entryId = 201;
    request.firstCompType = 1;
    EXPECT_EQ(CCertificateVars(file.Doc()).Build(request).Value(16), u("Anna Adler / Clara Conrad"));
    request.second = true;
    const TextVarTable vars = CCertificateVars(file.Doc()).Build(request);
    EXPECT_EQ(vars.Value(16), u("Clara Conrad / Anna Adler"));
    EXPECT_EQ(vars.Value(19), u("TV Süd / TTC Nord"));
    EXPECT_EQ(vars.Value(9), u("Doppel"));
}

// Stage 1 (10) passes its losers to 20 and its winners to 30, which passes on to 40.
// Competition 12 is named in no loser list, only inside the item "123".
// 50 and 51 feed each other and have no date.
const char* const kStages = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, TourneyStage, NextCompID, LooserCompIDList) VALUES
  (10, 'Herren (Vorrunde)', 'Herren', 1, 1, NULL, '20;'),
  (20, 'Herren (Trostrunde)', 'Herren', 0, 2, NULL, NULL),
  (30, 'Herren (Zwischenrunde)', 'Herren', 1, 2, NULL, NULL),
  (40, 'Herren (Endrunde)', 'Herren', 0, 3, NULL, NULL),
  (5, 'Jugend (Vorrunde)', 'Jugend', 1, 1, NULL, '123;'),
  (12, 'Senioren (Endrunde)', 'Senioren', 0, 2, NULL, NULL),
  (50, 'Kreis A (Endrunde)', 'Kreis A', 0, 2, NULL, NULL),
  (51, 'Kreis B (Endrunde)', 'Kreis B', 0, 2, NULL, NULL);
UPDATE Competitions SET NextCompID = 30 WHERE ID = 10;
UPDATE Competitions SET NextCompID = 40 WHERE ID = 30;
UPDATE Competitions SET NextCompID = 51 WHERE ID = 50;
UPDATE Competitions SET NextCompID = 50 WHERE ID = 51;
)";

TEST(CertificateVars, ALaterStageTakesTheDateOfTheStageItComesFrom)
{
    EventFile file(QStringLiteral("placings_dates"), TOURNEY_KIND_INDIVIDUAL, QString::fromUtf8(kStages));
    file.SetDate(10, COleDateTime(2026, 5, 1, 9, 30, 0));
    file.SetDate(5, COleDateTime(2026, 5, 2, 14, 0, 0));
    CCertificateVars vars(file.Doc());
    EXPECT_EQ(vars.CompetitionStart(20).toString(), u("01.05.2026|09:30")) << "through the loser list";
    EXPECT_EQ(vars.CompetitionStart(40).toString(), u("01.05.2026|09:30")) << "through two stages";
    // "123;" does not name 12: no date rather than another event's.
    EXPECT_FALSE(vars.CompetitionStart(12).isValid());
    // A chain that returns to itself ends.
    EXPECT_FALSE(vars.CompetitionStart(50).isValid());
}

}  // namespace
