/*
 * Reads and writes the three boxes of a line and restores its rule after a click, working on the
 * state the boxes have once the click has toggled them.
 */
#include "assistant/ui/SexBoxRules.h"

#include "ui/Dialog.h"

namespace assistant {

void ApplySexClick(CDialog& page, const SexLine& line, int clicked)
{
    if (clicked == line.both) {
        const bool both = page.IsDlgButtonChecked(line.both) != 0;
        page.CheckDlgButton(line.male, both ? 0 : 1);
        page.CheckDlgButton(line.female, both ? 0 : 1);
        return;
    }
    // With male alone ticked, a click on male empties both boxes, so female gets the tick.
    const int partner = clicked == line.male ? line.female : line.male;
    if (!page.IsDlgButtonChecked(clicked) && !page.IsDlgButtonChecked(partner))
        page.CheckDlgButton(partner, 1);
    page.CheckDlgButton(line.both, 0);
}

Ticks ReadSexLine(const CDialog& page, const SexLine& line)
{
    return {page.IsDlgButtonChecked(line.male) != 0, page.IsDlgButtonChecked(line.female) != 0,
            page.IsDlgButtonChecked(line.both) != 0};
}

void WriteSexLine(CDialog& page, const SexLine& line, const Ticks& ticks)
{
    page.CheckDlgButton(line.male, ticks.male ? 1 : 0);
    page.CheckDlgButton(line.female, ticks.female ? 1 : 0);
    page.CheckDlgButton(line.both, ticks.both ? 1 : 0);
}

}  // namespace assistant
