#include "players/ui/PlayerDataDlgs.h"
#include "ResourceIds.h"

#include "port/StringTable.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"
#include "stringids/playerdata.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

// "last;first;club;value" as the dialogs show it.
QString shownEntry(const QString& entry)
{
    QStringList parts = entry.split(QLatin1Char(';'));
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts.join(QStringLiteral("; "));
}
}  // namespace

// --- Similar names ----------------------------------------------------------

CSimClubDlg::CSimClubDlg(SimilarClubRequest& request, QWidget* parent) : CDialog(IDD_PD_SIM_CLUB, parent), m_r(request)
{
    MapNotify(IDC_PD_LIST, LBN_SELCHANGE, [this] { CheckRadioButton(IDC_PD_USE_CHOSEN, IDC_PD_KEEP_TYPED, IDC_PD_USE_CHOSEN); });
    MapNotify(IDC_PD_LIST, LBN_DBLCLK, [this] { OnOK(); });
}

bool CSimClubDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(zor::LoadString(m_r.cities ? IDS_PD_SIM_CITY_TITLE : IDS_PD_SIM_CLUB_TITLE));
    SetDlgItemText(IDC_PD_ENTRY, zor::LoadString(m_r.cities ? IDS_PD_SIM_CITY_TEXT : IDS_PD_SIM_CLUB_TEXT).arg(m_r.typed));
    auto* list = GetDlgItem<QListWidget>(IDC_PD_LIST);
    list->addItems(m_r.names);
    list->setCurrentRow(m_r.names.isEmpty() ? -1 : 0);
    CheckRadioButton(IDC_PD_USE_CHOSEN, IDC_PD_KEEP_TYPED, m_r.names.isEmpty() ? IDC_PD_KEEP_TYPED : IDC_PD_USE_CHOSEN);
    return true;
}

void CSimClubDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(IDC_PD_LIST);
    m_r.useChosen = IsDlgButtonChecked(IDC_PD_USE_CHOSEN) && list->currentItem();
    m_r.chosen = m_r.useChosen ? list->currentItem()->text() : QString();
    EndDialog(IDOK);
}

// --- Not in the Q-TTR list --------------------------------------------------

CNotInListDlg::CNotInListDlg(unsigned templateId, const QString& entry, const QStringList& proposals, QWidget* parent)
    : CDialog(templateId, parent), m_entry(entry), m_proposals(proposals)
{
    MapCommand(IDC_PD_STOP, [this] { EndDialog(IDC_PD_STOP); });
    MapNotify(IDC_PD_LIST, LBN_SELCHANGE, [this] { updateButtons(); });
    MapNotify(IDC_PD_LIST, LBN_DBLCLK, [this] { OnOK(); });
    for (int id : {IDC_PD_NEW_CLUB, IDC_PD_ADAPT_CLUB, IDC_PD_CLUB_CORRECT})
        MapCommand(id, [this] { updateButtons(); });
}

bool CNotInListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PD_ENTRY, shownEntry(m_entry));
    auto* list = GetDlgItem<QListWidget>(IDC_PD_LIST);
    for (const QString& p : m_proposals)
        list->addItem(shownEntry(p));
    // A candidate is chosen by the user (or given by the caller), never preselected.
    list->setCurrentRow(-1);
    list->clearSelection();
    if (m_nChosen >= 0 && m_nChosen < m_proposals.size())
        list->setCurrentRow(m_nChosen);
    if (HasDlgItem(IDC_PD_NEW_CLUB))
        CheckRadioButton(IDC_PD_NEW_CLUB, IDC_PD_CLUB_CORRECT, IDC_PD_NEW_CLUB + qBound(0, m_nChoice, 2));
    updateButtons();
    return true;
}

int CNotInListDlg::chosenRow() const
{
    auto* list = GetDlgItem<QListWidget>(IDC_PD_LIST);
    if (!list)
        return -1;
    if (list->count() < 2)
        return list->count() - 1;  // the only candidate needs no selection
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

bool CNotInListDlg::clubIsCorrect() const
{
    return HasDlgItem(IDC_PD_CLUB_CORRECT) && IsDlgButtonChecked(IDC_PD_CLUB_CORRECT);
}

void CNotInListDlg::updateButtons()
{
    if (QWidget* yes = GetDlgItem(IDOK))
        yes->setEnabled(clubIsCorrect() || chosenRow() >= 0);
}

void CNotInListDlg::OnOK()
{
    const int row = chosenRow();
    if (row < 0 && !clubIsCorrect())
        return;  // "Ja" needs an entry of the list
    m_nChosen = row;
    for (int i = 0; i < 3; ++i)
        if (HasDlgItem(IDC_PD_NEW_CLUB + i) && IsDlgButtonChecked(IDC_PD_NEW_CLUB + i))
            m_nChoice = i;
    EndDialog(IDOK);
}

// --- Club parameters --------------------------------------------------------

CClubParamDlg::CClubParamDlg(ClubParamRequest& request, QWidget* parent) : CDialog(IDD_PD_CLUB_PARAM, parent), m_r(request)
{
}

bool CClubParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PD_NAME, m_r.name);
    auto* box = GetDlgItem<QComboBox>(IDC_PD_FEDERATION);
    box->addItems(m_r.federations);
    box->setCurrentText(m_r.federation);
    SetDlgItemText(IDC_PD_REGION, m_r.region);
    SetDlgItemText(IDC_PD_DISTRICT, m_r.district);
    box->setFocus();  // the name is given; the federation is the first thing to enter
    return false;
}

void CClubParamDlg::OnOK()
{
    m_r.federation = GetDlgItemText(IDC_PD_FEDERATION).trimmed();
    m_r.region = GetDlgItemText(IDC_PD_REGION).trimmed();
    m_r.district = GetDlgItemText(IDC_PD_DISTRICT).trimmed();
    EndDialog(IDOK);
}

// --- Class checks -----------------------------------------------------------

CInconsClassDlg::CInconsClassDlg(InconsistentClassRequest& request, QWidget* parent)
    : CDialog(unsigned(request.kind), parent), m_r(request)
{
}

bool CInconsClassDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PD_PERSON, m_r.person);
    SetDlgItemText(IDC_PD_VALUE, m_r.value);
    SetDlgItemText(IDC_PD_CLASS, m_r.className);
    SetDlgItemText(IDC_PD_LIMITS, m_r.limits);
    SetDlgItemText(IDC_PD_TYPE, m_r.typeName);
    auto* box = GetDlgItem<QComboBox>(IDC_PD_OTHER_CLASS);
    box->addItems(m_r.classes);
    box->setCurrentIndex(int(m_r.classes.indexOf(m_r.className)));
    CheckDlgButton(IDC_PD_IGNORE, m_r.ignore ? 1 : 0);
    return true;
}

void CInconsClassDlg::OnOK()
{
    auto* box = GetDlgItem<QComboBox>(IDC_PD_OTHER_CLASS);
    const int index = box->currentIndex();
    m_r.chosenClass = index >= 0 && m_r.classes.value(index) != m_r.className ? index : -1;
    m_r.ignore = IsDlgButtonChecked(IDC_PD_IGNORE) != 0;
    EndDialog(IDOK);
}

void RegisterPlayerDataDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<SimilarClubRequest>([](SimilarClubRequest& r) {
        CSimClubDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<NameNotInListRequest>([](NameNotInListRequest& r) {
        CNotInListDlg dlg(IDD_PD_NAME_NOT_FOUND, r.entry, r.proposals, AfxGetMainWnd());
        dlg.m_nChosen = r.chosen;
        const int result = dlg.DoModal();
        r.chosen = result == IDOK ? dlg.m_nChosen : -1;
        return result;
    });
    port.RegisterDialog<ClubNotInListRequest>([](ClubNotInListRequest& r) {
        CNotInListDlg dlg(IDD_PD_CLUB_NOT_FOUND, r.entry, r.proposals, AfxGetMainWnd());
        dlg.m_nChosen = r.chosen;
        dlg.m_nChoice = r.choice;
        const int result = dlg.DoModal();
        r.chosen = result == IDOK ? dlg.m_nChosen : -1;
        r.choice = dlg.m_nChoice;
        return result;
    });
    port.RegisterDialog<ClubParamRequest>([](ClubParamRequest& r) {
        CClubParamDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<InconsistentClassRequest>([](InconsistentClassRequest& r) {
        CInconsClassDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
}
