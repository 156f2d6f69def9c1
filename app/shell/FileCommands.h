#pragma once
// The application's file commands: new (a copy of the template), open, copy,
// rename, merge and the recent files, with the file-type check that guards
// every way of opening. File dialogs and messages go through the UI port; the
// program is reached through IShellHost.

#include <QString>

class IShellHost;

class CFileCommands
{
public:
    // Commands of the recent files: the first and the last of the range.
    static constexpr unsigned kFirstRecentFile = 57616;
    static constexpr unsigned kLastRecentFile = 57631;

    explicit CFileCommands(IShellHost& host);
    CFileCommands(const CFileCommands&) = delete;
    CFileCommands& operator=(const CFileCommands&) = delete;

    // "zorx" always, "zor" and "zorm" when allowOld (case ignored); anything
    // else shows 16980 with the extension as written and gives false.
    static bool CheckFileExtension(const QString& path, bool allowOld);
    static QString GetOpenFileFilter();

    void OnFileNew();
    void OnFileOpen();
    void OnFileCopy();
    void OnFileRename();
    void OnFileMerge();
    // Opens recent file commandId - 57616; a refused type or a failed open
    // drops the entry. False only for a command outside the list.
    bool OnOpenRecentFile(unsigned commandId);

    // The start folder of every file dialog; the caller reads it from and
    // writes it to "Settings"/"ZorDefPath".
    const QString& GetDefaultFolder() const { return m_defaultFolder; }
    void SetDefaultFolder(const QString& folder) { m_defaultFolder = folder; }
    // Set by merge, cleared by every other opening command; the document reads it.
    bool IsMergeMode() const { return m_merge; }
    void SetMergeMode(bool merge) { m_merge = merge; }

    // Whether path names a file open in this instance (canonical paths; the
    // absolute path for a file that does not exist).
    bool IsOpenHere(const QString& path) const;

private:
    // A file dialog; false when cancelled (a dialog error is shown). On OK the
    // default folder follows the chosen file.
    bool askFile(bool open, const QString& title, unsigned filterId, const QString& fileName, QString& path);
    // Copy and rename: the two dialogs and the checks; false when the command ends.
    bool askSourceAndTarget(unsigned sourceTitle, unsigned targetTitle, bool sourceMayBeOpen, QString& source,
                            QString& target);
    bool refuseOpenFile(const QString& path) const;
    // A file another program or window holds open (zor::dao::IsFileHeldElsewhere; windows here are the open documents):
    // said, true.
    static bool refuseHeldFile(const QString& path);

    IShellHost& m_host;
    QString m_defaultFolder;
    bool m_merge = false;
};
