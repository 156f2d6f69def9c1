/*
 * Fills and reads the dialogs for names missing from the lists and for a new club's parameters,
 * and registers a handler for each request type. A handler opens its dialog over the main window
 * and runs it modally; the answer comes back in the same request object, next to the returned
 * dialog code. RegisterPlayerDataDialogs has to run before such a request is made.
 */
#include "players/ui/PlayerDataDlgs.h"
#include "players/ui/ClubNotFndInListDlg.h"
#include "players/ui/InconsValueDlg.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/playerdata.h"
#include "stringids/clubs.h"
#include "stringids/common.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

// --- Similar names ----------------------------------------------------------

CSimClubDlg::CSimClubDlg(QWidget* parent) : CSimNameDlg(IDD_PD_SIM_CLUB, parent)
{}

bool CSimClubDlg::OnInitDialog()
{
    // m_bPlaces must be set before the dialog runs, as the words are swapped only here. A text
    // that does not contain the word stays as it is.
    if (m_bPlaces) {
        // The words are swapped in the template's texts before the name is put
        // into 1126, so that a typed name holding "Verein" is shown as typed.
        const QString clubName = zor::LoadString(IDS_PD_CLUB_NAME_WORD);
        const QString club = zor::LoadString(IDS_TABLE_CLUBS);
        const QString place = zor::LoadString(IDS_CV_TOWN_NAME);
        setWindowTitle(windowTitle().replace(clubName, place));
        for (int id : {IDC_SN_LABEL, IDC_SN_TAKE_SIMILAR})
            SetDlgItemText(id, GetDlgItemText(id).replace(clubName, place));
        for (int id : {IDC_SN_ENTRY, IDC_SN_ADD_NEW})
            SetDlgItemText(id, GetDlgItemText(id).replace(club, place));
    }
    return CSimNameDlg::OnInitDialog();
}

// --- Club parameters --------------------------------------------------------

CClubParamDlg::CClubParamDlg(ClubParamRequest& request, QWidget* parent)
    : CDialog(IDD_PD_CLUB_PARAM, parent), m_r(request)
{}

bool CClubParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PD_NAME, m_r.name);
    auto* box = GetDlgItem<QComboBox>(IDC_PD_FEDERATION);
    // The entries go in before the current text, since a box that cannot be edited selects only
    // what it already lists.
    box->addItems(m_r.federations);
    box->setCurrentText(m_r.federation);
    SetDlgItemText(IDC_PD_REGION, m_r.region);
    SetDlgItemText(IDC_PD_DISTRICT, m_r.district);
    box->setFocus();  // the name is given; the federation is the first thing to enter
    // As in MFC, false says that the focus has been set here and must not be moved to the first
    // control.
    return false;
}

// The request is written only here, so cancelling leaves it as it was. Outer blanks are dropped, "
// Nord " becoming "Nord"; empty fields are accepted, and the name is not read back.
void CClubParamDlg::OnOK()
{
    m_r.federation = GetDlgItemText(IDC_PD_FEDERATION).trimmed();
    m_r.region = GetDlgItemText(IDC_PD_REGION).trimmed();
    m_r.district = GetDlgItemText(IDC_PD_DISTRICT).trimmed();
    EndDialog(IDOK);
}

void RegisterPlayerDataDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<SimilarClubRequest>([](SimilarClubRequest& r) {
        CSimClubDlg dlg(AfxGetMainWnd());
        dlg.m_bPlaces = r.cities;
        return RunSimilarChoice(dlg, r);
    });
    port.RegisterDialog<NameNotInListRequest>([](NameNotInListRequest& r) {
        CNotFndInListDlg dlg(IDD_PD_NAME_NOT_FOUND, r.entry, r.proposals, AfxGetMainWnd());
        dlg.m_nChosen = r.chosen;
        const int result = dlg.DoModal();
        // Anything but OK gives -1, so an entry preset by the caller, say 2, cannot be mistaken
        // for the user's choice.
        r.chosen = result == IDOK ? dlg.m_nChosen : -1;
        return result;
    });
    port.RegisterDialog<ClubNotInListRequest>([](ClubNotInListRequest& r) {
        CClubNotFndInListDlg dlg(r.entry, r.proposals, AfxGetMainWnd());
        dlg.m_nChosen = r.chosen;
        dlg.m_nChoice = r.choice;
        const int result = dlg.DoModal();
        r.chosen = result == IDOK ? dlg.m_nChosen : -1;
        // Unlike the chosen entry, the choice is handed back whatever the result.
        r.choice = dlg.m_nChoice;
        return result;
    });
    // Nothing is copied back here because the dialog works on the request itself through its
    // reference.
    port.RegisterDialog<ClubParamRequest>([](ClubParamRequest& r) {
        CClubParamDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    RegisterInconsValueDialogs(port);
}
