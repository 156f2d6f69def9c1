#pragma once
// The line-ups and single games of team matches when a bracket's game rows
// are rewritten in place. A reused row may get other sides; what was lined
// up and played for its old pairing must not stay with it. The writer clears
// the line-ups of every row it writes (the restore of results puts them back
// for pairings that meet again); Settle then moves each old pairing's single
// games to the row that holds the same pairing now, and deletes those whose
// pairing is gone or reversed. Does nothing outside team tournaments.

#include <QHash>
#include <QPair>

class CMatchesSet;
class CZorDoc;

class CTeamMatchCarry
{
public:
    // Takes the sides of the sub-competition's rows as they are now.
    CTeamMatchCarry(CZorDoc* doc, long subComp);

    // The writer's part for each row it writes.
    void ClearLineUps(CMatchesSet& row) const;
    // After the rows were rewritten and the results restored; inside the
    // caller's transaction.
    void Settle();

private:
    using Sides = QPair<long, long>;
    CZorDoc* m_pDoc;
    long m_subComp;
    bool m_team;
    QHash<long, Sides> m_before;  // row ID -> sides before the rewrite
};
