/*
 * Puts the menus of a menu resource on the main window's menu bar and keeps their changing parts
 * current. The first time a resource is shown, its menus are built from the command router's
 * actions, given their prompts and pictures, and remembered by resource id; later they are only
 * put back on the bar. The router hands out the same action for an id wherever it is asked, so a
 * text, tick or visibility set here shows in every menu or tool bar holding that action. For this
 * reason the recent files and the window list are written again when a remembered menu returns,
 * not only as it opens.
 */
#include "shell/ui/MainMenus.h"
#include "ResourceIds.h"

#include "kit/ShellCommandIds.h"
#include "shell/WindowList.h"
#include "shell/ui/ZorApp.h"

#include "docview/Document.h"
#include "document/ZorDoc.h"
#include "port/StringTable.h"
#include "ui/CommandRouter.h"
#include "ui/LazyIcon.h"
#include "ui/MDIChildWnd.h"
#include "ui/MDIFrameWnd.h"
#include "ui/ResourceScript.h"
#include "stringids/shell-frame.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace zor::shell {

namespace {
// Command 57, for example, has its picture at ":/res/icons/cmd-57.svg" among the resources built
// into the program.
QString commandIconPath(unsigned id)
{
    return QStringLiteral(":/res/icons/cmd-%1.svg").arg(id);
}

// The text without its key marks: each '&' not followed by another (a doubled one is the sign
// itself). A loop, not a pattern: compiling one cost the start more than all its uses.
QString withoutKeyMarks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // In "A && B" the first '&' stays because another follows, the second goes because a space
    // follows, which leaves "A & B". A single '&' at the very end goes too.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] != u'&' || (i + 1 < text.size() && text[i + 1] == u'&'))
            out += text[i];
    return out;
}
}  // namespace

// Can be called again for the same action: a text or picture it already has is kept, while tips
// and short name are worked out anew.
void SetActionLook(CommandRouter& router, unsigned id)
{
    QAction* a = router.Action(id);
    QString prompt;
    // The string with the command's own id holds two parts: "Opens a file\nOpen" gives the status
    // tip "Opens a file" and the tool tip "Open". Without a line break the tool tip is left alone.
    if (zor::LoadString(id, prompt) && !prompt.isEmpty()) {
        a->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
        const QString tip = prompt.section(QLatin1Char('\n'), 1);
        if (!tip.isEmpty())
            a->setToolTip(tip);
    }
    // A button without a picture shows a short name: the menu text without its key and dots.
    QString name = a->text().section(QLatin1Char('\t'), 0, 0);
    // "&Open...\tCtrl+O" has lost its key at the tab and now loses its dots; the '&' stays until
    // the short name is set, which becomes "Open".
    name.remove(QStringLiteral("..."));
    if (name.isEmpty())
        name = a->toolTip();
    // Only an action without any text gets here with something to set: its name then came from the
    // tool tip.
    if (a->text().isEmpty())
        a->setText(name);
    a->setIconText(withoutKeyMarks(name).trimmed());
    // The file is looked for first so that a command without a picture keeps a null icon;
    // CMainToolBar::ReplaceButton() tests for that to hand on the old button's picture.
    if (a->icon().isNull() && QFile::exists(commandIconPath(id)))
        a->setIcon(zor::LazyFileIcon(commandIconPath(id)));
    a->setIconVisibleInMenu(false);
}

void CMainMenus::Load(unsigned menuId)
{
    const zor::MenuTemplate* menu = zor::Resources().FindMenu(menuId);
    // An unknown resource leaves the present menu on the bar and MenuId() as it was.
    if (!menu || menuId == m_menuId)
        return;
    m_menuId = menuId;
    // Has to be asked before made(), which enters the id in m_made.
    const bool madeNow = !m_made.contains(menuId);
    const QList<QAction*> items = made(menuId, *menu);
    QMenuBar* bar = m_frame.menuBar();
    // Clearing a QMenuBar takes the actions off without deleting them, and the menus live on as
    // children of the bar, so the pointers kept in m_made stay good.
    bar->clear();
    bar->addActions(items);
    // Made before: the lists that change with the program, as a menu made now shows them.
    if (!madeNow) {
        if (m_recentMenuOf.value(menuId))
            updateRecentFileMenu();
        if (QMenu* windows = m_windowMenuOf.value(menuId))
            updateWindowMenu(windows);
    }
}

// The steps build on each other: the menus are filled, their commands get their look, and only
// then are the recent files and windows added, so those added entries do not pass through
// SetActionLook(). As a remembered resource returns at once, the aboutToShow connections are made
// a single time for each menu.
QList<QAction*> CMainMenus::made(unsigned menuId, const zor::MenuTemplate& menu)
{
    const auto found = m_made.constFind(menuId);
    if (found != m_made.cend())
        return *found;
    // As the menu bar makes its menus (children of the bar), kept for the next time this menu is shown.
    CommandRouter* router = m_frame.Router();
    QMenuBar* bar = m_frame.menuBar();
    QList<QAction*> items;
    for (const zor::MenuItemTemplate& item : menu.items) {
        if (item.popup) {
            auto* m = new QMenu(item.text, bar);
            router->FillMenu(m, item.items);
            items << m->menuAction();
        } else if (!item.separator) {
            // A command standing directly on the bar; a text its action already has wins over the
            // resource's.
            QAction* a = router->Action(item.id);
            if (a->text().isEmpty())
                a->setText(item.text);
            items << a;
        }
    }
    // Goes one level deep: separators and submenus are passed over, and so are the commands inside
    // a submenu. The command id is read back from the action's data.
    for (QAction* a : items)
        if (QMenu* m = a->menu())
            for (QAction* item : m->actions())
                if (!item->isSeparator() && !item->menu())
                    SetActionLook(*router, item->data().toUInt());
    // "&Wiederherstellen..." follows the disk as its menu opens (a first backup another computer made
    // counts); its state itself never looks at the disk.
    if (QAction* restore = router->FindAction(ID_DOC_RESTORE))
        for (QAction* a : items)
            if (QMenu* m = a->menu(); m && m->actions().contains(restore))
                QObject::connect(m, &QMenu::aboutToShow, &m_frame, [this, router, restore] {
                    if (auto* doc = dynamic_cast<CZorDoc*>(m_frame.GetActiveDocument())) {
                        // The backups are noted before the update, since the command's state is
                        // worked out from what was noted.
                        doc->NoteBackups();
                        router->UpdateAction(restore);
                    }
                });
    // A resource without such a menu is entered with null, which Load() takes as nothing to
    // refresh.
    m_recentMenuOf.insert(menuId, prepareRecentFileMenu(items));
    m_windowMenuOf.insert(menuId, prepareWindowMenu(items));
    m_made.insert(menuId, items);
    return items;
}

// The window menu is known by holding the cascade command, not by its title or place; the first
// menu that has it gets the list.
QMenu* CMainMenus::prepareWindowMenu(const QList<QAction*>& items)
{
    CommandRouter* router = m_frame.Router();
    QAction* cascade = router->FindAction(ID_WINDOW_CASCADE);
    for (QAction* a : items) {
        QMenu* m = a->menu();
        if (!m || !cascade || !m->actions().contains(cascade))
            continue;
        // The name lets updateWindowMenu() find this separator among the menu's others and hide it
        // when no window is open.
        m->addSeparator()->setObjectName(QStringLiteral("WindowListSeparator"));
        for (unsigned id = shellcmd::ID_WINDOW_LIST_FIRST; id <= shellcmd::ID_WINDOW_LIST_LAST; ++id)
            m->addAction(router->Action(id));
        QObject::connect(m, &QMenu::aboutToShow, &m_frame, [this, m] { updateWindowMenu(m); });
        updateWindowMenu(m);
        return m;
    }
    return nullptr;
}

void CMainMenus::updateWindowMenu(QMenu* menu)
{
    const QList<CMDIChildWnd*> frames = m_frame.GetChildFrames();
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("WindowListSeparator"))
            a->setVisible(!frames.isEmpty());
    // The entry at index kListedWindows is no window but the way to the rest: with exactly
    // kListedWindows windows it stays hidden, with one more it appears.
    const bool more = frames.size() > kListedWindows;
    for (unsigned id = shellcmd::ID_WINDOW_LIST_FIRST; id <= shellcmd::ID_WINDOW_LIST_LAST; ++id) {
        const int index = int(id - shellcmd::ID_WINDOW_LIST_FIRST);
        QAction* a = m_frame.Router()->Action(id);
        if (index == kListedWindows) {
            a->setCheckable(false);
            a->setText(zor::LoadString(IDS_MORE_WINDOWS));
            a->setVisible(more);
        } else if (index < frames.size()) {
            CMDIChildWnd* child = frames.at(index);
            const CDocument* doc = child->GetActiveDocument();
            a->setCheckable(true);
            // A child window without a document is listed with an empty document title.
            a->setText(WindowListEntry(index, child->windowTitle(), doc ? doc->GetTitle() : QString()));
            a->setChecked(child == m_frame.MDIGetActive());
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

QMenu* CMainMenus::prepareRecentFileMenu(const QList<QAction*>& items)
{
    CommandRouter* router = m_frame.Router();
    QAction* first = router->FindAction(shellcmd::ID_FILE_MRU_FIRST);
    if (!first)
        return nullptr;
    for (QAction* a : items) {
        QMenu* m = a->menu();
        if (!m || !m->actions().contains(first))
            continue;
        const QList<QAction*> entries = m->actions();
        const qsizetype at = entries.indexOf(first);
        // The resource holds only the first recent file entry. With New, first, separator, Exit
        // the others all go in before the separator, in rising order; when the first entry is the
        // menu's last, the null makes insertAction() append them.
        QAction* before = at + 1 < entries.size() ? entries.at(at + 1) : nullptr;
        for (int i = 1; i < shellcmd::kRecentFileCount; ++i)
            m->insertAction(before, router->Action(shellcmd::ID_FILE_MRU_FIRST + i));
        QObject::connect(m, &QMenu::aboutToShow, &m_frame, [this] { updateRecentFileMenu(); });
        updateRecentFileMenu();
        return m;
    }
    return nullptr;
}

void CMainMenus::updateRecentFileMenu()
{
    const int count = qMin(m_app.RecentFileCount(), shellcmd::kRecentFileCount);
    const QString here = QDir::currentPath();
    for (int i = 0; i < shellcmd::kRecentFileCount; ++i) {
        QAction* a = m_frame.Router()->Action(shellcmd::ID_FILE_MRU_FIRST + i);
        if (i < count) {
            QString name = m_app.RecentFile(i);
            if (CRecentZorFileList* list = m_app.GetRecentFileList())
                list->GetDisplayName(name, i, here);
            // A '&' in a file name would be taken as a key mark, so it is doubled, and only once
            // the display name is final: "A&B" as the first file becomes "&1 A&&B".
            name.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // Both values go in with one arg() call, so a "%1" or "%2" inside a file name is not
            // replaced in turn.
            a->setText(QStringLiteral("&%1 %2").arg(QString::number(i + 1), name));
            a->setVisible(true);
        } else {
            // With no recent files the first entry stays visible to say so; unused entries after
            // it are hidden.
            a->setText(zor::LoadString(IDS_RECENT_FILE_NONE));
            a->setVisible(i == 0);
        }
    }
}

}  // namespace zor::shell
