#pragma once
// Tool-bar buttons that offer a choice of commands instead of running one:
// the game lists' print and preview buttons show the printouts of the
// tournament kind, the teams view's those of the teams, as a drop-down menu
// taken from a menu resource.

#include <QList>

class CToolBarChoices
{
public:
    // The menu resource whose popups a button offers; 0 for a plain button.
    static unsigned MenuOf(unsigned button);
    // The popup of that menu for a tournament kind; -1 when the kind has none.
    static int PopupOf(unsigned button, int tourneyKind);
    // Every button that drops down a menu.
    static QList<unsigned> Buttons();
};
