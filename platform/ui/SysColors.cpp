/*
 * Maps each colour role to a colour of the application's palette, which is fetched on each call,
 * so a changed palette shows at the next call.
 */
#include "ui/SysColors.h"

#include <QApplication>
#include <QPalette>

QColor GetSysColor(SysColor role)
{
    const QPalette p = QApplication::palette();
    switch (role) {
    case COLOR_WINDOW: return p.color(QPalette::Active, QPalette::Base);
    case COLOR_WINDOWTEXT: return p.color(QPalette::Active, QPalette::Text);
    case COLOR_BTNFACE: return p.color(QPalette::Active, QPalette::Button);
    case COLOR_BTNTEXT: return p.color(QPalette::Active, QPalette::ButtonText);
    // Disabled text uses the same palette role as window text, but from the Disabled group.
    case COLOR_GRAYTEXT: return p.color(QPalette::Disabled, QPalette::Text);
    case COLOR_HIGHLIGHT: return p.color(QPalette::Active, QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return p.color(QPalette::Active, QPalette::HighlightedText);
    case COLOR_3DHILIGHT: return p.color(QPalette::Active, QPalette::Light);
    case COLOR_3DLIGHT: return p.color(QPalette::Active, QPalette::Midlight);
    case COLOR_3DSHADOW: return p.color(QPalette::Active, QPalette::Dark);
    case COLOR_3DDKSHADOW: return p.color(QPalette::Active, QPalette::Shadow);
    case COLOR_INFOBK: return p.color(QPalette::Active, QPalette::ToolTipBase);
    case COLOR_INFOTEXT: return p.color(QPalette::Active, QPalette::ToolTipText);
    }
    // Reached only for a value outside the enumeration; the colour returned is invalid, which
    // isValid() tells.
    return QColor();
}
