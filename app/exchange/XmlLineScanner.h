#pragma once
// Walks an interface file tag by tag the way the federation's files are laid
// out: every line trimmed, lines that do not begin with "<" passed over (a
// byte-order mark, blank lines, text), and a tag spread over several lines
// joined with line feeds until it ends with ">".

#include <QByteArray>

class CXmlLineScanner
{
public:
    explicit CXmlLineScanner(const QByteArray& bytes);

    // The next tag; false at the end of the file.
    bool Next(QByteArray& tag);
    // The file line the last tag began on (from 1).
    int LineNumber() const { return m_tagLine; }

    // Whether the tag is a start tag of the element that has attributes:
    // "<name" followed by white space (a blank, or the line break of a tag
    // spread over lines), so "tournament" is not "tournament-location".
    static bool IsElement(const QByteArray& tag, const char* name);

private:
    bool nextLine(QByteArray& line);

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    int m_line = 0;
    int m_tagLine = 0;
};
