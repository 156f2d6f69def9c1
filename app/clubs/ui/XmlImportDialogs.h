#pragma once
#include "ui/UiOnly.h"
// The dialogs of the import of a federation interface file, as the
// program's UI port shows them: the options (261), the competition chooser
// (335), the similar competitions (269), the offer to check the created
// competitions (353), the configuration of a created competition and the new
// players of running competitions (270).

namespace zor {
class QtUiPort;
}

namespace zor::exchange {

void RegisterXmlImportDialogs(zor::QtUiPort& port);

}  // namespace zor::exchange
