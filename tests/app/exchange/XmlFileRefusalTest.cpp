// What the import of a federation file refuses before it writes: a file of
// our own export cut short at many points, a tag or a file beyond its limit,
// an encoding the readers do not know, a person in two pairs of one
// competition; and what it reads as it should: declared encodings and
// control characters written as references.

#include "RoundTripFixture.h"
#include "XmlTestUtil.h"

#include "exchange/FederationImport.h"
#include "exchange/ImportTourneyRequest.h"
#include "exchange/IndivXmlExport.h"
#include "exchange/IndivXmlFile.h"
#include "exchange/XmlFileCheck.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/xmlexchange.h"
#include "strings/StringUtil.h"
#include "stringids/common.h"
#include "support/ScriptedUiPort.h"

#include <QFile>

#include <gtest/gtest.h>

using xmltest::WriteFixture;
using zortest::Expect;

namespace {

// One club, one number: the persons of a club name the club's number.
QByteArray refusalPerson(const char* last, const char* first, const char* club, const char* clubNr, const char* sex,
                         const char* licence)
{
    // The values go in unescaped, so they must already be valid inside a double-quoted attribute.
    // The licence also forms the internal number: "101" gives internal-nr "NU101", so persons with
    // different licences differ in both.
    return QByteArray("        <person lastname=\"") + last + "\" firstname=\"" + first + "\" club-name=\"" + club +
           "\" club-nr=\"" + clubNr + "\" club-federation-nickname=\"WTTV\" birthyear=\"1990\" ttr=\"1400\" sex=\"" +
           sex + "\" licence-nr=\"" + licence + "\" internal-nr=\"NU" + licence + "\"/>\r\n";
}

// The persons are put in as finished XML, so a pair is two person tags concatenated and passed
// with the type "double".
QByteArray refusalPlayer(const char* id, const QByteArray& persons, const char* type = "single")
{
    return QByteArray("      <player type=\"") + type + "\" id=\"" + id + "\">\r\n" + persons + "      </player>\r\n";
}

// The age group and start are fixed, so two competitions of one file differ in their type and
// players. Empty players still give a well-formed competition with an empty list.
QByteArray refusalCompetition(const char* type, const QByteArray& players)
{
    return QByteArray("  <competition age-group=\"Herren\" type=\"") + type +
           "\" start-date=\"2026-05-01 10:00\">\r\n    <players>\r\n" + players +
           "    </players>\r\n  </competition>\r\n";
}

// Max belongs to club 101, Bernd and Carl share club 102. Pairs made with Max therefore span two
// clubs, which the messages about pairs show.
const QByteArray kMax = refusalPerson("Muster", "Max", "TTC Bonn", "101", "1", "101");
const QByteArray kBernd = refusalPerson("Beispiel", "Bernd", "SV Beuel", "102", "1", "102");
const QByteArray kCarl = refusalPerson("Probe", "Carl", "SV Beuel", "102", "1", "103");

// Refusals are checked from two sides here: the message boxes the scripted port recorded, and a
// snapshot of the tournament's tables taken before and after the import.
class XmlFileRefusalTest : public extest::ImportIntoFileTest
{
protected:
    XmlFileRefusalTest() : ImportIntoFileTest("Verweigert.zorx", TOURNEY_KIND_INDIVIDUAL) {}

    // Every competition of the file, as the options dialog offers first.
    int Import(const QString& file)
    {
        // The answer has to be queued before Run, because the import asks for its options while it
        // is running.
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        return CFederationImport(doc.get(), *host).Run(file);
    }
    // A refused file: nothing is asked, the problem's message and the first
    // sentence of the import's message after a failure are shown.
    int Refused(const QString& file, const Expect& problem)
    {
        // Both boxes are queued in the order in which the import shows them. No dialog answer is
        // queued, as the refusal comes before the options are asked. Callers find the problem's
        // message at the last box but one, since the cancel message follows it.
        ui.ExpectBox(problem);
        ui.ExpectBox(Expect::Text(QStringLiteral("Das Importieren wurde abgebrochen.")));
        const int result = CFederationImport(doc.get(), *host).Run(file);
        // Comparing the whole text proves that the message ends after its first sentence.
        EXPECT_EQ(ui.Boxes().last().text, QStringLiteral("Das Importieren wurde abgebrochen."))
            << "no backup was needed, so nothing is said about one";
        return result;
    }
    // A textual snapshot of the tables an import fills. The rows are sorted by key, so two
    // snapshots of an unchanged tournament compare equal; the Configuration row shows whether the
    // tournament's name or ID was touched.
    QStringList Everything()
    {
        QStringList all;
        for (const char* table : {"Classes", "Competitions", "Clubs", "Persons", "CompPlayers"})
            all << extest::TableRows(doc->GetDatabase(), table, {"ID"}, "ID");
        all << extest::TableRows(doc->GetDatabase(), "Tables", {"TableNum"}, "TableNum");
        all << extest::TableRows(doc->GetDatabase(), "Configuration", {"TourneyName", "TourneyID"}, "Version");
        return all;
    }
    QStringList Rows(const QString& table, const QStringList& fields, const QString& order = "ID")
    {
        return extest::TableRows(doc->GetDatabase(), table, fields, order);
    }
};

// Our own export of a tournament with singles and doubles, as a download would bring it.
QByteArray OwnExport(zortest::ScriptedUiPort& ui)
{
    // The source is a tournament of its own, so the document under test stays empty until it
    // imports the exported bytes.
    extest::OpenTournament source(QStringLiteral("Quelle.zorx"), TOURNEY_KIND_INDIVIDUAL);
    // Three singles entries and one pair: four players in two competitions, which the cut
    // positions and the final count of the calling test build on.
    const QByteArray fed =
        xmltest::FederationFile(refusalCompetition("Einzel", refusalPlayer("S1", kMax) + refusalPlayer("S2", kBernd) +
                                                                 refusalPlayer("S3", kCarl)) +
                                refusalCompetition("Doppel", refusalPlayer("D1", kMax + kBernd, "double")));
    ui.AnswerDialog<ImportTourneyRequest>(IDOK, [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    // A failed step is noted with EXPECT, since the ASSERT macros of GoogleTest cannot be used in
    // a function that returns a value.
    EXPECT_EQ(CFederationImport(source.doc.get(), *source.host).Run(WriteFixture("quelle.xml", fed)), 1);
    const QString target = extest::TempFile("eigen.xml");
    CIndivXmlFile file(source.doc.get());
    QList<long> comps;
    // Ordering by ID fixes the order in which the competitions are handed to the export.
    for (const QString& row : source.Rows("SELECT ID FROM Competitions ORDER BY ID"))
        comps << row.toLong();
    EXPECT_TRUE(CIndivXmlExport(file).ExportFile(target, comps, 0));
    return extest::ReadBytes(target);
}

}  // namespace

// The bytes are cut at nine points, from the middle of the first person tag to the middle of the
// last closing tag. Each piece must be refused as badly formed, with the tables unchanged and no
// step recorded at the host.
TEST_F(XmlFileRefusalTest, AFileCutShortIsRefusedBeforeAnythingIsWritten)
{
    const QByteArray whole = OwnExport(ui);
    // The cuts are searched for in the exported text, so the test stops here if the export has no
    // end tag.
    ASSERT_TRUE(whole.contains("</tournament>"));
    // Gives the offset just behind the nth occurrence, so that left() of it keeps the text as the
    // last thing in the file. Each search starts one byte after the previous hit: for the second
    // "</player>" the first hit at p makes the next search start at p + 1.
    auto after = [&](const char* text, int nth = 1) {
        qsizetype at = -1;
        for (int i = 0; i < nth; ++i)
            at = whole.indexOf(text, at + 1);
        EXPECT_GE(at, 0) << text;
        return at + qsizetype(qstrlen(text));
    };
    struct Cut
    {
        const char* what;
        qsizetype at;
    };
    // Offsets are shifted to land inside a tag: "</competition>" has 14 bytes, so 4 less leaves
    // "</competit". The cut after the second "</competition>" is the subtlest, as both
    // competitions are complete and just the end of the tournament is lacking.
    const Cut cuts[] = {
        {"inside the first person tag", after("<person lastname=\"Mus")},
        {"inside a value's quotes", after("firstname=\"Ma")},
        {"after an open player", after("<player type=\"single\" id=\"S2\">")},
        {"after a whole player", after("</player>", 2)},
        {"after the players of a competition", after("</players>")},
        {"inside the start tag of the second competition", after("<competition", 2) + 5},
        {"inside the last closing tag", after("</competition>", 2) - 4},
        {"before the end of the tournament", after("</competition>", 2)},
        {"inside the end of the tournament", after("</tourn")},
    };
    // One snapshot serves the whole loop, because a refused import must leave the state the next
    // one starts from.
    const QStringList before = Everything();
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        EXPECT_EQ(Refused(WriteFixture("abgebrochen.xml", whole.left(cut.at)), Expect::Id(IDS_XML_BAD_FORMAT)), 0);
        EXPECT_EQ(Everything(), before);
        EXPECT_TRUE(host->steps.isEmpty()) << "not even a backup";
    }
    // The whole file comes in.
    EXPECT_EQ(Import(WriteFixture("ganz.xml", whole)), 1);
    // The counterpart to the cuts: the same bytes uncut bring in the three singles and the pair,
    // so the refusals above come from the cutting and not from the export's form.
    EXPECT_EQ(Rows("CompPlayers", {"PlayerID"}, "PlayerID"),
              (QStringList{"PlayerID=D1", "PlayerID=S1", "PlayerID=S2", "PlayerID=S3"}));
}

// Four inputs exceed a limit in different ways. Besides the message's ID, a fragment of its text
// is compared, so that the line or the size named to the user is checked too.
TEST_F(XmlFileRefusalTest, ATagOrAFileBeyondItsLimitIsRefusedWithItsReason)
{
    const QString huge = WriteFixture("gross.xml", xmltest::FederationFile(refusalCompetition("Einzel", "")));
    {
        // A file beyond the limit is refused by its size, before it is read.
        QFile f(huge);
        // One byte above the limit, the smallest size that must be refused. Resizing lengthens the
        // small valid file on disk without building its content in memory.
        ASSERT_TRUE(f.resize(CXmlFileCheck::kMaxFileBytes + 1));
    }
    // Each run is longer than the limit by itself, whatever stands around it in the tag.
    const QByteArray longName(CXmlFileCheck::kMaxTagBytes + 10, 'A');
    const QByteArray longText(CXmlFileCheck::kMaxTagBytes + 10, 'x');
    struct Case
    {
        const char* what;
        QString file;
        Expect message;
        const char* fragment;
    };
    const Case cases[] = {
        {"an attribute beyond the tag limit",
         WriteFixture("attribut.xml",
                      xmltest::FederationFile(refusalCompetition(
                          "Einzel", refusalPlayer("S1", refusalPerson(longName.constData(), "Max", "TTC Bonn", "101",
                                                                      "1", "101"))))),
         Expect::Id(IDS_XML_TAG_TOO_LONG), "Zeile 8"},
        {"a text between tags beyond the limit", WriteFixture("text.xml", xmltest::FederationFile(longText + "\r\n")),
         Expect::Id(IDS_XML_TAG_TOO_LONG), "Zeile 5"},
        {"a tag that never ends",
         WriteFixture("offen.xml", "<?xml version=\"1.0\"?>\r\n<tournament name=\"" + longName),
         Expect::Id(IDS_XML_TAG_TOO_LONG), "Zeile 2"},
        {"a file beyond the size limit", huge, Expect::Id(IDS_XML_FILE_TOO_LARGE), "höchstens 32 MB"},
    };
    const QStringList before = Everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Refused(c.file, c.message), 0);
        EXPECT_TRUE(ui.Boxes()[ui.Boxes().size() - 2].text.contains(QString::fromUtf8(c.fragment)))
            << ui.Boxes()[ui.Boxes().size() - 2].text.toStdString();
        EXPECT_EQ(Everything(), before);
    }
}

// Each case swaps the declaration and the bytes of the names, imports the file into a fresh
// tournament and compares the names as stored. Encoding and blank handling are thus tested through
// the whole import.
TEST_F(XmlFileRefusalTest, DeclaredEncodingsAreHonouredAndReferencesToControlsAreBlanks)
{
    struct Case
    {
        const char* what;
        QByteArray declaration;
        // Raw bytes in the declared encoding: ü is C3 BC in UTF-8 but the single byte FC in
        // ISO-8859-1 and windows-1252.
        QByteArray lastName;  // as the file's bytes
        QByteArray firstName;
        const char* name;  // stored, UTF-8
        const char* first;
    };
    // Each control reference becomes one blank, so "&#13;&#10;" leaves two between Müller and
    // Meier, while a line break written as it is leaves one. The reference x1C is character 28,
    // which opens a marker pair in the tournament's text; kept, it would turn the following "e"
    // into a marked letter.
    const Case cases[] = {
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "M\xC3\xBCller", "J\xC3\xB6rg", "Müller", "Jörg"},
        {"no declared encoding", "<?xml version=\"1.0\"?>", "M\xC3\xBCller", "J\xC3\xB6rg", "Müller", "Jörg"},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "M\xFCller", "J\xF6rg", "Müller", "Jörg"},
        {"latin1 in lower case", "<?xml version='1.0' encoding='iso-8859-1'?>", "Gro\xDF", "\xC4nne", "Groß", "Änne"},
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "M\xFCller", "J\xF6rg", "Müller", "Jörg"},
        {"line breaks and a tab as references", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         "M&#252;ller&#13;&#10;Meier", "Max&#9;Karl", "Müller  Meier", "Max Karl"},
        {"a marker and a line break as hexadecimal references", "<?xml version=\"1.0\"?>", "Lang&#x1C;e",
         "Eva&#xA;Maria", "Lang e", "Eva Maria"},
        {"a line break written as it is", "<?xml version=\"1.0\"?>", "Zwei\r\nZeilen", "Ida", "Zwei Zeilen", "Ida"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tournament for each case, so the query below finds one person and needs no
        // condition.
        extest::OpenTournament target(QStringLiteral("Kodierung.zorx"), TOURNEY_KIND_INDIVIDUAL);
        const QByteArray person = "        <person lastname=\"" + c.lastName + "\" firstname=\"" + c.firstName +
                                  "\" club-name=\"TTC Bonn\" sex=\"1\"/>\r\n";
        QByteArray bytes = xmltest::FederationFile(refusalCompetition("Einzel", refusalPlayer("S1", person)));
        // The text searched for must match the declaration of the federation file exactly. Without
        // a match replace() changes nothing, and the case would run with the utf-8 declaration.
        bytes.replace("<?xml version=\"1.0\" encoding=\"utf-8\"?>", c.declaration);
        ui.AnswerDialog<ImportTourneyRequest>(IDOK,
                                              [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
        ASSERT_EQ(CFederationImport(target.doc.get(), *target.host).Run(WriteFixture("kodiert.xml", bytes)), 1);
        // Last and first name come back in one row joined by a blank, which is why the expected
        // value is put together the same way.
        EXPECT_EQ(target.Rows("SELECT Name, PreName FROM Persons"),
                  QStringList{QString::fromUtf8(c.name) + u' ' + QString::fromUtf8(c.first)});
        // Checked inside the loop, so an unused answer is reported under the case that left it and
        // cannot serve the next one.
        ui.VerifyAllUsed();
    }
}

// The content is plain ASCII whatever is declared, so the refusal rests on the declared name.
// ISO-8859-2 is refused as well, although it is a single-byte encoding like the accepted
// ISO-8859-1.
TEST_F(XmlFileRefusalTest, AnEncodingTheReadersDoNotKnowIsRefusedByName)
{
    const QStringList before = Everything();
    for (const char* encoding : {"UTF-16", "Shift_JIS", "ISO-8859-2"}) {
        SCOPED_TRACE(encoding);
        QByteArray bytes = xmltest::FederationFile(refusalCompetition("Einzel", refusalPlayer("S1", kMax)));
        bytes.replace("encoding=\"utf-8\"", QByteArray("encoding=\"") + encoding + "\"");
        EXPECT_EQ(Refused(WriteFixture("fremd.xml", bytes), Expect::Id(IDS_XML_UNKNOWN_ENCODING)), 0);
        EXPECT_TRUE(ui.Boxes()[ui.Boxes().size() - 2].text.contains(QStringLiteral("'%1'").arg(encoding)));
        EXPECT_EQ(Everything(), before);
    }
    // A byte-order mark of UTF-16 names it too.
    const QByteArray utf16("\xFF\xFE<\0?\0", 6);
    // These bytes hold no declaration, just the mark FF FE and the first two characters in two
    // bytes each, so the name in the message must come from the mark. The explicit length of 6
    // keeps the zero bytes.
    EXPECT_EQ(Refused(WriteFixture("utf16.xml", utf16), Expect::Id(IDS_XML_UNKNOWN_ENCODING)), 0);
    EXPECT_TRUE(ui.Boxes()[ui.Boxes().size() - 2].text.contains(QStringLiteral("'UTF-16'")));
}

// Unlike the other refusals this one comes after the options dialog and ends with a different
// closing message, so the boxes are queued here instead of through Refused.
TEST_F(XmlFileRefusalTest, APersonInTwoPairsOfOneCompetitionIsRefusedNamingBothPairs)
{
    // Max is the first person of D1 and the second of D2, so the clash must be found whatever his
    // place in the pair.
    const QByteArray bytes = xmltest::FederationFile(refusalCompetition(
        "Doppel", refusalPlayer("D1", kMax + kBernd, "double") + refusalPlayer("D2", kCarl + kMax, "double")));
    const QStringList before = Everything();
    ui.AnswerDialog<ImportTourneyRequest>(IDOK, [](ImportTourneyRequest& r) { r.choice = ImportTourneyRequest::All; });
    ui.ExpectBox(Expect::Id(IDS_XML_PERSON_IN_TWO_PAIRS));
    ui.ExpectBox(Expect::Id(IDS_IMPORT_CANCELLED_RESTORED));
    EXPECT_EQ(CFederationImport(doc.get(), *host).Run(WriteFixture("zweimal.xml", bytes)), 0);
    // Guards the index below, which reads the last box but one.
    ASSERT_GE(ui.Boxes().size(), 2);
    const QString text = ui.Boxes()[ui.Boxes().size() - 2].text;
    EXPECT_TRUE(text.contains(QStringLiteral("steht Max Muster in zwei Paaren"))) << text.toStdString();
    // Persons and clubs are named in the order of the file, so Max leads the first pair and closes
    // the second.
    EXPECT_TRUE(text.contains(QStringLiteral("'Muster, M. / Beispiel, B. (TTC Bonn / SV Beuel)'")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("'Probe, C. / Muster, M. (SV Beuel / TTC Bonn)'"))) << text.toStdString();
    EXPECT_EQ(Everything(), before) << "nothing written";

    // The same pair named twice is one entry, and two pairs of four persons are two.
    const QByteArray fine = xmltest::FederationFile(refusalCompetition(
        "Doppel", refusalPlayer("D1", kMax + kBernd, "double") + refusalPlayer("D1", kBernd + kMax, "double")));
    // Both entries carry the ID D1 and the same two persons in swapped order, which must not count
    // as a person in two pairs. The import also shows that the document still accepts a file after
    // the cancelled one.
    EXPECT_EQ(Import(WriteFixture("einmal.xml", fine)), 1);
    EXPECT_EQ(Rows("CompPlayers", {"PlayerID"}), QStringList{"PlayerID=D1"});
}
