/*
 * Writes the bytes through QSaveFile; a failed open, short write or failed commit shows one system
 * error and returns false.
 */
#include "exchange/ExportFileWrite.h"

#include "foundation/util/ErrorDisplay.h"
#include "runtime/SystemErrors.h"

#include <QSaveFile>

#include <cerrno>

namespace zor {

bool WriteExportFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const unsigned long error = zor::FileOpenErrorCode(path);
        file.cancelWriting();
        // Code 0 would name no error, so EIO replaces it.
        DisplayLastError(error ? error : zor::SystemErrorFromErrno(EIO));
        return false;
    }
    return true;
}

}  // namespace zor
