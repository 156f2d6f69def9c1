#pragma once
// The number of rounds of a Swiss competition chosen from the time plan:
// its range (at least the rounds of a bracket of the group size, at most
// those of a round robin), and the change, which adds the empty games of new
// rounds or deletes those of dropped rounds. Rounds whose games already have
// a result or a table are never dropped: the change is refused.

#include <QList>

class CZorDoc;

namespace zor::timeplan {

struct SwissRoundRange
{
    bool found = false;
    int minimum = 0;
    int maximum = 0;
    int current = 0;  // the stored count, or minimum + 2, at most the maximum
};

class CSwissRoundCount
{
public:
    explicit CSwissRoundCount(CZorDoc* doc) : m_doc(doc) {}

    SwissRoundRange Range(long comp) const;
    // Sets the count of the competition and its groups to n; false (after
    // the message) when a dropped round holds a played or called game, and
    // then nothing changes. changed says whether games were added or deleted.
    bool Apply(long comp, int n, bool* changed = nullptr);
    // Games of rounds after n that were played, called or planned on a table.
    int GamesInUseAfter(long comp, int n) const;

private:
    CZorDoc* m_doc;
};

}  // namespace zor::timeplan
