#pragma once
// Which file type of a file dialog's filter the user chose: the import and the
// export go by the type chosen in the dialog, not by the chosen file's name.
// The program's port tells it (QtUiPort); a test hands in a part of its own
// (ProgramPart<IFileTypeChoice>) that answers as scripted.

#include "port/UiPort.h"

namespace zor {

class IFileTypeChoice
{
public:
    virtual ~IFileTypeChoice() = default;
    // The type the next file dialog shows first (1 for the filter's first).
    virtual void ShowFirst(int type) = 0;
    // The type chosen in the last file dialog that ended with a file.
    virtual int Chosen() const = 0;
};

// The port's file dialog showing the type first first; type receives the type
// chosen (first when nothing can tell). False when cancelled, as GetFileName.
bool GetFileNameOfType(const FileDialogRequest& request, int first, QString& path, int& type, unsigned& error);

}  // namespace zor
