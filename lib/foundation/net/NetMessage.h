#pragma once
// One line of the channel's message format, built or parsed:
//
//   <command> -<key> <value> -<key> "<value with blanks>" ...
//
// A value that holds a blank or a double quote, or is empty, is written in
// double quotes with every quote inside doubled ("a ""b"" c"); any other value
// is written as it is, so plain values read the same with the older parsers,
// which take a quoted "-file" up to the next quote and every other value up to
// the next blank. Backslashes are never escaped (drive paths stay readable).

#include <QList>
#include <QPair>
#include <QString>

class CNetMessage
{
public:
    explicit CNetMessage(const QString& command = QString());

    // Building: options in the order added.
    CNetMessage& Add(const QString& key, const QString& value);
    CNetMessage& Add(const QString& key, long long value);
    CNetMessage& Add(const QString& key, int value) { return Add(key, static_cast<long long>(value)); }
    // Always in double quotes ("-file", "-idlist"), as the format writes them.
    CNetMessage& AddQuoted(const QString& key, const QString& value);
    // The line without the sender part the channel adds.
    QString Text() const;

    // Parsing a received line: the first word, then pairs of key and value
    // (a key at the end without a value has an empty value).
    static CNetMessage Parse(const QString& line);
    const QString& Command() const { return m_command; }
    bool Has(const QString& key) const;
    // The first value of the key; empty when it is absent.
    QString Value(const QString& key) const;
    // The value as a decimal number: an optional sign and the digits up to the
    // first other character; 0 when there are none.
    long IntValue(const QString& key) const;

    // The value as written: in quotes when it needs them.
    static QString Quote(const QString& value, bool always = false);
    // Reads the value that begins at pos (after blanks), quoted or plain, and
    // moves pos behind it. An unclosed quote runs to the end of the text and
    // clears *complete.
    static QString ReadValue(const QString& text, qsizetype& pos, bool* complete = nullptr);
    // Reads the next word up to a blank (after blanks), moving pos behind it.
    static QString ReadWord(const QString& text, qsizetype& pos);
    // The decimal reading of IntValue.
    static long ToLong(const QString& value);

private:
    QString m_command;
    // Keys with their values; wire is the value as it goes on the wire.
    struct Option
    {
        QString key;
        QString value;
        QString wire;
    };
    QList<Option> m_options;
};
