#pragma once
// One line of an interface file being written: the start of the tag, then
// every attribute as a blank, its name, "=" and its value in double quotes.
// Values are escaped for XML ("&", "<", ">" and the double quote) and
// converted to UTF-8; a name attribute may carry its replacement key.

#include <QByteArray>
#include <QString>

class CXmlCharConversion;

class CXmlLineBuilder
{
public:
    CXmlLineBuilder(CXmlCharConversion& conversion, const char* start);

    CXmlLineBuilder& Add(const char* name, const QString& value, QChar key = QChar(),
                         const QString* replacements = nullptr);
    // Bytes as they are (a closing "/>", a line end).
    CXmlLineBuilder& Append(const char* text);
    const QByteArray& Line() const { return m_line; }

    static QString Escape(const QString& value);

private:
    CXmlCharConversion& m_conversion;
    QByteArray m_line;
};
