#pragma once
// A Swiss-system stage played in groups: a group field whose groups are
// Swiss stages of their own (one sub-competition each; an odd group has one
// position more for its bye). Round 1 of a group pairs by the seeding list;
// every later round is drawn group by group through one inner CSwitzerField
// that is reused for group after group. A group that cannot draw a further
// round with only new pairings ends after its last round (the user is told
// which group); the other groups go on.
//
// CSwitzerFieldProxy holds either kind of Swiss field so that callers ask
// rounds and round counts without knowing whether the stage has groups.

#include "drawfields/GroupField.h"
#include "drawfields/SwitzerField.h"

#include <QHash>
#include <QSet>

#include <memory>

class CSwitzerGrpField : public CGroupField
{
public:
    explicit CSwitzerGrpField(CZorDoc* doc);
    ~CSwitzerGrpField() override;

    // The groups as stored (one sub-competition per group), their positions
    // of the current round (round 1: the entrants' places).
    // Without stored groups (a first draw) the entrants are divided: the
    // stored group count, else one group per 16 entrants; false with a
    // message when no division exists.
    bool Open(long comp, IDrawList* positionsList) override;
    // Round 1: the separated draw into the groups, then the odd groups'
    // byes. Later rounds: the next round of the field's group (0: all).
    bool DrawWithSeparation(int compType) override;
    // Every place the draw left empty becomes its group's bye.
    void PlaceGroupByes();
    // Before the draw: the extra place of each odd group (its last empty
    // one) is that group's bye, so the draw keeps the divided group sizes.
    void ReserveGroupByes();
    void LoadPositions() override;
    // Round 1: the groups and places as the group field writes them. Later
    // rounds write no places: the stored group count and sizes must be those
    // of the field (else the user is told and nothing is written), each
    // group's qualifier counts are stored and no pairing may repeat an
    // earlier game. One transaction.
    bool SavePositionsChecked() override;
    // The qualifiers of the previous stage into the groups as the group
    // field places them (earlier groups kept together when it takes over
    // results), the extra place of an odd group left for its bye.
    bool FillFromPreviousStage(long prevComp, bool winners, int limit) override;
    using CGroupField::FillFromPreviousStage;
    // Only in round 1: later rounds keep the standings.
    void ResetParticipants(bool marks) override;
    // Round 1: the whole draw. Later rounds: the games of the current round
    // of the field's group (0: of every group the filter leaves) are reset,
    // the earlier rounds kept; one transaction.
    void DeleteDraw(bool keepScheduled, const QString& filter) override;
    // The list columns follow the shown round: seeding place in round 1,
    // from round 2 on the wins before it and the rank.
    int SwissRoundDrawn(long subComp) override;
    int SwissRoundPlayed(long subComp) override;
    // The games of the current round of the field's group (or of every group
    // still playing); one transaction.
    bool CreateMatches() override;

    void SetCurrentRound(int round) { m_currentRound = round; }
    int GetCurrentRound() const { return m_currentRound; }
    void SetSubCompetition(long subComp) { m_subCompID = subComp; }
    bool AllGroupsInSameRound() const { return m_sameRound; }

    int GetGroupNum(long subComp);
    long GetGroupSubCompID(int group);
    // The group's ParticipCnt; with 0 the competition's count per group.
    int GetGroupParticipantCount(long subComp);
    int GetMinRoundCount(long subComp) { return zor::swiss::BracketRounds(GetGroupParticipantCount(subComp)); }
    int GetMaxRoundCount(long subComp) { return zor::swiss::RoundRobinRounds(GetGroupParticipantCount(subComp)); }
    // A group's count, or the competition's, which follows its largest group
    // (written when it differs); RoundCountOf writes nothing.
    int DetermineRoundCount(long comp, long subComp);
    int RoundCountOf(long comp, long subComp);
    void SetRoundCount(int count, long comp, long subComp);
    // One group's round, or over all groups the highest (the next one when
    // every group finished the same round below its count); sets the
    // same-round flag.
    int DetermineCurrentRound(long comp, long subComp, bool advance);
    // A group ends after its previous round; with 0 nothing changes and the
    // round count returns.
    int StopAfterPreviousRound(int code, long subComp);
    // Next round of one group or of every group in turn: the first code other
    // than kSwissDrawn is returned at once, the later groups undrawn.
    int DrawNextRound(int compType, long subComp);

    // The inner field loaded with the group of the sub-competition.
    CSwitzerField* PrepareGroup(long subComp);
    // First-round pairing of one group by its seeding list (seeds: entry ID
    // to SetPosition, 0 or missing for none; unseeded entrants come before
    // the seeded ones). byRanking: top half against bottom half in order,
    // else the best against the worst.
    static void PairGroupBySeeding(int group, QList<FieldElem>& positions, const QHash<long, int>& seeds,
                                   bool byRanking);
    bool PairAllGroupsBySeeding();
    // Groups for n entrants: 1 after a previous stage, else one per 16
    // entrants up to 128, 0 outside 1..128.
    static int ProposeSwissGroupCount(int n, bool hasPreviousStage);
    int ProposeGroupDivision(int n) override;
    void ClearGroup(long subComp);

private:
    QList<long> GroupSubCompetitions();
    bool HasStoredGroups(long comp);
    // The competition's entrants per group (its GroupCnt, else the proposal).
    int competitionGroupSize(long comp);
    // The largest count stored for a group (0: none); stored: the competition's.
    int largestGroupRoundCount(long comp, int& stored);

    std::unique_ptr<CSwitzerField> m_inner;
    int m_currentRound = 1;
    int m_roundCount = 0;
    bool m_sameRound = true;
};

// Holds a CSwitzerField (a stage without groups) or a CSwitzerGrpField,
// owned or borrowed, and forwards the round questions to it.
class CSwitzerFieldProxy
{
public:
    // Borrows the field (never deletes it).
    CSwitzerFieldProxy(bool groups, CCompField* field);
    // Creates and owns a field of the kind.
    CSwitzerFieldProxy(bool groups, CZorDoc* doc);
    ~CSwitzerFieldProxy();
    CSwitzerFieldProxy(const CSwitzerFieldProxy&) = delete;
    CSwitzerFieldProxy& operator=(const CSwitzerFieldProxy&) = delete;

    void Release();
    bool Open(long comp);
    bool AllGroupsInSameRound() const;
    void SetCurrentRound(int round);
    int GetCurrentRound() const;
    int GetMinRoundCount(long subComp);
    int GetMaxRoundCount(long subComp);
    int DetermineRoundCount(long comp, long subComp);
    int RoundCountOf(long comp, long subComp);
    void SetRoundCount(int count, long comp, long subComp);
    int DetermineCurrentRound(long comp, long subComp, bool advance);
    int StopAfterPreviousRound(int code, long subComp);
    CSwitzerField* Field() const { return m_field; }
    CSwitzerGrpField* GroupField() const { return m_groupField; }

private:
    CSwitzerField* m_field = nullptr;
    CSwitzerGrpField* m_groupField = nullptr;
    bool m_owner = false;
};
