/*
 * Connects the controls of the Swiss options tab with the rules model and the store. A click on a
 * family or criteria box reads all controls into the model, lets the model apply its rules and
 * shows the result again. Family and draw choices are also passed to the draw options page. The
 * values read at opening are kept beside the current ones, so that saving can tell what changed.
 */
#include "competitions/swissopts/ui/SwitzerPage.h"
#include "ResourceIds.h"

#include "competitions/swissopts/SwissRulesStore.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/TourneySet.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"

#include <QWidget>

namespace sw = zor::swiss;

namespace {

// The position in this array is used directly as the model's family index, so the order must match
// the Family enum: rule set 0, Bavarian 1, user-defined 2, MKTT 3.
const int kSwissFamilyRadios[] = {IDC_SWISS_RULESET, IDC_SWISS_BAVARIAN, IDC_SWISS_USER, IDC_SWISS_MKTT};

QString swissTourneyTitle(CZorDoc* doc)
{
    CTourneySet* set = doc ? doc->GetTourneySet() : nullptr;
    return set && set->IsOpen() && !set->IsBOF() && !set->IsEOF() ? set->m_TourneyTitle : QString();
}

}  // namespace

CSwitzerPage::CSwitzerPage(unsigned templateId, bool team, CZorDoc* doc, COptionsDlg* sheet)
    : COptionsPage(templateId, doc, sheet), m_model(team)
{
    // The index is captured by value because the handler runs long after the loop has ended. The
    // seed and table radios get no handler: nothing else on the page depends on them, and
    // ReadControls picks them up.
    for (int f = 0; f < 4; ++f)
        MapCommand(kSwissFamilyRadios[f], [this, f] { OnFamilyClicked(f); });
    for (int box : m_model.CriteriaBoxes())
        MapCommand(box, [this, box] { OnBoxClicked(box); });
    MapCommand(IDC_SWISS_DRAW_AUTO, [this] { OnDrawClicked(); });
    MapCommand(IDC_SWISS_DRAW_CHECK, [this] { OnDrawClicked(); });
}

void CSwitzerPage::ReadInitialValues()
{
    m_nInitialWord = sw::CSwissRulesStore(m_pDoc).FileRules();
    // The table assignment opens from the profile; the file's mirror of it is read only by
    // LoadOptions.
    m_nInitialRandomTable = sw::CSwissRulesStore::ProfileRandomTable();
    m_nRandomTable = m_nInitialRandomTable;
    m_model.Load(m_nInitialWord);
}

bool CSwitzerPage::OnInitDialog()
{
    ReadInitialValues();
    COptionsPage::OnInitDialog();
    ShowModel();
    return true;
}

void CSwitzerPage::ShowModel()
{
    // Setting a control may raise its click notification. The flag makes the click handlers ignore
    // these, so a half-shown page is not read back into the model.
    m_bShowing = true;
    // Each radio is set on its own, so a family of -1 leaves all four unchecked.
    for (int f = 0; f < 4; ++f)
        CheckDlgButton(kSwissFamilyRadios[f], m_model.family == f ? 1 : 0);
    CheckRadioButton(IDC_SWISS_DRAW_AUTO, IDC_SWISS_DRAW_CHECK,
                     m_model.drawWithCheck ? IDC_SWISS_DRAW_CHECK : IDC_SWISS_DRAW_AUTO);
    CheckRadioButton(IDC_SWISS_SEED_LOT, IDC_SWISS_SEED_MKTT,
                     m_model.seedByMktt ? IDC_SWISS_SEED_MKTT : IDC_SWISS_SEED_LOT);
    CheckRadioButton(IDC_SWISS_TABLE_ORDER, IDC_SWISS_TABLE_RANDOM,
                     m_nRandomTable ? IDC_SWISS_TABLE_RANDOM : IDC_SWISS_TABLE_ORDER);
    for (int id : {IDC_SWISS_SEED_LOT, IDC_SWISS_SEED_MKTT, IDC_SWISS_EQUAL_WINS})
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(m_model.seedEnabled);
    for (int box : m_model.CriteriaBoxes()) {
        CheckDlgButton(box, m_model.IsChecked(box) ? 1 : 0);
        if (QWidget* w = GetDlgItem(box))
            w->setEnabled(m_model.IsEnabled(box));
    }
    m_bShowing = false;
}

void CSwitzerPage::ReadControls()
{
    // Stays -1 when no radio is checked. Only values are read here; the enabled states belong to
    // the model.
    m_model.family = -1;
    for (int f = 0; f < 4; ++f)
        if (IsDlgButtonChecked(kSwissFamilyRadios[f]))
            m_model.family = f;
    m_model.drawWithCheck = IsDlgButtonChecked(IDC_SWISS_DRAW_CHECK) != 0;
    m_model.seedByMktt = IsDlgButtonChecked(IDC_SWISS_SEED_MKTT) != 0;
    m_nRandomTable = IsDlgButtonChecked(IDC_SWISS_TABLE_RANDOM) ? 1 : 0;
    for (int box : m_model.CriteriaBoxes())
        m_model.SetChecked(box, IsDlgButtonChecked(box) != 0);
}

int CSwitzerPage::RuleWord()
{
    // This also refreshes m_nRandomTable, which SaveOptions relies on.
    ReadControls();
    return m_model.Word();
}

ISwissRulesPeer* CSwitzerPage::Peer() const
{
    if (!m_pSheet)
        return nullptr;
    auto* peer = dynamic_cast<ISwissRulesPeer*>(m_pSheet->GetPage(sw::kDrawOptionsTab));
    // Null when the other page is not there or does not implement the interface; the comparison
    // keeps a page from notifying itself.
    return peer == this ? nullptr : peer;
}

void CSwitzerPage::OnFamilyClicked(int family)
{
    // Only the radio that is now checked acts, so a notification from the one losing its check
    // cannot apply the wrong preset.
    if (m_bShowing || !IsDlgButtonChecked(kSwissFamilyRadios[family]))
        return;
    // Choices made since the last read, such as the seed radio, must reach the model first, or
    // ShowModel would set them back.
    ReadControls();
    m_model.ChooseFamily(family);
    ShowModel();
    if (ISwissRulesPeer* peer = Peer())
        peer->SelectRules(sw::FamilyCode(family));
}

void CSwitzerPage::OnBoxClicked(int box)
{
    if (m_bShowing)
        return;
    // Puts the box's new check into the model, which Clicked expects to find there.
    ReadControls();
    m_model.Clicked(box);
    ShowModel();
}

void CSwitzerPage::OnDrawClicked()
{
    if (m_bShowing)
        return;
    ReadControls();
    // The model stores the opposite sense: drawWithCheck true means automatic false.
    if (ISwissRulesPeer* peer = Peer())
        peer->SetAutoDraw(!m_model.drawWithCheck);
}

void CSwitzerPage::SelectRules(int code)
{
    // Called from the other page. It does not call Peer() in turn, so one click does not bounce
    // between the two pages.
    ReadControls();
    const int family = sw::FamilyOfCode(code);
    m_model.ChooseFamily(family);
    ShowModel();
}

void CSwitzerPage::SetAutoDraw(bool automatic)
{
    ReadControls();
    m_model.drawWithCheck = !automatic;
    ShowModel();
}

bool CSwitzerPage::SaveOptions()
{
    // Must come before SaveRandomTable, since reading the controls sets the table assignment saved
    // there.
    const int word = RuleWord();
    const long hint = sw::CSwissRulesStore(m_pDoc).SaveRules(word, m_nInitialWord);
    if (hint && m_pSheet)
        m_pSheet->PendingHint |= hint;
    sw::CSwissRulesStore::SaveRandomTable(m_nRandomTable, m_nInitialRandomTable);
    // The saved values become the new reference, so a second save without changes writes nothing.
    m_nInitialWord = word;
    m_nInitialRandomTable = m_nRandomTable;
    return true;
}

void CSwitzerPage::LoadOptions(int source)
{
    int word = 0;
    if (source == FromTourneyFile) {
        // Without a document there is no file to load from, and the page keeps what it shows.
        if (!m_pDoc)
            return;
        sw::CSwissRulesStore store(m_pDoc);
        word = store.FileRules();
        m_nRandomTable = store.FileRandomTable();
    } else {
        word = sw::CSwissRulesStore::ProfileRules(swissTourneyTitle(m_pDoc));
        m_nRandomTable = sw::CSwissRulesStore::ProfileRandomTable();
    }
    // The values read at opening stay, so a reloaded value that differs is saved on OK.
    m_model.Load(word);
    ShowModel();
}

void CSwitzerPage::ResetOptions(bool notifyNow)
{
    // Compares with the word in force, not with unsaved choices in the controls. The reread that
    // follows makes the default word the reference for the next save.
    sw::CSwissRulesStore(m_pDoc).Reset(m_nInitialWord);
    ReadInitialValues();
    ShowModel();
    // Setting the controls from code runs no click handler, so the other page has to be told here.
    if (ISwissRulesPeer* peer = Peer()) {
        peer->SelectRules(sw::FamilyCode(m_model.family));
        peer->SetAutoDraw(!m_model.drawWithCheck);
    }
    // With no document to announce to, the hint is left with the sheet even if notifyNow is set.
    if (notifyNow && m_pDoc)
        m_pDoc->AnnounceChange(sw::kRulesChangedHint);
    else if (m_pSheet)
        m_pSheet->PendingHint |= sw::kRulesChangedHint;
}

CIndivSwitzerPage::CIndivSwitzerPage(CZorDoc* doc, COptionsDlg* sheet)
    : CSwitzerPage(IDD_SWISS_INDIVIDUAL_PAGE, false, doc, sheet)
{}

CTeamSwitzerPage::CTeamSwitzerPage(CZorDoc* doc, COptionsDlg* sheet)
    : CSwitzerPage(IDD_SWISS_TEAM_PAGE, true, doc, sheet)
{}

namespace zor::swiss {

void RegisterSwissOptionsPages()
{
    // Both pages take the same tab number and are told apart by the tournament kind.
    zor::shell::RegisterOptionsPage(kOptionsTab, TOURNEY_KIND_INDIVIDUAL, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CIndivSwitzerPage(doc, sheet));
    });
    zor::shell::RegisterOptionsPage(kOptionsTab, TOURNEY_KIND_TEAM, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CTeamSwitzerPage(doc, sheet));
    });
}

}  // namespace zor::swiss
