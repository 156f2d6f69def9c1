#include "clubs/ui/XmlImportDialogs.h"

#include "clubs/ui/CheckCompDlg.h"
#include "clubs/ui/ImportTourneyDlg.h"
#include "clubs/ui/NewNotImpPlayersDlg.h"
#include "clubs/ui/SimCompDlg.h"
#include "clubs/ui/UnregPlayersDlg.h"
#include "clubs/ui/XmlImportCompDlg.h"

#include "competitions/config/ui/CompConfDlg.h"
#include "document/ZorDoc.h"
#include "exchange/ImportCompConfRequest.h"
#include "foundation/sets/CompetitionsSet.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

namespace zor::exchange {

void RegisterXmlImportDialogs(zor::QtUiPort& port)
{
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
        auto* doc = dynamic_cast<CZorDoc*>(r.doc);
        if (!doc)
            return int(IDCANCEL);
        CCompetitionsSet set(doc, doc->GetDatabase());
        set.m_strFilter = QStringLiteral("ID = %1").arg(r.compId);
        set.Open();
        if (set.IsEOF())
            return int(IDCANCEL);
        zor::compconf::CIndivCompConfDlg dlg(doc, AfxGetMainWnd());
        dlg.m_pCompSet = &set;
        dlg.m_bReadOnly = r.finished;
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
