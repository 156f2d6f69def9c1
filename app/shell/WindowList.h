#pragma once
// The entries of the "Fenster" menu's window list: nine windows by number,
// then "Weitere Fenster..." when there are more. A window's entry names its
// tournament, so that the windows of two open tournaments can be told apart.

#include <QString>

namespace zor::shell {

// Windows listed by number; the slot after them offers the rest.
constexpr int kListedWindows = 9;

// A window's title with its tournament's in front, unless it names it already.
QString WindowTitleWithDocument(const QString& windowTitle, const QString& documentTitle);

// The menu text of window index (0-based) with its title and its tournament's.
QString WindowListEntry(int index, const QString& windowTitle, const QString& documentTitle);

}  // namespace zor::shell
