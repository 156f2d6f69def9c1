/*
 * Connects the import's requests to the dialogs that answer them, by registering one handler per
 * request type with the UI port. A handler builds its dialog on the stack, runs it modally and
 * returns the dialog's result to whoever raised the request. Dialogs made from the request itself
 * keep their input and output there. The others need the full document and report a cancel when
 * the request doesn't carry one.
 */
#include "clubs/ui/XmlImportDialogs.h"

#include "clubs/ui/CallTeamBuildAssDlg.h"
#include "clubs/ui/CheckCompDlg.h"
#include "clubs/ui/ImportTourneyDlg.h"
#include "clubs/ui/NewNotImpPlayersDlg.h"
#include "clubs/ui/SimCompDlg.h"
#include "clubs/ui/UnregPlayersDlg.h"
#include "clubs/ui/XmlImportCompDlg.h"

#include "competitions/config/ui/CompConfDlg.h"
#include "competitions/config/ui/TeamKindConfDlg.h"
#include "document/ZorDoc.h"
#include "exchange/ImportCompConfRequest.h"
#include "exchange/ImportTablesRequest.h"
#include "exchange/TeamKindConfRequest.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "games/ui/TablesDlg.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

namespace zor::exchange {

void RegisterXmlImportDialogs(zor::QtUiPort& port)
{
    // The main window is looked up inside the handler, when the dialog is shown, so registering
    // doesn't depend on the window existing yet.
    port.RegisterDialog<ImportTourneyRequest>([](ImportTourneyRequest& r) {
        CImportTourneyDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<XmlImportCompRequest>([](XmlImportCompRequest& r) {
        CXmlImportCompDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<SimCompRequest>([](SimCompRequest& r) {
        CSimCompDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<CheckCompRequest>([](CheckCompRequest& r) {
        CCheckCompDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    // A competition the import created, in the competitions' own configuration dialog.
    port.RegisterDialog<ImportCompConfRequest>([](ImportCompConfRequest& r) {
        // The cast gives null for a missing document as well as for one of another class, so one
        // test covers both.
        auto* doc = dynamic_cast<CZorDoc*>(r.doc);
        if (!doc)
            return int(IDCANCEL);
        CCompetitionsSet set(doc, doc->GetDatabase());
        // The filter leaves the set on the one competition to configure; if it no longer exists,
        // the set is empty and the request counts as cancelled.
        set.m_strFilter = QStringLiteral("ID = %1").arg(r.compId);
        set.Open();
        if (set.IsEOF())
            return int(IDCANCEL);
        // A team tournament's competitions have a team play system to set as well.
        if (doc->GetTourneyKind() == TOURNEY_KIND_TEAM && doc->GetDocKind() != DOC_KIND_MINI_CHAMPIONSHIP) {
            zor::compconf::CTeamCompConfDlg dlg(doc, AfxGetMainWnd());
            // The dialog works on this local set through a pointer. The set is declared before the
            // dialog and so outlives it.
            dlg.m_pCompSet = &set;
            dlg.m_bReadOnly = r.finished;
            return dlg.DoModal();
        }
        // Mini championships come here too, even when their tournament kind is team.
        zor::compconf::CIndivCompConfDlg dlg(doc, AfxGetMainWnd());
        dlg.m_pCompSet = &set;
        dlg.m_bReadOnly = r.finished;
        return dlg.DoModal();
    });
    port.RegisterDialog<TeamKindConfRequest>([](TeamKindConfRequest& r) {
        auto* doc = dynamic_cast<CZorDoc*>(r.doc);
        if (!doc)
            return int(IDCANCEL);
        zor::compconf::CTeamKindConfDlg dlg(doc, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<ImportTablesRequest>([](ImportTablesRequest& r) {
        auto* doc = dynamic_cast<CZorDoc*>(r.doc);
        if (!doc)
            return int(IDCANCEL);
        CTablesDlg dlg(doc, AfxGetMainWnd());
        // The range has to be set before DoModal, which returns only after the dialog has closed.
        dlg.PresetRange(r.first, r.last);
        return dlg.DoModal();
    });
    port.RegisterDialog<CallTeamBuildAssRequest>([](CallTeamBuildAssRequest& r) {
        CCallTeamBuildAssDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<NewNotImpPlayersRequest>([](NewNotImpPlayersRequest& r) {
        CNewNotImpPlayersDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<UnregPlayersRequest>([](UnregPlayersRequest& r) {
        CUnregPlayersDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}

}  // namespace zor::exchange
