/*
 * Finds, removes, replaces and inserts menu items by command ID or by submenu title, and reads and
 * sets combo boxes by their item data. The menu functions share one search that also reports the
 * menu directly holding the item, because Qt inserts and removes actions on that menu. Changing an
 * item's text or command puts a new action in its place. A search that finds nothing leaves the
 * menu as it was, and the editing functions then return false.
 */
#include "kit/ui/MenuHelpers.h"

#include "port/StringTable.h"
#include "ui/CommandRouter.h"
#include "ui/ResourceScript.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace {

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QString titleOf(QAction* action)
{
    // The part after a tab is the shortcut text: "&Open...\tCtrl+O" is compared as "Open...".
    return plain(action->text().section(QLatin1Char('\t'), 0, 0));
}

unsigned commandOf(QAction* action)
{
    // Submenus and separators count as command 0, so a search for a real command ID passes them
    // by.
    return action->menu() || action->isSeparator() ? 0 : action->data().toUInt();
}

// The item with the command in the menu or its submenus, and the menu that holds it.
QAction* findItem(unsigned command, QMenu* menu, QMenu** holder)
{
    if (!menu)
        return nullptr;
    // The search goes depth first in menu order, so the first of several items with the same
    // command wins. The holder is written only when an item is found.
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = findItem(command, sub, holder))
                return found;
        } else if (commandOf(action) == command) {
            if (holder)
                *holder = menu;
            return action;
        }
    }
    return nullptr;
}

// A menu-local item for a command: runs it through the main router.
QAction* makeItem(unsigned command, const QString& text, QMenu* menu)
{
    auto* item = new QAction(text, menu);
    item->setData(command);
    // The router is looked up when the item is triggered, not when it is made, so an item may be
    // created before there is a main router.
    QObject::connect(item, &QAction::triggered, item, [command] {
        if (zor::CommandRouter* router = zor::CommandRouter::Main())
            router->Action(command)->trigger();
    });
    return item;
}

bool replaceItem(QMenu* holder, QAction* old, unsigned command, const QString& text)
{
    QAction* item = makeItem(command, text, holder);
    // The new item goes in while the old one still marks the place. Replacing instead of renaming
    // leaves the text of an action shared with other menus or tool bars unchanged.
    holder->insertAction(old, item);
    holder->removeAction(old);
    // Only an action owned by this menu is deleted. One with another parent is merely taken out of
    // the menu, as it may still be in use elsewhere.
    if (old->parent() == holder)
        old->deleteLater();
    return true;
}

QMenu* innerMenu(unsigned titleString, unsigned innerTitleString, QMenu* menu)
{
    int pos = 0;
    QMenu* outer = FindSubMenu(titleString, &pos, menu);
    if (!outer || innerTitleString == 0)
        return outer;
    return FindSubMenu(innerTitleString, &pos, outer);
}

}  // namespace

QAction* FindMenuItem(unsigned command, QMenu* menu)
{
    return findItem(command, menu, nullptr);
}

QAction* MakeMenuItem(unsigned command, const QString& text, QMenu* menu)
{
    return makeItem(command, text, menu);
}

QMenu* FindSubMenu(unsigned titleString, int* position, QMenu* menu)
{
    if (!menu)
        return nullptr;
    const QString title = plain(zor::LoadString(titleString));
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        // The position counts all actions of the menu, separators included, so callers can use it
        // as an index into actions().
        if (actions[i]->menu() && titleOf(actions[i]) == title) {
            if (position)
                *position = i;
            return actions[i]->menu();
        }
    }
    return nullptr;
}

bool DeleteMenuItem(unsigned command, QMenu* menu)
{
    QMenu* holder = nullptr;
    QAction* item = findItem(command, menu, &holder);
    if (!item)
        return false;
    holder->removeAction(item);
    return true;
}

bool DeleteSubMenu(unsigned titleString, unsigned innerTitleString, QMenu* menu)
{
    int pos = 0;
    QMenu* outer = FindSubMenu(titleString, &pos, menu);
    if (!outer)
        return false;
    QMenu* holder = menu;
    // The second search overwrites pos with the index inside the outer menu, so holder must change
    // along with it. With the outer menu at 3 and the inner one at 1, action 1 of the outer menu
    // is removed.
    if (innerTitleString != 0) {
        holder = outer;
        if (!FindSubMenu(innerTitleString, &pos, outer))
            return false;
    }
    holder->removeAction(holder->actions().at(pos));
    return true;
}

bool DeleteSeparatorAfterSubMenu(unsigned titleString, unsigned innerTitleString, QMenu* menu)
{
    int pos = 0;
    QMenu* outer = FindSubMenu(titleString, &pos, menu);
    if (!outer || !FindSubMenu(innerTitleString, &pos, outer))
        return false;
    const QList<QAction*> actions = outer->actions();
    // Only a separator directly behind the submenu qualifies; one further down stays.
    if (pos + 1 >= actions.size() || !actions[pos + 1]->isSeparator())
        return false;
    outer->removeAction(actions[pos + 1]);
    return true;
}

bool DeleteSeparatorAfterItem(unsigned titleString, unsigned innerTitleString, unsigned command, QMenu* menu)
{
    QMenu* holder = innerMenu(titleString, innerTitleString, menu);
    if (!holder)
        return false;
    const QList<QAction*> actions = holder->actions();
    // Only the direct items of this menu are looked at, not its submenus. The loop stops one short
    // of the end because each step reads the following action as well.
    for (int i = 0; i + 1 < actions.size(); ++i) {
        if (commandOf(actions[i]) == command && actions[i + 1]->isSeparator()) {
            holder->removeAction(actions[i + 1]);
            return true;
        }
    }
    return false;
}

bool SetMenuItemText(unsigned command, unsigned textString, QMenu* menu)
{
    QMenu* holder = nullptr;
    QAction* item = findItem(command, menu, &holder);
    return item && replaceItem(holder, item, command, zor::LoadString(textString));
}

bool ChangeMenuItem(unsigned command, unsigned newCommand, unsigned textString, QMenu* menu)
{
    QMenu* holder = nullptr;
    QAction* item = findItem(command, menu, &holder);
    if (!item)
        return false;
    const QString old = item->text();
    QString text = zor::LoadString(textString);
    // The new text takes over the mnemonic position and the dots of the old one unless it brings
    // its own: "&Vereine..." changed to "Ortsnamen" becomes "&Ortsnamen...". The position is
    // capped at the text's length, since QString::insert would pad a shorter text with spaces.
    const int mnemonic = old.indexOf(QLatin1Char('&'));
    if (mnemonic >= 0 && !text.contains(QLatin1Char('&')))
        text.insert(qMin(mnemonic, int(text.size())), QLatin1Char('&'));
    if (old.contains(QLatin1String("...")) && !text.contains(QLatin1String("...")))
        text += QLatin1String("...");
    return replaceItem(holder, item, newCommand, text);
}

bool ReplaceMenuItemText(unsigned command, unsigned newCommand, unsigned oldString, unsigned newString, QMenu* menu)
{
    QMenu* holder = nullptr;
    QAction* item = findItem(command, menu, &holder);
    if (!item)
        return false;
    QString text = item->text();
    // Only the matching part of the text is exchanged, so the rest of it is kept. The item gets
    // the new command even if the old string does not occur in it.
    text.replace(zor::LoadString(oldString), zor::LoadString(newString));
    return replaceItem(holder, item, newCommand, text);
}

bool InsertSubMenuItem(unsigned titleString, unsigned innerTitleString, unsigned beforeCommand, unsigned newCommand,
                       unsigned textString, int mnemonicPos, QMenu* menu)
{
    int pos = 0;
    QMenu* outer = FindSubMenu(titleString, &pos, menu);
    if (!outer || !FindSubMenu(innerTitleString, &pos, outer))
        return false;
    QMenu* holder = nullptr;
    QAction* before = findItem(beforeCommand, outer, &holder);
    if (!before)
        return false;
    QString text = zor::LoadString(textString);
    // A position outside the text, such as -1, adds no mnemonic. Position 2 turns "Tabelle" into
    // "Ta&belle".
    if (mnemonicPos >= 0 && mnemonicPos <= text.size())
        text.insert(mnemonicPos, QLatin1Char('&'));
    holder->insertAction(before, makeItem(newCommand, text, holder));
    return true;
}

unsigned long GetComboSelData(QComboBox* combo)
{
    // A result of 0 can also be the data of a selected entry, so it does not prove that nothing is
    // selected.
    if (!combo || combo->currentIndex() < 0)
        return 0;
    return combo->itemData(combo->currentIndex()).toULongLong();
}

int SelectComboByData(QComboBox* combo, unsigned long data)
{
    if (!combo)
        return 0;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toULongLong() == data) {
            // This goes through the combo's normal index change, so slots connected to
            // currentIndexChanged run if the index differs.
            combo->setCurrentIndex(i);
            return i;
        }
    }
    combo->setCurrentIndex(-1);
    return -1;
}

void InsertComboItem(QComboBox* combo, int index, unsigned textString, unsigned long data)
{
    if (!combo)
        return;
    if (index < 0 || index > combo->count())
        index = combo->count();
    // The data is stored as qulonglong, the type the two functions above read it back as.
    combo->insertItem(index, zor::LoadString(textString), QVariant::fromValue<qulonglong>(data));
}

void FillColumnMenu(zor::CommandRouter* router, QMenu* menu, const QList<zor::MenuItemTemplate>& items, bool withChecks)
{
    for (const zor::MenuItemTemplate& item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.popup) {
            // Each submenu is filled by its own call and so gets its own aboutToShow connection.
            // That is why the refresh below can skip submenus.
            FillColumnMenu(router, menu->addMenu(item.text), item.items, withChecks);
        } else {
            QAction* a = menu->addAction(item.text);
            const unsigned id = item.id;
            a->setData(id);
            QObject::connect(a, &QAction::triggered, router, [router, id] { router->Execute(id); });
        }
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [router, menu, withChecks] {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu())
                continue;
            QAction* shared = router->Action(a->data().toUInt());
            // The router's action is brought up to date first; otherwise the menu would copy a
            // state from an earlier update. The router is held as a plain pointer and must outlive
            // the menu's last opening.
            router->UpdateAction(shared);
            a->setEnabled(shared->isEnabled());
            if (withChecks) {
                // Checkable is set before checked, because a check mark belongs only to a
                // checkable action.
                a->setCheckable(shared->isCheckable());
                a->setChecked(shared->isChecked());
            }
        }
    });
}
