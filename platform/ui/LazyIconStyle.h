#pragma once
#include "ui/UiOnly.h"
// The platform's own style, but the extension buttons' icons of menu and tool
// bars are made when first drawn: the style reads them from PNG files, and a
// read without a fixed format loads every image-format plug-in at start, for
// buttons that show only when a bar is too narrow.

#include <QProxyStyle>

namespace zor {

class LazyIconStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Takes over `base`, the style the application would use.
    explicit LazyIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace zor
