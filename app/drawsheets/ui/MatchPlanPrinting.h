#pragma once
#include "ui/UiOnly.h"
// Printing from the match plan view: the current sheet or the sheets of
// several chosen competitions ("PrintMatchPlan"), the chosen round's
// pairings, a game's referee paper or match sheet, and the print commands
// (the plain print command repeats the last sheet job). Nothing to print
// opens no dialog. It owns the printouts and the print switches; what the
// sheet shows it asks of the view (IMatchPlanHost).

#include "kit/ui/CommandMap.h"

#include <QList>

#include <memory>

namespace zor::drawsheets {
class IMatchPlanHost;
}
class CMatchPlanPrint;
class CZorPrint;

class CMatchPlanPrinting
{
public:
    CMatchPlanPrinting(zor::drawsheets::IMatchPlanHost& view, const zor::kit::CommandMap& map);
    ~CMatchPlanPrinting();

    void PrintSheets(bool several, bool preview);
    void PrintRound(bool preview);
    void PrintGameSheet(long gameID, bool preview);
    // The printout of the last sheet job and of the last round or game sheet.
    CMatchPlanPrint* SheetPrintout() const { return m_sheetPrint.get(); }
    CZorPrint* OtherPrintout() const { return m_otherPrint.get(); }

private:
    void mapPrintCommands(const zor::kit::CommandMap& map);
    QList<unsigned> printFunctions() const;

    zor::drawsheets::IMatchPlanHost& m_view;
    std::unique_ptr<CMatchPlanPrint> m_sheetPrint;
    std::shared_ptr<CZorPrint> m_otherPrint;
    QList<long> m_chosenComps;  // the competitions chosen for several sheets last
    bool m_printSeveral = false;
    bool m_printDirect = false;
};
