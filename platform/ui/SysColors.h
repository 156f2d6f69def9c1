#pragma once
#include "ui/UiOnly.h"
// System colours by their role, taken from the application's palette (the
// style's colours), for the controls that paint themselves.

#include <QColor>

enum SysColor {
    COLOR_WINDOW,  // background of lists and edits
    COLOR_WINDOWTEXT,
    COLOR_BTNFACE,  // dialogs and buttons
    COLOR_BTNTEXT,
    COLOR_GRAYTEXT,   // disabled text
    COLOR_HIGHLIGHT,  // selection
    COLOR_HIGHLIGHTTEXT,
    COLOR_3DHILIGHT,  // the lit edge of raised things
    COLOR_3DLIGHT,
    COLOR_3DSHADOW,
    COLOR_3DDKSHADOW,
    COLOR_INFOBK,  // tooltips
    COLOR_INFOTEXT,
};

QColor GetSysColor(SysColor role);
