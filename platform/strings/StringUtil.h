#pragma once
// String behaviours the system's code depends on, kept on QString.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zor {

// Token at or after pos, where runs of delimiter characters count as one and
// leading delimiters are skipped. Advances pos past the token's delimiter; when
// no token is left it returns an empty text and sets pos to -1.
QString Tokenize(const QString& text, const QString& delimiters, int& pos);

// All tokens of text in the same way (no empty tokens).
QStringList TokenizeAll(const QString& text, const QString& delimiters);

// Fields of text where every single delimiter character ends a field, so two
// delimiters in a row give an empty field. A trailing delimiter gives no empty
// last field.
QStringList SplitEveryDelimiter(const QString& text, const QString& delimiters);

// Value of a hexadecimal digit, -1 for any other character.
int HexDigitValue(QChar c);

// '0'..'9' only (QChar::isDigit also takes other scripts' digits).
inline bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A text of one or more digits '0'..'9' and nothing else.
bool AllDigits(const QString& text);

// The leading decimal number of a text as the C library's atol reads it:
// white space, a sign, the digits; 0 when there are none. Clamped to int.
int LeadingNumber(const QString& text);
// The number the digits '0'..'9' at the very start of a text spell: unlike
// LeadingNumber no white space and no sign before them ("-5" and " 5" give 0).
// Clamped to int.
int LeadingDigitsValue(const QString& text);
// The leading decimal number of a text as the C library's atof reads it in the
// "C" locale (a point before the fraction), whatever locale the process runs
// in: white space, a sign, digits, a fraction, an exponent; 0 when there is none.
double LeadingDouble(const QString& text);

// The part of a path after its last "\" or "/" (the whole path without either),
// and the part before it (empty without either). Paths may come from Windows.
QString FileNameOf(const QString& path);
QString FolderOf(const QString& path);

// Two names of one file: the same canonical path, or for a file not yet there
// the same absolute path (case counts: Linux file names do).
bool IsSameFile(const QString& a, const QString& b);

// The text without white space at its end.
QString TrimRight(const QString& text);

// Case-insensitive ordinal comparison (<0, 0, >0), German letters included.
int CompareNoCase(const QString& a, const QString& b);

// Letter case changed character by character, so the length never changes
// ("ß" stays "ß" when upper-cased).
QString MakeLower(const QString& text);
QString MakeUpper(const QString& text);

// Conversion between the 8-bit Windows code page (windows-1252) and Unicode, at
// file boundaries. Characters the code page cannot hold become '?'.
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);

// Text-file helpers: lines are written with CR LF; reading accepts LF or CR LF.
// Files are in windows-1252 unless they start with a UTF-8 byte-order mark.
QString DecodeTextFile(const QByteArray& bytes);
QStringList SplitLines(const QString& text);
bool ReadTextFileLines(const QString& path, QStringList& lines);
bool WriteTextFileLines(const QString& path, const QStringList& lines);

}  // namespace zor
