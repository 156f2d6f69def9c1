#pragma once
// The text variables of a certificate or receipt line: pairs of a name (with
// its leading '$'; a name ending in '(' takes a list argument) and the value
// the view puts in its place. The first entry whose name starts the rest of
// the text wins, so a table lists a longer name before every name that is its
// prefix ("$Ort+Datum" before "$Ort").

#include <QList>
#include <QString>

namespace graphics {

struct TextVar
{
    QString name;
    QString value;
};

class CTextVarTable
{
public:
    // Certificates use 37 variables, receipts 22.
    static constexpr int kMaxEntries = 37;

    void Add(const QString& name, const QString& value) { m_entries.append(TextVar{name, value}); }
    const QList<TextVar>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.isEmpty(); }

    // The text with every variable replaced; a '$' that starts no name
    // stays as typed. For "$Name(a; b, c)" a number m in the value selects
    // item m of the list (split at ';' and ',', trimmed); past the end, a
    // negative number or an empty value give nothing; without ')' the value
    // goes in unchanged and the rest follows.
    QString Parse(const QString& text) const;

private:
    QList<TextVar> m_entries;
};

}  // namespace graphics
