/*
 * Builds the line in one byte array; Add and Append return the builder itself, so calls can be
 * chained in the order of the output.
 */
#include "exchange/XmlLineBuilder.h"

#include "exchange/XmlCharConversion.h"

CXmlLineBuilder::CXmlLineBuilder(CXmlCharConversion& conversion, const char* start)
    : m_conversion(conversion), m_line(start)
{}

CXmlLineBuilder& CXmlLineBuilder::Add(const char* name, const QString& value, QChar key, const QString* replacements)
{
    m_line += ' ';
    m_line += name;
    m_line += "=\"";
    // Only the value is escaped; name goes out as given and must already be valid.
    m_line += m_conversion.ToUtf8(Escape(value), key, replacements);
    m_line += '"';
    return *this;
}

CXmlLineBuilder& CXmlLineBuilder::Append(const char* text)
{
    m_line += text;
    return *this;
}

// One pass over the source leaves inserted entities alone: "R&D" becomes "R&amp;D".
QString CXmlLineBuilder::Escape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (c == u'"')
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}
