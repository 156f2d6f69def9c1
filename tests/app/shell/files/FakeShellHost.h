#pragma once
// A program for the file commands: which files are open, a recent-file list,
// and the opens it was asked for (each succeeds unless its path is listed in
// failingOpens).

#include "shell/ShellHost.h"

#include <QStringList>

class FakeShellHost : public IShellHost
{
public:
    CZorDoc* OpenDocumentFile(const QString& path) override
    {
        opened << path;
        if (failingOpens.contains(path))
            return nullptr;
        // The commands only test the result against null.
        return reinterpret_cast<CZorDoc*>(&m_marker);
    }
    QStringList OpenDocumentPaths() const override { return openPaths; }
    int RecentFileCount() const override { return int(recent.size()); }
    QString RecentFile(int index) const override { return recent.at(index); }
    void RemoveRecentFile(int index) override { recent.removeAt(index); }

    QStringList openPaths;
    QStringList recent;
    QStringList failingOpens;
    QStringList opened;

private:
    char m_marker = 0;
};
