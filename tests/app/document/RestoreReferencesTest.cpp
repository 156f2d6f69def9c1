// Restoring a team tournament in play from its backup under the file's own
// checks: a table on a team match, players in a team, a line-up, a stage
// naming its follow-up of a higher number and doubles partners name records
// that are restored after them; two teams take back each other's names; a
// row of an older backup names nothing.

#include "BackupTestUtil.h"

#include "document/Backup.h"
#include "document/Restore.h"

#include "foundation/document/TournamentSchema.h"
#include "support/FileIntegrity.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using backuptest::ExecRaw;
using backuptest::QueryInt;
using backuptest::QueryText;

namespace {

// Each row names records of a later table, or of a higher number.
const char* const kInPlay = R"(
UPDATE Configuration SET TourneyKind = 3, TourneyTitle = 'Mannschaftsmeisterschaft';
INSERT INTO Clubs (ID, Name) VALUES (1, 'TTC Lindenau');
INSERT INTO Classes (ID, Name) VALUES (2, 'Herren');
INSERT INTO Competitions (ID, Name, ClassID, TourneyStage, MaxParticipCnt) VALUES (31, 'Herren Endrunde', 2, 2, 0);
INSERT INTO Competitions (ID, Name, ClassID, TourneyStage, MaxParticipCnt, NextCompID) VALUES
  (30, 'Herren Vorrunde', 2, 1, 0, 31);
INSERT INTO SubCompetitions (ID, Name, CompID) VALUES (40, 'Gruppe 1', 30);
INSERT INTO Teams (ID, Name, ClubID, ClassID, Active) VALUES (10, 'Lindenau I', 1, 2, 0), (11, 'Lindenau II', 1, 2, 0);
INSERT INTO Persons (ID, Name, PreName, ClubID, TeamID, Active) VALUES (20, 'Alt', 'Anna', 1, 10, 0),
  (21, 'Bach', 'Bernd', 1, 10, 0), (22, 'Conrad', 'Carl', 1, 11, 0);
UPDATE Persons SET DoublePartnerID = 22 WHERE ID = 21;
UPDATE Persons SET DoublePartnerID = 21 WHERE ID = 22;
INSERT INTO CompTeams (ID, Name, CompID, SubCompID, PartID1) VALUES (50, 'Lindenau I', 30, 40, 10),
  (51, 'Lindenau II', 30, 40, 11);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID, PartID1) VALUES (70, 'Alt, Anna', 30, 40, 20),
  (71, 'Conrad, Carl', 30, 40, 22);
INSERT INTO TeamMatches (ID, SubCompID, Round, MatchNum, RefID1, RefID2, Table1, Priority) VALUES
  (60, 40, 1, 1, 50, 51, 3, 0);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, TeamMatchID, RefID1, RefID2, Priority) VALUES
  (80, 40, 1, 1, 60, 70, 71, 0);
INSERT INTO Tables (TableNum, MatchID, Blocked) VALUES (3, 60, 0), (4, NULL, 0);
INSERT INTO TeamSelections (ID, TeamID, Single1_ID) VALUES (90, 10, 20);
)";

// The tables whose contents are compared. Configuration is not among them, so a difference there
// would not show in Rows().
const char* const kRestored[] = {"Classes",   "Competitions", "SubCompetitions", "Clubs",
                                 "Tables",    "Persons",      "Teams",           "CompPlayers",
                                 "CompTeams", "Games",        "TeamMatches",     "TeamSelections"};

// Every row of the restored tables, as text.
QString Rows(const QString& path)
{
    // Works in two queries per table: the first builds a column expression from the table's own
    // column list, the second applies it to the rows. Columns ID and Name give
    // quote("ID")||','||quote("Name"). quote() turns NULL into the text NULL; without it, one
    // empty column would make the whole joined row NULL and group_concat would drop it.
    QString all;
    for (const char* table : kRestored) {
        const QString name = QString::fromLatin1(table);
        const QString columns =
            QueryText(path, QStringLiteral("SELECT group_concat('quote(\"' || name || '\")', '||'',''||') FROM "
                                           "pragma_table_info('%1')")
                                .arg(name));
        // Sorting by the schema's key field keeps the text independent of the order in which a
        // restore writes the rows. Each name in kRestored must be in the embedded schema, as the
        // lookup result is used directly.
        const QString key = CTournamentSchema::Embedded().FindTable(name)->keyField;
        all += name + QStringLiteral(": ") +
               QueryText(path, QStringLiteral("SELECT group_concat(r, ' | ') FROM (SELECT %1 AS r FROM \"%2\" ORDER "
                                              "BY \"%3\")")
                                   .arg(columns, name, key)) +
               QLatin1Char('\n');
    }
    return all;
}

class RestoreReferencesTest : public ::testing::Test
{
protected:
    // The order matters: the file is filled, then backed up, and only then opened, so the backup
    // holds the complete tournament that the tests expect to get back.
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile(QStringLiteral("Mannschaft.zorx"));
        QDir(QFileInfo(path).absolutePath() + QStringLiteral("/Backup")).removeRecursively();
        // Adds a configuration row only if there is none. The script that follows begins with an
        // UPDATE of that table, which would change nothing if it were empty.
        ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 3"
                                     " WHERE NOT EXISTS (SELECT 1 FROM Configuration);") +
                          QString::fromUtf8(kInPlay));
        // CreateBackup also fills in the backup's path, which both tests pass on to the restore.
        ASSERT_EQ(CBackup::CreateBackup(path, true, true, backup), 1);
        ASSERT_TRUE(doc.OnOpenDocument(path));
    }
    void TearDown() override { doc.CloseDatabase(); }

    zortest::ScriptedUiPort ui;
    CBackupTestDocument doc;
    QString path, backup;
};

TEST_F(RestoreReferencesTest, EveryRowComesBackWhateverItNames)
{
    struct Case
    {
        const char* what;
        const char* change;  // after the backup, by another program
    };
    // The cases run one after another on the same file, each change starting from what the
    // previous restore left. In the second, table 3, team 11 and the match are deleted while other
    // rows stay but lose their references, so the restore has to correct existing rows as well as
    // add missing ones. In the third, the names pass through 'Lindenau III' so that the two teams
    // never share one: team 10 ends as 'Lindenau II' and team 11 as 'Lindenau I', each holding the
    // name the other must get back.
    const Case cases[] = {
        {"into a file emptied since",
         "DELETE FROM Tables; DELETE FROM TeamSelections; DELETE FROM Games; DELETE FROM TeamMatches;"
         "DELETE FROM CompPlayers; DELETE FROM CompTeams; DELETE FROM Persons; DELETE FROM Teams;"
         "DELETE FROM SubCompetitions; DELETE FROM Competitions; DELETE FROM Classes; DELETE FROM Clubs;"},
        {"rows named again",
         "DELETE FROM Tables WHERE TableNum = 3; DELETE FROM TeamMatches; DELETE FROM Teams WHERE ID = 11;"
         "UPDATE Tables SET MatchID = NULL; UPDATE Persons SET TeamID = NULL, DoublePartnerID = NULL;"
         "UPDATE Competitions SET NextCompID = NULL;"},
        {"team names exchanged since",
         "UPDATE Teams SET Name = 'Lindenau III' WHERE ID = 10; UPDATE Teams SET Name = 'Lindenau I' WHERE ID = 11;"
         "UPDATE Teams SET Name = 'Lindenau II' WHERE ID = 10;"},
        {"the file as it was", ""},
    };
    // Taken once, before any change, so all cases are measured against the original contents and
    // not against an earlier restore.
    const QString before = Rows(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecRaw(path, QString::fromLatin1(c.change));
        // A failed restore ends the test here, since the next case would otherwise start from a
        // half-restored file.
        ASSERT_TRUE(CRestore::RestoreFromDatabase(&doc, backup));
        EXPECT_EQ(Rows(path), before);
        EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// A backup written before the file checked its references may name a record
// it does not hold: the restore leaves that reference empty and brings back
// everything else.
TEST_F(RestoreReferencesTest, AReferenceToNothingOfAnOlderBackupIsLeftEmpty)
{
    // The trigger has to go first, as it checks inserted persons and club 99 does not exist; the
    // only club is 1. Team 10 does exist, so the new row has one reference to nothing and one that
    // is valid.
    ExecRaw(backup,
            QStringLiteral("DROP TRIGGER zor_check_Persons_insert;"
                           "INSERT INTO Persons (ID, Name, ClubID, TeamID, Active) VALUES (23, 'Dorn', 99, 10, 0);"));
    ExecRaw(path, QStringLiteral("DELETE FROM Persons;"));
    ASSERT_TRUE(CRestore::RestoreFromDatabase(&doc, backup));
    // ifnull shows the emptied club as '-'. The expected "Dorn/-/10" means that only the reference
    // to club 99 was dropped, while the person and the valid team reference were kept.
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Name || '/' || ifnull(ClubID, '-') || '/' || TeamID FROM Persons "
                                             "WHERE ID = 23")),
              QStringLiteral("Dorn/-/10"));
    // Three persons from the tournament script and Dorn: one bad reference costs no row.
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons")), 4);
    EXPECT_EQ(zortest::ReferencesToNothing(path), QStringList());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

}  // namespace
