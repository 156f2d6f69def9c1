/*
 * Lets the user pick a federation, its structure and the sources of its club and region lists. The
 * handlers keep the federation and the list choices in m_values, while the structure is read from
 * the controls by ShownValues. Saving compares that state with m_initial, the values of the last
 * opening, save or reset. Changes are passed on at once to the neighbouring pages of the sheet, if
 * they exist, and hints for the views are collected in the sheet until it sends them. The combo
 * must be filled before showValues, which looks the federation up in it.
 */
#include "clubs/ui/FederationPage.h"
#include "ResourceIds.h"

#include "drawview/ui/EvaluationPage.h"
#include "kit/ui/ClickTTFederationPeer.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "players/ui/ParticipantsPage.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ItemListBox.h"
#include "foundation/util/ItemList.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DialogBuilder.h"
#include "foundation/vocab/UpdateHints.h"
#include "stringids/clubs.h"

#include <QComboBox>
#include <QLabel>

using namespace zor::clubs;

namespace {
// The options sheet's tab of this page.
constexpr int kFederationTab = IFederationPagePeer::kOptionsTab;
}  // namespace

// m_options receives m_federations in its constructor, so m_federations must stay declared before
// it in the class.
CClubsPage::CClubsPage(CZorDoc* doc, COptionsDlg* sheet)
    : COptionsPage(IDD_FEDERATION_PAGE, doc, sheet), m_options(doc, m_federations)
{
    MapNotify(IDC_FP_FEDERATION, CBN_SELCHANGE, [this] {
        if (auto* box = GetDlgItem<QComboBox>(IDC_FP_FEDERATION))
            onFederationChosen(box->currentText());
    });
    MapCommand(IDC_FP_AUTOMATIC, [this] { onAutomatic(); });
    MapCommand(IDC_FP_REGIONS_ONLY, [this] { onStructureChosen(1); });
    MapCommand(IDC_FP_REGIONS_DISTRICTS, [this] { onStructureChosen(2); });
    MapCommand(IDC_FP_INSTALLED_CLUBS, [this] { onInstalled(true); });
    MapCommand(IDC_FP_OWN_CLUBS, [this] { onOwnFile(true); });
    MapCommand(IDC_FP_INSTALLED_REGIONS, [this] { onInstalled(false); });
    MapCommand(IDC_FP_OWN_REGIONS, [this] { onOwnFile(false); });
    MapCommand(IDC_FP_MAKE_REGIONS, [this] { onMakeRegionFile(); });
}

bool CClubsPage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    if (auto* label = GetDlgItem<QLabel>(IDC_FP_NO_CLUB_FILE)) {
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 0, 0); background-color: rgb(255, 192, 192); }"));
    }
    CItemList federations;
    m_federations.FillWithFederations(&federations);
    zor::FillFromItemList(GetDlgItem<QComboBox>(IDC_FP_FEDERATION), federations);
    m_values = m_options.ReadProfile();
    m_initial = m_values;
    showValues();
    return true;
}

void CClubsPage::showValues()
{
    if (auto* box = GetDlgItem<QComboBox>(IDC_FP_FEDERATION))
        box->setCurrentIndex(box->findText(m_values.federation));
    CheckDlgButton(IDC_FP_AUTOMATIC, m_values.structure == 0 ? 1 : 0);
    // Structure 0 means automatic: the radios then show what the document works out for the rule
    // set, and without a document the value stays 0 and neither radio is chosen. A stored 1 or 2
    // is shown as it is.
    const int structure = m_values.structure != 0 ? m_values.structure
                          : m_pDoc ? m_pDoc->GetFederationStructure(m_values.ruleSet, &m_federations, true)
                                   : 0;
    CheckRadioButton(IDC_FP_REGIONS_ONLY, IDC_FP_REGIONS_DISTRICTS,
                     structure == 1   ? IDC_FP_REGIONS_ONLY
                     : structure == 2 ? IDC_FP_REGIONS_DISTRICTS
                                      : 0);
    checkChoice(true);
    checkChoice(false);
    showClubFileLabel();
}

// Sets the radios back to the stored choice. A click has already moved the radio when its handler
// runs, so the handlers call this after a cancelled dialog too. The button that makes a region
// file lies in the region group's range but is no lasting state: 1 shows the own file, any other
// value the installed one.
void CClubsPage::checkChoice(bool clubs)
{
    if (clubs)
        CheckRadioButton(IDC_FP_INSTALLED_CLUBS, IDC_FP_OWN_CLUBS,
                         m_values.clubChoice == 1 ? IDC_FP_OWN_CLUBS : IDC_FP_INSTALLED_CLUBS);
    else
        CheckRadioButton(IDC_FP_INSTALLED_REGIONS, IDC_FP_MAKE_REGIONS,
                         m_values.regionChoice == 1 ? IDC_FP_OWN_REGIONS : IDC_FP_INSTALLED_REGIONS);
}

// The label appears only when a rule set is known and no installed club file is found for it.
void CClubsPage::showClubFileLabel()
{
    if (QWidget* label = GetDlgItem(IDC_FP_NO_CLUB_FILE))
        label->setVisible(!m_values.ruleSet.isEmpty() &&
                          CFederationOptions::InstalledFile(m_values.ruleSet, true).isEmpty());
}

// Starts from m_values because the file paths and list choices are kept there by their handlers
// and are not read from controls here.
FederationValues CClubsPage::ShownValues()
{
    FederationValues v = m_values;
    // A text that is not in the combo's list is ignored, so the federation and rule set held so
    // far remain.
    if (auto* box = GetDlgItem<QComboBox>(IDC_FP_FEDERATION); box && box->findText(box->currentText()) >= 0) {
        v.federation = box->currentText();
        v.ruleSet = m_options.ShortName(v.federation);
    }
    // The automatic box is asked first because the radios also show a structure while it is
    // checked: automatic with "regions only" shown gives 0, not 1.
    if (IsDlgButtonChecked(IDC_FP_AUTOMATIC))
        v.structure = 0;
    else if (IsDlgButtonChecked(IDC_FP_REGIONS_ONLY))
        v.structure = 1;
    else if (IsDlgButtonChecked(IDC_FP_REGIONS_DISTRICTS))
        v.structure = 2;
    return v;
}

// Tells the draw page even when the structure is set by hand, a case in which onAutomatic returns
// without telling anyone.
void CClubsPage::onFederationChosen(const QString& federation)
{
    chooseFederation(federation);
    tellClickTTPage(m_values.federation);
    tellDrawPage(checkedStructure());
}

// The rule set must be updated before onAutomatic, which derives the structure from it.
void CClubsPage::chooseFederation(const QString& federation)
{
    m_values.federation = federation;
    m_values.ruleSet = m_options.ShortName(federation);
    onAutomatic();
    if (!m_values.ruleSet.isEmpty())
        showClubFileLabel();
}

void CClubsPage::SelectFederation(const QString& federation)
{
    auto* box = GetDlgItem<QComboBox>(IDC_FP_FEDERATION);
    const int index = box ? box->findText(federation) : -1;
    // An unknown name changes nothing, neither the combo nor m_values.
    if (index < 0)
        return;
    box->setCurrentIndex(index);
    chooseFederation(federation);
}

// Does nothing unless the automatic box is checked, so a structure chosen by hand survives a
// change of federation. Otherwise the radios and the draw and teams pages take the structure found
// for the rule set; a result other than 1 or 2 selects neither radio.
void CClubsPage::onAutomatic()
{
    if (!IsDlgButtonChecked(IDC_FP_AUTOMATIC))
        return;
    const int structure = m_options.AutomaticStructure(m_values.ruleSet);
    CheckRadioButton(IDC_FP_REGIONS_ONLY, IDC_FP_REGIONS_DISTRICTS,
                     structure == 1   ? IDC_FP_REGIONS_ONLY
                     : structure == 2 ? IDC_FP_REGIONS_DISTRICTS
                                      : 0);
    tellDrawPage(structure);
    tellTeamsPage(structure);
}

// Choosing a radio ends the automatic mode; with the box still checked ShownValues would return 0
// instead of the chosen structure.
void CClubsPage::onStructureChosen(int structure)
{
    CheckDlgButton(IDC_FP_AUTOMATIC, 0);
    tellDrawPage(structure);
    tellTeamsPage(structure);
}

int CClubsPage::checkedStructure()
{
    return IsDlgButtonChecked(IDC_FP_REGIONS_ONLY) ? 1 : IsDlgButtonChecked(IDC_FP_REGIONS_DISTRICTS) ? 2 : 0;
}

void CClubsPage::tellDrawPage(int structure)
{
    if (auto* draw =
            dynamic_cast<CEvaluationPage*>(m_pSheet ? m_pSheet->GetPage(CEvaluationPage::kOptionsTab) : nullptr))
        draw->UpdateDistrictOption(structure);
}

// Only team tournaments have the option. Structure 1 (regions only) rules district teams out; 2
// and the undetermined 0 allow them.
void CClubsPage::tellTeamsPage(int structure)
{
    if (!m_pDoc || m_pDoc->GetTourneyKind() != TOURNEY_KIND_TEAM)
        return;
    if (auto* teams = dynamic_cast<CTeamsPage*>(m_pSheet ? m_pSheet->GetPage(players::opts::kOptionsTab) : nullptr))
        teams->AllowDistrictTeams(structure != 1);
}

void CClubsPage::tellClickTTPage(const QString& federation)
{
    COptionsPage* page = m_pSheet ? m_pSheet->GetPage(IClickTTFederationPeer::kOptionsTab) : nullptr;
    if (!page)
        return;  // no click-TT page on this sheet: nobody to tell
    if (auto* clickTT = dynamic_cast<IClickTTFederationPeer*>(page))
        clickTT->SetFederation(federation);
    else
        zor::ServiceNotBuilt(QStringLiteral("click-TT: Verband übernehmen"));
}

// Switches to the installed list (choice 0). Without a federation and rule set there is nothing to
// look up, so the old choice is shown again. If no installed file is found the user is asked:
// "Yes" keeps the old choice, while "No", the default button, switches to the installed list all
// the same.
void CClubsPage::onInstalled(bool clubs)
{
    if (m_values.federation.isEmpty() || m_values.ruleSet.isEmpty()) {
        AfxMessageBox(IDS_FP_NO_FEDERATION, MB_OK | MB_ICONINFORMATION);
        checkChoice(clubs);
        return;
    }
    if (CFederationOptions::InstalledFile(m_values.ruleSet, clubs).isEmpty()) {
        const int answer =
            AfxMessageBox(zor::FormatString(clubs ? IDS_FP_NO_CLUB_FILE : IDS_FP_NO_REGION_FILE, m_values.federation),
                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
        if (answer == IDYES) {
            checkChoice(clubs);
            return;
        }
    }
    (clubs ? m_values.clubChoice : m_values.regionChoice) = 0;
    checkChoice(clubs);
}

void CClubsPage::onOwnFile(bool clubs)
{
    // The dialog works on a copy, so cancelling it leaves the stored path and choice untouched.
    QString path = clubs ? m_values.clubFile : m_values.regionFile;
    if (SelectListFile(path, clubs ? QStringLiteral("zev") : QStringLiteral("rgn"), true) == IDOK && !path.isEmpty()) {
        (clubs ? m_values.clubFile : m_values.regionFile) = path;
        (clubs ? m_values.clubChoice : m_values.regionChoice) = 1;
    }
    checkChoice(clubs);
}

void CClubsPage::onMakeRegionFile()
{
    // The club file picked here serves only as the source; m_values.clubFile is not changed by it.
    QString clubFile = m_values.clubFile;
    QString regionFile;
    // Each step runs only if the one before succeeded: open the club file, name the region file,
    // then create it. Only after all three does the new file become the own region list.
    if (SelectListFile(clubFile, QStringLiteral("zev"), true) == IDOK && !clubFile.isEmpty() &&
        SelectListFile(regionFile, QStringLiteral("rgn"), false) == IDOK && !regionFile.isEmpty() &&
        CFederationOptions::CreateRegionFile(clubFile, regionFile)) {
        m_values.regionFile = regionFile;
        m_values.regionChoice = 1;
        checkChoice(false);
        AfxMessageBox(zor::FormatString(IDS_FP_REGION_FILE_MADE, regionFile), MB_OK | MB_ICONINFORMATION);
        return;
    }
    checkChoice(false);
}

bool CClubsPage::SaveOptions()
{
    const FederationValues now = ShownValues();
    const long hintWord = m_options.Save(now, m_initial);
    // The hint bits are added to those of the other pages, so an assignment here would lose
    // theirs.
    if (m_pSheet)
        m_pSheet->PendingHint |= hintWord;
    m_values = now;
    // The saved values become the new basis, so a second save without further edits finds no
    // difference.
    m_initial = now;
    return true;
}

// Shows values from the profile or the tournament file without touching m_initial, so the next
// save still compares with the earlier state.
void CClubsPage::LoadOptions(int source)
{
    FederationValues v = m_options.ReadProfile();
    // The list choices and paths on the page are put in place before the file is read over them.
    // If reading fails, v may be partly filled, so it is read afresh from the profile.
    if (source == FromTourneyFile) {
        v.clubChoice = m_values.clubChoice;
        v.clubFile = m_values.clubFile;
        v.regionChoice = m_values.regionChoice;
        v.regionFile = m_values.regionFile;
        if (!m_options.ReadFile(v))
            v = m_options.ReadProfile();
    }
    m_values = v;
    showValues();
}

// The reset values are also the new basis for saving. The change is announced through the document
// at once if asked for and a document exists; otherwise its hint waits in the sheet.
void CClubsPage::ResetOptions(bool notifyNow)
{
    m_values = m_options.Reset();
    m_initial = m_values;
    showValues();
    const long hintWord = hint::sender::Clubs | hint::Options;
    if (notifyNow && m_pDoc)
        m_pDoc->AnnounceChange(hintWord);
    else if (m_pSheet)
        m_pSheet->PendingHint |= hintWord;
}

namespace zor::clubs {

void RegisterFederationPage()
{
    // The cast gives the factory the base class pointer as its return type.
    zor::shell::RegisterOptionsPage(kFederationTab, zor::shell::kAnyOtherKind, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CClubsPage(doc, sheet));
    });
}

}  // namespace zor::clubs
