#pragma once
#include "ui/UiOnly.h"
// The file dialogs of the list editors: they start in the program's
// remembered folder ("Settings"/"ZorDefPath") and remember the folder of the
// chosen file. Several files may be chosen in one open dialog; a port other
// than the program's own (a test's) answers them as one path per line.

#include "port/UiPort.h"

#include <QStringList>

namespace zor::clubs {

// The chosen paths; empty when cancelled. A failure of the dialog itself is
// shown with its error code. startFilter (from 1) is the filter of
// request.filter the program's dialog starts with; 0 the first.
QStringList ChooseListFiles(FileDialogRequest request, bool several, int startFilter = 0);

}  // namespace zor::clubs
