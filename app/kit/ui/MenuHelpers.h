#pragma once
#include "ui/UiOnly.h"
// Editing menus by their string-table texts (the views adapt their menus to
// the tournament kind this way) and three combo-box shortcuts. Titles are
// compared without "&". Items these functions create belong to the menu and
// carry their command id as data; triggering one runs the command through
// the main window's command router.

#include <QList>
#include <QString>

class QAction;
class QComboBox;
class QMenu;
namespace zor {
class CommandRouter;
struct MenuItemTemplate;
}  // namespace zor

// The item with the command in the menu or its submenus; null when none.
QAction* FindMenuItem(unsigned command, QMenu* menu);
// A new item of the menu for the command (not yet inserted).
QAction* MakeMenuItem(unsigned command, const QString& text, QMenu* menu);
bool DeleteMenuItem(unsigned command, QMenu* menu);
QMenu* FindSubMenu(unsigned titleString, int* position, QMenu* menu);
bool DeleteSubMenu(unsigned titleString, unsigned innerTitleString, QMenu* menu);
bool DeleteSeparatorAfterSubMenu(unsigned titleString, unsigned innerTitleString, QMenu* menu);
bool DeleteSeparatorAfterItem(unsigned titleString, unsigned innerTitleString, unsigned command, QMenu* menu);
bool SetMenuItemText(unsigned command, unsigned textString, QMenu* menu);
bool ChangeMenuItem(unsigned command, unsigned newCommand, unsigned textString, QMenu* menu);
bool ReplaceMenuItemText(unsigned command, unsigned newCommand, unsigned oldString, unsigned newString, QMenu* menu);
bool InsertSubMenuItem(unsigned titleString, unsigned innerTitleString, unsigned beforeCommand, unsigned newCommand,
                       unsigned textString, int mnemonicPos, QMenu* menu);

// Fills a view's column popup menu with actions of its own (their texts may
// differ from the main menu's); each runs its command through the router and,
// when the menu opens, takes the enabled state of the router's action (and its
// check state with withChecks).
void FillColumnMenu(zor::CommandRouter* router, QMenu* menu, const QList<zor::MenuItemTemplate>& items,
                    bool withChecks);

// Item data of the selected entry; 0 for no combo or no selection.
unsigned long GetComboSelData(QComboBox* combo);
// Selects the first entry with that data, or clears the selection; the selected index (-1 none), 0 without combo.
int SelectComboByData(QComboBox* combo, unsigned long data);
// The string-table text at index (-1: at the end) with its data.
void InsertComboItem(QComboBox* combo, int index, unsigned textString, unsigned long data);
