/*
 * Shows, checks and stores the options for games on a page of the options dialog, with one common
 * page and two that extend it for individual and team tournaments. Values move between the
 * controls and m_shown through ShowValues and ReadValues, which the derived pages extend by
 * calling the base version first. m_initial holds the state last read or saved, and checking and
 * saving compare against it. m_options does the reading, checking and storing; change hints go to
 * the dialog sheet, or straight to the document on a reset.
 */
#include "games/ui/GamesPage.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ColorStaticRect.h"
#include "foundation/controls/SwatchColour.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "ui/ListHelpers.h"
#include "stringids/gameopts.h"
#include "print/CanvasColour.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

using namespace gameopts;

namespace {

// The order is shared with the colour arrays in ShowValues and ReadValues: not callable, same
// clubs, not valued. All three must change together, or a swatch sets another option's colour.
constexpr int kGpSwatchIds[] = {IDC_GO_COLOR_NOT_CALLABLE, IDC_GO_COLOR_SAME_CLUBS, IDC_GO_COLOR_NOT_VALUED};

}  // namespace

CMatchesPage::CMatchesPage(CZorDoc* doc, COptionsDlg* sheet)
    : CMatchesPage(IDD_GO_MATCHES_PAGE, PageKind::Common, doc, sheet)
{}

CMatchesPage::CMatchesPage(unsigned templateId, PageKind kind, CZorDoc* doc, COptionsDlg* sheet)
    : COptionsPage(templateId, doc, sheet), m_options(doc, kind)
{}

bool CMatchesPage::OnInitDialog()
{
    // Both copies start equal; from here on only m_shown follows the controls.
    m_shown = m_initial = m_options.ReadProfile();
    COptionsPage::OnInitDialog();
    for (int i = 0; i < 3; ++i) {
        // A swatch is created once, so a second initialisation neither replaces it nor installs
        // the filter twice.
        if (!m_swatches[i]) {
            m_swatches[i] = new CColorStaticRect(this);
            SubclassDlgItem(kGpSwatchIds[i], m_swatches[i]);
            m_swatches[i]->installEventFilter(this);
            m_swatches[i]->setCursor(Qt::PointingHandCursor);
        }
    }
    // The position of an example in the box is the stored format number, so the order of the
    // examples matters.
    if (auto* box = GetDlgItem<QComboBox>(IDC_GO_START_FORMAT)) {
        box->clear();
        for (const QString& text : m_options.StartTimeExamples())
            zor::AddString(box, text);
    }
    for (int id : {IDC_GO_FIRST_TABLE, IDC_GO_LAST_TABLE})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            edit->setMaxLength(2);
    // Comes after the box is filled, because the format is chosen by index and limited by the
    // number of entries.
    ShowValues(m_shown);
    return true;
}

void CMatchesPage::ShowValues(const GameOptionValues& v)
{
    SetDlgItemInt(IDC_GO_FIRST_TABLE, v.firstTable);
    SetDlgItemInt(IDC_GO_LAST_TABLE, v.lastTable);
    CheckDlgButton(IDC_GO_AUTO_TABLE, v.autoTableMode);
    CheckDlgButton(IDC_GO_FREE_TABLES, v.showFreeTables);
    CheckDlgButton(IDC_GO_MARK_NOT_CALLABLE, v.markNotCallable);
    CheckDlgButton(IDC_GO_MARK_SAME_CLUBS, v.markSameClubs);
    CheckDlgButton(IDC_GO_MARK_NOT_VALUED, v.markNotValued);
    const std::uint32_t colours[] = {v.colorNotCallable, v.colorSameClubs, v.colorNotValued};
    for (int i = 0; i < 3; ++i)
        if (m_swatches[i])
            m_swatches[i]->SetFillColor(zor::canvas::ToQColor(colours[i]));
    if (auto* box = GetDlgItem<QComboBox>(IDC_GO_START_FORMAT))
        // A two-day tournament has no plain time: format 3 shows as 2.
        zor::SetCurSel(box, qMin(v.startTimeFormat, box->count() - 1));
    CheckDlgButton(IDC_GO_SYNC_COMPS, v.syncCompetitions);
    CheckDlgButton(IDC_GO_SYNC_COLUMNS, v.syncColumns);
}

void CMatchesPage::ReadValues(GameOptionValues& v)
{
    bool ok = false;
    const int first = GetDlgItemInt(IDC_GO_FIRST_TABLE, &ok);
    // An empty or unreadable field counts as table 0.
    v.firstTable = ok ? first : 0;
    const int last = GetDlgItemInt(IDC_GO_LAST_TABLE, &ok);
    v.lastTable = ok ? last : 0;
    v.autoTableMode = IsDlgButtonChecked(IDC_GO_AUTO_TABLE) != 0;
    v.showFreeTables = IsDlgButtonChecked(IDC_GO_FREE_TABLES) != 0;
    v.markNotCallable = IsDlgButtonChecked(IDC_GO_MARK_NOT_CALLABLE) != 0;
    v.markSameClubs = IsDlgButtonChecked(IDC_GO_MARK_SAME_CLUBS) != 0;
    v.markNotValued = IsDlgButtonChecked(IDC_GO_MARK_NOT_VALUED) != 0;
    // Pointers in swatch order, so the loop writes each colour back to its own field; without a
    // swatch the old colour stays.
    std::uint32_t* colours[] = {&v.colorNotCallable, &v.colorSameClubs, &v.colorNotValued};
    for (int i = 0; i < 3; ++i)
        if (m_swatches[i])
            *colours[i] = zor::canvas::FromQColor(m_swatches[i]->GetFillColor());
    if (auto* box = GetDlgItem<QComboBox>(IDC_GO_START_FORMAT)) {
        // With nothing chosen the index is negative and the format already in v is kept.
        const int index = zor::GetCurSel(box);
        if (index >= 0)
            v.startTimeFormat = index;
    }
    v.syncCompetitions = IsDlgButtonChecked(IDC_GO_SYNC_COMPS) != 0;
    v.syncColumns = IsDlgButtonChecked(IDC_GO_SYNC_COLUMNS) != 0;
}

GameOptionValues CMatchesPage::ShownValues()
{
    // The controls are read first, so the caller gets what the page shows now, saved or not.
    ReadValues(m_shown);
    return m_shown;
}

bool CMatchesPage::CheckOptions()
{
    ReadValues(m_shown);
    // An unchanged range is not checked again, so a stored range that would be refused today does
    // not block saving the other options.
    if (m_shown.firstTable == m_initial.firstTable && m_shown.lastTable == m_initial.lastTable)
        return true;
    // An empty text means the range is accepted; otherwise it is the message for the user.
    const QString refusal = m_options.CheckTables(m_shown.firstTable, m_shown.lastTable);
    if (refusal.isEmpty())
        return true;
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    // The page is brought to the front first, as the focus set below would be of no use on a
    // hidden tab.
    if (m_pSheet)
        m_pSheet->SetActivePage(kOptionsTab);
    // The cursor goes to the first table only when that number itself is outside kMinTable to
    // kMaxTable. With a valid first table and a refused range it goes to the last table.
    const bool firstWrong = m_shown.firstTable < kMinTable || m_shown.firstTable > kMaxTable;
    if (auto* edit = GetDlgItem<QLineEdit>(firstWrong ? IDC_GO_FIRST_TABLE : IDC_GO_LAST_TABLE)) {
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

bool CMatchesPage::SaveOptions()
{
    ReadValues(m_shown);
    bool ok = true;
    zor::kit::CBasisRun run;
    // Save gets the old state too and returns the hint word for the change. Failure has two forms,
    // told apart by run.Moved(). Both return before m_initial is replaced, so the next attempt
    // still compares with the old state.
    const long word = m_options.Save(m_shown, m_initial, &ok, &run);
    if (!ok && run.Moved()) {
        // Told once; the box shows the stored state again, to be asked anew.
        m_shown.noTeamDouble = m_initial.noTeamDouble;
        // Only the doubles option and the end of match mode go back; the user's other entries stay
        // on the page.
        m_shown.endOfMatchMode = m_initial.endOfMatchMode;
        ShowValues(m_shown);
        return false;
    }
    if (!ok) {
        // Another instance called a game in between: the range is refused now.
        AfxMessageBox(m_options.CheckTables(m_shown.firstTable, m_shown.lastTable), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The hint is added to those of the other pages and not announced here.
    if (m_pSheet)
        m_pSheet->PendingHint |= word;
    m_initial = m_shown;
    return true;
}

void CMatchesPage::LoadOptions(int source)
{
    // Entries in the controls are taken over first, so options the load does not touch keep what
    // the user typed. m_initial is left alone, so loaded values still count as changes when
    // saving.
    ReadValues(m_shown);
    if (source == FromTourneyFile)
        m_options.LoadFile(m_shown);
    else
        m_options.LoadProfile(m_shown);
    ShowValues(m_shown);
}

void CMatchesPage::ResetOptions(bool notifyNow)
{
    const long word = m_options.Reset(m_shown);
    // The values after the reset become the new basis for comparison, so a later save does not see
    // them as changes.
    m_initial = m_shown;
    if (auto* box = GetDlgItem<QComboBox>(IDC_GO_START_FORMAT)) {
        // Clearing the box loses its selection, so it is refilled before ShowValues chooses the
        // entry.
        box->clear();
        for (const QString& text : m_options.StartTimeExamples())
            zor::AddString(box, text);
    }
    ShowValues(m_shown);
    // The word goes out at once only if asked for and a document exists; otherwise the sheet
    // collects it with the hints of the pages.
    if (notifyNow && m_pDoc)
        m_pDoc->AnnounceChange(word);
    else if (m_pSheet)
        m_pSheet->PendingHint |= word;
}

bool CMatchesPage::eventFilter(QObject* watched, QEvent* event)
{
    // The swatches have no click handling here, so the page filters their events and opens the
    // colour choice when the button is released. The event is then used up.
    if (event->type() == QEvent::MouseButtonRelease)
        for (CColorStaticRect* swatch : m_swatches)
            if (swatch && watched == swatch) {
                zor::PickSwatchColour(swatch, this);
                return true;
            }
    return COptionsPage::eventFilter(watched, event);
}

// --- Individual tournaments ----------------------------------------------------

CIndivMatchesPage::CIndivMatchesPage(CZorDoc* doc, COptionsDlg* sheet)
    : CMatchesPage(IDD_GO_INDIV_PAGE, PageKind::Individual, doc, sheet)
{
    // The numbers are the stored setInputMode values and follow the order of the button ids, which
    // ShowValues and ReadValues rely on.
    MapCommand(IDC_GO_SETS_ALWAYS, [this] { onSetInputMode(0); });
    MapCommand(IDC_GO_SETS_GROUPS, [this] { onSetInputMode(1); });
    MapCommand(IDC_GO_SETS_NEVER, [this] { onSetInputMode(2); });
}

void CIndivMatchesPage::ShowValues(const GameOptionValues& v)
{
    // While the flag is set, onSetInputMode ignores the buttons, so filling the page never brings
    // up its warning.
    m_bShowing = true;
    CMatchesPage::ShowValues(v);
    // The mode is added to the first button's id. A stored value outside 0 to 2 is pulled to the
    // nearest end: 5 becomes 2 and ticks IDC_GO_SETS_NEVER.
    CheckRadioButton(IDC_GO_SETS_ALWAYS, IDC_GO_SETS_NEVER, IDC_GO_SETS_ALWAYS + qBound(0, v.setInputMode, 2));
    CheckDlgButton(IDC_GO_SET_COLUMNS, v.showOnlyRequiredSets);
    CheckRadioButton(IDC_GO_REFEREE_STANDARD, IDC_GO_REFEREE_EXTENDED,
                     v.printRefereeExtended ? IDC_GO_REFEREE_EXTENDED : IDC_GO_REFEREE_STANDARD);
    CheckDlgButton(IDC_GO_PRINT_CALLED, v.printWhenCalled);
    m_bShowing = false;
}

void CIndivMatchesPage::ReadValues(GameOptionValues& v)
{
    CMatchesPage::ReadValues(v);
    // The result is 0 when no button is ticked; the mode in v then stays.
    const int mode = GetCheckedRadioButton(IDC_GO_SETS_ALWAYS, IDC_GO_SETS_NEVER);
    if (mode)
        v.setInputMode = mode - IDC_GO_SETS_ALWAYS;
    v.showOnlyRequiredSets = IsDlgButtonChecked(IDC_GO_SET_COLUMNS) != 0;
    v.printRefereeExtended = IsDlgButtonChecked(IDC_GO_REFEREE_EXTENDED) ? 1 : 0;
    v.printWhenCalled = IsDlgButtonChecked(IDC_GO_PRINT_CALLED) != 0;
}

void CIndivMatchesPage::onSetInputMode(int mode)
{
    // m_shown still holds the mode accepted last, so clicking the button already in force asks
    // nothing.
    if (m_bShowing || mode == m_shown.setInputMode)
        return;
    // Mode 0 is taken without a question. Mode 1 shows the first and the last text, mode 2 puts
    // the text on the order between them.
    if (mode > 0) {
        const QString gap = QStringLiteral("\n\n");
        QString text = zor::LoadString(IDS_GO_SETS_NO_CLICKTT) + gap;
        if (mode == 2)
            text += zor::LoadString(IDS_GO_SETS_ORDER) + gap;
        text += zor::LoadString(IDS_GO_SETS_ANYWAY);
        // No is the default button, and any answer but Yes puts the tick back on the accepted
        // mode.
        if (AfxMessageBox(text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES) {
            m_bShowing = true;
            CheckRadioButton(IDC_GO_SETS_ALWAYS, IDC_GO_SETS_NEVER, IDC_GO_SETS_ALWAYS + m_shown.setInputMode);
            m_bShowing = false;
            return;
        }
    }
    m_shown.setInputMode = mode;
}

// --- Team tournaments ----------------------------------------------------------

CTeamMatchesPage::CTeamMatchesPage(CZorDoc* doc, COptionsDlg* sheet)
    : CMatchesPage(IDD_GO_TEAM_PAGE, PageKind::Team, doc, sheet)
{
    MapCommand(IDC_GO_NO_DOUBLES, [this] { onNoDoubles(); });
}

bool CTeamMatchesPage::OnInitDialog()
{
    CMatchesPage::OnInitDialog();
    // The entries are added only to an empty box. The number of tables is chosen by index, so the
    // values are shown again once the entries exist.
    if (auto* box = GetDlgItem<QComboBox>(IDC_GO_TABLES_PER_MATCH); box && box->count() == 0) {
        box->addItems({QStringLiteral("1"), QStringLiteral("2")});
        ShowValues(m_shown);
    }
    return true;
}

void CTeamMatchesPage::ShowValues(const GameOptionValues& v)
{
    CMatchesPage::ShowValues(v);
    // Entry 0 stands for one table, so 2 tables give index 1. The inner qMax keeps the upper bound
    // at 0 while the box is still empty.
    if (auto* box = GetDlgItem<QComboBox>(IDC_GO_TABLES_PER_MATCH))
        zor::SetCurSel(box, qBound(0, v.tablesPerMatch - 1, qMax(0, box->count() - 1)));
    CheckDlgButton(IDC_GO_AUTO_LINEUP, v.autoTeamSelection);
    CheckDlgButton(IDC_GO_NO_DOUBLES, v.noTeamDouble);
    CheckRadioButton(IDC_GO_END_WINPOINT, IDC_GO_END_ALL, v.endOfMatchMode ? IDC_GO_END_ALL : IDC_GO_END_WINPOINT);
}

void CTeamMatchesPage::ReadValues(GameOptionValues& v)
{
    CMatchesPage::ReadValues(v);
    if (auto* box = GetDlgItem<QComboBox>(IDC_GO_TABLES_PER_MATCH)) {
        // The reverse of ShowValues: index 1 gives 2 tables, and no choice keeps the old number.
        const int index = zor::GetCurSel(box);
        if (index >= 0)
            v.tablesPerMatch = index + 1;
    }
    v.autoTeamSelection = IsDlgButtonChecked(IDC_GO_AUTO_LINEUP) != 0;
    v.noTeamDouble = IsDlgButtonChecked(IDC_GO_NO_DOUBLES) != 0;
    v.endOfMatchMode = IsDlgButtonChecked(IDC_GO_END_ALL) ? 1 : 0;
}

void CTeamMatchesPage::onNoDoubles()
{
    // The box has already changed when this runs, so this is the new state, and its opposite is
    // the one to go back to.
    const bool ticked = IsDlgButtonChecked(IDC_GO_NO_DOUBLES) != 0;
    m_options.DoublesAsked();
    // With a competition status other than 0, ticking and unticking both need a Yes. Otherwise
    // only ticking is confirmed, and unticking goes through at once.
    if (m_pDoc && m_pDoc->GetCompetitionsStatus() != 0) {
        if (AfxMessageBox(zor::LoadString(IDS_GO_DOUBLES_STARTED), MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) !=
            IDYES) {
            CheckDlgButton(IDC_GO_NO_DOUBLES, !ticked);
            return;
        }
    } else if (ticked && AfxMessageBox(zor::LoadString(IDS_GO_DOUBLES_DELETED), MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
        CheckDlgButton(IDC_GO_NO_DOUBLES, 0);
        return;
    }
    // Without doubles the end of match choice moves to IDC_GO_END_ALL. Allowing doubles again does
    // not move it back.
    if (IsDlgButtonChecked(IDC_GO_NO_DOUBLES))
        CheckRadioButton(IDC_GO_END_WINPOINT, IDC_GO_END_ALL, IDC_GO_END_ALL);
}

// Registers three factories under the same tab, so the tournament kind decides which page the
// dialog gets; kinds without a page of their own get the common one.
void RegisterGamesOptionsPages()
{
    const int tab = CMatchesPage::kOptionsTab;
    zor::shell::RegisterOptionsPage(tab, TOURNEY_KIND_INDIVIDUAL, [](CZorDoc* doc, COptionsDlg* sheet) {
        // The cast gives the factories one return type, the base page pointer, whichever page they
        // create.
        return static_cast<COptionsPage*>(new CIndivMatchesPage(doc, sheet));
    });
    zor::shell::RegisterOptionsPage(tab, TOURNEY_KIND_TEAM, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CTeamMatchesPage(doc, sheet));
    });
    zor::shell::RegisterOptionsPage(tab, zor::shell::kAnyOtherKind, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CMatchesPage(doc, sheet));
    });
}
