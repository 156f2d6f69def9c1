// Names between the interface files' UTF-8 and the tournament's text: letters
// of the code page as themselves, others as marker pairs with replacement
// records, bad bytes and missing tables reported once.

#include "XmlTestUtil.h"

#include "exchange/XmlCharConversion.h"

#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"
#include "stringids/xmlexchange.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using zortest::Expect;

namespace {

class XmlCharConversionTest : public ::testing::Test
{
protected:
    void TearDown() override { zortest::ResetSettings(); }
    zortest::ScriptedUiPort ui;
    CXmlCharConversion cvt;
};

TEST_F(XmlCharConversionTest, LettersOfTheCodePageRoundTripWithoutRecords)
{
    for (const char* name : {"Müller-Lüdenscheidt", "Groß", "José Señor", "Éloïse Ñúñez", "Ærø Ångström", "Plain"}) {
        const QByteArray utf8(name);
        QString list;
        const QString text = cvt.FromUtf8(utf8, u'A', &list);
        EXPECT_EQ(text, QString::fromUtf8(name));
        EXPECT_TRUE(list.isEmpty()) << name;
        EXPECT_EQ(cvt.ToUtf8(text, u'A', &list), utf8) << name;
    }
    // ü is the single character 252, written back as the same two bytes.
    EXPECT_EQ(cvt.FromUtf8("\xC3\xBC"), QString(QChar(252)));
}

TEST_F(XmlCharConversionTest, LettersOfTheBaseTableBecomeMarkerPairsFoundBackByTheTable)
{
    QString list;
    const QString text = cvt.FromUtf8("Łukasz Żółć", u'A', &list);
    EXPECT_EQ(text, xmltest::Marker(28, 'L') + "ukasz " + xmltest::Marker(29, 'Z') + QChar(0xF3) +
                        xmltest::Marker(28, 'l') + xmltest::Marker(28, 'c'));
    EXPECT_TRUE(list.isEmpty());  // the base table gives them back without records
    EXPECT_EQ(cvt.ToUtf8(text), QByteArray("Łukasz Żółć"));
    // Letters of the code page beyond Latin-1 are themselves.
    EXPECT_EQ(cvt.FromUtf8("Šťastný Œuvre"), QString::fromUtf8("Š") + xmltest::Marker(28, 't') + "astn" + QChar(0xFD) +
                                                 " " + QString::fromUtf8("Œuvre"));
}

TEST_F(XmlCharConversionTest, OtherLettersAreRecordedByKeyAndRunningNumberAndWrittenAsRead)
{
    struct Case
    {
        const char* utf8;
        QString text;
        QString records;
    };
    const Case cases[] = {
        // Lead byte 200 ("-C6" table), counted after "ä" and "Ł".
        {"äŁȘ", QString(QChar(0xE4)) + xmltest::Marker(28, 'L') + xmltest::Marker(31, 'S'),
         xmltest::Marker(31, 'S') + ";A3;Ș;"},
        // Lead byte 225 ("-E1" table), Vietnamese.
        {"Nguyễn", "Nguy" + xmltest::Marker(31, 'e') + "n", xmltest::Marker(31, 'e') + ";A1;ễ;"},
        // Outside every table: Cyrillic, then a four-byte letter.
        {"Жo😀", xmltest::Marker(31, '?') + "o" + xmltest::Marker(31, '?'),
         xmltest::Marker(31, '?') + ";A1;Ж;" + xmltest::Marker(31, '?') + ";A2;😀;"},
    };
    for (const Case& c : cases) {
        QString list;
        const QString text = cvt.FromUtf8(c.utf8, u'A', &list);
        EXPECT_EQ(text, c.text) << c.utf8;
        EXPECT_EQ(list, c.records) << c.utf8;
        EXPECT_EQ(cvt.ToUtf8(text, u'A', &list), QByteArray(c.utf8)) << c.utf8;
        // Another key does not take the records of this one.
        EXPECT_NE(cvt.ToUtf8(text, u'B', &list), QByteArray(c.utf8)) << c.utf8;
    }
    // Without a record, a pair the base table lacks is left out.
    EXPECT_EQ(cvt.ToUtf8("Ж" + xmltest::Marker(31, '?') + "o"), QByteArray("Жo"));
}

TEST_F(XmlCharConversionTest, RecordsOfTheOlderProgramHoldTheBytesOneByCharacter)
{
    const QString list = xmltest::Marker(31, 'S') + ";A1;" + QString::fromLatin1("\xC8\x98") + ";";
    EXPECT_EQ(cvt.ToUtf8(xmltest::Marker(31, 'S'), u'A', &list), QByteArray("Ș"));
}

TEST_F(XmlCharConversionTest, EveryCharacterIsWrittenAsValidUtf8)
{
    // The code page's 128 to 172 and a letter typed outside it.
    QString text;
    for (char16_t c = 0x80; c <= 0xAC; ++c)
        text += QChar(c);
    text += QString::fromUtf8("€„‰Ω");
    const QByteArray utf8 = cvt.ToUtf8(text);
    EXPECT_EQ(QString::fromUtf8(utf8), text);
    EXPECT_EQ(utf8, text.toUtf8());
    // A marker at the very end has no letter: nothing is written for it.
    EXPECT_EQ(cvt.ToUtf8("ab" + QString(QChar(30))), QByteArray("ab"));
}

TEST_F(XmlCharConversionTest, MalformedSequencesBecomeQuestionMarksReportedOnce)
{
    ui.Answer(IDOK, Expect::Id(IDS_XML_BAD_UTF8));
    struct Case
    {
        QByteArray utf8;
        QString text;
    };
    const Case cases[] = {
        {QByteArray("ab\xC3"), "ab?"},          // cut at the end
        {QByteArray("\xC3(x"), "?(x"},          // no continuation byte
        {QByteArray("\xE2\x82"), "?"},          // three-byte sequence cut short
        {QByteArray("\xFF\xFEz"), "??z"},       // never a lead byte
        {QByteArray("\x80\x80y"), "?y"},        // continuation bytes alone
        {QByteArray("\xC0\xAF/"), "?/"},        // overlong
        {QByteArray("\xED\xA0\x80!"), "?!"},    // a surrogate
        {QByteArray("\xF4\x90\x80\x80"), "?"},  // above U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(cvt.FromUtf8(c.utf8), c.text) << c.utf8.toHex().constData();
    EXPECT_TRUE(cvt.MetBadBytes());
}

// A table that cannot be read is told at every lookup that needs it, as long
// as it stays unread; once the file is there it is read and nothing more is told.
TEST_F(XmlCharConversionTest, AMissingTableIsToldAtEveryLookupAndItsLettersFallBack)
{
    const QString folder = QDir(zortest::TempRoot()).filePath("fehlt");
    QDir(folder).removeRecursively();
    CRegistry reg;
    reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
    reg.RegSetString("CvtUtf8ToAsciiFile", QDir(folder).filePath("tabelle.tbl"));
    EXPECT_TRUE(CXmlCharConversion::TableFile(CXmlCharConversion::Table::C6).endsWith("fehlt/tabelle-C6.tbl"));
    struct Case
    {
        const char* utf8;
        int boxes;  // one per letter looked up in a missing table
        const char* file;
        QString text;
    };
    const Case cases[] = {
        {"ŁŁĄ", 3, "tabelle.tbl", xmltest::Marker(31, '?') + xmltest::Marker(31, '?') + xmltest::Marker(31, '?')},
        {"ȘȘ", 2, "tabelle-C6.tbl", xmltest::Marker(31, '?') + xmltest::Marker(31, '?')},
        {"Müller", 0, "", QStringLiteral("Müller")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        for (int i = 0; i < c.boxes; ++i)
            ui.Answer(IDOK, Expect::Text(QString::fromLatin1(c.file)));
        EXPECT_EQ(cvt.FromUtf8(QByteArray(c.utf8)), c.text);
    }
    // Recorded letters are written back without a lookup.
    QString list;
    ui.Answer(IDOK, Expect::Text("tabelle.tbl"));
    ui.Answer(IDOK, Expect::Text("tabelle.tbl"));
    EXPECT_EQ(cvt.ToUtf8(cvt.FromUtf8("Łódź", u'B', &list), u'B', &list), QByteArray("Łódź"));

    // The table turns up: read at the next lookup, then kept.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile table(QDir(folder).filePath("tabelle.tbl"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(QByteArray("\x05\x00\x00\x00\xC5\x81\x00\x1CL", 9));
    table.close();
    EXPECT_EQ(cvt.FromUtf8("ŁŁ"), xmltest::Marker(28, 'L') + xmltest::Marker(28, 'L'));
    QDir(folder).removeRecursively();
    EXPECT_EQ(cvt.FromUtf8("Ł"), xmltest::Marker(28, 'L'));
    EXPECT_EQ(ui.Boxes().size(), 7);
}

TEST_F(XmlCharConversionTest, TableFileNamesTakeTheSuffixBeforeTheExtension)
{
    CRegistry reg;
    reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE);
    using T = CXmlCharConversion::Table;
    reg.RegSetString("CvtUtf8ToAsciiFile", "/opt/zor.d/cvt.bin");
    EXPECT_EQ(CXmlCharConversion::TableFile(T::E1), "/opt/zor.d/cvt-E1.bin");
    reg.RegSetString("CvtUtf8ToAsciiFile", "/opt/zor.d/cvt");
    EXPECT_EQ(CXmlCharConversion::TableFile(T::E1), "/opt/zor.d/cvt");
}

}  // namespace
