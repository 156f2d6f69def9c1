// The reading frame of the interface files: the tag scanner and tokenizer,
// the identifier and name of a file, the header check, the kind reader, the
// competition scans of individual and team tournaments, the competition an
// import adds to, the player tag and the field-length question.

#include "XmlTestUtil.h"

#include "exchange/XmlLineScanner.h"
#include "exchange/XmlTag.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/Registry.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/vocab/Kinds.h"
#include "stringids/xmlexchange.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using xmltest::Competition;
using xmltest::FederationFile;
using xmltest::WriteFixture;
using zortest::Expect;

namespace {

// Follows an interface file through the layers that read it. CXmlLineScanner cuts the bytes into
// whole tags, CXmlTag takes a tag apart, and CZorXmlFile uses them to read the header, the
// tournament kind, the competitions and the players into a document. The fixture opens a new
// tournament file of a chosen kind, and ScriptedUiPort supplies the answers, which have to be
// queued before the call that asks. Small helpers for template names and dates are checked at the
// end without a document.
TEST(XmlLineScanner, JoinsATagSpreadOverLinesAndPassesOverTheRest)
{
    // The sample mixes what the scanner has to pass over: a byte-order mark, empty lines, text
    // between tags, indentation by blanks and tabs, and both kinds of line ends.
    const QByteArray file = "\xEF\xBB\xBF\r\n\r\n<?xml version=\"1.0\"?>\r\ntext outside\r\n"
                            "  <tournament name=\"A B\"\r\n     start-date=\"2026-05-01\"\r\n  tournament-id=\"7\">\r\n"
                            "\t<competition type=\"Einzel\"/>\n";
    CXmlLineScanner scanner(file);
    QByteArray tag;
    ASSERT_TRUE(scanner.Next(tag));
    EXPECT_EQ(tag, "<?xml version=\"1.0\"?>");
    ASSERT_TRUE(scanner.Next(tag));
    // A line break inside a tag becomes a single \n and the indentation of the next line is
    // dropped, so later code meets one form whatever the layout of the file.
    EXPECT_EQ(tag, "<tournament name=\"A B\"\nstart-date=\"2026-05-01\"\ntournament-id=\"7\">");
    EXPECT_EQ(scanner.LineNumber(), 5);
    const CXmlTag t(tag);
    EXPECT_EQ(t.Name(), "tournament");
    EXPECT_EQ(t.Value("name"), "A B");
    EXPECT_EQ(t.Value("start-date"), "2026-05-01");
    EXPECT_EQ(t.Value("tournament-id"), "7");
    ASSERT_TRUE(scanner.Next(tag));
    EXPECT_EQ(tag, "<competition type=\"Einzel\"/>");
    EXPECT_FALSE(scanner.Next(tag));

    // The name must be followed by white space. That keeps "<tournament-location" from passing as
    // "tournament", and it also turns down the bare "<tournament>", which has no attributes to
    // read.
    EXPECT_TRUE(CXmlLineScanner::IsElement("<tournament\nname=\"x\">", "tournament"));
    EXPECT_TRUE(CXmlLineScanner::IsElement("<tournament name=\"x\">", "tournament"));
    EXPECT_FALSE(CXmlLineScanner::IsElement("<tournament-location city=\"x\"/>", "tournament"));
    EXPECT_FALSE(CXmlLineScanner::IsElement("<tournament>", "tournament"));
    EXPECT_FALSE(CXmlLineScanner::IsElement("</tournament>", "tournament"));
}

TEST(XmlTag, ValuesWithBlanksEmptyValuesAndEntities)
{
    // Values may stand in double quotes, single quotes or none, with blanks around the equals
    // sign. Known entities and numeric references are decoded, so &#252; becomes ü; an unknown
    // name and the character 0 stay in the text as they were written.
    const CXmlTag t("<person lastname=\"von der Heide\" firstname=\"\" club-name=\"TTC Grün &amp; Weiß &lt;1&gt;\" "
                    "x = 'single' y=&#252; z=\"&#xC4;&bogus;&#0;\"/>");
    EXPECT_EQ(t.Name(), "person");
    EXPECT_EQ(t.Value("lastname"), "von der Heide");
    // Has tells an empty attribute from a missing one, which Value alone may not show.
    EXPECT_TRUE(t.Has("firstname"));
    EXPECT_EQ(t.Value("firstname"), "");
    EXPECT_EQ(t.Value("club-name"), "TTC Grün & Weiß <1>");
    EXPECT_EQ(t.Value("x"), "single");
    EXPECT_EQ(t.Value("y"), "ü");
    EXPECT_EQ(t.Value("z"), "Ä&bogus;&#0;");
    EXPECT_FALSE(t.Has("missing"));
    EXPECT_FALSE(t.IsCut());
    // A tag that ends before its closing bracket is reported as cut.
    EXPECT_TRUE(CXmlTag("<player id=\"12").IsCut());
}

class XmlReadingFrameTest : public ::testing::Test
{
protected:
    // An ASSERT in a helper leaves just the helper, not the test that called it.
    void open(int kind)
    {
        path = extest::MakeFile("Xml.zorx", kind);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
    }
    void TearDown() override
    {
        // Some tests never open a document or have already given it back, so the pointer may be
        // null here.
        if (doc)
            doc->CloseDatabase();
    }
    // The age group also serves as the name. A next of 0 leaves the follow-up unset, which makes
    // the row a stage without successor.
    void addCompetition(long id, const char* ageGroup, int type, const COleDateTime& start, long next = 0)
    {
        CCompetitionsSet c(doc.get(), doc->GetDatabase());
        c.Open();
        c.AddNew();
        c.m_ID = id;
        c.m_Name = QString::fromUtf8(ageGroup);
        c.m_AgeGroup = QString::fromUtf8(ageGroup);
        c.SetValue(c.m_CompType, short(type));
        c.m_StartDate = start;
        if (next)
            c.m_NextCompID = next;
        c.Update();
    }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    zortest::ScriptedUiPort ui;
};

TEST_F(XmlReadingFrameTest, IdentifierAndNameOfFixtureFiles)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int result;
        const char* id;
        const char* name;
    };
    const QByteArray threeLines = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<tournament\r\n  name=\"Stadt &amp; "
                                  "Land\"\r\n  tournament-id=\"T-1\" start-date=\"2026-05-01\">\r\n</tournament>\r\n";
    // The results here are 1 for a file with an identifier, 2 for one without, and 5 for a longer
    // text without the XML declaration. With 2 the name is still handed over if the tag has one.
    // The short sample has 21 bytes and gets 2 rather than 5, although it lacks the declaration
    // too. A mini championship writes tournamentId instead of tournament-id.
    const Case cases[] = {
        {"tag over three lines", threeLines, 1, "T-1", "Stadt & Land"},
        {"byte-order mark and blank lines", "\xEF\xBB\xBF\r\n\r\n" + FederationFile(""), 1, "T-4711",
         "Bezirksrangliste"},
        {"shorter than 40 bytes", "<tournament name=\"x\">", 2, "", "x"},
        {"no declaration", "<tournament name=\"Bezirksrangliste\" tournament-id=\"T-1\">\r\n</tournament>\r\n", 5, "",
         ""},
        {"no tournament element", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<competitions/>\r\n", 2, "", ""},
        {"no identifier", FederationFile("", "<tournament name=\"Ohne\" start-date=\"2026-05-01\">"), 2, "", "Ohne"},
        {"mini championship",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<tournament name=\"Minis\" "
         "tournamentId=\"M-9\" startDate=\"2026-03-01\">\r\n",
         1, "M-9", "Minis"},
    };
    for (const Case& c : cases) {
        // Reading identifier and name needs no document, so the reader is made with a null
        // pointer.
        CZorXmlFile file(nullptr);
        // The old texts show that both outputs are emptied when the file does not supply them;
        // otherwise a caller could take values from an earlier file for those of this one.
        QString id = "old";
        QString name = "old";
        EXPECT_EQ(file.ReadTournamentIdAndName(WriteFixture("id.xml", c.bytes), id, name), c.result) << c.what;
        EXPECT_EQ(id, QString::fromUtf8(c.id)) << c.what;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.what;
    }
    CZorXmlFile file(nullptr);
    QString id;
    QString name;
    ui.Answer(IDOK);  // the system's text for the missing file
    // 3 stands for a file that cannot be opened.
    EXPECT_EQ(file.ReadTournamentIdAndName(extest::TempFile("fehlt.xml"), id, name), 3);
}

// A reader whose tournament tag is only recorded.
class HeaderReader : public CZorXmlFile
{
public:
    using CZorXmlFile::CZorXmlFile;
    // Returning 1 reports success to the header check without storing anything, so the test sees
    // exactly the tag that was handed on.
    int ReadTournament(const QByteArray& tag) override
    {
        tags << tag;
        return 1;
    }
    QByteArrayList tags;
};

TEST_F(XmlReadingFrameTest, HeaderCheckDispatchesTheTagsAndTellsABadFormat)
{
    open(TOURNEY_KIND_INDIVIDUAL);
    HeaderReader reader(doc.get());
    // The tag is spread over three lines, so the check also covers the way from the scanner to the
    // virtual method.
    const QByteArray split = FederationFile(Competition("Herren", "Einzel", "2026-05-01 10:00"),
                                            "<tournament name=\"Bezirksrangliste\"\r\n start-date=\"2026-05-01\"\r\n "
                                            "tournament-id=\"T-1\">");
    EXPECT_EQ(reader.ReadTournamentHeader(WriteFixture("h.xml", split)), 1);
    // One call is expected: the competition in the same file must not arrive as a tournament.
    ASSERT_EQ(reader.tags.size(), 1);
    EXPECT_EQ(reader.tags[0],
              "<tournament name=\"Bezirksrangliste\"\nstart-date=\"2026-05-01\"\ntournament-id=\"T-1\">");

    // A tag with nothing but a name lacks the other header attributes. The check shows the format
    // message and returns 0.
    ui.Answer(IDOK, Expect::Id(IDS_XML_BAD_FORMAT));
    EXPECT_EQ(reader.ReadTournamentHeader(WriteFixture("h.xml", FederationFile("", "<tournament name=\"x\">"))), 0);

    // tournamentId and startDate are the spelling of mini championships. Meeting them switches the
    // kind of the document, and the date "x" does not stop the header check.
    EXPECT_EQ(
        reader.ReadTournamentHeader(WriteFixture(
            "h.xml", "<?xml version=\"1.0\"?>\r\n<tournament name=\"Minis\" tournamentId=\"1\" startDate=\"x\">\r\n")),
        1);
    EXPECT_EQ(doc->GetDocKind(), DOC_KIND_MINI_CHAMPIONSHIP);

    // The base stores the tournament of the header.
    CZorXmlFile base(doc.get());
    // The same file now goes through the base class, which writes to the tournament record; the
    // recording reader above left that out.
    EXPECT_EQ(base.ReadTournamentHeader(WriteFixture("h.xml", split)), 1);
    EXPECT_EQ(doc->GetTourneySet()->m_TourneyID, "T-1");
    EXPECT_EQ(doc->GetTourneySet()->m_TourneyName, "Bezirksrangliste");
}

TEST_F(XmlReadingFrameTest, TheKindComesFromTheFirstCompetitionOnce)
{
    open(TOURNEY_KIND_NONE);
    // The team competition stands first and a singles competition follows, so the result shows
    // which of the two decides.
    const QString team =
        WriteFixture("team.xml", FederationFile(Competition("Herren", "Mannschaft", "2026-05-01 10:00") +
                                                Competition("Herren", "Einzel", "2026-05-01 10:00")));
    const QString indiv =
        WriteFixture("indiv.xml", FederationFile(Competition("Herren", "Einzel", "2026-05-01 10:00")));
    CZorXmlFile file(doc.get());
    EXPECT_EQ(file.ReadTourneyKind(team), 1);
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_TEAM);
    EXPECT_EQ(doc->GetTourneySet()->m_TourneyKind, TOURNEY_KIND_TEAM);
    // The kind is already set, so this file does not change it although it holds a singles
    // competition. The call still returns 1.
    EXPECT_EQ(file.ReadTourneyKind(indiv), 1);
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_TEAM);

    // Back to no kind, which lets the next file decide again.
    doc->SetTourneyKind(TOURNEY_KIND_NONE);
    EXPECT_EQ(CZorXmlFile(doc.get()).ReadTourneyKind(indiv), 1);
    EXPECT_EQ(doc->GetTourneyKind(), TOURNEY_KIND_INDIVIDUAL);
}

TEST_F(XmlReadingFrameTest, ScansKeepTheCompetitionsOfTheTournamentKind)
{
    // The first start has a T between date and time, the others a blank. The age group with &amp;
    // checks that values reach the list decoded.
    const QByteArray body =
        Competition("Herren", "Einzel", "2026-05-01T10:00", " ttr-from=\"1200\" max-persons=\"48\"") +
        Competition("Herren", "Mannschaft", "2026-05-01 12:00") +
        Competition("Damen &amp; Herren", "Mixed", "2026-05-02 09:30", " sex=\"gemischt\"");
    const QString fixture = WriteFixture("scan.xml", FederationFile(body));
    struct Case
    {
        int kind;
        QStringList ageGroupsAndTypes;
    };
    // Without a kind all three competitions are kept. An individual tournament drops "Mannschaft"
    // and keeps "Mixed", a team tournament does the reverse.
    const Case cases[] = {
        {TOURNEY_KIND_NONE, {"Herren Einzel", "Herren Mannschaft", "Damen & Herren Mixed"}},
        {TOURNEY_KIND_INDIVIDUAL, {"Herren Einzel", "Damen & Herren Mixed"}},
        {TOURNEY_KIND_TEAM, {"Herren Mannschaft"}},
    };
    for (const Case& c : cases) {
        open(c.kind);
        QList<CompetitionParam> list;
        CZorXmlFile file(doc.get());
        // The reader fills the caller's list through the pointer, so the list has to live as long
        // as the reader uses it.
        file.AttachCompetitions(&list);
        EXPECT_EQ(file.ScanCompetitions(fixture), 1);
        QStringList got;
        for (const CompetitionParam& p : list)
            got << p.AgeGroup + " " + p.Type;
        EXPECT_EQ(got, c.ageGroupsAndTypes) << c.kind;
        if (c.kind == TOURNEY_KIND_NONE) {
            // The T of the file has become a blank, so later comparisons meet one form of date
            // text.
            EXPECT_EQ(list[0].StartDate, "2026-05-01 10:00");
            EXPECT_EQ(list[0].TTRFrom, "1200");
            EXPECT_EQ(list[0].MaxPersons, 48);
        }
        // open makes a file of the same name in the next pass, so the document is closed and
        // released first. After the last pass the null pointer tells TearDown that nothing is left
        // to close.
        doc->CloseDatabase();
        doc.reset();
    }
}

TEST_F(XmlReadingFrameTest, AScanWithoutListReadsOneCompetitionAndStopsAtAnUnsupportedType)
{
    open(TOURNEY_KIND_INDIVIDUAL);
    const QString fixture =
        WriteFixture("scan.xml", FederationFile(Competition("Herren", "Einzel", "2026-05-01 10:00") +
                                                Competition("Herren", "Staffel", "2026-05-01 10:00")));
    EXPECT_EQ(CZorXmlFile(doc.get()).ScanCompetitions(fixture), 1);  // the second is never read

    QList<CompetitionParam> list;
    CZorXmlFile file(doc.get());
    file.AttachCompetitions(&list);
    // With a list attached the scan goes on to the second competition, whose type is unknown. The
    // message must name that type, and the scan then returns 0; the competition read before it
    // stays in the list.
    ui.Answer(IDOK, Expect::Text("'Staffel'"));
    EXPECT_EQ(file.ScanCompetitions(fixture), 0);
    EXPECT_EQ(list.size(), 1);

    // After Yes to the dialect's question unsuitable types pass.
    list.clear();
    // Sets the answer as if the question had already been put, so no reply is queued for this
    // scan. The list was cleared so that its size counts this scan alone.
    file.SetTypeAnswer(IDYES);
    EXPECT_EQ(file.ScanCompetitions(fixture), 1);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].Type, "Staffel");
}

TEST_F(XmlReadingFrameTest, AnImportJoinsAnExistingFirstStageAndSkipsOthers)
{
    open(TOURNEY_KIND_INDIVIDUAL);
    const COleDateTime start(2026, 5, 1, 10, 0, 0);
    // The first two rows agree in age group, type and start. Just the link from 100001 to 100002
    // shows which of them is the first stage, and entries must go to that one.
    addCompetition(100001, "Herren", COMP_TYPE_SINGLES, start, 100002);
    addCompetition(100002, "Herren", COMP_TYPE_SINGLES, start);  // the final stage: a follow-up
    addCompetition(100003, "Jungen 'A'", COMP_TYPE_SINGLES, start);
    CZorXmlFile file(doc.get());
    // The recordsets must be open before a competition is imported, because the import searches
    // them and leaves the set on the row it found.
    file.OpenRecordsets();
    EXPECT_FALSE(file.CompetitionsWereEmpty());

    // The start is written with a T and still matches the stored date, so the comparison does not
    // depend on the form in the file.
    EXPECT_EQ(
        file.ImportCompetition("<competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01T10:00\">"),
        1);
    EXPECT_FALSE(file.SkipCompetition());
    EXPECT_EQ(file.GetCompetitionsSet()->m_ID, 100001);

    // A quote in the file's text is only a letter of the criteria.
    EXPECT_EQ(file.ImportCompetition(
                  "<competition age-group=\"Jungen 'A'\" type=\"Einzel\" start-date=\"2026-05-01 10:00\">"),
              1);
    EXPECT_EQ(file.GetCompetitionsSet()->m_ID, 100003);

    // A team competition does not fit an individual tournament. It is passed over, not treated as
    // an error: the result is still 1, and SkipCompetition tells the caller to leave out its
    // players.
    EXPECT_EQ(file.ImportCompetition(
                  "<competition age-group=\"Herren\" type=\"Mannschaft\" start-date=\"2026-05-01 10:00\">"),
              1);
    EXPECT_TRUE(file.SkipCompetition());

    // Here the attached list works the other way round from a scan: it holds the user's choice.
    // "Herren" is not in it, so the competition is skipped although the tournament has a matching
    // one.
    QList<CompetitionParam> chosen(1);
    chosen[0].AgeGroup = "Damen";
    chosen[0].Type = "Einzel";
    file.AttachCompetitions(&chosen);
    EXPECT_EQ(
        file.ImportCompetition("<competition age-group=\"Herren\" type=\"Einzel\" start-date=\"2026-05-01 10:00\">"),
        1);
    EXPECT_TRUE(file.SkipCompetition());
}

TEST_F(XmlReadingFrameTest, PlayerTagAndDocType)
{
    open(TOURNEY_KIND_TEAM);
    CZorXmlFile file(doc.get());
    // The blank in the identifier is kept, and the numeric reference in the team name is decoded.
    EXPECT_EQ(file.ReadPlayer("<player type=\"single\" id=\"NU 5\" team-name=\"TTC M&#252;hle\" "
                              "waiting-list-player=\"true\">"),
              1);
    EXPECT_EQ(file.PlayerId(), "NU 5");
    EXPECT_EQ(file.PlayerType(), "single");
    EXPECT_EQ(file.TeamName(), QString::fromUtf8("TTC Mühle"));
    EXPECT_TRUE(file.OnWaitingList());
    // This tag has no type. The type of the player before must not remain, or the second player
    // would be taken for a single.
    file.ReadPlayer("<player id=\"6\" waiting-list-player=\"false\">");
    EXPECT_FALSE(file.OnWaitingList());
    EXPECT_EQ(file.PlayerType(), "");

    // The identifier is the quoted text after SYSTEM, taken over without its quotes.
    EXPECT_TRUE(file.ParseDocType("<!DOCTYPE tournament SYSTEM \"https://example.org/dtd/TournamentPortal.dtd\">"));
    EXPECT_EQ(file.DocTypeId(), "https://example.org/dtd/TournamentPortal.dtd");
    // An empty identifier, a missing one and a declaration without any name are all refused. Each
    // brings up the message, so an answer is queued in every pass.
    for (const char* bad : {"<!DOCTYPE tournament SYSTEM \"\">", "<!DOCTYPE tournament>", "<!DOCTYPE>"}) {
        ui.Answer(IDOK, Expect::Text(QString::fromUtf8("Ungültiges Format der xml-Datei.")));
        EXPECT_FALSE(file.ParseDocType(bad)) << bad;
    }
}

// The text is passed by reference and may come back shorter. The limit is that of the table
// column, 50 characters for Name.
TEST_F(XmlReadingFrameTest, TooLongTextsAreCutOrRefusedByTheQuestion)
{
    open(TOURNEY_KIND_INDIVIDUAL);
    CPersonsSet persons(doc.get(), doc->GetDatabase());
    persons.Open();
    CZorXmlFile file(doc.get());
    QString fits = "Muster";
    EXPECT_TRUE(file.CheckFieldLength(fits, persons, "Name"));
    const QString longName(60, u'x');
    QString text = longName;
    // Without a message number nobody is asked: the 60 characters are cut to 50 and the call
    // succeeds.
    EXPECT_TRUE(file.CheckFieldLength(text, persons, "Name"));
    EXPECT_EQ(text.size(), 50);
    // The call before has cut the text, so it is set to full length again.
    text = longName;
    // With a message number the user decides, and the question has to mention the limit. No
    // returns false and leaves the text whole; Yes cuts it and goes on.
    ui.Answer(IDNO, Expect::Text("50"));
    EXPECT_FALSE(file.CheckFieldLength(text, persons, "Name", IDS_XML_TOURNEY_NAME_TOO_LONG));
    EXPECT_EQ(text, longName);
    ui.Answer(IDYES);
    EXPECT_TRUE(file.CheckFieldLength(text, persons, "Name", IDS_XML_TOURNEY_NAME_TOO_LONG));
    EXPECT_EQ(text.size(), 50);
}

TEST(XmlTeamPlaySystems, UserDefinedSystemsAreFoundByTheirTemplateFileNames)
{
    // A template file is named by a code, an underscore and the name of the system. Of the three,
    // 101 can be used, 050 is refused as too small, and abc is no number at all.
    const QString folder = extest::TempFile("eigene");
    QDir().mkpath(folder);
    for (const char* name : {"101_Mein System.tmpls", "050_Zu klein.tmpls", "abc_Kein Code.tmpls"})
        extest::WriteBytes(QDir(folder).filePath(QString::fromUtf8(name)), "x");
    CRegistry reg;
    // The reader finds the folder through this setting, so it is written before the first question
    // about a system.
    reg.WriteProfileString("Settings", "ZorLocalPath", folder);
    CZorXmlFile file(nullptr);
    // A system the program knows itself has its code without any template file.
    EXPECT_EQ(file.GetTeamPlaySystemCode("3er-Mannschaft Swaythling-Cup-System"), 1);
    EXPECT_EQ(file.GetTeamPlaySystemCode("Mein System"), 101);
    EXPECT_EQ(file.GetTeamPlaySystemCode("Zu klein"), -1);
    EXPECT_EQ(file.GetTeamPlaySystemCode("Kein Code"), -1);
    // The file's text is no pattern and no path.
    EXPECT_EQ(file.GetTeamPlaySystemCode("*"), -1);
    // "Mein*" would find the template if it were used as a file pattern, and the next text spells
    // out a path to it. Both must come back as -1, because the name is compared letter by letter.
    EXPECT_EQ(file.GetTeamPlaySystemCode("Mein*"), -1);
    EXPECT_EQ(file.GetTeamPlaySystemCode("../eigene/101_Mein System"), -1);
    // The setting would otherwise lead later tests to this folder.
    zortest::ResetSettings();
}

TEST(XmlDates, ByPosition)
{
    EXPECT_EQ(CZorXmlFile::ParseDateTime("2026-05-01 10:30").Format(QStringLiteral("%Y-%m-%d %H:%M")),
              "2026-05-01 10:30");
    // A date without a time counts as midnight.
    EXPECT_EQ(CZorXmlFile::ParseDateTime("2026-05-01").Format(QStringLiteral("%Y-%m-%d %H:%M")), "2026-05-01 00:00");
    // Parts are read at fixed places, so "2026-5-1" fails for its missing zeros although a person
    // could read it. A letter among the digits and a month of 13 are refused too, and a bad time
    // makes the whole value invalid, not just the time.
    for (const char* bad : {"", "2026-13-01", "20x6-05-01", "2026-05-01 1x:00", "2026-5-1"})
        EXPECT_NE(CZorXmlFile::ParseDateTime(bad).GetStatus(), COleDateTime::valid) << bad;
}

}  // namespace
