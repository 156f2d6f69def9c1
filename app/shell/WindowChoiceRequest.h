#pragma once
// "Weitere Fenster...": the window list of the "Fenster" menu shows nine
// windows; with more, this dialog lists them all and the chosen one comes to
// the front.

#include "port/DialogRequest.h"

#include <QStringList>

struct WindowChoiceRequest
{
    static constexpr const char* kDialog = "WindowChoiceDlg";

    QStringList titles;  // in: every window, in the list's order
    int chosen = -1;     // in: the active window; out (after IDOK): the window chosen

    template <class Wire> void Inputs(Wire& w)
    {
        w("Titles", titles);
        w("Chosen", chosen);
    }
    template <class Wire> void Answers(Wire& w) { w("Chosen", chosen); }
};
