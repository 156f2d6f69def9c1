/*
 * Splits, converts and parses texts, and carries them to and from text files. Reading a file runs
 * from the raw bytes through decoding to the splitting into lines; writing encodes each line and
 * replaces the file in one step. The number readers share one clamping digit loop, apart from the
 * one for doubles. No function keeps state: a tokenizing loop carries its position in the caller's
 * variable.
 */
#include "strings/StringUtil.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <climits>
#include <QSaveFile>

namespace zor {

// With "," as delimiter "a,,b" gives "a" and pos 2, then "b" and pos 5, then an empty text and pos
// -1. A token is never empty, so pos alone tells the end.
QString Tokenize(const QString& text, const QString& delimiters, int& pos)
{
    if (pos < 0 || pos >= text.size()) {
        pos = -1;
        return {};
    }
    int start = pos;
    while (start < text.size() && delimiters.contains(text.at(start)))
        ++start;
    if (start >= text.size()) {
        pos = -1;
        return {};
    }
    int end = start;
    while (end < text.size() && !delimiters.contains(text.at(end)))
        ++end;
    // May point one past the end of the text when the token was the last; the check at the top of
    // the next call catches that.
    pos = end + 1;
    return text.mid(start, end - start);
}

QStringList TokenizeAll(const QString& text, const QString& delimiters)
{
    QStringList tokens;
    int pos = 0;
    for (QString t = Tokenize(text, delimiters, pos); pos >= 0; t = Tokenize(text, delimiters, pos))
        tokens << t;
    return tokens;
}

// With "," as delimiter "a,,b," gives "a", "" and "b"; an empty text gives no field at all.
QStringList SplitEveryDelimiter(const QString& text, const QString& delimiters)
{
    QStringList fields;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (delimiters.contains(text.at(i))) {
            fields << text.mid(start, i - start);
            start = i + 1;
        }
    }
    if (start < text.size())
        fields << text.mid(start);
    return fields;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

int CompareNoCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Works on single UTF-16 units, so letters beyond U+FFFF, stored as two surrogates, keep their
// case.
QString MakeLower(const QString& text)
{
    QString r(text);
    for (QChar& c : r)
        c = c.toLower();
    return r;
}

QString MakeUpper(const QString& text)
{
    QString r(text);
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

namespace {
// Code points of windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
const char16_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QByteArray ToWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // In these two ranges the code page and Unicode have the same numbers, so the unit is the
        // byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char b = '?';
        if (u >= 0x80 && u <= 0x9F && kHigh1252[u - 0x80] == 0) {
            out.append(char(u));  // an unassigned byte read as a C1 control goes back as it was
            continue;
        }
        // The position in the table gives the byte: the euro sign U+20AC stands at 0 and becomes
        // 0x80. A character outside the table keeps the '?', and one stored as two surrogates
        // gives two of them.
        for (int i = 0; i < 32; ++i) {
            if (kHigh1252[i] == u && u != 0) {
                b = char(0x80 + i);
                break;
            }
        }
        out.append(b);
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes)
{
    // Written in place: appending per character costs more than the file read.
    QString out(bytes.size(), Qt::Uninitialized);
    // One byte gives exactly one unit, so the buffer sized above is filled completely. Every byte
    // survives the way through here and back through ToWindows1252.
    QChar* d = out.data();
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F && kHigh1252[b - 0x80])
            u = kHigh1252[b - 0x80];  // unassigned bytes stay C1 controls
        *d++ = QChar(u);
    }
    return out;
}

QString DecodeTextFile(const QByteArray& bytes)
{
    // The mark is cut off, or it would stand as an invisible character before the first line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return FromWindows1252(bytes);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    // The line end that closes the last line leaves an empty piece after it: "a\r\nb\r\n" gives
    // "a" and "b". Only one such piece goes, so a blank line before it stays, and an empty text
    // gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool ReadTextFileLines(const QString& path, QStringList& lines)
{
    QFile f(path);
    // On failure the caller's list stays as it was.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    lines = SplitLines(DecodeTextFile(f.readAll()));
    return true;
}

bool WriteTextFileLines(const QString& path, const QStringList& lines)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& l : lines) {
        f.write(ToWindows1252(l));
        f.write("\r\n");
    }
    // QSaveFile writes to a temporary file and puts it in place only here; after a failed write
    // commit returns false and the old file remains.
    return f.commit();
}

bool AllDigits(const QString& text)
{
    // all_of is true for an empty range, hence the separate test.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

namespace {

// The digits from i on, clamped to int with the sign applied.
int digitsFrom(const QString& text, qsizetype i, bool negative)
{
    long long value = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Tested after each digit, so the long long cannot overflow however long the text is. For
        // "-2147483648" the value is one above INT_MAX and the clamp gives INT_MIN, which is the
        // exact result.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

}  // namespace

int LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    // Takes a single sign: "  -12ab" gives -12, but "+-5" gives 0 because no digit follows the
    // first sign.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    return digitsFrom(text, i, negative);
}

int LeadingDigitsValue(const QString& text)
{
    return digitsFrom(text, 0, false);
}

double LeadingDouble(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    // from_chars reads "-" but neither "+" nor white space, and never looks at the locale.
    if (i < text.size() && text[i] == u'+' && !(i + 1 < text.size() && text[i + 1] == u'-'))
        ++i;
    // Must outlive the call, which works on pointers into it. Parsing stops at the first character
    // that does not fit, so "1.5mm" gives 1.5 and "1,5" gives 1.
    const QByteArray bytes = text.mid(i).toLatin1();
    double value = 0;
    const auto [end, ec] =
        std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        return value;
    return ec == std::errc() ? value : 0.0;
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString FileNameOf(const QString& path)
{
    // Without a separator both searches give -1, and the cut at 0 returns the whole path. The
    // later one counts in mixed paths: "C:\a/b.txt" gives "b.txt".
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

QString FolderOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? QString() : path.left(cut);
}

bool IsSameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    // Canonical paths resolve symbolic links but are empty for a missing file, so without this
    // test two different missing files would count as the same.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

}  // namespace zor
