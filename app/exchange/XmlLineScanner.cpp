/*
 * Cuts the bytes into trimmed lines and hands out one joined tag per call, moving forward only.
 */
#include "exchange/XmlLineScanner.h"

CXmlLineScanner::CXmlLineScanner(const QByteArray& bytes) : m_bytes(bytes)
{
    if (m_bytes.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

bool CXmlLineScanner::nextLine(QByteArray& line)
{
    if (m_pos >= m_bytes.size())
        return false;
    qsizetype end = m_bytes.indexOf('\n', m_pos);
    if (end < 0)
        end = m_bytes.size();
    line = m_bytes.mid(m_pos, end - m_pos).trimmed();
    m_pos = end + 1;
    ++m_line;
    return true;
}

bool CXmlLineScanner::Next(QByteArray& tag)
{
    QByteArray line;
    while (nextLine(line)) {
        if (!line.startsWith('<'))
            continue;
        // Noted before the continuation lines are read, which advance m_line further.
        m_tagLine = m_line;
        tag = line;
        QByteArray more;
        // At the end of the bytes an unfinished tag is returned as it stands.
        while (!tag.endsWith('>') && nextLine(more)) {
            tag += '\n';
            tag += more;
        }
        return true;
    }
    return false;
}

bool CXmlLineScanner::IsElement(const QByteArray& tag, const char* name)
{
    const qsizetype length = qstrlen(name);
    // The two extra characters are "<" and the one after the name, so next can be read.
    if (tag.size() < length + 2 || tag[0] != '<' || !tag.mid(1).startsWith(name))
        return false;
    const char next = tag[length + 1];
    return next == ' ' || next == '\t' || next == '\n' || next == '\r';
}
