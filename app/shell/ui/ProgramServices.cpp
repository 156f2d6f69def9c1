/*
 * Fills the one CServices object with the parts that documents call without knowing them: objects,
 * plain functions and a printer setup callback.
 */
#include "shell/ui/ProgramServices.h"

#include "clubs/ImportedPlayerChecks.h"
#include "drawfields/FieldServices.h"
#include "drawfields/ImportedKoField.h"
#include "forms/certs/GraphicCertificateForm.h"
#include "printing/ui/ViewPrinting.h"
#include "progress/SwissRounds.h"

CProgramServices::CProgramServices(CZorApp& app) : m_shell(app)
{
    // These point to members of this object, so it must outlive every user of the services, and it
    // can't be copied.
    m_services.docServices = &m_shell;
    m_services.assistant = &m_assistant;
    m_services.importedTTRCheck = zor::clubs::CheckImportedTTRValues;
    m_services.importedBirthCheck = zor::clubs::CheckImportedBirthDates;
    m_services.importedKoFieldCompletion = zor::drawfields::CompleteImportedKoField;
    m_services.swissRounds = MakeSwitzerFieldRounds;
    zor::forms::RegisterCertificateForms(m_services);
    m_services.viewPrinterSetup = [](QWidget* view, const QList<unsigned>& functions) {
        return zor::printing::CViewPrinting(view, functions).PrinterSetup();
    };
}
