#include "exchange/TwoPassXmlFile.h"

#include "exchange/ExchangePlayerRows.h"
#include "exchange/NewNotImpPlayersRequest.h"
#include "exchange/XmlReadingSupport.h"

#include "dao/DaoDatabase.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "port/UiPort.h"

CTwoPassXmlFile::CTwoPassXmlFile(CZorDocument* doc) : CZorXmlFile(doc)
{
}

bool CTwoPassXmlFile::ImportFile(const QString& path)
{
    return ReadForImport(path, [&](const QByteArray& bytes) {
        m_created.clear();
        m_nPass = 1;
        if (!zor::ReadXmlFirstPass(*this, bytes))
            return false;
        if (m_bClassesChanged)
            TidyClassNames();
        m_nPass = 2;
        if (!secondPass(bytes) || !dropNewEntriesOfStartedCompetitions())
            return false;
        MarkMultiStarts();
        SetSeasonFromAges();
        return true;
    });
}

bool CTwoPassXmlFile::dropNewEntriesOfStartedCompetitions()
{
    if (m_newInStarted.isEmpty())
        return true;
    const zor::ExchangePlayerRows rows = zor::PlayerRowsOfEntries(m_pDoc, m_newInStarted);
    NewNotImpPlayersRequest request;
    request.competitions = rows.competitions;
    request.players = rows.players;
    if (zor::AskDialog(request) != IDOK)
        return false;
    // The running competitions go on without them.
    CCompPlayersSet entries(m_pDoc, m_pDoc->GetDatabase());
    entries.Open();
    for (long id : std::as_const(m_newInStarted)) {
        if (entries.FindFirst(QStringLiteral("ID = %1").arg(id)))
            entries.Delete();
    }
    m_newInStarted.clear();
    return true;
}
