#pragma once
// What the monitor's page cycle asks of the view that shows the pages.

class IMonitorPageSource
{
public:
    virtual ~IMonitorPageSource() = default;
    // Sheets in the list of sheets, competitions in the competition list.
    virtual int SheetCount() const = 0;
    virtual int CompetitionCount() const = 0;
    // Loads the sheet or the pairings at index (-1: nothing to show) and
    // returns its pages (at least 1 is used).
    virtual int LoadSheet(int index) = 0;
    virtual int LoadPairings(int index) = 0;
    // Reads the competitions and the sheets again.
    virtual void RebuildLists() = 0;
    // Shows the current page anew.
    virtual void Redraw() = 0;
};
