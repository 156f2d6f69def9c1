#pragma once
// Late entrants of a running Swiss stage. A player (singles) or a pair
// (doubles, mixed) who enters a class after the first round of its Swiss
// stage has been drawn does not stop the stage: its games stay playable, and
// the entrant is entered into the stage when its next round is drawn, without
// games behind him. This holds for a first stage without groups; any other
// started stage, and any stage an entrant left, must be drawn again.

#include <QList>

class CCompetitionsSet;
class CZorDoc;

namespace zor::draw {

// A row given to a late entrant: the pair in either order is the same entrant.
struct LateEntry
{
    long id = 0;
    long first = 0;
    long second = 0;  // 0 for singles
};

class CSwissLateEntries
{
public:
    explicit CSwissLateEntries(CZorDoc* doc) : m_pDoc(doc) {}

    // The competition row (the set on it) is a running stage that takes late entrants.
    bool TakesLateEntrants(CCompetitionsSet& comp) const;
    // The class's started competitions (of the type; negative: of every type)
    // are all running stages that take late entrants.
    bool OnlyRunningStagesStarted(long classID, int compType) const;
    // Every row of the stage still has its entrant in the class (CStageEntrants): the change was an entry.
    bool NobodyLeft(CCompetitionsSet& comp) const;
    // The class's entrants without a row in the stage get one in its
    // sub-competition; the counts follow. In a transaction of its own (a
    // savepoint of the caller's), which announces the change. Returns the
    // rows entered, in the order of the class's entrants.
    QList<LateEntry> Enter(long compID, long subCompID);

private:
    CZorDoc* m_pDoc;
};

}  // namespace zor::draw
