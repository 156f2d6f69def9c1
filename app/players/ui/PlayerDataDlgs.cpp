#include "players/ui/PlayerDataDlgs.h"

#include "port/StringTable.h"
#include "ui/MainWnd.h"
#include "ui/QtUiPort.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr unsigned kSimClubDialog = 199;
constexpr unsigned kNameNotFoundDialog = 251;
constexpr unsigned kClubNotFoundDialog = 252;
constexpr unsigned kClubParamDialog = 357;
constexpr int kList = 1013;
constexpr int kEntry = 1077;
constexpr int kNewClub = 1700;
constexpr int kClubCorrect = 1702;
constexpr int kUseChosen = 1703;
constexpr int kKeepTyped = 1704;
constexpr int kName = 1705;
constexpr int kFederation = 1706;
constexpr int kRegion = 1707;
constexpr int kDistrict = 1708;
constexpr int kPerson = 1709;
constexpr int kValue = 1710;
constexpr int kClass = 1711;
constexpr int kLimits = 1712;
constexpr int kType = 1713;
constexpr int kOtherClass = 1714;
constexpr int kIgnore = 1715;
constexpr int kStop = 3;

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

CSimClubDlg::CSimClubDlg(SimilarClubRequest& request, QWidget* parent) : CDialog(kSimClubDialog, parent), m_r(request)
{
    MapNotify(kList, LBN_SELCHANGE, [this] { CheckRadioButton(kUseChosen, kKeepTyped, kUseChosen); });
    MapNotify(kList, LBN_DBLCLK, [this] { OnOK(); });
}

bool CSimClubDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(zor::LoadString(m_r.cities ? IDS_PD_SIM_CITY_TITLE : IDS_PD_SIM_CLUB_TITLE));
    SetDlgItemText(kEntry, zor::LoadString(m_r.cities ? IDS_PD_SIM_CITY_TEXT : IDS_PD_SIM_CLUB_TEXT).arg(m_r.typed));
    auto* list = GetDlgItem<QListWidget>(kList);
    list->addItems(m_r.names);
    list->setCurrentRow(m_r.names.isEmpty() ? -1 : 0);
    CheckRadioButton(kUseChosen, kKeepTyped, m_r.names.isEmpty() ? kKeepTyped : kUseChosen);
    return true;
}

void CSimClubDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(kList);
    m_r.useChosen = IsDlgButtonChecked(kUseChosen) && list->currentItem();
    m_r.chosen = m_r.useChosen ? list->currentItem()->text() : QString();
    EndDialog(IDOK);
}

// --- Not in the Q-TTR list --------------------------------------------------

CNotInListDlg::CNotInListDlg(unsigned templateId, const QString& entry, const QStringList& proposals, QWidget* parent)
    : CDialog(templateId, parent), m_entry(entry), m_proposals(proposals)
{
    MapCommand(kStop, [this] { EndDialog(kStop); });
    MapNotify(kList, LBN_SELCHANGE, [this] { updateButtons(); });
    MapNotify(kList, LBN_DBLCLK, [this] { OnOK(); });
}

bool CNotInListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kEntry, shownEntry(m_entry));
    auto* list = GetDlgItem<QListWidget>(kList);
    for (const QString& p : m_proposals)
        list->addItem(shownEntry(p));
    list->setCurrentRow(m_proposals.isEmpty() ? -1 : qBound(0, m_nChosen, int(m_proposals.size()) - 1));
    if (GetDlgItem(kNewClub))
        CheckRadioButton(kNewClub, kClubCorrect, kNewClub + qBound(0, m_nChoice, 2));
    updateButtons();
    return true;
}

void CNotInListDlg::updateButtons()
{
    auto* list = GetDlgItem<QListWidget>(kList);
    if (QWidget* yes = GetDlgItem(IDOK))
        yes->setEnabled(list && list->currentRow() >= 0);
}

void CNotInListDlg::OnOK()
{
    auto* list = GetDlgItem<QListWidget>(kList);
    if (!list || list->currentRow() < 0)
        return;  // "Ja" needs an entry of the list
    m_nChosen = list->currentRow();
    for (int i = 0; i < 3; ++i)
        if (GetDlgItem(kNewClub + i) && IsDlgButtonChecked(kNewClub + i))
            m_nChoice = i;
    EndDialog(IDOK);
}

// --- Club parameters --------------------------------------------------------

CClubParamDlg::CClubParamDlg(ClubParamRequest& request, QWidget* parent) : CDialog(kClubParamDialog, parent), m_r(request)
{
}

bool CClubParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kName, m_r.name);
    auto* box = GetDlgItem<QComboBox>(kFederation);
    box->addItems(m_r.federations);
    box->setCurrentText(m_r.federation);
    SetDlgItemText(kRegion, m_r.region);
    SetDlgItemText(kDistrict, m_r.district);
    box->setFocus();  // the name is given; the federation is the first thing to enter
    return false;
}

void CClubParamDlg::OnOK()
{
    m_r.federation = GetDlgItemText(kFederation).trimmed();
    m_r.region = GetDlgItemText(kRegion).trimmed();
    m_r.district = GetDlgItemText(kDistrict).trimmed();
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
    SetDlgItemText(kPerson, m_r.person);
    SetDlgItemText(kValue, m_r.value);
    SetDlgItemText(kClass, m_r.className);
    SetDlgItemText(kLimits, m_r.limits);
    SetDlgItemText(kType, m_r.typeName);
    auto* box = GetDlgItem<QComboBox>(kOtherClass);
    box->addItems(m_r.classes);
    box->setCurrentIndex(int(m_r.classes.indexOf(m_r.className)));
    CheckDlgButton(kIgnore, m_r.ignore ? 1 : 0);
    return true;
}

void CInconsClassDlg::OnOK()
{
    auto* box = GetDlgItem<QComboBox>(kOtherClass);
    const int index = box->currentIndex();
    m_r.chosenClass = index >= 0 && m_r.classes.value(index) != m_r.className ? index : -1;
    m_r.ignore = IsDlgButtonChecked(kIgnore) != 0;
    EndDialog(IDOK);
}

void RegisterPlayerDataDialogs(zor::QtUiPort& port)
{
    port.RegisterDialog<SimilarClubRequest>([](SimilarClubRequest& r) {
        CSimClubDlg dlg(r, AfxGetMainWnd());
        return dlg.DoModal();
    });
    port.RegisterDialog<NameNotInListRequest>([](NameNotInListRequest& r) {
        CNotInListDlg dlg(kNameNotFoundDialog, r.entry, r.proposals, AfxGetMainWnd());
        dlg.m_nChosen = r.chosen;
        const int result = dlg.DoModal();
        r.chosen = result == IDOK ? dlg.m_nChosen : -1;
        return result;
    });
    port.RegisterDialog<ClubNotInListRequest>([](ClubNotInListRequest& r) {
        CNotInListDlg dlg(kClubNotFoundDialog, r.entry, r.proposals, AfxGetMainWnd());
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
