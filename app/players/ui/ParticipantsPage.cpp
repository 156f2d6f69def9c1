#include "players/ui/ParticipantsPage.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ColorStaticRect.h"
#include "foundation/document/Kinds.h"
#include "players/PlayersSettings.h"
#include "shell/ui/OptionsDlg.h"
#include "shell/ui/OptionsPageRegistry.h"

#include "port/StringTable.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace po = players::opts;

namespace {

constexpr unsigned kPlayersPageTemplate = 260;
constexpr unsigned kTeamsPageTemplate = 329;
constexpr unsigned kParticipantsPageTemplate = 334;

namespace idc {
constexpr int BirthYear = 1379, BirthDate = 1380;
constexpr int PreNameShort = 1381, PreNameFull = 1383;
constexpr int IgnoreLowerTTR = 1352, AllowYouth = 1353, CheckBirthyear = 1559, CheckTTR = 1560;
constexpr int FromCompetitions = 1652;
constexpr int FeeAdults = 1585, FeeYouth = 1586, LateAdults = 1587, LateYouth = 1588;
constexpr int Currency = 1589, Currency1 = 1590, Currency2 = 1591, Currency3 = 1592;
constexpr int Receipt = 1582, ReceiptPreview = 1583, ReceiptDirect = 1584;
constexpr int AutoCompTypes = 1700, ColorPlayer = 1694, ColorType = 1695;
constexpr int TeamsClubs = 1549, TeamsDistricts = 1550, TeamsRegions = 1551;
constexpr int DocOne = 1774, DocEach = 1775;
}  // namespace idc

constexpr int kFeeEdits[] = {idc::FeeAdults, idc::FeeYouth, idc::LateAdults, idc::LateYouth};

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
    : CParticipantsPage(kParticipantsPageTemplate, po::PageKind::Participants, doc, sheet)
{
}

CParticipantsPage::CParticipantsPage(unsigned templateId, po::PageKind kind, CZorDoc* doc, COptionsDlg* sheet)
    : COptionsPage(templateId, doc, sheet), m_options(doc, kind)
{
    for (int id : kFeeEdits)
        MapNotify(id, EN_CHANGE, [this, id] { OnFeeChanged(id); });
    MapCommand(idc::FromCompetitions, [this] { OnFromCompetitions(); });
    MapCommand(idc::Receipt, [this] { OnReceiptClicked(); });
    MapNotify(idc::Currency, CBN_SELCHANGE, [this] {
        if (auto* box = GetDlgItem<QComboBox>(idc::Currency))
            ShowCurrency(box->currentText());
    });
    MapNotify(idc::Currency, CBN_EDITCHANGE, [this] { ShowCurrency(GetDlgItemText(idc::Currency)); });
}

bool CParticipantsPage::OnInitDialog()
{
    m_shown = m_initial = m_options.ReadProfile();
    COptionsPage::OnInitDialog();
    if (auto* box = GetDlgItem<QComboBox>(idc::Currency)) {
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
    if (GetDlgItem(idc::PreNameShort))
        CheckRadioButton(idc::PreNameShort, idc::PreNameFull, idc::PreNameShort + qBound(0, v.withPreName, 2));
    CheckRadioButton(idc::BirthYear, idc::BirthDate, v.showBirthDate ? idc::BirthDate : idc::BirthYear);
    CheckDlgButton(idc::AllowYouth, v.allowYouth);
    CheckDlgButton(idc::IgnoreLowerTTR, v.ignoreLowerTTR);
    CheckDlgButton(idc::CheckBirthyear, v.checkBirthyear);
    CheckDlgButton(idc::CheckTTR, v.checkTTRValues);
    CheckDlgButton(idc::FromCompetitions, v.entryFeeFromClickTT);
    SetDlgItemText(idc::FeeAdults, v.feeAdults);
    SetDlgItemText(idc::FeeYouth, v.feeYouth);
    SetDlgItemText(idc::LateAdults, v.lateFeeAdults);
    SetDlgItemText(idc::LateYouth, v.lateFeeYouth);
    SetDlgItemText(idc::Currency, v.currency);
    ShowCurrency(v.currency);
    CheckDlgButton(idc::Receipt, v.printAfterPaid);
    CheckRadioButton(idc::ReceiptPreview, idc::ReceiptDirect, v.printDirect ? idc::ReceiptDirect : idc::ReceiptPreview);
    OnReceiptClicked();
    m_bSettingText = false;
}

void CParticipantsPage::ReadValues(po::OptionValues& v)
{
    if (GetDlgItem(idc::PreNameShort)) {
        const int checked = GetCheckedRadioButton(idc::PreNameShort, idc::PreNameFull);
        if (checked)
            v.withPreName = checked - idc::PreNameShort;
    }
    v.showBirthDate = IsDlgButtonChecked(idc::BirthDate) ? 1 : 0;
    v.allowYouth = IsDlgButtonChecked(idc::AllowYouth) != 0;
    v.ignoreLowerTTR = IsDlgButtonChecked(idc::IgnoreLowerTTR) != 0;
    v.checkBirthyear = IsDlgButtonChecked(idc::CheckBirthyear) != 0;
    v.checkTTRValues = IsDlgButtonChecked(idc::CheckTTR) != 0;
    v.entryFeeFromClickTT = IsDlgButtonChecked(idc::FromCompetitions) != 0;
    v.feeAdults = GetDlgItemText(idc::FeeAdults);
    v.feeYouth = GetDlgItemText(idc::FeeYouth);
    v.lateFeeAdults = GetDlgItemText(idc::LateAdults);
    v.lateFeeYouth = GetDlgItemText(idc::LateYouth);
    v.currency = GetDlgItemText(idc::Currency);
    v.printAfterPaid = IsDlgButtonChecked(idc::Receipt) != 0;
    v.printDirect = IsDlgButtonChecked(idc::ReceiptDirect) ? 1 : 0;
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
    if (id == idc::FeeAdults || id == idc::FeeYouth)
        CheckDlgButton(idc::FromCompetitions, 0);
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
    const bool from = IsDlgButtonChecked(idc::FromCompetitions) != 0;
    SetFeeText(idc::FeeAdults, m_options.FeeText(false, from));
    SetFeeText(idc::FeeYouth, m_options.FeeText(true, from));
}

void CParticipantsPage::OnReceiptClicked()
{
    const bool shown = IsDlgButtonChecked(idc::Receipt) != 0;
    for (int id : {idc::ReceiptPreview, idc::ReceiptDirect})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(shown);
}

void CParticipantsPage::ShowCurrency(const QString& text)
{
    for (int id : {idc::Currency1, idc::Currency2, idc::Currency3})
        SetDlgItemText(id, text);
}

// --- Individual tournaments --------------------------------------------------

CPlayersPage::CPlayersPage(CZorDoc* doc, COptionsDlg* sheet)
    : CParticipantsPage(kPlayersPageTemplate, po::PageKind::Players, doc, sheet)
{
}

bool CPlayersPage::OnInitDialog()
{
    m_pColorPlayer = new CColorStaticRect(this);
    m_pColorType = new CColorStaticRect(this);
    SubclassDlgItem(idc::ColorPlayer, m_pColorPlayer);
    SubclassDlgItem(idc::ColorType, m_pColorType);
    m_pColorPlayer->installEventFilter(this);
    m_pColorType->installEventFilter(this);
    return CParticipantsPage::OnInitDialog();
}

void CPlayersPage::ShowValues(const po::OptionValues& v)
{
    CParticipantsPage::ShowValues(v);
    CheckDlgButton(idc::AutoCompTypes, v.autoCompTypeColumns);
    if (m_pColorPlayer)
        m_pColorPlayer->SetFillColor(ppColour(v.colorWaitingPlayer));
    if (m_pColorType)
        m_pColorType->SetFillColor(ppColour(v.colorWaitingType));
}

void CPlayersPage::ReadValues(po::OptionValues& v)
{
    CParticipantsPage::ReadValues(v);
    v.autoCompTypeColumns = IsDlgButtonChecked(idc::AutoCompTypes) != 0;
    if (m_pColorPlayer)
        v.colorWaitingPlayer = ppColourRef(m_pColorPlayer->GetFillColor());
    if (m_pColorType)
        v.colorWaitingType = ppColourRef(m_pColorType->GetFillColor());
}

bool CPlayersPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_pColorPlayer || watched == m_pColorType)) {
        PickColour(watched == m_pColorPlayer ? idc::ColorPlayer : idc::ColorType);
        return true;
    }
    return CParticipantsPage::eventFilter(watched, event);
}

void CPlayersPage::PickColour(int id)
{
    CColorStaticRect* box = id == idc::ColorPlayer ? m_pColorPlayer : m_pColorType;
    const QColor chosen = QColorDialog::getColor(box->GetFillColor(), this);
    if (chosen.isValid())
        box->SetFillColor(chosen);
}

// --- Team tournaments --------------------------------------------------------

CTeamsPage::CTeamsPage(CZorDoc* doc, COptionsDlg* sheet)
    : CParticipantsPage(kTeamsPageTemplate, po::PageKind::Teams, doc, sheet)
{
}

bool CTeamsPage::OnInitDialog()
{
    CParticipantsPage::OnInitDialog();
    if (QWidget* districts = GetDlgItem(idc::TeamsDistricts))
        districts->setEnabled(players::FederationStructure(m_pDoc) != 1);
    return true;
}

void CTeamsPage::ShowValues(const po::OptionValues& v)
{
    CParticipantsPage::ShowValues(v);
    CheckRadioButton(idc::TeamsClubs, idc::TeamsRegions, idc::TeamsClubs + qBound(0, v.teamKind, 2));
    CheckRadioButton(idc::DocOne, idc::DocEach, v.docForEachPlayer ? idc::DocEach : idc::DocOne);
}

void CTeamsPage::ReadValues(po::OptionValues& v)
{
    CParticipantsPage::ReadValues(v);
    const int kind = GetCheckedRadioButton(idc::TeamsClubs, idc::TeamsRegions);
    if (kind)
        v.teamKind = kind - idc::TeamsClubs;
    v.docForEachPlayer = IsDlgButtonChecked(idc::DocEach) ? 1 : 0;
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
