/*
 * Builds the text of an update message and reads it back on the receiving side. Construct writes
 * the options and Parse walks them pair by pair, both relying on CNetMessage for the quoting.
 * SameFileName compares only the last part of two paths. No state is kept between calls.
 */
#include "foundation/net/UpdateCommand.h"

#include "foundation/net/NetMessage.h"
#include "strings/StringUtil.h"

#include <QStringList>

#include <limits>

namespace {

long ReadHex(const QString& value)
{
    qsizetype i = 0;
    if (value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        i = 2;
    qint64 result = 0;
    for (; i < value.size(); ++i) {
        const int digit = zor::HexDigitValue(value[i]);
        if (digit < 0)
            break;
        result = result * 16 + digit;
        // Tested after each digit, so result cannot overflow however long the text is: 80000000
        // already returns 7FFFFFFF.
        if (result > std::numeric_limits<qint32>::max())
            return std::numeric_limits<qint32>::max();
    }
    return long(result);
}

}  // namespace

QString CUpdateCommand::Construct(const QString& path, long hint, bool withNames, long name, long subname)
{
    const QString hex = QStringLiteral("%1").arg(quint32(hint), 8, 16, QLatin1Char('0'));
    // Both arguments go in with one arg call, so a "%2" inside the path is not taken for the
    // hint's place.
    QString text = QStringLiteral("Update -file %1 -hint %2").arg(CNetMessage::Quote(path, true), hex);
    if (withNames) {
        text += QStringLiteral(" -name %1").arg(name);
        if (subname != 0)
            text += QStringLiteral(" -subname %1").arg(subname);
    }
    return text;
}

CUpdateCommand::Parsed CUpdateCommand::Parse(const QString& text)
{
    Parsed p;
    qsizetype pos = 0;
    CNetMessage::ReadWord(text, pos);  // the command word
    while (true) {
        const QString key = CNetMessage::ReadWord(text, pos);
        if (key.isEmpty())
            break;
        bool complete = true;
        const QString value = CNetMessage::ReadValue(text, pos, &complete);
        if (!complete)
            break;  // an unclosed quote: nothing after it can be read
        // The value of an unlisted option such as -msgnum has been read as well, which keeps keys
        // and values in step.
        if (key == QLatin1String("-file"))
            p.file = value;
        else if (key == QLatin1String("-hint"))
            p.hint = ReadHex(value);
        else if (key == QLatin1String("-name"))
            p.name = CNetMessage::ToLong(value);
        else if (key == QLatin1String("-subname"))
            p.subname = CNetMessage::ToLong(value);
    }
    return p;
}

QString CUpdateCommand::FileNameOf(const QString& path)
{
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return at < 0 ? QString() : path.mid(at + 1);
}

bool CUpdateCommand::SameFileName(const QString& path, const QString& openPath)
{
    const QString name = FileNameOf(path);
    // Without the empty test, two paths that have no separator would count as the same file.
    return !name.isEmpty() && name == FileNameOf(openPath);
}
