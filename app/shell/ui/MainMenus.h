#pragma once
#include "ui/UiOnly.h"
// The main window's menu bar: the menu of a resource with the commands'
// prompts and pictures, the recent files and the list of open windows at the
// end of the window menu, kept current each time those menus open.

#include <QHash>
#include <QList>
#include <QPointer>

class QAction;

class CMDIFrameWnd;
class CZorApp;
class QMenu;

namespace zor {
class CommandRouter;
struct MenuTemplate;
}  // namespace zor

namespace zor::shell {

// The prompt (status tip and tool tip), short name and picture of a command's action.
void SetActionLook(CommandRouter& router, unsigned id);

class CMainMenus
{
public:
    CMainMenus(CMDIFrameWnd& frame, CZorApp& app) : m_frame(frame), m_app(app) {}

    // Fills the menu bar from the menu resource; nothing when it is the one shown or there is none.
    // Each menu resource's menus are made once and shown again each time it comes back.
    void Load(unsigned menuId);
    unsigned MenuId() const { return m_menuId; }

private:
    // The menu bar's items of the resource: made now, or as made before.
    QList<QAction*> made(unsigned menuId, const zor::MenuTemplate& menu);
    // The recent files after the first one; the menu holding them, if any.
    QMenu* prepareRecentFileMenu(const QList<QAction*>& items);
    void updateRecentFileMenu();
    // The open windows, listed at the end of the window menu; that menu, if any.
    QMenu* prepareWindowMenu(const QList<QAction*>& items);
    void updateWindowMenu(QMenu* menu);

    CMDIFrameWnd& m_frame;
    CZorApp& m_app;
    QHash<unsigned, QList<QAction*>> m_made;
    QHash<unsigned, QPointer<QMenu>> m_recentMenuOf;
    QHash<unsigned, QPointer<QMenu>> m_windowMenuOf;
    unsigned m_menuId = 0;
};

}  // namespace zor::shell
