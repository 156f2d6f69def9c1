/*
 * Runs a merge from the dialog to the written result, while subclasses supply the candidates, the
 * checks and the writing. Run builds the request once and passes the same object through each
 * round of the loop, which is how the user's answers survive a refusal. A round goes from the
 * dialog to the backup, to Refusal and then to Apply inside a transaction. SeedRequest and
 * Absorbed share the convention that row 0 is the selected record, which absorbs the others.
 */
#include "assistant/PutTogetherJob.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/DaoErrorDisplay.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/merge.h"

namespace assistant {

long CPutTogetherJob::MergeHint(const CZorDoc& doc)
{
    const long hint = hint::Classes | hint::Competitions | hint::Participants;
    return doc.GetTourneyKind() == TOURNEY_KIND_TEAM ? hint | hint::Teams : hint;
}

unsigned CPutTogetherJob::Refusal(const PutTogetherRequest&, QString&)
{
    return 0;
}

QList<long> CPutTogetherJob::Absorbed(const PutTogetherRequest& answers) const
{
    const QList<int>& rows = answers.sexMode == PutTogetherRequest::Different ? answers.otherIds : answers.sameIds;
    QList<long> ids;
    // Starting at 1 skips the selected record, and the comparison with m_id drops it if it is
    // listed again. With m_id 5, rows 5, 8, 9 and ticks on 5 and 9, the result is 9.
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (answers.checkedIds.contains(rows[i]) && rows[i] != m_id)
            ids << rows[i];
    return ids;
}

void CPutTogetherJob::SeedRequest(PutTogetherRequest& request, const QString& name) const
{
    // Identifiers and names are parallel lists, so a subclass that adds a row has to append to
    // both.
    request.sameIds << int(m_id);
    request.sameNames << name;
    request.otherIds << int(m_id);
    request.otherNames << name;
    request.sameProposal = name;
    request.otherProposal = name;
    request.checkedIds << int(m_id);
    request.name = name;
}

bool CPutTogetherJob::Run(CViewBase* sender)
{
    PutTogetherRequest request = BuildRequest();
    if (request.sameIds.isEmpty())
        return false;
    for (;;) {
        if (zor::AskDialog(request) != IDOK)
            return false;
        if (Absorbed(request).isEmpty())
            return false;  // the dialog's OK needs two ticked rows
        // The backup comes before anything is checked; the name is taken as typed.
        zor::WaitCursor wait;
        // A refusal comes after this round's backup, so the next OK makes another one.
        if (m_doc.CreateBackup(true) == 0)
            continue;  // the backup said why; the dialog stays as it was
        QString argument;
        if (const unsigned refusal = Refusal(request, argument)) {
            const QString text = zor::LoadString(refusal);
            // Texts with a "%1" place are filled by Qt; the others go through FormatString by
            // their id.
            AfxMessageBox(argument.isEmpty()                   ? text
                          : text.contains(QLatin1String("%1")) ? text.arg(argument)
                                                               : zor::FormatString(refusal, argument),
                          MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        bool done = false;
        try {
            CDaoTransaction::RunWithRetries(m_doc.GetDatabase(), [&](CDaoTransaction&) {
                // done is assigned anew in each run of the lambda, so a repeated attempt does not
                // keep the result of an earlier one. The change is announced just when Apply wrote
                // something.
                done = Apply(request);
                if (done)
                    m_doc.AnnounceChange(MergeHint(m_doc), nullptr, sender);
            });
        } catch (const CDaoException& e) {
            DisplayDaoException(&e);
            return false;
        }
        return done;
    }
}

}  // namespace assistant
