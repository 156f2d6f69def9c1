#pragma once
#include "ui/UiOnly.h"
// The dialogs of the import command and of the delimited tables, as the
// program's UI port shows them.

#include <QStringList>

namespace zor {
class QtUiPort;
}

namespace exchange {

// Registers the layout dialog ("Excel-Format"), the source chooser and the
// two questions of an import from another tournament file.
void RegisterImportDialogs(zor::QtUiPort& port);

}  // namespace exchange
