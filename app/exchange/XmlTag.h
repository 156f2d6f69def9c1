#pragma once
// One tag of an interface file cut into its attributes: name, "=" and the
// value in double quotes (single quotes and white space of every kind taken
// too). Values come back with the XML entities replaced ("&amp;" is "&"),
// still as the file's UTF-8 bytes; the caller converts them.

#include <QByteArray>
#include <QList>
#include <QPair>

class CXmlTag
{
public:
    explicit CXmlTag(const QByteArray& tag);

    // The element's name ("tournament" for "<tournament ...>"), empty for none.
    const QByteArray& Name() const { return m_name; }
    bool Has(const char* attribute) const;
    // The value of the attribute (the last one of that name); empty when absent.
    QByteArray Value(const char* attribute) const;
    const QList<QPair<QByteArray, QByteArray>>& Attributes() const { return m_attributes; }
    // Whether a value's closing quote was missing.
    bool IsCut() const { return m_cut; }

    // The file's entities replaced: the five named ones and numeric ones
    // ("&#252;", "&#xFC;") as UTF-8; anything else stays as written.
    static QByteArray Unescape(const QByteArray& value);

private:
    QByteArray m_name;
    QList<QPair<QByteArray, QByteArray>> m_attributes;
    bool m_cut = false;
};
