/*
 * Runs the layout configuration as a modal dialog around m_config, which holds the layout sets and
 * says which buttons may be used. A new plan type, kind or tab goes through OnChoice to
 * m_config.Select; m_config reaches back through takeControls to collect a page's fields and
 * through showPage to bring a page up. Pages are made on first use and stay until the dialog is
 * destroyed. OK, cancel and the mode switch leave through Finish, and its code tells Run whether
 * to open the other form of the dialog.
 */
#include "drawsheets/ui/MatchplanConfigDlg.h"

#include "drawsheets/ui/MatchplanConfigPage.h"

#include "ResourceIds.h"
#include "stringids/drawconfig.h"

#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/TabCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

using zor::drawsheets::CMatchplanConfig;

CMatchplanConfigDlg::CMatchplanConfigDlg(bool extended, QWidget* parent)
    : CDialog(extended ? IDD_MATCHPLAN_EXT_CONFIG : IDD_MATCHPLAN_STD_CONFIG, parent), m_config(extended)
{
    MapCommand(IDC_MPC_APPLY, [this] { OnApply(); });
    MapCommand(IDC_MPC_RESET, [this] { OnReset(); });
    MapCommand(IDC_MPC_FOR_ALL, [this] { OnForAll(); });
    MapNotify(IDC_MPC_PLAN, CBN_SELCHANGE, [this] { OnChoice(); });
    MapNotify(IDC_MPC_KIND, CBN_SELCHANGE, [this] { OnChoice(); });
    if (extended) {
        MapCommand(IDC_MPC_INIT, [this] { OnInitialise(); });
        MapCommand(IDC_MPC_COPY, [this] { OnCopy(); });
        MapCommand(IDC_MPC_PASTE, [this] { OnPaste(); });
        MapCommand(IDC_MPC_REDUCED, [this] { OnSwitchMode(int(IDC_MPC_REDUCED)); });
    } else {
        MapCommand(IDC_MPC_EXTENDED, [this] { OnSwitchMode(int(IDC_MPC_EXTENDED)); });
    }
    // Only a page that was made can hold typed values, so a slot without one leaves its set as it
    // is.
    m_config.takeControls = [this](int slot) {
        if (m_pages[size_t(slot)])
            m_pages[size_t(slot)]->Take(m_config.Page(slot).param);
    };
    m_config.showPage = [this](int slot) { ShowPage(slot); };
}

CMatchplanConfigDlg::~CMatchplanConfigDlg() = default;

// Null while no slot is chosen (a negative slot) and also when the chosen slot's page was not made
// yet.
CMatchplanConfigPage* CMatchplanConfigDlg::CurrentPage() const
{
    const int slot = m_config.Current();
    return slot >= 0 ? m_pages[size_t(slot)] : nullptr;
}

bool CMatchplanConfigDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* plan = GetDlgItem<QComboBox>(IDC_MPC_PLAN);
    // The standard dialog has always spelt the fourth plan type this way.
    plan->addItems({QStringLiteral("KO"), QStringLiteral("Gruppen"), QStringLiteral("Doppel-KO"),
                    m_config.Extended() ? QStringLiteral("Schweizer") : QStringLiteral("Schweitzer")});
    GetDlgItem<QComboBox>(IDC_MPC_KIND)
        ->addItems({QStringLiteral("Einzel"), QStringLiteral("Doppel/Mixed"), QStringLiteral("Mannschaft")});
    m_tab = GetDlgItem<CTabCtrl>(IDC_MPC_TAB);
    // Filling and presetting the controls must not count as a choice: OnChoice would read half-set
    // controls back into m_plan, m_kindIndex and m_device and select before Open has run.
    m_choosing = true;
    for (unsigned id : {IDS_PLAN_DEVICE_SCREEN, IDS_PLAN_DEVICE_PRINTER, IDS_PLAN_DEVICE_MONITOR})
        m_tab->InsertItem(m_tab->GetItemCount(), zor::LoadString(id));
    plan->setCurrentIndex(m_plan);
    GetDlgItem<QComboBox>(IDC_MPC_KIND)->setCurrentIndex(m_kindIndex);
    m_tab->SetCurSel(m_device);
    m_choosing = false;
    connect(m_tab, &QTabBar::currentChanged, this, [this](int) { OnChoice(); });
    m_config.Open(m_plan, m_kindIndex, m_device);
    CheckDlgButton(IDC_MPC_FOR_ALL, m_config.ForAll() ? 1 : 0);
    UpdateButtons();
    return true;
}

void CMatchplanConfigDlg::ShowPage(int slot)
{
    for (CMatchplanConfigPage* page : m_pages)
        if (page && page != m_pages[size_t(slot)])
            page->hide();
    // A reference into the array, so the page made below is stored in its slot and found again
    // next time.
    CMatchplanConfigPage*& page = m_pages[size_t(slot)];
    if (!page) {
        // A slot counts plan type by nines and device by ones: slot 22 gives plan type 22 / 9 = 2
        // and device 22 % 3 = 1. The kind in between does not affect the template.
        page =
            new CMatchplanConfigPage(CMatchplanConfigPage::TemplateOf(slot / 9, m_config.Extended()), slot % 3, this);
        // The page is built as a dialog; Qt::Widget turns it into a plain child inside this one,
        // which also deletes it.
        page->setParent(this, Qt::Widget);
        page->Create(nullptr);
        page->edited = [this] {
            m_config.Edited();
            UpdateButtons();
        };
        page->enterPressed = [this] { OnOK(); };
        page->escapePressed = [this] { OnCancel(); };
        // The page is a sibling of the tab control, not its child, so the display area is moved by
        // the tab's position; one pixel is left free on each side.
        const QRect area = m_tab->GetDisplayRect().translated(m_tab->pos()).adjusted(1, 1, -1, -1);
        page->setGeometry(area);
        page->raise();
    }
    // Filled on each showing, not just the first, because the set may have changed since the page
    // was last up.
    page->Show(m_config.Page(slot).param);
    page->show();
}

void CMatchplanConfigDlg::UpdateButtons()
{
    const zor::drawsheets::LayoutButtons b = m_config.Buttons();
    for (int id : {IDOK, IDC_MPC_APPLY, IDC_MPC_RESET})
        GetDlgItem(id)->setEnabled(b.ok);
    if (m_config.Extended()) {
        GetDlgItem(IDC_MPC_INIT)->setEnabled(b.initialise);
        GetDlgItem(IDC_MPC_PASTE)->setEnabled(b.paste);
    }
}

void CMatchplanConfigDlg::OnChoice()
{
    if (m_choosing)
        return;
    // A combo box without a selection reports -1; it counts as the first entry.
    m_plan = qMax(0, GetDlgItem<QComboBox>(IDC_MPC_PLAN)->currentIndex());
    m_kindIndex = qMax(0, GetDlgItem<QComboBox>(IDC_MPC_KIND)->currentIndex());
    m_device = qMax(0, m_tab->GetCurSel());
    m_config.Select(m_plan, m_kindIndex, m_device);
    UpdateButtons();
}

void CMatchplanConfigDlg::OnApply()
{
    // A text returned by Apply is the reason for a refusal: it is shown, the dialog stays open and
    // the owner is not told.
    const QString refused = m_config.Apply();
    if (!refused.isEmpty()) {
        UpdateButtons();
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    UpdateButtons();
    // Posted, not sent: the owner handles it from the event loop, while this dialog is still open.
    // Qt deletes the event, and m_owner turns null if the widget is destroyed first.
    if (m_owner)
        QCoreApplication::postEvent(m_owner, new QEvent(QEvent::Type(CMatchplanConfig::AppliedEvent())));
}

void CMatchplanConfigDlg::OnReset()
{
    // The check box is read before the reset so that m_config works with the state now on screen.
    m_config.SetForAll(IsDlgButtonChecked(IDC_MPC_FOR_ALL) != 0);
    m_config.Reset();
    UpdateButtons();
}

void CMatchplanConfigDlg::OnInitialise()
{
    m_config.SetForAll(IsDlgButtonChecked(IDC_MPC_FOR_ALL) != 0);
    m_config.Initialise();
    UpdateButtons();
}

void CMatchplanConfigDlg::OnCopy()
{
    m_config.Copy();
    UpdateButtons();
}

void CMatchplanConfigDlg::OnPaste()
{
    m_config.Paste();
    UpdateButtons();
}

void CMatchplanConfigDlg::OnForAll()
{
    m_config.SetForAll(IsDlgButtonChecked(IDC_MPC_FOR_ALL) != 0);
    UpdateButtons();
}

void CMatchplanConfigDlg::OnSwitchMode(int code)
{
    // The ok flag stands for changes not yet applied. Answering no switches without applying them;
    // answering yes switches only if Apply accepts them.
    if (m_config.Buttons().ok && AfxMessageBox(IDS_PLAN_CONFIG_UNSAVED, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        const QString refused = m_config.Apply();
        if (!refused.isEmpty()) {
            UpdateButtons();
            AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    Finish(code);
}

void CMatchplanConfigDlg::OnOK()
{
    // Enter in a page gets here even while the OK button is disabled; with nothing to apply the
    // dialog just closes.
    if (!m_config.Buttons().ok) {
        Finish(IDOK);
        return;
    }
    const QString refused = m_config.Apply();
    if (!refused.isEmpty()) {
        UpdateButtons();
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_owner)
        QCoreApplication::postEvent(m_owner, new QEvent(QEvent::Type(CMatchplanConfig::AppliedEvent())));
    Finish(IDOK);
}

void CMatchplanConfigDlg::OnCancel()
{
    Finish(IDCANCEL);
}

// The check box is handed over before Close, and both come before EndDialog, so m_config is closed
// with the final state whatever the code is.
void CMatchplanConfigDlg::Finish(int code)
{
    m_config.SetForAll(IsDlgButtonChecked(IDC_MPC_FOR_ALL) != 0);
    m_config.Close();
    EndDialog(code);
}

// The two forms use different templates, so a switch ends one dialog and builds another. The
// choice is copied out after each round and into the next: IDC_MPC_EXTENDED or IDC_MPC_REDUCED
// goes round again, any other code such as IDOK or IDCANCEL returns.
void CMatchplanConfigDlg::Run(int plan, int kindIndex, int device, QWidget* owner, QWidget* parent)
{
    bool extended = false;
    for (;;) {
        CMatchplanConfigDlg dlg(extended, parent);
        dlg.m_plan = plan;
        dlg.m_kindIndex = kindIndex;
        dlg.m_device = device;
        dlg.m_owner = owner;
        const int code = dlg.DoModal();
        plan = dlg.m_plan;
        kindIndex = dlg.m_kindIndex;
        device = dlg.m_device;
        if (code == int(IDC_MPC_EXTENDED))
            extended = true;
        else if (code == int(IDC_MPC_REDUCED))
            extended = false;
        else
            return;
    }
}
