// The import command through the UI port, with every answer scripted: a
// delimited file of players arrives with its entries, a tournament file's
// clubs come over through the source chooser, Cancel in each dialog writes
// nothing, a file that is no tournament file is refused and a table no row
// of which fits is passed over, each with a German message and nothing
// stored lost, and a federation file arrives through the menu command.

#include "BackupTestUtil.h"
#include "ResourceIds.h"
#include "DocCommandFixture.h"
#include "DocTestUtil.h"

#include "shell/DocImport.h"
#include "document/ExcelTabConfigRequest.h"
#include "document/ImportSourceRequest.h"
#include "document/TourneyImport.h"
#include "document/TourneyImportRequests.h"
#include "drawfields/NumberRequest.h"
#include "clubs/ImportedPlayerChecks.h"
#include "clubs/InconsPlayersRequest.h"
#include "document/DocExchangeHost.h"
#include "document/Services.h"
#include "exchange/DelimitedTable.h"
#include "exchange/FederationImport.h"
#include "exchange/CheckCompRequest.h"
#include "exchange/ImportCompConfRequest.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/ImportTourneyRequest.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "foundation/util/Registry.h"
#include "shell/DocCommands.h"
#include "kit/ShellCommandIds.h"
#include "stringids/common.h"
#include "stringids/exchange-import.h"
#include "stringids/import.h"

#include <QFile>
#include <QFileInfo>

using namespace zordoctest;
using backuptest::ExecRaw;

namespace {

// Runs the import on one seeded tournament file. A test writes further rows with ExecRaw, queues
// the answers to the dialogs in the order they will be asked, calls Run() or the menu command, and
// then compares row counts. The answers have to be queued first because the dialogs come up inside
// the call.
class DocImportTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The INSERT makes a Configuration row only if the new file has none, and the UPDATE then
        // sets the kind in either case. The one club and the one person are the baseline: tests
        // that expect nothing to be written compare with 1 and 1, and with Ahaus as the city.
        ExecRaw(path, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                                     " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                     "UPDATE Configuration SET TourneyKind = 4;"
                                     "INSERT INTO Clubs (ID, Name, City) VALUES (100001, 'TTC Nord', 'Ahaus');"
                                     "INSERT INTO Persons (ID, Name, PreName, ClubID) VALUES "
                                     "(100001, 'Alt', 'Bestand', 100001);"));
    }
    void TearDown() override
    {
        // The document holds a pointer to the view, a member of this fixture. Members are
        // destroyed in reverse order, so view would go before doc; taking it off and closing the
        // document here keeps the document from outliving a view it still lists.
        if (doc)
            doc->RemoveView(&view);
        doc.reset();
        DocTest::TearDown();
    }
    // Opens the document at the first call and returns the same one afterwards. A test that adds
    // rows with ExecRaw does so before its first Doc(), Rows() or Run(), so the document finds
    // them when it opens.
    CZorDoc& Doc()
    {
        if (!doc) {
            doc = Open();
            EXPECT_TRUE(doc);
            doc->AddView(&view);
        }
        return *doc;
    }
    // Writes the bytes as they are, without text mode, so "\r\n" and single-byte umlauts reach the
    // import unchanged. Truncate lets a name be used again without a rest of the longer old
    // content. The return value is the full path, ready for AnswerFile.
    static QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString file = zortest::TempRoot() + QLatin1Char('/') + name;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return file;
    }
    // Counts through the document's own connection, so the result is what the open program sees
    // after the import, and opens the document if that has not happened yet.
    long Rows(const char* table, const QString& criteria = QString())
    {
        return CountRows(Doc().GetDatabase(), table, criteria);
    }
    // Gives the import a start folder that no test file lies in, so a change of folder shows. Run
    // writes the new default folder into its argument; lastFolder keeps it for the test. Each call
    // makes a new CDocImport and starts from the same folder again, while the document stays the
    // same.
    int Run()
    {
        QString folder = QStringLiteral("/nirgendwo");
        const int result = CDocImport(&Doc()).Run(folder);
        lastFolder = folder;
        return result;
    }

    std::unique_ptr<CZorDoc> doc;
    CHintView view;
    QString lastFolder;
};

// The byte \xfc is "ü" in Latin-1, so a test that looks for 'Müller' also proves the decoding. The
// escape ends at the "l" because that is no hex digit; a following letter from a to f would be
// read as part of it. One row names the club already in the file, the other a new one.
const QByteArray kPlayers = "Nachname;Vorname;Verein;Klasse\r\n"
                            "M\xfcller;Anna;TTC Nord;Damen\r\n"
                            "Schulz;Ben;TSV West;Herren\r\n";

// The whole way of a table file: file dialog, layout dialog, rows. The checks take first what the
// user was shown, then what was stored.
TEST_F(DocImportTest, PlayersOfADelimitedFileArriveWithTheirClubsAndClasses)
{
    const QString file = WriteFile(QStringLiteral("spieler.csv"), kPlayers);
    // The chosen type is scripted apart from the file name, because the import branches on the
    // type and not on the ending.
    fileTypes.Choose(CDocImport::TableFile);
    ui.AnswerFile(file, Expect::Text(QStringLiteral("Daten importieren")));
    // The function stands for the user's input: it changes the request while the dialog is open,
    // and IDOK then closes it with the table of participants selected.
    ui.AnswerDialog<ExcelTabConfigRequest>(IDOK,
                                           [](ExcelTabConfigRequest& r) { r.table = CDelimitedTable::Participants; });
    EXPECT_GT(Run(), 0);

    ASSERT_EQ(ui.FileRequests().size(), 1);
    const zor::FileDialogRequest& asked = ui.FileRequests()[0];
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.initialDir, QStringLiteral("/nirgendwo"));
    // The filter is a row of label and pattern pairs, ended by "||". The place of a pair is the
    // type number: 1 is the tournament file, 2 the table, 3 the federation file.
    EXPECT_EQ(asked.filter, QStringLiteral("Turnierdatei (*.zorx)|*.zorx|Excel (Trennzeichen-getrennt) (*.csv)|*.csv|"
                                           "click-TT-Schnittstellendatei (*.xml)|*.xml||"))
        << "three types outside a mini championship";
    EXPECT_EQ(fileTypes.ShownFirst(), QList<int>{1}) << "the tournament file shown first";
    EXPECT_EQ(lastFolder, zortest::TempRoot()) << "the chosen file's folder becomes the default folder";
    ASSERT_EQ(ui.Asked<ExcelTabConfigRequest>().size(), 1);
    EXPECT_FALSE(ui.Asked<ExcelTabConfigRequest>()[0].teams) << "an individual tournament has no team table";

    // One seeded person and two from the table make 3.
    EXPECT_EQ(Rows("Persons"), 3);
    EXPECT_EQ(Rows("Persons", QStringLiteral("Name = 'Müller' And PreName = 'Anna'")), 1);
    EXPECT_EQ(Rows("Clubs", QStringLiteral("Name = 'TSV West'")), 1);
    EXPECT_EQ(Rows("Clubs", QStringLiteral("Name = 'TTC Nord'")), 1) << "a known club is not made again";
    // The file starts without classes, so both rows were made by the import from the column
    // "Klasse".
    EXPECT_EQ(Rows("Classes", QStringLiteral("Name = 'Damen' Or Name = 'Herren'")), 2);
    // Anna's entry: her class and club.
    CDaoDatabase* db = Doc().GetDatabase();
    const QString anna = QStringLiteral("Name = 'Müller' And PreName = 'Anna'");
    // The import assigns the new class its identifier, so the test looks it up by name instead of
    // relying on a number. The club was seeded and has the fixed number 100001.
    EXPECT_EQ(FieldOf(db, "Persons", anna, "ClassID").ToLong(),
              FieldOf(db, "Classes", QStringLiteral("Name = 'Damen'"), "ID").ToLong());
    EXPECT_EQ(FieldOf(db, "Persons", anna, "ClubID").ToLong(), 100001);
    // The table has no column for this flag; the import sets it on its own.
    EXPECT_TRUE(FieldOf(db, "Persons", anna, "Announced").ToBool());
    EXPECT_FALSE(view.hints.isEmpty()) << "open views hear of the import";
}

// The menu command of the program window reaches the import with the window's default folder.
TEST_F(DocImportTest, TheMenuCommandImportsIntoTheActiveDocument)
{
    // The host stands in for the program window. Its folder starts as "/start", which has to
    // appear as the dialog's first folder, and is replaced by the folder of the chosen file
    // afterwards.
    CommandHost host;
    host.doc = &Doc();
    CDocCommands commands(host);
    const QString file = WriteFile(QStringLiteral("spieler.csv"), kPlayers);
    fileTypes.Choose(CDocImport::TableFile);
    ui.AnswerFile(file);
    ui.AnswerDialog<ExcelTabConfigRequest>(IDOK,
                                           [](ExcelTabConfigRequest& r) { r.table = CDelimitedTable::Participants; });
    // The true result says that the command was handled, not that the import succeeded: a broken
    // federation file further down gives true as well. The rows have to prove the import.
    EXPECT_TRUE(commands.OnCmdMsg(ID_DOC_IMPORT, 0, nullptr));
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].initialDir, QStringLiteral("/start"));
    EXPECT_EQ(host.folder, zortest::TempRoot());
    EXPECT_EQ(Rows("Persons"), 3);
}

TEST_F(DocImportTest, ClubsOfAnotherTournamentFileComeOverThroughTheSourceChooser)
{
    const QString source = zortest::NewTournamentFile(QStringLiteral("Quelle.zorx"));
    // The new club has another identifier than the one in the destination, so nothing collides.
    // The second competition has CompType 3, a team competition, and is there to be left out: the
    // chooser may offer 100004 but not 100005.
    ExecRaw(source, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                                   " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                   "UPDATE Configuration SET TourneyKind = 4;"
                                   "INSERT INTO Clubs (ID, Name, City) VALUES (100002, 'SV Ost', 'Velen');"
                                   "INSERT INTO Classes (ID, Name) VALUES (100003, 'Jungen 15');"
                                   "INSERT INTO Competitions (ID, Name, ClassID, CompType) VALUES "
                                   "(100004, 'Jungen 15 Einzel', 100003, 0), (100005, 'Team', 100003, 3);"));
    // No file type is chosen here, and the command takes the branch of the tournament file, whose
    // first dialog is the source chooser.
    ui.AnswerFile(source);
    ui.AnswerDialog<ImportSourceRequest>(IDOK, [](ImportSourceRequest& r) { r.dataType = ImportSourceRequest::Clubs; });
    EXPECT_GT(Run(), 0);

    ASSERT_EQ(ui.Asked<ImportSourceRequest>().size(), 1);
    // The request shows what the import had read from the source before anything was written.
    // Texts and identifiers are parallel lists: "Jungen 15" at index 0 belongs to 100003 at index
    // 0.
    const ImportSourceRequest asked = ui.Asked<ImportSourceRequest>()[0];
    EXPECT_EQ(asked.fileName, QStringLiteral("Quelle.zorx"));
    EXPECT_FALSE(asked.offerTeams) << "an individual tournament takes no teams";
    EXPECT_EQ(asked.classTexts, QStringList{QStringLiteral("Jungen 15")});
    EXPECT_EQ(asked.classIds, QList<int>{100003});
    EXPECT_EQ(asked.compIds, QList<int>{100004}) << "only competitions of the tournament's kind";
    EXPECT_EQ(Rows("Clubs", QStringLiteral("Name = 'SV Ost'")), 1);
    EXPECT_TRUE(view.hints.contains(hint::Clubs));
}

// After participants came in, every person's namesake flag is computed again,
// those of persons without a class too: a stale flag is cleared, twins are flagged.
TEST_F(DocImportTest, ImportedParticipantsRecomputeTheFlagsOfEveryPerson)
{
    // All three flags start out wrong: the single person has 1, the twins have 0. None of the
    // three has a class or is touched by the source file, so a computation limited to the imported
    // person or to class 100003 would leave them as they are and fail the test.
    ExecRaw(path, QStringLiteral("UPDATE Persons SET MultiStart = 1 WHERE ID = 100001;"
                                 "INSERT INTO Persons (ID, Name, PreName, ClubID, MultiStart) VALUES "
                                 "(100002, 'Zwilling', 'Zoe', 100001, 0), (100003, 'Zwilling', 'Zoe', 100001, 0);"));
    const QString source = zortest::NewTournamentFile(QStringLiteral("Teilnehmerquelle.zorx"));
    ExecRaw(source, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                                   " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                   "UPDATE Configuration SET TourneyKind = 4;"
                                   "INSERT INTO Clubs (ID, Name, City) VALUES (100002, 'SV Ost', 'Velen');"
                                   "INSERT INTO Classes (ID, Name) VALUES (100003, 'Jungen 15');"
                                   "INSERT INTO Persons (ID, Name, PreName, ClubID, ClassID) VALUES "
                                   "(100004, 'Neu', 'Nina', 100002, 100003);"));
    ui.AnswerFile(source);
    // Participants are picked by class, so ids names the source's class 100003, to which Nina
    // belongs.
    ui.AnswerDialog<ImportSourceRequest>(IDOK, [](ImportSourceRequest& r) {
        r.dataType = ImportSourceRequest::Participants;
        r.ids = {100003};
    });
    EXPECT_GT(Run(), 0) << ui.Texts().join('\n').toStdString();
    EXPECT_EQ(Rows("Persons", QStringLiteral("Name = 'Neu'")), 1);
    struct Expected
    {
        const char* criteria;
        long flagged;
    };
    // Each criterion holds both the person and the expected flag, so the count alone decides: one
    // row for the cleared flag and two for the twins. The comparison "<> 0" accepts any stored
    // form of true, 1 as well as -1.
    for (const Expected& e :
         {Expected{"ID = 100001 And MultiStart = 0", 1}, Expected{"Name = 'Zwilling' And MultiStart <> 0", 2}})
        EXPECT_EQ(Rows("Persons", QString::fromUtf8(e.criteria)), e.flagged) << e.criteria;
}

// Cancel in each dialog the command can ask: nothing is written.
TEST_F(DocImportTest, CancelInEachDialogWritesNothing)
{
    const QString table = WriteFile(QStringLiteral("spieler.csv"), kPlayers);
    const QString source = zortest::NewTournamentFile(QStringLiteral("Quelle.zorx"));
    // Club 100001 exists in both files with a different city, Borken here and Ahaus in the
    // destination. That difference is what brings up the overwrite question in the last case; SV
    // Ost alone would come in without one.
    ExecRaw(source, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                                   " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"
                                   "INSERT INTO Clubs (ID, Name, City) VALUES (100001, 'TTC Nord', 'Borken'),"
                                   "(100002, 'SV Ost', 'Velen');"));
    // Each script queues the answers up to the dialog that is cancelled, with the earlier ones
    // accepted. The scripts are stored as functions because the answers of a case may be queued
    // only when its turn comes.
    const struct
    {
        const char* what;
        std::function<void()> script;
    } cases[] = {
        {"the file dialog", [&] { ui.AnswerFile(QString()); }},
        {"the layout dialog",
         [&] {
             // The choice serves this case alone: the cases after it choose no type and still have
             // to reach the source chooser.
             fileTypes.Choose(CDocImport::TableFile);
             ui.AnswerFile(table);
             ui.AnswerDialog<ExcelTabConfigRequest>(IDCANCEL, [](ExcelTabConfigRequest& r) { r.table = 0; });
         }},
        {"the source chooser",
         [&] {
             ui.AnswerFile(source);
             ui.AnswerDialog<ImportSourceRequest>(
                 IDCANCEL, [](ImportSourceRequest& r) { r.dataType = ImportSourceRequest::Clubs; });
         }},
        {"the overwrite question",
         [&] {
             ui.AnswerFile(source);
             ui.AnswerDialog<ImportSourceRequest>(
                 IDOK, [](ImportSourceRequest& r) { r.dataType = ImportSourceRequest::Clubs; });
             // Asked before anything is written: nothing to restore.
             ui.AnswerDialog<ImportOverwriteRequest>(IDCANCEL);
         }},
    };
    // All cases work on one document, so a row left by one would also fail those after it.
    for (const auto& c : cases) {
        c.script();
        Run();
        // Proves that the import really got as far as the dialog the case is about. If it stopped
        // earlier, nothing would be written either and the counts below would pass without testing
        // that Cancel.
        ui.VerifyAllUsed();
        EXPECT_EQ(Rows("Persons"), 1) << c.what;
        EXPECT_EQ(Rows("Clubs"), 1) << c.what;
        // An overwritten club leaves the number of rows at 1, so the counts cannot show it. The
        // city can: it would be Borken instead of Ahaus.
        EXPECT_EQ(FieldOf(Doc().GetDatabase(), "Clubs", QStringLiteral("ID = 100001"), "City").ToString(),
                  QStringLiteral("Ahaus"))
            << c.what;
        EXPECT_EQ(Rows("Classes"), 0) << c.what;
        ui.Clear();
    }
}

TEST_F(DocImportTest, AFileThatIsNoTournamentFileIsRefusedAndNothingIsLost)
{
    // The length 28 covers the whole text with its line end. The ending is that of a tournament
    // file, but the content lacks the header every SQLite database begins with, so the refusal has
    // to come from the content.
    const QString junk = WriteFile(QStringLiteral("kaputt.zorx"), QByteArray("Das ist keine Turnierdatei.\n", 28));
    ui.AnswerFile(junk);
    ui.ExpectBox(Expect::Text(QStringLiteral("Sie ist keine Turnierdatei")));
    // Run gives 0 for a cancelled dialog too, so the return value alone does not show a refusal;
    // the expected message and VerifyAllUsed do.
    EXPECT_EQ(Run(), 0);
    ui.VerifyAllUsed();
    EXPECT_EQ(Rows("Persons"), 1);
    EXPECT_EQ(Rows("Clubs"), 1);
}

// The open tournament file is a source like any other: its records are the
// destination's own (same identifiers, same values), so its clubs and its
// participants come in as they are and nothing changes.
TEST_F(DocImportTest, TheOpenFileItselfIsASourceThatChangesNothing)
{
    // Participants are chosen by class, and the seeded person has none, so he gets one here. This
    // comes before the first Doc() call, which opens the file.
    ExecRaw(path, QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (100003, 'Jungen 15');"
                                 "UPDATE Persons SET ClassID = 100003 WHERE ID = 100001;"));
    const QString own = Doc().GetDatabasePath();
    struct Case
    {
        const char* what;
        int dataType;
        QList<int> ids;
    };
    const Case cases[] = {
        {"clubs", ImportSourceRequest::Clubs, {}},
        {"participants", ImportSourceRequest::Participants, {100003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No overwrite question is scripted for either case. Record and destination have the same
        // identifier, as in the cancel test, but here all values are equal, so there is nothing to
        // ask.
        ui.AnswerFile(own);
        ui.AnswerDialog<ImportSourceRequest>(IDOK, [&c](ImportSourceRequest& r) {
            r.dataType = c.dataType;
            r.ids = c.ids;
        });
        // A result above 0 means that the import ran to its end, not that a row changed. That
        // nothing changed is shown by the counts and by the person, who still has his name and his
        // club.
        EXPECT_GT(Run(), 0) << ui.Texts().join('\n').toStdString();
        ui.VerifyAllUsed();
        EXPECT_TRUE(ui.Texts().isEmpty()) << ui.Texts().join('\n').toStdString();
        EXPECT_EQ(Rows("Clubs"), 1);
        EXPECT_EQ(Rows("Persons"), 1);
        EXPECT_EQ(Rows("Persons", QStringLiteral("Name = 'Alt' And PreName = 'Bestand' And ClubID = 100001")), 1);
        ui.Clear();
    }
}

TEST_F(DocImportTest, ATableNoRowOfWhichFitsIsPassedOverWithItsNotes)
{
    // A separator inside a field: every row has more fields than the header and the layout.
    const QString bad = WriteFile(QStringLiteral("kaputt.csv"), "Nachname;Vorname\r\nA;B;C;D;E;F\r\nG;H;I;J;K;L;M\r\n");
    fileTypes.Choose(CDocImport::TableFile);
    ui.AnswerFile(bad);
    ui.AnswerDialog<ExcelTabConfigRequest>(IDOK,
                                           [](ExcelTabConfigRequest& r) { r.table = CDelimitedTable::Participants; });
    ui.ExpectBox(Expect::Text(QStringLiteral("Zeile 2: 6 Felder statt höchstens 4")));
    // The return value is left open here. The test holds the import to its note and to the
    // unchanged rows.
    Run();
    ui.VerifyAllUsed();
    EXPECT_EQ(Rows("Persons"), 1);
    EXPECT_EQ(Rows("Clubs"), 1);
}

// The menu command reads a federation file into the individual tournament,
// and a file that cannot be read as one changes nothing.
TEST_F(DocImportTest, TheMenuCommandImportsAFederationFile)
{
    CommandHost host;
    host.doc = &Doc();
    CDocCommands commands(host);
    const QString xml =
        WriteFile(QStringLiteral("meldungen.xml"),
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                  "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
                  "<tournament name=\"Stadtmeisterschaft\" start-date=\"2026-05-01\" end-date=\"2026-05-01\" "
                  "tournament-id=\"T-1\">\r\n"
                  "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\">\r\n"
                  "    <players>\r\n      <player type=\"single\" id=\"P1\">\r\n"
                  "        <person lastname=\"Neu\" firstname=\"Nina\" club-name=\"TTC Nord\" sex=\"0\"/>\r\n"
                  "      </player>\r\n    </players>\r\n  </competition>\r\n</tournament>\r\n");
    // The checks of the imported players, as the program hands them to its documents.
    Doc().Services().importedTTRCheck = zor::clubs::CheckImportedTTRValues;
    Doc().Services().importedBirthCheck = zor::clubs::CheckImportedBirthDates;
    // The answers from here on stand in the order in which the import asks: the tournament, the
    // competition, the message about its parameters, its configuration, the number of tables. A
    // step added to the import needs its answer at the same place.
    fileTypes.Choose(CDocImport::FederationFile);
    ui.AnswerFile(xml);
    ui.AnswerDialog<ImportTourneyRequest>(IDOK);
    ui.AnswerDialog<CheckCompRequest>(IDNO);  // the file's competition is new
    // It comes without a play mode: named and opened in its configuration dialog.
    ui.Answer(IDOK, zortest::Expect::Id(IDS_XML_PARAMS_NOT_IDENTIFIED));
    ui.AnswerDialog<ImportCompConfRequest>(IDOK);
    ui.AnswerDialog<ImportTablesRequest>(IDOK);  // the file gives no table count
    EXPECT_TRUE(commands.OnCmdMsg(ID_DOC_IMPORT, 0, nullptr));
    ui.VerifyAllUsed();
    EXPECT_EQ(host.folder, zortest::TempRoot());
    EXPECT_EQ(Rows("Persons", QStringLiteral("Name = 'Neu' And PreName = 'Nina' And ClubID = 100001")), 1)
        << "the known club is found by its name";
    // PlayerID keeps the id the player has in the federation file, "P1", not the identifier of the
    // person's row. The entry in CompPlayers shows that Nina was put into the competition and not
    // just into the list of persons.
    EXPECT_EQ(Rows("CompPlayers", QStringLiteral("PlayerID = 'P1' And Registered = Yes")), 1);

    // This is well-formed XML, so it does not fail as mere syntax; it lacks the attributes and
    // competitions the file above has. The import dialog still comes first and is answered, and
    // the format is refused after that.
    const QString broken = WriteFile(QStringLiteral("kaputt.xml"), "<tournament/>");
    fileTypes.Choose(CDocImport::FederationFile);
    ui.AnswerFile(broken);
    ui.AnswerDialog<ImportTourneyRequest>(IDOK, [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    // Told while the import plans on a copy: nothing of the reading is written, the backup restored (16550).
    ui.ExpectBox(Expect::Text(QStringLiteral("Ungültiges Format")));
    // Two messages follow each other: first the reason, then the notice that the import was
    // cancelled.
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_TRUE(commands.OnCmdMsg(ID_DOC_IMPORT, 0, nullptr));
    ui.VerifyAllUsed();
    // The seeded person and Nina from the first import make 2: the failed second import neither
    // added a person nor took back the first one's.
    EXPECT_EQ(Rows("Persons"), 2);
}

// The list of imported players above their class's TTR limit is built from
// the copy the import plans on and shown while the file is free: Abbrechen
// there leaves the file untouched, OK imports.
TEST_F(DocImportTest, TheImportedPlayersAboveTheirClassLimitAreListedBeforeTheFileIsWritten)
{
    const QString xml = WriteFile(
        QStringLiteral("ttr.xml"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n"
        "<tournament name=\"Stadtmeisterschaft\" start-date=\"2026-05-01\" end-date=\"2026-05-01\" "
        "tournament-id=\"T-1\">\r\n"
        "  <competition age-group=\"Herren\" type=\"Einzel\" ttr-to=\"1000\" start-date=\"2026-05-01 10:00\">\r\n"
        "    <players>\r\n      <player type=\"single\" id=\"P1\">\r\n"
        "        <person lastname=\"Hoch\" firstname=\"Hans\" club-name=\"TTC Nord\" sex=\"1\" ttr=\"1250\"/>\r\n"
        "      </player>\r\n    </players>\r\n  </competition>\r\n</tournament>\r\n");
    // With this setting at 0 the import does not ask about the competition, so no CheckCompRequest
    // is scripted here, unlike in the test before. It has to be written before the import runs.
    CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
    Doc().Services().importedTTRCheck = zor::clubs::CheckImportedTTRValues;
    Doc().Services().importedBirthCheck = zor::clubs::CheckImportedBirthDates;
    // The import is called directly with a host of its own, without the menu command, so neither a
    // file type nor a file dialog is scripted.
    CDocExchangeHost host(&Doc());
    // Cancel comes first because it must leave no trace: the same file is then imported into the
    // same document. The other way round the player and the competition would already be stored,
    // and the expected 0 could not hold.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        // The function runs while the import waits for the answer, which makes it the place to see
        // the state of the database at that moment. An open transaction would block other program
        // instances for as long as the user reads the list.
        ui.AnswerDialog<zor::clubs::InconsPlayersRequest>(answer, [this](zor::clubs::InconsPlayersRequest& r) {
            EXPECT_FALSE(Doc().GetDatabase()->InTransaction()) << "listed under the file's write lock";
            EXPECT_EQ(r.kind, zor::clubs::InconsPlayersRequest::TTR);
            // ASSERT leaves only this function, not the test, and so keeps the lines below from
            // reading a row that is not there. Hans has 1250 and the competition allows up to 1000
            // (ttr-to), so he is the one row; text 1 is his value and text 4 the limit.
            ASSERT_EQ(r.Rows().size(), 1);
            EXPECT_EQ(r.Rows()[0].texts[0], QStringLiteral("Hoch, Hans (TTC Nord)"));
            EXPECT_EQ(r.Rows()[0].texts[1], QStringLiteral("1250"));
            EXPECT_EQ(r.Rows()[0].texts[4], QStringLiteral("1000"));
        });
        // After OK the import goes on to the same dialogs as in the test before. After Cancel none
        // of them may come, just the notice, so they are scripted for OK alone.
        if (answer == IDOK) {
            ui.Answer(IDOK, zortest::Expect::Id(IDS_XML_PARAMS_NOT_IDENTIFIED));
            ui.AnswerDialog<ImportCompConfRequest>(IDOK);
            ui.AnswerDialog<ImportTablesRequest>(IDOK);
        } else {
            ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));  // the list cancelled: the backup restored
        }
        EXPECT_EQ(CFederationImport(&Doc(), host).Run(xml), answer == IDOK ? 1 : 0);
        ui.VerifyAllUsed();
        EXPECT_EQ(Rows("Persons", QStringLiteral("Name = 'Hoch'")), answer == IDOK ? 1 : 0);
        // The competition is checked along with the player, so a cancelled list that left an empty
        // competition behind would be noticed.
        EXPECT_EQ(Rows("Competitions"), answer == IDOK ? 1 : 0);
    }
}

TEST_F(DocImportTest, AMiniChampionshipOffersTheQualifierListAndAsksForTheCount)
{
    // The kind has to be set before the import is made ready, because the list of file types
    // depends on it: this kind adds a fourth type to the three of the first test.
    Doc().SetDocKind(DOC_KIND_MINI_CHAMPIONSHIP);
    const QString file = WriteFile(QStringLiteral("qualifikanten.csv"), kPlayers);
    EXPECT_TRUE(CDocImport(&Doc()).Filter().contains(QStringLiteral("mini-Meisterschaften (Qualifikanten) (*.csv)")));
    EXPECT_TRUE(CDocImport(&Doc()).Filter().contains(QStringLiteral("*.xml")))
        << "the federation's mini-championship file";

    // The qualifier list and the table file share the pattern "*.csv", so the file's name cannot
    // tell them apart. The chosen type has to, and the second half of this test takes the same
    // file through the other branch.
    fileTypes.Choose(CDocImport::QualifierList);

    ui.AnswerFile(file);
    // Cancelling the question for the count ends the import, so the two players in the file are
    // not stored. The request is kept all the same, and its preset and limits are checked below.
    ui.AnswerDialog<NumberRequest>(IDCANCEL);
    EXPECT_EQ(Run(), 0);
    ui.VerifyAllUsed();
    EXPECT_EQ(ui.FileRequests()[0].filter,
              QStringLiteral("Turnierdatei (*.zorx)|*.zorx|Excel (Trennzeichen-getrennt) (*.csv)|*.csv|"
                             "click-TT-Schnittstellendatei (*.xml)|*.xml|"
                             "mini-Meisterschaften (Qualifikanten) (*.csv)|*.csv||"));
    // The request suggests 4 and allows 1 to 99.
    ASSERT_EQ(ui.Asked<NumberRequest>().size(), 1);
    EXPECT_EQ(ui.Asked<NumberRequest>()[0].kind, int(NumberRequest::QualifiedPlayers));
    EXPECT_EQ(ui.Asked<NumberRequest>()[0].value, 4);  // a tournament without a level word
    EXPECT_EQ(ui.Asked<NumberRequest>()[0].minimum, 1);
    EXPECT_EQ(ui.Asked<NumberRequest>()[0].maximum, 99);
    EXPECT_EQ(Rows("Persons"), 1);

    // The table type with the same file: no question, the table's layout dialog.
    fileTypes.Choose(CDocImport::TableFile);
    ui.AnswerFile(file);
    // This dialog in place of the number shows that the branch changed with the type. It is
    // cancelled too, so the seeded person stays the only one.
    ui.AnswerDialog<ExcelTabConfigRequest>(IDCANCEL);
    EXPECT_EQ(Run(), 0);
    ui.VerifyAllUsed();
    EXPECT_EQ(Rows("Persons"), 1);
}

// The file type chosen in the dialog decides the branch, whatever the chosen file's name ends with.
TEST_F(DocImportTest, TheChosenFileTypeDecidesNotTheFileName)
{
    const QString source = zortest::NewTournamentFile(QStringLiteral("Quelle.zorx"));
    ExecRaw(source, QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                                   " WHERE NOT EXISTS (SELECT 1 FROM Configuration);"));
    // A copy with the content of a tournament file and the name of a table. QFile::copy does not
    // replace an existing file, so an older one is removed first.
    const QString tourneyAsCsv = zortest::TempRoot() + QStringLiteral("/turnier.csv");
    QFile::remove(tourneyAsCsv);
    ASSERT_TRUE(QFile::copy(source, tourneyAsCsv));
    const QString tableAsZorx = WriteFile(QStringLiteral("spieler.zorx"), kPlayers);
    struct Case
    {
        const char* what;
        QString file;
        int type;
        std::function<void()> script;  // the dialog the branch shows, cancelled
    };
    // The first two cases prove their branch by the dialog that belongs to it. The federation
    // branch shows no dialog here: a table is not XML, so reading fails at once, with the reason
    // and then the notice of the cancelled import.
    const Case cases[] = {
        {"a tournament file named .csv, type 1", tourneyAsCsv, CDocImport::TourneyFile,
         [&] { ui.AnswerDialog<ImportSourceRequest>(IDCANCEL); }},
        {"a table named .zorx, type 2", tableAsZorx, CDocImport::TableFile,
         [&] { ui.AnswerDialog<ExcelTabConfigRequest>(IDCANCEL); }},
        {"a table named .zorx, type 3", tableAsZorx, CDocImport::FederationFile,
         [&] {
             ui.ExpectBox(Expect::Text(QStringLiteral("Ungültiges Format")));
             ui.ExpectBox(Expect::Text(QStringLiteral("Das Importieren wurde abgebrochen.")));
         }},
    };
    for (const Case& c : cases) {
        fileTypes.Choose(c.type);
        ui.AnswerFile(c.file);
        c.script();
        // Every case ends in 0, whether cancelled or refused, so the branch is proved by the
        // scripted dialog or messages being used up, which VerifyAllUsed checks next.
        EXPECT_EQ(Run(), 0) << c.what;
        ui.VerifyAllUsed();
        EXPECT_EQ(Rows("Persons"), 1) << c.what;
        ui.Clear();
    }
}

// Small codes in the record questions read as the rest of the program shows them: the names
// of types, modes, groups, play systems, statuses and placement games; any other small number
// as a number (a sex code too). An identifier shows the named field of its record where the
// import replacement list (machine-wide "ImportReplaceList") refers its field to a table,
// else its number; the list also gives the fields' titles.
TEST_F(DocImportTest, RecordQuestionsShowCodesAndReferencedIdentifiersByName)
{
    ExecRaw(path, QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (5, 'Herren A');"));
    CDaoDatabase* db = Doc().GetDatabase();
    const QString listFile = zortest::TempRoot() + QStringLiteral("/ImportReplace.csv");
    QFile out(listFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first three rows refer a field to a table and the column to show from it. The last two
    // cannot be followed: there is no table "Nirgends", and the last reference is no column name
    // but closes a bracket and goes on with SQL. Both fields have to fall back to the plain
    // number.
    out.write("Field;Record;Display;Table;RefField\n"
              "ClubID;Persons;Verein;Clubs;Name\n"
              "DoublePartnerID;Persons;Doppelpartner;Persons;Name\n"
              "ClassID;Persons;Klasse;Classes;Name\n"
              "TeamID;Persons;Mannschaft;Nirgends;Name\n"
              "CompID;Persons;Wettbewerb;Classes;Name]; DROP TABLE Clubs; --\n");
    // Closed before it is read, because QFile buffers what is written and the list would otherwise
    // find an incomplete file.
    out.close();
    CImportReplaceList list;
    ASSERT_TRUE(list.Read(listFile));
    // With the list, ClubID 100001 is looked up in Clubs and shows "TTC Nord"; without it the
    // number stays. 999 has no row, and MixedClassID is not in the list, so both stay numbers.
    // CompID uses 5 because class 5 does exist: its number then comes from the unusable reference
    // and not from a missing row. An unknown CompType such as 9 shows as empty text, not as a
    // number.
    const struct
    {
        COleVariant value;
        const char* field;
        const char* shown;
        bool withList;
    } cases[] = {
        {COleVariant(short(3)), "CompType", "Mannschaft", false},
        {COleVariant(short(9)), "CompType", "", false},
        {COleVariant(short(1)), "PlayMode", "Gruppen", false},
        {COleVariant(short(2)), "NextPlayMode", "Doppel-KO", false},
        {COleVariant(short(5)), "GroupCode", "Seniorinnen", false},
        {COleVariant(short(1)), "TeamPlaySystem", "3er-Team (Swaythling-Cup)", false},
        {COleVariant(short(0)), "Status", "<leer>", false},
        {COleVariant(short(1)), "Status", "Abgeschlossen", false},
        {COleVariant(short(2)), "Status", "Aktiv", false},
        {COleVariant(short(0)), "MatchesForRanks", "Platz 3", false},
        {COleVariant(short(1)), "MatchesForRanks", "Platz 5-8", false},
        {COleVariant(short(4)), "NextMatchesForRanks", "3.+Trostrunde", false},
        {COleVariant(short(7)), "NextMatchesForRanks", "Keine", false},
        {COleVariant(short(0)), "Sex", "0", true},
        {COleVariant(short(1)), "Sex", "1", true},
        {COleVariant(short(1234)), "TTRValue", "1234", false},
        {COleVariant(100001L), "ClubID", "TTC Nord", true},
        {COleVariant(100001L), "ClubID", "100001", false},
        {COleVariant(100001L), "DoublePartnerID", "Alt", true},
        {COleVariant(5L), "ClassID", "Herren A", true},
        {COleVariant(999L), "ClubID", "999", true},
        {COleVariant(5L), "MixedClassID", "5", true},
        {COleVariant(7L), "TeamID", "7", true},
        {COleVariant(5L), "CompID", "5", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTourneyImport::DisplayValue(c.value, QString::fromLatin1(c.field), db, c.withList ? &list : nullptr,
                                               QStringLiteral("Persons")),
                  QString::fromUtf8(c.shown))
            << c.field << " " << c.shown;
    // The table named in the list's last row still has its club after all lookups.
    EXPECT_EQ(Rows("Clubs", QStringLiteral("ID = 100001")), 1) << "a list's names never reach a statement";
    // A lookup needs a database as well as a list. With a null database the value is shown as its
    // number, although the list has a reference for the field.
    EXPECT_EQ(CTourneyImport::DisplayValue(COleVariant(100001L), QStringLiteral("ClubID"), nullptr, &list,
                                           QStringLiteral("Persons")),
              QStringLiteral("100001"))
        << "without a file the number";
    // The list writes "Persons" and the call "persons": the record's name is compared without
    // regard to case.
    EXPECT_EQ(CTourneyImport::DisplayName(QStringLiteral("ClubID"), &list, QStringLiteral("persons")),
              QStringLiteral("Verein"));
    // A title holds for one record and not for the field everywhere. The list has ClubID for
    // Persons alone, so for Teams the field's own name is shown, as it is without any list.
    EXPECT_EQ(CTourneyImport::DisplayName(QStringLiteral("ClubID"), &list, QStringLiteral("Teams")),
              QStringLiteral("ClubID"));
    EXPECT_EQ(CTourneyImport::DisplayName(QStringLiteral("Sex"), nullptr, QStringLiteral("Persons")),
              QStringLiteral("Sex"));

    // The import reads the list the machine-wide value names; without it, none.
    EXPECT_EQ(CTourneyImport::ReadReplaceList(), nullptr);
    // Set only now, since the check above needs the value to be absent. The returned list belongs
    // to the caller; DisplayName just borrows it.
    CRegistry().RegSetString(QStringLiteral("ImportReplaceList"), listFile);
    const std::unique_ptr<CImportReplaceList> read = CTourneyImport::ReadReplaceList();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(CTourneyImport::DisplayName(QStringLiteral("ClassID"), read.get(), QStringLiteral("Persons")),
              QStringLiteral("Klasse"));
    // No file of this name exists, so the value is set but leads nowhere, and the result is null,
    // the same as with no value at all.
    CRegistry().RegSetString(QStringLiteral("ImportReplaceList"), listFile + QStringLiteral(".fehlt"));
    EXPECT_EQ(CTourneyImport::ReadReplaceList(), nullptr) << "an unreadable file: no list";
}

// The record questions show values readably, not as stored.
TEST(ImportQuestionValues, ShowNullsFlagsAndDatesReadably)
{
    // One date serves three fields, so the field's name alone decides the form: BirthDate shows
    // just the year, StartTime date and time, LowerDate the day without the time.
    const COleDateTime date(2012, 3, 4, 9, 30, 0);
    const struct
    {
        COleVariant value;
        const char* field;
        const char* shown;
    } cases[] = {
        {COleVariant::Null(), "City", "<leer>"},        {COleVariant(QString()), "City", "<leer>"},
        {COleVariant::Bool(true), "Announced", "Ja"},   {COleVariant::Bool(false), "Announced", "Nein"},
        {COleVariant(date), "BirthDate", "2012"},       {COleVariant(date), "StartTime", "04.03.2012 09:30"},
        {COleVariant(date), "LowerDate", "04.03.2012"}, {COleVariant(1234L), "TTRValue", "1234"},
        {COleVariant("Ahaus"), "City", "Ahaus"},
    };
    // Called without a database and without a list, so these forms depend on value and field
    // alone. Null and an empty text look the same to the user, "<leer>".
    for (const auto& c : cases)
        EXPECT_EQ(CTourneyImport::DisplayValue(c.value, QString::fromLatin1(c.field)), QString::fromUtf8(c.shown))
            << c.field << " " << c.shown;
}

}  // namespace
