/*
 * Turns UTF-8 into text in which letters beyond Latin-1 become a marker and a visible character,
 * and turns such text back. FromUtf8 checks every non-ASCII sequence with sequenceLength, picks a
 * table by the lead byte and records the pairs that did not come from the base table; ToUtf8 tries
 * such a record first and then searches the base table in reverse. Both directions number the
 * non-ASCII letters as they go, and that number ties a record to its place in the name. Tables are
 * read at first use and kept in the object.
 */
#include "exchange/XmlCharConversion.h"

#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/xmlexchange.h"
#include "strings/StringUtil.h"

#include <QFile>

namespace {

constexpr char kDefaultTableFile[] = ":/res/lists/cvtutf8toascii.tbl";
constexpr int kRowSize = 5;

bool isMarker(char32_t c)
{
    // These are control characters, so ToUtf8 has to test for them before it passes ASCII through
    // unchanged.
    return c >= 28 && c <= 31;
}

// A byte of a table's single-byte text (Windows Latin-1) as a character.
QChar singleByteChar(quint8 b)
{
    // Windows-1252 and Latin-1 differ only from 0x80 to 0x9F; elsewhere the byte value is already
    // the code point.
    if (b < 0x80 || b >= 0xA0)
        return QChar(b);
    return zor::FromWindows1252(QByteArray(1, char(b))).at(0);
}

// The byte of a character in the tables' single-byte text; 0 when it has none.
quint8 singleByteOf(QChar c)
{
    if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF))
        return quint8(c.unicode());
    const QByteArray b = zor::ToWindows1252(QString(c));
    // A real "?" has returned above as ASCII, so one that turns up here can only stand for a
    // character without a byte.
    return b.size() == 1 && b[0] != '?' ? quint8(b[0]) : 0;
}

void appendCodePoint(QByteArray& out, char32_t c)
{
    out += QString::fromUcs4(&c, 1).toUtf8();
}

// The length of a well-formed sequence at pos, 0 when it is not one (bad lead
// byte, a continuation byte missing or cut off by the end, an overlong form,
// a surrogate or a value above U+10FFFF).
int sequenceLength(const QByteArray& text, qsizetype pos, char32_t& codePoint)
{
    const quint8 lead = quint8(text[pos]);
    int length = 0;
    // Leads 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 only values past
    // U+10FFFF. Example: E2 82 AC starts with 0x02, grows to 0x82 and then to 0x20AC, the euro
    // sign, with length 3.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > text.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const quint8 b = quint8(text[pos + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (b & 0x3F);
    }
    // Two-byte forms need no check here, because a lead of 0xC2 or more already gives at least
    // U+0080.
    if ((length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) ||
        (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)))
        return 0;
    return length;
}

// The recorded letter of a replacement record. Records written by the older
// program hold the UTF-8 bytes one per character; ours hold the letter.
QByteArray recordedBytes(const QString& recorded)
{
    // The text counts as raw bytes only if they form exactly one sequence. U+00C5 U+0082 becomes
    // C5 82 and is returned as it is; a lone U+00C4 is an incomplete sequence as a byte and is
    // encoded as a letter instead.
    bool bytes = true;
    for (QChar c : recorded)
        bytes = bytes && c.unicode() <= 0xFF;
    if (bytes) {
        const QByteArray raw = recorded.toLatin1();
        char32_t cp = 0;
        if (!raw.isEmpty() && sequenceLength(raw, 0, cp) == raw.size())
            return raw;
    }
    return recorded.toUtf8();
}

}  // namespace

QString CXmlCharConversion::TableFile(Table table)
{
    CRegistry reg;
    QString path = reg.RegGetString(QStringLiteral("CvtUtf8ToAsciiFile"), QString());
    if (path.isEmpty())
        path = QString::fromLatin1(kDefaultTableFile);
    if (table == Table::Base)
        return path;
    // Either kind of slash ends the folder part, and without one the name starts at 0. A dot
    // inside a folder name does not count as the start of the extension. "lists/a.tbl" becomes
    // "lists/a-C6.tbl".
    const qsizetype nameStart = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < nameStart)
        return path;
    return path.left(dot) + (table == Table::C6 ? QStringLiteral("-C6") : QStringLiteral("-E1")) + path.mid(dot);
}

const QByteArray& CXmlCharConversion::rows(Table table)
{
    // A table that could not be read is tried again, and told again, at every lookup.
    Loaded& loaded = m_tables[size_t(table)];
    if (loaded.read)
        return loaded.rows;
    const QString path = TableFile(table);
    QFile file(path);
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        const QByteArray data = file.readAll();
        if (data.size() < 4) {
            error = zor::LoadString(IDS_XML_CVT_TABLE_SHORT);
        } else {
            // The file starts with the length of its rows in bytes, lowest byte first: 0C 00 00 00
            // means 12. An incomplete last row is cut off, so 12 leaves 10 bytes or two rows.
            const quint32 count = quint32(quint8(data[0])) | quint32(quint8(data[1])) << 8 |
                                  quint32(quint8(data[2])) << 16 | quint32(quint8(data[3])) << 24;
            if (count > quint32(data.size() - 4)) {
                error = zor::LoadString(IDS_XML_CVT_TABLE_SHORT);
            } else {
                loaded.rows = data.mid(4, qsizetype(count - count % kRowSize));
                loaded.read = true;
            }
        }
    }
    if (!error.isEmpty())
        AfxMessageBox(zor::FormatString(IDS_XML_CVT_TABLE_UNREADABLE, path, error.left(200)), MB_ICONEXCLAMATION);
    return loaded.rows;
}

void CXmlCharConversion::reportBadBytes()
{
    if (m_badBytesReported)
        return;
    m_badBytesReported = true;
    AfxMessageBox(IDS_XML_BAD_UTF8, MB_ICONEXCLAMATION);
}

// Searches the rows from the start, so the first match wins. A second byte of 0 in a row means
// that one character is enough and no pair is needed.
bool CXmlCharConversion::LookupFromUtf8(const std::array<quint8, 3>& sequence, Table table, quint8& first,
                                        quint8& second)
{
    const QByteArray& table_rows = rows(table);
    for (qsizetype r = 0; r + kRowSize <= table_rows.size(); r += kRowSize) {
        if (quint8(table_rows[r]) == sequence[0] && quint8(table_rows[r + 1]) == sequence[1] &&
            quint8(table_rows[r + 2]) == sequence[2]) {
            first = quint8(table_rows[r + 3]);
            second = quint8(table_rows[r + 4]);
            return true;
        }
    }
    first = 31;
    second = '?';
    return false;
}

// Hands back two bytes and leaves out the row's third, which fits the two-byte sequences FromUtf8
// looks up in the base table.
bool CXmlCharConversion::LookupToUtf8(quint8 first, quint8 second, quint8& lead, quint8& next)
{
    const QByteArray& table_rows = rows(Table::Base);
    for (qsizetype r = 0; r + kRowSize <= table_rows.size(); r += kRowSize) {
        if (quint8(table_rows[r + 3]) == first && quint8(table_rows[r + 4]) == second) {
            lead = quint8(table_rows[r]);
            next = quint8(table_rows[r + 1]);
            return true;
        }
    }
    return false;
}

QString CXmlCharConversion::FromUtf8(const QByteArray& utf8, QChar key, QString* replacements)
{
    QString out;
    out.reserve(utf8.size());
    int number = 0;
    qsizetype pos = 0;
    while (pos < utf8.size()) {
        const quint8 b = quint8(utf8[pos]);
        if (b < 0x80) {
            out += QChar(b);
            ++pos;
            continue;
        }
        // Counts Latin-1 letters as well as pairs, as ToUtf8 does. In "Öș" the second letter gets
        // number 2, so with key A its record carries "A2".
        ++number;
        char32_t cp = 0;
        const int length = sequenceLength(utf8, pos, cp);
        if (length == 0) {
            // One "?" for the bad lead byte and the continuation bytes after it.
            reportBadBytes();
            out += u'?';
            // E2 82 41 gives "?" and then "A": the stray 82 is skipped, while 41 is read normally
            // in the next round.
            ++pos;
            while (pos < utf8.size() && (quint8(utf8[pos]) & 0xC0) == 0x80)
                ++pos;
            continue;
        }
        const QByteArray sequence = utf8.mid(pos, length);
        pos += length;
        // These two leads cover U+0080 to U+00FF, which the text holds directly.
        if (b == 194 || b == 195) {
            out += QChar(cp);
            continue;
        }
        std::array<quint8, 3> key3{quint8(sequence[0]), quint8(sequence[1]),
                                   length >= 3 ? quint8(sequence[2]) : quint8(0)};
        // Stays in place for leads that no table covers, such as 208 of the Cyrillic letters: the
        // text shows "?" after marker 31, and the record keeps the real letter.
        quint8 first = 31;
        quint8 second = '?';
        if (b == 196 || b == 197) {
            // No record is written for a pair found here, since ToUtf8 can find it again in the
            // same table.
            if (LookupFromUtf8(key3, Table::Base, first, second)) {
                out += singleByteChar(first);
                if (second)
                    out += singleByteChar(second);
                continue;
            }
        } else if (b >= 198 && b <= 202) {
            LookupFromUtf8(key3, Table::C6, first, second);
        } else if (length == 3 && (b == 225 || b == 226)) {
            LookupFromUtf8(key3, Table::E1, first, second);
        }
        out += singleByteChar(first);
        if (!second)
            continue;  // a letter of the single-byte text itself: nothing to record
        const QString pair = QString(singleByteChar(first)) + singleByteChar(second);
        out += singleByteChar(second);
        if (!key.isNull() && replacements)
            *replacements += pair + u';' + key + QString::number(number) + u';' + QString::fromUtf8(sequence) + u';';
    }
    return out;
}

QByteArray CXmlCharConversion::ToUtf8(const QString& text, QChar key, const QString* replacements)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    int number = 0;
    // Whole code points, so a letter outside the 16-bit range counts once, just as its single
    // sequence does in FromUtf8.
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (c < 0x80 && !isMarker(c)) {
            out += char(c);
            continue;
        }
        ++number;
        if (!isMarker(c)) {
            appendCodePoint(out, c);
            continue;
        }
        // A marker and the letter after it stand for one letter; both are consumed.
        if (i + 1 >= codes.size())
            break;
        const char32_t shown = codes[++i];
        if (!key.isNull() && replacements) {
            // The semicolon after the number belongs to the search text; without it number 1 would
            // also match a record for number 12.
            const QString prefix =
                QString(QChar(c)) + QString::fromUcs4(&shown, 1) + u';' + key + QString::number(number) + u';';
            const qsizetype at = replacements->indexOf(prefix);
            if (at >= 0) {
                const qsizetype start = at + prefix.size();
                const qsizetype end = replacements->indexOf(u';', start);
                const QString recorded = replacements->mid(start, end < 0 ? -1 : end - start);
                if (!recorded.isEmpty()) {
                    out += recordedBytes(recorded);
                    continue;
                }
            }
        }
        quint8 lead = 0;
        quint8 next = 0;
        // 0 means the letter has no single byte. The search is then skipped, because 0 in a row
        // marks a one-character entry and could match wrongly.
        const quint8 second = shown <= 0xFFFF ? singleByteOf(QChar(char16_t(shown))) : 0;
        if (second && LookupToUtf8(quint8(c), second, lead, next)) {
            QByteArray sequence(1, char(lead));
            if (next)
                sequence += char(next);
            char32_t cp = 0;
            // Only a well-formed sequence goes into the file.
            if (sequenceLength(sequence, 0, cp) == sequence.size())
                out += sequence;
        }
    }
    return out;
}
