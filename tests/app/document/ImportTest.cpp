// Taking configuration, options and clubs over from another tournament file:
// every answer of the overwrite question, the club-name refusal, follow-up
// stages, identity fields, and imports that fail leaving the file as it was.

#include "BackupTestUtil.h"

#include "document/SourceDatabase.h"
#include "document/TourneyImport.h"
#include "app/exchange/ExchangeTestUtil.h"
#include "exchange/ExchangeHost.h"

#include "support/RawSql.h"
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

// Adds the Configuration row only while the table is empty, so the text can run on a file that
// already has one without making a second. The UPDATE statements appended to it have no WHERE
// clause and rely on that row being there.
const char* kConfiguration = "INSERT INTO Configuration (Version, TourneyKind) SELECT '12.0.0.0', 4"
                             " WHERE NOT EXISTS (SELECT 1 FROM Configuration);";

// Works on two real files: the target, opened in the document, and the source, opened when
// Import() is first called. A test may add rows to either by raw SQL, scripts the answers in ui,
// runs an import method and reads the result back from the target file. Clubs 100001 and 100002
// have the same names in both files but differ in City and District, which gives two conflicts per
// club, four in all.
class ImportTest : public ::testing::Test
{
protected:
    // Test loops also call this after TearDown to give a case fresh files, so it has to work more
    // than once on the same fixture object.
    void SetUp() override
    {
        zortest::ResetSettings();
        path = zortest::NewTournamentFile(QStringLiteral("Ziel.zorx"));
        sourcePath = zortest::NewTournamentFile(QStringLiteral("Quelle.zorx"));
        // Club 100009 exists only in the target. A source club can collide with its name, and as
        // the highest ID it makes 100010 the number of a newly created club.
        ExecRaw(path, QString::fromLatin1(kConfiguration) +
                          QStringLiteral("UPDATE Configuration SET TourneyKind = 4, TourneyTitle = 'Ziel', "
                                         "Version = '12.0.0.0', EntryFeeAdults = '5';"
                                         "INSERT INTO Clubs (ID, Name, City, District) VALUES "
                                         "(100001, 'TTC Nord', 'Ahaus', 'A1'), (100002, 'TSV West', 'Borken', 'B1'),"
                                         "(100009, 'TTV Süd', 'Gescher', 'G1');"));
        ExecRaw(sourcePath, QString::fromLatin1(kConfiguration) +
                                QStringLiteral("UPDATE Configuration SET TourneyKind = 4, TourneyTitle = 'Quelle', "
                                               "Version = '11.0.0.0', EntryFeeAdults = '8';"
                                               "INSERT INTO Clubs (ID, Name, City, District) VALUES "
                                               "(100001, 'TTC Nord', 'Bocholt', 'A2'), "
                                               "(100002, 'TSV West', 'Coesfeld', 'B2');"));
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // The view outlives a round of SetUp, so hints of the previous case are dropped. It is
        // attached after opening, so nothing sent while the document opens is counted as a hint of
        // the import.
        view.hints.clear();
        doc.AddView(&view);
    }
    void TearDown() override
    {
        doc.RemoveView(&view);
        source.Close();
        doc.CloseDatabase();
    }
    // A null GetDatabase() is the signal to open the source and build the import, on the first
    // call and again after a test closed the source. Extra source rows are therefore written
    // before the first call. While the source stays open, later calls return the same object.
    CTourneyImport& Import()
    {
        if (!source.GetDatabase()) {
            // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
            // returning void.
            EXPECT_TRUE(source.Open(sourcePath, doc.GetDatabase()));
            import = std::make_unique<CTourneyImport>(&doc, source.GetDatabase());
        }
        return *import;
    }
    // Reads by file path and not through the document, so a value counts only once it has reached
    // the file. The field name is placed in the SQL text as a column name.
    QString Club(long id, const char* field)
    {
        return QueryText(
            path, QStringLiteral("SELECT %1 FROM Clubs WHERE ID = %2").arg(QLatin1String(field), QString::number(id)));
    }

    zortest::ScriptedUiPort ui;
    CBackupTestDocument doc;
    CHintView view;
    CSourceDatabase source;
    // Declared after doc and source and so destroyed before them; it is built on pointers to both.
    std::unique_ptr<CTourneyImport> import;
    QString path, sourcePath;
};

// One script of answers and the state it must leave in both clubs. The number asked can be below
// the four conflicts, because an answer for a field or for everything also settles later
// questions.
struct AnswerCase
{
    const char* name;
    // Used up in the order of the questions: City and District of club 100001, then City and
    // District of club 100002.
    QList<int> answers;
    int result;
    const char* city1;
    const char* district1;
    const char* city2;
    const char* district2;
    int asked;
};

TEST_F(ImportTest, ClubConflictAnswers)
{
    // In "yes-field", 1175 takes City for both clubs at the first question, so only the two
    // District questions remain and 7 keeps A1 and B1: three questions. In "cancel", City of the
    // first club is accepted and District is cancelled; the accepted city must not be written
    // either, so Ahaus stays.
    const QList<AnswerCase> cases{
        {"yes-no", {6, 7, 6, 7}, 1, "Bocholt", "A1", "Coesfeld", "B1", 4},
        {"yes-field", {1175, 7, 7}, 1, "Bocholt", "A1", "Coesfeld", "B1", 3},
        {"no-field", {1176, 6, 6}, 1, "Ahaus", "A2", "Borken", "B2", 3},
        {"yes-all", {1118}, 1, "Bocholt", "A2", "Coesfeld", "B2", 1},
        {"no-all", {1119}, 1, "Ahaus", "A1", "Borken", "B1", 1},
        {"cancel", {6, 2}, 0, "Ahaus", "A1", "Borken", "B1", 2},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first closes what is open. The
        // state of the last case is left to the framework's own TearDown.
        TearDown();
        SetUp();
        ui.Clear();
        for (int a : c.answers)
            ui.AnswerDialog<ImportOverwriteRequest>(a);
        EXPECT_EQ(Import().ImportClubs(), c.result);
        EXPECT_EQ(ui.DialogsAsked().size(), c.asked);
        EXPECT_EQ(Club(100001, "City"), QString::fromUtf8(c.city1));
        EXPECT_EQ(Club(100001, "District"), QString::fromUtf8(c.district1));
        EXPECT_EQ(Club(100002, "City"), QString::fromUtf8(c.city2));
        EXPECT_EQ(Club(100002, "District"), QString::fromUtf8(c.district2));
        // A finished import sends one hint however many clubs changed; a cancelled one sends none.
        EXPECT_EQ(view.hints, c.result ? QList<long>{4} : QList<long>{});
        import.reset();
        // The import works on the source's database and is dropped before it. Closing also makes
        // the next Import() open the source file of the next case.
        source.Close();
    }
}

TEST_F(ImportTest, NewEntryOnlyOnAClubsFirstQuestion)
{
    // The new club takes the source club's name beside the club of that name: never "TTC Nord (2)".
    const struct
    {
        const char* taken;  // a club the file holds besides, or none
        const char* name;   // the new club's name
    } cases[] = {
        {nullptr, "TTC Nord"},
        {"TTC Nord (2)", "TTC Nord"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ui.Clear();
        if (c.taken)
            ExecRaw(path, QStringLiteral("INSERT INTO Clubs (ID, Name) VALUES (100005, '%1')").arg(c.taken));
        // A new entry settles the whole first club, so the two answers after it belong to City and
        // District of the second: 1 + 2 = 3 questions instead of four.
        ui.AnswerDialog<ImportOverwriteRequest>(1122);
        ui.AnswerDialog<ImportOverwriteRequest>(7);
        ui.AnswerDialog<ImportOverwriteRequest>(7);
        EXPECT_EQ(Import().ImportClubs(), 1);
        EXPECT_EQ(ui.DialogsAsked().size(), 3) << ui.Texts().join("|").toStdString();
        const QList<ImportOverwriteRequest> asked = ui.Asked<ImportOverwriteRequest>();
        ASSERT_EQ(asked.size(), 3);
        EXPECT_TRUE(asked[0].offerNew);   // first club, first question: answered "new entry"
        EXPECT_TRUE(asked[1].offerNew);   // second club, first question
        EXPECT_FALSE(asked[2].offerNew);  // second club, second question
        EXPECT_EQ(asked[2].id, asked[1].id);
        // The existing club stays; a new one of this computer's block takes the source's fields.
        EXPECT_EQ(Club(100001, "City"), QStringLiteral("Ahaus"));
        EXPECT_EQ(Club(100001, "Name"), QStringLiteral("TTC Nord"));
        // The next number after 100009, also in the case that adds 100005.
        EXPECT_EQ(Club(100010, "Name"), QString::fromUtf8(c.name));
        EXPECT_EQ(Club(100010, "District"), QStringLiteral("A2"));
        // The comparison is exact, so "TTC Nord (2)" does not count; the two are 100001 and
        // 100010.
        EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Clubs WHERE Name = 'TTC Nord'")), 2);
        import.reset();
        source.Close();
    }
}

TEST_F(ImportTest, ClubNameOfAnotherClubIsRefused)
{
    // The target holds this name under 100009, so club 100003 cannot be added beside it. City
    // "Aaa" brings it to the front, before any overwrite question.
    ExecRaw(sourcePath, QStringLiteral("INSERT INTO Clubs (ID, Name, City) VALUES (100003, 'TTV Süd', 'Aaa')"));
    // OK leaves out this one club and goes on, which is why an answer for the other two is still
    // scripted. Cancel, further down, ends the whole import.
    ui.Answer(IDOK, Expect::Id(16552));
    ui.AnswerDialog<ImportOverwriteRequest>(1119);
    EXPECT_EQ(Import().ImportClubs(), 1);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].text, zor::LoadString(IDS_CLUB_ID_CONFLICT).arg(QStringLiteral("TTV Süd")));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Clubs WHERE ID = 100003")), 0);

    // Club 100003 was not added, so the same refusal comes up again. Clearing also drops the
    // recorded dialogs, so the count below belongs to the second run alone.
    ui.Clear();
    ui.Answer(IDCANCEL, Expect::Id(16552));
    EXPECT_EQ(Import().ImportClubs(), 0);
    EXPECT_EQ(ui.DialogsAsked().size(), 0);  // "Aaa" comes first in the source's order
}

// Another kind of tournament is no question: the record comes over, this file's version and kind stay.
TEST_F(ImportTest, ConfigurationKeepsVersionAndKindWithoutAQuestion)
{
    // The competitions form a chain 1234 to 6 through NextCompID, while 5 stands alone with a list
    // entry that merely begins with the digits 1234. An ID has to be compared as a whole: matched
    // as a piece of text, 1234 would be dropped as a follow-up of 5.
    ExecRaw(sourcePath, QStringLiteral("UPDATE Configuration SET TourneyKind = 3;"
                                       "INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                                       "INSERT INTO Competitions (ID, Name, ClassID, LooserCompIDList) VALUES "
                                       "(1234, 'Herren A (Vorrunde)', 100001, NULL), (5, 'Herren B', 100001, '12345;'),"
                                       "(6, 'Herren A (Endrunde)', 100001, NULL);"
                                       "UPDATE Competitions SET NextCompID = 6, ParticipCnt = 16 WHERE ID = 1234;"
                                       "INSERT INTO Tables (TableNum) VALUES (3), (5);"));
    // Both numbers lie outside the source's range of 3 to 5, so a table left over from the target
    // would show up in the list below.
    ExecRaw(path, QStringLiteral("INSERT INTO Tables (TableNum, Blocked) VALUES (1, -1), (9, 0);"));
    EXPECT_EQ(Import().ImportConfiguration(), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT TourneyTitle FROM Configuration")), QStringLiteral("Quelle"));
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Version FROM Configuration")), QStringLiteral("12.0.0.0"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT TourneyKind FROM Configuration")), 4);
    // The record held by the document has to be read again as well, not just the row in the file.
    EXPECT_EQ(doc.GetTourneySet()->m_TourneyTitle, QStringLiteral("Quelle"));
    // 1234 is no follow-up of 5 ("12345;"); 6 follows 1234.
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM Competitions ORDER BY ID)")),
              QStringLiteral("5,1234"));
    // With its follow-up stage gone, the competition loses the stage suffix in its name, and its
    // participant count is emptied.
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Name FROM Competitions WHERE ID = 1234")),
              QStringLiteral("Herren A"));
    // quote() turns a null into the text NULL, which keeps it apart from 0 and from an empty
    // string.
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT quote(ParticipCnt) FROM Competitions WHERE ID = 1234")),
              QStringLiteral("NULL"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Classes")), 1);
    // The source has tables 3 and 5; the gap at 4 is filled and the target's 1 and 9 are gone.
    EXPECT_EQ(
        QueryText(path, QStringLiteral("SELECT group_concat(TableNum) FROM (SELECT TableNum FROM Tables ORDER BY 1)")),
        QStringLiteral("3,4,5"));
    EXPECT_EQ(view.hints, QList<long>{0x503});
}

TEST_F(ImportTest, EngineErrorRollsTheWholeImportBack)
{
    // The competition with PlayMode 9 is what makes the import fail. The class beside it is valid,
    // so its absence afterwards shows that valid rows are not kept either.
    ExecRaw(sourcePath, QStringLiteral("INSERT INTO Classes (ID, Name) VALUES (100001, 'Herren');"
                                       "INSERT INTO Competitions (ID, Name, PlayMode) VALUES (7, 'Herren A', 9);"));
    ui.ExpectBox(Expect());  // the engine's text
    ui.ExpectBox(Expect::Id(60752));
    EXPECT_EQ(Import().ImportConfiguration(), 0);
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes()[1].text, zor::LoadString(IDS_IMPORT_FAILED));
    EXPECT_EQ(QueryText(path, QStringLiteral("SELECT TourneyTitle FROM Configuration")), QStringLiteral("Ziel"));
    EXPECT_EQ(QueryInt(path, QStringLiteral("SELECT COUNT(*) FROM Classes")), 0);
    // The title in memory must match the file again; otherwise the document would go on showing a
    // configuration that was rolled back.
    EXPECT_EQ(doc.GetTourneySet()->m_TourneyTitle, QStringLiteral("Ziel"));
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(ImportTest, OptionsLeaveIdentityAndOldFees)
{
    struct Case
    {
        const char* version;
        const char* fee;
    };
    for (const Case& c : {Case{"10.4.0.0", "5"}, Case{"10.5.0.0", "8"}}) {
        SCOPED_TRACE(c.version);
        ExecRaw(sourcePath, QStringLiteral("UPDATE Configuration SET Version = '%1', OrganizerClubName = 'TTC Nord'")
                                .arg(QLatin1String(c.version)));
        // The target stays open over both rounds, so the fee is put back to a value that differs
        // from the source's 8.
        ExecRaw(path, QStringLiteral("UPDATE Configuration SET EntryFeeAdults = '5'"));
        EXPECT_EQ(Import().ImportOptions(), 1);
        EXPECT_EQ(QueryText(path, QStringLiteral("SELECT EntryFeeAdults FROM Configuration")), QLatin1String(c.fee));
        EXPECT_EQ(QueryText(path, QStringLiteral("SELECT OrganizerClubName FROM Configuration")),
                  QStringLiteral("TTC Nord"));
        EXPECT_EQ(QueryText(path, QStringLiteral("SELECT TourneyTitle FROM Configuration")), QStringLiteral("Ziel"));
        EXPECT_EQ(QueryText(path, QStringLiteral("SELECT Version FROM Configuration")), QStringLiteral("12.0.0.0"));
        import.reset();
        // The source is reopened in the next round, after its version was changed.
        source.Close();
    }
    // The view is not reset between the rounds, so the hints of both imports add up.
    EXPECT_EQ(view.hints, (QList<long>{0x400, 0x400}));
}

// ImportSelection makes the backup through the host first and imports only if that succeeds. The
// recorded steps show how far each case got.
TEST_F(ImportTest, TheChosenDataIsImportedAsOneCommand)
{
    struct Case
    {
        const char* name;
        int dataType;
        QList<long> ids;
        // Empty where the import must end without asking, as when the backup fails.
        QList<int> answers;  // of the overwrite question
        bool backupSucceeds;
        int result;
        QStringList steps;
        QList<long> hints;
        const char* city1;  // of club 100001 afterwards
        bool aborted;       // message 16550 shown
    };
    const Case cases[] = {
        {"clubs taken over", CTourneyImport::Clubs, {}, {1118}, true, 1, {"backup"}, {4}, "Bocholt", false},
        // Cancelled while the questions are asked: nothing was written, nothing to restore.
        {"clubs cancelled half way", CTourneyImport::Clubs, {}, {6, 2}, true, 0, {"backup"}, {}, "Ahaus", false},
        {"no backup, no import", CTourneyImport::Clubs, {}, {}, false, 0, {"backup"}, {}, "Ahaus", false},
        {"no participants chosen",
         CTourneyImport::Participants,
         {},
         {},
         true,
         1,
         {"backup", "after import"},
         {},
         "Ahaus",
         false},
        {"a class the source lacks", CTourneyImport::Teams, {4711}, {}, true, 0, {"backup"}, {}, "Ahaus", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ui.Clear();
        for (int a : c.answers)
            ui.AnswerDialog<ImportOverwriteRequest>(a);
        // No class is added to the source, so ID 4711 cannot be found there and the message names
        // the missing class.
        if (c.ids.contains(4711))
            ui.ExpectBox(zortest::Expect::Text("Klasse nicht in Datenbank"));
        if (c.aborted)
            ui.ExpectBox(zortest::Expect::Text("Das Importieren wurde abgebrochen."));
        extest::TestHost host;
        host.backupSucceeds = c.backupSucceeds;
        EXPECT_EQ(Import().ImportSelection(host, c.dataType, c.ids, false), c.result);
        EXPECT_EQ(host.steps, c.steps);
        EXPECT_EQ(view.hints, c.hints);
        EXPECT_EQ(Club(100001, "City"), QString::fromUtf8(c.city1));
        // The abort message would be the last text shown. A missing class gives its own message
        // and must not be followed by this one.
        EXPECT_EQ(!ui.Texts().isEmpty() && ui.Texts().last().startsWith("Das Importieren wurde abgebrochen."),
                  c.aborted);
        import.reset();
        source.Close();
    }
}

// The questions of a chosen selection are answered before the import takes
// the file's write lock: another computer writes while the user answers. What
// it committed is read again, and only the question it changed is asked once
// more; the import then writes with the answers and asks nothing.
TEST_F(ImportTest, QuestionsAreAnsweredBeforeTheImportTakesTheWriteLock)
{
    // Set only after the write went through, so the test also fails if the callback never ran.
    bool otherWrote = false;
    // TTC Nord: the city (Ahaus -> Bocholt) taken, meanwhile the other computer
    // sets TSV West's district; the district (A1 -> A2) kept.
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::Yes, [&](ImportOverwriteRequest& r) {
        EXPECT_EQ(r.existing, QStringLiteral("Ahaus"));
        // The write runs while the question is open and would throw if the import already held the
        // lock. The exception is turned into a test failure here so that it does not pass through
        // the import's own code.
        try {
            zortest::ExecRaw(path, QStringLiteral("UPDATE Clubs SET District = 'B9' WHERE ID = 100002"));
            otherWrote = true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the other computer could not write: " << e.what();
        }
    });
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::No);
    // TSV West: the city taken; the district as the copy showed it, then as the other computer set it.
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::Yes);
    ui.AnswerDialog<ImportOverwriteRequest>(ImportOverwriteRequest::No);
    ui.AnswerDialog<ImportOverwriteRequest>(
        ImportOverwriteRequest::No, [](ImportOverwriteRequest& r) { EXPECT_EQ(r.existing, QStringLiteral("B9")); });
    extest::TestHost host;
    EXPECT_EQ(Import().ImportSelection(host, CTourneyImport::Clubs, {}, false), 1);
    ui.VerifyAllUsed();
    EXPECT_TRUE(otherWrote);
    // Two questions for each of the two clubs, plus the district of TSV West once more.
    EXPECT_EQ(ui.DialogsAsked().size(), 5);
    EXPECT_EQ(Club(100001, "City"), QStringLiteral("Bocholt"));
    EXPECT_EQ(Club(100001, "District"), QStringLiteral("A1"));
    EXPECT_EQ(Club(100002, "City"), QStringLiteral("Coesfeld"));
    // Keeping the field means keeping what the other computer stored, not the B1 seen at the first
    // question.
    EXPECT_EQ(Club(100002, "District"), QStringLiteral("B9"));
    EXPECT_EQ(view.hints, QList<long>{4});
}

}  // namespace
