/*
 * Runs the options sheet: a row of tabs over pages that the registry creates for the document's
 * tournament kind. OnInitDialog builds the pages hidden, and OnSelChange swaps the visible one
 * whenever the tab bar reports a new index. A tab, its title and its page share one index, and a
 * slot in m_pages stays null where no page exists, so loops over the pages test for null. OK works
 * in two passes, checking and then saving, before the document stores its options.
 */
#include "kit/ui/OptionsDlg.h"
#include "ResourceIds.h"
#include "kit/ui/OptionsDlg.h"

#include "document/ZorDoc.h"
#include "kit/ui/OptionsPage.h"
#include "kit/ui/OptionsPageRegistry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "ui/DataExchange.h"
#include "stringids/common.h"
#include "stringids/dialogs.h"

using namespace zor::shell;

namespace {

// Indexed by tab, so the order must match the tab numbers used when pages are registered; index 9,
// the extended page, is the one that needs no document.
constexpr unsigned kTabTitles[COptionsDlg::kPageCount] = {
    IDS_TABLE_PARTICIPANTS,     IDS_OPTIONS_TAB_DRAW,    IDS_TABLE_GAMES,         IDS_OPTIONS_TAB_MATCHPLAN,
    IDS_OPTIONS_TAB_FEDERATION, IDS_OPTIONS_TAB_SWISS,   IDS_OPTIONS_TAB_CLICKTT, IDS_OPTIONS_TAB_BACKUP,
    IDS_OPTIONS_TAB_FORM,       IDS_OPTIONS_TAB_EXTENDED};

}  // namespace

COptionsTabCtrl::COptionsTabCtrl(QWidget* parent) : CTabCtrlEx(parent)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
}

QSize COptionsTabCtrl::tabSizeHint(int index) const
{
    const QSize base = CTabCtrlEx::tabSizeHint(index);
    // Text width plus 12 pixels, whatever the base class asks for: a 48 pixel title gives a 60
    // pixel tab.
    return QSize(fontMetrics().horizontalAdvance(tabText(index)) + 12, base.height());
}

COptionsDlg::COptionsDlg(CZorDoc* doc, QWidget* parent) : CDialog(IDD_OPTIONS, parent), m_pDoc(doc)
{
    MapCommand(IDC_OPTIONS_RESET, [this] { OnReset(); });
}

COptionsDlg::~COptionsDlg()
{
    // The pages are also Qt children of the sheet. Deleting one takes it off the parent's child
    // list, so the base destructor does not delete it again.
    for (COptionsPage*& page : m_pages) {
        delete page;
        page = nullptr;
    }
}

COptionsPage* COptionsDlg::GetPage(int index) const
{
    return index >= 0 && index < kPageCount ? m_pages[size_t(index)] : nullptr;
}

bool COptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SubclassDlgItem(IDC_OPTIONS_TAB, &m_tab);
    const int kind = m_pDoc ? m_pDoc->GetTourneyKind() : 0;
    for (int i = 0; i < kPageCount; ++i)
        m_tab.InsertItem(i, zor::LoadString(kTabTitles[i]));
    // Needs the inserted tabs, as the first one gives the height of the tab row. With the control
    // at 10 and the tab's bottom at 20, the area starts at 10 + 20 + 1 = 31, and at 35 after the
    // margin. The coordinates are the sheet's, since the pages are its children and not the tab
    // control's.
    m_pageRect = m_tab.geometry();
    m_pageRect.setTop(m_pageRect.top() + m_tab.GetItemRect(0).bottom() + 1);
    m_pageRect.adjust(4, 4, -4, -4);
    for (int i = 0; i < kPageCount; ++i) {
        COptionsPage* page = zor::shell::CreateOptionsPage(i, kind, m_pDoc, this);
        m_pages[size_t(i)] = page;
        if (!page) {
            m_tab.DisableItem(i);
            continue;
        }
        page->CreatePage(this);
        page->setGeometry(m_pageRect);
        page->hide();
    }
    int start = (m_nStartPage >= 0 && m_nStartPage < kPageCount) ? m_nStartPage : 0;
    if (!m_pages[size_t(start)]) {
        // The start page does not exist here: the first one that does.
        for (int i = 0; i < kPageCount; ++i)
            if (m_pages[size_t(i)]) {
                start = i;
                break;
            }
    }
    m_tab.SetCurSel(start);
    // Called directly because the signal is not connected yet, and QTabBar emits nothing when the
    // index is already current, as tab 0 is after the inserts.
    OnSelChange(start);
    connect(&m_tab, &QTabBar::currentChanged, this, [this](int index) { OnSelChange(index); });
    m_tab.setFocus();
    if (QWidget* reset = GetDlgItem(IDC_OPTIONS_RESET))
        reset->setEnabled(true);
    return false;
}

void COptionsDlg::OnSelChange(int index)
{
    if (COptionsPage* current = GetPage(m_nCurrent))
        current->hide();
    if (COptionsPage* page = GetPage(index)) {
        page->show();
        page->raise();
    }
    // Has to name the page now showing, as the next change hides exactly that one; the initial -1
    // makes GetPage return null, so nothing is hidden the first time.
    m_nCurrent = index;
    m_tab.setFocus();
}

void COptionsDlg::SetActivePage(int index)
{
    if (index < 0 || index >= kPageCount || m_tab.IsItemDisabled(index))
        return;
    if (m_tab.GetCurSel() != index)
        m_tab.SetCurSel(index);  // currentChanged shows the page
    else if (m_nCurrent != index)
        OnSelChange(index);
}

void COptionsDlg::OnOK()
{
    // Every page checks first: one refusal leaves every value unwritten.
    for (int i = 0; i < kPageCount; ++i) {
        COptionsPage* page = m_pages[size_t(i)];
        if (page && !page->CheckOptions()) {
            // Brings the refusing page to the front: if page 3 refuses, pages 4 to 9 are not asked
            // and the sheet stays open on tab 3.
            SetActivePage(i);
            return;
        }
    }
    for (COptionsPage* page : m_pages)
        if (page && !page->SaveOptions())
            return;
    EndDialog(IDOK);
    SaveToFile();
}

void COptionsDlg::SaveToFile()
{
    if (m_pDoc)
        m_pDoc->SaveOptions();
}

bool COptionsDlg::ConfirmReset(unsigned subjectId)
{
    const QString text = zor::LoadString(IDS_RESET_QUESTION).arg(zor::LoadString(subjectId));
    // The second button, No, is the default, so a hasty Enter does not reset anything.
    return AfxMessageBox(text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void COptionsDlg::OnReset()
{
    COptionsPage* page = GetPage(m_nCurrent);
    if (!page || !ConfirmReset(IDS_RESET_SUBJECT_PAGE))
        return;
    // With true the page sends its own hint, so PendingHint plays no part here, unlike in
    // ResetAllPages.
    page->ResetOptions(true);
    SaveToFile();
}

void COptionsDlg::ResetAllPages()
{
    for (COptionsPage* page : m_pages)
        if (page)
            page->ResetOptions(false);
    // One announcement carries the hints of all pages together; without a document the collected
    // hint is dropped.
    if (m_pDoc) {
        m_pDoc->AnnounceChange(PendingHint);
        SaveToFile();
    }
    PendingHint = 0;
}

void COptionsDlg::LoadAllPages(int source)
{
    for (COptionsPage* page : m_pages)
        if (page)
            page->LoadOptions(source);
}
