/*
 * Builds and parses the channel's message lines. Each option is held both as its plain value and
 * in its wire form, so that Text only joins the pieces while Value returns the text without
 * quotes. Parse reads a command word and then key and value in turn, using ReadWord and ReadValue,
 * which share one position that moves through the line.
 */
#include "foundation/net/NetMessage.h"

#include <limits>

namespace {

constexpr QChar kBlank = QLatin1Char(' ');
constexpr QChar kQuote = QLatin1Char('"');

void SkipBlanks(const QString& text, qsizetype& pos)
{
    while (pos < text.size() && text[pos] == kBlank)
        ++pos;
}

}  // namespace

CNetMessage::CNetMessage(const QString& command) : m_command(command)
{}

CNetMessage& CNetMessage::Add(const QString& key, const QString& value)
{
    // Keys are not checked for duplicates: Text writes each of them, while Value finds the first.
    m_options.append({key, value, Quote(value)});
    return *this;
}

CNetMessage& CNetMessage::Add(const QString& key, long long value)
{
    const QString text = QString::number(value);
    m_options.append({key, text, text});
    return *this;
}

CNetMessage& CNetMessage::AddQuoted(const QString& key, const QString& value)
{
    m_options.append({key, value, Quote(value, true)});
    return *this;
}

QString CNetMessage::Text() const
{
    QString text = m_command;
    for (const Option& o : m_options) {
        text += kBlank;
        text += o.key;
        text += kBlank;
        text += o.wire;
    }
    return text;
}

QString CNetMessage::Quote(const QString& value, bool always)
{
    // An empty value needs its quotes, since otherwise the reader would take the next key as the
    // value.
    const bool needed = value.isEmpty() || value.contains(kBlank) || value.contains(kQuote);
    if (!always && !needed)
        return value;
    QString quoted = value;
    quoted.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + quoted + kQuote;
}

QString CNetMessage::ReadWord(const QString& text, qsizetype& pos)
{
    SkipBlanks(text, pos);
    const qsizetype start = pos;
    while (pos < text.size() && text[pos] != kBlank)
        ++pos;
    return text.mid(start, pos - start);
}

// A plain value ends at the next blank. In a quoted one a doubled quote stands for one quote
// character, and a single quote ends the value.
QString CNetMessage::ReadValue(const QString& text, qsizetype& pos, bool* complete)
{
    if (complete)
        *complete = true;
    SkipBlanks(text, pos);
    if (pos >= text.size() || text[pos] != kQuote)
        return ReadWord(text, pos);
    QString value;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == kQuote) {
            if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
                value += kQuote;
                pos += 2;
                continue;
            }
            ++pos;
            return value;
        }
        value += text[pos++];
    }
    if (complete)
        *complete = false;
    return value;
}

CNetMessage CNetMessage::Parse(const QString& line)
{
    CNetMessage message;
    qsizetype pos = 0;
    message.m_command = ReadWord(line, pos);
    while (true) {
        const QString key = ReadWord(line, pos);
        // ReadWord skips blanks first, so an empty key means the end of the line.
        if (key.isEmpty())
            break;
        const qsizetype start = pos;
        const QString value = ReadValue(line, pos);
        // The wire form is cut from the line as received, so Text gives the value back with its
        // original quoting.
        message.m_options.append({key, value, line.mid(start, pos - start).trimmed()});
    }
    return message;
}

bool CNetMessage::Has(const QString& key) const
{
    for (const Option& o : m_options) {
        if (o.key == key)
            return true;
    }
    return false;
}

QString CNetMessage::Value(const QString& key) const
{
    for (const Option& o : m_options) {
        if (o.key == key)
            return o.value;
    }
    return QString();
}

long CNetMessage::IntValue(const QString& key) const
{
    return ToLong(Value(key));
}

// Stops at the first character that is not a digit: "12;5" gives 12, "-7x" gives -7.
long CNetMessage::ToLong(const QString& value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+'))) {
        negative = value[i] == QLatin1Char('-');
        ++i;
    }
    qint64 result = 0;
    for (; i < value.size() && value[i] >= QLatin1Char('0') && value[i] <= QLatin1Char('9'); ++i) {
        result = result * 10 + (value[i].unicode() - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow: "2147483648" gives
        // 2147483647, and a minus sign turns that into -2147483647.
        if (result > std::numeric_limits<qint32>::max()) {
            result = std::numeric_limits<qint32>::max();
            break;
        }
    }
    return long(negative ? -result : result);
}
