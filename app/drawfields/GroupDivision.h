#pragma once
// The division of a group stage: how many groups, how many places each, and
// how many entrants of each group go on to the follow-up and the loser
// competitions. Pure rules on a list of GroupData; the group field fills the
// settings from its competition rows.

#include "drawfields/FieldTypes.h"

#include <QList>

#include <functional>

// What the rules read from the stage and its neighbours.
struct GroupDivisionSettings
{
    int preferredGroupSize = 0;         // from the preliminary play mode text; 0: none
    int prevGroupCnt = 0;               // GroupCnt of the previous competition
    int prevNextGroupCnt = 0;           // its NextGroupCnt (0: none)
    QList<int> prevQualifiers;          // qualifiers of each previous group, in row order
    bool takeOverResults = false;       // this competition's TakeOverResults
    bool prevTakesOverResults = false;  // the previous competition's (the take-over mode)
    bool looserRounds = false;
    bool hasPrevCompetition = false;
    short nextPlayMode = 0;  // PLAY_MODE_* of the follow-up
    short groupCode = 0;
    long topPlayerCount = 0;
    bool rankListMode = false;  // "ViewEvaluation"/"SetModeRankList"
};

class CGroupDivision
{
public:
    static constexpr int kMaxGroupSize = 18;
    static constexpr int kMaxLoserCompetitions = 3;
    static constexpr int kMaxProposedEntrants = 128;

    GroupDivisionSettings settings;

    // Number of groups proposed for n entrants (the list is divided with
    // it): 0 for no entrants, and 0 with Refusal() set when the rules know no
    // division for so many entrants.
    int ProposeGroupDivision(int n, QList<GroupData>& groups);
    // The list for n entrants in k groups (k below 1: empty).
    void DivideIntoGroups(int n, int k, QList<GroupData>& groups);
    void SetDefaultQualifiers(GroupData& group, int groupCount) const;
    // Winners and losers of another group of the same size, else the defaults.
    void SetQualifiersForSize(int index, QList<GroupData>& groups) const;
    // Adapts the division holding total places to n entrants; a group shrinks
    // only when fewer entrants than its size are placed in it
    // (placedInGroup(group number)). Result the number of groups.
    int AdjustGroupSizes(int n, int total, QList<GroupData>& groups, const std::function<int(int)>& placedInGroup);
    // Default loser counts of a division read without them.
    void ComputeLooserCounts(QList<GroupData>& groups, int nextMatchesForRanks) const;

    // The group division dialog's view: one record per size, largest first.
    static void SummarizeGroupSizes(QList<GroupData>& summary, const QList<GroupData>& groups);
    static void ApplyGroupSizeSummary(const QList<GroupData>& summary, QList<GroupData>& groups);

    // String id of the last refusal of ProposeGroupDivision; 0 when none.
    unsigned Refusal() const { return m_refusal; }

private:
    int ProposeByTable(int n) const;
    int ProposeForFollowingStage(int n);
    unsigned m_refusal = 0;
};
