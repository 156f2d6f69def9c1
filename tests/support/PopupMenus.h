#pragma once
// Answering a pop-up menu that a click opens and waits in (a tool button's
// drop-down, a context menu): once the menu is up, pick gets its item texts
// (separators left out) and returns the item to click, or -1 for Escape.

#include <QList>
#include <QStringList>

#include <functional>

class QAction;
class QMenuBar;
class QString;

namespace zortest {

// Runs open, answers the menu it shows and returns the texts offered; shown
// tells whether a menu came up at all.
QStringList AnswerPopupMenu(const std::function<void()>& open, const std::function<int(const QStringList&)>& pick,
                            bool* shown = nullptr);
// The same with the items themselves (their states as the menu shows them).
QStringList AnswerPopupMenuItems(const std::function<void()>& open,
                                 const std::function<int(const QList<QAction*>&)>& pick, bool* shown = nullptr);

// The item of the command id in the menu bar's menu of that title (its
// aboutToShow run first, as opening it would), or null.
QAction* MenuBarItem(const QMenuBar* bar, const QString& menuTitle, unsigned id);

}  // namespace zortest
