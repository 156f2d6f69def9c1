#pragma once
#include "ui/UiOnly.h"
// What the match plan view's parts (CMatchPlanPrinting, CMatchPlanViewCommands,
// CMatchPlanSimulation) ask of the view and tell it. The view is the one
// implementation; the parts include this header, not the view's, and change
// the view only through the calls below.

#include "drawsheets/MatchPlanData.h"
#include "drawsheets/SheetGameCommands.h"

#include <QList>

class CMatchesPrint;
class CView;
class CZorDoc;

namespace zor::kit {
class CCommandFacts;
}

namespace zor::drawsheets {

// What the sheet shows and what the user chose on it, as a value.
struct MatchPlanChoice
{
    // The choosers: the competitions of the first box's entry, the second
    // box's entry (0: all groups, or none chosen), the round (0: the sheet).
    QList<long> groupCompIDs;
    long chosenSub = 0;
    int round = 0;
    // How many entries the first box offers.
    int competitionEntries = 0;
    // Under the last click, and what the last right click's menu offered.
    long participant = 0;
    long game = 0;
    CSheetGameCommands::GameMenu gameMenu;
    CSheetGameCommands::ParticipantMenu participantMenu;
};

class IMatchPlanHost
{
public:
    virtual ~IMatchPlanHost() = default;

    // The view's document (null before it has one) and the view itself, as
    // the parent of dialogs and printing and the sender of changes.
    virtual CZorDoc* Doc() const = 0;
    virtual CView& Window() = 0;
    virtual bool IsTeam() const = 0;

    virtual const CMatchPlanData& Data() const = 0;
    virtual MatchPlanChoice Choice() const = 0;
    virtual int DisplaySize() const = 0;
    virtual int PrintSize() const = 0;
    // What the commands' states ask of the file, kept until the next change.
    virtual zor::kit::CCommandFacts& CommandFacts() = 0;
    // The chosen round's pairings as the window lists them.
    virtual void SetupPairings(CMatchesPrint& printout) const = 0;

    virtual void SetDisplaySize(int percent) = 0;
    virtual void SetPrintSize(int percent) = 0;
    // Group and Swiss tables in the order of ranks (else of positions), shown.
    virtual void SortTables(bool byRanks) = 0;
    // The chosen entry read again; Refresh also the shown round's pairings.
    virtual void Reload() = 0;
    virtual void Refresh() = 0;
    // F5: the shown round's pairings again, else the sheet read again after its standings were recomputed
    // and told to the other views.
    virtual void RefreshWithSums() = 0;
};

}  // namespace zor::drawsheets
