/*
 * Lets the user adjust chosen competitions to those of a federation interface file. The first Run
 * asks for the path, the second reads the file and then goes through the IDs one at a time: load a
 * mapping, put the question, take over the choice. Each take-over commits by itself, so cancelling
 * or a database error later leaves the earlier ones in place, and the return value and ChangedIds
 * report them.
 */
#include "exchange/CompParamCommand.h"

#include "exchange/CompParamMapping.h"
#include "exchange/CompParamRequest.h"
#include "exchange/ZorXmlFile.h"

#include "dao/DaoException.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "foundation/vocab/UpdateHints.h"
#include "port/DialogRequest.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/common.h"
#include "stringids/exchange-mapping.h"
#include "stringids/tournament.h"

#include <QFileInfo>

bool CCompParamCommand::Run(const QList<long>& compIds)
{
    zor::FileDialogRequest request;
    request.open = true;
    request.mustExist = true;
    request.title = zor::LoadString(IDS_CTP_FILE_TITLE);
    request.filter = zor::LoadString(IDS_TOURNEY_XML_FILTER);
    request.defaultExt = QStringLiteral("xml");
    request.initialDir = QFileInfo(m_pDoc->GetDatabasePath()).absolutePath();
    QString path;
    unsigned error = 0;
    if (!zor::UiPort().GetFileName(request, path, error)) {
        // A plain cancel leaves error at 0 and stays silent; another value means that the file
        // dialog itself failed.
        if (error)
            AfxMessageBox(zor::FormatString(IDS_DIALOG_ERROR, error));
        return false;
    }
    return Run(path, compIds);
}

bool CCompParamCommand::Run(const QString& path, const QList<long>& compIds)
{
    // Each taken-over competition announces itself; the views hear of them once, also after Abbrechen.
    CUpdatesHeld held(m_pDoc);
    // The results describe one run, so a second run on the same object must not keep the IDs of
    // the first.
    m_changed.clear();
    m_classesChanged = false;
    QList<CompetitionParam> params;
    {
        // The reader lives only in this block and is gone before the questions begin. The list it
        // fills through the pointer is declared outside and outlives it.
        CZorXmlFile file(m_pDoc);
        file.AttachCompetitions(&params);
        if (!file.ScanCompetitions(path))
            return false;
    }
    try {
        for (long id : compIds) {
            CCompParamMapping mapping(m_pDoc, id, params);
            // Load fails when the competition is no longer in the database; the others are still
            // asked about.
            if (!mapping.Load())
                continue;
            CompParamRequest question;
            question.program = mapping.ProgramRow();
            for (const QStringList& row : mapping.CandidateRows())
                question.candidates << row;
            int taken = 0;
            // A failed backup leaves the question open, as does Yes without a choice.
            while (!taken) {
                // Reset before each question, so that Yes without a new choice cannot reuse the
                // row picked last time.
                question.selected = -1;
                const int answer = zor::AskDialog(question);
                // Cancel or an unexpected answer ends the whole run, while No skips just this
                // competition.
                if (answer == CompParamRequest::Cancel ||
                    (answer != CompParamRequest::Yes && answer != CompParamRequest::No))
                    return !m_changed.isEmpty();
                if (answer == CompParamRequest::No)
                    break;
                if (question.selected < 0 || question.selected >= mapping.CandidateRows().size())
                    continue;
                taken = mapping.TakeOver(question.selected, m_host);
            }
            if (!taken)
                continue;
            // Collected here because each mapping knows only the IDs of its own take-over.
            m_changed << mapping.ChangedIds();
            if (taken == CCompParamMapping::kClassesChanged)
                m_classesChanged = true;
        }
    } catch (CDaoException& e) {
        DisplayDaoException(&e);
    }
    return !m_changed.isEmpty();
}
