#pragma once
// Stored column widths of the draw view's two lists, by column kind:
// "LeftColWidth[k]" for the entrant list, "RightColWidth[k]" for the
// position list (section "ViewEvaluation"), and the default widths the
// reset command gives back.

#include <QString>

namespace zor::drawview {

class CDrawColumnWidths
{
public:
    // Kind 0: 150, kinds 1 and 2: 100, kind 3: 60, the others 30.
    static int DefaultWidth(int kind);
    // The stored width of a kind in a list (side zor::draw::kEntrantList or
    // kPositionsList); 0 when none is stored.
    static int Stored(int side, int kind);
    static void Store(int side, int kind, int width);
    // The region and district bits of the entrant list ("HiddenColumns").
    static void StoreHidden(unsigned entrantHidden);

private:
    static QString key(int side, int kind);
};

}  // namespace zor::drawview
