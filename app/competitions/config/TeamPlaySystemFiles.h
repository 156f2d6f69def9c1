#pragma once
// The user's own team play systems as ".tmpls" files in one folder: names
// that may become part of a file name, finding a code's file, drawing a free
// code, saving (with the overwrite question) and deleting.

#include "matchadmin/PlaySystemFile.h"

#include <QString>

namespace zor::compconf {

class CTeamPlaySystemFiles
{
public:
    // folder: the user's local data folder (empty: nothing can be stored).
    explicit CTeamPlaySystemFiles(const QString& folder);
    // On "Settings"/"ZorLocalPath".
    CTeamPlaySystemFiles();

    const QString& Folder() const { return m_folder; }

    // A name may become part of a file name: not empty, no separators, no
    // "..", no control characters and no ";" (the file's field separator).
    static bool IsValidName(const QString& name);

    // The name of the code's file ("%3d_*.tmpls", the first in name order);
    // empty when the code has none.
    QString FileOfCode(int code) const;
    // The file a save of code writes: the code's existing file, whatever
    // letter case its name has, else "%3d_<name>.tmpls".
    QString TargetFile(int code, const QString& name) const;

    // A code from 100 to 999 that no file uses, drawn with the system's
    // 15-bit random numbers among the free codes; -1 when none is left.
    int DrawCode() const;

    enum class SaveResult { Saved, Refused, Kept };
    // Saves data under code (a code below 100 draws a new one); a file that
    // exists is overwritten only after the question when ask is set (Kept:
    // the user said no). Refused after a message: no folder, a bad name, no
    // free code, or the file could not be written. code receives the code used.
    SaveResult Save(int& code, const PlaySystemFileData& data, bool ask) const;

    // Deletes the code's file; false when there was none or it stays.
    bool Remove(int code) const;

private:
    QString m_folder;
};

}  // namespace zor::compconf
