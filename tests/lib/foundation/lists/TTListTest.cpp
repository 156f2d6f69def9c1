/*
 * Checks what all list kinds inherit from CTTList: cutting lines into fields, reading numbers, and
 * loading and saving whole files. A file's first line is the headline, whose column names go to
 * the virtual SaveColumnIndex; the lines after it are kept as raw text and cut only when a field
 * is requested. ProbeList makes the column positions visible, and the last tests use the real
 * kinds. Files that cannot be opened or lack a key column are reported through a message box,
 * which the scripted port must expect beforehand.
 */
#include "ListTestFiles.h"

#include "foundation/lists/ImportReplaceList.h"
#include "foundation/lists/QTTRList.h"
#include "foundation/lists/TTChangeClubList.h"
#include "foundation/lists/TTClubList.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/lists/TTList.h"
#include "foundation/lists/TTPaperSizeList.h"
#include "foundation/lists/TTRegionList.h"
#include "foundation/lists/ZorTourneyList.h"
#include "support/ScriptedUiPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using listtest::FileBytes;
using listtest::ListDir;
using zortest::Expect;

namespace {

// A list kind that knows the columns "A", "B" and "C".
class ProbeList : public CTTList
{
public:
    // -1 means the headline did not name the column. GetParam returns an empty string for it, so
    // such a position can be used without a check.
    int a = -1, b = -1, c = -1;
    QString Field(int index, int column) const { return GetParam(GetEntry(index), column); }

protected:
    // Gets a name from the headline with its position. Names other than the three are ignored but
    // still use up a position.
    void SaveColumnIndex(const QString& name, int column) override
    {
        if (name.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
            a = column;
        else if (name.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0)
            b = column;
        else if (name.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            c = column;
    }
    // Forgets the positions of the previous file; otherwise a column missing from the next
    // headline would keep pointing at an unrelated field.
    void ResetColumnIndexes() override { a = b = c = -1; }
};

}  // namespace

TEST(TTListGetParam, FieldsAreCutAtEverySemicolon)
{
    struct Case
    {
        const char* line;
        int index;
        const char* field;
    };
    // Blanks and tabs are cut at the end of a field but kept at its start: "  x \t" gives "  x".
    // An empty field and one that does not exist both read as an empty string.
    const Case cases[] = {
        {"a;b;c", 0, "a"},     {"a;b;c", 2, "c"},   {"a;b;c", 3, ""}, {"a;b;c", -1, ""},
        {"a;;c", 1, ""},       {"a;b;", 2, ""},     {"", 0, ""},      {"  x \t;y", 0, "  x"},
        {"a; b  ;c", 1, " b"}, {"solo", 0, "solo"}, {"solo", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTTList::GetParam(QString::fromUtf8(c.line), c.index), QString::fromUtf8(c.field))
            << c.line << " #" << c.index;
}

TEST(TTListGetParam, NumbersAsTheCLibraryReadsThem)
{
    // Leading blanks and a sign are accepted, and reading stops at the first character that is not
    // a digit. Text without a leading number gives 0.
    EXPECT_EQ(CTTList::ParseLong(u" -42x"), -42);
    EXPECT_EQ(CTTList::ParseLong(u"+7"), 7);
    EXPECT_EQ(CTTList::ParseLong(u"x7"), 0);
    EXPECT_EQ(CTTList::ParseLong(u""), 0);
}

TEST(TTListGetParam, LongNumbersStopAtTheBounds)
{
    struct Case
    {
        const char16_t* text;
        long value;
    };
    // The limits are those of 32 bits, even where long is wider. 18446744073709551617 is 2^64 + 1,
    // which would wrap round to 1 in a 64-bit sum and look valid. The entry with many leading
    // zeros shows that the number of digits alone must not decide about overflow.
    const Case cases[] = {
        {u"2147483647", 2147483647L},
        {u"-2147483648", -2147483648L},
        {u"2147483648", 2147483647L},
        {u"-2147483649", -2147483648L},
        {u"99999999999999999999", 2147483647L},  // 20 digits: past 64 bits too
        {u"-99999999999999999999", -2147483648L},
        {u"18446744073709551617", 2147483647L},
        {u"0000000000000000000000042", 42L},
        {u"123456789012345678901234567890;7", 2147483647L},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTTList::ParseLong(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

class TTListFile : public ::testing::Test
{
protected:
    ListDir dir;
    zortest::ScriptedUiPort ui;
};

TEST_F(TTListFile, HeadlineNamesColumnsUpToTheFirstEmptyName)
{
    ProbeList list;
    // "a" is recognised as "A", so case does not matter. The empty second name ends the headline,
    // and "C" is never reported although the records have a third field.
    ASSERT_TRUE(list.Read(dir.PutText("gap.csv", "a;;C\nx;y;z\n")));
    EXPECT_EQ(list.a, 0);
    EXPECT_EQ(list.c, -1);  // after the gap nothing is seen
    EXPECT_EQ(list.Field(0, list.c), QString());

    ProbeList trailing;
    // The unknown name "x" still counts as column 1, which puts "b" at 2.
    ASSERT_TRUE(trailing.Read(dir.PutText("trail.csv", "C ;x;b;\n1;2;3\n")));
    EXPECT_EQ(trailing.c, 0);  // trailing blanks of a name do not count
    EXPECT_EQ(trailing.b, 2);
    EXPECT_EQ(trailing.Field(0, trailing.b), QStringLiteral("3"));

    ProbeList leading;
    ASSERT_TRUE(leading.Read(dir.PutText("lead.csv", " A;B\n1;2\n")));
    EXPECT_EQ(leading.a, -1);  // leading blanks do
    EXPECT_EQ(leading.b, 1);
}

TEST_F(TTListFile, EveryLineAfterTheHeadlineIsARecord)
{
    ProbeList list;
    // LF and CR LF mixed; blank lines are empty records.
    ASSERT_TRUE(list.Read(dir.Put("mixed.csv", "A;B\r\n1;2\n\r\n\n3;4\r\n")));
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetEntry(0), QStringLiteral("1;2"));
    EXPECT_EQ(list.GetEntry(1), QString());
    EXPECT_EQ(list.GetEntry(2), QString());
    EXPECT_EQ(list.GetEntry(3), QStringLiteral("3;4"));
    // Indexes just outside the list give an empty string instead of an error.
    EXPECT_EQ(list.GetEntry(4), QString());
    EXPECT_EQ(list.GetEntry(-1), QString());

    ProbeList headOnly;
    ASSERT_TRUE(headOnly.Read(dir.Put("head.csv", "A;B\r\n")));
    EXPECT_EQ(headOnly.GetCount(), 0);

    ProbeList empty;
    // A file of zero bytes is a valid list without headline or records, and no box is shown.
    ASSERT_TRUE(empty.Read(dir.Put("empty.csv", "")));
    EXPECT_EQ(empty.GetHeadline(), QString());
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(TTListFile, WritingGivesCrLfAfterEveryLine)
{
    ProbeList list;
    EXPECT_TRUE(list.Write(dir.Path("none.csv")));
    EXPECT_EQ(dir.Bytes("none.csv"), QByteArray("\r\n"));  // empty headline: an empty first line

    // The input has bare LF line ends, but the output must not copy them. The umlauts and the euro
    // sign have to return to the same Windows-1252 bytes.
    ASSERT_TRUE(list.Read(dir.Put("lf.csv", zor::ToWindows1252(QStringLiteral("A;B\nMüller;1\nZoë;€\n")))));
    EXPECT_TRUE(list.Write(dir.Path("out.csv")));
    EXPECT_EQ(dir.Bytes("out.csv"), FileBytes(QStringLiteral("A;B\nMüller;1\nZoë;€\n")));

    // Destroy removes the records but keeps the headline, which is then the only line written.
    list.Destroy();
    EXPECT_TRUE(list.Write(dir.Path("headonly.csv")));
    EXPECT_EQ(dir.Bytes("headonly.csv"), QByteArray("A;B\r\n"));
}

// The reader checks for code-page characters (0x80..0x9F: "€", "„") sixteen
// bytes at a time: one anywhere in the file, also in a block's first or last
// byte or in the tail after the last full block, must switch to the table.
TEST_F(TTListFile, ACodePageCharacterAnywhereIsDecoded)
{
    const QString head = QStringLiteral("Name;Wert\n");  // 10 bytes
    // The euro sign is at file offset 10 + at, plus 1 for the line end once at reaches 27. The
    // positions therefore give 10, 15, 16, 31, 32, 47, 48 and 64: one inside a block, both sides
    // of three block borders, and the two-byte tail of the 66-byte file.
    for (const int at : {0, 5, 6, 21, 22, 36, 37, 53}) {
        QString body = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");  // 54 characters
        body[at] = QChar(0x20AC);
        // The body is split after 27 characters, so the sign falls into the first record for some
        // positions and into the second for others.
        const QString text = head + body.left(27) + u'\n' + body.mid(27) + u'\n';
        ProbeList list;
        ASSERT_TRUE(list.Read(dir.Put("cp.csv", zor::ToWindows1252(text)))) << at;
        ASSERT_EQ(list.GetCount(), 2) << at;
        // Joining both records must restore the whole body, which also shows that the other
        // characters were not disturbed.
        EXPECT_EQ(list.GetEntry(0) + list.GetEntry(1), body) << "euro at " << at;
    }
}

TEST_F(TTListFile, ASecondFileReplacesRecordsAndColumns)
{
    ProbeList list;
    ASSERT_TRUE(list.Read(dir.PutText("one.csv", "A;B;C\n1;2;3\n4;5;6\n")));
    // The second file swaps "C" and "A" and drops "B", so a leftover position from the first file
    // would show in one of the checks below.
    ASSERT_TRUE(list.Read(dir.PutText("two.csv", "C;A\nx;y\n")));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.a, 1);
    EXPECT_EQ(list.c, 0);
    // "B" is not in the second file: it reads as empty, not as the second file's column 1.
    EXPECT_EQ(list.b, -1);
    EXPECT_EQ(list.Field(0, list.b), QString());
}

TEST_F(TTListFile, AFileThatCannotBeOpenedLeavesTheRecords)
{
    ProbeList list;
    ASSERT_TRUE(list.Read(dir.PutText("good.csv", "A\n1\n")));
    // The three boxes are expected in the order of the calls: missing file, missing folder, and a
    // folder opened as if it were a file.
    for (const char* text : {"Das System kann die angegebene Datei nicht finden.",
                             "Das System kann den angegebenen Pfad nicht finden.", "Zugriff verweigert"})
        ui.ExpectBox(Expect::Text(QString::fromUtf8(text)));
    EXPECT_FALSE(list.Read(dir.Path("missing.csv")));
    EXPECT_FALSE(list.Read(dir.Path("nofolder/missing.csv")));
    EXPECT_FALSE(list.Read(dir.Path("")));  // the folder itself
    // The record read before the three failures is still there, so a list is not emptied until the
    // new file could be opened.
    EXPECT_EQ(list.GetCount(), 1);
    ASSERT_EQ(ui.Boxes().size(), 3);
    EXPECT_EQ(ui.Texts()[0], QStringLiteral("Das System kann die angegebene Datei nicht finden."));
    EXPECT_EQ(ui.Texts()[1], QStringLiteral("Das System kann den angegebenen Pfad nicht finden."));
    EXPECT_EQ(ui.Texts()[2], QStringLiteral("Zugriff verweigert"));

    ui.Clear();
    // Writing into a missing folder gives the same message as reading from one.
    ui.ExpectBox(Expect::Text(QStringLiteral("Das System kann den angegebenen Pfad nicht finden.")));
    EXPECT_FALSE(list.Write(dir.Path("nofolder/out.csv")));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Texts()[0], QStringLiteral("Das System kann den angegebenen Pfad nicht finden."));
}

// Every line after the headline is a record, whatever its length.
TEST_F(TTListFile, ALineOfAnyLengthIsARecord)
{
    for (const qsizetype length : {qsizetype(4096), qsizetype(4097), qsizetype(100000)}) {
        SCOPED_TRACE(length);
        // The two bytes of "7;" count towards the length, so the line has exactly the size under
        // test.
        const QByteArray longLine = "7;" + QByteArray(length - 2, 'x');
        ProbeList list;
        // The long line sits between short ones. Splitting it would raise the count above 4, and
        // losing its end would damage the record after it.
        EXPECT_TRUE(list.Read(dir.Put("long.csv", "A;B\r\n1;2\r\n3;4\r\n" + longLine + "\r\n5;6\r\n")));
        ASSERT_EQ(list.GetCount(), 4);
        EXPECT_EQ(list.GetEntry(2).size(), length);
        EXPECT_EQ(CTTList::GetParam(list.GetEntry(2), 0), QStringLiteral("7"));
        EXPECT_EQ(list.GetEntry(3), QStringLiteral("5;6"));
        EXPECT_TRUE(ui.Boxes().isEmpty());
    }
}

TEST_F(TTListFile, AListWithoutItsKeyColumnsStaysEmpty)
{
    CTTFederationList list;
    // The federation name is a key column. Without it Read shows a box, returns false and keeps no
    // records, even though the file itself could be opened.
    ui.ExpectBox(Expect::Text(QStringLiteral("fehlt die Spalte 'Verband'")));
    EXPECT_FALSE(list.Read(dir.PutText("fed.csv", "Name;Kürzel\nBayern;ByTTV\n")));
    EXPECT_EQ(list.GetCount(), 0);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Texts()[0].contains(QStringLiteral("fehlt die Spalte 'Verband'")));

    ui.Clear();
    // The rating list accepts one "Spieler" column with the whole name in place of separate
    // columns for last and first name.
    CQTTRList ratings;  // either name column will do
    EXPECT_TRUE(ratings.Read(dir.PutText("whole.csv", "Spieler;Verein;Q-TTR\nMax Muster;TTC;1500\n")));
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// Each kind: a file read and written again is the same bytes, and so is the
// next round.
TEST_F(TTListFile, EveryKindWritesBackTheBytesItRead)
{
    // The factory makes a new object for each round, so nothing but the file carries over from the
    // first to the second.
    struct Kind
    {
        const char* name;
        std::function<std::unique_ptr<CTTList>()> make;
        const char* text;
    };
    // The texts include what a tidy-up would change: a record of bare separators, a blank after
    // "SV Öhringen", an empty last line and a headline ending in a separator. Read and Write must
    // pass all of these through.
    const Kind kinds[] = {
        {"federations", [] { return std::make_unique<CTTFederationList>(); },
         "Verband;Kürzel;Struktur\nBayerischer Tischtennis-Verband;ByTTV;2\nSächsischer TTV;STTV;1\n"},
        {"clubs", [] { return std::make_unique<CTTClubList>(); },
         "Verein;Ortsname;Bezirk;Kreis;VereinsNr\nTTC Köln;Köln;Mitte;Köln;12\n;;;;\nSV Öhringen ;Öhringen;Süd;;7\n"},
        {"regions", [] { return std::make_unique<CTTRegionList>(); }, "Bezirk;Kreis\nMitte;Köln\nSüd;Ölbronn\n"},
        {"changes", [] { return std::make_unique<CTTChangeClubList>(); },
         "Name, Vorname;Altverein;Verein;\nMüller, Eva;TTC Köln (WTTV/);SV Öhringen (TTBW/);\n"},
        {"papers", [] { return std::make_unique<CTTPaperSizeList>(); }, "Code;Name;Width;Length\n9;A4;2100;2970\n"},
        {"proposals", [] { return std::make_unique<CZorTourneyList>(); },
         "Title;Subtitle;Flags;AddText\nStadtmeisterschaft;der Jugend;1A;€ 5,–\n\n"},
        {"replacements", [] { return std::make_unique<CImportReplaceList>(); },
         "Field;Record;Display;Table;RefField\nClubID;Spieler;Name;Clubs;ID\n"},
        {"ratings", [] { return std::make_unique<CQTTRList>(); },
         "Nachname;Vorname;Verein;TTR\nÄhler;Anna;TTC Köln;1500\nGroß;Jan;TV Hof;1200\n"},
    };
    for (const Kind& k : kinds) {
        const QString name = QString::fromUtf8(k.name);
        const QByteArray bytes = FileBytes(QString::fromUtf8(k.text));
        auto first = k.make();
        ASSERT_TRUE(first->Read(dir.Put(name + ".in", bytes))) << k.name;
        ASSERT_TRUE(first->Write(dir.Path(name + ".1"))) << k.name;
        // No search runs between Read and Write, so the records are still in file order.
        EXPECT_EQ(dir.Bytes(name + ".1"), bytes) << k.name;
        auto second = k.make();
        ASSERT_TRUE(second->Read(dir.Path(name + ".1"))) << k.name;
        ASSERT_TRUE(second->Write(dir.Path(name + ".2"))) << k.name;
        EXPECT_EQ(dir.Bytes(name + ".2"), bytes) << k.name;
    }
    // One check after the loop covers every kind and both rounds: none of the reads or writes may
    // have shown a box.
    EXPECT_TRUE(ui.Boxes().isEmpty());
}
