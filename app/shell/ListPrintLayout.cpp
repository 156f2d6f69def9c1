/*
 * Holds three independent calculations for list printing: shortening a text to a width, working
 * out page measures, and finding the print function of a command id. Nothing is kept between
 * calls, and text is measured only through the function the caller passes in.
 */
#include "shell/ListPrintLayout.h"

namespace listprint {

bool FitTextToWidth(QString& text, int width, const std::function<int(const QString&)>& measure)
{
    if (width < 0 || measure(text) <= width)
        return false;
    const QString dots = QStringLiteral("...");
    while (!text.isEmpty() && measure(text) > width)
        text.chop(1);
    // Every character removed is one "..." must stand for; stop when none is left.
    QString result = text + dots;
    // The loop above made the bare text fit; this one makes room for the dots too. With an empty
    // text the dots stay, even if they are wider than the width.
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
    // Paper of 2100 by 2970 in orientation 0 leaves 2100 - 150 - 100 = 1850 by 2970 - 100 - 100 =
    // 2770.
    l.printable = {l.paper.cx - l.margin.cx - 100, l.paper.cy - l.margin.cy - 100};
    return l;
}

PrintFunction PrintFunctionSetup(unsigned command)
{
    static const PrintFunction table[] = {
        {32870, "PrintDocuments", 0x115},     {32895, "PrintParticipants", 0x101},
        {33016, "PrintResultRanks", 0x145},   {33018, "PrintPostRegister", 0x115},
        {33052, "PrintTimePlan", 0x115},      {33100, "PrintTimeMatrix", 0x101},
        {33103, "PrintPlayerList", 0x115},    {33129, "PrintTeams", 0x101},
        {33191, "PrintTeamplayerList", 0x115}, {33198, "PrintEntryFees", 0},
        {33344, "PrintEntryFees", 0},         {33346, "PrintAddressList", 0x125},
        {33242, "PrintClubsList", 0x101},     {33244, "PrintClassesList", 0x101},
        {33246, "PrintCompList", 0x101},      {33270, "PrintClubsList", 0x101},
    };
    for (const PrintFunction& f : table)
        if (f.command == command)
            return f;
    // An unknown command comes back with an empty name, which tells it from the table's entries.
    return {command, "", 0};
}

}  // namespace listprint
