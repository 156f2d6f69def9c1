/*
 * Fills the main window's tool bar from a tool bar resource and fits it to the active tournament.
 * Create() has to come first, as Load() does nothing without a bar. Load() puts on the router's
 * actions, hangs a drop-down menu on each choice button, swaps the buttons that differ for this
 * tournament and then has the router update the commands. It remembers what the bar was built for,
 * so that activating a similar window costs only that update.
 */
#include "shell/ui/MainToolBar.h"

#include "shell/ToolBarChoices.h"
#include "shell/ToolBarSwaps.h"
#include "shell/ui/MainMenus.h"

#include "document/ZorDoc.h"
#include "foundation/controls/FixToolBar.h"
#include "port/StringTable.h"
#include "ui/CommandRouter.h"
#include "ui/MDIFrameWnd.h"
#include "ui/ResourceScript.h"
#include "stringids/shell-frame.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

namespace zor::shell {

namespace {
constexpr int kToolBarIconSize = 24;
}  // namespace

void CMainToolBar::Create()
{
    m_bar = new CFixToolBar(&m_frame);
    m_bar->setObjectName(QStringLiteral("MainToolBar"));
    m_bar->setWindowTitle(zor::LoadString(IDS_PROMPT_VIEW_TOOLBAR).section(QLatin1Char('\n'), 1));
    m_bar->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_frame.addToolBar(Qt::TopToolBarArea, m_bar);
}

bool CMainToolBar::Load(unsigned toolBarId, CZorDoc* doc)
{
    const zor::ToolBarTemplate* bar = zor::Resources().FindToolBar(toolBarId);
    if (!bar || !m_bar)
        return false;
    CommandRouter* router = m_frame.Router();
    // The flag keeps "no document" apart from a document whose kinds are both 0; without it the
    // two would count as the same bar.
    const LoadedFor wanted{toolBarId, doc != nullptr, doc ? int(doc->GetTourneyKind()) : 0,
                           doc ? int(doc->GetDocKind()) : 0};
    if (m_loaded == wanted) {
        router->UpdateAll();
        return !m_bar->isHidden();
    }
    m_loaded.reset();
    m_id = toolBarId;
    m_bar->clear();
    for (unsigned id : bar->buttons) {
        if (id == 0) {
            m_bar->addSeparator();
            continue;
        }
        SetActionLook(*router, id);
        m_bar->addAction(router->Action(id));
        // The action must be on the bar by now, because attachChoiceMenu() looks up the button the
        // bar made for it.
        if (CToolBarChoices::MenuOf(id))
            attachChoiceMenu(id, doc);
    }
    const auto swaps = CToolBarSwaps::For(toolBarId, wanted.doc, wanted.tourneyKind, wanted.docKind);
    for (const auto& swap : swaps)
        ReplaceButton(swap.first, swap.second);
    // Set after the swaps, because ReplaceButton() empties m_loaded; set before them, a bar with
    // swaps would be rebuilt at each load.
    m_loaded = wanted;
    router->UpdateAll();
    // isHidden() looks at the bar alone: a bar that is switched on counts as shown even while its
    // frame is not on the screen, where isVisible() would be false.
    return !m_bar->isHidden();
}

void CMainToolBar::attachChoiceMenu(unsigned button, CZorDoc* doc)
{
    // The popup of the active tournament's kind, made anew with each tool bar.
    CommandRouter* router = m_frame.Router();
    QAction* action = router->Action(button);
    // The action lets go of the old menu before that is deleted, so it never points to a dead one.
    // On the first load take() yields null and the delete does nothing.
    action->setMenu(static_cast<QMenu*>(nullptr));
    delete m_choiceMenus.take(button).data();
    const zor::MenuTemplate* script = zor::Resources().FindMenu(CToolBarChoices::MenuOf(button));
    const int popup = CToolBarChoices::PopupOf(button, doc ? doc->GetTourneyKind() : 0);
    auto* menu = new QMenu(&m_frame);
    // A missing resource or a popup index out of range leaves the menu empty: ShowChoiceMenu()
    // then shows nothing and AnyChoiceEnabled() gives false.
    if (script && popup >= 0 && popup < script->items.size())
        router->FillMenu(menu, script->items.at(popup).items);
    m_choiceMenus.insert(button, menu);
    action->setMenu(menu);
    // A click anywhere on the button drops the menu down.
    if (auto* tool = qobject_cast<QToolButton*>(m_bar->widgetForAction(action)))
        tool->setPopupMode(QToolButton::InstantPopup);
}

QMenu* CMainToolBar::ChoiceMenu(unsigned button) const
{
    return m_choiceMenus.value(button);
}

void CMainToolBar::ShowChoiceMenu(unsigned button)
{
    if (QMenu* menu = ChoiceMenu(button); menu && !menu->isEmpty())
        menu->exec(QCursor::pos());
}

bool CMainToolBar::AnyChoiceEnabled(unsigned button)
{
    QMenu* menu = ChoiceMenu(button);
    if (!menu)
        return false;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->menu())
            continue;
        // The item's state may be old, so it is updated before it is read. The first enabled item
        // settles the answer; items in submenus do not count.
        m_frame.Router()->UpdateAction(a);
        if (a->isEnabled())
            return true;
    }
    return false;
}

void CMainToolBar::ReplaceButton(unsigned oldId, unsigned newId)
{
    if (!m_bar)
        return;
    m_loaded.reset();
    for (QAction* a : m_bar->actions()) {
        if (a->isSeparator() || a->data().toUInt() != oldId)
            continue;
        QAction* replacement = m_frame.Router()->Action(newId);
        SetActionLook(*m_frame.Router(), newId);
        if (replacement->icon().isNull())
            replacement->setIcon(a->icon());
        if (replacement->text().isEmpty())
            replacement->setText(a->text());
        // The new action goes in before the old one is removed, since the old one marks the place.
        // Only the first button with the old id is replaced.
        m_bar->insertAction(a, replacement);
        m_bar->removeAction(a);
        return;
    }
}

QList<unsigned> CMainToolBar::Buttons() const
{
    QList<unsigned> ids;
    if (m_bar)
        for (QAction* a : m_bar->actions())
            ids << (a->isSeparator() ? 0u : a->data().toUInt());
    return ids;
}

bool CMainToolBar::Toggle()
{
    m_bar->setVisible(!m_bar->isVisible());
    return m_bar->isVisible();
}

bool CMainToolBar::IsVisible() const
{
    return m_bar && m_bar->isVisible();
}

}  // namespace zor::shell
