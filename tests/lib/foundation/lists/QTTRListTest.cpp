/*
 * Runs CQTTRList over small lists of player records, plain and enciphered: look-up, sorting,
 * similar names, reading and writing. The fixture reads kRatings before each test, and several
 * tests count on the zero-based places of its records. A look-up by name does more than return a
 * number: it leaves a range of records that GetStartEntry, GetNextEntry and GetEndEntry then read,
 * and after a miss PrepareFindSimilarName and FindSimilarName go on from there. Failures meant for
 * the user arrive as boxes at the scripted port, which the tests announce beforehand and count
 * afterwards.
 */
#include "ListTestFiles.h"

#include "foundation/lists/QTTRCipher.h"
#include "foundation/lists/QTTRList.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <stdexcept>

using listtest::FileBytes;
using listtest::ListDir;
using zortest::Expect;

namespace {

// Sorted by last and first name by the German collation: "Ähler" stands with
// the A's, not after "Zeller".
const char* const kRatings = "Nachname;Vorname;Verein;TTR\n"
                             "Ähler;Anna;TTC Köln;1500\n"
                             "Bauer;Max;SV Zell;1300\n"
                             "Bauer;Max;TSV Berg;1400\n"
                             "Bauer;Max;TTC Bad Homburg;1600\n"
                             "Groß;Jan;TV Hof;1200\n"
                             "Müller;Eva;TTF Süd;1700\n"
                             "Zeller;Tom;TV Ulm;1100\n"
                             "Zeller;Tom;SV Au;1000\n";

// Gives each test its own folder, port and filled list. The rules are declared before the list, so
// they exist when the constructor hands them over and are destroyed after it.
class QTTRListTest : public ::testing::Test
{
protected:
    QTTRListTest() { list.SetNameRules(rules); }
    // A list that cannot be read ends the test here, before its body runs on an empty list.
    void SetUp() override { ASSERT_TRUE(list.Read(dir.PutText("ratings.csv", QString::fromUtf8(kRatings)))); }

    ListDir dir;
    zortest::ScriptedUiPort ui;
    listtest::SimpleNameRules rules;
    CQTTRList list;
};

}  // namespace

TEST_F(QTTRListTest, LookUpByNameAndClub)
{
    struct Case
    {
        const char* last;
        const char* first;
        const char* club;
        int value;
    };
    // A rating comes back as it is; the negative numbers say how far the search came: -1 the name
    // is not there, -2 it is but no club was given, -3 it is but not with this club. For the last,
    // SimpleNameRules takes "Nord" as the place of "TTC Nord", which is more than one letter away
    // from "Zell", "Berg" and "Bad".
    const Case cases[] = {
        {"Ähler", "Anna", "TTC Köln", 1500},     // first record
        {"Zeller", "Tom", "SV Au", 1000},        // last record
        {"ähler  ", "ANNA ", "ttc köln", 1500},  // trailing blanks and letter case do not matter
        {" Ähler", "Anna", "TTC Köln", -1},      // leading blanks do
        {"Groß", "Jan", "TV Hof", 1200},
        {"Bauer", "Max", "", -2},                    // name found, no club given
        {"Bauer", "Max", "TTC Bad", 1600},           // the listed club begins with the given one
        {"Bauer", "Max", "TTC  Bad Homburg", 1600},  // runs of blanks count as one
        {"Bauer", "Max", "TTC Nord", -3},            // the name has other clubs only
        {"Bauer", "Moritz", "SV Zell", -1},
        {"Aal", "Anna", "TTC Köln", -1},  // before every record
        {"Zz", "Tom", "SV Au", -1},       // after every record
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetTTRValue(QString::fromUtf8(c.last), QString::fromUtf8(c.first), QString::fromUtf8(c.club)),
                  c.value)
            << c.last << "/" << c.first << "/" << c.club;
}

TEST_F(QTTRListTest, TheRangeHoldsEveryRecordOfTheName)
{
    int index = -1;
    // The player's records stand at the very end of the list.
    ASSERT_EQ(list.GetTTRValue(QStringLiteral("Zeller"), QStringLiteral("Tom"), QString()), -2);
    // The first entry of the range also sets index, here to 6; GetNextEntry goes on from that
    // place.
    EXPECT_EQ(list.GetStartEntry(index), QStringLiteral("Zeller;Tom;TV Ulm;1100"));
    EXPECT_EQ(index, 6);
    EXPECT_EQ(list.GetNextEntry(index), QStringLiteral("Zeller;Tom;SV Au;1000"));
    // Place 7 was the last record of the list, so the walk has to stop at the list's end and not
    // only at a change of name. The empty string is the end sign that the loop below waits for.
    EXPECT_EQ(list.GetNextEntry(index), QString());

    // A miss on the club alone keeps the whole range of the name, places 1 to 3.
    ASSERT_EQ(list.GetTTRValue(QStringLiteral("Bauer"), QStringLiteral("Max"), QStringLiteral("TTC Nord")), -3);
    QStringList seen{list.GetStartEntry(index)};
    for (QString e = list.GetNextEntry(index); !e.isEmpty(); e = list.GetNextEntry(index))
        seen << e;
    EXPECT_EQ(seen,
              (QStringList{"Bauer;Max;SV Zell;1300", "Bauer;Max;TSV Berg;1400", "Bauer;Max;TTC Bad Homburg;1600"}));
    EXPECT_EQ(list.GetEndEntry(index), QStringLiteral("Bauer;Max;TTC Bad Homburg;1600"));

    // A found club narrows the range to its record.
    ASSERT_EQ(list.GetTTRValue(QStringLiteral("Bauer"), QStringLiteral("Max"), QStringLiteral("TSV Berg")), 1400);
    // Places 1 to 3 have shrunk to place 2, so the first and the last entry of the range are the
    // same record.
    EXPECT_EQ(list.GetStartEntry(index), list.GetEndEntry(index));
    EXPECT_EQ(index, 2);
}

TEST_F(QTTRListTest, RecordsByIndex)
{
    EXPECT_EQ(list.GetTTRValue(0), 1500);
    // Outside 0 to GetCount() - 1 the look-up by place answers -4, a number apart from the -1 to
    // -3 of the look-up by name; GetParameters, SetEntry and RemoveEntry throw instead.
    EXPECT_EQ(list.GetTTRValue(-1), -4);
    EXPECT_EQ(list.GetTTRValue(list.GetCount()), -4);
    const QTTRParam p = list.GetParameters(4);
    EXPECT_EQ(p.lastName, QStringLiteral("Groß"));
    EXPECT_EQ(p.club, QStringLiteral("TV Hof"));
    EXPECT_EQ(p.value, 1200);
    EXPECT_THROW(list.GetParameters(list.GetCount()), std::invalid_argument);
    EXPECT_THROW(list.SetEntry(-1, "a", "b", "c", "1"), std::invalid_argument);
    EXPECT_THROW(list.RemoveEntry(list.GetCount()), std::invalid_argument);

    CQTTRList built;
    built.SetNameRules(rules);
    built.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;TTR"));
    // AddEntry returns the place of the new record, 0 in an empty list, and drops trailing blanks
    // from the fields, as the stored entry below shows.
    EXPECT_EQ(built.AddEntry(QStringLiteral("Muster  "), QStringLiteral("Max "), QStringLiteral("TTC "),
                             QStringLiteral("1500")),
              0);
    EXPECT_EQ(built.GetEntry(0), QStringLiteral("Muster;Max;TTC;1500"));
    // A list of one record finds it.
    EXPECT_EQ(built.GetTTRValue(QStringLiteral("Muster"), QStringLiteral("Max"), QStringLiteral("TTC")), 1500);
}

TEST_F(QTTRListTest, WholeNameColumnAndRemarksBeforeTheHeadline)
{
    CQTTRList whole;
    whole.SetNameRules(rules);
    // The two lines that begin with ";" are passed over, so the third line becomes the headline.
    // It has one name column and no "Vorname".
    ASSERT_TRUE(whole.Read(dir.PutText("whole.csv", ";Stand 1.7.\n;Quelle: Verband\nSpieler;Verein;Q-TTR\n"
                                                    "Muster, Max;TTC Au;1500\n")));
    EXPECT_EQ(whole.GetHeadline(), QStringLiteral("Spieler;Verein;Q-TTR"));
    EXPECT_TRUE(whole.FamNameHasWholeName());
    const QTTRParam p = whole.GetParameters(0);
    EXPECT_EQ(p.lastName, QStringLiteral("Muster, Max"));
    EXPECT_EQ(p.firstName, QString());
    EXPECT_EQ(p.value, 1500);
    // GetModEntry puts in an empty first name, so the three fields of the file become the usual
    // four.
    EXPECT_EQ(whole.GetModEntry(0), QStringLiteral("Muster, Max;;TTC Au;1500"));
    EXPECT_EQ(whole.GetTTRValue(QStringLiteral("Muster, Max"), QString(), QStringLiteral("TTC Au")), 1500);
    EXPECT_FALSE(list.FamNameHasWholeName());

    // An empty first line is the headline: no column is known.
    CQTTRList blank;
    blank.SetNameRules(rules);
    // The box comes up during Read, so it has to be announced first. The good headline in the
    // second line must not be taken in place of the empty one: the read fails and no record is
    // kept.
    ui.ExpectBox(Expect::Text(QStringLiteral("fehlt die Spalte 'Nachname'")));
    EXPECT_FALSE(blank.Read(dir.PutText("blank.csv", "\nNachname;Vorname;Verein;TTR\nA;B;C;1\n")));
    EXPECT_EQ(blank.GetHeadline(), QString());
    EXPECT_EQ(blank.GetCount(), 0);
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Texts()[0].contains(QStringLiteral("fehlt die Spalte 'Nachname'")));
}

// Sorting and searching use one comparison, so names with umlauts and "ß" in
// any letter case are found; a list in code-point order is recognised.
TEST_F(QTTRListTest, SortAndLookUpAgreeOnGermanNames)
{
    // The syllables differ in letter case, in umlauts and accents, or as "ß" and "ss", so the
    // names built from them often differ in nothing else.
    const QStringList syllables{"Ä", "a", "Ö", "o", "Ü", "u", "ß", "ss", "Be", "be", "Mü", "Mu", "Ze", "zé"};
    CQTTRList generated;
    generated.SetNameRules(rules);
    generated.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;TTR"));
    quint32 seed = 12345;
    auto next = [&seed](int n) {
        // The fixed seed makes every run draw the same names. The product wraps at 32 bits and the
        // upper half is used: the first draw turns 12345 into 3554416254, whose upper half is
        // 54236, and 54236 modulo 14 is 0, which picks "Ä".
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    for (int i = 0; i < 600; ++i) {
        QString last, first;
        for (int k = 0; k < 3; ++k)
            last += syllables[next(syllables.size())];
        for (int k = 0; k < 2; ++k)
            first += syllables[next(syllables.size())];
        // Club and value are different in each record, so a look-up that lands on another player
        // of the same name shows up as a wrong value.
        generated.AddEntry(last, first, QStringLiteral("TTC Ort%1").arg(i), QString::number(i));
    }
    EXPECT_FALSE(generated.IsSorted());
    generated.Sort();
    EXPECT_TRUE(generated.IsSorted());
    // Each record must be found by its own fields; a search that ordered names otherwise than Sort
    // would miss some of them.
    for (int i = 0; i < generated.GetCount(); ++i) {
        const QTTRParam p = generated.GetParameters(i);
        EXPECT_EQ(generated.GetTTRValue(p.lastName, p.firstName, p.club), p.value) << p.lastName.toStdString();
    }

    CQTTRList codePoints;
    codePoints.SetNameRules(rules);
    codePoints.InitHeadLine(QStringLiteral("Nachname;Vorname;Verein;TTR"));
    for (const char* name : {"Abel", "Zander", "Ärger"})  // "Ä" after "Z" by code point
        codePoints.AddEntry(QString::fromUtf8(name), QStringLiteral("X"), QStringLiteral("TTC A"), QStringLiteral("1"));
    EXPECT_FALSE(codePoints.IsSorted());
    codePoints.Sort();
    // The sorted order is Abel, Ärger, Zander.
    EXPECT_EQ(codePoints.GetParameters(1).lastName, QStringLiteral("Ärger"));
    EXPECT_EQ(codePoints.GetTTRValue(QStringLiteral("ärger"), QStringLiteral("x"), QStringLiteral("TTC A")), 1);
}

TEST_F(QTTRListTest, SimilarNamesAroundAMissingName)
{
    CQTTRList names;
    names.SetNameRules(rules);
    ASSERT_TRUE(names.Read(dir.PutText("names.csv", "Nachname;Vorname;Verein;TTR\nMai;Hans;A;1\nMaier;Hans;B;2\n"
                                                    "Mayer;Hans;C;3\nMeier;Hans;D;4\nMüller;Hans;E;5\n"
                                                    "Schulz;Hans;F;6\n")));
    // The look-up comes first although its result is a miss: the search for similar names follows
    // on it.
    ASSERT_EQ(names.GetTTRValue(QStringLiteral("Maierr"), QStringLiteral("Hans"), QStringLiteral("B")), -1);
    // The trailing blank must not count as a letter. "Maierr" is one letter longer than "Maier",
    // while "Mai" is three letters away and "Mayer" two.
    names.PrepareFindSimilarName(QStringLiteral("Maierr "), QStringLiteral("Hans"));
    QStringList found;
    int index = -1;
    for (QString e = names.FindSimilarName(index); !e.isEmpty(); e = names.FindSimilarName(index))
        found << e;
    EXPECT_EQ(found, QStringList{"Maier;Hans;B;2"});

    // "Meyer" is one letter from "Meier" and "Mayer": both lie in the prepared range.
    ASSERT_EQ(names.GetTTRValue(QStringLiteral("Meyer"), QStringLiteral("Hans"), QString()), -1);
    // "Maier" stands in the list just before "Mayer" but differs from "Meyer" in two letters, so
    // it must not be among the results.
    names.PrepareFindSimilarName(QStringLiteral("Meyer"), QStringLiteral("Hans"));
    found.clear();
    index = -1;
    for (QString e = names.FindSimilarName(index); !e.isEmpty(); e = names.FindSimilarName(index))
        found << e;
    EXPECT_EQ(found, (QStringList{"Mayer;Hans;C;3", "Meier;Hans;D;4"}));

    CQTTRList empty;
    empty.SetNameRules(rules);
    // With no records there is no range to start from; all three calls must still work, and the
    // search ends at once with the empty string.
    empty.GetTTRValue(QStringLiteral("A"), QStringLiteral("B"), QString());
    empty.PrepareFindSimilarName(QStringLiteral("A"), QStringLiteral("B"));
    index = -1;
    EXPECT_EQ(empty.FindSimilarName(index), QString());
}

TEST_F(QTTRListTest, EncipheredRoundTripEqualsThePlainList)
{
    ASSERT_TRUE(list.WriteEncrypted(dir.Path("a.qttr")));
    ASSERT_TRUE(list.WriteEncrypted(dir.Path("b.qttr")));
    const QByteArray enciphered = dir.Bytes("a.qttr");
    // The name is sought in windows-1252, the code page of the list's text, since its UTF-8 bytes
    // would be missing from a readable file too.
    EXPECT_FALSE(enciphered.contains(zor::ToWindows1252(QStringLiteral("Ähler"))));
    EXPECT_NE(enciphered, dir.Bytes("b.qttr"));  // a new nonce each time

    for (const char* name : {"a.qttr", "b.qttr"}) {
        CQTTRList back;
        back.SetNameRules(rules);
        // Starting from -1 shows that a successful read itself sets the error to 0.
        long error = -1;
        ASSERT_TRUE(back.ReadEncrypted(dir.Path(QString::fromUtf8(name)), &error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(back.GetHeadline(), list.GetHeadline());
        ASSERT_EQ(back.GetCount(), list.GetCount());
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(back.GetEntry(i), list.GetEntry(i));
        // Writing the list again must give the bytes of the first file: same headline, order, code
        // page and line ends.
        ASSERT_TRUE(back.Write(dir.Path("back.csv")));
        EXPECT_EQ(dir.Bytes("back.csv"), FileBytes(QString::fromUtf8(kRatings)));
        EXPECT_EQ(back.GetTTRValue(QStringLiteral("Müller"), QStringLiteral("Eva"), QStringLiteral("TTF Süd")), 1700);
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(QTTRListTest, DamagedEncipheredFilesAreRefused)
{
    ASSERT_TRUE(list.WriteEncrypted(dir.Path("good.qttr")));
    const QByteArray good = dir.Bytes("good.qttr");
    const qsizetype n = good.size();
    auto flipped = [&good](qsizetype at) {
        QByteArray b = good;
        b[at] = char(b[at] ^ 0x01);
        return b;
    };
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    // The message follows the first check that fails. Without the whole 8-byte magic a file is no
    // enciphered list at all, so 7 bytes and 8 bytes get different answers. Byte 9 belongs to the
    // version, and a flip there adds 256 to it. Bytes 12 and 35 are the two ends of the nonce, so
    // the check sum has to cover all of it.
    const Case cases[] = {
        {"empty", QByteArray(), "keine verschlüsselte Q-TTR-Liste"},
        {"plain text", FileBytes(QString::fromUtf8(kRatings)), "keine verschlüsselte Q-TTR-Liste"},
        {"cut in the magic", good.left(7), "keine verschlüsselte Q-TTR-Liste"},
        {"cut after the magic", good.left(8), "unvollständig"},
        {"cut in the header", good.left(30), "unvollständig"},
        {"cut before the check sum", good.left(n - CQTTRCipher::kTagSize), "unvollständig"},
        {"last byte missing", good.left(n - 1), "unvollständig"},
        {"one byte more", good + 'x', "unvollständig"},
        {"later version", flipped(9), "neueren Programmversion"},
        {"huge length",
         [&] {
             QByteArray b = good;
             // Byte 43 is the highest of the eight length bytes, so the length becomes 2^63 or
             // more. That does not fit a signed 64-bit size and must be refused rather than turn
             // negative.
             b[43] = char(0x80);
             return b;
         }(),
         "unvollständig"},
        {"length changed", flipped(36), "unvollständig"},
        {"version 1 cut in its header",
         [&] {
             // With version 1 in byte 8 the reader has to expect the older header of 32 bytes, and
             // 30 are too few for that one as well.
             QByteArray b = good.left(30);
             b[8] = 1;
             return b;
         }(),
         "unvollständig"},
        {"text changed", flipped(CQTTRCipher::kHeaderSize + 5), "beschädigt"},
        {"nonce changed", flipped(12), "beschädigt"},
        {"nonce end changed", flipped(35), "beschädigt"},
        {"check sum changed", flipped(n - 1), "beschädigt"},
    };
    for (const Case& c : cases) {
        // Boxes of the case before would spoil the count of one below.
        ui.Clear();
        CQTTRList target;
        target.SetNameRules(rules);
        // This record shows whether a refused file leaves the list's old content alone.
        target.AddEntry(QStringLiteral("kept"));
        long error = -1;
        ui.ExpectBox(Expect::Text(QString::fromUtf8(c.message)));
        EXPECT_FALSE(target.ReadEncrypted(dir.Put(QStringLiteral("bad.qttr"), c.bytes), &error)) << c.what;
        EXPECT_EQ(error, ERROR_INVALID_DATA) << c.what;
        EXPECT_EQ(target.GetCount(), 1) << c.what;
        EXPECT_EQ(target.GetEntry(0), QStringLiteral("kept")) << c.what;
        // The box appears although the caller passed an error pointer; only for a file that cannot
        // be found is the report left to the caller. The error code is the same in all cases, so
        // the text alone tells them apart.
        ASSERT_EQ(ui.Boxes().size(), 1) << c.what;
        EXPECT_TRUE(ui.Texts()[0].contains(QString::fromUtf8(c.message)))
            << c.what << ": " << ui.Texts()[0].toStdString();
    }
}

// A line of any length in a sealed file is a record like any other.
TEST_F(QTTRListTest, AnAuthenticFileTakesALineOfAnyLength)
{
    // Sealed with the built-in key, so anyone could have made it.
    const QByteArray text = FileBytes(QStringLiteral("Nachname;Vorname;Verein;TTR\nA;B;C;1\n")) + "Y;" +
                            QByteArray(5000, 'y') + ";C;3\r\nD;E;F;2\r\n";
    CQTTRList target;
    target.SetNameRules(rules);
    // ReadEncrypted works with the key from KeyText, so the seal holds and the text itself is what
    // is tested. A count of 3 shows that the line of 5006 characters was neither dropped nor split
    // and that the record after it was read.
    EXPECT_TRUE(target.ReadEncrypted(dir.Put("long.qttr", CQTTRCipher::Encipher(text, CQTTRCipher::KeyText()))));
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Texts().join('\n').toStdString();
}

TEST_F(QTTRListTest, MissingFilesAreLeftToTheCallerWhenAsked)
{
    CQTTRList target;
    target.SetNameRules(rules);
    long error = 0;
    // With an error pointer the caller gets the code and no box is shown. A missing file and a
    // missing folder keep different codes.
    EXPECT_FALSE(target.ReadEncrypted(dir.Path("none.qttr"), &error));
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(target.ReadEncrypted(dir.Path("none/none.qttr"), &error));
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(ui.Boxes().isEmpty());

    ui.ExpectBox(Expect::Text(QStringLiteral("Das System kann die angegebene Datei nicht finden.")));
    // Without the pointer nobody else would report the failure, so the system's own text comes up
    // in a box.
    EXPECT_FALSE(target.ReadEncrypted(dir.Path("none.qttr")));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Texts()[0], QStringLiteral("Das System kann die angegebene Datei nicht finden."));
}

TEST_F(QTTRListTest, TheKeyIsAMachineWideSetting)
{
    ASSERT_TRUE(list.WriteEncrypted(dir.Path("default.qttr")));
    EXPECT_EQ(CQTTRCipher::KeyText(), QString::fromLatin1(CQTTRCipher::kDefaultKey));
    {
        CRegistry reg;
        ASSERT_EQ(reg.CreateAppKey(QString(), HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
        ASSERT_TRUE(reg.RegSetString(QStringLiteral("QTTRListKey"), QStringLiteral("Verbandsschlüssel 2025")));
    }
    // KeyText was already called above, so it must read the setting anew and not keep its first
    // answer.
    EXPECT_EQ(CQTTRCipher::KeyText(), QStringLiteral("Verbandsschlüssel 2025"));

    CQTTRList other;
    other.SetNameRules(rules);
    // The file still carries the seal of the default key. To the cipher another key looks like
    // changed text, as both end in a wrong check sum.
    ui.ExpectBox(Expect::Text(QStringLiteral("anderen Schlüssel")));
    EXPECT_FALSE(other.ReadEncrypted(dir.Path("default.qttr")));
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Texts()[0].contains(QStringLiteral("anderen Schlüssel")));

    // Writing and reading take the key from the same setting, so the new file opens without any
    // key being passed.
    ASSERT_TRUE(list.WriteEncrypted(dir.Path("own.qttr")));
    EXPECT_TRUE(other.ReadEncrypted(dir.Path("own.qttr")));
    EXPECT_EQ(other.GetCount(), list.GetCount());
    // The setting outlives the list and the fixture, so it is taken back before the next test.
    zortest::ResetSettings();
}
