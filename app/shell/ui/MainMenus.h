#pragma once
#include "ui/UiOnly.h"
// The main window's menu bar: the menu of a resource with the commands'
// prompts and pictures, the recent files and the list of open windows at the
// end of the window menu, kept current each time those menus open.

#include <QPointer>

class CMDIFrameWnd;
class CZorApp;
class QMenu;

namespace zor {
class CommandRouter;
}

namespace zor::shell {

// The prompt (status tip and tool tip), short name and picture of a command's action.
void SetActionLook(CommandRouter& router, unsigned id);

class CMainMenus
{
public:
    CMainMenus(CMDIFrameWnd& frame, CZorApp& app) : m_frame(frame), m_app(app) {}

    // Fills the menu bar from the menu resource; nothing when it is the one shown or there is none.
    void Load(unsigned menuId);
    unsigned MenuId() const { return m_menuId; }

private:
    void prepareRecentFileMenu();
    void updateRecentFileMenu();
    // The open windows, listed at the end of the window menu.
    void prepareWindowMenu();
    void updateWindowMenu(QMenu* menu);

    CMDIFrameWnd& m_frame;
    CZorApp& m_app;
    QPointer<QMenu> m_recentMenu;
    unsigned m_menuId = 0;
};

}  // namespace zor::shell
