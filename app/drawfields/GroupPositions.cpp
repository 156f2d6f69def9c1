/*
 * Lays out a group stage as one flat list of places and carries entrants over when the division
 * changes. Layout and GetGroupRange both count through PositionCount, so they need the same groups
 * and swiss flag for the indexes to match. ApplyGroupDivision instead finds places by group and
 * position number, in a list that must already be laid out. The remaining functions build display
 * texts from the string table.
 */
#include "drawfields/GroupPositions.h"

#include "port/StringTable.h"
#include "stringids/common.h"
#include "stringids/groupfield.h"

#include <algorithm>

QList<FieldElem> CGroupPositions::Layout(const QList<GroupData>& groups, bool swiss)
{
    QList<FieldElem> positions;
    for (int g = 0; g < groups.size(); ++g) {
        for (int j = 1; j <= PositionCount(groups.at(g).size, swiss); ++j) {
            FieldElem e;
            e.position = j;
            e.group = g + 1;
            positions.append(e);
        }
    }
    return positions;
}

void CGroupPositions::GetGroupRange(const QList<GroupData>& groups, bool swiss, int k, int& first, int& end)
{
    if (k < 1 || k > groups.size())
        return;
    // With Swiss groups of 5 and 4, group 1 fills 6 places, so group 2 gets first 6 and end 10.
    int index = 0;
    for (int g = 0; g < k - 1; ++g)
        index += PositionCount(groups.at(g).size, swiss);
    first = index;
    end = index + PositionCount(groups.at(k - 1).size, swiss);
}

QList<CGroupPositions::Unplaced> CGroupPositions::ApplyGroupDivision(const QList<FieldElem>& oldPositions,
                                                                     const QList<GroupData>& oldGroups,
                                                                     const QList<int>& prevGrpSizes,
                                                                     QList<FieldElem>& positions)
{
    QList<Unplaced> unplaced;
    // Null when no such place exists; the unchecked uses below rely on each group being numbered 1
    // to its size without holes.
    const auto slot = [&](int g, int p) -> FieldElem* {
        for (FieldElem& e : positions)
            if (e.group == g && e.position == p)
                return &e;
        return nullptr;
    };
    const auto groupSize = [&](int g) {
        int n = 0;
        for (const FieldElem& e : positions)
            n += e.group == g ? 1 : 0;
        return n;
    };
    // Order matters: closing a gap for the last place works on entrants placed earlier, so lower
    // positions of a group must come first.
    for (const FieldElem& old : oldPositions) {
        if (old.participant <= 0)
            continue;
        const int g = int(old.group);
        const int p = int(old.position);
        const int e = groupSize(g);
        if (e == 0) {
            unplaced.append({g, p, old.participant});
            continue;
        }
        const int c = g >= 1 && g <= oldGroups.size() ? oldGroups.at(g - 1).size : 0;
        const int d = g >= 1 && g <= prevGrpSizes.size() ? prevGrpSizes.at(g - 1) : 0;
        int target = p;
        // From 4 to 5 places, entrants 1 to 4 move to 2 to 5 and place 1 stays free.
        if (e != c && ((c % 2 == 0 && e == c + 1) || (d % 2 == 0 && d > 0 && e == d + 1))) {
            target = p + 1;
        } else if (e != c && e < p && (c == e + 1 || d == e + 1)) {
            // The group lost its last place: close the gap at its first empty place.
            bool gap = false;
            // Old places 1, 2, 4, 5 shrinking to 4: on reaching 5, the entrant on 4 moves to 3,
            // and 5 then takes 4.
            for (int j = 1; j < e; ++j) {
                FieldElem* here = slot(g, j);
                gap = gap || here->participant == 0;
                if (gap) {
                    FieldElem* next = slot(g, j + 1);
                    here->participant = next->participant;
                    here->prevRank = next->prevRank;
                    here->prevGroup = next->prevGroup;
                    next->participant = 0;
                    next->prevRank = next->prevGroup = 0;
                }
            }
            target = p - 1;
        }
        // The group has at least one place here, so the clamp bounds are valid.
        target = std::clamp(target, 1, e);
        FieldElem* dest = slot(g, target);
        if (dest->participant != 0) {  // taken: the lowest free place of the group
            dest = nullptr;
            for (int j = 1; j <= e && !dest; ++j)
                if (slot(g, j)->participant == 0)
                    dest = slot(g, j);
        }
        // Every place of the group is taken, so the entrant is reported with its old group and
        // position.
        if (!dest) {
            unplaced.append({g, p, old.participant});
            continue;
        }
        dest->participant = old.participant;
        dest->prevRank = old.prevRank;
        dest->prevGroup = old.prevGroup;
    }
    return unplaced;
}

QString CGroupPositions::GroupName(int group)
{
    return zor::FormatString(IDS_GROUP_NAME, group);
}

QString CGroupPositions::StageName(const QString& commonName, int groupCount)
{
    if (groupCount < 2)
        return commonName;
    return commonName + QStringLiteral(" (") + zor::LoadString(IDS_PRELIMINARY_ROUND) + QStringLiteral(")");
}

QString CGroupPositions::StageText(int groupCount)
{
    return groupCount >= 2 ? zor::LoadString(IDS_PRELIMINARY_ROUND) : QString();
}
