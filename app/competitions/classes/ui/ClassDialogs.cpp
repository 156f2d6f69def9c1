/*
 * Registers the handler that answers a ClassCompConfRequest by running the team or individual
 * configuration dialog on the requested competition. Without a document or a matching record it
 * answers as if the user had cancelled.
 */
#include "competitions/classes/ui/ClassDialogs.h"

#include "competitions/classes/ClassCompConfRequest.h"
#include "competitions/config/ui/CompConfDlg.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <memory>

void RegisterClassDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<ClassCompConfRequest>([](ClassCompConfRequest& r) {
        if (!r.doc)
            return int(IDCANCEL);
        CCompetitionsSet set(r.doc, r.doc->GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(r.compId);
        set.Open();
        if (set.IsEOF())
            return int(IDCANCEL);
        std::unique_ptr<zor::compconf::CCompConfDlg> dlg;
        if (r.team)
            dlg = std::make_unique<zor::compconf::CTeamCompConfDlg>(r.doc, AfxGetMainWnd());
        else
            dlg = std::make_unique<zor::compconf::CIndivCompConfDlg>(r.doc, AfxGetMainWnd());
        QList<unsigned> ids;
        for (int id : std::as_const(r.templates))
            ids << unsigned(id);
        // The dialog gets the addresses of the locals set and ids and of the request's proposals,
        // so these must stay in place until DoModal returns.
        dlg->m_pCompSet = &set;
        dlg->m_bNameChoice = true;
        dlg->m_pNameList = &r.proposals;
        dlg->m_pNameIDs = &ids;
        dlg->m_nShowApplyFurther = r.showApplyFurther ? 1 : 0;
        const int result = dlg->DoModal();
        // The answers are filled in on OK only; otherwise the request keeps the values it came
        // with.
        if (result == IDOK) {
            r.applyFurther = dlg->m_bApplyFurther;
            r.chosenTemplate = int(dlg->m_nNameID);
        }
        return result;
    });
}
