#include "exchange/TextLines.h"

#include "strings/StringUtil.h"

#include <QSaveFile>

namespace zor {

LinesWrite WriteWindows1252Lines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += ToWindows1252(line);
        bytes += "\r\n";
    }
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

}  // namespace zor
