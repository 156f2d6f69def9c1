#include "ui/LazyIconStyle.h"

#include "ui/LazyIcon.h"

#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace zor {

LazyIconStyle::LazyIconStyle(QStyle* base) : QProxyStyle(base)
{}

QIcon LazyIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // For these icons the base style reads only the direction from the option and the
    // widget; a widget gone by then counts as none.
    std::optional<QStyleOption> direction;
    if (option) {
        direction.emplace();
        direction->direction = option->direction;
    }
    QPointer<const QWidget> owner(widget);
    QPointer<const LazyIconStyle> self(this);
    return LazyIcon([self, owner, icon, direction]() {
        return self ? self->baseStyle()->standardIcon(icon, direction ? &*direction : nullptr, owner.data()) : QIcon();
    });
}

}  // namespace zor
