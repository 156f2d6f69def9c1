#pragma once
// The entrants of a drawn competition against those its class gives it now.
// A singles entrant is a person of the class who plays singles; a doubles or
// mixed entrant is a pair of persons pointing at each other, each in one of
// the competition's classes for the type. Absent or waiting still counts as
// entered (the row stays and follows its entrant); only present entrants not
// on the type's waiting list come in. Team competitions are not covered.

#include <QList>
#include <QString>

class CCompetitionsSet;
class CZorDoc;

namespace zor::draw {

struct StageEntrant
{
    long first = 0;
    long second = 0;  // 0 for singles
    QString name;     // with the clubs, as a row names it
};

class CStageEntrants
{
public:
    explicit CStageEntrants(CZorDoc* doc) : m_pDoc(doc) {}

    // Singles, doubles and mixed: the entrants the class would enter now, in person order.
    static bool Covers(int compType);
    // Without names, only who they are (the name left empty).
    QList<StageEntrant> ClassEntrants(CCompetitionsSet& comp, bool named = true) const;
    // The key of an entrant: a pair in either order is the same entrant.
    static quint64 Key(long first, long second);
    // The entrant of a row (second 0: singles) is still entered in the competition.
    bool StillEntered(CCompetitionsSet& comp, long first, long second) const;
    // Every row of the competition still has its entrant, and every game side its row.
    bool NobodyLeft(CCompetitionsSet& comp) const;

private:
    CZorDoc* m_pDoc;
};

}  // namespace zor::draw
