#include "exchange/FederationImport.h"

#include "exchange/ImportCommand.h"
#include "exchange/IndivXmlFile.h"

#include "dao/DaoException.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/ErrorDisplay.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "runtime/SystemErrors.h"

#include <QFile>

int CFederationImport::Run(const QString& path)
{
    if (!QFile(path).open(QIODevice::ReadOnly)) {
        DisplayLastError(zor::FileOpenErrorCode(path));
        return 0;
    }
    if (m_pDoc->GetTourneyKind() == TOURNEY_KIND_NONE && !CZorXmlFile(m_pDoc).ReadTourneyKind(path))
        return 0;
    if (m_pDoc->GetTourneyKind() != TOURNEY_KIND_INDIVIDUAL || m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP) {
        zor::ServiceNotBuilt(QStringLiteral("Import einer click-TT-Schnittstellendatei in ein Mannschaftsturnier "
                                            "oder eine mini-Meisterschaft"));
        return 0;
    }
    // Asked before the import holds the write lock.
    const int results = CIndivXmlFile::AskForResults(path);
    if (results < 0)
        return 0;
    CImportCommand command(m_pDoc, m_host);
    const int result = command.Run([this, &path, results](QStringList&) {
        CIndivXmlFile file(m_pDoc);
        file.SetResultsAnswer(results);
        if (!file.ImportFile(path))
            return 0;
        m_pDoc->ExecUpdateAllViews(nullptr, hint::Classes | hint::Competitions | hint::Clubs | hint::Participants |
                                                hint::CompParticipants | hint::Tourney | hint::Configuration);
        return 1;
    });
    // A rolled-back import leaves the document's configuration record behind the file.
    if (!result && m_pDoc->GetTourneySet() && m_pDoc->GetTourneySet()->IsOpen()) {
        try {
            m_pDoc->GetTourneySet()->Requery();
        } catch (CDaoException& e) {
            DisplayDaoException(&e);
        }
    }
    return result;
}
