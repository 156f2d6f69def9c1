/*
 * Loads, holds and writes text lists whose records stay whole lines. Reading takes the file's
 * bytes at once, hands them to a LineReader, derives the column indexes from the first line
 * through the virtual hooks and stores the remaining lines; a missing required column then empties
 * the list again. Fields are cut out of a record by column index at the time they are asked for,
 * and an index of -1 yields an empty field. Changes to the records made here raise a counter by
 * which derived lists notice that their known sort order has to be checked again.
 */
#include "foundation/lists/TTList.h"

#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/Registry.h"
#include "runtime/SystemErrors.h"
#include "strings/StringUtil.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The six white-space characters of the C locale. A no-break space is not among them and stays
// part of a field. ParseLong uses the same set for leading space.
bool isTrailingSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

QStringView trimRight(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && isTrailingSpace(s[n - 1]))
        --n;
    return s.first(n);
}

}  // namespace

CTTList::CTTList() = default;

CTTList::~CTTList()
{
    m_entries.clear();
    m_file.reset();
}

QString CTTList::GetEntry(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index] : QString();
}

void CTTList::AddEntry(const QString& line)
{
    // Room grows by a fixed step, counted as at least 1: with a step of 10, a full list of 20
    // records gets room for 30.
    if (m_entries.size() == m_entries.capacity())
        m_entries.reserve(m_entries.size() + qMax(m_nGrowBy, 1));
    m_entries.append(line);
    Touch();
}

void CTTList::RemoveEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    Touch();
}

void CTTList::Destroy()
{
    m_entries.clear();
    // clear may keep the allocated room; squeeze gives it back.
    m_entries.squeeze();
    Touch();
}

// Skips index separators and takes the text up to the next one or the line's end. For "A;B ;C" and
// index 1, start becomes 2 and end 4, and "B " is trimmed to "B". Index 3 finds no third separator
// and gives an empty view, the same as an empty field. The line must outlive the view.
QStringView CTTList::ParamView(QStringView line, int index)
{
    if (index < 0)
        return {};
    qsizetype start = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype sep = line.indexOf(QLatin1Char(';'), start);
        if (sep < 0)
            return {};
        start = sep + 1;
    }
    const qsizetype end = line.indexOf(QLatin1Char(';'), start);
    return trimRight(line.sliced(start, (end < 0 ? line.size() : end) - start));
}

QString CTTList::GetParam(QStringView line, int index)
{
    return ParamView(line, index).toString();
}

QString CTTList::GetModEntry(int index) const
{
    return GetEntry(index);
}

QString CTTList::GetListFile(const QString& valueName)
{
    CRegistry reg;
    // A registry value takes precedence over the embedded lists. The ":/" paths are Qt resources,
    // which QFile opens like files, so Read needs no special case. Other names without a value
    // give an empty path.
    QString path = reg.RegGetString(valueName, QString());
    if (path.isEmpty()) {
        // Lists shipped with the program, embedded from res/lists.
        if (valueName.compare(QLatin1String("FederationList"), Qt::CaseInsensitive) == 0)
            path = QStringLiteral(":/res/lists/federations.csv");
        else if (valueName.compare(QLatin1String("PaperSizeList"), Qt::CaseInsensitive) == 0)
            path = QStringLiteral(":/res/lists/papersizes.csv");
    }
    return path;
}

long CTTList::ParseLong(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isTrailingSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Bounded to 32 bits as the lists' numbers were: no overflow however many
    // digits follow, and callers may subtract two results safely.
    constexpr long long limit = 2147483647LL;
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // The test follows each digit, so value stays far below the range of long long.
        // "2147483648" stops here with 2147483647, while "-2147483648" also passes the limit and
        // gets its exact value from this return.
        if (value > limit)
            return negative ? long(-limit - 1) : long(limit);
    }
    return long(negative ? -value : value);
}

// Keeps its own QByteArray, so the bytes stay alive while lines are read. Text with a UTF-8
// byte-order mark is decoded and split here at once; other text is only scanned here and converted
// line by line in Next.
CTTList::LineReader::LineReader(const QByteArray& bytes) : m_bytes(bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_unicode = true;
        m_unicodeLines = zor::SplitLines(zor::DecodeTextFile(bytes));
        return;
    }
    // Bytes without a code-page specific character (0x80..0x9F) take the
    // Latin-1 path, which gives the same characters. One pass finds them and
    // counts the lines, sixteen bytes at a time.
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    bool codePage = false;
#ifdef __SSE2__
    const __m128i newline = _mm_set1_epi8('\n');
    // The mask keeps the top three bits, which are 100 just for 0x80..0x9F: 0x84 becomes 0x80 and
    // matches, while 0xE4 becomes 0xE0 and does not.
    const __m128i topBits = _mm_set1_epi8(char(0xE0));
    const __m128i c1 = _mm_set1_epi8(char(0x80));
    __m128i seen = _mm_setzero_si128();
    // Newlines are counted per byte lane (a match is -1, subtracted), summed
    // before a lane can pass 255.
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i lanes = zero;
        // A lane grows by at most 1 a round, so 255 rounds (4080 bytes) cannot wrap it.
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(v, newline));
            seen = _mm_or_si128(seen, _mm_cmpeq_epi8(_mm_and_si128(v, topBits), c1));
        }
        // Adds up the eight lanes of each half. A half reaches at most 8 * 255 = 2040, so its sum
        // fits the 16-bit word read from it.
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        m_newlines += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
    codePage = _mm_movemask_epi8(seen) != 0;
#endif
    // Takes the last bytes that fill no block of sixteen, or the whole text when SSE2 is not
    // available.
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        m_newlines += c == '\n';
        codePage = codePage || (c & 0xE0) == 0x80;
    }
    m_codePage = codePage;
}

qsizetype CTTList::LineReader::LinesLeftEstimate() const
{
    if (m_unicode)
        return m_unicodeLines.size() - m_lineNumber;
    // A last line may lack its newline, hence the + 1; text that ends with a newline is estimated
    // one line too high, which costs just a little reserved room.
    return std::max<qsizetype>(1, m_newlines + 1 - m_lineNumber);
}

bool CTTList::LineReader::Next(QString& line)
{
    if (m_unicode) {
        if (m_lineNumber >= m_unicodeLines.size())
            return false;
        line = m_unicodeLines[m_lineNumber++];
        return true;
    }
    // A newline at the very end opens no further line: "a\r\nb\r\n" gives "a" and "b". Empty lines
    // in between are returned as empty text.
    if (m_pos >= m_bytes.size())
        return false;
    const char* start = m_bytes.constData() + m_pos;
    const qsizetype rest = m_bytes.size() - m_pos;
    const char* nl = static_cast<const char*>(std::memchr(start, '\n', size_t(rest)));
    qsizetype length = nl ? nl - start : rest;
    // The position moves on before the CR is cut off the length; afterwards it would fall one byte
    // short and the next line would begin with the newline.
    m_pos += nl ? length + 1 : length;
    if (length > 0 && start[length - 1] == '\r')
        --length;
    ++m_lineNumber;
    line =
        m_codePage ? zor::FromWindows1252(QByteArray::fromRawData(start, length)) : QString::fromLatin1(start, length);
    return true;
}

// m_file exists only while ReadFromBytes runs ReadContent; at other times there is no line to
// read.
bool CTTList::ReadLine(QString& line)
{
    return m_file && m_file->Next(line);
}

bool CTTList::ReadHeadline()
{
    QString line;
    if (!ReadLine(line))
        return false;
    m_headline = line;
    return true;
}

void CTTList::SetHeadlineColumns(const QString& headline)
{
    m_headline = headline;
    // A new headline decides alone which columns exist; an index left from an
    // earlier headline would read another column of the new file.
    ResetColumnIndexes();
    // Ends at the first empty name, which is also what GetParam gives past the last column. In
    // "A;;B" the column B is therefore not seen, and MissingColumn stops at the same place.
    for (int i = 0;; ++i) {
        const QString name = GetParam(headline, i);
        if (name.isEmpty())
            break;
        SaveColumnIndex(name, i);
    }
}

void CTTList::ReadContent()
{
    m_headline.clear();
    if (ReadHeadline())
        SetHeadlineColumns(m_headline);
    else
        ResetColumnIndexes();
    m_entries.clear();
    // The headline has been taken by now, so the estimate covers the records alone.
    if (m_file)
        m_entries.reserve(m_file->LinesLeftEstimate());
    QString line;
    while (ReadLine(line))
        m_entries.append(std::move(line));
    // One count for the whole load is enough. It also covers the new column indexes, under which
    // an earlier sort order means nothing.
    Touch();
}

// Works from the headline's names, not from the indexes, which only the derived kinds know. For an
// empty file no name is found, so the first required column is reported; a kind without required
// columns accepts it.
QString CTTList::MissingColumn() const
{
    QStringList names;
    for (int i = 0;; ++i) {
        const QString name = GetParam(m_headline, i);
        if (name.isEmpty())
            break;
        names << name;
    }
    for (const QStringList& alternatives : RequiredColumns()) {
        bool found = false;
        for (const QString& a : alternatives)
            found = found || names.contains(a, Qt::CaseInsensitive);
        if (!found)
            return alternatives.value(0);
    }
    return {};
}

unsigned long CTTList::LoadFileBytes(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly))
        return zor::FileOpenErrorCode(path);
    // Checked before reading, so an oversized file is not brought into memory. ShowLoadError turns
    // this code into the message about the size.
    if (f.size() > kMaxFileSize)
        return ERROR_NOT_ENOUGH_MEMORY;
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return ERROR_INVALID_DATA;
    return 0;
}

void CTTList::ShowLoadError(const QString& path, unsigned long cause)
{
    if (cause == ERROR_NOT_ENOUGH_MEMORY)
        AfxMessageBox(zor::FormatString(IDS_LIST_FILE_TOO_BIG, path), MB_OK | MB_ICONEXCLAMATION);
    else
        DisplayLastError(cause);
}

bool CTTList::ReadFromBytes(const QString& path, const QByteArray& bytes)
{
    m_file = std::make_unique<LineReader>(bytes);
    ReadContent();
    m_file.reset();
    const QString missing = MissingColumn();
    if (!missing.isEmpty()) {
        // The former records were already replaced by ReadContent. The new headline and its column
        // indexes stay, but no record is left to be read through them.
        m_entries.clear();
        Touch();
        AfxMessageBox(zor::FormatString(IDS_LIST_COLUMN_MISSING, path, missing), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CTTList::Read(const QString& path)
{
    QByteArray bytes;
    const unsigned long cause = LoadFileBytes(path, bytes);
    if (cause != 0) {
        ShowLoadError(path, cause);
        return false;
    }
    return ReadFromBytes(path, bytes);
}

QByteArray CTTList::WriteContent() const
{
    QByteArray out;
    // Two more per line for CR LF. The sum counts characters and serves to reserve room; the
    // appends do not depend on it.
    qsizetype size = m_headline.size() + 2;
    for (const QString& e : m_entries)
        size += e.size() + 2;
    out.reserve(size);
    out += zor::ToWindows1252(m_headline);
    out += "\r\n";
    for (const QString& e : m_entries) {
        out += zor::ToWindows1252(e);
        out += "\r\n";
    }
    return out;
}

bool CTTList::WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    // A new file replaces the old one only when it was written completely, so a
    // failed write leaves the former list in place.
    QSaveFile f(path);
    // Where no temporary file can be created beside the target, QSaveFile opens the target itself.
    f.setDirectWriteFallback(true);
    if (QFileInfo(path).isDir() || !f.open(QIODevice::WriteOnly)) {
        const QFileInfo fi(path);
        // The code is derived from the folder: when it exists the target is taken as not writable,
        // otherwise the path as wrong.
        DisplayLastError(fi.absoluteDir().exists() ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
        return false;
    }
    // commit puts the new file in the old one's place. Without it QSaveFile would discard what was
    // written, as it does after a short write here.
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        DisplayLastError(ERROR_WRITE_FAULT);
        return false;
    }
    return true;
}

bool CTTList::Write(const QString& path)
{
    return WriteFileBytes(path, WriteContent());
}

void CTTList::ThrowIfBadIndex(int index) const
{
    if (index < 0 || index >= m_entries.size())
        throw std::invalid_argument("list index out of range");
}
