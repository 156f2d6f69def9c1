/*
 * Makes a second, private document out of an open one by copying its database file into a
 * temporary folder and opening the copy there.
 */
#include "exchange/PlanDocument.h"

#include "dao/DaoException.h"
#include "dao/DaoFileCopy.h"
#include "foundation/sets/TourneySet.h"

CPlanDocument::CPlanDocument()
{
    m_bAutoDelete = false;
}

CPlanDocument::~CPlanDocument()
{
    // Before the folder goes.
    CloseDatabase();
}

bool CPlanDocument::Open(const CZorDocument& doc)
{
    if (!m_dir.IsValid() || doc.GetDatabasePath().isEmpty())
        return false;
    const QString copy = m_dir.FilePath(QStringLiteral("Planung.zorx"));
    if (zor::dao::CopyDatabaseFile(doc.GetDatabasePath(), copy, 0) != 0)
        return false;
    try {
        if (!CZorDocument::OpenDatabase(copy))
            return false;
        OpenTourneySet();
        SetDocKind(doc.GetDocKind());
        if (GetTourneyKind() != doc.GetTourneyKind())
            SetTourneyKind(doc.GetTourneyKind());
    } catch (const CDaoException&) {
        // A copy that opened but failed afterwards is closed again, so false leaves no database
        // open.
        CloseDatabase();
        return false;
    }
    return true;
}
