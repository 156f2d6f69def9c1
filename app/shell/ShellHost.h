#pragma once
// What the file commands need of the program: opening through the registered
// template, the files open in this instance and the recent-file list. The main
// window's side implements it; tests use a fake.

#include <QString>
#include <QStringList>

class CZorDoc;

class IShellHost
{
public:
    virtual ~IShellHost() = default;
    // Opens through the registered template and hides the start-up picture;
    // null on failure (the opening code has told the user).
    virtual CZorDoc* OpenDocumentFile(const QString& path) = 0;
    // Full paths of the tournament files open in this instance.
    virtual QStringList OpenDocumentPaths() const = 0;
    virtual int RecentFileCount() const = 0;
    virtual QString RecentFile(int index) const = 0;
    virtual void RemoveRecentFile(int index) = 0;
};
