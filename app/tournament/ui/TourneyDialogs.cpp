/*
 * Implements the dialogs for kind, proposals, venue and organiser, and connects the request
 * structs to the dialogs that answer them. A registered handler copies the request into the
 * dialog's members, runs it modally and copies the answers back on IDOK. The members must be set
 * before DoModal, because the proposal list uses them while it is being filled. The venue and
 * organiser dialogs share one class that only displays texts and has no request here.
 */
#include "tournament/ui/TourneyDialogs.h"
#include "ResourceIds.h"

#include "tournament/ui/AddressDataDlg.h"

#include "tournament/TourneyRequests.h"
#include "tournament/TourneyRules.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/lists/ZorTourneyList.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "ui/ListCtrl.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "ui/WindowStyles.h"
#include "stringids/common.h"
#include "stringids/tournament.h"

#include <QListWidget>

// --- Kind -------------------------------------------------------------------

CTourneyKindDlg::CTourneyKindDlg(QWidget* parent) : CDialog(IDD_TOURNEY_KIND, parent)
{
    // A double click takes the same path as the OK button, including its test for a selected row.
    MapNotify(IDC_TK_LIST, LBN_DBLCLK, [this] { OnOK(); });
}

bool CTourneyKindDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = GetDlgItem<QListWidget>(IDC_TK_LIST);
    for (int kind : {TOURNEY_KIND_NONE, TOURNEY_KIND_INDIVIDUAL, TOURNEY_KIND_TEAM}) {
        auto* item = new QListWidgetItem(tourney::KindText(kind), list);
        // The kind travels with the row, so OnOK does not depend on the order or wording of the
        // entries.
        item->setData(Qt::UserRole, kind);
    }
    // Starts without a current row, so that confirming at once does not pick a kind by accident.
    list->setCurrentRow(-1);
    return true;
}

void CTourneyKindDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(IDC_TK_LIST);
    QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // In Qt the current item need not be selected, so both are tested.
    if (!item || !item->isSelected())
        return;  // without a choice the dialog stays open
    m_nKind = item->data(Qt::UserRole).toInt();
    EndDialog(IDOK);
}

// --- Proposals --------------------------------------------------------------

CTourneySelectDlg::CTourneySelectDlg(QWidget* parent) : CResizeDlg(IDD_TOURNEY_SELECT, parent)
{}

CListCtrl* CTourneySelectDlg::List() const
{
    return GetDlgItem<CListCtrl>(IDC_TK_LIST);
}

bool CTourneySelectDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    CListCtrl* list = List();
    list->Style().SetExtended(LVS_EX_FULLROWSELECT);
    // At least 40 pixels, in case the viewport has no useful width yet; FitColumnWidths sets the
    // final widths.
    const int half = qMax(40, list->viewport()->width() / 2);
    list->InsertColumn(0, zor::LoadString(IDS_TOURNEY_CAPTION), LVCFMT_LEFT, half);
    list->InsertColumn(1, zor::LoadString(IDS_TOURNEY_SUBTITLE_COLUMN), LVCFMT_LEFT, half);
    // Keeps OK tied to the selection: a row losing it switches the button off, a row gaining it
    // switches it on.
    connect(list, &CListCtrl::itemChanged, this, [this](const NMLISTVIEW& info) {
        if (info.uOldState & LVIS_SELECTED)
            GetDlgItem(IDOK)->setEnabled(false);
        if (info.uNewState & LVIS_SELECTED)
            GetDlgItem(IDOK)->setEnabled(true);
    });
    connect(list, &CListCtrl::itemDblClick, this, [this](const NMLISTVIEW& info) {
        if (info.iItem >= 0)
            OnOK();
    });

    CRegistry reg;
    const QString path = reg.RegGetString(QStringLiteral("TourneyProposualList"), QString());
    CZorTourneyList proposals;
    // With no path stored or an unreadable file the list stays empty, and OK ends up disabled
    // below.
    if (!path.isEmpty() && proposals.Read(path)) {
        // Without a document the structure stays 0, so the exclusion for structure 1 hides
        // nothing.
        int structure = 0;
        if (m_pDoc) {
            const QString ruleSet =
                reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), QStringLiteral("DeZED"));
            structure = m_pDoc->GetFederationStructure(ruleSet, nullptr, false);
        }
        for (int i = 0; i < proposals.GetCount(); ++i) {
            if (!tourney::IsProposalOffered(proposals.GetFlags(i), m_nKind, structure))
                continue;
            const TourneyParam p = proposals.GetTourneyParam(i);
            // The returned row is used from here on, instead of the loop index, which also counts
            // the skipped proposals.
            const int row = list->InsertItem(list->GetItemCount(),
                                             p.title.isEmpty() ? zor::LoadString(IDS_TOURNEY_TITLE) : p.title);
            list->SetItemText(row, 1, p.subtitle);
            // Compares the title as displayed, so an entry without a title matches through its
            // substitute text. Title and subtitle must both agree to be preselected.
            if (list->GetItemText(row, 0) == m_strTitle && p.subtitle == m_strSubtitle)
                list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
    }
    // Sets the button's starting state explicitly, since a list without a selected row reports no
    // selection change.
    GetDlgItem(IDOK)->setEnabled(list->GetNextItem(-1, LVNI_SELECTED) >= 0);
    FitColumnWidths();
    return true;
}

// Returns the texts as the list shows them, so a proposal without a title yields the substitute
// title. Without a selected row the dialog stays open.
void CTourneySelectDlg::OnOK()
{
    CListCtrl* list = List();
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    m_strTitle = list->GetItemText(row, 0);
    m_strSubtitle = list->GetItemText(row, 1);
    CResizeDlg::OnOK();
}

void CTourneySelectDlg::ResizeControls(int cx, int cy)
{
    CListCtrl* list = List();
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (!list || !ok || !cancel)
        return;
    const int margin = list->x();
    // Must be measured before OK moves. With the list at y 10 and 200 high and OK at y 220, the
    // gap is 10. At a new height of 300, a margin of 10 and a 25 high button, OK goes to 265 and
    // the list becomes 265 - 10 - 10 = 245 high.
    const int gap = ok->y() - (list->y() + list->height());
    ok->move(ok->x(), cy - margin - ok->height());
    cancel->move(cancel->x(), cy - margin - cancel->height());
    // The lower bound of 0 keeps a very small window from producing negative sizes.
    list->resize(qMax(0, cx - margin - list->x()), qMax(0, ok->y() - gap - list->y()));
    FitColumnWidths();
}

void CTourneySelectDlg::FitColumnWidths()
{
    // The column test lets a resize pass harmlessly while the two columns have not been inserted
    // yet.
    if (CListCtrl* list = List(); list && list->GetColumnCount() == 2) {
        const int half = list->viewport()->width() / 2;
        list->SetColumnWidth(0, half);
        list->SetColumnWidth(1, half);
    }
}

// --- Venue and organiser ----------------------------------------------------

CTourneyInfoDlg::CTourneyInfoDlg(unsigned templateId, QList<QPair<int, QString>> texts, QWidget* parent)
    : CDialog(templateId, parent), m_texts(std::move(texts))
{}

// Pairs each control id with its text and returns the dialog without running it; that is left to
// the caller. Organizer works the same way with its own template, reusing the name and place ids.
CTourneyInfoDlg* CTourneyInfoDlg::Location(const QString& name, const QString& street, const QString& zip,
                                           const QString& place, QWidget* parent)
{
    return new CTourneyInfoDlg(IDD_TOURNEY_LOCATION,
                               {{IDC_TL_NAME, name}, {IDC_TL_STREET, street}, {IDC_TL_ZIP, zip}, {IDC_TL_PLACE, place}},
                               parent);
}

CTourneyInfoDlg* CTourneyInfoDlg::Organizer(const QString& organizer, const QString& region, const QString& place,
                                            QWidget* parent)
{
    return new CTourneyInfoDlg(IDD_TOURNEY_ORGANIZER,
                               {{IDC_TL_NAME, organizer}, {IDC_TO_REGION, region}, {IDC_TL_PLACE, place}}, parent);
}

bool CTourneyInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The texts wait in m_texts until now because the controls they go into belong to the opened
    // dialog.
    for (const auto& [id, text] : m_texts)
        SetDlgItemText(id, text);
    // Only shown: the focus goes to the button, not into a text.
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    // False, as in MFC, tells the framework that the focus has already been set.
    return false;
}

// --- Registration -----------------------------------------------------------

void RegisterTourneyDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<TourneyKindRequest>([](TourneyKindRequest& r) {
        CTourneyKindDlg dlg(AfxGetMainWnd());
        const int result = dlg.DoModal();
        if (result == IDOK)
            r.kind = dlg.m_nKind;
        return result;
    });
    port.RegisterDialog<TourneySelectRequest>([](TourneySelectRequest& r) {
        CTourneySelectDlg dlg(AfxGetMainWnd());
        dlg.m_strTitle = r.title;
        dlg.m_strSubtitle = r.subtitle;
        dlg.m_nKind = r.kind;
        // Passed as a bare pointer that may be null; the dialog tests it before asking for the
        // federation structure.
        dlg.m_pDoc = r.doc;
        const int result = dlg.DoModal();
        if (result == IDOK) {
            r.title = dlg.m_strTitle;
            r.subtitle = dlg.m_strSubtitle;
        }
        return result;
    });
    port.RegisterDialog<AddressDataRequest>([](AddressDataRequest& r) {
        CAddressDataDlg dlg(AfxGetMainWnd());
        dlg.m_strName = r.name;
        dlg.m_strBirthDate = r.birthDate;
        dlg.m_strStreet = r.street;
        dlg.m_strZipPlace = r.zipPlace;
        dlg.m_strPhone = r.phone;
        dlg.m_strEmail = r.email;
        dlg.m_strClub = r.club;
        dlg.m_pDoc = r.doc;
        const int result = dlg.DoModal();
        // Name and birth date are not copied back, since they are input only.
        if (result == IDOK) {
            r.street = dlg.m_strStreet;
            r.zipPlace = dlg.m_strZipPlace;
            r.phone = dlg.m_strPhone;
            r.email = dlg.m_strEmail;
            r.club = dlg.m_strClub;
        }
        return result;
    });
}
