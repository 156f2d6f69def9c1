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

#include <QPointer>

class CLegendDlg;
class CTimePlanPrint;
class ITimePlanHost;
namespace zor::timeplan {
class CTimePlanLegend;
struct LegendRequest;
}  // namespace zor::timeplan

class CTimePlanViewCommands
{
public:
    CTimePlanViewCommands(ITimePlanHost& view, const zor::kit::CommandMap& map);
    ~CTimePlanViewCommands();

    void OnExchangeRounds();
    void OnRoundCount();
    // The legend: one modeless window, made at the first command and shown
    // (reloaded) on each; its "Übernehmen" stores and rebuilds.
    void OnEditLegend();
    CLegendDlg* LegendWindow() const;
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
    void applyLegend(const zor::timeplan::LegendRequest& values);

    ITimePlanHost& m_view;
    zor::kit::CommandMap m_map;
    std::unique_ptr<CTimePlanPrint> m_printout;
    zor::kit::CCommandFacts m_facts;
    std::unique_ptr<zor::timeplan::CTimePlanLegend> m_legend;  // the basis of what the legend shows
    QPointer<CLegendDlg> m_legendDlg;                          // owned by the view's window
};
