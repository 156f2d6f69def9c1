/*
 * Answers two kinds of similar-name requests, each with its own dialog shown modally. Both
 * handlers leave the exchange to RunSimilarName, which fills the dialog from the request and
 * writes the name, choice and chosen id back only on OK.
 */
#include "clubs/ui/SimClub2Dlg.h"
#include "ResourceIds.h"

#include "foundation/lists/SimilarNameRequest.h"
#include "clubs/ui/SimPartDlg.h"

#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

CSimClub2Dlg::CSimClub2Dlg(QWidget* parent) : CSimNameDlg(IDD_SIM_CLUB2, parent)
{}

namespace {

// The dialog's answer into the request; the missing name stays the caller's.
int RunSimilarName(CSimNameDlg& dlg, SimilarNameQuestion& r)
{
    dlg.m_strName = r.name;
    // Pointers into the request, not copies, so r must outlive DoModal.
    dlg.m_pNames = &r.names;
    dlg.m_pIds = &r.ids;
    dlg.m_strSimilarCaption = r.similarCaption;
    const int result = dlg.DoModal();
    if (result == IDOK) {
        r.name = dlg.GetName();
        r.choice = dlg.m_nChoice;
        r.chosenId = dlg.m_nItemData;
    }
    return result;
}
}  // namespace

void RegisterSimilarNameDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<SimilarClub2Request>([](SimilarClub2Request& r) {
        CSimClub2Dlg dlg(AfxGetMainWnd());
        return RunSimilarName(dlg, r);
    });
    port.RegisterDialog<SimilarPartRequest>([](SimilarPartRequest& r) {
        CSimPartDlg dlg(AfxGetMainWnd());
        // Set before the dialog runs, since its OnInitDialog puts this text on screen.
        dlg.m_strCompetition = r.competition;
        return RunSimilarName(dlg, r);
    });
}
