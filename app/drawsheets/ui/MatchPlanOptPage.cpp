/*
 * Puts the draw-sheet and simulation settings on an options page and moves them between its
 * controls and CMatchPlanOptions. The working copy m_shown is filled from the profile or the
 * tournament file, and DoDataExchange carries it to and from the controls. m_initial keeps the
 * values as they were at opening or at the last save, for the comparison when saving. SaveOptions
 * reads no controls, so CheckOptions has to run first to bring the user's input into m_shown.
 * Saving collects its change hints in the sheet's PendingHint, while a reset can also announce
 * them to the document at once.
 */
#include "drawsheets/ui/MatchPlanOptPage.h"

#include "drawsheets/SheetViewFacts.h"
#include "drawsheets/ui/MatchplanConfigDlg.h"

#include "ResourceIds.h"
#include "document/ZorDoc.h"
#include "foundation/sets/TourneySet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "ui/DataExchange.h"
#include "ui/View.h"

using zor::drawsheets::CMatchPlanOptions;
using zor::drawsheets::ISheetViewFacts;

// The header spells the hint word as a bare number; this ties it to the named flags, so a changed
// flag stops the build.
static_assert(CMatchPlanOptPage::kResetHint ==
              (hint::sender::TimePlan | hint::sender::Competitions | hint::GameLists | hint::Tables | hint::Options));

namespace {

// Gives the first of the document's views that implements ISheetViewFacts, or null. The optional
// out parameter is written only on a match, so callers set it to null beforehand.
ISheetViewFacts* openSheetView(CZorDoc* doc, CViewBase** view)
{
    if (!doc)
        return nullptr;
    for (CViewBase* v : doc->GetViews()) {
        if (auto* facts = dynamic_cast<ISheetViewFacts*>(v)) {
            if (view)
                *view = v;
            return facts;
        }
    }
    return nullptr;
}

}  // namespace

CMatchPlanOptPage::CMatchPlanOptPage(CZorDoc* doc, COptionsDlg* sheet) : COptionsPage(IDD_MATCHPLAN_OPTIONS, doc, sheet)
{
    MapCommand(IDC_MPO_GAMES_BELOW, [this] { ShowDependent(); });
    MapCommand(IDC_MPO_WIN_CHANCE, [this] { ShowDependent(); });
    MapCommand(IDC_MPO_CONFIGURE, [this] { OnConfigure(); });
}

bool CMatchPlanOptPage::OnInitDialog()
{
    // The values must be in place before the base call, which makes the first transfer to the
    // controls; ShowDependent reads the check boxes and so comes after it.
    m_shown = m_initial = CMatchPlanOptions::ReadProfile();
    COptionsPage::OnInitDialog();
    ShowDependent();
    GetDlgItem(IDC_MPO_START_TIMES)->setEnabled(true);
    GetDlgItem(IDC_MPO_TIMEPLAN_GROUP)->setEnabled(true);
    return true;
}

void CMatchPlanOptPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_MPO_GAMES_BELOW, m_shown.showGamesBelow);
    DDX_Text(pDX, IDC_MPO_GAMES_LIMIT, m_shown.showGamesLimit);
    // The range check belongs directly after the transfer of the same field, because it reports on
    // the control exchanged last.
    DDV_MinMaxInt(pDX, m_shown.showGamesLimit, CMatchPlanOptions::kMinGamesLimit, CMatchPlanOptions::kMaxGamesLimit);
    DDX_Check(pDX, IDC_MPO_SORT_RANKS, m_shown.sortForRanks);
    DDX_Check(pDX, IDC_MPO_SUPPRESS_TABLES, m_shown.suppressTables);
    DDX_Check(pDX, IDC_MPO_SKIP_EMPTY, m_shown.skipEmptyPages);
    DDX_Check(pDX, IDC_MPO_START_TIMES, m_shown.showStartTimes);
    DDX_Check(pDX, IDC_MPO_WIN_CHANCE, m_shown.useWinChance);
    DDX_Text(pDX, IDC_MPO_DEGREE, m_shown.winChanceDegree);
    // The value is the zero-based position in the radio group that begins with this button: 0 is
    // this button, 1 the next one.
    DDX_Radio(pDX, IDC_MPO_RANDOM, m_shown.methodSquareRoot);
}

// Reads the check boxes, not m_shown, because a click does not update m_shown. Hiding a field
// leaves its value alone, and DoDataExchange still transfers it.
void CMatchPlanOptPage::ShowDependent()
{
    const bool below = IsDlgButtonChecked(IDC_MPO_GAMES_BELOW) != 0;
    GetDlgItem(IDC_MPO_GAMES_LIMIT)->setVisible(below);
    GetDlgItem(IDC_MPO_GAMES_LIMIT_LABEL)->setVisible(below);
    const bool chance = IsDlgButtonChecked(IDC_MPO_WIN_CHANCE) != 0;
    GetDlgItem(IDC_MPO_DEGREE)->setVisible(chance);
    GetDlgItem(IDC_MPO_DEGREE_LABEL)->setVisible(chance);
}

bool CMatchPlanOptPage::CheckOptions()
{
    return UpdateData(true);
}

bool CMatchPlanOptPage::SaveOptions()
{
    const ISheetViewFacts* view = openSheetView(m_pDoc, nullptr);
    // The sheet's order can depart from the setting by the view's own sort commands. With the
    // setting true at opening and now, but the sheet sorted by positions, m_shown equals m_initial
    // and still sortDiffers is true.
    const bool sortDiffers = view && view->SheetSortsForRanks() != m_shown.sortForRanks;
    const long word = CMatchPlanOptions::Save(m_shown, m_initial, sortDiffers);
    // Combined with OR, so hints already pending in the sheet survive; a zero word means there is
    // nothing to tell.
    if (word && m_pSheet)
        m_pSheet->PendingHint |= word;
    m_initial = m_shown;
    return true;
}

void CMatchPlanOptPage::LoadOptions(int source)
{
    if (source == FromTourneyFile) {
        CTourneySet* set = m_pDoc ? m_pDoc->GetTourneySet() : nullptr;
        // Without a current record there is nothing to load, and both m_shown and the controls
        // stay as they are.
        if (!set || !set->IsOpen() || set->IsBOF() || set->IsEOF())
            return;
        CMatchPlanOptions::LoadFile(*set, m_pDoc->GetTourneyFileVersion(set), m_shown);
    } else {
        m_shown = CMatchPlanOptions::ReadProfile();
    }
    UpdateData(false);
    ShowDependent();
}

void CMatchPlanOptPage::ResetOptions(bool notifyNow)
{
    CMatchPlanOptions::Reset();
    m_shown = CMatchPlanOptions::ReadProfile();
    UpdateData(false);
    ShowDependent();
    // When notifyNow is set but there is no document, the hint goes to the sheet's pending word
    // instead.
    if (notifyNow && m_pDoc)
        m_pDoc->AnnounceChange(kResetHint);
    else if (m_pSheet)
        m_pSheet->PendingHint |= kResetHint;
}

void CMatchPlanOptPage::OnConfigure()
{
    CViewBase* view = nullptr;
    const ISheetViewFacts* facts = openSheetView(m_pDoc, &view);
    // Out-of-range values are clamped, so 5 becomes 3 and -1 becomes 0; without an open sheet both
    // choices start at 0.
    const int plan = facts ? qBound(0, facts->SheetPlanType(), 3) : 0;
    const int kind = facts ? qBound(0, facts->SheetKindIndex(), 2) : 0;
    CMatchplanConfigDlg::Run(plan, kind, 0, dynamic_cast<QWidget*>(view), this);
}

void RegisterMatchPlanOptionsPage()
{
    for (int kind : {TOURNEY_KIND_INDIVIDUAL, TOURNEY_KIND_TEAM, zor::shell::kAnyOtherKind})
        zor::shell::RegisterOptionsPage(CMatchPlanOptPage::kOptionsTab, kind, [](CZorDoc* doc, COptionsDlg* sheet) {
            // The cast gives the lambda the base pointer as its return type; without it the
            // derived type would be deduced.
            return static_cast<COptionsPage*>(new CMatchPlanOptPage(doc, sheet));
        });
}
