// The mini championships' interface file: the import creates the six age
// groups' classes with their birth windows and, when wanted, the children
// with their home-town clubs and entries; a second import updates; the
// export writes the ranked children of the final stages; the two round-trip.

#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/MiniXmlExport.h"
#include "exchange/MiniXmlFile.h"
#include "exchange/TourneyExport.h"
#include "exchange/XmlExportCompRequest.h"

#include "dao/DaoRecordset.h"
#include "foundation/lists/SimilarNameRequest.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/common.h"
#include "stringids/exchange-mini.h"
#include "stringids/xmlexchange.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using xmltest::WriteFixture;
using zortest::Expect;

namespace {

// The head and every builder below end their lines with CRLF, because the export is compared as a
// whole text and has to match these line ends too.
const QByteArray kMiniHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
// The start date decides the season: 15.09.2023 lies after June, so the tests below expect the
// birth windows of season 2024. The export test expects these same attributes back in the same
// order.
const QByteArray kMiniTournament =
    "<tournament tournamentId=\"MINI-77\" name=\"mini-Meisterschaft\" startDate=\"2023-09-15 10:00\" level=\"Kreis\" "
    "organizerClubName=\"TTC Beuel\" organizerClubNr=\"4711\" organizerClubFederation=\"WTTV\" city=\"Bonn\">\r\n";

// Builds one player line; every child gets the same birth date and sex="1". The extra attributes
// are appended right behind the closing quote of the city, so a non-empty text must begin with a
// space.
QByteArray miniPlayer(const char* first, const char* last, const char* city, const QByteArray& more)
{
    return QByteArray("                <player firstname=\"") + first + "\" lastname=\"" + last +
           "\" birthdate=\"2015-03-12\" sex=\"1\" city=\"" + city + "\"" + more + "/>\r\n";
}

// playersTotal stays 0 however many children are passed in. The import tests still get all three
// children, so the import must not rely on this number.
QByteArray miniCompetition(const char* ageGroup, const char* from, const char* to, const QByteArray& players)
{
    return QByteArray("        <competition ageGroup=\"") + ageGroup + "\" ageFrom=\"" + from + "\" ageTo=\"" + to +
           "\" playersTotal=\"0\">\r\n            <players>\r\n" + players +
           "            </players>\r\n        </competition>\r\n";
}

// The indentation and line ends are part of the contract: the test with the empty block replaces
// exactly the two competitions lines written here. Another tournament element can be passed in to
// provoke a refusal.
QByteArray miniFile(const QByteArray& competitions, const QByteArray& tournament = kMiniTournament)
{
    return kMiniHead + tournament + "    <competitions>\r\n" + competitions +
           "    </competitions>\r\n</tournament>\r\n";
}

// The full case: address, phone, club and place. The import turns resultPosition 2 into
// PrevGroupRank 2 and gathers the address lines in the person's TextField.
const QByteArray kPaul = miniPlayer("Paul", "Klein", "Bonn",
                                    " zip=\"53111\" street=\"Hauptstraße 5\" phone=\"0228 123\" clubName=\"TTC Beuel\" "
                                    "clubNr=\"4711\" clubFederation=\"WTTV\" resultPosition=\"2\"");
// The child with placeholders: the town "-" ends up as the club "unbekannt", the street is
// dropped, and without a resultPosition the PrevGroupRank stays null.
const QByteArray kTim =
    miniPlayer("Tim", "Groß", "-", " street=\"12 Weg\" clubName=\"spielfrei\" clubNr=\"0\" clubFederation=\"nu\"");
// miniPlayer writes boys only, so the sex is replaced afterwards. Lea has a town but no club
// attributes, which gives a club row without number and federation.
const QByteArray kLea =
    QByteArray(miniPlayer("Lea", "Sommer", "Siegburg", " resultPosition=\"1\"")).replace("sex=\"1\"", "sex=\"0\"");

// Built from the constants above during static initialisation, which runs in the order of
// definition within one source file. Moving it above kPaul, kTim, kLea or the head would join
// strings not yet constructed.
const QByteArray kTwoGroups = miniFile(miniCompetition("Jungen 9-10", "9", "10", kPaul + kTim) +
                                       miniCompetition("Mädchen 9-10", "9", "10", kLea));

class MiniXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zortest::ResetSettings();
        // Written after the reset, so that the reset cannot undo it.
        CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
        // The file starts without a tournament kind; setting it is left to the import, which the
        // first import test checks.
        path = extest::MakeFile("Mini.zorx", TOURNEY_KIND_NONE, QString());
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        // The host is given a bare pointer to the document. It is declared after doc and therefore
        // destroyed before it, so the pointer does not outlive its target.
        host = std::make_unique<extest::TestHost>(doc.get());
        host->federationNames.insert(QStringLiteral("WTTV"), QStringLiteral("Westdeutscher TTV"));
    }
    void TearDown() override
    {
        // Checks that the scripted answers and boxes were all used up, so a question that a test
        // expects but the import no longer asks is noticed as well.
        ui.VerifyAllUsed();
        doc->CloseDatabase();
        zortest::ResetSettings();
    }
    // Imports the file (all its competitions); players answers 17369 when the file lists children.
    int Import(const QByteArray& bytes, int players = -1)
    {
        // The answers have to be queued before Run, in the order in which the import asks: first
        // the choice of competitions, then the question about the players.
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        // Three cases: -1 queues no answer, for files without children; 0 answers No; a positive
        // value answers Yes.
        if (players >= 0)
            ui.Answer(players ? IDYES : IDNO, Expect::Id(IDS_MINI_IMPORT_PLAYERS_TOO));
        // Run returns 1 for an import that went through and 0 for a refused one, as the tests
        // below check.
        return CFederationImport(doc.get(), *host).Run(WriteFixture("mini.xml", bytes));
    }
    // Gives one string per row in the form "Field=value;Field=value", with null for an empty field
    // and dates as dd.mm.yyyy. The default order by ID is the order of insertion for rows the
    // import adds; the expected lists depend on the order chosen.
    QStringList Rows(const QString& table, const QStringList& fields, const QString& order = "ID")
    {
        return extest::TableRows(doc->GetDatabase(), table, fields, order);
    }
    // Writes through the file's path and not through the document's open database. Sets the
    // document already holds do not notice the change, so tests that alter Configuration call
    // Requery afterwards.
    void Exec(const QString& sql) { zortest::ExecRaw(path, sql); }
    // Returns 0 when no row matches, which is why callers may check for a value above 0. Without
    // an ORDER BY the criteria should match a single row; they are pasted into the SQL as they
    // are.
    long Id(const QString& table, const QString& criteria)
    {
        CDaoRecordset rs(doc->GetDatabase());
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT ID FROM [%1] WHERE %2").arg(table, criteria));
        return rs.IsEOF() ? 0 : rs.GetFieldValue(QStringLiteral("ID")).ToLong();
    }
    QByteArray Export(const QList<long>& comps, int purpose)
    {
        const QString out = extest::TempFile(QStringLiteral("mini-out.xml"));
        // An output left over from an earlier call must not pass for the result of this one.
        QFile::remove(out);
        CMiniXmlFile file(doc.get(), *host);
        if (!CMiniXmlExport(file).ExportFile(out, comps, purpose))
            return QByteArray();
        // The two failures stay distinguishable: an empty array means the export refused,
        // "unreadable" means it reported success but the file cannot be opened.
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }

    // Exec writes to this path, so a test that switches to a second tournament must assign it anew
    // together with opening the document, or its SQL would go to the first file.
    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    std::unique_ptr<extest::TestHost> host;
    zortest::ScriptedUiPort ui;
};

TEST(MiniXmlRules, BirthWindowsFollowTheSeasonAndTheStage)
{
    // The season's year is that of its end, so 15.09.2023 counts as 2024. Stage 3 then starts at
    // 2024 - 9 = 2015 and is open above, stage 2 runs from 2013 to 2015, stage 1 from 2011 to
    // 2013: each upper date is the lower date of the next younger stage. From 1 July 2024 the year
    // is 2025 and the stage 2 window moves on to 2014 to 2016.
    struct Case
    {
        QDate start;
        int stage;
        const char* lower;
        const char* upper;
    } cases[] = {
        {QDate(2023, 9, 15), 3, "2015-01-01", ""},
        {QDate(2023, 9, 15), 2, "2013-01-01", "2015-01-01"},
        {QDate(2023, 9, 15), 1, "2011-01-01", "2013-01-01"},
        {QDate(2024, 6, 30), 2, "2013-01-01", "2015-01-01"},  // June still belongs to the season 2024
        {QDate(2024, 7, 1), 2, "2014-01-01", "2016-01-01"},
    };
    for (const Case& c : cases) {
        COleDateTime start;
        start.SetDate(c.start.year(), c.start.month(), c.start.day());
        COleDateTime lower;
        COleDateTime upper;
        CMiniXmlFile::BirthWindow(start, c.stage, lower, upper);
        // A bound without a valid status becomes an empty text, so the open end of stage 3 can be
        // compared like a date.
        const auto text = [](const COleDateTime& d) {
            return d.GetStatus() == COleDateTime::valid ? d.Format(QStringLiteral("%Y-%m-%d")) : QString();
        };
        EXPECT_EQ(text(lower), QString::fromLatin1(c.lower))
            << c.start.toString().toStdString() << " stage " << c.stage;
        EXPECT_EQ(text(upper), QString::fromLatin1(c.upper))
            << c.start.toString().toStdString() << " stage " << c.stage;
    }
    // Without a start date there is no season to count from, so neither bound may come out valid.
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    COleDateTime lower;
    COleDateTime upper;
    CMiniXmlFile::BirthWindow(none, 2, lower, upper);
    EXPECT_NE(lower.GetStatus(), COleDateTime::valid);
    EXPECT_NE(upper.GetStatus(), COleDateTime::valid);
}

// A child's birth date as the file writes it; a two-digit year counts from 2000.
TEST(MiniXmlRules, BirthDatesOfTheFile)
{
    // Years from 0 to 99 get 2000 added: 0015 becomes 2015 and 0099 becomes 2099, while 0100 is
    // the first year taken as written. A day that does not exist, such as 30 February, and a month
    // or day with one digit give no date at all.
    const struct
    {
        const char* text;
        const char* date;  // empty: none
    } cases[] = {
        {"2015-03-12", "2015-03-12"},
        {"0015-03-12", "2015-03-12"},
        {"0099-06-01", "2099-06-01"},
        {"0100-06-01", "0100-06-01"},
        {"2015-02-30", ""},
        {"", ""},
        {"2015-3-1", ""},
    };
    for (const auto& c : cases) {
        const COleDateTime d = CMiniXmlFile::ParseBirthDate(QString::fromLatin1(c.text));
        // Put together from its parts with leading zeros, so that the year 100 appears as 0100 and
        // matches the table.
        const QString shown = d.GetStatus() == COleDateTime::valid ? QStringLiteral("%1-%2-%3")
                                                                         .arg(d.GetYear(), 4, 10, QLatin1Char('0'))
                                                                         .arg(d.GetMonth(), 2, 10, QLatin1Char('0'))
                                                                         .arg(d.GetDay(), 2, 10, QLatin1Char('0'))
                                                                   : QString();
        EXPECT_EQ(shown, QString::fromLatin1(c.date)) << c.text;
    }
}

TEST_F(MiniXmlTest, AnEmptyCompetitionsBlockCreatesTheSixStandardGroups)
{
    // Turns the open and close pair into a self-closing element, the other way of writing an empty
    // list. No players answer is queued, since the file lists no children.
    ASSERT_EQ(Import(miniFile("").replace("    <competitions>\r\n    </competitions>\r\n", "    <competitions/>\r\n")),
              1);
    EXPECT_EQ(doc->GetDocKind(), DOC_KIND_MINI_CHAMPIONSHIP);
    // The subtitle is joined from the level and the city: "Kreis" gives "Kreisentscheid Bonn".
    // TourneyYear is the calendar year of the start, 2023, and not the season's 2024.
    EXPECT_EQ(Rows("Configuration",
                   {"TourneyName", "TourneyTitle", "TourneySubTitle", "TourneyCity", "TourneyYear", "TourneyID",
                    "TourneyKind", "OrganizerClubName", "OrganizerClubNum", "OrganizerRegion"},
                   "Version"),
              QStringList{"TourneyName=mini-Meisterschaft;TourneyTitle=mini-Meisterschaft;"
                          "TourneySubTitle=Kreisentscheid Bonn;TourneyCity=Bonn;TourneyYear=2023;TourneyID=MINI-77;"
                          "TourneyKind=4;OrganizerClubName=TTC Beuel;OrganizerClubNum=4711;OrganizerRegion=Bonn"});
    // Sorted as text, which puts "11-12" before "9-10".
    const QStringList comps = Rows("Competitions", {"AgeGroup", "AgeFrom", "AgeTo", "CompType"}, "AgeGroup");
    EXPECT_EQ(comps, (QStringList{"AgeGroup=Jungen 0-8;AgeFrom=0;AgeTo=8;CompType=0",
                                  "AgeGroup=Jungen 11-12;AgeFrom=11;AgeTo=12;CompType=0",
                                  "AgeGroup=Jungen 9-10;AgeFrom=9;AgeTo=10;CompType=0",
                                  "AgeGroup=Mädchen 0-8;AgeFrom=0;AgeTo=8;CompType=0",
                                  "AgeGroup=Mädchen 11-12;AgeFrom=11;AgeTo=12;CompType=0",
                                  "AgeGroup=Mädchen 9-10;AgeFrom=9;AgeTo=10;CompType=0"}));
    // Each of the six competitions has its own class, and no child is invented to fill them.
    EXPECT_EQ(Rows("Classes", {"ID"}).size(), 6);
    EXPECT_TRUE(Rows("Persons", {"ID"}).isEmpty());
}

TEST_F(MiniXmlTest, ChildrenWithTheirClubsAndEntriesAndASecondImportUpdates)
{
    ASSERT_EQ(Import(kTwoGroups, 1), 1);
    EXPECT_EQ(Rows("Competitions", {"ID"}).size(), 6) << "the file's two and the other four standard groups";

    // Classes take the season's birth windows: the tournament starts on 15.09.2023 (season 2024).
    const QStringList classes =
        Rows("Classes", {"Name", "GroupCode", "Stage", "Sex", "LowerDate", "UpperDate"}, "Name");
    // Class names pad the ages to equal width, "Jungen  0-8" with two blanks, so here the order by
    // name is also the order by age. GroupCode 10 stands with the boys and 11 with the girls.
    EXPECT_EQ(classes,
              (QStringList{"Name=Jungen  0-8;GroupCode=10;Stage=3;Sex=1;LowerDate=01.01.2015;UpperDate=null",
                           "Name=Jungen  9-10;GroupCode=10;Stage=2;Sex=1;LowerDate=01.01.2013;UpperDate=01.01.2015",
                           "Name=Jungen 11-12;GroupCode=10;Stage=1;Sex=1;LowerDate=01.01.2011;UpperDate=01.01.2013",
                           "Name=Mädchen  0-8;GroupCode=11;Stage=3;Sex=0;LowerDate=01.01.2015;UpperDate=null",
                           "Name=Mädchen  9-10;GroupCode=11;Stage=2;Sex=0;LowerDate=01.01.2013;UpperDate=01.01.2015",
                           "Name=Mädchen 11-12;GroupCode=11;Stage=1;Sex=0;LowerDate=01.01.2011;UpperDate=01.01.2013"}));
    const long boys = Id("Competitions", "AgeGroup = 'Jungen 9-10'");
    const long girls = Id("Competitions", "AgeGroup = 'Mädchen 9-10'");
    ASSERT_GT(boys, 0);
    ASSERT_GT(girls, 0);

    // A club row is named after the child's town, not after the clubName of the file. Paul's TTC
    // Beuel therefore becomes the ShortName of "Bonn", with its number and federation. Tim's
    // number "0" and federation "nu" are not stored: his row "unbekannt" has null in both.
    EXPECT_EQ(Rows("Clubs", {"Name", "City", "Federation", "Region", "ClubNum", "ShortName"}, "Name"),
              (QStringList{"Name=Bonn;City=Bonn;Federation=WTTV;Region=Bonn;ClubNum=4711;ShortName=TTC Beuel",
                           "Name=Siegburg;City=Siegburg;Federation=null;Region=Bonn;ClubNum=null;ShortName=null",
                           "Name=unbekannt;City=unbekannt;Federation=null;Region=Bonn;ClubNum=null;ShortName=null"}));
    const QStringList persons =
        Rows("Persons", {"Name", "PreName", "Sex", "BirthDate", "Announced", "PlaysSingle", "TextField"}, "PreName");
    // Has to stop the test here, because the lines below index the three rows directly.
    ASSERT_EQ(persons.size(), 3);
    EXPECT_TRUE(persons[0].startsWith(QStringLiteral("Name=Sommer;PreName=Lea;Sex=0;"))) << persons[0].toStdString();
    // The text field holds street, postcode with town, phone and club, one per line and joined by
    // CRLF.
    EXPECT_TRUE(persons[1].contains(QStringLiteral("Name=Klein;PreName=Paul;Sex=1;")) &&
                persons[1].endsWith(QStringLiteral("TextField=Hauptstraße 5\r\n53111 Bonn\r\n0228 123\r\nTTC Beuel")))
        << persons[1].toStdString();
    // A town of "-" and a street starting with a digit were typed where nothing was known.
    EXPECT_TRUE(persons[2].endsWith(QStringLiteral("TextField=null"))) << persons[2].toStdString();

    // Each resultPosition arrives as PrevGroupRank, not as Rank: 2 for Paul, null for Tim, 1 for
    // Lea. All three entries are registered.
    const QStringList entries = Rows("CompPlayers", {"CompID", "Registered", "PrevGroupRank"}, "ID");
    EXPECT_EQ(entries, (QStringList{QStringLiteral("CompID=%1;Registered=1;PrevGroupRank=2").arg(boys),
                                    QStringLiteral("CompID=%1;Registered=1;PrevGroupRank=null").arg(boys),
                                    QStringLiteral("CompID=%1;Registered=1;PrevGroupRank=1").arg(girls)}));

    // The same file again: the tournament holds nothing twice. The child without
    // a town gets a club of its own again, so it is offered as a similar participant.
    const QStringList before = Rows("CompPlayers", {"ID", "CompID", "PartID1", "PrevGroupRank"});
    const long tim = Id("Persons", "PreName = 'Tim'");
    // Queued by hand instead of through Import, because a third dialog, the one for Tim, follows
    // the players question.
    ui.AnswerDialog<ImportTourneyRequest>(IDOK, [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    ui.Answer(IDYES, Expect::Id(IDS_MINI_IMPORT_PLAYERS_TOO));
    // Taking the similar participant with Tim's old ID ties the line of the file to the existing
    // person; the count of three persons below depends on this answer.
    ui.AnswerDialog<SimilarPartRequest>(IDOK, [tim](SimilarPartRequest& r) {
        EXPECT_TRUE(r.name.startsWith(QStringLiteral("Groß, Tim (unbekannt)"))) << r.name.toStdString();
        r.choice = SimilarNameQuestion::TakeSimilar;
        r.chosenId = int(tim);
    });
    ASSERT_EQ(CFederationImport(doc.get(), *host).Run(WriteFixture("mini.xml", kTwoGroups)), 1);
    EXPECT_EQ(Rows("Competitions", {"ID"}).size(), 6);
    EXPECT_EQ(Rows("Classes", {"ID"}).size(), 6);
    EXPECT_EQ(Rows("Persons", {"ID"}).size(), 3);
    // Comparing the IDs as well shows that the entries were updated in place and not deleted and
    // added again.
    EXPECT_EQ(Rows("CompPlayers", {"ID", "CompID", "PartID1", "PrevGroupRank"}), before);
}

TEST_F(MiniXmlTest, NoToThePlayersQuestionImportsTournamentAndCompetitionsOnly)
{
    ASSERT_EQ(Import(kTwoGroups, 0), 1);
    EXPECT_EQ(Rows("Competitions", {"ID"}).size(), 6);
    EXPECT_TRUE(Rows("Persons", {"ID"}).isEmpty());
    EXPECT_TRUE(Rows("CompPlayers", {"ID"}).isEmpty());
}

// Every import clears the registrations the file does not confirm: with No
// to the players question the file confirms none.
TEST_F(MiniXmlTest, EntriesLoseTheirRegistrationWhenTheirPlayersAreNotRead)
{
    ASSERT_EQ(Import(kTwoGroups, 1), 1);
    EXPECT_EQ(Rows("CompPlayers", {"Registered"}), (QStringList{"Registered=1", "Registered=1", "Registered=1"}));
    // The same file, now with No. The three entries stay in the table and only their Registered
    // flag drops to 0.
    ASSERT_EQ(Import(kTwoGroups, 0), 1);
    EXPECT_EQ(Rows("CompPlayers", {"Registered"}), (QStringList{"Registered=0", "Registered=0", "Registered=0"}));
}

TEST_F(MiniXmlTest, AFileOfAnotherTournamentIsRefusedAndNothingStays)
{
    // The first import gives the tournament its name and ID, so that there is a state the refused
    // file could damage.
    ASSERT_EQ(Import(kTwoGroups, 0), 1);
    const QStringList before = Rows("Configuration", {"TourneyName", "TourneyID"}, "Version");
    ui.AnswerDialog<ImportTourneyRequest>(IDOK, [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    // Refused by the tournament element, before any player is read: no players question;
    // refused while the import plans on a copy, the file was never touched.
    ui.ExpectBox(Expect::Id(IDS_XML_BAD_FORMAT));
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    // Only the name differs; the tournamentId is still MINI-77, so a matching ID does not save the
    // file. The constant is copied first because replace changes the array it is called on.
    const QByteArray other = miniFile(miniCompetition("Jungen 9-10", "9", "10", kPaul),
                                      QByteArray(kMiniTournament).replace("mini-Meisterschaft", "Stadtmeisterschaft"));
    EXPECT_EQ(CFederationImport(doc.get(), *host).Run(WriteFixture("other.xml", other)), 0);
    EXPECT_EQ(Rows("Configuration", {"TourneyName", "TourneyID"}, "Version"), before);
    EXPECT_TRUE(Rows("Persons", {"ID"}).isEmpty());
}

TEST_F(MiniXmlTest, TheExportWritesTheRankedChildrenOfTheFinalStages)
{
    ASSERT_EQ(Import(kTwoGroups, 1), 1);
    const long boys = Id("Competitions", "AgeGroup = 'Jungen 9-10'");
    const long paul = Id("Persons", "PreName = 'Paul'");
    const long tim = Id("Persons", "PreName = 'Tim'");
    // A consolation stage places from 9 on: its winner is the ninth.
    Exec(QStringLiteral(
             "INSERT INTO Competitions (ID, Name, CompType, ClassID, RankOffset) SELECT 900, 'Trostrunde', 0, "
             "ClassID, 8 FROM Competitions WHERE ID = %1")
             .arg(boys));
    // This list ties competition 900 to the boys' main stage; the export is only given the main
    // stage's ID and has to find Tim through it.
    Exec(QStringLiteral("UPDATE Competitions SET LooserCompIDList = '900' WHERE ID = %1").arg(boys));
    Exec(QStringLiteral("UPDATE CompPlayers SET Rank = 1 WHERE CompID = %1 AND PartID1 = %2").arg(boys).arg(paul));
    Exec(QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1, Name, Rank, Registered) VALUES (901, 900, %1, "
                        "'Groß, Tim', 1, 1)")
             .arg(tim));
    // A final stage without loser competitions is the boys' final: the main stage is not one.
    Exec(QStringLiteral("INSERT INTO Competitions (ID, Name, CompType, ClassID, RankOffset) SELECT 902, 'Endrunde', 0, "
                        "ClassID, 0 FROM Competitions WHERE ID = %1")
             .arg(boys));
    // Links the main stage to the final. Paul now has rank 1 in both stages, and the expected file
    // still lists him just once.
    Exec(QStringLiteral("UPDATE Competitions SET NextCompID = 902 WHERE ID = %1").arg(boys));
    Exec(QStringLiteral("INSERT INTO CompPlayers (ID, CompID, PartID1, Name, Rank, Registered) VALUES (903, 902, %1, "
                        "'Klein, Paul', 1, 1)")
             .arg(paul));
    Exec(QStringLiteral("UPDATE Configuration SET TourneySubTitle = 'Kreisentscheid Bonn'"));
    // The SQL above went past the document, so its tournament set has to be read again before the
    // export uses it.
    doc->GetTourneySet()->Requery();

    // There is no competition 4242; the export leaves it out and still writes the boys.
    const QByteArray written = Export({boys, 4242}, CMiniXmlExport::ImportResults);
    // playersTotal is now the number of children written, 2. Tim's town comes back as "unbekannt",
    // the name the import gave it, and his street is gone. Lea is missing because only the boys'
    // competition was asked for.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<!-- mini-Meisterschaft, Zor2020 -->\r\n"
        "<tournament tournamentId=\"MINI-77\" name=\"mini-Meisterschaft\" startDate=\"2023-09-15 10:00\" "
        "level=\"Kreis\" "
        "organizerClubName=\"TTC Beuel\" organizerClubNr=\"4711\" organizerClubFederation=\"WTTV\" city=\"Bonn\">\r\n"
        "    <competitions>\r\n"
        "        <competition ageGroup=\"Jungen 9-10\" ageFrom=\"9\" ageTo=\"10\" playersTotal=\"2\">\r\n"
        "            <players>\r\n"
        "                <player firstname=\"Paul\" lastname=\"Klein\" birthdate=\"2015-03-12\" sex=\"1\" "
        "zip=\"53111\" "
        "city=\"Bonn\" street=\"Hauptstraße 5\" phone=\"0228 123\" clubName=\"TTC Beuel\" clubNr=\"4711\" "
        "clubFederation=\"WTTV\" resultPosition=\"1\"/>\r\n"
        "                <player firstname=\"Tim\" lastname=\"Groß\" birthdate=\"2015-03-12\" sex=\"1\" "
        "city=\"unbekannt\" "
        "clubName=\"spielfrei\" clubNr=\"0\" clubFederation=\"nu\" resultPosition=\"9\"/>\r\n"
        "            </players>\r\n"
        "        </competition>\r\n"
        "    </competitions>\r\n"
        "</tournament>\r\n";
    // Compared as QString, so that a difference is shown as readable text including the umlauts.
    EXPECT_EQ(QString::fromUtf8(written), QString::fromUtf8(expected));

    // Deleting the results: totals of 0 and no children.
    const QByteArray deleting = Export({boys}, CMiniXmlExport::DeleteResults);
    EXPECT_TRUE(deleting.contains("playersTotal=\"0\">\r\n            <players>\r\n            </players>\r\n"))
        << deleting.toStdString();

    // No competition chosen: the frame alone.
    EXPECT_TRUE(Export({}, CMiniXmlExport::ImportResults)
                    .endsWith("    <competitions>\r\n    </competitions>\r\n</tournament>\r\n"));
}

TEST_F(MiniXmlTest, AnUnregisteredTournamentIsNotExportedAndTheOldFileStays)
{
    ASSERT_EQ(Import(kTwoGroups, 0), 1);
    // The missing TourneyID is what makes the export refuse; the rest of the imported tournament
    // stays in place.
    Exec(QStringLiteral("UPDATE Configuration SET TourneyID = Null"));
    doc->GetTourneySet()->Requery();
    const QString out = extest::TempFile(QStringLiteral("mini-old.xml"));
    {
        // The inner block closes the file, and so writes its content out, before the export looks
        // at the same path.
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ui.ExpectBox(Expect::Id(IDS_XML_NOT_IN_CLICKTT));
    CMiniXmlFile file(doc.get(), *host);
    EXPECT_FALSE(CMiniXmlExport(file).ExportFile(out, {1}, CMiniXmlExport::ImportResults));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refusal has to come before the target is replaced or cut to zero length, otherwise the
    // earlier file would be lost.
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

// Nothing chosen in the chooser still writes the file: its tournament with
// an empty competition list.
TEST_F(MiniXmlTest, AnExportWithNoCompetitionChosenWritesTheEmptyList)
{
    ASSERT_EQ(Import(kTwoGroups, 1), 1);
    const QString out = extest::TempFile(QStringLiteral("mini-leer.xml"));
    QFile::remove(out);
    ui.AnswerDialog<XmlExportCompRequest>(IDOK, [](XmlExportCompRequest& r) { r.ids.clear(); });
    ASSERT_EQ(CTourneyExport(doc.get(), *host).ExportFederationFile(out), 1);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Every run of blanks and line ends shrinks to one blank, so the check does not depend on the
    // indentation.
    const QByteArray packed = bytes.simplified();
    EXPECT_TRUE(packed.contains("<competitions> </competitions> </tournament>")) << bytes.constData();
    // The blank after the name matters: without it the search would also find the enclosing
    // "<competitions>".
    EXPECT_FALSE(bytes.contains("<competition "));
}

TEST_F(MiniXmlTest, ExportedAndImportedIntoANewTournamentGivesTheSameChildren)
{
    ASSERT_EQ(Import(kTwoGroups, 1), 1);
    const long boys = Id("Competitions", "AgeGroup = 'Jungen 9-10'");
    const long girls = Id("Competitions", "AgeGroup = 'Mädchen 9-10'");
    // One rank for all entries, chosen to differ from the file's own 2, null and 1. The 3 found
    // after the second import can therefore only come from the export.
    Exec(QStringLiteral("UPDATE CompPlayers SET Rank = 3"));
    // Through the document's export command, as the user starts it.
    const QString out = extest::TempFile(QStringLiteral("mini-trip.xml"));
    QFile::remove(out);
    // The lambda uses boys and girls by reference, which holds because the export runs the dialog
    // before this function ends.
    ui.AnswerDialog<XmlExportCompRequest>(IDOK, [&](XmlExportCompRequest& r) {
        EXPECT_TRUE(r.offerDelete);
        r.ids = {int(boys), int(girls)};
    });
    ASSERT_EQ(CTourneyExport(doc.get(), *host).ExportFederationFile(out), 1);
    // Read before the first tournament is closed. The IDs are left out, as the new file numbers
    // its persons itself.
    const QStringList persons = Rows("Persons", {"Name", "PreName", "Sex", "BirthDate", "TextField"}, "PreName");
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    // The order counts: close, assign the new path, open, import. The host can stay, because the
    // document object it points to remains the same.
    doc->CloseDatabase();
    path = extest::MakeFile("Mini2.zorx", TOURNEY_KIND_NONE, QString());
    ASSERT_TRUE(doc->OpenDatabase(path));
    ASSERT_EQ(Import(bytes, 1), 1);
    EXPECT_EQ(Rows("Persons", {"Name", "PreName", "Sex", "BirthDate", "TextField"}, "PreName"), persons);
    EXPECT_EQ(Rows("CompPlayers", {"PrevGroupRank"}),
              (QStringList{"PrevGroupRank=3", "PrevGroupRank=3", "PrevGroupRank=3"}));
}

// Our own export imported into a new tournament and exported again gives the
// same file: every child with address, club and place comes back. The second
// tournament places its children as the file did (the file's places are its
// seeding, PrevGroupRank, until the level is played).
TEST_F(MiniXmlTest, ExportImportExportGivesTheSameFile)
{
    ASSERT_EQ(Import(kTwoGroups, 1), 1);
    // Hands out ranks in the order of the entries' IDs: {2, 1, 1} gives Paul 2, Tim 1 and Lea 1.
    // Rows returns texts such as "ID=5", which serve directly as the WHERE condition.
    const auto ranked = [this](const QList<int>& ranks) {
        const QStringList ids = Rows("CompPlayers", {"ID"}, "ID");
        for (int i = 0; i < ids.size() && i < ranks.size(); ++i)
            Exec(QStringLiteral("UPDATE CompPlayers SET Rank = %1 WHERE %2").arg(QString::number(ranks[i]), ids[i]));
    };
    ranked({2, 1, 1});
    // Looked up again at each call, since the IDs belong to the tournament that is open at that
    // moment.
    const auto competitions = [this] {
        return QList<long>{Id("Competitions", "AgeGroup = 'Jungen 9-10'"),
                           Id("Competitions", "AgeGroup = 'Mädchen 9-10'")};
    };
    const QByteArray first = Export(competitions(), CMiniXmlExport::ImportResults);
    // Makes sure that all three children are in the first file; otherwise two equally empty
    // exports would pass the comparison at the end. The blank keeps "<players>" from being
    // counted.
    ASSERT_EQ(first.count("<player "), 3) << first.toStdString();

    doc->CloseDatabase();
    path = extest::MakeFile("MiniWieder.zorx", TOURNEY_KIND_NONE, QString());
    ASSERT_TRUE(doc->OpenDatabase(path));
    ASSERT_EQ(Import(first, 1), 1);
    // The import fills only PrevGroupRank, while the export goes by Rank, so the places are copied
    // over before the second export.
    Exec(QStringLiteral("UPDATE CompPlayers SET Rank = PrevGroupRank"));
    EXPECT_EQ(QString::fromUtf8(Export(competitions(), CMiniXmlExport::ImportResults)), QString::fromUtf8(first));
}

}  // namespace
