#pragma once
// Whether the stored standings of group and Swiss stages are what their
// recalculation (CMatchesAdmin::CalcSumOfResults) would store, found by
// reading alone. The placings' F5 recalculates the standings of its event in
// a transaction that commits only what changed; asked first, this spares the
// write lock, the recalculation written and rolled back, and the content check
// when nothing would change. It answers true only when that recalculation
// certainly writes no entry, and leaves everything else to it: a stage whose
// computed standings differ from the stored ones, a tie that needs a draw
// (drawn at random there, and every draw must stay its own), or a commit of
// another connection while it read.

#include "dao/DaoConnection.h"
#include "matchadmin/Standings.h"

#include <QHash>
#include <QList>

namespace zor::matchadmin {

// What a recalculation of one stage's standings computes with besides its rows.
zor::standings::Context StandingsContext(bool team, int mode, int swissRules, bool finished, int round);

// The computed entries by ID (one only when onlyEntry is set), and the computed entry a stored row is
// rewritten with, or null when the row already holds what was computed: the writer stores by these, the
// check asks whether any row would be written, so both decide alike.
QHash<long, const zor::standings::Entry*> ComputedEntries(const zor::standings::CStandings& standings,
                                                          long onlyEntry = 0);
const zor::standings::Entry* ChangedEntry(const zor::standings::Entry& stored,
                                          const QHash<long, const zor::standings::Entry*>& computed);

struct StageToCheck
{
    long subComp = 0;
    int mode = 0;           // a group or Swiss stage's play mode
    bool finished = false;  // the sub-competition's status is finished
};

// True when recalculating the standings of each stage (round 0) would write
// no entry; the stages' rows are read by one statement for entries and one
// for games. swissRules: the document's rules as stored (for Swiss stages).
bool StandingsAsStored(zor::dao::Connection& conn, bool team, int swissRules, const QList<StageToCheck>& stages);

}  // namespace zor::matchadmin
