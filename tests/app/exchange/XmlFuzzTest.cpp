// The readers over thousands of mutated interface files (seeded, so every run
// meets the same files): no crash, every message one of the readers' own,
// and nothing stored.

#include "XmlTestUtil.h"

#include "exchange/XmlLineScanner.h"
#include "exchange/XmlTag.h"
#include "exchange/ZorXmlFile.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/xmlexchange.h"
#include "support/RawSql.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers every message with its first button and keeps the texts.
class RecordingPort : public zor::IUiPort
{
public:
    // The low four bits of the type hold the button set and the higher ones the icon and other
    // flags, so the mask lets a question with an icon count as a question. The text is kept first,
    // for the check at the end of the round.
    int MessageBox(const QString& text, const QString&, unsigned type) override
    {
        texts << text;
        return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    // A file or dialog request is a failure here. ADD_FAILURE does not stop the run, so the call
    // still returns a refusal and the reader goes on.
    bool GetFileName(const zor::FileDialogRequest&, QString&, unsigned&) override
    {
        ADD_FAILURE() << "a reader asked for a file";
        return false;
    }
    int DoModal(const QString& dialog, QVariantMap&) override
    {
        ADD_FAILURE() << "a reader opened " << dialog.toStdString();
        return 0;
    }
    QStringList texts;
};

// The tournament tag is only taken apart, as the storing reader would.
class FuzzReader : public CZorXmlFile
{
public:
    using CZorXmlFile::CZorXmlFile;
    int ReadTournament(const QByteArray& tag) override
    {
        const CXmlTag t(tag);
        Text(t.Value("name"), u'A', &replacements);
        return 1;
    }
    QString replacements;
};

// Damages a copy of the bytes in one to six steps; the argument is taken by value, so the caller's
// original stays whole for the next round. The loop ends early once nothing is left, because
// picking a position needs at least one byte.
QByteArray mutate(QByteArray bytes, QRandomGenerator& random)
{
    // Besides XML delimiters, line ends and NUL, the table holds bytes that break UTF-8 when they
    // land alone: lead bytes of two-, three- and four-byte sequences (C3 and C5, E1, F0), FF,
    // which never occurs in UTF-8, and 80, a continuation byte without a lead.
    static const char kSpecial[] = {'<',        '>',        '"',        '\'',       '=',        '&',
                                    ';',        '/',        ' ',        '\n',       '\r',       '\0',
                                    char(0xC3), char(0xC5), char(0xE1), char(0xF0), char(0xFF), char(0x80)};
    const int steps = 1 + int(random.bounded(6));
    for (int s = 0; s < steps && !bytes.isEmpty(); ++s) {
        const qsizetype at = random.bounded(int(bytes.size()));
        switch (random.bounded(6)) {
        case 0: bytes[at] = char(random.bounded(256)); break;
        case 1: bytes.insert(at, kSpecial[random.bounded(int(sizeof kSpecial))]); break;
        // Removes one to eight bytes; near the end QByteArray removes just what is there.
        case 2: bytes.remove(at, 1 + random.bounded(8)); break;
        // Copies 1 to 40 bytes from a random place to another, which can double attributes, tags
        // or halves of them.
        case 3: bytes.insert(at, bytes.mid(random.bounded(int(bytes.size())), 1 + random.bounded(40))); break;
        // Position 0 empties the array, and the loop condition then ends the mutation.
        case 4: bytes.truncate(at); break;
        // One insert with four reference cases: a named entity, a character outside the 16-bit
        // range that needs a surrogate pair in a QString, a number far above the last Unicode code
        // point 10FFFF, and a bare ampersand.
        default: bytes.insert(at, "&amp;&#x1F600;&#999999999;&"); break;
        }
    }
    return bytes;
}

// Condenses the tables an import could change into one string, six numbers followed by the
// tournament name, so that a single comparison before and after shows a stored row or a changed
// name.
QString dump(const QString& path)
{
    QString text;
    for (const char* sql :
         {"SELECT COUNT(*) FROM Competitions", "SELECT COUNT(*) FROM Persons", "SELECT COUNT(*) FROM CompPlayers",
          "SELECT COUNT(*) FROM Clubs", "SELECT COUNT(*) FROM Classes", "SELECT TourneyKind FROM Configuration"})
        text += QString::number(zortest::QueryRawInt(path, sql)) + u' ';
    return text + zortest::QueryRawText(path, "SELECT TourneyName FROM Configuration");
}

TEST(XmlFuzz, MutatedFilesGiveClearMessagesAndStoreNothing)
{
    const QString path = extest::MakeFile("Fuzz.zorx", TOURNEY_KIND_INDIVIDUAL);
    CExchangeDocument doc;
    ASSERT_TRUE(doc.OpenDatabase(path));
    const QString before = dump(path);
    // The unmutated file already mixes the harder inputs: an entity, umlauts, characters of two to
    // four UTF-8 bytes, and start times written both with a space and with a T.
    const QByteArray original = xmltest::FederationFile(
        xmltest::Competition("Herren", "Einzel", "2026-05-01 10:00", " ttr-from=\"1200\" age-from=\"2010\"") +
        xmltest::Competition("Damen &amp; Mädchen", "Doppel", "2026-05-01T12:00", " ttr-remarks=\"Łódź Ș 😀\"") +
        xmltest::Competition("Herren", "Mannschaft", "2026-05-02 09:00"));

    // Messages are recognised by how they start. The shortened entries match on their first 20 or
    // 30 characters, so the rest of such a message may differ from round to round.
    const QStringList own = {zor::LoadString(IDS_XML_BAD_UTF8), zor::LoadString(IDS_XML_BAD_FORMAT),
                             zor::LoadString(IDS_XML_COMP_TYPE_UNSUPPORTED).left(20),
                             zor::LoadString(IDS_XML_BAD_DOCTYPE).left(30),
                             zor::LoadString(IDS_XML_UNKNOWN_ENCODING).left(30)};
    RecordingPort port;
    // Held in an optional so that the recording port can be taken away by reset before the
    // document is closed, while the port itself still exists.
    std::optional<zor::ProgramPart<zor::IUiPort>> inFront(&port);
    QRandomGenerator random(86);
    const QString fixture = extest::TempFile("fuzz.xml");
    int messages = 0;
    // One importer for the rounds: opening its record sets is most of a round's time.
    FuzzReader importer(&doc);
    importer.OpenRecordsets();
    for (int round = 0; round < 2000; ++round) {
        const QByteArray bytes = mutate(original, random);
        extest::WriteBytes(fixture, bytes);
        // The reader is new in each round, so what one damaged file left in it cannot influence
        // the next; the importer above is shared by all rounds.
        FuzzReader reader(&doc);
        QString id;
        QString name;
        const int idResult = reader.ReadTournamentIdAndName(fixture, id, name);
        // 3: a garbled encoding declaration names none the readers know (told).
        ASSERT_TRUE(idResult == 1 || idResult == 2 || idResult == 3 || idResult == 5) << round;
        QList<CompetitionParam> list;
        reader.AttachCompetitions(&list);
        reader.ScanCompetitions(fixture);
        reader.ReadTourneyKind(fixture);
        reader.ReadTournamentHeader(fixture);
        // The scanner works on the mutated bytes directly, so single tags reach the parsing
        // methods even when the whole-file calls above gave up on the file early.
        CXmlLineScanner scanner(bytes);
        QByteArray tag;
        while (scanner.Next(tag)) {
            if (tag.startsWith("<!DOCTYPE"))
                reader.ParseDocType(tag);
            else if (tag.startsWith("<player"))
                reader.ReadPlayer(tag);
            else if (CXmlLineScanner::IsElement(tag, "competition"))
                importer.ImportCompetition(tag);
        }
        for (const QString& text : std::as_const(port.texts)) {
            bool known = false;
            for (const QString& start : own)
                known = known || text.startsWith(start);
            // The assertion ends the test at the first foreign message and names the round. With
            // the fixed seed that round gives the same bytes again on the next run.
            ASSERT_TRUE(known) << round << ": " << text.toStdString();
        }
        messages += int(port.texts.size());
        // Emptied after each round, so a message is checked and counted once and a failure names
        // the round that caused it.
        port.texts.clear();
    }
    inFront.reset();
    doc.CloseDatabase();
    // Without a single message the loop above would have checked nothing, so the test demands that
    // some mutations were noticed.
    EXPECT_GT(messages, 0);
    EXPECT_EQ(dump(path), before);
}

}  // namespace
