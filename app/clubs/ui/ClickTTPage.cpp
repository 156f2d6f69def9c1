/*
 * Shows, loads and stores a group of switches and a federation as one page of the options sheet.
 * m_values holds the values last put on the page, and ShownValues lays the current state of the
 * controls over them. m_initial keeps the profile's values from opening or the last reset, and
 * SaveOptions hands both sets to m_options. A federation chosen here is passed on to a peer page,
 * while SetFederation accepts one without sending it back.
 */
#include "clubs/ui/ClickTTPage.h"
#include "ResourceIds.h"

#include "kit/ui/FederationPagePeer.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ItemListBox.h"
#include "foundation/util/ItemList.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"

#include <QComboBox>

using zor::exchange::ClickTTValues;

namespace {

// Ties a check box to its member of ClickTTValues. showValues and ShownValues both loop over the
// table, so an entry added to it is shown and read back alike.
struct Box
{
    int id;
    bool ClickTTValues::*value;
};

const Box kBoxes[] = {
    {IDC_CT_REPLACE_CLUB_NAMES, &ClickTTValues::replaceClubNames},
    {IDC_CT_CLASS_NAMES_FROM_TTR, &ClickTTValues::classNamesFromTTR},
    {IDC_CT_AGES_FROM_TTR, &ClickTTValues::agesFromTtrRemarks},
    {IDC_CT_AUTO_HIERARCHY, &ClickTTValues::autoHierarchy},
    {IDC_CT_HIERARCHY_EQUALITY, &ClickTTValues::hierarchyEquality},
    {IDC_CT_CHECK_COMPETITIONS, &ClickTTValues::checkCompetitions},
    {IDC_CT_BUILD_TEAMS, &ClickTTValues::buildTeams},
};

}  // namespace

CClickTTPage::CClickTTPage(CZorDoc* doc, COptionsDlg* sheet)
    : COptionsPage(IDD_CLICKTT_PAGE, doc, sheet), m_options(m_federations)
{
    MapNotify(IDC_CT_FEDERATION, CBN_SELCHANGE, [this] { onFederationChosen(); });
    MapCommand(IDC_CT_AUTO_HIERARCHY, [this] { showHierarchyEquality(); });
}

bool CClickTTPage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    const int kind = m_pDoc ? m_pDoc->GetTourneyKind() : 0;
    // Hiding a box leaves its check state alone. ShownValues still reads it, so the stored setting
    // survives a tournament of the other kind.
    if (QWidget* automatic = GetDlgItem(IDC_CT_AUTO_HIERARCHY))
        automatic->setVisible(kind == TOURNEY_KIND_INDIVIDUAL);
    if (QWidget* teams = GetDlgItem(IDC_CT_BUILD_TEAMS))
        teams->setVisible(kind == TOURNEY_KIND_TEAM);
    CItemList federations;
    m_federations.FillWithFederations(&federations);
    zor::FillFromItemList(GetDlgItem<QComboBox>(IDC_CT_FEDERATION), federations);
    m_values = m_options.ReadProfile();
    m_initial = m_values;
    showValues();
    return true;
}

void CClickTTPage::showValues()
{
    for (const Box& b : kBoxes)
        CheckDlgButton(b.id, m_values.*b.value ? 1 : 0);
    if (auto* box = GetDlgItem<QComboBox>(IDC_CT_FEDERATION)) {
        // Blocked so that setting the index can't run onFederationChosen. A federation missing
        // from the box gives index -1, which shows none selected.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(box->findText(m_values.federation));
    }
    showHierarchyEquality();
}

// Runs after every fill and on each click of the automatic hierarchy box, since the equality
// switch is offered only while that one is ticked.
void CClickTTPage::showHierarchyEquality()
{
    const bool individual = m_pDoc && m_pDoc->GetTourneyKind() == TOURNEY_KIND_INDIVIDUAL;
    if (QWidget* equality = GetDlgItem(IDC_CT_HIERARCHY_EQUALITY))
        equality->setVisible(individual && IsDlgButtonChecked(IDC_CT_AUTO_HIERARCHY));
}

ClickTTValues CClickTTPage::ShownValues()
{
    ClickTTValues v = m_values;
    for (const Box& b : kBoxes)
        v.*b.value = IsDlgButtonChecked(b.id) != 0;
    // With nothing selected, the federation from m_values is kept, so a name the box doesn't list
    // isn't lost on saving.
    if (auto* box = GetDlgItem<QComboBox>(IDC_CT_FEDERATION); box && box->currentIndex() >= 0)
        v.federation = box->currentText();
    return v;
}

void CClickTTPage::onFederationChosen()
{
    auto* box = GetDlgItem<QComboBox>(IDC_CT_FEDERATION);
    if (!box || box->currentIndex() < 0)
        return;
    m_values.federation = box->currentText();
    // The cast yields null if the sheet is missing or that page lacks the interface; the choice
    // then stays on this page.
    if (auto* clubs = dynamic_cast<IFederationPagePeer*>(m_pSheet ? m_pSheet->GetPage(IFederationPagePeer::kOptionsTab)
                                                                  : nullptr))
        clubs->SelectFederation(m_values.federation);
}

void CClickTTPage::SetFederation(const QString& federation)
{
    auto* box = GetDlgItem<QComboBox>(IDC_CT_FEDERATION);
    if (!box)
        return;
    // An unknown name leaves both the box and m_values as they were.
    const int index = box->findText(federation, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    // Without the blocker the change would go out again through onFederationChosen, and two pages
    // could keep calling each other.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
    m_values.federation = federation;
}

bool CClickTTPage::SaveOptions()
{
    m_values = ShownValues();
    // A nonzero hint is only collected in the sheet here, not announced.
    if (const long hint = m_options.Save(m_values, m_initial); hint && m_pSheet)
        m_pSheet->PendingHint |= hint;
    return true;
}

void CClickTTPage::LoadOptions(int source)
{
    ClickTTValues v = ShownValues();
    if (source == FromTourneyFile) {
        // If reading fails, the page keeps what the user has set.
        if (!m_options.ReadFile(m_pDoc, v))
            return;
    } else {
        v = m_options.ReadProfile();
    }
    // The opening values stay: a later save writes what now differs from them.
    m_values = v;
    showValues();
}

void CClickTTPage::ResetOptions(bool notifyNow)
{
    zor::exchange::CClickTTOptions::Reset();
    m_values = m_options.ReadProfile();
    // The comparison base moves too, so a later save is measured against the reset values.
    m_initial = m_values;
    showValues();
    const long hint = hint::Options | hint::sender::Clubs;
    // Without a document, even an immediate notification falls back to the sheet's pending hints.
    if (notifyNow && m_pDoc)
        m_pDoc->AnnounceChange(hint);
    else if (m_pSheet)
        m_pSheet->PendingHint |= hint;
}

namespace zor::exchange {

void RegisterClickTTPage()
{
    zor::shell::RegisterOptionsPage(
        IClickTTFederationPeer::kOptionsTab, zor::shell::kAnyOtherKind,
        [](CZorDoc* doc, COptionsDlg* sheet) { return static_cast<COptionsPage*>(new CClickTTPage(doc, sheet)); });
}

}  // namespace zor::exchange
