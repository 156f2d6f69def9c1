/*
 * Decides whether an interface file may be read at all, in two stages: Read limits the size and
 * turns the bytes into UTF-8, and CheckElements walks the tags with a stack of open names without
 * building a tree. ReadWhole joins the two and stops at the first problem. Each stage leaves path,
 * size, encoding or line in the members, and Tell builds its message from them, so it belongs
 * after the check on the same object.
 */
#include "exchange/XmlFileCheck.h"

#include "exchange/XmlTag.h"

#include "foundation/util/ErrorDisplay.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/SystemErrors.h"
#include "stringids/xmlexchange.h"
#include "strings/StringUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// The end of the construct that begins at from ("<!--" ... "-->"), or -1.
qsizetype fileCheckEndOf(const QByteArray& bytes, qsizetype from, const char* close)
{
    const qsizetype at = bytes.indexOf(close, from);
    return at < 0 ? -1 : at + qsizetype(qstrlen(close));
}

// The position after the ">" that ends the tag beginning at from, quotes and
// a declaration's brackets respected; -1 when the file ends first.
qsizetype fileCheckTagEnd(const QByteArray& bytes, qsizetype from)
{
    // Holds the quote character that is open, 0 for none. Only the same character closes it, so a
    // ">" or an apostrophe inside a double-quoted value does not end the tag.
    char quote = 0;
    int brackets = 0;
    for (qsizetype i = from + 1; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            // A DOCTYPE may carry declarations in brackets: in "<!DOCTYPE t [<!ELEMENT a ANY>]>"
            // the first ">" stands at depth 1 and is passed over, the last at depth 0 ends the
            // tag.
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    return -1;
}

bool fileCheckNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

}  // namespace

CXmlFileCheck::Problem CXmlFileCheck::Read(const QString& path, QByteArray& utf8)
{
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return Problem::Unreadable;
    }
    m_size = file.size();
    // Refused on the reported size, before any memory is taken for the content.
    if (m_size > kMaxFileBytes)
        return Problem::TooLarge;
    // As many bytes as the file has, and one more to see it grow while it is read: a
    // buffer of the largest size for every file would cost more than the reading.
    QByteArray bytes = file.read(m_size + 1);
    // The extra byte arrived, so the file has grown. The rest is read up to one byte above the
    // limit, which is enough to tell a file that is too large from one that just fits.
    if (bytes.size() > m_size)
        bytes += file.read(kMaxFileBytes + 1 - bytes.size());
    if (bytes.size() > kMaxFileBytes) {
        m_size = bytes.size();
        return Problem::TooLarge;  // grew while it was read
    }
    // Kept in the member before the conversion, because Tell names it when ToUtf8 refuses it.
    m_encoding = DeclaredEncoding(bytes);
    if (!ToUtf8(bytes, m_encoding, utf8))
        return Problem::UnknownEncoding;
    return Problem::None;
}

// Each round takes the text up to the next "<" and then the construct beginning there. Opening
// tags push their name, closing tags must match the last one pushed, and the document is whole
// when the stack is empty again after a root was seen.
CXmlFileCheck::Problem CXmlFileCheck::CheckElements(const QByteArray& utf8)
{
    QList<QByteArray> open;
    bool rootSeen = false;
    // A UTF-8 byte order mark is stepped over, so it does not count as text.
    qsizetype pos = utf8.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype counted = 0;  // newlines counted up to here
    m_line = 1;
    auto lineAt = [&](qsizetype at) {
        m_line += int(utf8.mid(counted, at - counted).count('\n'));
        counted = at;
    };
    while (pos < utf8.size()) {
        const qsizetype lt = utf8.indexOf('<', pos);
        const qsizetype textEnd = lt < 0 ? utf8.size() : lt;
        qsizetype textStart = pos;
        // Leading white space does not count towards the text limit, so wide indentation or blank
        // lines are no reason to refuse a file.
        while (textStart < textEnd && QChar::isSpace(uchar(utf8[textStart])))
            ++textStart;
        if (textEnd - textStart > kMaxTagBytes) {
            lineAt(textStart);
            return Problem::TagTooLong;
        }
        if (lt < 0)
            break;
        lineAt(lt);
        qsizetype end = -1;
        // Comments, CDATA and processing instructions are ended by their own closing mark, since
        // quotes and ">" mean nothing special inside them.
        if (utf8.mid(lt, 4) == "<!--")
            end = fileCheckEndOf(utf8, lt + 4, "-->");
        else if (utf8.mid(lt, 9) == "<![CDATA[")
            end = fileCheckEndOf(utf8, lt + 9, "]]>");
        else if (utf8.mid(lt, 2) == "<?")
            end = fileCheckEndOf(utf8, lt + 2, "?>");
        else
            end = fileCheckTagEnd(utf8, lt);
        if (end < 0 || end - lt > kMaxTagBytes) {
            // Without an end, the remaining length decides: at most 64 KB left looks like a file
            // cut off inside a tag, more than that is reported as a tag that is too long.
            if (end < 0 && utf8.size() - lt <= kMaxTagBytes)
                return Problem::Incomplete;  // the file ends inside the tag
            return Problem::TagTooLong;
        }
        pos = end;
        const char kind = lt + 1 < utf8.size() ? utf8[lt + 1] : 0;
        if (kind == '!' || kind == '?')
            continue;
        if (kind == '/') {
            // Takes off "</" and ">": "</ab>" is 5 bytes long, so 2 remain for the name. Trimming
            // allows for white space before the ">".
            const QByteArray name = utf8.mid(lt + 2, end - lt - 3).trimmed();
            if (open.isEmpty() || open.last() != name)
                return Problem::Incomplete;  // closes what is not open
            open.removeLast();
            continue;
        }
        qsizetype nameEnd = lt + 1;
        while (nameEnd < end && !fileCheckNameEnd(utf8[nameEnd]))
            ++nameEnd;
        const QByteArray name = utf8.mid(lt + 1, nameEnd - lt - 1);
        if (name.isEmpty() || (rootSeen && open.isEmpty()))
            return Problem::Incomplete;  // a second root: two files run together
        rootSeen = true;
        // A "/" right before the ">" closes the element at once, so it never goes on the stack.
        if (utf8[end - 2] != '/')
            open << name;
    }
    // A file with no element at all also counts as incomplete.
    return rootSeen && open.isEmpty() ? Problem::None : Problem::Incomplete;
}

CXmlFileCheck::Problem CXmlFileCheck::ReadWhole(const QString& path, QByteArray& utf8)
{
    const Problem read = Read(path, utf8);
    return read == Problem::None ? CheckElements(utf8) : read;
}

// Relies on the members of the last check: 41943040 bytes are shown as 40.0 beside the limit of
// 32, both in units of 1024 * 1024.
void CXmlFileCheck::Tell(Problem problem) const
{
    switch (problem) {
    case Problem::TooLarge:
        AfxMessageBox(zor::FormatString(IDS_XML_FILE_TOO_LARGE, QFileInfo(m_path).fileName(),
                                        QString::number(double(m_size) / (1024 * 1024), 'f', 1),
                                        int(kMaxFileBytes / (1024 * 1024))),
                      MB_OK | MB_ICONEXCLAMATION);
        break;
    case Problem::UnknownEncoding:
        AfxMessageBox(zor::FormatString(IDS_XML_UNKNOWN_ENCODING, m_encoding), MB_OK | MB_ICONEXCLAMATION);
        break;
    case Problem::TagTooLong:
        AfxMessageBox(zor::FormatString(IDS_XML_TAG_TOO_LONG, m_line, int(kMaxTagBytes)), MB_OK | MB_ICONEXCLAMATION);
        break;
    case Problem::Incomplete: AfxMessageBox(IDS_XML_BAD_FORMAT, MB_OK | MB_ICONEXCLAMATION); break;
    case Problem::None:
    case Problem::Unreadable:  // told when it was met
        break;
    }
}

QString CXmlFileCheck::DeclaredEncoding(const QByteArray& bytes)
{
    // The byte order marks of UTF-16 come first, as the declaration could not be found bytewise
    // there. ToUtf8 does not take this name, so such a file ends as UnknownEncoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16");
    const QByteArray head = bytes.left(1024).trimmed();
    qsizetype start = head.indexOf("<?xml");
    // The declaration has to stand at the front; the few bytes allowed before it leave room for a
    // UTF-8 byte order mark.
    if (start < 0 || start > 8)
        return {};
    const qsizetype end = head.indexOf("?>", start);
    if (end < 0)
        return {};
    // The "?>" is cut off and a plain ">" put in its place, so that the declaration can be read
    // like a tag with attributes.
    const QByteArray encoding = CXmlTag(head.mid(start, end - start) + '>').Value("encoding");
    QString name;
    for (char c : encoding)
        name += (c > ' ' && c < 127) ? QChar(c) : QChar(u'?');  // shown in the message as it stands
    return name;
}

// No declared encoding means UTF-8, the default of XML, and ASCII is a part of it, so those bytes
// pass unchanged and are not tested for valid UTF-8. On false, utf8 is left as it was.
bool CXmlFileCheck::ToUtf8(const QByteArray& bytes, const QString& encoding, QByteArray& utf8)
{
    const QString e = encoding.toLower();
    if (e.isEmpty() || e == u"utf-8" || e == u"utf8" || e == u"us-ascii" || e == u"ascii") {
        utf8 = bytes;
        return true;
    }
    if (e == u"iso-8859-1" || e == u"iso8859-1" || e == u"iso_8859-1" || e == u"latin1" || e == u"latin-1") {
        utf8 = QString::fromLatin1(bytes).toUtf8();
        return true;
    }
    if (e == u"windows-1252" || e == u"cp1252") {
        utf8 = zor::FromWindows1252(bytes).toUtf8();
        return true;
    }
    return false;
}
