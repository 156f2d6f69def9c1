#pragma once
#include "ui/UiOnly.h"
// Icons made the first time they are drawn or measured. Qt's SVG engine parses
// each file as the icon is made, and a style's icon read from a PNG loads every
// image-format plug-in; at start most such icons are never drawn (the commands'
// icons of every menu, the extension buttons of a menu bar wide enough).

#include <QIcon>
#include <QString>

#include <functional>

namespace zor {

// The icon `make` returns, made at its first use. Before that it counts as not null.
QIcon LazyIcon(std::function<QIcon()> make);
// The icon of a file that exists.
QIcon LazyFileIcon(const QString& path);

}  // namespace zor
