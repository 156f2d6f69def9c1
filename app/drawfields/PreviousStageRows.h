#pragma once
// The previous stage's rows as a following stage's field reads them: an
// entry's rank and group there, and the previous stage's rank list matched
// to this competition's entries. Reads only.

#include <QList>
#include <QString>

class CCompParticipantsSet;
class CSubCompetitionsSet;
class CZorDoc;

namespace zor::draw {

// Rank of the same entry in the previous stage (the set stays there); 0 when none.
long PrevStageRank(CCompParticipantsSet& row, CCompParticipantsSet& prevStage, bool* found = nullptr);
// GroupNum of the previous-stage row's sub-competition; 0 when none.
long PrevStageGroup(CCompParticipantsSet& prevRow, CSubCompetitionsSet& prevSubComps);

// A row of the previous stage's rank list whose entrant is entered here.
struct PrevRankRow
{
    long group = 0;
    long rank = 0;
    long relRank = 0;  // rank less the entry's PrevRankOffset
    long id = 0;       // the entry of this competition
    QString club;      // "club" or "club1/club2" of the pair
};

// The previous stage's rank list (the winners', or the losers' list) of
// competition type `type`, matched to the entries of comp, in the query's
// order; notEntered counts the rows whose entrant is not entered there.
QList<PrevRankRow> ReadPreviousRanks(CZorDoc* doc, long comp, long prevComp, int type, bool winners,
                                     int* notEntered = nullptr);

}  // namespace zor::draw
