/*
 * Option pages for participants: a common page, and two that extend it for individual and team
 * tournaments. Values travel from m_options into m_shown, through ShowValues into the controls,
 * and back through ReadValues before saving. m_initial holds the state last loaded at opening,
 * saved or reset, and goes to Save and Reset beside m_shown. The change hints these return are
 * collected in the sheet or announced at once. m_bSettingText marks texts set by code, so that
 * OnFeeChanged reacts only to the user's typing.
 */
#include "players/ui/ParticipantsPage.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ColorStaticRect.h"
#include "foundation/controls/SwatchColour.h"
#include "foundation/vocab/Kinds.h"
#include "players/PlayersSettings.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"

#include "port/StringTable.h"
#include "stringids/playeropts.h"
#include "print/CanvasColour.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace po = players::opts;

namespace {

constexpr int kFeeEdits[] = {IDC_PO_FEE_ADULTS, IDC_PO_FEE_YOUTH, IDC_PO_LATE_ADULTS, IDC_PO_LATE_YOUTH};

}  // namespace

CParticipantsPage::CParticipantsPage(CZorDoc* doc, COptionsDlg* sheet)
    : CParticipantsPage(IDD_PO_PARTICIPANTS_PAGE, po::PageKind::Participants, doc, sheet)
{}

CParticipantsPage::CParticipantsPage(unsigned templateId, po::PageKind kind, CZorDoc* doc, COptionsDlg* sheet)
    : COptionsPage(templateId, doc, sheet), m_options(doc, kind)
{
    // One handler serves the four fee edits; the id is captured by value so that it knows which
    // one changed.
    for (int id : kFeeEdits)
        MapNotify(id, EN_CHANGE, [this, id] { OnFeeChanged(id); });
    MapCommand(IDC_PO_FROM_CLICKTT, [this] { OnFromCompetitions(); });
    MapCommand(IDC_PO_RECEIPT, [this] { OnReceiptClicked(); });
    // Picking from the list and typing into the box arrive as separate notifications, and both
    // must refresh the repeated currency texts.
    MapNotify(IDC_PO_CURRENCY, CBN_SELCHANGE, [this] {
        if (auto* box = GetDlgItem<QComboBox>(IDC_PO_CURRENCY))
            ShowCurrency(box->currentText());
    });
    MapNotify(IDC_PO_CURRENCY, CBN_EDITCHANGE, [this] { ShowCurrency(GetDlgItemText(IDC_PO_CURRENCY)); });
}

bool CParticipantsPage::OnInitDialog()
{
    m_shown = m_initial = m_options.ReadProfile();
    COptionsPage::OnInitDialog();
    // Clearing and filling the box changes its current text, so this has to happen before
    // ShowValues puts the stored currency in.
    if (auto* box = GetDlgItem<QComboBox>(IDC_PO_CURRENCY)) {
        box->clear();
        box->addItems({zor::LoadString(IDS_PO_EURO), zor::LoadString(IDS_PO_SFR)});
    }
    // The filter lets eventFilter see Backspace and Delete before the edit acts on them.
    for (int id : kFeeEdits)
        if (QWidget* edit = GetDlgItem(id))
            edit->installEventFilter(this);
    ShowValues(m_shown);
    return true;
}

void CParticipantsPage::ShowValues(const po::OptionValues& v)
{
    // Without the flag, setting the fee texts below would run OnFeeChanged, which would clear the
    // IDC_PO_FROM_CLICKTT box just set from the values.
    m_bSettingText = true;
    // The group is skipped where the template lacks it. Its three button ids must be consecutive,
    // as the value is an offset from the first; a stored 5 is limited to 2 and checks the last
    // button.
    if (HasDlgItem(IDC_PO_PRENAME_SHORT))
        CheckRadioButton(IDC_PO_PRENAME_SHORT, IDC_PO_PRENAME_FULL, IDC_PO_PRENAME_SHORT + qBound(0, v.withPreName, 2));
    CheckRadioButton(IDC_PO_BIRTHYEAR, IDC_PO_BIRTHDATE, v.showBirthDate ? IDC_PO_BIRTHDATE : IDC_PO_BIRTHYEAR);
    CheckDlgButton(IDC_PO_ALLOW_YOUTH, v.allowYouth);
    CheckDlgButton(IDC_PO_IGNORE_LOWER_TTR, v.ignoreLowerTTR);
    CheckDlgButton(IDC_PO_CHECK_BIRTHYEAR, v.checkBirthyear);
    CheckDlgButton(IDC_PO_CHECK_TTR, v.checkTTRValues);
    CheckDlgButton(IDC_PO_FROM_CLICKTT, v.entryFeeFromClickTT);
    SetDlgItemText(IDC_PO_FEE_ADULTS, v.feeAdults);
    SetDlgItemText(IDC_PO_FEE_YOUTH, v.feeYouth);
    SetDlgItemText(IDC_PO_LATE_ADULTS, v.lateFeeAdults);
    SetDlgItemText(IDC_PO_LATE_YOUTH, v.lateFeeYouth);
    SetDlgItemText(IDC_PO_CURRENCY, v.currency);
    ShowCurrency(v.currency);
    CheckDlgButton(IDC_PO_RECEIPT, v.printAfterPaid);
    CheckRadioButton(IDC_PO_RECEIPT_PREVIEW, IDC_PO_RECEIPT_DIRECT,
                     v.printDirect ? IDC_PO_RECEIPT_DIRECT : IDC_PO_RECEIPT_PREVIEW);
    // Setting the check box from code is not relied on to run its command, so the visibility of
    // the two print choices is brought in line here.
    OnReceiptClicked();
    m_bSettingText = false;
}

void CParticipantsPage::ReadValues(po::OptionValues& v)
{
    if (HasDlgItem(IDC_PO_PRENAME_SHORT)) {
        const int checked = GetCheckedRadioButton(IDC_PO_PRENAME_SHORT, IDC_PO_PRENAME_FULL);
        // With no button checked the result is 0 and the earlier value stays; the second button
        // gives 1.
        if (checked)
            v.withPreName = checked - IDC_PO_PRENAME_SHORT;
    }
    v.showBirthDate = IsDlgButtonChecked(IDC_PO_BIRTHDATE) ? 1 : 0;
    v.allowYouth = IsDlgButtonChecked(IDC_PO_ALLOW_YOUTH) != 0;
    v.ignoreLowerTTR = IsDlgButtonChecked(IDC_PO_IGNORE_LOWER_TTR) != 0;
    v.checkBirthyear = IsDlgButtonChecked(IDC_PO_CHECK_BIRTHYEAR) != 0;
    v.checkTTRValues = IsDlgButtonChecked(IDC_PO_CHECK_TTR) != 0;
    v.entryFeeFromClickTT = IsDlgButtonChecked(IDC_PO_FROM_CLICKTT) != 0;
    v.feeAdults = GetDlgItemText(IDC_PO_FEE_ADULTS);
    v.feeYouth = GetDlgItemText(IDC_PO_FEE_YOUTH);
    v.lateFeeAdults = GetDlgItemText(IDC_PO_LATE_ADULTS);
    v.lateFeeYouth = GetDlgItemText(IDC_PO_LATE_YOUTH);
    v.currency = GetDlgItemText(IDC_PO_CURRENCY);
    v.printAfterPaid = IsDlgButtonChecked(IDC_PO_RECEIPT) != 0;
    v.printDirect = IsDlgButtonChecked(IDC_PO_RECEIPT_DIRECT) ? 1 : 0;
}

po::OptionValues CParticipantsPage::ShownValues()
{
    // Reading updates m_shown itself, not just the returned copy; m_initial stays as it was.
    ReadValues(m_shown);
    return m_shown;
}

bool CParticipantsPage::SaveOptions()
{
    // If the data exchange refuses the input, nothing is stored and the page reports failure.
    if (!UpdateData(true))
        return false;
    ReadValues(m_shown);
    const long hintWord = m_options.Save(m_shown, m_initial);
    // The bits are added with OR so that hints already collected in the sheet survive.
    if (m_pSheet)
        m_pSheet->PendingHint |= hintWord;
    // The saved state becomes the new baseline, so a second save is measured against it and not
    // against the values at opening.
    m_initial = m_shown;
    return true;
}

void CParticipantsPage::LoadOptions(int source)
{
    // The controls are read first, so a field that ReadFile leaves alone keeps what the user sees.
    // Loading from the profile replaces the whole set instead. m_initial is not touched in either
    // case: loaded values still have to be saved.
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
    // After a reset the shown values count as stored, so a following save starts from them.
    m_initial = m_shown;
    ShowValues(m_shown);
    // An immediate announcement needs a document; without one, the hint goes to the sheet even if
    // notifyNow is set.
    if (notifyNow && m_pDoc)
        m_pDoc->AnnounceChange(hintWord);
    else if (m_pSheet)
        m_pSheet->PendingHint |= hintWord;
}

void CParticipantsPage::SetFeeText(int id, const QString& text)
{
    // The flag is cleared at the end, not restored, so a call from inside ShowValues would end
    // that method's guard too early. ShowValues therefore sets its texts directly.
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
    // With a selection, its start counts as the caret, since the cursor may stand at either end.
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    // The text is rewritten only if the formatter asks for it. Setting it loses the caret, so the
    // position is put back from the result; an empty range means a plain caret.
    if (po::FormatFeeInput(edit->text(), caret, result)) {
        SetFeeText(id, result.text);
        edit->setSelection(result.selStart, result.selEnd - result.selStart);
        if (result.selEnd == result.selStart)
            edit->setCursorPosition(result.selStart);
    }
    // A regular fee typed by hand no longer comes from the competitions, so the box is unchecked.
    // Late fees do not affect it.
    if (id == IDC_PO_FEE_ADULTS || id == IDC_PO_FEE_YOUTH)
        CheckDlgButton(IDC_PO_FROM_CLICKTT, 0);
}

bool CParticipantsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && (key == Qt::Key_Backspace || key == Qt::Key_Delete) && edit->hasSelectedText()) {
            const int start = edit->selectionStart(), end = start + int(edit->selectedText().size());
            // The start of the deletion may be moved while its end stays: if 3 to 5 gets the new
            // start 2, the selection becomes 2 with length 3. The key is then passed on, and the
            // edit itself deletes the adjusted selection.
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
    // SetFeeText keeps OnFeeChanged quiet; otherwise filling in the fees would uncheck the box the
    // user has just clicked.
    SetFeeText(IDC_PO_FEE_ADULTS, m_options.FeeText(false, from));
    SetFeeText(IDC_PO_FEE_YOUTH, m_options.FeeText(true, from));
}

void CParticipantsPage::OnReceiptClicked()
{
    // The two choices are only hidden; their checked state remains and ReadValues still reads it.
    const bool shown = IsDlgButtonChecked(IDC_PO_RECEIPT) != 0;
    for (int id : {IDC_PO_RECEIPT_PREVIEW, IDC_PO_RECEIPT_DIRECT})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(shown);
}

void CParticipantsPage::ShowCurrency(const QString& text)
{
    for (int id : {IDC_PO_CURRENCY1, IDC_PO_CURRENCY2, IDC_PO_CURRENCY3})
        SetDlgItemText(id, text);
}

// --- Individual tournaments --------------------------------------------------

CPlayersPage::CPlayersPage(CZorDoc* doc, COptionsDlg* sheet)
    : CParticipantsPage(IDD_PO_PLAYERS_PAGE, po::PageKind::Players, doc, sheet)
{}

bool CPlayersPage::OnInitDialog()
{
    // The swatches must exist before the base class initialises, because that step shows the
    // values and with them the two colours.
    m_pColorPlayer = new CColorStaticRect(this);
    m_pColorType = new CColorStaticRect(this);
    SubclassDlgItem(IDC_PO_COLOR_PLAYER, m_pColorPlayer);
    SubclassDlgItem(IDC_PO_COLOR_TYPE, m_pColorType);
    m_pColorPlayer->installEventFilter(this);
    m_pColorType->installEventFilter(this);
    return CParticipantsPage::OnInitDialog();
}

void CPlayersPage::ShowValues(const po::OptionValues& v)
{
    CParticipantsPage::ShowValues(v);
    CheckDlgButton(IDC_PO_AUTO_COMPTYPES, v.autoCompTypeColumns);
    if (m_pColorPlayer)
        m_pColorPlayer->SetFillColor(zor::canvas::ToQColor(v.colorWaitingPlayer));
    if (m_pColorType)
        m_pColorType->SetFillColor(zor::canvas::ToQColor(v.colorWaitingType));
}

void CPlayersPage::ReadValues(po::OptionValues& v)
{
    CParticipantsPage::ReadValues(v);
    v.autoCompTypeColumns = IsDlgButtonChecked(IDC_PO_AUTO_COMPTYPES) != 0;
    // The swatch holds the picked colour in the meantime; it enters the option values only when
    // read here.
    if (m_pColorPlayer)
        v.colorWaitingPlayer = zor::canvas::FromQColor(m_pColorPlayer->GetFillColor());
    if (m_pColorType)
        v.colorWaitingType = zor::canvas::FromQColor(m_pColorType->GetFillColor());
}

bool CPlayersPage::eventFilter(QObject* watched, QEvent* event)
{
    // A release on a swatch opens the colour choice and is consumed. Other events go to the base
    // filter, which the fee edits need for their deletion keys.
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_pColorPlayer || watched == m_pColorType)) {
        PickColour(watched == m_pColorPlayer ? IDC_PO_COLOR_PLAYER : IDC_PO_COLOR_TYPE);
        return true;
    }
    return CParticipantsPage::eventFilter(watched, event);
}

void CPlayersPage::PickColour(int id)
{
    zor::PickSwatchColour(id == IDC_PO_COLOR_PLAYER ? m_pColorPlayer : m_pColorType, this);
}

// --- Team tournaments --------------------------------------------------------

CTeamsPage::CTeamsPage(CZorDoc* doc, COptionsDlg* sheet)
    : CParticipantsPage(IDD_PO_TEAMS_PAGE, po::PageKind::Teams, doc, sheet)
{}

bool CTeamsPage::OnInitDialog()
{
    CParticipantsPage::OnInitDialog();
    // Only the availability is set here; the checked button comes from ShowValues during the base
    // call.
    if (QWidget* districts = GetDlgItem(IDC_PO_TEAMS_DISTRICTS))
        districts->setEnabled(players::FederationStructure(m_pDoc) != 1);
    return true;
}

void CTeamsPage::AllowDistrictTeams(bool allowed)
{
    QWidget* districts = GetDlgItem(IDC_PO_TEAMS_DISTRICTS);
    if (!districts)
        return;
    // Disabling alone would leave the district button checked, so the choice falls back to clubs.
    districts->setEnabled(allowed);
    // A group with no choice would save the district teams nobody sees.
    if (!allowed && IsDlgButtonChecked(IDC_PO_TEAMS_DISTRICTS))
        CheckRadioButton(IDC_PO_TEAMS_CLUBS, IDC_PO_TEAMS_REGIONS, IDC_PO_TEAMS_CLUBS);
}

void CTeamsPage::ShowValues(const po::OptionValues& v)
{
    CParticipantsPage::ShowValues(v);
    // teamKind is an offset from the clubs button, so these ids must be consecutive too: 1 checks
    // the second button, and -1 is raised to 0.
    CheckRadioButton(IDC_PO_TEAMS_CLUBS, IDC_PO_TEAMS_REGIONS, IDC_PO_TEAMS_CLUBS + qBound(0, v.teamKind, 2));
    CheckRadioButton(IDC_PO_DOC_ONE, IDC_PO_DOC_EACH, v.docForEachPlayer ? IDC_PO_DOC_EACH : IDC_PO_DOC_ONE);
}

void CTeamsPage::ReadValues(po::OptionValues& v)
{
    CParticipantsPage::ReadValues(v);
    const int kind = GetCheckedRadioButton(IDC_PO_TEAMS_CLUBS, IDC_PO_TEAMS_REGIONS);
    // An empty group leaves teamKind unchanged, whereas docForEachPlayer below becomes 0 if its
    // button is not checked.
    if (kind)
        v.teamKind = kind - IDC_PO_TEAMS_CLUBS;
    v.docForEachPlayer = IsDlgButtonChecked(IDC_PO_DOC_EACH) ? 1 : 0;
}

namespace players::opts {

// Registers factories, not finished pages: each call creates a page for the given document and
// sheet. The casts give the lambdas the common page pointer as return type, and the last entry
// covers the tournament kinds other than individual and team.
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
