/*
 * Checks the text helpers for splitting, reading numbers, changing case, sorting, converting
 * encodings and formatting, against expected results written out by hand. Table-driven tests run
 * one loop over their cases and print the input on failure, so a new case is one more row. The
 * sorting shortcuts are also held against the full collator, over pseudo-random names. The tests
 * share no objects, but the decimal one changes the numeric locale and the environment of the
 * whole process and puts them back at its end.
 */
#include "strings/Collation.h"
#include "strings/Sprintf.h"
#include "strings/StringUtil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <string>

using namespace zor;
using namespace Qt::StringLiterals;

TEST(Tokenize, RunsOfDelimitersCountAsOne)
{
    struct Case
    {
        const char* text;
        const char* delims;
        QStringList tokens;
    };
    // The second string is a set of delimiter characters, not one separator: in "a, b;c" the comma
    // and the space after it form a single run. Runs at either end give no empty token, so text
    // made of delimiters alone gives an empty list.
    const Case cases[] = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {";;a;;b;;", ";", {"a", "b"}},
        {"  Max   Muster ", " ", {"Max", "Muster"}},
        {"a, b;c", ",; ", {"a", "b", "c"}},
        {"", ";", {}},
        {";;;", ";", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TokenizeAll(QString::fromUtf8(c.text), QString::fromUtf8(c.delims)), c.tokens) << c.text;
}

TEST(Tokenize, PositionEndsAtMinusOne)
{
    const QString text = QStringLiteral("x  y");
    int pos = 0;
    EXPECT_EQ(Tokenize(text, QStringLiteral(" "), pos), QStringLiteral("x"));
    // The call steps over just the one delimiter that ended the token: "x" ends at index 1, so the
    // position is 2, on the second space. The next call skips that space before it reads "y".
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(Tokenize(text, QStringLiteral(" "), pos), QStringLiteral("y"));
    EXPECT_EQ(Tokenize(text, QStringLiteral(" "), pos), QString());
    EXPECT_EQ(pos, -1);
}

// Unlike with Tokenize, two delimiters in a row enclose an empty field. A leading delimiter yields
// one too, but a trailing one adds nothing: ";a;" gives "" and "a".
TEST(SplitEveryDelimiter, EmptyFieldsInsideButNotAtTheEnd)
{
    EXPECT_EQ(SplitEveryDelimiter(QStringLiteral("a;;c"), QStringLiteral(";")), (QStringList{"a", "", "c"}));
    EXPECT_EQ(SplitEveryDelimiter(QStringLiteral(";a;"), QStringLiteral(";")), (QStringList{"", "a"}));
}

// The two readings of a leading number side by side, over the inputs where
// the callers' texts differ: white space, a sign, nothing, more than an int.
TEST(LeadingNumber, AtolReadingAndDigitsOnlyReading)
{
    struct Case
    {
        const char16_t* text;
        int number;  // LeadingNumber
        int digits;  // LeadingDigitsValue
    };
    // Values beyond an int stop at its limits instead of wrapping: 2147483648 reads as 2147483647.
    // The digits-only reading stops at the first character that is no digit, so a leading space or
    // sign gives 0. The lowest int is written as a subtraction because 2147483648 itself does not
    // fit an int.
    const Case cases[] = {
        {u"", 0, 0},
        {u"abc", 0, 0},
        {u"5-8", 5, 5},
        {u"12. Runde", 12, 12},
        {u"007", 7, 7},
        {u" 42", 42, 0},
        {u"\t42", 42, 0},
        {u"+42", 42, 0},
        {u"-42", -42, 0},
        {u"- 42", 0, 0},
        {u"2147483647", 2147483647, 2147483647},
        {u"2147483648", 2147483647, 2147483647},
        {u"99999999999999999999", 2147483647, 2147483647},
        {u"-99999999999", -2147483647 - 1, 0},
        {u"\u0663", 0, 0},  // an Arabic-Indic three is no digit here
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(LeadingNumber(text), c.number) << text.toStdString();
        EXPECT_EQ(LeadingDigitsValue(text), c.digits) << text.toStdString();
    }
}

// atof's reading in the "C" locale, also while the process runs in a locale
// whose decimal separator is a comma (the program runs in the user's locale).
TEST(LeadingDouble, ReadsAPointAsTheCLibraryDoesInTheCLocaleWhateverTheLocale)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // "12,5" must stop at the comma and give 12 even where the locale's own separator is a comma.
    // Text that starts with no number gives 0.
    const Case cases[] = {
        {"12.5", 12.5}, {" 12.5", 12.5}, {"+12.5", 12.5}, {"-0.25", -0.25},    {"12,5", 12.0},
        {"3.5mm", 3.5}, {"1e3", 1000.0}, {".5", 0.5},     {"", 0.0},           {"abc", 0.0},
        {"- 1", 0.0},   {"+-1", 0.0},    {"7", 7.0},      {"\t-7.75 ", -7.75},
    };
    // Copied into a string because later setlocale calls may overwrite the buffer the returned
    // pointer refers to.
    const std::string old = setlocale(LC_NUMERIC, nullptr);
    // A German locale, made from the locale sources (package locales) where the machine has none.
    QTemporaryDir made;
    // The conditions run in order: localedef starts only if the locale is missing and the
    // temporary directory exists, and LOCPATH is set only after it succeeds. The C library looks
    // there on the next setlocale call, which is why the locale is requested again below.
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8") && made.isValid() &&
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                           made.filePath(QStringLiteral("de_DE.UTF-8"))}) == 0)
        qputenv("LOCPATH", QFile::encodeName(made.path()));
    ASSERT_NE(setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "no German locale to read in";
    // Without a real comma locale the loop would pass and prove nothing about the separator.
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    for (const std::string& locale : {std::string("de_DE.UTF-8"), std::string("C")}) {
        setlocale(LC_NUMERIC, locale.c_str());
        for (const Case& c : cases)
            EXPECT_DOUBLE_EQ(LeadingDouble(QString::fromLatin1(c.text)), c.value) << c.text << " in " << locale;
    }
    setlocale(LC_NUMERIC, old.c_str());
    qunsetenv("LOCPATH");
}

// The twenty-digit number exceeds a 64-bit signed integer, so the check must go by characters, not
// by a converted value. The fullwidth one (U+FF11) is a digit to Unicode but must be refused, as
// must empty text.
TEST(AllDigits, OneOrMoreAsciiDigitsAndNothingElse)
{
    for (const char16_t* yes : {u"0", u"0815", u"12345678901234567890"})
        EXPECT_TRUE(AllDigits(QString::fromUtf16(yes))) << QString::fromUtf16(yes).toStdString();
    for (const char16_t* no : {u"", u" 1", u"1 ", u"-1", u"+1", u"1.5", u"12a", u"\u0663", u"\uFF11"})
        EXPECT_FALSE(AllDigits(QString::fromUtf16(no))) << QString::fromUtf16(no).toStdString();
}

TEST(Case, GermanLettersKeepTheirLength)
{
    // "ß" stays as it is instead of growing to "SS", so the text keeps its ten characters.
    EXPECT_EQ(MakeUpper(QStringLiteral("straße äöü")), QStringLiteral("STRAßE ÄÖÜ"));
    EXPECT_EQ(MakeLower(QStringLiteral("MÜLLER")), QStringLiteral("müller"));
    EXPECT_EQ(CompareNoCase(QStringLiteral("Müller"), QStringLiteral("MÜLLER")), 0);
    EXPECT_LT(CompareNoCase(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
}

TEST(Collation, GermanOrder)
{
    // Umlauts sort with their base letter, not after "z" as in code-point order.
    EXPECT_LT(Collate(u"Äpfel", u"Bäume"), 0);
    EXPECT_LT(Collate(u"Müller", u"Mzik"), 0);
    EXPECT_LT(Collate(u"Strasse", u"Straße") * 0, 1);  // both orders are fine; must not crash
    EXPECT_LT(Collate(u"apfel", u"Apfel"), 0);         // case counts: lower first
    EXPECT_EQ(CollateNoCase(u"müller", u"MÜLLER"), 0);
    EXPECT_NE(CollateNoCase(u"Müller", u"Muller"), 0);  // accents count
    EXPECT_LT(CollateNoCase(u"äpfel", u"Bäume"), 0);
    // "Ö" ranks with "O", so "Öhler" comes before "Zander"; by code point it would come after.
    EXPECT_GT(CollateNoCase(u"Zander", u"Öhler"), 0);
}

// Both functions answer most comparisons without the collator; the shortcut
// must never disagree with it. Random names over letters, digits, umlauts,
// punctuation and characters with expansions or combining marks.
TEST(Collation, ShortcutAgreesWithCollator)
{
    // Several pieces spell out what another holds in one character, such as "ss" and "ß", or "u"
    // with a combining mark and "ü". Comparing character by character goes wrong on such pairs.
    const QStringList pieces{u"a"_s,  u"b"_s,      u"z"_s,       u"A"_s,  u"M"_s,     u"Z"_s,      u"0"_s,
                             u"9"_s,  u"ä"_s,      u"Ä"_s,       u"ö"_s,  u"ü"_s,     u"ß"_s,      u"ss"_s,
                             u"é"_s,  u" "_s,      u"-"_s,       u"'"_s,  u"."_s,     u"\u0131"_s, u"\u0133"_s,
                             u"ij"_s, u"\u013f"_s, u"u\u0308"_s, u"ae"_s, u"\u00e6"_s};
    // The fixed seed makes each run draw the same words, so a failure can be repeated.
    quint32 seed = 12345;
    auto next = [&seed](quint32 bound) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after very few steps, so they are shifted
        // out before the remainder is taken.
        return (seed >> 8) % bound;
    };
    auto word = [&] {
        QString w = QStringLiteral("M\u00fcl");  // a shared start, as in a sorted name index
        if (next(3) == 0)
            w.clear();
        const int len = int(next(6));
        for (int k = 0; k < len; ++k)
            w += pieces.at(int(next(quint32(pieces.size()))));
        return w;
    };
    for (int k = 0; k < 60000; ++k) {
        const QString a = word();
        // One time in four the second word is the first plus one piece, which tests the case where
        // one text ends while the other goes on.
        const QString b = next(4) == 0 ? a + pieces.at(int(next(quint32(pieces.size())))) : word();
        ASSERT_EQ(CollateNoCase(a, b), detail::CollateByCollator(a, b, Qt::CaseInsensitive))
            << qPrintable(a + u'|' + b);
        ASSERT_EQ(Collate(a, b), detail::CollateByCollator(a, b, Qt::CaseSensitive)) << qPrintable(a + u'|' + b);
        // The database's form of the shortcut, on UTF-8 bytes.
        const QByteArray a8 = a.toUtf8(), b8 = b.toUtf8();
        const int quick = QuickCollateUtf8(a8.constData(), int(a8.size()), b8.constData(), int(b8.size()));
        // A result of 2 means the byte form leaves the pair undecided. Any other result must equal
        // the collator's answer that ignores case.
        if (quick != 2) {
            ASSERT_EQ(quick, detail::CollateByCollator(a, b, Qt::CaseInsensitive)) << qPrintable(a + u'|' + b);
        }
    }
}

TEST(CodePage, Windows1252RoundTrip)
{
    const QString text = QStringLiteral("Müller € „Zitat“ – ß");
    const QByteArray bytes = ToWindows1252(text);
    EXPECT_EQ(bytes, QByteArray("M\xfcller \x80 \x84Zitat\x93 \x96 \xdf"));
    EXPECT_EQ(FromWindows1252(bytes), text);
    // A character the code page lacks becomes a question mark.
    EXPECT_EQ(ToWindows1252(QStringLiteral("日")), QByteArray("?"));
    QByteArray all;
    // The loop includes the zero byte and the five values Windows-1252 leaves undefined, such as
    // 0x81.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);  // every byte survives a round trip
}

TEST(TextFile, WritesCrLfReadsBoth)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(WriteTextFileLines(path, {QStringLiteral("Größe"), QString(), QStringLiteral("x")}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds Windows-1252 bytes, and the empty string becomes a bare CR LF. The literal is
    // split after \xdf because the "e" that follows would be read as another hex digit.
    EXPECT_EQ(f.readAll(), QByteArray("Gr\xf6\xdf"
                                      "e\r\n\r\nx\r\n"));
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(path, lines));
    // The line end after "x" closes the last line and does not start a fourth, empty one.
    EXPECT_EQ(lines, (QStringList{"Größe", "", "x"}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\nb\r\nc")), (QStringList{"a", "b", "c"}));
    // With a UTF-8 byte order mark in front, the bytes C3 BC are read as one "ü", and the mark
    // itself is dropped from the text.
    EXPECT_EQ(DecodeTextFile(QByteArray("\xEF\xBB\xBFM\xC3\xBC")), QStringLiteral("Mü"));
}

TEST(Sprintf, FormatsStringTableTexts)
{
    EXPECT_EQ(Sprintf(QStringLiteral("%s   (%d)"), QStringLiteral("Fehler ä"), 3051),
              QStringLiteral("Fehler ä   (3051)"));
    // The precision of 8 pads with zeros, so 0x1234 comes out as 00001234.
    EXPECT_EQ(Sprintf(QStringLiteral("0x%8.8x"), 0x1234u), QStringLiteral("0x00001234"));
    EXPECT_EQ(Sprintf(QStringLiteral("%ld;"), 12L), QStringLiteral("12;"));
}
