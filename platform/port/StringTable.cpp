/*
 * Reads the string table's text form in two ways. ParseStringTable works on a QString, hands each
 * good line to a callback and reports the first bad one. ReadStringTables takes the files' raw
 * bytes, has addTableLines gather them into one hash in the order given, and returns the texts
 * sorted by id. The line syntax is written out in both paths, so a change to it has to be made
 * twice. StringTableFiles gives the embedded files in the order that decides which duplicate id
 * wins.
 */
#include "port/StringTable.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QResource>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace zor {

// A malformed line is left out and parsing goes on, so add still receives the good lines after it.
// Duplicate ids are passed on each time they occur.
int ParseStringTable(const QString& content, void (*add)(unsigned, const QString&, const QString&, void*), void* ctx)
{
    const QStringList lines = content.split(QLatin1Char('\n'));
    int firstBad = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('#')))
            continue;
        int pos = 0;
        while (pos < line.size() && line.at(pos).isDigit())
            ++pos;
        bool ok = pos > 0;
        // Fails for a line without leading digits and for an id that does not fit an unsigned.
        const unsigned id = line.left(pos).toUInt(&ok);
        // Moves pos past white space and tells whether there was any, since id, name and text must
        // be separated.
        const auto skipSpace = [&] {
            const int start = pos;
            while (pos < line.size() && line.at(pos).isSpace())
                ++pos;
            return pos > start;
        };
        ok = ok && skipSpace();
        // The name: a C identifier, for the generated constant.
        const int nameStart = pos;
        while (ok && pos < line.size() &&
               (line.at(pos) == QLatin1Char('_') || (line.at(pos).isLetterOrNumber() && line.at(pos).unicode() < 128)))
            ++pos;
        const QString name = line.mid(nameStart, pos - nameStart);
        ok = ok && !name.isEmpty() && !name.at(0).isDigit() && skipSpace();
        // A single quote character would pass as both the opening and the closing one; the length
        // check demands two.
        if (!ok || pos >= line.size() || line.at(pos) != QLatin1Char('"') || !line.endsWith(QLatin1Char('"')) ||
            line.size() - pos < 2) {
            if (!firstBad)
                firstBad = n + 1;
            continue;
        }
        // Inside the quotes: "" is a quote, \n \t \\ are escapes, as in resource scripts.
        const QString body = line.mid(pos + 1, line.size() - pos - 2);
        QString text;
        for (int i = 0; i < body.size(); ++i) {
            const QChar c = body.at(i);
            if (c == QLatin1Char('"') && i + 1 < body.size() && body.at(i + 1) == QLatin1Char('"')) {
                text += c;
                ++i;
            } else if (c == QLatin1Char('\\') && i + 1 < body.size()) {
                const QChar e = body.at(++i);
                text += e == QLatin1Char('n') ? QChar(u'\n') : e == QLatin1Char('t') ? QChar(u'\t') : e;
            } else {
                text += c;
            }
        }
        add(id, name, text, ctx);
    }
    return firstBad;
}

QStringList StringTableFiles()
{
    QStringList files{QStringLiteral(":/res/strings.txt")};
    const QDir parts(QStringLiteral(":/res/strings"));
    // Sorting by name keeps the order fixed, and with it the file that wins when two define the
    // same id.
    for (const QString& name : parts.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        files << parts.filePath(name);
    return files;
}

namespace {

// Matches ASCII only, so trimming never cuts into the bytes of a multi-byte UTF-8 character.
bool stAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The table's lines read as ParseStringTable reads them, over the file's UTF-8 bytes (quotes,
// backslashes, digits and names are ASCII, so no byte of another character is taken for one).
// Reading the whole text as one string, splitting it into lines and building every name took
// 4 % of the program's start.
void addTableLines(const QByteArray& utf8, QHash<unsigned, QString>& h)
{
    const char* p = utf8.constData();
    const qsizetype n = utf8.size();
    QByteArray unescaped;
    // With <= an empty text or one ending in a newline yields a last empty line, which is skipped;
    // next then lies past n and ends the loop.
    for (qsizetype lineStart = 0; lineStart <= n;) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < n && p[lineEnd] != '\n')
            ++lineEnd;
        const qsizetype next = lineEnd + 1;
        qsizetype b = lineStart;
        qsizetype e = lineEnd;
        while (b < e && stAsciiSpace(p[b]))
            ++b;
        while (e > b && stAsciiSpace(p[e - 1]))
            --e;
        // Set before the checks below, so that every continue goes on to the next line.
        lineStart = next;
        if (b == e || p[b] == '#' || (e - b >= 2 && p[b] == '/' && p[b + 1] == '/'))
            continue;
        qsizetype pos = b;
        quint64 id = 0;
        // Stopping after 11 digits keeps the 64-bit id from overflowing; a further digit or a
        // value above 4294967295 rejects the line below.
        while (pos < e && p[pos] >= '0' && p[pos] <= '9' && pos - b < 11)
            id = id * 10 + quint64(p[pos++] - '0');
        if (pos == b || (pos < e && p[pos] >= '0' && p[pos] <= '9') || id > 0xFFFFFFFFu)
            continue;
        const qsizetype afterId = pos;
        while (pos < e && stAsciiSpace(p[pos]))
            ++pos;
        if (pos == afterId)
            continue;
        const qsizetype nameStart = pos;
        while (pos < e && (p[pos] == '_' || (p[pos] >= '0' && p[pos] <= '9') || (p[pos] >= 'A' && p[pos] <= 'Z') ||
                           (p[pos] >= 'a' && p[pos] <= 'z')))
            ++pos;
        if (pos == nameStart || (p[nameStart] >= '0' && p[nameStart] <= '9'))
            continue;
        const qsizetype afterName = pos;
        while (pos < e && stAsciiSpace(p[pos]))
            ++pos;
        if (pos == afterName || pos >= e || p[pos] != '"' || p[e - 1] != '"' || e - pos < 2)
            continue;
        const char* body = p + pos + 1;
        const qsizetype size = e - pos - 2;
        // Texts without quotes or backslashes are converted straight from the file's bytes, with
        // no copy into unescaped.
        if (!std::memchr(body, '"', size_t(size)) && !std::memchr(body, '\\', size_t(size))) {
            // insert replaces an existing entry, which makes the later line of an id win.
            h.insert(unsigned(id), QString::fromUtf8(body, size));
            continue;
        }
        // Inside the quotes: "" is a quote, \n \t \\ are escapes.
        unescaped.clear();
        for (qsizetype i = 0; i < size; ++i) {
            const char c = body[i];
            if (c == '"' && i + 1 < size && body[i + 1] == '"') {
                unescaped += c;
                ++i;
            } else if (c == '\\' && i + 1 < size) {
                // This may be the first byte of a multi-byte character; it is copied as it is and
                // its other bytes follow in the next rounds, so the character stays whole.
                const char x = body[++i];
                unescaped += x == 'n' ? '\n' : x == 't' ? '\t' : x;
            } else {
                unescaped += c;
            }
        }
        h.insert(unsigned(id), QString::fromUtf8(unescaped));
    }
}

}  // namespace

QList<QPair<unsigned, QString>> ReadStringTables(const QList<QByteArray>& files)
{
    QHash<unsigned, QString> h;
    for (const QByteArray& utf8 : files)
        addTableLines(utf8, h);
    QList<QPair<unsigned, QString>> texts;
    texts.reserve(h.size());
    for (auto it = h.constBegin(); it != h.constEnd(); ++it)
        texts.append({it.key(), it.value()});
    // QHash iterates in no defined order; sorting by the unique ids makes the result the same for
    // the same input.
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return texts;
}

}  // namespace zor
