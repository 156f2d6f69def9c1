#pragma once
// The draw field of a round-robin group stage. It holds the division into
// groups (rules in CGroupDivision), one position per place of every group
// (layout in CGroupPositions) and builds the games of each group in the
// order of CGroupMatchOrder.
//
// Rows: Open reads the division from the sub-competitions (or proposes
// one), SavePositions writes one sub-competition per group and the entrants'
// places in one transaction, CreateMatches writes every group's games in one
// transaction after all questions are answered (CGroupGames, GroupGames.h).
// The separated draw spreads an area's places over the groups with
// CGroupAreaSpread (GroupAreaSpread.h).

#include "drawfields/CompField.h"
#include "foundation/vocab/Kinds.h"
#include "drawfields/GroupDivision.h"
#include "drawfields/GroupPositions.h"
#include "matchadmin/GrpMatchSequence.h"
#include "progress/StageSizes.h"

class CGroupField : public CCompField
{
public:
    explicit CGroupField(CZorDoc* doc);

    bool OpenForQualifiers(const QList<GroupData>& groups) override;
    // A stage fed by the groups of the previous stage: ParticipCnt := the
    // qualifiers (winners, or the losers of this loser stage), divided into
    // the stored number of groups. False when the competition is missing.
    bool OpenForQualifiers(long comp, const QList<GroupData>& groups);
    // Reads the division (a stored one adapted to a changed entrant count, else
    // the stored group count or a proposal), the previous stage, and loads
    // the positions. False when the competition is missing or no division
    // can be proposed (the refusal is shown).
    bool Open(long comp, IDrawList* positionsList) override;
    // One position record per group place (count is ignored: the division decides).
    void CreatePositions(int count) override;
    void LoadPositions() override;
    void SavePositions() override { SavePositionsChecked(); }
    // False when the competition is missing or the user cancelled the
    // question about the game order; nothing is written then.
    virtual bool SavePositionsChecked();
    bool WriteSubCompetitions() override { return WriteSubCompetitions(true); }
    // One sub-competition per group; with reset the standings are emptied
    // first; groups that no longer exist go with their games.
    bool WriteSubCompetitions(bool reset);
    // GroupCnt, NextGroupCnt, NextRoundCnt and, for a first stage, its name.
    void WriteGroupCount(int k);
    // GroupCnt of the competition (0 when null or missing); reads the next play mode.
    int ReadGroupCount();
    // The games of every group (CGroupGames), announced on their commit.
    // False when a group fails or the competition is missing.
    bool CreateMatches() override;
    bool FillFromPreviousStage() override;
    // Fills the positions from the previous stage's rank list (winners or
    // losers; limit: one relative rank only, 0 all): its groups kept together
    // when it takes over results, else spread rank level by rank level.
    // False when the previous competition is missing or no empty place is left.
    virtual bool FillFromPreviousStage(long prevComp, bool winners, int limit);
    // The separated draw in groups: count places of the area spread over the
    // groups (the range is ignored); false when no empty place is left.
    bool ReserveArea(long code, long count, const QString& name, int& free, int first, int end) override;
    void OnAreaReleased(long code, const CountElem& area, QList<CountElem>& finer) override;
    void ReleaseCode(long code, int& free) override;
    void SetCodeAtGroupPosition(long k, long code, int& free) override;
    // One entrant per group, each into the first place of a group drawn
    // among those whose first place holds no entrant; false (nothing
    // placed) when no such group is left for an entrant.
    virtual bool PlaceAtRandom(long ignored, const QList<long>& entrants);

    // How a group's stored games are treated when they are written again.
    enum class OrderChoice {
        New,    // a new order
        Keep,   // the stored order, unchanged
        Adapt,  // the stored order adapted to one entrant more or fewer
    };
    static void GetMatchSequence(int n, CMatchSequArray& order, int defaultMode);

    // After the group dialog changed the number of groups from several to one
    // ("Zwischenrunde" becomes "Endrunde") or back; the previous stage's
    // number goes or comes with it. True when the name was written.
    bool RenameIntermediateToFinal();
    bool RenameFinalToIntermediate();

    // Set by the draw view before the games are made.
    void SetClubMatchMode(int mode) { m_clubMatchMode = mode; }
    int ClubMatchMode() const { return m_clubMatchMode; }
    // The positions came from the time plan (no question about a kept game order).
    bool PositionsFromTimeplan() const { return m_positionsFromTimeplan; }
    bool KeepGameOrder() const { return m_keepGameOrder; }
    bool TakeOverMode() const { return m_prevTakesOverResults; }
    const QList<int>& PrevQualifiers() const { return m_division.settings.prevQualifiers; }

    // The list that shows the positions (Open sets it too).
    void SetPositionsList(IDrawList* list) { m_pPosList = list; }

    // The labelled bracket of the following elimination stage rearranges
    // the group sizes (the field's own list for null) so that the groups
    // whose qualifiers meet byes are the large ones; false without groups.
    bool PreviewFinalRound(QList<GroupData>* groups);

    // --- The division ----------------------------------------------------------
    // The following stage's group and round counts (0: automatic), shown and
    // set by the group division dialog; written by WriteGroupCount.
    int NextGroupCount() const { return m_nextGroupCnt; }
    int NextRoundCount() const { return m_nextRoundCnt; }
    void SetNextCounts(int groups, int rounds)
    {
        m_nextGroupCnt = groups;
        m_nextRoundCnt = rounds;
    }
    bool HasLooserRounds() const { return m_looserRounds; }
    short NextPlayMode() const { return m_competition.NextPlayMode(); }
    int GetGroupCount() const { return int(m_groups.size()); }
    const QList<GroupData>& Groups() const { return m_groups; }
    void SetGroups(const QList<GroupData>& groups) { m_groups = groups; }
    GroupDivisionSettings& DivisionSettings() { return m_division.settings; }
    virtual int ProposeGroupDivision(int n) { return m_division.ProposeGroupDivision(n, m_groups); }
    virtual void DivideIntoGroups(int n, int k) { m_division.DivideIntoGroups(n, k, m_groups); }
    static int GetDefaultNextGroupCount(int n) { return DefaultNextGroupCount(n); }

    // --- Positions by group ----------------------------------------------------
    void GetGroupRange(int k, int& first, int& end) const;
    void GetGroupPositions(int k, QList<FieldElem>& positions) const;
    void SetGroupPositions(int k, const QList<FieldElem>& positions);
    // False when neighbours in array order share a previous group but not a group.
    bool CheckPrevGroupsKeptTogether() const;
    // Time plan: previous rank and group into every position without one.
    bool CopyPrevGroupInfo(bool takeOverMode, const QList<FieldElem>& positions);
    // After the group dialog changed the division: the placed entrants move
    // into the new positions; prevGrpSizes by group (0: no games yet).
    // Entrants without a place are returned, none is dropped.
    QList<CGroupPositions::Unplaced> ApplyGroupDivision(const QList<GroupData>& oldGroups,
                                                        const QList<FieldElem>& oldPositions,
                                                        const QList<int>& prevGrpSizes);
    // The same with the sizes the groups had when their games were written
    // (PrevGrpSize of the rows); each entrant without a place is reported,
    // and the positions list is refilled.
    QList<CGroupPositions::Unplaced> ApplyGroupDivision(const QList<GroupData>& oldGroups,
                                                        const QList<FieldElem>& oldPositions);

protected:
    bool IsSwiss() const { return m_fieldKind == PLAY_MODE_SWISS; }
    // The stage this one follows (NextCompID, else a whole item of a loser
    // list); loserIndex -1 when it takes the winners.
    long FindPreviousCompetition(int& loserIndex, bool& takesOver);
    void ReadPreviousStage();

    QList<GroupData> m_groups;
    CGroupDivision m_division;
    bool m_takeOverResults = false;
    int m_clubMatchMode = 0;
    int m_roundCnt = 0;
    int m_nextGroupCnt = 0;
    int m_nextRoundCnt = 0;
    bool m_looserRounds = false;
    bool m_createdByTimeplan = false;
    bool m_keepGameOrder = false;
    bool m_positionsFromTimeplan = false;
    int m_loserIndex = -1;  // this stage's place in the previous stage's loser list
};
