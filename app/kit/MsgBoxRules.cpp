/*
 * Turns a message box style word into icon, buttons and default button, and computes the button
 * row's positions and the text's line count, all without touching a window.
 */
#include "kit/MsgBoxRules.h"

#include "port/UiPort.h"

namespace zor::shell {

MsgBoxRules MsgBoxRulesFor(unsigned type)
{
    MsgBoxRules r;
    // An icon value outside these three, including no icon bits, falls to Warning.
    switch (type & MB_ICONMASK) {
    case MB_ICONQUESTION: r.icon = MsgBoxIcon::Question; break;
    case MB_ICONINFORMATION: r.icon = MsgBoxIcon::Information; break;
    case MB_ICONERROR: r.icon = MsgBoxIcon::Error; break;
    default: r.icon = MsgBoxIcon::Warning; break;
    }
    const unsigned def = type & MB_DEFMASK;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        r.buttons = {IDOK};
        r.defaultButton = IDOK;
        break;
    case MB_OKCANCEL:
        r.buttons = {IDOK, IDCANCEL};
        r.forAllBox = true;
        r.defaultButton = def == MB_DEFBUTTON2 ? IDCANCEL : IDOK;
        break;
    case MB_YESNO:
        r.buttons = {IDYES, IDNO};
        r.defaultButton = def == MB_DEFBUTTON2 ? IDNO : IDYES;
        break;
    case MB_YESNOCANCEL:
        r.buttons = {IDYES, IDNO, IDCANCEL};
        r.forAllBox = true;
        r.defaultButton = def == MB_DEFBUTTON2 ? IDNO : def == MB_DEFBUTTON3 ? IDCANCEL : IDYES;
        break;
    // Any other button set leaves the list empty and the default button at 0.
    default: break;
    }
    return r;
}

QList<int> MsgBoxButtonLefts(int count, const MsgBoxButtonColumns& c)
{
    // With the template's columns two buttons stand at 107 and (141 + 208) / 2 = 174.
    switch (count) {
    case 1: return {c.no};
    case 2: return {c.ok, (c.no + c.cancel) / 2};
    case 3: return {c.yes, c.no, c.cancel};
    default: return {};
    }
}

int MsgBoxTextLines(int textWidth, int controlWidth, bool hasEmptyLine)
{
    // A width of 450 over 200 gives 2 + 1 = 3 lines; an exact 400 also gives 3.
    const int lines = (controlWidth > 0 ? textWidth / controlWidth : 0) + 1;
    return hasEmptyLine ? lines + 1 : lines;
}

}  // namespace zor::shell
