/*
 * Runs the port's file dialog with a preselected type, taking the type choice from a part of the
 * program or else from the port itself.
 */
#include "port/FileTypeChoice.h"

#include "runtime/Program.h"

namespace zor {

bool GetFileNameOfType(const FileDialogRequest& request, int first, QString& path, int& type, unsigned& error)
{
    IFileTypeChoice* choice = CProgram::Current().Find<IFileTypeChoice>();
    if (!choice)
        choice = dynamic_cast<IFileTypeChoice*>(&UiPort());
    if (choice)
        choice->ShowFirst(first);
    const bool chosen = UiPort().GetFileName(request, path, error);
    // After a cancel Chosen() would still tell of an earlier dialog, so type falls back to first.
    type = chosen && choice ? choice->Chosen() : first;
    return chosen;
}

}  // namespace zor
