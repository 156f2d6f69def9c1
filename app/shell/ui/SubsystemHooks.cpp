/*
 * Connects list views, the assistant's commands and the document exchange with the functions that
 * serve them, by storing callbacks and one object in their hooks.
 */
#include "shell/ui/SubsystemHooks.h"

#include "assistant/AssistantCommands.h"
#include "clubs/ImportedPlayerChecks.h"
#include "document/DocExchangeHost.h"
#include "drawfields/ImportedKoField.h"
#include "kit/ui/ViewPrinterSetup.h"
#include "printing/ui/ViewPrinting.h"

void InstallSubsystemHooks()
{
    zor::kit::SetViewPrinterSetup([](QWidget* view, const QList<unsigned>& functions) {
        return zor::printing::CViewPrinting(view, functions).PrinterSetup();
    });
    // Static because Install gets only its address: the object has to outlive this function.
    static assistant::CAssistantCommands assistantCommands;
    IAssistantCommands::Install(&assistantCommands);
    CDocExchangeHost::InstallImportedPlayerChecks(zor::clubs::CheckImportedTTRValues,
                                                  zor::clubs::CheckImportedBirthDates);
    CDocExchangeHost::InstallImportedKoFieldCompletion(zor::drawfields::CompleteImportedKoField);
}
