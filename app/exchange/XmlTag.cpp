/*
 * Splits the bytes of one XML tag into its name and attributes, tolerating odd spacing, stray
 * slashes and missing quotes. The constructor scans once from left to right and stores the values
 * already unescaped, so Has and Value only search the stored list. Names are compared byte for
 * byte, so case matters.
 */
#include "exchange/XmlTag.h"

#include <QString>

namespace {

bool isTagSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool endsName(char c)
{
    return isTagSpace(c) || c == '=' || c == '>' || c == '/' || c == '"' || c == '\'';
}

// Takes the text between "&" and ";": "#x41" is read as hexadecimal and gives "A", "#65" as
// decimal gives the same. Zero, surrogates and codes above 0x10FFFF are refused, and out is then
// unchanged.
bool numericEntity(const QByteArray& body, QByteArray& out)
{
    bool ok = false;
    const uint code =
        body.startsWith("#x") || body.startsWith("#X") ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    const char32_t c = code;
    out += QString::fromUcs4(&c, 1).toUtf8();
    return true;
}

}  // namespace

CXmlTag::CXmlTag(const QByteArray& tag)
{
    qsizetype i = 0;
    const qsizetype n = tag.size();
    if (i < n && tag[i] == '<')
        ++i;
    // A slash ends a name, so a closing tag gets an empty one.
    const qsizetype nameStart = i;
    while (i < n && !endsName(tag[i]))
        ++i;
    m_name = tag.mid(nameStart, i - nameStart);
    while (i < n) {
        while (i < n && (isTagSpace(tag[i]) || tag[i] == '/' || tag[i] == '"' || tag[i] == '\''))
            ++i;
        if (i >= n || tag[i] == '>')
            break;
        const qsizetype start = i;
        while (i < n && !endsName(tag[i]))
            ++i;
        const QByteArray name = tag.mid(start, i - start);
        while (i < n && isTagSpace(tag[i]))
            ++i;
        // A word without "=" is not stored, so Has does not report it.
        if (i >= n || tag[i] != '=') {
            if (name.isEmpty())
                ++i;  // a lone "=" or the like: passed over
            continue;
        }
        ++i;
        while (i < n && isTagSpace(tag[i]))
            ++i;
        QByteArray value;
        if (i < n && (tag[i] == '"' || tag[i] == '\'')) {
            const char quote = tag[i++];
            const qsizetype close = tag.indexOf(quote, i);
            // Without a closing quote the value takes the rest of the tag, including any ">", and
            // m_cut records it.
            if (close < 0) {
                m_cut = true;
                value = tag.mid(i);
                i = n;
            } else {
                value = tag.mid(i, close - i);
                i = close + 1;
            }
        } else {
            const qsizetype valueStart = i;
            // A slash does not end an unquoted value: a=1/> gives "1/".
            while (i < n && !isTagSpace(tag[i]) && tag[i] != '>')
                ++i;
            value = tag.mid(valueStart, i - valueStart);
        }
        // A value after "=" with no name before it is read past and dropped.
        if (!name.isEmpty())
            m_attributes.append({name, Unescape(value)});
    }
}

bool CXmlTag::Has(const char* attribute) const
{
    for (const auto& a : m_attributes) {
        if (a.first == attribute)
            return true;
    }
    return false;
}

// Searches from the end, so the last of several equal names wins.
QByteArray CXmlTag::Value(const char* attribute) const
{
    for (qsizetype k = m_attributes.size() - 1; k >= 0; --k) {
        if (m_attributes[k].first == attribute)
            return m_attributes[k].second;
    }
    return {};
}

// Decodes in one pass without rereading its output, so "&amp;lt;" becomes "&lt;" and not "<".
QByteArray CXmlTag::Unescape(const QByteArray& value)
{
    if (!value.contains('&'))
        return value;
    QByteArray out;
    out.reserve(value.size());
    qsizetype i = 0;
    while (i < value.size()) {
        const qsizetype semicolon = value[i] == '&' ? value.indexOf(';', i + 1) : -1;
        // A semicolon more than 12 bytes away is not taken as the end of an entity, and the "&"
        // stays plain text.
        if (semicolon < 0 || semicolon - i > 12) {
            out += value[i++];
            continue;
        }
        const QByteArray body = value.mid(i + 1, semicolon - i - 1);
        if (body == "amp")
            out += '&';
        else if (body == "lt")
            out += '<';
        else if (body == "gt")
            out += '>';
        else if (body == "quot")
            out += '"';
        else if (body == "apos")
            out += '\'';
        else if (!(body.startsWith('#') && numericEntity(body, out))) {
            // For an unknown entity only the "&" is copied here; the rest follows as ordinary
            // text, so it comes out unchanged.
            out += value[i++];
            continue;
        }
        i = semicolon + 1;
    }
    return out;
}
