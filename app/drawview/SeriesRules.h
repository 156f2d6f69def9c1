#pragma once
// The play-mode rules of the two federation tournament series (document
// kinds DOC_KIND_TT_RACE and DOC_KIND_JUNIOR_RACE): a singles competition
// with fewer than 9 entrants is played as one round-robin group, one with
// more than 8 in the Swiss system, and a Swiss first round must have fewer
// than half of its players from one club.
//
// A conversion first plans from the stored rows; a refused conversion writes
// nothing, an accepted one writes its plan in one transaction.

#include <QList>
#include <QString>

class CViewBase;
class CZorDoc;

class CCompParticipantsSet;

namespace zor::drawview {

// Rounds a competition gets when it becomes a Swiss stage.
constexpr int kSeriesSwissRounds = 6;
// Entrants up to which a series competition is one round-robin group.
constexpr int kSeriesGroupLimit = 8;

enum class SeriesOffer {
    None,
    ToGroups,  // Swiss with at most 8 entrants
    ToSwiss,   // one group with more than 8
};

// Which conversion a not started singles competition of a series is offered.
SeriesOffer SeriesOfferFor(int docKind, int compType, bool statusNull, int participants, int playMode);
// The question of the offer ("Ein Turnier der Serie ..."), with the F1 line.
QString SeriesOfferText(int docKind, SeriesOffer offer);

// Round-robin positions of the k-th (from 0) round-1 pairing of n entrants:
// 1 and n, 2 and n - 1, ...; one higher on the first side for odd n.
void RoundRobinPositionsOfPairing(int k, int n, int& first, int& second);

class CSeriesRules
{
public:
    CSeriesRules(CZorDoc* doc, long compID);

    // False once the competition has gone too far: the play mode stays, and
    // the entrants are mended as the refusal says (Swiss to groups: the absent
    // players at a round-1 table join the group; groups to Swiss: the present
    // entrants without a place go absent). Every change is announced to every
    // view but sender on its commit.
    bool ConvertSwissToGroups(CViewBase* sender = nullptr);
    bool ConvertGroupsToSwiss(CViewBase* sender = nullptr);
    // Asks Abort/Retry/Ignore when half or more of the n entrants come from
    // one club; only Ignore (or no such club) gives true.
    bool CheckClubShare(int n);

private:
    struct Game
    {
        long id = 0;
        int round = 0;
        int matchNum = 0;
        long side1 = 0;
        long side2 = 0;
        bool active = false;
    };
    QList<Game> gamesOf(long subComp) const;
    void writePositions(const QList<QPair<long, int>>& positions, long subComp);
    int competitionParticipants() const;
    // The refusals' writes on the entrants: present with their place, or absent, the count following.
    void joinAbsentPlayersAtTables(const QList<Game>& active, long subComp, CViewBase* sender);
    void makeUnplacedAbsent(CViewBase* sender);
    void setPresent(CCompParticipantsSet& row, bool present);
    void addToParticipantCount(int delta);
    // The competition's change, announced inside the conversion's transaction.
    void announce(CViewBase* sender);

    CZorDoc* m_pDoc;
    long m_compID;
};

}  // namespace zor::drawview
