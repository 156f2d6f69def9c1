#include "games/ui/GamesPage.h"
#include "ResourceIds.h"

#include "document/ZorDoc.h"
#include "foundation/controls/ColorStaticRect.h"
#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "kit/ui/OptionsDlg.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "ui/ListHelpers.h"
#include "StringIds.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

using namespace gameopts;

namespace {

namespace gpidc {
constexpr int FirstTable = 1100, LastTable = 1101, AutoTable = 1275, FreeTables = 1453;
constexpr int MarkNotCallable = 1454, MarkSameClubs = 1455, MarkNotValued = 1460;
constexpr int ColorNotCallable = 1456, ColorSameClubs = 1457, ColorNotValued = 1461;
constexpr int StartFormat = 1459, SyncColumns = 1469, SyncComps = 1470;
constexpr int SetsAlways = 1323, SetsGroups = 1324, SetsNever = 1325, SetColumns = 1701;
constexpr int RefereeStandard = 1771, RefereeExtended = 1772, PrintCalled = 1686;
constexpr int TablesPerMatch = 1485, AutoLineup = 1324, NoDoubles = 1664, EndWinPoint = 1196, EndAll = 1197;
}  // namespace gpidc

constexpr int kGpSwatchIds[] = {gpidc::ColorNotCallable, gpidc::ColorSameClubs, gpidc::ColorNotValued};

QColor gpColour(std::uint32_t ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

std::uint32_t gpColourRef(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

}  // namespace

CMatchesPage::CMatchesPage(CZorDoc* doc, COptionsDlg* sheet)
    : CMatchesPage(IDD_GO_MATCHES_PAGE, PageKind::Common, doc, sheet)
{
}

CMatchesPage::CMatchesPage(unsigned templateId, PageKind kind, CZorDoc* doc, COptionsDlg* sheet)
    : COptionsPage(templateId, doc, sheet), m_options(doc, kind)
{
}

bool CMatchesPage::OnInitDialog()
{
    m_shown = m_initial = m_options.ReadProfile();
    COptionsPage::OnInitDialog();
    for (int i = 0; i < 3; ++i) {
        if (!m_swatches[i]) {
            m_swatches[i] = new CColorStaticRect(this);
            SubclassDlgItem(kGpSwatchIds[i], m_swatches[i]);
            m_swatches[i]->installEventFilter(this);
            m_swatches[i]->setCursor(Qt::PointingHandCursor);
        }
    }
    if (auto* box = GetDlgItem<QComboBox>(gpidc::StartFormat)) {
        box->clear();
        for (const QString& text : m_options.StartTimeExamples())
            zor::AddString(box, text);
    }
    for (int id : {gpidc::FirstTable, gpidc::LastTable})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            edit->setMaxLength(2);
    ShowValues(m_shown);
    return true;
}

void CMatchesPage::ShowValues(const GameOptionValues& v)
{
    SetDlgItemInt(gpidc::FirstTable, v.firstTable);
    SetDlgItemInt(gpidc::LastTable, v.lastTable);
    CheckDlgButton(gpidc::AutoTable, v.autoTableMode);
    CheckDlgButton(gpidc::FreeTables, v.showFreeTables);
    CheckDlgButton(gpidc::MarkNotCallable, v.markNotCallable);
    CheckDlgButton(gpidc::MarkSameClubs, v.markSameClubs);
    CheckDlgButton(gpidc::MarkNotValued, v.markNotValued);
    const std::uint32_t colours[] = {v.colorNotCallable, v.colorSameClubs, v.colorNotValued};
    for (int i = 0; i < 3; ++i)
        if (m_swatches[i])
            m_swatches[i]->SetFillColor(gpColour(colours[i]));
    if (auto* box = GetDlgItem<QComboBox>(gpidc::StartFormat))
        // A two-day tournament has no plain time: format 3 shows as 2.
        zor::SetCurSel(box, qMin(v.startTimeFormat, box->count() - 1));
    CheckDlgButton(gpidc::SyncComps, v.syncCompetitions);
    CheckDlgButton(gpidc::SyncColumns, v.syncColumns);
}

void CMatchesPage::ReadValues(GameOptionValues& v)
{
    bool ok = false;
    const int first = GetDlgItemInt(gpidc::FirstTable, &ok);
    v.firstTable = ok ? first : 0;
    const int last = GetDlgItemInt(gpidc::LastTable, &ok);
    v.lastTable = ok ? last : 0;
    v.autoTableMode = IsDlgButtonChecked(gpidc::AutoTable) != 0;
    v.showFreeTables = IsDlgButtonChecked(gpidc::FreeTables) != 0;
    v.markNotCallable = IsDlgButtonChecked(gpidc::MarkNotCallable) != 0;
    v.markSameClubs = IsDlgButtonChecked(gpidc::MarkSameClubs) != 0;
    v.markNotValued = IsDlgButtonChecked(gpidc::MarkNotValued) != 0;
    std::uint32_t* colours[] = {&v.colorNotCallable, &v.colorSameClubs, &v.colorNotValued};
    for (int i = 0; i < 3; ++i)
        if (m_swatches[i])
            *colours[i] = gpColourRef(m_swatches[i]->GetFillColor());
    if (auto* box = GetDlgItem<QComboBox>(gpidc::StartFormat)) {
        const int index = zor::GetCurSel(box);
        if (index >= 0)
            v.startTimeFormat = index;
    }
    v.syncCompetitions = IsDlgButtonChecked(gpidc::SyncComps) != 0;
    v.syncColumns = IsDlgButtonChecked(gpidc::SyncColumns) != 0;
}

GameOptionValues CMatchesPage::ShownValues()
{
    ReadValues(m_shown);
    return m_shown;
}

bool CMatchesPage::CheckOptions()
{
    ReadValues(m_shown);
    if (m_shown.firstTable == m_initial.firstTable && m_shown.lastTable == m_initial.lastTable)
        return true;
    const QString refusal = m_options.CheckTables(m_shown.firstTable, m_shown.lastTable);
    if (refusal.isEmpty())
        return true;
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    if (m_pSheet)
        m_pSheet->SetActivePage(kOptionsTab);
    const bool firstWrong = m_shown.firstTable < kMinTable || m_shown.firstTable > kMaxTable;
    if (auto* edit = GetDlgItem<QLineEdit>(firstWrong ? gpidc::FirstTable : gpidc::LastTable)) {
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

bool CMatchesPage::SaveOptions()
{
    ReadValues(m_shown);
    bool ok = true;
    const long word = m_options.Save(m_shown, m_initial, &ok);
    if (!ok) {
        // Another instance called a game in between: the range is refused now.
        AfxMessageBox(m_options.CheckTables(m_shown.firstTable, m_shown.lastTable), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_pSheet)
        m_pSheet->PendingHint |= word;
    m_initial = m_shown;
    return true;
}

void CMatchesPage::LoadOptions(int source)
{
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
    m_initial = m_shown;
    if (auto* box = GetDlgItem<QComboBox>(gpidc::StartFormat)) {
        box->clear();
        for (const QString& text : m_options.StartTimeExamples())
            zor::AddString(box, text);
    }
    ShowValues(m_shown);
    if (notifyNow && m_pDoc)
        m_pDoc->ExecUpdateAllViews(nullptr, word);
    else if (m_pSheet)
        m_pSheet->PendingHint |= word;
}

bool CMatchesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (CColorStaticRect* swatch : m_swatches)
            if (swatch && watched == swatch) {
                pickColour(swatch);
                return true;
            }
    return COptionsPage::eventFilter(watched, event);
}

void CMatchesPage::pickColour(CColorStaticRect* swatch)
{
    const QColor chosen = QColorDialog::getColor(swatch->GetFillColor(), this);
    if (chosen.isValid())
        swatch->SetFillColor(chosen);
}

// --- Individual tournaments ----------------------------------------------------

CIndivMatchesPage::CIndivMatchesPage(CZorDoc* doc, COptionsDlg* sheet)
    : CMatchesPage(IDD_GO_INDIV_PAGE, PageKind::Individual, doc, sheet)
{
    MapCommand(gpidc::SetsAlways, [this] { onSetInputMode(0); });
    MapCommand(gpidc::SetsGroups, [this] { onSetInputMode(1); });
    MapCommand(gpidc::SetsNever, [this] { onSetInputMode(2); });
}

void CIndivMatchesPage::ShowValues(const GameOptionValues& v)
{
    m_bShowing = true;
    CMatchesPage::ShowValues(v);
    CheckRadioButton(gpidc::SetsAlways, gpidc::SetsNever, gpidc::SetsAlways + qBound(0, v.setInputMode, 2));
    CheckDlgButton(gpidc::SetColumns, v.showOnlyRequiredSets);
    CheckRadioButton(gpidc::RefereeStandard, gpidc::RefereeExtended,
                     v.printRefereeExtended ? gpidc::RefereeExtended : gpidc::RefereeStandard);
    CheckDlgButton(gpidc::PrintCalled, v.printWhenCalled);
    m_bShowing = false;
}

void CIndivMatchesPage::ReadValues(GameOptionValues& v)
{
    CMatchesPage::ReadValues(v);
    const int mode = GetCheckedRadioButton(gpidc::SetsAlways, gpidc::SetsNever);
    if (mode)
        v.setInputMode = mode - gpidc::SetsAlways;
    v.showOnlyRequiredSets = IsDlgButtonChecked(gpidc::SetColumns) != 0;
    v.printRefereeExtended = IsDlgButtonChecked(gpidc::RefereeExtended) ? 1 : 0;
    v.printWhenCalled = IsDlgButtonChecked(gpidc::PrintCalled) != 0;
}

void CIndivMatchesPage::onSetInputMode(int mode)
{
    if (m_bShowing || mode == m_shown.setInputMode)
        return;
    if (mode > 0) {
        const QString gap = QStringLiteral("\n\n");
        QString text = zor::LoadString(IDS_GO_SETS_NO_CLICKTT) + gap;
        if (mode == 2)
            text += zor::LoadString(IDS_GO_SETS_ORDER) + gap;
        text += zor::LoadString(IDS_GO_SETS_ANYWAY);
        if (AfxMessageBox(text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES) {
            m_bShowing = true;
            CheckRadioButton(gpidc::SetsAlways, gpidc::SetsNever, gpidc::SetsAlways + m_shown.setInputMode);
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
    MapCommand(gpidc::NoDoubles, [this] { onNoDoubles(); });
}

bool CTeamMatchesPage::OnInitDialog()
{
    CMatchesPage::OnInitDialog();
    if (auto* box = GetDlgItem<QComboBox>(gpidc::TablesPerMatch); box && box->count() == 0) {
        box->addItems({QStringLiteral("1"), QStringLiteral("2")});
        ShowValues(m_shown);
    }
    return true;
}

void CTeamMatchesPage::ShowValues(const GameOptionValues& v)
{
    CMatchesPage::ShowValues(v);
    if (auto* box = GetDlgItem<QComboBox>(gpidc::TablesPerMatch))
        zor::SetCurSel(box, qBound(0, v.tablesPerMatch - 1, qMax(0, box->count() - 1)));
    CheckDlgButton(gpidc::AutoLineup, v.autoTeamSelection);
    CheckDlgButton(gpidc::NoDoubles, v.noTeamDouble);
    CheckRadioButton(gpidc::EndWinPoint, gpidc::EndAll, v.endOfMatchMode ? gpidc::EndAll : gpidc::EndWinPoint);
}

void CTeamMatchesPage::ReadValues(GameOptionValues& v)
{
    CMatchesPage::ReadValues(v);
    if (auto* box = GetDlgItem<QComboBox>(gpidc::TablesPerMatch)) {
        const int index = zor::GetCurSel(box);
        if (index >= 0)
            v.tablesPerMatch = index + 1;
    }
    v.autoTeamSelection = IsDlgButtonChecked(gpidc::AutoLineup) != 0;
    v.noTeamDouble = IsDlgButtonChecked(gpidc::NoDoubles) != 0;
    v.endOfMatchMode = IsDlgButtonChecked(gpidc::EndAll) ? 1 : 0;
}

void CTeamMatchesPage::onNoDoubles()
{
    const bool ticked = IsDlgButtonChecked(gpidc::NoDoubles) != 0;
    if (m_pDoc && m_pDoc->GetCompetitionsStatus() != 0) {
        if (AfxMessageBox(zor::LoadString(IDS_GO_DOUBLES_STARTED), MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES) {
            CheckDlgButton(gpidc::NoDoubles, !ticked);
            return;
        }
    } else if (ticked &&
               AfxMessageBox(zor::LoadString(IDS_GO_DOUBLES_DELETED), MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
        CheckDlgButton(gpidc::NoDoubles, 0);
        return;
    }
    if (IsDlgButtonChecked(gpidc::NoDoubles))
        CheckRadioButton(gpidc::EndWinPoint, gpidc::EndAll, gpidc::EndAll);
}

void RegisterGamesOptionsPages()
{
    const int tab = CMatchesPage::kOptionsTab;
    zor::shell::RegisterOptionsPage(tab, TOURNEY_KIND_INDIVIDUAL, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CIndivMatchesPage(doc, sheet));
    });
    zor::shell::RegisterOptionsPage(tab, TOURNEY_KIND_TEAM, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CTeamMatchesPage(doc, sheet));
    });
    zor::shell::RegisterOptionsPage(tab, zor::shell::kAnyOtherKind, [](CZorDoc* doc, COptionsDlg* sheet) {
        return static_cast<COptionsPage*>(new CMatchesPage(doc, sheet));
    });
}
