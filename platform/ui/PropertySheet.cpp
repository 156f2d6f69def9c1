/*
 * Builds and runs a tabbed sheet or a wizard around pages that the caller owns. Page list, tab row
 * and stack share one index, and an empty widget holds the stack position of a page not yet shown.
 * A user's change of page goes through SetActivePage, which asks the page being left, and ends in
 * showPage; the buttons and the dialog's accept and reject meet in PressButton. Wizard mode has to
 * be set before the sheet is built, because the two modes create different buttons.
 */
#include "ui/PropertySheet.h"

#include "ui/CommandGuard.h"
#include "ui/CommandIds.h"
#include "ui/DialogBuilder.h"
#include "ui/PropertyPage.h"
#include "port/StringTable.h"
#include "ui/TabCtrl.h"
#include "port/UiPort.h"
#include "stringids/common.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int selectPage)
    : QDialog(parent), m_startPage(selectPage)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_tabs = new CTabCtrl(this);
}

CPropertySheet::CPropertySheet(unsigned captionId, QWidget* parent, int selectPage)
    : CPropertySheet(zor::LoadString(captionId), parent, selectPage)
{}

CPropertySheet::~CPropertySheet()
{
    // The pages belong to the caller.
    for (CPropertyPage* p : m_pages) {
        p->m_sheet = nullptr;
        // A created page is a child of the stack and would be deleted with it by Qt. The pages
        // must therefore still exist when the sheet is destroyed, or have been removed from it
        // before.
        if (p->parent())
            p->setParent(nullptr);
    }
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    page->m_sheet = this;
    m_pages << page;
    if (m_built) {
        m_tabs->addTab(page->GetCaption());
        // The empty widget keeps the stack's indices equal to those of the tabs.
        m_stack->addWidget(new QWidget);
    }
}

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    CPropertyPage* page = m_pages.takeAt(index);
    page->m_sheet = nullptr;
    if (m_built) {
        QWidget* slot = m_stack->widget(index);
        m_stack->removeWidget(slot);
        // A page never shown has only its empty widget here, which the sheet owns; a created page
        // goes back to the caller.
        if (slot != page)
            delete slot;
        page->setParent(nullptr);
        m_tabs->removeTab(index);
        if (m_active == index) {
            m_active = -1;
            if (!m_pages.isEmpty())
                showPage(qMin(index, int(m_pages.size()) - 1));
        } else if (m_active > index) {
            --m_active;
        }
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    RemovePage(GetPageIndex(page));
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const
{
    // Gives -1 for a page that is not in this sheet; RemovePage then does nothing and
    // SetActivePage returns false.
    return int(m_pages.indexOf(page));
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

void CPropertySheet::ReplaceTabControl(CTabCtrl* tabs)
{
    // Once built, the layout and the signal connection are tied to the present tab row. A control
    // that is accepted belongs to the sheet from then on; a rejected one stays with the caller.
    if (m_built || !tabs)
        return;
    delete m_tabs;
    m_tabs = tabs;
    tabs->setParent(this);
}

bool CPropertySheet::build()
{
    if (m_built)
        return true;
    if (m_pages.isEmpty())
        return false;
    // Set this early because showPage below runs page hooks, and a SetWizardButtons call made
    // there would update no button while the sheet counts as not built.
    m_built = true;
    // The font of the pages' dialogs; the sheet is as large as its largest page.
    QSize pageSize;
    QFont font = this->font();
    for (CPropertyPage* p : m_pages) {
        if (const zor::DialogTemplate* t = p->Template()) {
            const zor::DialogLayout l = zor::LayoutOf(*t);
            // Width and height grow separately: pages of 300x200 and 250x260 give 300x260. The
            // font is taken from the last page that has a template.
            pageSize = pageSize.expandedTo(l.clientSize);
            font = l.font;
        }
    }
    setFont(font);
    m_stack = new QStackedWidget(this);
    m_stack->setMinimumSize(pageSize);
    for (int i = 0; i < m_pages.size(); ++i) {
        m_stack->addWidget(new QWidget);
        m_tabs->addTab(m_pages[i]->GetCaption());
    }
    m_layout = new QVBoxLayout(this);
    if (m_wizard) {
        m_tabs->hide();
    } else {
        m_layout->addWidget(m_tabs);
        m_layout->setSpacing(0);
    }
    m_layout->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addStretch(1);
    auto button = [this, buttons](unsigned textId, int id) {
        auto* b = new QPushButton(zor::LoadString(textId), this);
        // Keeps a button from becoming the default by getting the focus, so Enter stays with the
        // one chosen through setDefault.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, id] { PressButton(id); });
        return b;
    };
    if (m_wizard) {
        m_back = button(IDS_WIZARD_BACK, PSBTN_BACK);
        m_next = button(IDS_WIZARD_NEXT, PSBTN_NEXT);
        m_finish = button(IDS_WIZARD_FINISH, PSBTN_FINISH);
        m_cancel = button(IDS_SHEET_CANCEL, PSBTN_CANCEL);
    } else {
        m_ok = button(IDS_SHEET_OK, PSBTN_OK);
        m_cancel = button(IDS_SHEET_CANCEL, PSBTN_CANCEL);
        m_apply = button(IDS_SHEET_APPLY, PSBTN_APPLYNOW);
        m_apply->setVisible(m_showApply);
        m_apply->setEnabled(false);
        m_ok->setDefault(true);
    }
    m_layout->addLayout(buttons);
    // A change of tab, by mouse or keys, first asks the page that is left.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Connected after the tabs were added, since adding the first one already makes it
        // current. When the page refuses to be left, the tab is set back; that signal carries
        // m_active and so ends here.
        if (index >= 0 && index != m_active && !SetActivePage(index))
            m_tabs->setCurrentIndex(m_active);
    });
    // A start page out of range is moved to the nearest one: 7 with three pages becomes 2.
    if (!showPage(qBound(0, m_startPage, int(m_pages.size()) - 1)))
        return false;
    updateButtons();
    OnInitDialog();
    return true;
}

bool CPropertySheet::showPage(int index)
{
    CPropertyPage* page = m_pages[index];
    if (!page->m_created) {
        QWidget* slot = m_stack->widget(index);
        // On failure the empty widget and m_active stay as they were, so the previous page remains
        // the active one.
        if (!page->createIn(m_stack))
            return false;
        // Inserting pushes the empty widget to index + 1, and removing it restores the positions
        // of the pages behind.
        m_stack->insertWidget(index, page);
        m_stack->removeWidget(slot);
        delete slot;
    }
    m_active = index;
    m_stack->setCurrentIndex(index);
    {
        // The tab follows the page here, so its signal must not pass for a choice by the user.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    page->OnSetActive();
    updateButtons();
    return true;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return false;
    if (!m_built) {
        // Nothing is shown yet, so no page is asked. The index was checked against the pages added
        // so far, which means adding them first.
        m_startPage = index;
        return true;
    }
    if (index == m_active)
        return true;
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    return showPage(index);
}

bool CPropertySheet::SetActivePage(CPropertyPage* page)
{
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::SetWizardButtons(unsigned flags)
{
    m_wizardButtons = flags;
    updateButtons();
}

void CPropertySheet::SetFinishText(const QString& text)
{
    // The button exists only after building, so pages and wizard mode must be set before this
    // call. Without pages the text is lost, but the flag below is kept.
    build();
    if (m_finish)
        m_finish->setText(text);
    m_wizardButtons |= PSWIZB_FINISH;
    updateButtons();
}

void CPropertySheet::ShowApplyButton(bool shown)
{
    m_showApply = shown;
    if (m_apply)
        m_apply->setVisible(shown);
}

void CPropertySheet::updateButtons()
{
    if (!m_built)
        return;
    if (m_wizard) {
        m_back->setEnabled(m_wizardButtons & PSWIZB_BACK);
        // Finish takes the place of Next. PSWIZB_BACK | PSWIZB_DISABLEDFINISH (0x9) hides Next and
        // shows Finish greyed out, while PSWIZB_FINISH also enables it.
        const bool finish = m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
        m_next->setVisible(!finish);
        m_next->setEnabled(m_wizardButtons & PSWIZB_NEXT);
        m_finish->setVisible(finish);
        m_finish->setEnabled(m_wizardButtons & PSWIZB_FINISH);
        m_next->setDefault(!finish);
        m_finish->setDefault(finish);
    } else {
        bool modified = false;
        for (CPropertyPage* p : m_pages)
            modified = modified || p->IsModified();
        m_apply->setEnabled(modified);
    }
}

void CPropertySheet::pageModified()
{
    updateButtons();
}

bool CPropertySheet::applyAll()
{
    // Just the active page needs asking: a page left through SetActivePage already agreed at that
    // time.
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    for (int i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* p = m_pages[i];
        // Pages never shown have no controls to store and are skipped. A refusing page is brought
        // to the front, and the pages before it remain applied.
        if (p->m_created && !p->OnApply()) {
            SetActivePage(i);
            return false;
        }
    }
    updateButtons();
    return true;
}

bool CPropertySheet::PressButton(int button)
{
    // OK, Apply and Finish write the pages: a database error keeps the sheet open with what was entered.
    bool done = false;
    // The result stays false unless pressButton returns.
    zor::RunCommand([&] { done = pressButton(button); });
    return done;
}

bool CPropertySheet::pressButton(int button)
{
    CPropertyPage* current = GetActivePage();
    switch (button) {
    case PSBTN_OK:
        if (!applyAll())
            return false;
        // Calls QDialog::done directly; accept() is overridden to press a button and would lead
        // back here.
        EndDialog(IDOK);
        return true;
    case PSBTN_APPLYNOW: return applyAll();
    case PSBTN_CANCEL:
        if (current && !current->OnQueryCancel())
            return false;
        // The current page alone may refuse the cancel, but every created page is told to drop its
        // changes.
        for (CPropertyPage* p : m_pages)
            if (p->m_created)
                p->OnReset();
        EndDialog(IDCANCEL);
        return true;
    case PSBTN_BACK:
    case PSBTN_NEXT: {
        if (!current)
            return false;
        const bool next = button == PSBTN_NEXT;
        const int answer = next ? current->OnWizardNext() : current->OnWizardBack();
        if (answer == -1)
            return false;
        // From page 1, an answer of 0 leads to page 2 or back to 0. An answer of 103 seeks the
        // page whose template name is "103"; without a match the target is -1 and the wizard stays
        // where it is.
        int target = m_active + (next ? 1 : -1);
        if (answer != 0) {
            target = -1;
            for (int i = 0; i < m_pages.size(); ++i)
                if (m_pages[i]->GetTemplateName() == QString::number(answer))
                    target = i;
        }
        if (target < 0 || target >= m_pages.size())
            return false;
        return SetActivePage(target);
    }
    case PSBTN_FINISH:
        // Neither OnKillActive nor OnApply is called on this path, so the last page has to read
        // its controls itself.
        if (!current || !current->OnWizardFinish())
            return false;
        EndDialog(ID_WIZFINISH);
        return true;
    default: return false;
    }
}

int CPropertySheet::DoModal()
{
    // A sheet already built by Create passes straight through and is run as it is.
    if (!build())
        return -1;
    setModal(true);
    return exec();
}

bool CPropertySheet::Create(QWidget* parent)
{
    // The flags are passed on because setParent without them would turn the dialog into an
    // embedded child widget.
    if (parent)
        setParent(parent, windowFlags());
    return build();
}

void CPropertySheet::reject()
{
    // Escape and the window's close button arrive here too, so OnQueryCancel can refuse them like
    // the Cancel button.
    PressButton(PSBTN_CANCEL);
}

void CPropertySheet::accept()
{
    PressButton(m_wizard ? PSBTN_FINISH : PSBTN_OK);
}
