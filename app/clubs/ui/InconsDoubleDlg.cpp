/*
 * Previews the correction of a pairing and returns the user's decision in the request. The case
 * code selects the texts, the two radio groups feed m_nOption and m_nAnswer through the data
 * exchange, and each answer refills the list. The request's choice is written only on OK.
 */
#include "clubs/ui/InconsDoubleDlg.h"
#include "ResourceIds.h"

#include "clubs/PartnerCases.h"

#include "port/StringTable.h"
#include "ui/DataExchange.h"
#include "ui/ListCtrl.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/common.h"
#include "stringids/partners.h"
#include "stringids/tablesheets.h"

using namespace zor::clubs;

CInconsDoubleDlg::CInconsDoubleDlg(InconsDoubleRequest& request, QWidget* parent)
    : CDialog(IDD_INCONS_DOUBLE, parent), m_r(request)
{
    MapCommand(IDYES, [this] { onAnswer(true); });
    MapCommand(IDNO, [this] { onAnswer(false); });
}

CListCtrl* CInconsDoubleDlg::List() const
{
    return GetDlgItem<CListCtrl>(IDC_ID_LIST);
}

bool CInconsDoubleDlg::OnInitDialog()
{
    const PartnerCaseTexts texts = DescribePartnerCase(m_r.caseCode);
    // Both members must be set before the base class call, whose data exchange puts them into the
    // radio buttons.
    m_nOption = PreselectedOption(m_r);
    m_nAnswer = 1;
    const bool focus = CDialog::OnInitDialog();
    if (texts.title)
        setWindowTitle(zor::LoadString(texts.title));
    if (texts.headline)
        SetDlgItemText(IDC_ID_HEADLINE, zor::LoadString(texts.headline));
    if (texts.option0)
        SetDlgItemText(IDC_ID_DELETE_PARTNER, zor::LoadString(texts.option0));
    if (texts.option1)
        SetDlgItemText(IDC_ID_ADD_PARTNER, zor::LoadString(texts.option1));
    GetDlgItem(IDC_ID_ADD_PARTNER)->setVisible(texts.option1Shown);

    CListCtrl* list = List();
    const int width = list->width() - 4;  // the client width; the viewport is sized at the first show
    // The columns share the width 2:2:1; a list 404 wide leaves 400, giving 160, 160 and 80.
    list->InsertColumn(0, zor::LoadString(IDS_PLAN_PLAYER), LVCFMT_LEFT, width * 2 / 5);
    list->InsertColumn(1, zor::LoadString(IDS_PT_PARTNER), LVCFMT_LEFT, width * 2 / 5);
    list->InsertColumn(2, zor::LoadString(IDS_TABLE_CLASSES), LVCFMT_LEFT, width / 5);
    fillRows(false);
    return focus;
}

void CInconsDoubleDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_ID_DELETE_PARTNER, m_nOption);
    DDX_Radio(pDX, IDYES, m_nAnswer);
}

void CInconsDoubleDlg::fillRows(bool corrected)
{
    CListCtrl* list = List();
    list->DeleteAllItems();
    const QList<PartnerRowTexts> rows = corrected ? CorrectedPartnerRows(m_r, m_nOption) : PartnerRows(m_r);
    for (int i = 0; i < rows.size(); ++i) {
        list->InsertItem(i, rows[i].player);
        list->SetItemText(i, 1, rows[i].partner);
        list->SetItemText(i, 2, rows[i].cls);
    }
}

void CInconsDoubleDlg::onAnswer(bool correct)
{
    // Fetches the chosen option first, because fillRows computes the corrected rows from
    // m_nOption.
    UpdateData(true);
    m_nAnswer = correct ? 0 : 1;
    // While "Ja" is chosen the options are locked, so the rows shown keep matching the option;
    // "Nein" frees them again.
    GetDlgItem(IDC_ID_DELETE_PARTNER)->setEnabled(!correct);
    GetDlgItem(IDC_ID_ADD_PARTNER)->setEnabled(!correct);
    fillRows(correct);
}

void CInconsDoubleDlg::OnOK()
{
    // A failed exchange keeps the dialog open and the request unchanged.
    if (!UpdateData(true))
        return;
    m_r.choice = GetChoice();
    EndDialog(IDOK);
}

void RegisterInconsDoubleDialog(zor::QtUiPort& port)
{
    // Binds the request type to this dialog, so code that holds only the port can open it; the
    // handler returns the dialog's result.
    port.RegisterDialog<InconsDoubleRequest>([](InconsDoubleRequest& r) {
        CInconsDoubleDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}
