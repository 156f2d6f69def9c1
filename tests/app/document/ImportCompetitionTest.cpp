// Taking competitions, participants and teams over from another tournament
// file: field rules, missing-entry questions, class and club matching.

#include "BackupTestUtil.h"

#include "document/SourceDatabase.h"
#include "document/TourneyImport.h"
#include "app/exchange/ExchangeTestUtil.h"

#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "support/TournamentFile.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <gtest/gtest.h>

using backuptest::ExecRaw;
using backuptest::QueryInt;
using backuptest::QueryText;
using zortest::Expect;

namespace {

// Builds SQL that works whether or not the new file already has a configuration record: the insert
// runs only on an empty table, the update then sets the kind in either case. One arg() call fills
// both %1 markers. The text ends in a semicolon, so a test's own statements can be appended
// directly.
QString configuration(int kind)
{
    return QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', %1"
                          " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                          "UPDATE Configuration SET TourneyKind = %1;")
        .arg(kind);
}

// Holds two tournament files: the open document, which receives, and a source that is read from.
// There is no SetUp, because each test brings its own rows; a test calls Prepare first and only
// then has an import object to work with.
class ImportCompetitionTest : public ::testing::Test
{
protected:
    // Writes the rows into both files while neither is open in the program, then opens the
    // destination, then the source, which needs the destination's database, and builds the import
    // on the two. Both files get the same tournament kind. It resets neither the scripted dialogs
    // nor the heard hints, so a test that calls it repeatedly clears those itself.
    void Prepare(int kind, const QString& destSql, const QString& sourceSql)
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile(QStringLiteral("Ziel.zorx"));
        sourcePath = zortest::NewTournamentFile(QStringLiteral("Quelle.zorx"));
        ExecRaw(path, configuration(kind) + destSql);
        ExecRaw(sourcePath, configuration(kind) + sourceSql);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // The view is added after opening, so the hints it collects do not include those of the
        // opening itself.
        doc.AddView(&view);
        ASSERT_TRUE(source.Open(sourcePath, doc.GetDatabase()));
        import = std::make_unique<CTourneyImport>(&doc, source.GetDatabase());
    }
    // Takes things down in the reverse order of Prepare: the import was built on both databases
    // and goes before either is closed. Tests that loop over cases call this by hand and the
    // framework calls it once more at the end, so each step must bear being repeated on a fixture
    // already closed.
    void TearDown() override
    {
        import.reset();
        source.Close();
        // The view is declared after the document and therefore destroyed before it; the document
        // must have let go of it by then.
        doc.RemoveView(&view);
        doc.CloseDatabase();
    }
    // Queries the destination by its path rather than through the document's database, so the
    // expectations concern what reached the file.
    QString Text(const QString& sql) { return QueryText(path, sql); }

    // Declared first, so it is there before the document is constructed and is destroyed after it.
    zortest::ScriptedUiPort ui;
    CBackupTestDocument doc;
    CHintView view;
    CSourceDatabase source;
    // Made in Prepare, since it needs the source's database, which exists only once that file is
    // open.
    std::unique_ptr<CTourneyImport> import;
    QString path, sourcePath;
};

// The rows hang together by their numbers: competition 10 has group 20, game 40 in that group is
// between entries 30 and 31, and these stand for the persons Alt (100001) and Bach (100002), both
// of club 100001. Two tests swap the licence number by searching for '00123' with its quotes, so
// that text must stay and occur once.
const char* kIndivSource =
    "INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
    "INSERT INTO Clubs (ID, Name, City) VALUES (100001, 'TTC Nord', 'Ahaus');"
    "INSERT INTO Competitions (ID, Name, ClassID, CompType, ParticipCnt) VALUES (10, 'Herren A', 100001, 0, 8);"
    "INSERT INTO SubCompetitions (ID, CompID, Name) VALUES (20, 10, 'Gruppe 1');"
    "INSERT INTO Persons (ID, Name, ClassID, ClubID, LicenseNum) VALUES "
    "(100001, 'Alt', 100001, 100001, '00123'), (100002, 'Bach', 100001, 100001, '77');"
    "INSERT INTO CompPlayers (ID, CompID, PartID1, SubCompID) VALUES (30, 10, 100001, 20), (31, 10, 100002, 20);"
    "INSERT INTO Games (ID, SubCompID, RefID1, RefID2, ResultWon, ResultLost) VALUES (40, 20, 30, 31, 3, 1);";

// The counterpart to kIndivSource: the same competition 10 and the same player Alt, but a longer
// competition name, "TTC Nord" under number 100005 instead of 100001, and licence number 123
// instead of 00123. Bach, the group, the entries and the game are absent. The participant count
// decides whether the import asks: 0 lets it run silently, 5 brings questions.
QString indivDest(int participants)
{
    return QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                          "INSERT INTO Clubs (ID, Name, City) VALUES (100005, 'TTC Nord', 'Ahaus');"
                          "INSERT INTO Competitions (ID, Name, ClassID, CompType, ParticipCnt) VALUES "
                          "(10, 'Herren A (Vorrunde)', 100001, 0, %1);"
                          "INSERT INTO Persons (ID, Name, ClassID, ClubID, LicenseNum) VALUES (100001, 'Alt', 100001, "
                          "100005, '123');")
        .arg(participants);
}

// No answer is scripted, so every difference between the two files has to be settled by the field
// rules alone.
TEST_F(ImportCompetitionTest, IndividualCompetitionNotYetEnteredAsksNothing)
{
    Prepare(4, indivDest(0), QString::fromUtf8(kIndivSource));
    EXPECT_EQ(import->ImportCompetition(10), 1);
    EXPECT_TRUE(ui.DialogsAsked().isEmpty()) << ui.DialogsAsked().join(',').toStdString();
    EXPECT_TRUE(ui.Boxes().isEmpty());
    // The names differ (the source says "Herren A"), yet the open file's name stays, without a
    // question.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Competitions WHERE ID = 10")),
              QStringLiteral("Herren A (Vorrunde)"));
    // A stored 0 gives way to the source's 8 silently; a stored 5 would be asked about, as
    // EnteredCompetitionAsksBeforeAddingPlayers shows.
    EXPECT_EQ(Text(QStringLiteral("SELECT ParticipCnt FROM Competitions WHERE ID = 10")), QStringLiteral("8"));
    // Same club name, other identifier: unchanged; licence numbers equal without zeros: the longer one.
    EXPECT_EQ(Text(QStringLiteral("SELECT ClubID FROM Persons WHERE ID = 100001")), QStringLiteral("100005"));
    EXPECT_EQ(Text(QStringLiteral("SELECT LicenseNum FROM Persons WHERE ID = 100001")), QStringLiteral("00123"));
    // Added player: club mapped by name.
    EXPECT_EQ(Text(QStringLiteral("SELECT ClubID FROM Persons WHERE ID = 100002")), QStringLiteral("100005"));
    // The source's club 100001 was matched by name to 100005, so no second "TTC Nord" is added.
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Clubs")), 1);
    // Entries 30 and 31 both arrive; the second needs Bach, who was not in this file before.
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM CompPlayers WHERE CompID = 10")), 2);
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE SubCompID = 20")), 1);
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM SubCompetitions")), 1);
    // The views hear one hint for the whole import, not one for each table written.
    EXPECT_EQ(view.hints, QList<long>{0x7F});
}

// Licence numbers are the same without their leading zeros; then the longer
// text is kept without a question, whichever file holds it.
TEST_F(ImportCompetitionTest, LicenceNumbersEqualWithoutLeadingZerosKeepTheLongerText)
{
    struct Case
    {
        // This text goes into the source file, the next one into the open file, and the third is
        // what the open file must hold afterwards.
        const char* incoming;
        const char* existing;
        const char* stored;
        bool asked;  // answered "Nein"
    };
    // In the third case both texts carry zeros and the one with more of them wins. The last two
    // are different numbers: 1230 is longer than 123, but its zero is at the end and counts, so
    // length does not decide and the user is asked.
    const Case cases[] = {
        {"00123", "123", "00123", false}, {"123", "00123", "00123", false}, {"0123", "00123", "00123", false},
        {"124", "123", "123", true},      {"1230", "123", "123", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.incoming) + " over " + c.existing);
        // This local text hides the fixture's source database of the same name; Prepare still uses
        // the member. The quotes in the search text keep the replacement to the licence number.
        const QString source = QString::fromUtf8(kIndivSource).replace("'00123'", QString("'%1'").arg(c.incoming));
        const QString dest = indivDest(0).replace("'123')", QString("'%1')").arg(c.existing));
        Prepare(4, dest, source);
        // Scripted only where a question is due: an answer left over fails in VerifyAllUsed, and
        // the count below catches a question in a case that should have none.
        if (c.asked)
            ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::No);
        // The result is 1 even after "Nein": refusing one field keeps the stored value but does
        // not stop the import.
        EXPECT_EQ(import->ImportCompetition(10), 1);
        ui.VerifyAllUsed();
        const QList<ImportOverwriteRequest> asked = ui.Asked<ImportOverwriteRequest>();
        ASSERT_EQ(asked.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(asked[0].field, QStringLiteral("LicenseNum"));
        }
        EXPECT_EQ(Text(QStringLiteral("SELECT LicenseNum FROM Persons WHERE ID = 100001")), c.stored);
        // Closes both files before the next pass creates new ones under the same names.
        TearDown();
        // Without this the requests of earlier cases would still be counted, and the sizes
        // expected above would be wrong from the second question on.
        ui.Clear();
        view.hints.clear();
    }
}

// Two selected competitions of one class share their players: a conflict answered for the first, also "for all"
// or for the field, is asked again for the second; the write then replays each call's answers without asking.
TEST_F(ImportCompetitionTest, ASecondCompetitionAsksAgainWhatTheFirstWasAsked)
{
    const struct
    {
        const char* what;
        // The order matters: the first number answers competition 10, the second competition 11.
        QList<int> answers;  // for the first competition, then for the second
        const char* stored;  // Alt's licence number afterwards
    } cases[] = {
        {"no, then yes", {ImportOverwriteRequest::No, ImportOverwriteRequest::Yes}, "124"},
        {"no for all, then yes", {1119, ImportOverwriteRequest::Yes}, "124"},
        {"never this field, then yes", {1176, ImportOverwriteRequest::Yes}, "124"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The source now says 124 against the stored 123, a real conflict. Competition 11 has no
        // entries of its own; it shares Alt with competition 10 only through class 100001.
        const QString src = QString::fromUtf8(kIndivSource).replace("'00123'", QStringLiteral("'124'")) +
                            QStringLiteral("INSERT INTO Competitions (ID, Name, ClassID, CompType, ParticipCnt) "
                                           "VALUES (11, 'Herren B', 100001, 0, 0);");
        Prepare(4, indivDest(0), src);
        for (int a : c.answers)
            ui.AnswerDialog<ImportOverwriteRequest>(
                a, [](ImportOverwriteRequest& r) { EXPECT_EQ(r.field, QStringLiteral("LicenseNum")); });
        extest::TestHost host;
        EXPECT_EQ(import->ImportSelection(host, CTourneyImport::Competitions, {10, 11}, false), 1);
        ui.VerifyAllUsed();
        EXPECT_EQ(ui.Asked<ImportOverwriteRequest>().size(), 2) << "once per competition, none at the write";
        EXPECT_EQ(Text(QStringLiteral("SELECT LicenseNum FROM Persons WHERE ID = 100001")),
                  QString::fromUtf8(c.stored));
        TearDown();
        ui.Clear();
        view.hints.clear();
    }
}

TEST_F(ImportCompetitionTest, EnteredCompetitionAsksBeforeAddingPlayers)
{
    Prepare(4, indivDest(5), QString::fromUtf8(kIndivSource));
    // The two dialogs come from different steps: first the participant count, 5 here against 8 in
    // the source, then Bach, whom this file lacks. Alt's licence number asks nothing, as 123 and
    // 00123 count as equal.
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::No);
    ui.AnswerDialog<ImportControlRequest>(ImportOverwriteRequest::No);
    EXPECT_EQ(import->ImportCompetition(10), 1);
    ASSERT_EQ(ui.Asked<ImportOverwriteRequest>().size(), 1);
    const ImportOverwriteRequest overwrite = ui.Asked<ImportOverwriteRequest>()[0];
    EXPECT_EQ(overwrite.table, QStringLiteral("Competitions"));
    EXPECT_EQ(overwrite.field, QStringLiteral("ParticipCnt"));
    EXPECT_EQ(overwrite.existing, QStringLiteral("5"));
    EXPECT_EQ(overwrite.incoming, QStringLiteral("8"));
    EXPECT_EQ(overwrite.id, 10);
    // The question names the stored value first, then the field, then the incoming value.
    EXPECT_EQ(overwrite.question,
              zor::FormatString(16546, QStringLiteral("5"), QStringLiteral("ParticipCnt"), QStringLiteral("8")));
    ASSERT_EQ(ui.Asked<ImportControlRequest>().size(), 1);
    const ImportControlRequest missing = ui.Asked<ImportControlRequest>()[0];
    EXPECT_EQ(missing.table, QStringLiteral("Persons"));
    EXPECT_EQ(missing.id, 100002);
    // Fields and values are parallel lists, so equal length is checked before one is used to index
    // the other. If "Name" were absent, indexOf would give -1 and value() an empty text, which
    // fails the comparison below without reading out of range.
    ASSERT_EQ(missing.fields.size(), missing.values.size());
    EXPECT_EQ(missing.values.value(missing.fields.indexOf(QStringLiteral("Name"))), QStringLiteral("Bach"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ParticipCnt FROM Competitions WHERE ID = 10")), QStringLiteral("5"));
    // "Nein" to a missing player leaves that player out while the import as a whole still returns
    // 1.
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Persons WHERE ID = 100002")), 0);
}

TEST_F(ImportCompetitionTest, CancelAndWrongKindLeaveTheFile)
{
    // Competition 11 exists only in the source and has a competition type that does not suit this
    // tournament; it serves the second call below.
    Prepare(4, indivDest(5),
            QString::fromUtf8(kIndivSource) +
                QStringLiteral("INSERT INTO Competitions (ID, Name, ClassID, CompType) VALUES "
                               "(11, 'Herren Mannschaft', 100001, 3);"));
    // The new participant count is accepted before the next dialog is cancelled. The count must
    // still be 5 afterwards, which shows that an accepted answer is not written until all
    // questions are through.
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::Yes);
    ui.AnswerDialog<ImportControlRequest>(ImportOverwriteRequest::Cancel);
    EXPECT_EQ(import->ImportCompetition(10), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT ParticipCnt FROM Competitions WHERE ID = 10")), QStringLiteral("5"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM SubCompetitions")), 0);

    ui.ExpectBox(Expect::Id(16484));
    EXPECT_EQ(import->ImportCompetition(11), 0);
    EXPECT_EQ(ui.Texts().last(), zor::FormatString(16484, zor::LoadString(16840)));
    // Number 99 is in neither file; the message names the source file, where it was looked for.
    ui.ExpectBox(Expect::Id(16503));
    EXPECT_EQ(import->ImportCompetition(99), 0);
    EXPECT_EQ(ui.Texts().last(), zor::FormatString(IDS_COMPETITION_NOT_IN_SOURCE, sourcePath));
    // Covers all three calls: neither the cancelled import nor the two refused ones may tell the
    // views of a change.
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(ImportCompetitionTest, TeamCompetitionTakesOnlyItsOwnEntriesAndMatchResults)
{
    // Team match 50 is in both files: here with table 4 and no result, in the source with table 7
    // and 6:3. Alt has an entry in competition 10 and another in competition 12, which is not
    // imported.
    Prepare(
        3,
        QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                       "INSERT INTO Competitions (ID, Name, ClassID, CompType) VALUES (10, 'Herren', 100001, 3);"
                       "INSERT INTO SubCompetitions (ID, CompID) VALUES (20, 10);"
                       "INSERT INTO TeamMatches (ID, SubCompID, Table1) VALUES (50, 20, 4);"),
        QStringLiteral(
            "INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
            "INSERT INTO Clubs (ID, Name) VALUES (100001, 'TTC Nord');"
            "INSERT INTO Competitions (ID, Name, ClassID, CompType) VALUES (10, 'Herren', 100001, 3),"
            "(12, 'Rangliste', 100001, 0);"
            "INSERT INTO SubCompetitions (ID, CompID) VALUES (20, 10);"
            "INSERT INTO Teams (ID, Name, ClassID, ClubID, TeamSelectionID) VALUES (60, 'Nord I', 100001, 100001, 70);"
            "INSERT INTO Persons (ID, Name, TeamID, ClubID) VALUES (100001, 'Alt', 60, 100001);"
            "INSERT INTO TeamSelections (ID, Single1_ID) VALUES (70, 100001);"
            "INSERT INTO CompPlayers (ID, CompID, PartID1) VALUES (30, 10, 100001), (31, 12, 100001);"
            "INSERT INTO CompTeams (ID, CompID, PartID1) VALUES (35, 10, 60);"
            "INSERT INTO TeamMatches (ID, SubCompID, Table1, ResultWon, ResultLost, TeamSelectionID1) "
            "VALUES (50, 20, 7, 6, 3, 70);"
            "INSERT INTO Games (ID, TeamMatchID, ResultWon) VALUES (80, 50, 3);"));
    EXPECT_EQ(import->ImportCompetition(10), 1);
    EXPECT_TRUE(ui.DialogsAsked().isEmpty()) << ui.DialogsAsked().join(',').toStdString();
    // Entry 31 belongs to competition 12 and stays behind, although its player is taken over.
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(ID) FROM CompPlayers")), QStringLiteral("30"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ResultWon || ':' || ResultLost FROM TeamMatches WHERE ID = 50")),
              QStringLiteral("6:3"));
    // The table set in the open file stays, and no question is asked about the source's 7; only
    // the result is filled in.
    EXPECT_EQ(Text(QStringLiteral("SELECT Table1 FROM TeamMatches WHERE ID = 50")), QStringLiteral("4"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM TeamSelections WHERE ID = 70")), 1);
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Games WHERE TeamMatchID = 50")), 1);
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM CompTeams")), 1);
    EXPECT_EQ(view.hints, QList<long>{0x807F});
}

TEST_F(ImportCompetitionTest, ParticipantsGoIntoTheClassOfTheSameName)
{
    // The numbers are crossed on purpose: class "Damen" is 100007 here and 100001 in the source,
    // while club number 100001 means "TSV West" here and "TTC Nord" there. Matching by number
    // alone would go wrong for both.
    Prepare(4,
            QStringLiteral(
                "INSERT INTO Classes (ID, Name) VALUES (100007, 'Damen');"
                "INSERT INTO Clubs (ID, Name) VALUES (100001, 'TSV West');"
                "INSERT INTO Persons (ID, Name, ClassID, ClubID, StartNum) VALUES (100001, 'Alt', 100007, 100001, 9);"),
            QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (100001, 'Damen');"
                           "INSERT INTO Clubs (ID, Name) VALUES (100001, 'TTC Nord');"
                           "INSERT INTO Persons (ID, Name, ClassID, ClubID, StartNum) VALUES "
                           "(100001, 'Alt', 100001, 100001, 4), (100002, 'Bach', 100001, 100001, 5);"));
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::Yes);  // the club: take TTC Nord
    // The argument is the class number of the source; in the open file that number does not exist.
    EXPECT_EQ(import->ImportParticipants(100001), 1);
    // Only the club is asked about. The differing start numbers, 9 and 4, and the differing class
    // numbers raise no question.
    EXPECT_EQ(ui.DialogsAsked().size(), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(ClassID) FROM Persons")), QStringLiteral("100007,100007"));
    // The merged club "TTC Nord" was imported by name first, so the person takes it.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Clubs WHERE ID = (SELECT ClubID FROM Persons WHERE ID = 100001)")),
              QStringLiteral("TTC Nord"));
    EXPECT_EQ(Text(QStringLiteral("SELECT StartNum FROM Persons WHERE ID = 100001")), QStringLiteral("9"));
    // A player who is added does not bring the source's start number 5 along. quote() turns NULL
    // into readable text, so it cannot be mistaken for an empty value.
    EXPECT_EQ(Text(QStringLiteral("SELECT quote(StartNum) FROM Persons WHERE ID = 100002")), QStringLiteral("NULL"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Classes")), 1);
}

TEST_F(ImportCompetitionTest, TeamsWithoutPlayersTouchOnlyTheirFirstFields)
{
    // Each field of team 60 differs between the files, apart from its class, and person 100001 has
    // another name in the source, so anything taken over beyond the team's name would show.
    Prepare(3,
            QStringLiteral(
                "INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                "INSERT INTO Teams (ID, Name, ClassID, Announced, TeamLetter) VALUES (60, 'Nord', 100001, 0, 'A');"
                "INSERT INTO Persons (ID, Name, TeamID) VALUES (100001, 'Alt', 60);"),
            QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                           "INSERT INTO Teams (ID, Name, ClassID, Announced, TeamLetter, TeamSelectionID) VALUES "
                           "(60, 'Nord I', 100001, -1, 'B', 70), (61, 'Süd', 100001, -1, 'C', 71);"
                           "INSERT INTO TeamSelections (ID) VALUES (70), (71);"
                           "INSERT INTO Persons (ID, Name, TeamID) VALUES (100001, 'Neu', 60), (100002, 'Bach', 61);"));
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::Yes);  // Name "Nord" -> "Nord I"
    EXPECT_EQ(import->ImportTeams(100001, false), 1);
    EXPECT_EQ(ui.DialogsAsked().size(), 1);
    // The three columns are read as one text: the new name "Nord I", then the kept 0 for Announced
    // and the kept letter A.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name || Announced || TeamLetter FROM Teams WHERE ID = 60")),
              QStringLiteral("Nord I0A"));
    // Team 61 is new, yet its letter C and its line-up 71 are not taken; the text also proves that
    // the row was added.
    EXPECT_EQ(Text(QStringLiteral("SELECT quote(TeamLetter) || quote(TeamSelectionID) FROM Teams WHERE ID = 61")),
              QStringLiteral("NULLNULL"));
    // Alt was not renamed to "Neu" and Bach was not added: with false as the second argument the
    // source's players are left alone.
    EXPECT_EQ(Text(QStringLiteral("SELECT group_concat(Name) FROM Persons")), QStringLiteral("Alt"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM TeamSelections")), 0);
    EXPECT_EQ(view.hints, QList<long>{0x807F});
}

TEST_F(ImportCompetitionTest, TeamsWithPlayersMapNewPlayersClubsByName)
{
    // Alt already names team 60, which this file does not have until the import adds it. Both
    // files know "TTC Nord", under 100005 here and 100001 in the source.
    Prepare(3,
            // A file of an older program, written before the file's own checks: its player names
            // the team the import brings.
            QStringLiteral("DROP TRIGGER IF EXISTS zor_check_Persons_insert;"
                           "INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                           "INSERT INTO Clubs (ID, Name) VALUES (100005, 'TTC Nord');"
                           "INSERT INTO Persons (ID, Name, TeamID, ClubID, InternalNum) VALUES "
                           "(100001, 'Alt', 60, 100005, '');"),
            QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                           "INSERT INTO Clubs (ID, Name) VALUES (100001, 'TTC Nord');"
                           "INSERT INTO Teams (ID, Name, ClassID, ClubID, TeamSelectionID) VALUES "
                           "(60, 'Nord', 100001, 100001, 70);"
                           "INSERT INTO Persons (ID, Name, TeamID, ClubID, InternalNum) VALUES "
                           "(100001, 'Alt', 60, 100001, '5'), (100002, 'Bach', 60, 100001, '6');"
                           "INSERT INTO TeamSelections (ID, Single1_ID) VALUES (70, 100001);"));
    EXPECT_EQ(import->ImportTeams(100001, true), 1);
    // Alt's club numbers differ but mean the same club name, and his empty internal number gives
    // way to 5, so neither needs a question.
    EXPECT_TRUE(ui.DialogsAsked().isEmpty()) << ui.DialogsAsked().join(',').toStdString();
    // A new team and its players take the open file's club of that name.
    EXPECT_EQ(Text(QStringLiteral("SELECT ClubID FROM Teams WHERE ID = 60")), QStringLiteral("100005"));
    // A stored player takes the internal number it lacked.
    EXPECT_EQ(Text(QStringLiteral("SELECT InternalNum FROM Persons WHERE ID = 100001")), QStringLiteral("5"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ClubID || ':' || TeamID FROM Persons WHERE ID = 100002")),
              QStringLiteral("100005:60"));
    // The new team's line-up comes with it and stays linked.
    EXPECT_EQ(Text(QStringLiteral("SELECT TeamSelectionID FROM Teams WHERE ID = 60")), QStringLiteral("70"));
    // The line-up refers to Alt by person number, which is the same in both files, so the
    // reference still fits after the import.
    EXPECT_EQ(Text(QStringLiteral("SELECT Single1_ID FROM TeamSelections WHERE ID = 70")), QStringLiteral("100001"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Clubs")), 1);
}

}  // namespace
