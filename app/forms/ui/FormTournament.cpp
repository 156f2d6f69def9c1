/*
 * Finds the tournament document behind a window and passes the form designer's folder and file
 * requests on to it.
 */
#include "forms/ui/FormTournament.h"

#include "document/DocServices.h"
#include "document/Services.h"
#include "document/ZorDoc.h"

namespace zor::forms {

CZorDoc* ShownTournament(CDocument* document)
{
    // Null comes back for a null document as well as for one of another class.
    return qobject_cast<CZorDoc*>(static_cast<QObject*>(document));
}

QString CFormTournament::DefaultFolder() const
{
    return m_doc.Services().Shell().GetDefaultFolder();
}

void CFormTournament::SetDefaultFolder(const QString& folder)
{
    m_doc.Services().Shell().SetDefaultFolder(folder);
}

bool CFormTournament::RegisterFormFile(QString& path, unsigned question)
{
    return m_doc.CopyFileToTourneyFolder(path, question);
}

}  // namespace zor::forms
