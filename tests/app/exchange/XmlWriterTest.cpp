// The writing frame byte for byte: DOCTYPE, tournament, location,
// competition, player and person lines as the federation's system reads them,
// with what the tournament line and the player line store first.

#include "XmlTestUtil.h"

#include "exchange/ExportStamp.h"
#include "exchange/XmlElementWriter.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/sets/ClassesSet.h"
#include "foundation/sets/ClubsSet.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/xmlexchange.h"
#include "support/RawSql.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

using zortest::Expect;

namespace {

// Each test gets a fresh tournament file with a two-stage singles competition, a competition
// without class, two persons and three entries. The writer works on the current rows of the record
// sets in file, so a test first moves those sets to the row it wants written.
class XmlWriterTest : public ::testing::Test
{
protected:
    // The order matters: the database is created and opened, the rows are stored, and only then
    // does the exchange file open its record sets, with the writer built on top of it last.
    void SetUp() override
    {
        path = extest::MakeFile("Writer.zorx", TOURNEY_KIND_INDIVIDUAL);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        CDaoDatabase* db = doc->GetDatabase();
        CTourneySet& config = *doc->GetTourneySet();
        // End date, table count and winning sets are not set here. WriteTournament has to work
        // them out from the start date, the tables and the competitions.
        config.Edit();
        config.SetValue(config.m_TourneyName, QString::fromUtf8("Bezirksrangliste Süd & Nord"));
        config.SetValue(config.m_TourneyStartDate, COleDateTime(2026, 5, 1, 0, 0, 0));
        config.SetValue(config.m_TourneyID, QStringLiteral("T-4711"));
        config.SetValue(config.m_TourneyType, QStringLiteral("offenes Turnier"));
        config.SetValue(config.m_TourneyCity, QStringLiteral("Bonn"));
        config.SetValue(config.m_TourneyZipCode, QStringLiteral("53111"));
        config.SetValue(config.m_TourneyStreet, QStringLiteral("Hauptstr. 1"));
        config.Update();

        CTablesSet tables(doc.get(), db);
        tables.Open();
        // The numbers leave a gap on purpose of the count: three rows, but the tournament line is
        // expected to say 8, the highest table number.
        for (long n : {1, 2, 8}) {
            tables.AddNew();
            tables.m_TableNum = n;
            tables.Update();
        }
        CClassesSet classes(doc.get(), db);
        classes.Open();
        classes.AddNew();
        classes.m_ID = 100001;
        classes.m_Name = "Damen";
        // The group code matters for persons stored without a sex, whose sex is then taken from
        // their class.
        classes.m_GroupCode = 1;
        classes.Update();

        CCompetitionsSet comps(doc.get(), db);
        comps.Open();
        comps.AddNew();
        comps.m_ID = 100001;
        comps.m_Name = "Herren A";
        comps.m_ClassID = 100001;
        comps.m_AgeGroup = "Herren";
        comps.SetValue(comps.m_CompType, short(COMP_TYPE_SINGLES));
        comps.m_StartDate = COleDateTime(2026, 5, 1, 10, 0, 0);
        comps.m_TTRFrom = "1200";
        comps.m_TTRTo = "1400";
        comps.m_PowerClass = "A-Klasse";
        comps.m_Sex = QString::fromUtf8("männlich");
        comps.m_EntryFee = QString::fromUtf8("8,00 €");
        comps.m_PlayMode = PLAY_MODE_GROUPS;
        comps.m_WinSets = 3;
        comps.Update();
        // The second stage of the competition above. It has no age group of its own and is reached
        // through the first stage's m_NextCompID.
        comps.AddNew();
        comps.m_ID = 100002;
        comps.m_Name = "Herren A (Endrunde)";
        comps.m_ClassID = 100001;
        comps.SetValue(comps.m_CompType, short(COMP_TYPE_SINGLES));
        comps.SetValue(comps.m_PlayMode, short(PLAY_MODE_KO));
        comps.SetValue(comps.m_MatchesForRanks, short(0));
        comps.m_WinSets = 3;
        // Added to a rank reached in this stage: rank 3 here is place 3 + 4 = 7 overall.
        comps.m_RankOffset = 4;
        comps.Update();
        comps.AddNew();
        comps.m_ID = 100003;
        comps.m_Name = "Ohne Klasse";
        // With neither class nor age group there is nothing to name the competition by, so
        // WriteCompetition yields no line for it.
        comps.m_ClassID = 0;
        comps.m_CompType = COMP_TYPE_DOUBLES;
        comps.m_WinSets = 2;
        comps.Update();
        // The first stage names its follow-up once that is there.
        ASSERT_TRUE(comps.FindFirst("ID = 100001"));
        comps.Edit();
        comps.m_NextCompID = 100002;
        comps.Update();

        CClubsSet clubs(doc.get(), db);
        clubs.Open();
        clubs.AddNew();
        clubs.m_ID = 100001;
        // The angle brackets must come out as &lt; and &gt; in the person line.
        clubs.m_Name = QString::fromUtf8("TTC Grün-Weiß <Bonn>");
        clubs.m_ClubNum = "123";
        clubs.m_Region = "Mittelrhein";
        clubs.m_Federation = "WTTV";
        clubs.Update();

        CPersonsSet persons(doc.get(), db);
        persons.Open();
        persons.AddNew();
        persons.m_ID = 100001;
        // The name is stored as "Nguy", the marker 31, "e" and "n"; the marker says that the
        // letter after it stands for another one.
        persons.m_Name = "Nguy" + xmltest::Marker(31, 'e') + "n";
        persons.m_PreName = xmltest::Marker(28, 'L') + "ukasz";
        // This entry ties marker 31 with "e" to "ễ", which makes the written name "Nguyễn". The
        // "L" behind marker 28 in the first name has no entry here and still comes out as "Ł".
        persons.m_Utf8Replacement = xmltest::Marker(31, 'e') + QString::fromUtf8(";A1;ễ;");
        persons.m_BirthDate = COleDateTime(2001, 3, 4, 0, 0, 0);
        persons.m_LicenseNum = "L1";
        persons.m_ClubID = 100001;
        persons.m_TTRValue = 1500;
        // A stored sex goes before the class: this person is written with sex 1 although the class
        // has group code 1.
        persons.m_Sex = 1;
        persons.m_ClassID = 100001;
        persons.Update();
        persons.AddNew();
        // No birth date, licence, club or sex. The person line then keeps birthyear and licence-nr
        // as empty attributes but leaves out those of the club and the TTR value.
        persons.m_ID = 100002;
        persons.m_Name = "Schmidt";
        persons.m_PreName = "Eva";
        persons.m_ClassID = 100001;
        persons.m_InternalNum = "NU-2";
        persons.Update();

        CCompPlayersSet entries(doc.get(), db);
        entries.Open();
        entries.AddNew();
        entries.m_ID = 100001;
        entries.m_CompID = 100001;
        entries.m_PartID1 = 100001;
        entries.m_PlayerID = "P-1";
        entries.Update();
        // The same player in the final stage. Both entries carry the player identifier "P-1",
        // while their own IDs differ.
        entries.AddNew();
        entries.m_ID = 100002;
        entries.m_CompID = 100002;
        entries.m_PartID1 = 100001;
        entries.m_PlayerID = "P-1";
        entries.m_Rank = 3;
        entries.Update();
        // A pair without a player identifier, entered in the first stage. Its first partner is
        // person 100002, so WritePerson(1) gives Schmidt.
        entries.AddNew();
        entries.m_ID = 100003;
        entries.m_CompID = 100001;
        entries.m_PartID1 = 100002;
        entries.m_PartID2 = 100001;
        entries.Update();

        file = std::make_unique<CZorXmlFile>(doc.get());
        file->OpenRecordsets();
        writer = std::make_unique<CXmlElementWriter>(*file);
    }
    // Taken down in reverse order of building, because the writer was made from the file and the
    // file from the document; the database closes after both are gone.
    void TearDown() override
    {
        writer.reset();
        file.reset();
        doc->CloseDatabase();
        zortest::ResetSettings();
    }
    // WritePlayer and WritePerson take no entry ID; they write the row this set stands on. A
    // failed assertion leaves only this helper, not the calling test.
    void toEntry(long id) { ASSERT_TRUE(file->GetCompPlayersSet()->FindFirst(QStringLiteral("ID = %1").arg(id))); }

    // Kept so that tests can read the stored values with raw SQL, past the record sets.
    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    std::unique_ptr<CZorXmlFile> file;
    std::unique_ptr<CXmlElementWriter> writer;
    // Stands in for the user and gives the answers a test has set up for the messages it expects.
    zortest::ScriptedUiPort ui;
};

TEST_F(XmlWriterTest, DocTypeAndTournamentLinesCompleteTheConfigurationFirst)
{
    // No document type is stored yet, so the built-in address is used.
    EXPECT_EQ(writer->FormatDocType(),
              "<!DOCTYPE tournament SYSTEM \"https://www.click-tt.de/dtd/TournamentPortal.dtd\">\r\n");
    // The end date is taken from the start date, 8 is the highest table number, and 3 is the
    // winning sets of two of the three competitions. The ampersand in the name is escaped.
    EXPECT_EQ(writer->WriteTournament(),
              "<tournament name=\"Bezirksrangliste Süd &amp; Nord\" start-date=\"2026-05-01\" end-date=\"2026-05-01\" "
              "table-count=\"8\" winning-sets=\"3\" tournament-type=\"offenes Turnier\" tournament-id=\"T-4711\">\r\n");
    // Writing the line has also stored the values it worked out. Raw queries show that they
    // reached the database and not just the open record set.
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT TableCount FROM Configuration"), 8);
    EXPECT_EQ(zortest::QueryRawInt(path, "SELECT WinSets FROM Configuration"), 3);
    EXPECT_EQ(doc->GetTourneySet()->m_TourneyEndDate.Format(QStringLiteral("%Y-%m-%d")), "2026-05-01");

    EXPECT_EQ(writer->WriteTournamentLocation(),
              "  <tournament-location city=\"Bonn\" zip-code=\"53111\" street=\"Hauptstr. 1\"/>\r\n");

    // The second half turns the configuration around: a document type of its own, no tournament
    // ID, and a title with subtitle in place of the name.
    CTourneySet& config = *doc->GetTourneySet();
    config.Edit();
    config.SetValue(config.m_XmlDocType, QStringLiteral("https://example.org/dtd/TournamentPortal.dtd"));
    config.SetNull(config.m_TourneyID);
    config.SetNull(config.m_TourneyName);
    config.SetValue(config.m_TourneyTitle, QStringLiteral("Kreismeisterschaften"));
    config.SetValue(config.m_TourneySubTitle, QStringLiteral("2026"));
    config.SetValue(config.m_WinSetsDeviations, QStringLiteral("Jugend: 2 Gewinnsätze"));
    config.Update();
    EXPECT_EQ(writer->FormatDocType(),
              "<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">\r\n");
    // Without a tournament ID the writer asks first. After this message the line is empty, which a
    // caller has to take as no tournament line.
    ui.Answer(IDOK, Expect::Id(IDS_XML_NOT_IN_CLICKTT));
    EXPECT_EQ(writer->WriteTournament(), QByteArray());
    // With this set, the same configuration is written, with "unbekannt" as the tournament ID.
    writer->SetRegisterUnregistered(true);
    EXPECT_EQ(writer->WriteTournament(),
              "<tournament name=\"Kreismeisterschaften 2026\" start-date=\"2026-05-01\" end-date=\"2026-05-01\" "
              "table-count=\"8\" winning-sets=\"3\" winning-sets-text=\"Jugend: 2 Gewinnsätze\" "
              "tournament-type=\"offenes Turnier\" tournament-id=\"unbekannt\">\r\n");
    // The name was put together as title, blank and subtitle, and is stored like the completed
    // values above.
    EXPECT_EQ(zortest::QueryRawText(path, "SELECT TourneyName FROM Configuration"), "Kreismeisterschaften 2026");
}

TEST_F(XmlWriterTest, CompetitionLineWithPlayModesOfBothStages)
{
    ASSERT_TRUE(file->GetCompetitionsSet()->FindFirst("ID = 100001"));
    // The writer follows m_NextCompID to competition 100002 for the final round's play mode;
    // everything else comes from the current row. The power class "A-Klasse" goes out as
    // ttr-remarks.
    EXPECT_EQ(writer->WriteCompetition(),
              "  <competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\" ttr-from=\"1200\" "
              "ttr-to=\"1400\" ttr-remarks=\"A-Klasse\" entry-fee=\"8,00 €\" sex=\"männlich\" "
              "preliminary-round-playmode=\"Gruppen Jeder gegen jeden\" "
              "final-round-playmode=\"Fortgesetztes K.-o.-System; 3.-4. Platz ausspielen\">\r\n");
    // WriteCompetition leaves behind the later stages it found and their rank offsets, for the
    // player lines that follow.
    EXPECT_EQ(writer->FinalCompetitions(), QList<long>{100002});
    EXPECT_EQ(writer->RankOffsets(), QList<int>{4});

    // No age group and no class: no line at all.
    ASSERT_TRUE(file->GetCompetitionsSet()->FindFirst("ID = 100003"));
    EXPECT_EQ(writer->WriteCompetition(), QByteArray());
}

TEST_F(XmlWriterTest, PlayerAndPersonLines)
{
    ASSERT_TRUE(file->GetCompetitionsSet()->FindFirst("ID = 100001"));
    // Called for what it leaves behind, not for its text: WritePlayer needs the final stages and
    // offsets to work out a placement.
    writer->WriteCompetition();
    toEntry(100001);
    // The entry itself has no rank. The placement comes from the entry with the same identifier
    // "P-1" in competition 100002: rank 3 plus offset 4 is 7. Passing true leaves the placement
    // out.
    EXPECT_EQ(writer->WritePlayer(false), "      <player type=\"single\" id=\"P-1\" placement=\"7\">\r\n");
    EXPECT_EQ(writer->WritePlayer(true), "      <player type=\"single\" id=\"P-1\">\r\n");
    // The markers are resolved to real letters, the birth date is cut to its year, and the missing
    // internal number is written as "unbekannt".
    EXPECT_EQ(writer->WritePerson(1),
              "        <person lastname=\"Nguyễn\" firstname=\"Łukasz\" birthyear=\"2001\" licence-nr=\"L1\" "
              "club-nr=\"123\" club-name=\"TTC Grün-Weiß &lt;Bonn&gt;\" region=\"Mittelrhein\" "
              "club-federation-nickname=\"WTTV\" ttr=\"1500\" sex=\"1\" internal-nr=\"unbekannt\"/>\r\n");
    // The entry has no second participant, which gives an empty element rather than no line.
    EXPECT_EQ(writer->WritePerson(2), "        <person/>\r\n");

    // A pair without player identifier gets one of its own, stored.
    toEntry(100003);
    // The type follows the entry, not the competition: two participants make it "double" although
    // competition 100001 is singles. The identifier is "Zor" and the entry's ID, and with no entry
    // in the final stage there is no placement.
    EXPECT_EQ(writer->WritePlayer(false), "      <player type=\"double\" id=\"Zor100003\">\r\n");
    EXPECT_EQ(zortest::QueryRawText(path, "SELECT PlayerID FROM CompPlayers WHERE ID = 100003"), "Zor100003");
    // Without sex the class decides: group code 1 is female.
    EXPECT_EQ(writer->WritePerson(1),
              "        <person lastname=\"Schmidt\" firstname=\"Eva\" birthyear=\"\" licence-nr=\"\" sex=\"0\" "
              "internal-nr=\"NU-2\"/>\r\n");
}

// The tournament's winning sets and team play system are those most competitions use, the lower on a tie.
TEST_F(XmlWriterTest, TheMainWinningSetsAndTeamSystemAreTheMostUsedTheLowerOnATie)
{
    // Each value serves as winning sets and as team play system code at once. In 4, 2, 3 all are
    // used once, so the lowest, 2, wins. In 5, 1, 5 the system is code 5, but the winning sets are
    // 0, since neither 5 nor 1 is counted as a number of winning sets; in 5, 4, 3 that leaves a
    // tie of 4 and 3, and 3 wins.
    const struct
    {
        short values[3];  // of the competitions 100001 to 100003
        int winSets;
        const char* teamSystem;
    } cases[] = {
        {{3, 3, 2}, 3, "3er-Mannschaft Schwedisches Liga-System"},
        {{4, 2, 3}, 2, "3er-Mannschaft modifiziertes Swaythling-Cup-System"},
        {{4, 4, 3}, 4, "3er-Mannschaft Europaliga-System"},
        {{5, 4, 3}, 3, "3er-Mannschaft Schwedisches Liga-System"},
        {{5, 1, 5}, 0, "3er-Mannschaft TTBL-System"},
        {{13, 14, 14}, 0, ""},  // no built-in system, and no stored one of those codes: none written
    };
    for (const auto& c : cases) {
        CCompetitionsSet& comps = *file->GetCompetitionsSet();
        // All three competitions are overwritten in every round, so nothing from the case before
        // can count.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(comps.FindFirst(QStringLiteral("ID = %1").arg(100001 + i)));
            comps.Edit();
            comps.SetValue(comps.m_WinSets, c.values[i]);
            comps.SetValue(comps.m_TeamPlaySystem, c.values[i]);
            comps.Update();
        }
        EXPECT_EQ(writer->GetMainWinSets(), c.winSets) << c.values[0] << c.values[1] << c.values[2];
        EXPECT_EQ(writer->GetMainTeamPlaySystemText().toStdString(), c.teamSystem)
            << c.values[0] << c.values[1] << c.values[2];
    }
}

// Follows one file through its states: unknown before it is recorded, as exported afterwards,
// changed once its content is rewritten.
TEST(ExportStamp, TellsWhetherAFileIsStillAsExported)
{
    const QString exported = extest::TempFile("export.xml");
    extest::WriteBytes(exported, "<tournament/>\r\n");
    EXPECT_EQ(CExportStamp::Check(exported), CExportStamp::State::Unknown);
    ASSERT_TRUE(CExportStamp::Record(exported));
    EXPECT_EQ(CExportStamp::Check(exported), CExportStamp::State::AsExported);
    EXPECT_TRUE(CExportStamp::ExportTime(exported).isValid());
    extest::WriteBytes(exported, "<tournament name=\"edited\"/>\r\n");
    EXPECT_EQ(CExportStamp::Check(exported), CExportStamp::State::ChangedSince);
    // A path that was never recorded is unknown, not changed, and recording a file that does not
    // exist fails.
    EXPECT_EQ(CExportStamp::Check(extest::TempFile("other.xml")), CExportStamp::State::Unknown);
    EXPECT_FALSE(CExportStamp::Record(extest::TempFile("missing.xml")));
    // This test has no fixture, so it resets the settings itself, as TearDown does for the tests
    // above.
    zortest::ResetSettings();
}

}  // namespace
