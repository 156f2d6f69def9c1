/*
 * Hands the registry a callback that registers the merge dialog, the split dialogs and the
 * configuration assistant on the port it receives.
 */
#include "assistant/ui/AssistantRegistration.h"

#include "assistant/ui/ClassSplitDlg.h"
#include "assistant/ui/ConfigAssDlg.h"
#include "assistant/ui/PutTogetherDlg.h"

#include "ui/UiRegistry.h"

namespace assistant {

void RegisterUi(CUiRegistry& registry)
{
    registry.AddDialogs([](zor::QtUiPort& port) {
        RegisterPutTogetherDialog(port);
        RegisterSplitDialogs(port);
        RegisterConfigAssistant(port);
    });
}

}  // namespace assistant
