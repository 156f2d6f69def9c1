#include "foundation/net/UpdateCommand.h"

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
        if (result > std::numeric_limits<qint32>::max())
            return std::numeric_limits<qint32>::max();
    }
    return long(result);
}

long ReadDecimal(const QString& value)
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
        if (result > std::numeric_limits<qint32>::max()) {
            result = std::numeric_limits<qint32>::max();
            break;
        }
    }
    return long(negative ? -result : result);
}

}  // namespace

QString CUpdateCommand::Construct(const QString& path, long hint, bool withNames, long name, long subname)
{
    QString text = QStringLiteral("Update -file \"%1\" -hint %2")
                       .arg(path)
                       .arg(quint32(hint), 8, 16, QLatin1Char('0'));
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
    const qsizetype n = text.size();
    qsizetype pos = 0;
    auto token = [&] {
        while (pos < n && text[pos] == QLatin1Char(' '))
            ++pos;
        const qsizetype start = pos;
        while (pos < n && text[pos] != QLatin1Char(' '))
            ++pos;
        return text.mid(start, pos - start);
    };
    token();  // the command word
    while (true) {
        const QString key = token();
        if (key.isEmpty())
            break;
        if (key == QLatin1String("-file")) {
            const qsizetype open = text.indexOf(QLatin1Char('"'), pos);
            if (open < 0)
                break;
            const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
            if (close < 0)
                break;
            p.file = text.mid(open + 1, close - open - 1);
            pos = close + 1;
            continue;
        }
        const QString value = token();
        if (key == QLatin1String("-hint"))
            p.hint = ReadHex(value);
        else if (key == QLatin1String("-name"))
            p.name = ReadDecimal(value);
        else if (key == QLatin1String("-subname"))
            p.subname = ReadDecimal(value);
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
    return !name.isEmpty() && name == FileNameOf(openPath);
}
