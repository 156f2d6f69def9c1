#include "exchange/TextLines.h"

#include "strings/StringUtil.h"

#include <QSaveFile>
#include <QStringDecoder>

namespace zor {

namespace {

LinesWrite writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return LinesWrite::OpenFailed;
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return LinesWrite::WriteFailed;
    }
    return LinesWrite::Ok;
}

}  // namespace

LinesWrite WriteWindows1252Lines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += ToWindows1252(line);
        bytes += "\r\n";
    }
    return writeBytes(path, bytes, error);
}

LinesWrite WriteDelimitedLines(const QString& path, const QStringList& lines, QString* error)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // Windows-1252 only when it reads back as written: every letter fits, and
    // the bytes do not happen to be valid UTF-8, which the reading would prefer.
    const QByteArray windows1252 = ToWindows1252(text);
    if (DecodeDelimitedText(windows1252) == text)
        return writeBytes(path, windows1252, error);
    return writeBytes(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), error);
}

QString DecodeDelimitedText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // A windows-1252 text with letters above 127 is hardly ever valid UTF-8 by chance.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return FromWindows1252(bytes);
}

}  // namespace zor
