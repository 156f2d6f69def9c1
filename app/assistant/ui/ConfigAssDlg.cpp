/*
 * Walks the user through a list of pages and generates classes and competitions at the end.
 * buildPageList derives the list from the state, and showPage creates the page object for one
 * entry and adds its tab when needed. Moving on follows one order: saveCurrent writes the page's
 * values to the state, then showPage destroys the old page and builds the next. m_savePage holds
 * the raw pointer of the current page, so it is cleared whenever that page goes. m_switching marks
 * tab changes made by the code, which onTabChanged must ignore.
 */
#include "assistant/ui/ConfigAssDlg.h"
#include "ResourceIds.h"

#include "assistant/ConfigAssistantRequest.h"
#include "assistant/ConfigFinish.h"
#include "assistant/ui/AgeGroupsConfigPage.h"
#include "assistant/ui/ClassConfigPage.h"
#include "assistant/ui/GeneralConfigPage.h"
#include "competitions/config/ui/CompConfigPage.h"
#include "document/ZorDoc.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/assistant.h"
#include "stringids/common.h"
#include "stringids/compview.h"
#include "ui/QtUiPort.h"
#include "ui/TabCtrl.h"

#include <QAbstractButton>

namespace assistant {

namespace {

// Page ids (= title string ids) in page-list order, with the group each
// class page shows (-1: not a class page).
struct PageEntry
{
    unsigned id;
    int group;
};
const PageEntry kPageTable[] = {
    {IDS_AS_PAGE_GENERAL, -1},    {IDS_AS_PAGE_AGEGROUPS, -1},  {IDS_AS_PAGE_ADULTS, kAdults},
    {IDS_AS_PAGE_YOUTH, kYouth},  {IDS_SENIORS_NAME, kSeniors}, {IDS_JUNIORS_NAME, kJuniors},
    {IDS_UNDER22_NAME, kUnder22}, {IDS_AS_PAGE_MINIS, kMinis},  {IDS_COMPVIEW_CAPTION, -1},
};

}  // namespace

CConfigAssDlg::CConfigAssDlg(CZorDoc* doc, QWidget* parent) : CDialog(IDD_CONFIG_ASSISTANT, parent), m_pDoc(doc)
{
    MapCommand(IDC_CA_BACK, [this] { onBack(); });
    MapCommand(IDC_CA_NEXT, [this] { onNext(); });
}

// The save function points into the page, so it goes first. The page refers to this dialog and its
// state, so it is deleted while both are still whole.
CConfigAssDlg::~CConfigAssDlg()
{
    m_savePage = nullptr;
    m_page.reset();
}

bool CConfigAssDlg::OnInitDialog()
{
    // The state is loaded before any page exists, because the page list and the pages take their
    // values from it.
    if (m_pDoc)
        m_state.LoadFromDocument(*m_pDoc);
    CDialog::OnInitDialog();
    m_tab = GetDlgItem<CTabCtrl>(IDC_CA_TAB);
    GetDlgItem(IDC_CA_BACK)->setEnabled(false);
    connect(m_tab, &QTabBar::currentChanged, this, [this](int index) { onTabChanged(index); });
    buildPageList();
    showPage(0);
    return true;
}

// Group pages appear for chosen groups, and the competitions page when at least one group is
// chosen. With adults and youth chosen the list has five entries: general, age groups, adults,
// youth, competitions. Tabs are not touched here; showPage adds them one by one.
void CConfigAssDlg::buildPageList()
{
    m_pages.clear();
    for (const PageEntry& e : kPageTable) {
        const bool present = e.group >= 0                   ? m_state.groups[size_t(e.group)].chosen
                             : e.id == IDS_COMPVIEW_CAPTION ? m_state.AnyGroupChosen()
                                                            : true;
        if (present)
            m_pages << e.id;
    }
}

void CConfigAssDlg::destroyPage()
{
    m_savePage = nullptr;
    // The page may be the sender of what brought us here (a group unticked).
    if (m_page) {
        m_page->hide();
        // Ownership passes to the event loop, which deletes the page once its running handler has
        // returned.
        m_page.release()->deleteLater();
    }
}

void CConfigAssDlg::saveCurrent()
{
    if (m_savePage)
        m_savePage();
}

// Shows the page at the index. The old page is destroyed without being saved, so callers run
// saveCurrent first. An index outside the list leaves no page shown.
void CConfigAssDlg::showPage(int index)
{
    destroyPage();
    m_switching = true;
    if (index >= 0 && index < m_pages.size()) {
        const QString title = zor::LoadString(m_pages[index]);
        // A tab is added when none stands at the index or another title does. If adults is ticked
        // later, the tabs may read general, age groups, youth; index 2 then holds youth, and the
        // adults tab is inserted before it.
        if (index >= m_tab->GetItemCount() || m_tab->GetItemText(index) != title)
            m_tab->InsertItem(index, title);
    }
    if (index < 0 || index >= m_pages.size()) {
        m_switching = false;
        return;
    }
    m_tab->SetCurSel(index);
    m_switching = false;
    const unsigned id = m_pages[index];
    CDialog* page = nullptr;
    if (id == IDS_AS_PAGE_GENERAL) {
        auto* p = new CGeneralConfigPage(*this);
        m_savePage = [p] { p->SaveToAssistant(); };
        page = p;
    } else if (id == IDS_AS_PAGE_AGEGROUPS) {
        auto* p = new CAgeGroupsConfigPage(*this);
        m_savePage = [p] { p->SaveToAssistant(); };
        page = p;
    } else if (id == IDS_COMPVIEW_CAPTION) {
        zor::compconf::AssistantCompConfig& comp = m_state.CompConfig();
        zor::compconf::CCompConfigPage* p = nullptr;
        if (m_state.team) {
            auto* team = new zor::compconf::CTeamCompConfigPage(m_pDoc, comp);
            m_savePage = [team] { team->SaveToAssistant(); };
            p = team;
        } else {
            p = new zor::compconf::CIndivCompConfigPage(m_pDoc, comp);
            m_savePage = [p] { p->SaveToAssistant(); };
        }
        page = p;
    } else {
        // Any other id must belong to a class page; the table supplies the group it shows.
        for (const PageEntry& e : kPageTable)
            if (e.id == id && e.group >= 0) {
                auto* p = new CClassConfigPage(*this, e.group);
                m_savePage = [p] { p->SaveToAssistant(); };
                page = p;
            }
    }
    if (!page)
        return;
    m_page.reset(page);
    m_current = index;
    m_currentId = id;
    page->setParent(this, Qt::Widget);
    page->Create(nullptr);
    // The page is a child of this dialog, not of the tab control, so the tab's display area is
    // shifted by the tab's position and then inset by 4 pixels on each side.
    const QRect area = m_tab->GetDisplayRect().translated(m_tab->pos()).adjusted(4, 4, -4, -4);
    page->setGeometry(area);
    page->raise();
    page->show();
    // The competitions page is built without a reference to the assistant, so its two buttons are
    // set from here.
    if (id == IDS_COMPVIEW_CAPTION) {
        auto* p = static_cast<zor::compconf::CCompConfigPage*>(page);
        p->UpdateNextButton(GetDlgItem<QAbstractButton>(IDC_CA_NEXT));
        GetDlgItem(IDC_CA_BACK)->setEnabled(true);
    }
}

void CConfigAssDlg::RemovePage(unsigned titleId)
{
    const qsizetype at = m_pages.indexOf(titleId);
    if (at < 0)
        return;
    // The values of the current page must reach the state first, since the page is destroyed and
    // built again below and AnyGroupChosen reads the state.
    saveCurrent();
    m_switching = true;
    m_tab->DeleteItem(int(at));
    m_pages.removeAt(at);
    if (!m_state.AnyGroupChosen()) {
        const qsizetype comp = m_pages.indexOf(unsigned(IDS_COMPVIEW_CAPTION));
        if (comp >= 0) {
            // The competitions page can be in the list without having a tab, because tabs are made
            // only when a page is first shown.
            if (comp < m_tab->GetItemCount())
                m_tab->DeleteItem(int(comp));
            m_pages.removeAt(comp);
        }
    }
    m_switching = false;
    // The current page is found by its id, as its index drops by one when a page before it was
    // removed. If it was itself removed, the page now at the old index is shown.
    const int index = int(m_pages.indexOf(m_currentId));
    showPage(index >= 0 ? index : m_current);
}

void CConfigAssDlg::onBack()
{
    saveCurrent();
    if (m_current - 1 >= 0)
        showPage(m_current - 1);
}

void CConfigAssDlg::onNext()
{
    saveCurrent();
    // Groups are ticked on this page, so the list is rebuilt on leaving it. This has to follow
    // saveCurrent, which stores the page's values.
    if (m_currentId == IDS_AS_PAGE_AGEGROUPS)
        buildPageList();
    if (m_current + 1 < m_pages.size())
        showPage(m_current + 1);
    else
        finish();
}

void CConfigAssDlg::onTabChanged(int index)
{
    if (m_switching || index == m_current)
        return;
    // The general page must be complete before another page is chosen.
    if (m_current == 0 && !GetDlgItem(IDC_CA_NEXT)->isEnabled()) {
        // The tab control has already moved, so it is set back to the current page; the flag keeps
        // that from being handled as another user change.
        m_switching = true;
        m_tab->SetCurSel(m_current);
        m_switching = false;
        return;
    }
    saveCurrent();
    showPage(index);
}

void CConfigAssDlg::finish()
{
    if (!m_pDoc)
        return;
    {
        zor::WaitCursor wait;
        // The result is stored before the dialog ends, so Result can be read once DoModal has
        // returned. Without a document nothing is generated and the dialog stays open.
        m_result = CConfigFinish(*m_pDoc, m_state).Run();
    }
    EndDialog(IDOK);
}

void RegisterConfigAssistant(zor::QtUiPort& port)
{
    port.RegisterDialog<ConfigAssistantRequest>([](ConfigAssistantRequest& r) {
        if (!r.doc)
            return int(IDCANCEL);
        CConfigAssDlg dlg(r.doc, nullptr);
        return dlg.DoModal();
    });
}

}  // namespace assistant
