// The group field's side of the separated draw: places of a club, district
// or region spread over the groups (locked and reserved markers while one
// area is placed), releasing markers, the order of the next level after an
// area was released, and the random placement of entrants one per group.

#include "drawfields/GroupAreaSpread.h"
#include "drawfields/GroupField.h"

#include "runtime/Random.h"

#include <QSet>

#include <algorithm>
#include <climits>

using namespace zor::draw;

namespace groupdraw {

// rand() * n / 32768: 0 to n - 1.
int randomBelow(int n)
{
    // The product is formed in 64 bits, so a large n cannot overflow before the division. With n =
    // 5 and a draw of 20000 it gives 100000 / 32768 = 3. An n of zero or less returns 0 without
    // drawing, so the random sequence does not move on.
    return n <= 0 ? 0 : int((long long)zor::Rand() * n / (zor::kRandMax + 1));
}

// Another code has no text of its own: the name is not kept.
void setTextFor(FieldElem& p, long code, const QString& name)
{
    switch (code) {
    case kClubArea: p.club = name; break;
    case kDistrictArea: p.district = name; break;
    case kRegionArea: p.region = name; break;
    default: break;
    }
}

QString textFor(const FieldElem& p, long code)
{
    switch (code) {
    case kClubArea: return p.club;
    case kDistrictArea: return p.district;
    case kRegionArea: return p.region;
    default: return QString();
    }
}

}  // namespace groupdraw
using namespace groupdraw;

// Lowers count until the step groups / count divides the groups without rest; used becomes the
// number of slots. 8 groups and 3 places give step 2 with 4 slots at once, while 10 groups and 3
// places fail with step 3 and end at step 5 with 2 slots. With more places than groups the step is
// 1 and used equals groups. A count of zero or less leaves used untouched.
double CGroupAreaSpread::GetSpreadStep(int groups, int count, int& used)
{
    if (count <= 0)
        return 1;
    used = groups;
    int s = groups / count;
    if (s <= 0)
        return 1;
    for (;;) {
        used = groups / s;
        if (groups % s == 0)
            return s;
        --count;  // count 1 gives s = groups, which always divides
        s = groups / count;
    }
}

void CGroupAreaSpread::groupRange(int group, int& first, int& end) const
{
    CGroupPositions::GetGroupRange(m_groups, m_swiss, group, first, end);
}

int CGroupAreaSpread::countEmpty() const
{
    return int(std::count_if(m_positions.begin(), m_positions.end(),
                             [](const FieldElem& p) { return p.participant == kEmpty; }));
}

void CGroupAreaSpread::FillGroupEmpty(int group, long code, int& free)
{
    int first = -1, end = -1;
    groupRange(group, first, end);
    // If both bounds stay at -1 the loop does not run.
    for (int i = qMax(first, 0); i < end; ++i) {
        long& p = m_positions[i].participant;
        if (p == kEmpty) {
            p = code;
            --free;
        } else if (code == kLocked && p == kReserved) {
            // Reserved turns into locked without touching free, because the place left that count
            // when it was reserved.
            p = kLocked;
        }
    }
}

void CGroupAreaSpread::ReleaseCodeInGroup(int group, long code, int& free)
{
    int first = -1, end = -1;
    groupRange(group, first, end);
    for (int i = qMax(first, 0); i < end; ++i) {
        if (m_positions[i].participant == code) {
            m_positions[i].participant = kEmpty;
            ++free;
        }
    }
}

// Releases the groups holding the most places of this code, and among those only the smallest by
// size; groups that tie on both are all released. With 2, 3 and 3 such places in groups of size 4,
// 5 and 4, only the third group is released.
void CGroupAreaSpread::ReleaseCodeInFullestGroups(long code, int& free)
{
    // Index 0 stays unused, so group numbers index directly and max_element has an element even
    // without groups.
    QList<int> holding(groupCount() + 1, 0);
    for (const FieldElem& p : std::as_const(m_positions))
        if (p.participant == code && p.group >= 1 && p.group <= groupCount())
            ++holding[p.group];
    const int most = *std::max_element(holding.begin(), holding.end());
    if (most < 1)
        return;
    int smallest = INT_MAX;
    for (int g = 1; g <= groupCount(); ++g)
        if (holding.at(g) == most)
            smallest = qMin(smallest, m_groups.at(g - 1).size);
    for (int g = 1; g <= groupCount(); ++g)
        if (holding.at(g) == most && m_groups.at(g - 1).size == smallest)
            ReleaseCodeInGroup(g, code, free);
}

// Runs after each place of an area, so that the next random pick falls into another slot. With 8
// groups, step 2 and 4 slots, a place in group 3 locks group 3 and reserves group 4, its partner
// in the slot.
void CGroupAreaSpread::LockGroupForArea(int count, int& free, int group, int& used, double& step)
{
    const int groups = groupCount();
    FillGroupEmpty(group, kLocked, free);
    if (used > 0 && used < groups) {
        // used slots of about step groups each; the others of this group's slot wait.
        int from = 0, to = 0;
        for (int d = 1; d <= used; ++d) {
            from = to;
            to = int(d * step + 0.49);
            if (group <= to)
                break;
        }
        for (int g = from + 1; g <= to && g <= groups; ++g)
            if (g != group)
                FillGroupEmpty(g, kReserved, free);
    }
    // Once the markers have used up the last empty place, reserved groups are opened first: they
    // were held back only for sharing a slot, while locked ones already hold a place of the area.
    // The step is worked out again only when locks have to go too.
    if (countEmpty() == 0) {
        ReleaseCodeInFullestGroups(kReserved, free);
        if (countEmpty() == 0) {
            ReleaseCodeInFullestGroups(kLocked, free);
            step = GetSpreadStep(groups, count, used);
        }
    }
}

// Takes count random places for one area and returns false when they run out; places taken up to
// then stay taken. The markers pass through free on setting and on release, so in the end free has
// lost only the new places and the group that sits out the next area.
bool CGroupField::ReserveArea(long code, long count, const QString& name, int& free, int, int)
{
    const int groups = GetGroupCount();
    if (groups == 0)
        return count <= 0;
    CGroupAreaSpread spread(m_positions, m_groups, IsSwiss());
    int used = 0;
    double step = CGroupAreaSpread::GetSpreadStep(groups, int(count), used);
    long left = count;
    // Entrants of the area placed already count as its places.
    QList<int> taken;
    for (int i = 0; i < GetPosCount(); ++i) {
        const FieldElem& p = m_positions.at(i);
        if (p.participant != kEmpty && p.participant != kLocked && p.participant != kReserved &&
            textFor(p, code) == name)
            taken << i;
    }
    for (int i : std::as_const(taken)) {
        // Groups already holding the area are locked before the first draw, so new places avoid
        // them as long as others are open.
        spread.LockGroupForArea(int(left), free, int(m_positions.at(i).group), used, step);
        --left;
    }
    bool ok = true;
    while (left > 0) {
        const int empty = CountEmptyPositions(0, GetPosCount());
        if (empty == 0) {
            ok = false;
            break;
        }
        const int r = randomBelow(empty);
        int at = -1;
        // Picks the empty place number r, counted from 0, so each empty place is equally eligible
        // whichever group it is in.
        for (int i = 0, seen = 0; i < GetPosCount() && at < 0; ++i)
            if (m_positions.at(i).participant == kEmpty && seen++ == r)
                at = i;
        FieldElem& p = m_positions[at];
        p.participant = code;
        setTextFor(p, code, name);
        --free;
        spread.LockGroupForArea(int(left), free, int(p.group), used, step);
        --left;
    }
    ReleaseCode(kLocked, free);
    ReleaseCode(kReserved, free);
    if (ok && CountEmptyPositions(0, GetPosCount()) > 0) {
        // The groups with the fewest places left sit out the next area.
        QList<int> empties(groups + 1, 0);
        for (const FieldElem& p : std::as_const(m_positions))
            if (p.participant == kEmpty && p.group >= 1 && p.group <= groups)
                ++empties[p.group];
        const int fewest = *std::min_element(empties.begin() + 1, empties.end());
        QList<int> candidates;
        for (int g = 1; g <= groups; ++g)
            if (empties.at(g) == fewest)
                candidates << g;
        // One of the tied groups is drawn, not all of them. With 3, 2, 3 and 2 empty places, group
        // 2 or 4 has its two places reserved. Nothing is reserved when a group is full or when all
        // groups tie.
        if (fewest > 0 && !candidates.isEmpty() && candidates.size() < groups)
            spread.FillGroupEmpty(candidates.at(randomBelow(int(candidates.size()))), kReserved, free);
    }
    return ok;
}

// Only the participant code is cleared; the club, district and region texts stay in the place.
// ReserveArea does not count them while the place is empty.
void CGroupField::ReleaseCode(long code, int& free)
{
    for (FieldElem& p : m_positions) {
        if (p.participant == code) {
            p.participant = kEmpty;
            ++free;
        }
    }
}

void CGroupField::SetCodeAtGroupPosition(long k, long code, int& free)
{
    for (int g = 1; g <= GetGroupCount(); ++g) {
        int first = -1, end = -1;
        GetGroupRange(g, first, end);
        // k counts from 1 within the group; groups shorter than k are skipped.
        const int i = first + int(k) - 1;
        if (first < 0 || k < 1 || i >= end)
            continue;
        FieldElem& p = m_positions[i];
        if (p.position == k && p.participant == kEmpty) {
            p.participant = code;
            --free;
        }
    }
}

void CGroupField::OnAreaReleased(long code, const CountElem&, QList<CountElem>& finer)
{
    if (code != kDistrictArea && code != kRegionArea)
        return;
    const long fineCode = code == kDistrictArea ? kClubArea : kDistrictArea;
    // Places of the name after which its group still has an empty place.
    const auto matching = [&](const QString& name) {
        int n = 0;
        for (int i = 0; i < GetPosCount(); ++i) {
            const FieldElem& p = m_positions.at(i);
            if (textFor(p, fineCode) != name)
                continue;
            int first = -1, end = -1;
            GetGroupRange(int(p.group), first, end);
            const int e = FindEmpty(i, 1);
            if (e >= 0 && e < end)
                ++n;
        }
        return n;
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (int offset = 0; offset < 2; ++offset)
            for (int i = offset; i + 1 < finer.size(); i += 2)
                if (finer.at(i).count == finer.at(i + 1).count &&
                    matching(finer.at(i).name) < matching(finer.at(i + 1).name)) {
                    finer.swapItemsAt(i, i + 1);
                    changed = true;
                }
    }
}

bool CGroupField::PlaceAtRandom(long, const QList<long>& entrants)
{
    // Kept so that a failure restores the whole field, including codes overwritten by earlier
    // entrants.
    const QList<FieldElem> before = m_positions;
    const int groups = GetGroupCount();
    for (int i = 0; i < entrants.size(); ++i) {
        // The i-th entrant draws among the first groups - i, then moves up past groups whose
        // first place holds an entrant (a code there counts as free).
        int b = groups - i > 0 ? randomBelow(groups - i) + 1 : groups + 1;
        for (;;) {
            int first = -1, end = -1;
            if (b <= groups)
                GetGroupRange(b, first, end);
            if (first < 0 || first >= end || first >= m_positions.size()) {
                // Past the last group nothing is left to try: nobody is placed.
                m_positions = before;
                return false;
            }
            if (m_positions.at(first).participant <= 0) {
                m_positions[first].participant = entrants.at(i);
                break;
            }
            ++b;
        }
    }
    return true;
}
