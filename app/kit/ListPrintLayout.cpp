/*
 * Works out shortened texts and page metrics from plain numbers and a caller's measuring function,
 * so no device is needed, and takes print functions from the printing subsystem's table.
 */
#include "kit/ListPrintLayout.h"

#include "kit/PrintFunctions.h"

namespace listprint {

bool FitTextToWidth(QString& text, int width, const std::function<int(const QString&)>& measure)
{
    if (width < 0 || measure(text) <= width)
        return false;
    const QString dots = QStringLiteral("...");
    // At 10 units a character and width 65, ten characters are cut to six here, then to three
    // below, where the dots bring them to 60.
    while (!text.isEmpty() && measure(text) > width)
        text.chop(1);
    // Every character removed is one "..." must stand for; stop when none is left.
    QString result = text + dots;
    while (!text.isEmpty() && measure(result) > width) {
        text.chop(1);
        result = text + dots;
    }
    text = result;
    return true;
}

PageLayout CalcPrintLayout(Size pageArea, short orientation, short paperLength, short paperWidth)
{
    PageLayout l;
    l.page = pageArea;
    l.orientation = orientation;
    if (orientation == 0 && l.page.cx > l.page.cy)
        l.page = SwapSize(l.page);
    l.paper = {paperWidth, paperLength};
    l.margin = {150, 100};
    if (orientation == 2) {
        l.paper = SwapSize(l.paper);
        l.margin = SwapSize(l.margin);
    }
    // A4 portrait, 2100 by 2970, leaves 1850 by 2770; landscape has swapped paper and margin by
    // now and gets 2770 by 1850.
    l.printable = {l.paper.cx - l.margin.cx - 100, l.paper.cy - l.margin.cy - 100};
    return l;
}

PrintFunction PrintFunctionSetup(unsigned command)
{
    // One table of print functions: the printing subsystem's.
    if (const zor::printing::PrintFunction* f = zor::printing::FindPrintFunction(command))
        return {command, f->key, f->flags};
    return {command, "", 0};
}

}  // namespace listprint
