#pragma once
// What list views share for printing, without a device: shortening a text
// to a width with "...", the page metrics in 0.1 mm from the printable area
// and the printer settings, and the print functions' keys and set-up options.

#include <QString>

#include <functional>

namespace listprint {

// Shortens text until measure(text) <= width, marking the cut with "...".
// False (text unchanged) when width < 0 or the text fits. When even "..."
// does not fit, the text becomes "..." alone once no character is left.
bool FitTextToWidth(QString& text, int width, const std::function<int(const QString&)>& measure);

struct Size
{
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};
inline Size SwapSize(Size s)
{
    return {s.cy, s.cx};
}

// Page metrics of a list printout, in 0.1 mm.
struct PageLayout
{
    int orientation = 1;  // of the printer settings used: 1 portrait, 2 landscape, 0 not given
    Size page;            // the device's printable area
    Size paper;           // paper width and length, swapped in landscape
    Size margin;          // left and top margin
    Size printable;       // paper minus margin minus 100
};
// pageArea: the device's printable area already in 0.1 mm.
PageLayout CalcPrintLayout(Size pageArea, short orientation, short paperLength, short paperWidth);

// The profile key and set-up options of a print function's command; an empty key for others.
struct PrintFunction
{
    unsigned command;
    const char* key;
    unsigned options;
};
PrintFunction PrintFunctionSetup(unsigned command);

}  // namespace listprint
