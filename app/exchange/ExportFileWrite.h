#pragma once
// An interface file written whole: into a temporary file beside the target,
// renamed over it only when every byte is written, so a failed export leaves
// an existing file as it was.

#include <QByteArray>
#include <QString>

namespace zor {

// False (the system's error text shown) when the file could not be written.
bool WriteExportFile(const QString& path, const QByteArray& bytes);

}  // namespace zor
