#pragma once
// "Tische sperren oder Sperre aufheben": every table of the tournament with
// a tick for blocked. From the time plan the tick is the table's time-plan
// block ([Tables].Disabled), otherwise its block for the table allocation
// (Blocked); each caller changes only its own flag. The dialog writes
// nothing: its answer, the ticked tables, is stored by CTableBlocks.

#include "port/DialogRequest.h"

#include <QList>

class CZorDoc;

namespace gamelist {

struct BlockTablesRequest
{
    static constexpr const char* kDialog = "CBlockTablesDlg";

    bool timePlan = true;  // in: which flag the ticks are
    QList<int> tables;     // in: the table numbers in stored order
    QList<int> taken;      // in: tables with a game on them ("belegt" unticked, not from the time plan)
    QList<int> blocked;    // in and out: the ticked tables
    QList<int> shown;      // the ticks as the dialog showed them: only what the user changed is written

    template <class Wire> void Inputs(Wire& w)
    {
        w("TimePlan", timePlan);
        w("Tables", tables);
        w("Taken", taken);
        w("Blocked", blocked);
    }
    template <class Wire> void Answers(Wire& w) { w("Blocked", blocked); }
};

class CTableBlocks
{
public:
    explicit CTableBlocks(CZorDoc* doc) : m_doc(doc) {}

    BlockTablesRequest Read(bool timePlan) const;
    // Sets the flag of every table of the request in one transaction (a table
    // deleted meanwhile is skipped). True when a flag changed.
    bool Store(const BlockTablesRequest& request);

private:
    CZorDoc* m_doc;
};

}  // namespace gamelist
