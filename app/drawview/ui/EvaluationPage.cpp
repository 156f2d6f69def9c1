/*
 * Shows the draw options in the sheet's controls and turns the controls back into values. Opening,
 * loading and resetting all end in show(), which writes a DrawOptions value into the controls
 * while m_showing mutes the click handlers. SaveOptions goes the other way: Shown() reads the
 * controls, and CDrawOptions::Save gets the result together with m_read, the state last read or
 * saved. The Swiss controls are not part of that value; a change there goes straight to the peer
 * page found through the sheet, and SelectRules and SetAutoDraw let that page set them here.
 */
#include "drawview/ui/EvaluationPage.h"
#include "ResourceIds.h"

#include "competitions/swissopts/ui/SwitzerPage.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "ui/ListHelpers.h"
#include "stringids/drawsteps.h"

#include <QAbstractButton>
#include <QComboBox>

using namespace zor::drawview;

namespace {

// The rule list's entries and the family codes they stand for.
const int kEpRuleCodes[] = {0x400, 0x200, 0x800, 0x100};
// The list index joins this table to kEpRuleCodes and to the results of epRuleEntry, so an entry
// must be moved in all three at once.
const char* const kEpRuleNames[] = {"Wettspielordnung", "Bavarian TT-Race", "MKTT Cup-System", "Benutzerdefiniert"};
constexpr int kEpSwissWithCheck = 0x4000;

// Tests single bits because the stored word carries others too, such as 0x4000: 0x4200 gives entry
// 1. The first match wins, and a word with none of the tested bits falls back to entry 0.
int epRuleEntry(int rules)
{
    if (rules & 0x200)
        return 1;
    if (rules & 0x800)
        return 2;
    if (rules & 0x100)
        return 3;
    return 0;
}

}  // namespace

CEvaluationPage::CEvaluationPage(CZorDoc* doc, COptionsDlg* sheet) : COptionsPage(IDD_EVALUATION_PAGE, doc, sheet)
{
    MapCommand(IDC_EP_TTR, [this] { onTTRClicked(); });
    MapCommand(IDC_EP_HEADS_DRAWN, [this] { onHeadsDrawnClicked(); });
    MapCommand(IDC_EP_CLUB_FIRST, [this] { onClubBoxClicked(IDC_EP_CLUB_FIRST); });
    MapCommand(IDC_EP_CLUB_LATE, [this] { onClubBoxClicked(IDC_EP_CLUB_LATE); });
    MapCommand(IDC_EP_SWISS_AUTO, [this] { onSwissChanged(); });
    MapCommand(IDC_EP_SWISS_CHECKED, [this] { onSwissChanged(); });
    MapCommand(IDC_EP_SWISS_MORE, [this] {
        if (m_pSheet)
            m_pSheet->SetActivePage(zor::swiss::kOptionsTab);
    });
}

// Anything but a team tournament counts as individual, also a page without a document.
DrawOptionsContext CEvaluationPage::context() const
{
    DrawOptionsContext c;
    c.mini = m_pDoc && m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
    c.structure = m_structure;
    c.individual = !m_pDoc || m_pDoc->GetTourneyKind() != TOURNEY_KIND_TEAM;
    return c;
}

bool CEvaluationPage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    if (m_pDoc) {
        CRegistry reg;
        const QString ruleSet = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"));
        // Must be known before context() is called below, which copies it into the options
        // context.
        m_structure = m_pDoc->GetFederationStructure(ruleSet, nullptr, false);
    }
    if (auto* box = GetDlgItem<QComboBox>(IDC_EP_SWISS_RULES)) {
        box->clear();
        for (const char* name : kEpRuleNames)
            zor::AddString(box, QString::fromUtf8(name));
        connect(box, qOverload<int>(&QComboBox::activated), this, [this](int) { onSwissChanged(); });
    }
    if (auto* more = GetDlgItem(IDC_EP_SWISS_MORE))
        more->setToolTip(QStringLiteral("Weitere Optionen für Schweizer System"));
    const DrawOptionsContext c = context();
    if (c.mini) {
        // In mini championships the place stands for the club.
        const QString place = zor::LoadString(IDS_EVALPAGE_PLACE);
        for (int id : {IDC_EP_CLUB, IDC_EP_CLUB_FIRST})
            SetDlgItemText(id, GetDlgItemText(id).replace(QStringLiteral("Verein"), place));
    }
    for (int id : {IDC_EP_RANK_GROUP, IDC_EP_RANK_LINEAR, IDC_EP_RANK_ALTERNATE})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(c.individual);
    // The baseline for the next save, and the source of the final mode when no button of that
    // group is checked.
    m_read = CDrawOptions::FromProfile(c);
    show(m_read);
    const int rules = m_pDoc ? m_pDoc->SwitzerRulesAsStored() : 0;
    // show() has already cleared the flag, so it is set again here; otherwise filling in the
    // stored Swiss choice could run onSwissChanged and write to the peer page.
    m_showing = true;
    if (auto* box = GetDlgItem<QComboBox>(IDC_EP_SWISS_RULES))
        zor::SetCurSel(box, m_pDoc ? epRuleEntry(rules) : -1);
    CheckRadioButton(IDC_EP_SWISS_AUTO, IDC_EP_SWISS_CHECKED,
                     rules & kEpSwissWithCheck ? IDC_EP_SWISS_CHECKED : IDC_EP_SWISS_AUTO);
    m_showing = false;
    return true;
}

void CEvaluationPage::show(const DrawOptions& o)
{
    m_showing = true;
    CheckDlgButton(IDC_EP_TTR, o.regardTTR ? 1 : 0);
    // The club bit is stored inverted: 0x4 set means unticked. A dependence of 0x1 ticks club and
    // district, 0x6 ticks region alone.
    CheckDlgButton(IDC_EP_CLUB, o.dependence & 0x4 ? 0 : 1);
    CheckDlgButton(IDC_EP_DISTRICT, o.dependence & 0x1 ? 1 : 0);
    CheckDlgButton(IDC_EP_REGION, o.dependence & 0x2 ? 1 : 0);
    CheckDlgButton(IDC_EP_CLUB_FIRST, o.clubMatchAtFirst == 1 ? 1 : 0);
    CheckDlgButton(IDC_EP_CLUB_LATE, o.clubMatchAtFirst == 2 ? 1 : 0);
    CheckRadioButton(IDC_EP_TOP_LAST, IDC_EP_CLASSIC, o.matchSequence == 1 ? IDC_EP_TOP_LAST : IDC_EP_CLASSIC);
    CheckDlgButton(IDC_EP_HEADS_DRAWN, o.evalEquiv ? 1 : 0);
    // Any value but 0 and 1 leaves both boxes empty, as with the -1 that Shown() gives when the
    // heads are drawn.
    CheckDlgButton(IDC_EP_HEADS_ALTERNATE, o.setModeGroups == 0 ? 1 : 0);
    CheckDlgButton(IDC_EP_HEADS_LINEAR, o.setModeGroups == 1 ? 1 : 0);
    // The mode is the button's offset from the first id, so the three ids must stay consecutive.
    // Values out of range are clamped: 5 selects the last button.
    CheckRadioButton(IDC_EP_FINAL_TTR, IDC_EP_FINAL_SCHEME, IDC_EP_FINAL_TTR + qBound(0, o.setModeFinalKO, 2));
    CheckRadioButton(IDC_EP_RANK_LINEAR, IDC_EP_RANK_ALTERNATE,
                     o.setModeRankList == 1 ? IDC_EP_RANK_ALTERNATE : IDC_EP_RANK_LINEAR);
    m_showing = false;
    // Comes last because the enabled states are derived from the boxes just set.
    setEnabledStates();
}

void CEvaluationPage::setEnabledStates()
{
    const DrawOptionsContext c = context();
    auto enable = [this](int id, bool on) {
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(on);
    };
    enable(IDC_EP_DISTRICT, c.structure != 1);
    enable(IDC_EP_TTR, !c.mini);
    enable(IDC_EP_FINAL_TTR, IsDlgButtonChecked(IDC_EP_TTR) != 0);
    const bool drawn = IsDlgButtonChecked(IDC_EP_HEADS_DRAWN) != 0;
    enable(IDC_EP_HEADS_ALTERNATE, !drawn);
    enable(IDC_EP_HEADS_LINEAR, !drawn);
}

// Builds the value from the controls alone, disabled ones included, so a box that no longer
// applies has to be unticked as well as disabled.
DrawOptions CEvaluationPage::Shown() const
{
    DrawOptions o;
    o.regardTTR = IsDlgButtonChecked(IDC_EP_TTR) ? 1 : 0;
    o.dependence = CDrawOptions::Dependence(IsDlgButtonChecked(IDC_EP_CLUB), IsDlgButtonChecked(IDC_EP_DISTRICT),
                                            IsDlgButtonChecked(IDC_EP_REGION));
    o.clubMatchAtFirst = IsDlgButtonChecked(IDC_EP_CLUB_FIRST) ? 1 : IsDlgButtonChecked(IDC_EP_CLUB_LATE) ? 2 : 0;
    o.matchSequence = IsDlgButtonChecked(IDC_EP_TOP_LAST) ? 1 : 0;
    o.evalEquiv = IsDlgButtonChecked(IDC_EP_HEADS_DRAWN) ? 1 : 0;
    o.setModeGroups = o.evalEquiv ? -1 : (IsDlgButtonChecked(IDC_EP_HEADS_LINEAR) ? 1 : 0);
    const int final = GetCheckedRadioButton(IDC_EP_FINAL_TTR, IDC_EP_FINAL_SCHEME);
    // With no button checked the result is 0, and the mode read earlier is kept instead of a
    // negative offset.
    o.setModeFinalKO = final ? final - IDC_EP_FINAL_TTR : m_read.setModeFinalKO;
    o.setModeRankList = IsDlgButtonChecked(IDC_EP_RANK_ALTERNATE) ? 1 : 0;
    return o;
}

void CEvaluationPage::onTTRClicked()
{
    if (m_showing)
        return;
    const bool on = IsDlgButtonChecked(IDC_EP_TTR) != 0;
    const int final = GetCheckedRadioButton(IDC_EP_FINAL_TTR, IDC_EP_FINAL_SCHEME) - IDC_EP_FINAL_TTR;
    // The TTR button of this group is enabled only while the TTR box is ticked, so the selection
    // is adjusted before the states are refreshed.
    CheckRadioButton(IDC_EP_FINAL_TTR, IDC_EP_FINAL_SCHEME,
                     IDC_EP_FINAL_TTR + CDrawOptions::FinalModeForTTR(final, on));
    setEnabledStates();
}

void CEvaluationPage::onHeadsDrawnClicked()
{
    if (m_showing)
        return;
    if (IsDlgButtonChecked(IDC_EP_HEADS_DRAWN)) {
        CheckDlgButton(IDC_EP_HEADS_ALTERNATE, 0);
        CheckDlgButton(IDC_EP_HEADS_LINEAR, 0);
    } else {
        // Leaving the drawn mode needs one of the two orders again; alternating is the default and
        // reads back as setModeGroups 0.
        CheckRadioButton(IDC_EP_HEADS_ALTERNATE, IDC_EP_HEADS_LINEAR, IDC_EP_HEADS_ALTERNATE);
    }
    setEnabledStates();
}

// The two boxes exclude each other, but both may be empty, which Shown() reads as 0. Hence only
// ticking clears the other box, and unticking changes nothing else.
void CEvaluationPage::onClubBoxClicked(int box)
{
    if (m_showing || !IsDlgButtonChecked(box))
        return;
    CheckDlgButton(box == IDC_EP_CLUB_FIRST ? IDC_EP_CLUB_LATE : IDC_EP_CLUB_FIRST, 0);
}

// Null without a sheet, or when the page on that tab does not implement the interface. The page
// itself is ruled out so that it never answers its own changes.
ISwissRulesPeer* CEvaluationPage::peer() const
{
    if (!m_pSheet)
        return nullptr;
    auto* p = dynamic_cast<ISwissRulesPeer*>(m_pSheet->GetPage(zor::swiss::kOptionsTab));
    return p == this ? nullptr : p;
}

void CEvaluationPage::onSwissChanged()
{
    if (m_showing)
        return;
    ISwissRulesPeer* other = peer();
    if (!other)
        return;
    if (auto* box = GetDlgItem<QComboBox>(IDC_EP_SWISS_RULES)) {
        const int entry = zor::GetCurSel(box);
        // Nothing selected gives a negative index, which must not reach the code table.
        if (entry >= 0 && entry < 4)
            other->SelectRules(kEpRuleCodes[entry]);
    }
    other->SetAutoDraw(IsDlgButtonChecked(IDC_EP_SWISS_AUTO) != 0);
}

// Compares whole codes, unlike epRuleEntry, which tests bits. An unlisted code clears the
// selection, and the flag keeps the change from being sent back to the caller.
void CEvaluationPage::SelectRules(int code)
{
    m_showing = true;
    int entry = -1;
    for (int i = 0; i < 4; ++i)
        if (kEpRuleCodes[i] == code)
            entry = i;
    if (auto* box = GetDlgItem<QComboBox>(IDC_EP_SWISS_RULES))
        zor::SetCurSel(box, entry);
    m_showing = false;
}

void CEvaluationPage::SetAutoDraw(bool automatic)
{
    m_showing = true;
    CheckRadioButton(IDC_EP_SWISS_AUTO, IDC_EP_SWISS_CHECKED, automatic ? IDC_EP_SWISS_AUTO : IDC_EP_SWISS_CHECKED);
    m_showing = false;
}

void CEvaluationPage::UpdateDistrictOption(int structure)
{
    m_structure = structure;
    // Disabling the box is not enough, since Shown() would still read its tick.
    if (structure == 1)
        CheckDlgButton(IDC_EP_DISTRICT, 0);
    setEnabledStates();
}

bool CEvaluationPage::SaveOptions()
{
    const DrawOptions now = Shown();
    // Needs the old m_read beside the new values, so m_read is replaced only afterwards. The
    // returned bits are added to the sheet's pending hint, keeping what is already collected
    // there.
    const long bits = CDrawOptions::Save(now, m_read, context());
    if (m_pSheet)
        m_pSheet->PendingHint |= bits;
    m_read = now;
    return true;
}

void CEvaluationPage::LoadOptions(int source)
{
    const DrawOptionsContext c = context();
    CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
    // The file's flags are read only from an open set standing on a record, a null field counting
    // as 0; otherwise the profile is shown. m_read stays as it was, so a later save still works
    // against the earlier state.
    if (source == FromTourneyFile && set && set->IsOpen() && !set->IsBOF() && !set->IsEOF())
        show(CDrawOptions::FromFlags1(set->IsFieldNull(&set->m_Flags1) ? 0 : qint32(set->m_Flags1), c));
    else
        show(CDrawOptions::FromProfile(c));
}

void CEvaluationPage::ResetOptions(bool notifyNow)
{
    CDrawOptions::Reset();
    CDrawOptions::ResetSwissRules(m_pDoc);
    // Reads the profile again, so the reset of the stored values has to come first.
    OnInitDialog();
    SetAutoDraw(true);
    if (ISwissRulesPeer* other = peer()) {
        // The code of list entry 0, the one epRuleEntry falls back to.
        other->SelectRules(0x400);
        other->SetAutoDraw(true);
    }
    const long word = hint::sender::Results | CDrawOptions::kDrawOptionsHint;
    // The change is announced at once only with a document; in the other cases the hint waits in
    // the sheet.
    if (notifyNow && m_pDoc)
        m_pDoc->AnnounceChange(word);
    else if (m_pSheet)
        m_pSheet->PendingHint |= word;
}

void RegisterEvaluationPage()
{
    auto factory = [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CEvaluationPage(doc, sheet));
    };
    // One page for every tournament, also one whose kind is not chosen yet.
    zor::shell::RegisterOptionsPage(CEvaluationPage::kOptionsTab, zor::shell::kAnyOtherKind, factory);
}
