#pragma once
// Working copies of a tournament file in the system's temporary folder (an
// import's plan, an older source file brought up to date) live in a folder of
// their own named for the program and its process, "zor-copy-<pid>-XXXXXX",
// which goes with its owner. A program killed meanwhile leaves its folder
// behind; the next start removes every such folder whose process no longer
// runs, and leaves those of running instances alone.

#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace zor::dao {

// A fresh, empty folder for a working copy, removed with the object.
class CTempCopyFolder
{
public:
    CTempCopyFolder();
    CTempCopyFolder(const CTempCopyFolder&) = delete;
    CTempCopyFolder& operator=(const CTempCopyFolder&) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Whether a process of this id runs on this computer.
using ProcessRunning = std::function<bool(qint64 pid)>;

// Removes the copy folders in folder whose process no longer runs; returns how
// many went.
int RemoveStaleTempCopies(const ProcessRunning& running, const QString& folder);
// The same in the system's temporary folder.
int RemoveStaleTempCopies(const ProcessRunning& running);

}  // namespace zor::dao
