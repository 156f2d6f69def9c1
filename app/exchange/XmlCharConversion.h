#pragma once
// Text of the federation's interface files (UTF-8) and the tournament's names.
// Letters of the Windows Latin-1 range are themselves; every other letter is
// held as a marker (28 to 31) followed by a visible approximation, taken from
// three table files (base, "-C6", "-E1") named by the machine-wide value
// "CvtUtf8ToAsciiFile". The exact UTF-8 of such a letter is kept per person in
// a replacement list ("%c%c;%s%d;%s;": the pair, the key "A" last name, "B"
// first name or "C" club name with the letter's running number, the letter),
// so that an export gives the federation back the names it sent.
//
// Reading validates the UTF-8: a malformed or cut sequence becomes "?" and is
// reported once per object. Writing produces valid UTF-8 only. A table file
// that cannot be read is reported at every lookup while it stays unread.

#include <QByteArray>
#include <QString>

#include <array>

class CXmlCharConversion
{
public:
    // Which table: the base one (lead bytes 196, 197), "-C6" (198 to 202) or "-E1" (225, 226).
    enum class Table { Base, C6, E1 };

    CXmlCharConversion() = default;

    // UTF-8 of a file into the tournament's text. With a key ('A', 'B', 'C')
    // and a list, every letter held as a marker pair gets its record appended.
    QString FromUtf8(const QByteArray& utf8, QChar key = QChar(), QString* replacements = nullptr);
    // The tournament's text into UTF-8. With a key and a list, a marker pair
    // recorded for its running number is written as recorded; other pairs are
    // looked up backwards in the base table (dropped when not found).
    QByteArray ToUtf8(const QString& text, QChar key = QChar(), const QString* replacements = nullptr);

    // The pair a sequence (three bytes, the third 0 for two) stands for in a
    // table; false (31, '?') when not found.
    bool LookupFromUtf8(const std::array<quint8, 3>& sequence, Table table, quint8& first, quint8& second);
    // The sequence of a pair in the base table; false when not found.
    bool LookupToUtf8(quint8 first, quint8 second, quint8& lead, quint8& next);

    // Whether bad UTF-8 was met (and reported) by this object.
    bool MetBadBytes() const { return m_badBytesReported; }
    // The file name of a table: the machine-wide value with the suffix before the last ".".
    static QString TableFile(Table table);

private:
    struct Loaded
    {
        bool read = false;
        QByteArray rows;  // 5-byte rows
    };
    const QByteArray& rows(Table table);
    void reportBadBytes();

    std::array<Loaded, 3> m_tables;
    bool m_badBytesReported = false;
};
