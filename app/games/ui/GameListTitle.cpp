/*
 * Shows the heading above a game list and turns mouse presses on it into pane activation or the
 * pane's menu. The label has no mouse handling of its own here: this object watches it as an event
 * filter. SetActive keeps the look in step with the pane's state.
 */
#include "games/ui/GameListTitle.h"
#include "ResourceIds.h"

#include "games/ui/GameListHost.h"
#include "games/ui/GameListPane.h"
#include "kit/ui/ViewActivation.h"

#include "port/StringTable.h"
#include "stringids/games.h"
#include "ui/CommandRouter.h"
#include "ui/View.h"
#include "ui/ResourceScript.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRect>

// The host window is the label's Qt parent and deletes it.
CGameListTitle::CGameListTitle(IGameListHost& host, gamelist::ListKind kind)
    : m_host(host), m_kind(kind), m_label(new QLabel(&host.Window()))
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->installEventFilter(this);
    // Also puts in the title text, which is set nowhere else.
    SetActive(false);
}

void CGameListTitle::SetActive(bool active)
{
    static const unsigned titles[gamelist::kListKinds] = {IDS_GL_TITLE_CALLABLE, IDS_GL_TITLE_CURRENT,
                                                          IDS_GL_TITLE_FINISHED};
    m_bActive = active;
    m_label->setText(zor::LoadString(titles[m_kind]));
    QFont font = m_label->font();
    font.setBold(m_bActive);
    m_label->setFont(font);
    m_label->setEnabled(m_bActive);
}

void CGameListTitle::SetGeometry(const QRect& rect)
{
    m_label->setGeometry(rect);
}

bool CGameListTitle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Any mouse button activates the pane, and this happens before the menu opens.
        if (!m_bActive)
            m_host.Pane().Activate();
        if (mouse->button() == Qt::RightButton) {
            showMenu(mouse->globalPosition().toPoint());
            // The right press ends here; other presses go on to the label.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CGameListTitle::showMenu(const QPoint& global)
{
    zor::CommandRouter* router = zor::CommandRouter::Main();
    const zor::MenuTemplate* t = zor::Resources().FindMenu(IDR_GAMELIST_TITLE);
    // The kind is the index of the submenu, so it must lie within the template.
    if (!router || !t || m_kind >= t->items.size())
        return;
    QMenu menu;
    router->FillMenu(&menu, t->items.at(m_kind).items);
    router->ExecPopup(&menu, global, zor::kit::ViewRoute(&m_host.Window()));
}
