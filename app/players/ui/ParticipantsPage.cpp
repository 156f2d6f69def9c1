#include "players/ui/ParticipantsPage.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ColorStaticRect.h"
#include "foundation/vocab/Kinds.h"
#include "players/PlayersSettings.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"

#include "port/StringTable.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace po = players::opts;

namespace {

namespace ppidc {
constexpr int BirthYear = 1379, BirthDate = 1380;
constexpr int PreNameShort = 1381, PreNameFull = 1383;
constexpr int IgnoreLowerTTR = 1352, AllowYouth = 1353, CheckBirthyear = 1559, CheckTTR = 1560;
constexpr int FeeAdults = 1585, FeeYouth = 1586, LateAdults = 1587, LateYouth = 1588;
constexpr int Currency = 1589, Currency1 = 1590, Currency2 = 1591, Currency3 = 1592;
constexpr int Receipt = 1582, ReceiptPreview = 1583, ReceiptDirect = 1584;
constexpr int AutoCompTypes = 1700, ColorPlayer = 1694, ColorType = 1695;
constexpr int TeamsClubs = 1549, TeamsDistricts = 1550, TeamsRegions = 1551;
constexpr int DocOne = 1774, DocEach = 1775;
}  // namespace ppidc

constexpr int kFeeEdits[] = {ppidc::FeeAdults, ppidc::FeeYouth, ppidc::LateAdults, ppidc::LateYouth};

QColor ppColour(std::uint32_t ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

std::uint32_t ppColourRef(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

}  // namespace

CParticipantsPage::CParticipantsPage(CZorDoc* doc, COptionsDlg* sheet)
    : CParticipantsPage(IDD_PO_PARTICIPANTS_PAGE, po::PageKind::Participants, doc, sheet)
{
}

CParticipantsPage::CParticipantsPage(unsigned templateId, po::PageKind kind, CZorDoc* doc, COptionsDlg* sheet)
    : COptionsPage(templateId, doc, sheet), m_options(doc, kind)
{
    for (int id : kFeeEdits)
        MapNotify(id, EN_CHANGE, [this, id] { OnFeeChanged(id); });
    MapCommand(IDC_PO_FROM_CLICKTT, [this] { OnFromCompetitions(); });
    MapCommand(ppidc::Receipt, [this] { OnReceiptClicked(); });
    MapNotify(ppidc::Currency, CBN_SELCHANGE, [this] {
        if (auto* box = GetDlgItem<QComboBox>(ppidc::Currency))
            ShowCurrency(box->currentText());
    });
    MapNotify(ppidc::Currency, CBN_EDITCHANGE, [this] { ShowCurrency(GetDlgItemText(ppidc::Currency)); });
}

bool CParticipantsPage::OnInitDialog()
{
    m_shown = m_initial = m_options.ReadProfile();
    COptionsPage::OnInitDialog();
    if (auto* box = GetDlgItem<QComboBox>(ppidc::Currency)) {
        box->clear();
        box->addItems({zor::LoadString(IDS_PO_EURO), zor::LoadString(IDS_PO_SFR)});
    }
    for (int id : kFeeEdits)
        if (QWidget* edit = GetDlgItem(id))
            edit->installEventFilter(this);
    ShowValues(m_shown);
    return true;
}

void CParticipantsPage::ShowValues(const po::OptionValues& v)
{
    m_bSettingText = true;
    if (HasDlgItem(ppidc::PreNameShort))
        CheckRadioButton(ppidc::PreNameShort, ppidc::PreNameFull, ppidc::PreNameShort + qBound(0, v.withPreName, 2));
    CheckRadioButton(ppidc::BirthYear, ppidc::BirthDate, v.showBirthDate ? ppidc::BirthDate : ppidc::BirthYear);
    CheckDlgButton(ppidc::AllowYouth, v.allowYouth);
    CheckDlgButton(ppidc::IgnoreLowerTTR, v.ignoreLowerTTR);
    CheckDlgButton(ppidc::CheckBirthyear, v.checkBirthyear);
    CheckDlgButton(ppidc::CheckTTR, v.checkTTRValues);
    CheckDlgButton(IDC_PO_FROM_CLICKTT, v.entryFeeFromClickTT);
    SetDlgItemText(ppidc::FeeAdults, v.feeAdults);
    SetDlgItemText(ppidc::FeeYouth, v.feeYouth);
    SetDlgItemText(ppidc::LateAdults, v.lateFeeAdults);
    SetDlgItemText(ppidc::LateYouth, v.lateFeeYouth);
    SetDlgItemText(ppidc::Currency, v.currency);
    ShowCurrency(v.currency);
    CheckDlgButton(ppidc::Receipt, v.printAfterPaid);
    CheckRadioButton(ppidc::ReceiptPreview, ppidc::ReceiptDirect, v.printDirect ? ppidc::ReceiptDirect : ppidc::ReceiptPreview);
    OnReceiptClicked();
    m_bSettingText = false;
}

void CParticipantsPage::ReadValues(po::OptionValues& v)
{
    if (HasDlgItem(ppidc::PreNameShort)) {
        const int checked = GetCheckedRadioButton(ppidc::PreNameShort, ppidc::PreNameFull);
        if (checked)
            v.withPreName = checked - ppidc::PreNameShort;
    }
    v.showBirthDate = IsDlgButtonChecked(ppidc::BirthDate) ? 1 : 0;
    v.allowYouth = IsDlgButtonChecked(ppidc::AllowYouth) != 0;
    v.ignoreLowerTTR = IsDlgButtonChecked(ppidc::IgnoreLowerTTR) != 0;
    v.checkBirthyear = IsDlgButtonChecked(ppidc::CheckBirthyear) != 0;
    v.checkTTRValues = IsDlgButtonChecked(ppidc::CheckTTR) != 0;
    v.entryFeeFromClickTT = IsDlgButtonChecked(IDC_PO_FROM_CLICKTT) != 0;
    v.feeAdults = GetDlgItemText(ppidc::FeeAdults);
    v.feeYouth = GetDlgItemText(ppidc::FeeYouth);
    v.lateFeeAdults = GetDlgItemText(ppidc::LateAdults);
    v.lateFeeYouth = GetDlgItemText(ppidc::LateYouth);
    v.currency = GetDlgItemText(ppidc::Currency);
    v.printAfterPaid = IsDlgButtonChecked(ppidc::Receipt) != 0;
    v.printDirect = IsDlgButtonChecked(ppidc::ReceiptDirect) ? 1 : 0;
}

po::OptionValues CParticipantsPage::ShownValues()
{
    ReadValues(m_shown);
    return m_shown;
}

bool CParticipantsPage::SaveOptions()
{
    if (!UpdateData(true))
        return false;
    ReadValues(m_shown);
    const long hintWord = m_options.Save(m_shown, m_initial);
    if (m_pSheet)
        m_pSheet->PendingHint |= hintWord;
    m_initial = m_shown;
    return true;
}

void CParticipantsPage::LoadOptions(int source)
{
    ReadValues(m_shown);
    if (source == FromTourneyFile) {
        if (!m_pDoc)
            return;
        m_options.ReadFile(m_shown);
    } else {
        m_shown = m_options.ReadProfile();
    }
    ShowValues(m_shown);
}

void CParticipantsPage::ResetOptions(bool notifyNow)
{
    const long hintWord = m_options.Reset(m_initial, m_shown);
    m_initial = m_shown;
    ShowValues(m_shown);
    if (notifyNow && m_pDoc)
        m_pDoc->ExecUpdateAllViews(nullptr, hintWord);
    else if (m_pSheet)
        m_pSheet->PendingHint |= hintWord;
}

void CParticipantsPage::SetFeeText(int id, const QString& text)
{
    m_bSettingText = true;
    SetDlgItemText(id, text);
    m_bSettingText = false;
}

void CParticipantsPage::OnFeeChanged(int id)
{
    if (m_bSettingText)
        return;
    auto* edit = GetDlgItem<QLineEdit>(id);
    if (!edit)
        return;
    po::FeeEditResult result;
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (po::FormatFeeInput(edit->text(), caret, result)) {
        SetFeeText(id, result.text);
        edit->setSelection(result.selStart, result.selEnd - result.selStart);
        if (result.selEnd == result.selStart)
            edit->setCursorPosition(result.selStart);
    }
    if (id == ppidc::FeeAdults || id == ppidc::FeeYouth)
        CheckDlgButton(IDC_PO_FROM_CLICKTT, 0);
}

bool CParticipantsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && (key == Qt::Key_Backspace || key == Qt::Key_Delete) && edit->hasSelectedText()) {
            const int start = edit->selectionStart(), end = start + int(edit->selectedText().size());
            const int newStart = po::FeeDeleteStart(edit->text(), start, end);
            if (newStart != start)
                edit->setSelection(newStart, end - newStart);
        }
    }
    return COptionsPage::eventFilter(watched, event);
}

void CParticipantsPage::OnFromCompetitions()
{
    const bool from = IsDlgButtonChecked(IDC_PO_FROM_CLICKTT) != 0;
    SetFeeText(ppidc::FeeAdults, m_options.FeeText(false, from));
    SetFeeText(ppidc::FeeYouth, m_options.FeeText(true, from));
}

void CParticipantsPage::OnReceiptClicked()
{
    const bool shown = IsDlgButtonChecked(ppidc::Receipt) != 0;
    for (int id : {ppidc::ReceiptPreview, ppidc::ReceiptDirect})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(shown);
}

void CParticipantsPage::ShowCurrency(const QString& text)
{
    for (int id : {ppidc::Currency1, ppidc::Currency2, ppidc::Currency3})
        SetDlgItemText(id, text);
}

// --- Individual tournaments --------------------------------------------------

CPlayersPage::CPlayersPage(CZorDoc* doc, COptionsDlg* sheet)
    : CParticipantsPage(IDD_PO_PLAYERS_PAGE, po::PageKind::Players, doc, sheet)
{
}

bool CPlayersPage::OnInitDialog()
{
    m_pColorPlayer = new CColorStaticRect(this);
    m_pColorType = new CColorStaticRect(this);
    SubclassDlgItem(ppidc::ColorPlayer, m_pColorPlayer);
    SubclassDlgItem(ppidc::ColorType, m_pColorType);
    m_pColorPlayer->installEventFilter(this);
    m_pColorType->installEventFilter(this);
    return CParticipantsPage::OnInitDialog();
}

void CPlayersPage::ShowValues(const po::OptionValues& v)
{
    CParticipantsPage::ShowValues(v);
    CheckDlgButton(ppidc::AutoCompTypes, v.autoCompTypeColumns);
    if (m_pColorPlayer)
        m_pColorPlayer->SetFillColor(ppColour(v.colorWaitingPlayer));
    if (m_pColorType)
        m_pColorType->SetFillColor(ppColour(v.colorWaitingType));
}

void CPlayersPage::ReadValues(po::OptionValues& v)
{
    CParticipantsPage::ReadValues(v);
    v.autoCompTypeColumns = IsDlgButtonChecked(ppidc::AutoCompTypes) != 0;
    if (m_pColorPlayer)
        v.colorWaitingPlayer = ppColourRef(m_pColorPlayer->GetFillColor());
    if (m_pColorType)
        v.colorWaitingType = ppColourRef(m_pColorType->GetFillColor());
}

bool CPlayersPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_pColorPlayer || watched == m_pColorType)) {
        PickColour(watched == m_pColorPlayer ? ppidc::ColorPlayer : ppidc::ColorType);
        return true;
    }
    return CParticipantsPage::eventFilter(watched, event);
}

void CPlayersPage::PickColour(int id)
{
    CColorStaticRect* box = id == ppidc::ColorPlayer ? m_pColorPlayer : m_pColorType;
    const QColor chosen = QColorDialog::getColor(box->GetFillColor(), this);
    if (chosen.isValid())
        box->SetFillColor(chosen);
}

// --- Team tournaments --------------------------------------------------------

CTeamsPage::CTeamsPage(CZorDoc* doc, COptionsDlg* sheet)
    : CParticipantsPage(IDD_PO_TEAMS_PAGE, po::PageKind::Teams, doc, sheet)
{
}

bool CTeamsPage::OnInitDialog()
{
    CParticipantsPage::OnInitDialog();
    if (QWidget* districts = GetDlgItem(ppidc::TeamsDistricts))
        districts->setEnabled(players::FederationStructure(m_pDoc) != 1);
    return true;
}

void CTeamsPage::ShowValues(const po::OptionValues& v)
{
    CParticipantsPage::ShowValues(v);
    CheckRadioButton(ppidc::TeamsClubs, ppidc::TeamsRegions, ppidc::TeamsClubs + qBound(0, v.teamKind, 2));
    CheckRadioButton(ppidc::DocOne, ppidc::DocEach, v.docForEachPlayer ? ppidc::DocEach : ppidc::DocOne);
}

void CTeamsPage::ReadValues(po::OptionValues& v)
{
    CParticipantsPage::ReadValues(v);
    const int kind = GetCheckedRadioButton(ppidc::TeamsClubs, ppidc::TeamsRegions);
    if (kind)
        v.teamKind = kind - ppidc::TeamsClubs;
    v.docForEachPlayer = IsDlgButtonChecked(ppidc::DocEach) ? 1 : 0;
}

namespace players::opts {

void RegisterParticipantsOptionsPages()
{
    zor::shell::RegisterOptionsPage(kOptionsTab, TOURNEY_KIND_INDIVIDUAL, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CPlayersPage(doc, sheet));
    });
    zor::shell::RegisterOptionsPage(kOptionsTab, TOURNEY_KIND_TEAM, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CTeamsPage(doc, sheet));
    });
    zor::shell::RegisterOptionsPage(kOptionsTab, zor::shell::kAnyOtherKind, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CParticipantsPage(doc, sheet));
    });
}

}  // namespace players::opts
