#pragma once
#include "ui/UiOnly.h"
// The colour and font choosers behind ColourChoiceRequest and
// FontChoiceRequest (kit/ChooserRequests.h): Qt's own dialogs, never the
// desktop's, so they look and answer alike everywhere.

namespace zor {
class QtUiPort;
}

namespace zor::shell {

void RegisterChooserDialogs(QtUiPort& port);

}  // namespace zor::shell
