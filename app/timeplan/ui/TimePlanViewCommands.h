#pragma once
#include "ui/UiOnly.h"
// The time plan's commands: it maps them through the view's command map (the
// grid's rows and tables, the list's times, exchanging rounds, the Swiss round
// count, the legend, blocked tables, equal widths, the printouts) and runs
// them over the view's public API. It keeps the printout, whose chosen
// competitions and mode the next print command takes again.

#include "kit/CommandFacts.h"
#include "kit/ui/CommandMap.h"

#include <memory>

class CTimePlanPrint;
class ITimePlanHost;

class CTimePlanViewCommands
{
public:
    CTimePlanViewCommands(ITimePlanHost& view, const zor::kit::CommandMap& map);
    ~CTimePlanViewCommands();

    void OnExchangeRounds();
    void OnRoundCount();
    // The legend: shown until closed; each "Übernehmen" stores and rebuilds.
    void OnEditLegend();
    // "Spaltenbreiten anpassen".
    void OnEqualWidths();
    // The block-tables dialog on [Tables].Disabled; the grid recoloured after OK.
    void OnBlockTables();
    // The plan (after the competition chooser) or the matrix, printed or previewed;
    // chooser false: the last chosen competitions and mode (the print command).
    void OnPrintout(bool matrix, bool preview, bool chooser = true);
    CTimePlanPrint* Printout() const { return m_printout.get(); }
    // A change was announced: what the enabling read is read again when next asked.
    void ForgetFacts() { m_facts.Forget(); }
    // Whether the rounds of the one selected game's group may be exchanged (read once per change).
    bool CanExchangeRounds();

private:
    void mapCommands();

    ITimePlanHost& m_view;
    zor::kit::CommandMap m_map;
    std::unique_ptr<CTimePlanPrint> m_printout;
    zor::kit::CCommandFacts m_facts;
};
