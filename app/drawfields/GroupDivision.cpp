/*
 * Chooses a number of groups for n entrants, spreads the places over them and derives how many of
 * each group go on as winners or losers. A proposal picks the group count from the preferred size,
 * the neighbouring stages or a fixed table, and DivideIntoGroups then builds the list. Later
 * changes in the number of entrants go through AdjustGroupSizes, which alters single groups where
 * it can. Groups of one size are meant to share their qualifier numbers, because the summary for
 * the dialog keeps one record per size. The settings must be filled before a call, and a proposal
 * may write to them.
 */
#include "drawfields/GroupDivision.h"

#include "drawfields/GroupQualifiers.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"
#include "stringids/groupfield.h"

#include <algorithm>

namespace {

// Group codes of youth competitions: fewer groups for a following stage.
constexpr short kYouthGroupCodeA = 2;
constexpr short kYouthGroupCodeB = 3;

// Values below 4 never enter the loop and count as not composite.
bool IsComposite(int v)
{
    for (int d = 2; d * d <= v; ++d)
        if (v % d == 0)
            return true;
    return false;
}

int CountOfSize(const QList<GroupData>& summary, int size)
{
    for (const GroupData& s : summary)
        if (s.size == size)
            return s.count;
    return 0;
}

}  // namespace

int CGroupDivision::ProposeByTable(int n) const
{
    struct Row
    {
        int upTo;
        int groups;
    };
    static constexpr Row kTable[] = {{5, 1},   {8, 2},   {12, 3},  {16, 4},  {20, 5},  {24, 6},  {32, 8},
                                     {40, 10}, {48, 12}, {64, 16}, {80, 20}, {96, 24}, {128, 32}};
    int k = 0;
    // The first row with room for n decides, so 33 entrants get 10 groups; above 128 no row fits
    // and the 0 leads to the refusal.
    for (const Row& row : kTable) {
        if (n <= row.upTo) {
            k = row.groups;
            break;
        }
    }
    if (k == 0)
        return 0;
    if (settings.topPlayerCount > 0) {
        // Fewer groups until the qualifiers and the top players fill the bracket.
        while (k > 1) {
            // Two qualifiers are counted per group. The loop ends once n reaches the bracket size,
            // when that size is negative, or at one group.
            const int bracket = CKoFieldSize::GetKoFieldSize(int(settings.topPlayerCount) + 2 * k);
            if (bracket < 0 || n >= bracket)
                break;
            --k;
        }
    }
    return k;
}

int CGroupDivision::ProposeForFollowingStage(int n)
{
    // The fewest groups that hold n entrants, rounded up: 73 entrants need 5 groups of at most 18.
    const int d = (n - 1) / kMaxGroupSize + 1;
    int k = 1;
    if (settings.prevGroupCnt > 0) {
        // The halved count is written back to the settings, so later proposals see it too. With
        // one previous group it is 0, which the size check below replaces by d.
        if (settings.prevNextGroupCnt == 0)
            settings.prevNextGroupCnt = settings.prevGroupCnt / 2;
        k = settings.prevNextGroupCnt;
    } else if (n > 10) {
        k = 2;
        if (n > 16) {
            if (settings.groupCode == kYouthGroupCodeA || settings.groupCode == kYouthGroupCodeB)
                k = 3;
            else if (n > 72) {
                // Above 72 entrants four groups no longer suffice, and the count rises to the next
                // composite number: 73 entrants give 5, then 6.
                k = d;
                while (!IsComposite(k))
                    ++k;
            } else
                k = 4;
        }
    }
    if (n <= 2)
        k = 1;
    // At least three per group comes first, the maximum size last, so the maximum wins: 10
    // entrants in 4 groups become 3 groups, 40 in 2 become 3.
    if (n < 3 * k)
        k = n / 3;
    if (kMaxGroupSize * k < n)
        k = d;
    return std::max(k, 1);
}

int CGroupDivision::ProposeGroupDivision(int n, QList<GroupData>& groups)
{
    m_refusal = 0;
    if (n <= 0) {
        groups.clear();
        return 0;
    }
    int k = 0;
    const int b = settings.preferredGroupSize;
    if (b > 0) {
        k = std::max(n / b, 1);
        // When n is no multiple of b, one group more is tried and taken if it yields more groups
        // of exactly b. For 11 entrants and size 4, two groups give 5 and 6, three give 4, 4 and
        // 3, so three win. If that does not help a single group, two are taken when their missing
        // places do not exceed the surplus of one: 6 entrants split, 5 stay together.
        if (n != b * k) {
            QList<GroupData> trial, summary;
            DivideIntoGroups(n, k, trial);
            SummarizeGroupSizes(summary, trial);
            const int withK = CountOfSize(summary, b);
            DivideIntoGroups(n, k + 1, trial);
            SummarizeGroupSizes(summary, trial);
            if (CountOfSize(summary, b) > withK)
                k = k + 1;
            else if (k == 1 && n - b >= 2 * b - n)
                k = 2;
        }
    } else if (settings.hasPrevCompetition || settings.nextPlayMode == PLAY_MODE_GROUPS) {
        k = ProposeForFollowingStage(n);
    } else {
        k = ProposeByTable(n);
        if (k == 0) {
            m_refusal = IDS_GROUPDIV_TOO_MANY;
            groups.clear();
            return 0;
        }
    }
    DivideIntoGroups(n, k, groups);
    return k;
}

void CGroupDivision::DivideIntoGroups(int n, int k, QList<GroupData>& groups)
{
    if (k < 1) {
        groups.clear();
        return;
    }
    groups.resize(k);
    const QList<int>& prev = settings.prevQualifiers;
    // In this branch the sizes are sums of previous qualifiers and n is not used. Five previous
    // groups for two new ones are shared out as 2 and 3.
    if (!prev.isEmpty() && k != 1 && settings.prevTakesOverResults) {
        // Previous groups stay together; a rest of previous groups goes to the last new groups.
        QList<int> order;
        CGroupQualifiers::GetRankListOrder(int(prev.size()), settings.rankListMode, order);
        const int per = int(order.size()) / k;
        const int extra = int(order.size()) % k;
        int next = 0;
        for (int g = 0; g < k; ++g) {
            GroupData& rec = groups[g];
            rec.size = 0;
            rec.count = 1;
            const int take = per + (g >= k - extra ? 1 : 0);
            for (int j = 0; j < take && next < order.size(); ++j, ++next)
                rec.size += prev.at(order.at(next) - 1);
        }
    } else {
        const int r = n % k;
        const int s = n / k;
        QList<bool> used(k, false);
        // The last r places in qualifier order get the extra entrant: 11 in 3 groups gives 3, 4
        // and 4 along that order, not necessarily by group number.
        for (int i = 0; i < k; ++i) {
            int q = settings.takeOverResults ? CGroupQualifiers::GetRankListGroupIndex(i, k, settings.rankListMode)
                                             : CGroupQualifiers::GetQualifierPosition(i, k);
            // Each record must be written exactly once; a repeated or outside index would
            // otherwise leave a group unset.
            if (q < 0 || q >= k || used.at(q))  // no known order for k places: the first free record
                q = int(std::find(used.begin(), used.end(), false) - used.begin());
            used[q] = true;
            groups[q] = GroupData{s + (i >= k - r ? 1 : 0), 1, 0, {0, 0, 0}};
        }
    }
    if (k == 1) {
        groups[0].winners = std::min(n, 4);
        return;
    }
    for (GroupData& rec : groups)
        SetDefaultQualifiers(rec, k);
}

void CGroupDivision::SetDefaultQualifiers(GroupData& group, int groupCount) const
{
    group.winners = (group.size + 1) / 2;
    // Keeps all winners together within one group of maximum size: with 7 groups at most 2 each go
    // on.
    if (settings.nextPlayMode == PLAY_MODE_GROUPS && groupCount >= 1)
        group.winners = std::min(group.winners, kMaxGroupSize / groupCount);
    int rest = group.size - group.winners;
    // Each loser competition takes no more than the winners' number until the rest is used up:
    // size 7 with 2 winners gives 2, 2 and 1.
    for (int& losers : group.losers) {
        losers = settings.looserRounds ? std::min(rest, group.winners) : 0;
        rest -= losers;
    }
}

// Call it after the size has changed, since the new size selects the group to copy from.
void CGroupDivision::SetQualifiersForSize(int index, QList<GroupData>& groups) const
{
    GroupData& group = groups[index];
    for (int i = 0; i < groups.size(); ++i) {
        if (i != index && groups.at(i).size == group.size) {
            group.winners = groups.at(i).winners;
            std::copy(std::begin(groups.at(i).losers), std::end(groups.at(i).losers), group.losers);
            return;
        }
    }
    SetDefaultQualifiers(group, int(groups.size()));
}

int CGroupDivision::AdjustGroupSizes(int n, int total, QList<GroupData>& groups,
                                     const std::function<int(int)>& placedInGroup)
{
    const int count = int(groups.size());
    // Too many entrants for the present groups force a fresh division, whatever is already placed.
    // An empty list with entrants also lands here, so the next check only meets n of 0 or less.
    if (kMaxGroupSize * count < n) {
        const int k = (n - 1) / kMaxGroupSize + 1;
        DivideIntoGroups(n, k, groups);
        return k;
    }
    if (count == 0)
        return 0;
    if (total < n) {
        int f = groups.first().size;
        int start = 0;
        for (int i = 0; i < count; ++i) {
            if (groups.at(i).size < f) {
                f = groups.at(i).size;
                start = i;
            }
        }
        int grown = 0;
        // Growth fills level by level, starting at the first smallest group; f rises after each
        // pass to the end. Sizes 4, 3, 3 with three more entrants become 5, 4, 4.
        for (int i = start; grown < n - total;) {
            if (groups.at(i).size == f) {
                ++groups[i].size;
                SetQualifiersForSize(i, groups);
                ++grown;
            }
            if (++i == count) {
                i = 0;
                ++f;
            }
        }
    } else if (total > n) {
        int f = 0;
        for (const GroupData& g : groups)
            f = std::max(f, g.size);
        // Shrinking takes the largest groups first, from the last one back. A group full at its
        // size is passed over for good, so more than n places can remain.
        for (; f > 0 && total > n; --f) {
            for (int i = count - 1; i >= 0 && total > n; --i) {
                if (groups.at(i).size == f && placedInGroup(i + 1) < f) {
                    --groups[i].size;
                    SetQualifiersForSize(i, groups);
                    --total;
                }
            }
        }
    }
    return count;
}

void CGroupDivision::ComputeLooserCounts(QList<GroupData>& groups, int nextMatchesForRanks) const
{
    int total = 0, winners = 0;
    for (const GroupData& g : groups) {
        total += g.size;
        winners += g.winners;
    }
    for (GroupData& g : groups)
        std::fill(std::begin(g.losers), std::end(g.losers), 0);
    if (winners <= 0)
        return;
    // The non-winners are measured in portions of the winners' number: 12 against 8 gives two
    // loser competitions, by rounding for groups and by rounding up for a KO with
    // nextMatchesForRanks 2. Other play modes keep k at 0 and thus no losers.
    const int m = total - winners;
    int k = 0;
    if (settings.nextPlayMode == PLAY_MODE_GROUPS)
        k = (m + winners / 2) / winners;
    else if (settings.nextPlayMode == PLAY_MODE_KO)
        k = nextMatchesForRanks == 2 ? (m + winners - 1) / winners : 1;
    k = std::clamp(k, 0, kMaxLoserCompetitions);
    for (int i = 0; i < k; ++i) {
        for (GroupData& g : groups) {
            int rest = g.size - g.winners;
            for (int j = 0; j < i; ++j)
                rest -= g.losers[j];
            // For groups the rest is split evenly, 3 over two competitions as 1 and 2. Otherwise
            // each takes the winners' number and the last one whatever is left.
            if (settings.nextPlayMode == PLAY_MODE_GROUPS)
                g.losers[i] = rest / (k - i);
            else
                g.losers[i] = rest >= g.winners && i != k - 1 ? g.winners : rest;
        }
    }
}

void CGroupDivision::SummarizeGroupSizes(QList<GroupData>& summary, const QList<GroupData>& groups)
{
    summary.clear();
    for (const GroupData& g : groups) {
        // The first group of a size supplies winners and losers for its record; differing numbers
        // in later ones are lost.
        auto it = std::find_if(summary.begin(), summary.end(), [&](const GroupData& s) { return s.size == g.size; });
        if (it != summary.end()) {
            ++it->count;
            continue;
        }
        GroupData s = g;
        s.count = 1;
        summary.append(s);
    }
    std::stable_sort(summary.begin(), summary.end(),
                     [](const GroupData& a, const GroupData& b) { return a.size > b.size; });
}

void CGroupDivision::ApplyGroupSizeSummary(const QList<GroupData>& summary, QList<GroupData>& groups)
{
    int counted = 0;
    bool sameSizes = true;
    for (const GroupData& s : summary) {
        counted += s.count;
        const auto n =
            std::count_if(groups.cbegin(), groups.cend(), [&](const GroupData& g) { return g.size == s.size; });
        sameSizes = sameSizes && n == s.count;
    }
    // With unchanged sizes only the qualifiers are updated, which keeps the group order. Otherwise
    // the list is rebuilt in the summary's order, so groups may change their numbers.
    if (counted == groups.size() && sameSizes) {
        for (const GroupData& s : summary) {
            for (GroupData& g : groups) {
                if (g.size == s.size) {
                    g.winners = s.winners;
                    std::copy(std::begin(s.losers), std::end(s.losers), g.losers);
                }
            }
        }
        return;
    }
    groups.clear();
    for (const GroupData& s : summary)
        for (int i = 0; i < s.count; ++i)
            groups.append(GroupData{s.size, 1, s.winners, {s.losers[0], s.losers[1], s.losers[2]}});
}
