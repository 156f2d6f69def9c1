/*
 * Keeps an editable group division consistent while its numbers are changed one at a time. The
 * division is held twice: m_groups has one entry per group, m_rows one per class of equally large
 * groups with its count. Edits to a row are written back by rebuildGroups, edits to single groups
 * are gathered up by summarize, and the totals of advancing entrants and loser rounds are derived
 * from the rows. Values out of range are corrected rather than kept, with a message where the user
 * typed them. Each edit that can affect the following stage ends by renewing its automatic counts.
 */
#include "drawview/GroupsEditor.h"
#include "drawfields/SwissRoundCounts.h"

#include "drawfields/GroupDivision.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/KoFieldSize.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/drawsteps.h"

#include <algorithm>

namespace zor::drawview {

namespace {

// The checks run both after typed input and inside recalculations; with withMessages false they
// correct the same values without a box.
void groupsTell(bool withMessages, unsigned id)
{
    if (withMessages)
        AfxMessageBox(id, MB_OK | MB_ICONEXCLAMATION);
}

template <class... Args> void groupsTellF(bool withMessages, unsigned id, const Args&... args)
{
    if (withMessages)
        AfxMessageBox(zor::FormatString(id, args...), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// A total of 0 is treated as 1, so the size lookup gets at least one entrant.
int CGroupsEditor::KoRounds(int m)
{
    return CKoFieldSize::GetRoundCount(qMax(1, m));
}

int CGroupsEditor::RowCount() const
{
    int n = 0;
    for (const GroupData& r : m_rows)
        if (r.count > 0)
            ++n;
    return n;
}

// With a single class there is no second size to bound it and 0 is returned; SetGroupSize then
// leaves the decision to its search for a partner and its sum of places.
int CGroupsEditor::SmallestAllowedSize() const
{
    const int rows = RowCount();
    return rows >= 3 ? m_rows[2].size : rows == 2 ? m_rows[1].size : 0;
}

// The winners and each of the loser rounds go on as separate fields; the largest of them sets the
// range of rounds for a Swiss stage.
int CGroupsEditor::maxM() const
{
    return std::max({m_total, m_loserTotals[0], m_loserTotals[1], m_loserTotals[2]});
}

void CGroupsEditor::Load(const GroupsSetup& setup)
{
    m_setup = setup;
    m_groups = setup.groups;
    // An entry of m_groups stands for exactly one group; counts above 1 belong to the rows.
    for (GroupData& g : m_groups)
        g.count = 1;
    m_previewGroups = setup.nextGroupCount;
    // A stored 0 means automatic, but only for the play mode the count belongs to.
    m_previewGroupAuto = setup.nextPlayMode == PLAY_MODE_GROUPS && setup.nextGroupCount == 0;
    m_previewRounds = setup.nextRoundCount;
    m_previewRoundAuto = setup.nextPlayMode == PLAY_MODE_SWISS && setup.nextRoundCount == 0;
    recompute();
}

void CGroupsEditor::summarize()
{
    QList<GroupData> summary;
    CGroupDivision::SummarizeGroupSizes(summary, m_groups);
    // Rows beyond the summary are reset, or RowCount would still count classes from an earlier
    // division.
    for (int r = 0; r < kRows; ++r)
        m_rows[r] = r < summary.size() ? summary[r] : GroupData{};
}

// Two groups with 3 winners and two with 2 give 2 * 3 + 2 * 2 = 10 advancing; the loser rounds are
// added up the same way, each on its own.
void CGroupsEditor::updateTotals()
{
    m_total = 0;
    for (int k = 0; k < 3; ++k)
        m_loserTotals[k] = 0;
    for (const GroupData& r : m_rows) {
        m_total += r.count * r.winners;
        for (int k = 0; k < 3; ++k)
            m_loserTotals[k] += r.count * r.losers[k];
    }
}

// Writes winners and losers of the rows back to the single groups. Any change to m_rows that
// should last needs this call, since the next summarize reads m_groups again.
void CGroupsEditor::rebuildGroups()
{
    QList<GroupData> summary;
    for (const GroupData& r : m_rows)
        if (r.count > 0)
            summary << r;
    CGroupDivision::ApplyGroupSizeSummary(summary, m_groups);
    for (GroupData& g : m_groups)
        g.count = 1;
}

void CGroupsEditor::recompute()
{
    summarize();
    updateTotals();
    // Counts that fit the entrants are left as loaded. Only when more go on than there are
    // entrants are they spread anew.
    if (m_setup.entrants < m_total + m_loserTotals[0] + m_loserTotals[1] + m_loserTotals[2]) {
        checkAdvancing(false);
        if (m_setup.looserRounds)
            for (int r = 0; r < kRows; ++r)
                spreadLoserCounts(r);
        rebuildGroups();
    }
    autoPreviewCounts();
}

void CGroupsEditor::autoPreviewCounts()
{
    if (m_previewGroupAuto) {
        // With one winner per group a single following group is enough; otherwise half as many are
        // proposed, so 8 groups give 4, and the check then brings that into range.
        m_previewGroups = m_total == GroupCount() ? 1 : GroupCount() / 2;
        checkPreviewGroupCount(false);
    }
    if (m_previewRoundAuto) {
        const int m = maxM();
        // Two rounds more than a knockout needs, but no more than a full round robin: with 4 and
        // 15 as the bounds the result is 6, with 2 and 3 it is 3.
        m_previewRounds = qBound(KoRounds(m), std::min(zor::swiss::RoundRobinRounds(m), KoRounds(m) + 2),
                                 zor::swiss::RoundRobinRounds(m));
    }
}

// --- Group count -----------------------------------------------------------------

void CGroupsEditor::checkGroupCount(bool withMessages)
{
    const int n = m_setup.entrants;
    int g = GroupCount();
    // One or two entrants can only form a single group, and the rule of three per group would
    // leave them none.
    if (n <= 2) {
        if (g > 1)
            groupsTell(withMessages, IDS_GROUPS_TOO_MANY);
        else if (g < 1)
            groupsTell(withMessages, IDS_GROUPS_TOO_FEW);
        g = 1;
    } else {
        // A group needs at least 3 entrants: 10 entrants in 4 groups would need 12, so the count
        // falls to 10 / 3 = 3.
        if (3 * g > n) {
            groupsTell(withMessages, IDS_GROUPS_TOO_MANY);
            g = n / 3;
        }
        if (g * m_setup.maxGroupSize < n) {
            groupsTell(withMessages, IDS_GROUPS_TOO_FEW);
            // Rounded up: 50 entrants at no more than 16 a group need 49 / 16 + 1 = 4 groups.
            g = (n - 1) / m_setup.maxGroupSize + 1;
        }
    }
    m_groups.resize(g);
}

void CGroupsEditor::SetGroupCount(int g)
{
    const int before = GroupCount();
    // Decided on the count as typed, before it is corrected. A new count makes the old preview
    // pointless, so it returns to automatic when groups follow.
    if (g == 1 || m_setup.nextPlayMode == PLAY_MODE_SWISS)
        m_previewGroupAuto = false;
    else if (g != before && m_setup.nextPlayMode == PLAY_MODE_GROUPS)
        m_previewGroupAuto = true;
    if (g > kMaxGroups) {
        groupsTellF(true, IDS_GROUPS_MAX_GROUPS, kMaxGroups);
        g = kMaxGroups;
    }
    m_groups.resize(qMax(0, g));
    checkGroupCount(true);
    // Resizing alone leaves the sizes of the old division; the callback shares the entrants out
    // over the new number of groups.
    if (divide)
        divide(m_setup.entrants, GroupCount(), m_groups);
    for (GroupData& d : m_groups)
        d.count = 1;
    recompute();
}

// --- Advancing ---------------------------------------------------------------------

// Every class's advancing per group from W; the remainder goes to whole
// classes. A class never advances more than its size: what a class cannot
// take goes to the others, and what none can take lowers W.
void CGroupsEditor::spreadAdvancing(bool withMessages)
{
    const int groups = GroupCount();
    if (groups <= 0)
        return;
    bool recounted = false;
    for (;;) {
        // With 10 advancing from two groups of 5 and two of 4, each group gets 2 and the remainder
        // 2 raises the first class to 3.
        const int e = m_total / groups;
        int r = m_total % groups;
        const int rows = RowCount();
        for (int i = 0; i < rows; ++i)
            m_rows[i].winners = e;
        bool spread = r == 0;
        for (int i = 0; i < std::min(rows, 2) && !spread; ++i) {
            // A class is raised as a whole or not at all, because groups of equal size must let
            // equally many advance.
            if (r < m_rows[i].count)
                break;
            m_rows[i].winners = e + 1;
            r -= m_rows[i].count;
            spread = r == 0;
        }
        if (!spread) {
            groupsTell(withMessages && !recounted, IDS_GROUPS_WINNERS_NOT_SPREAD);
            recounted = true;
            // Drops what no whole class could take, so 11 in the example above becomes 10. The
            // next pass then divides without a rest, and the message is not repeated.
            m_total -= r;
            continue;
        }
        // Counts entrants, not places per group. With one group of 6, one of 3 and 8 advancing,
        // both get 4; the second is cut to 3 and the 1 left over raises the first to 5.
        int excess = 0;
        for (int i = 0; i < rows; ++i) {
            if (m_rows[i].winners > m_rows[i].size) {
                excess += m_rows[i].count * (m_rows[i].winners - m_rows[i].size);
                m_rows[i].winners = m_rows[i].size;
            }
        }
        for (int i = 0; i < rows && excess > 0; ++i) {
            while (excess >= m_rows[i].count && m_rows[i].winners < m_rows[i].size) {
                ++m_rows[i].winners;
                excess -= m_rows[i].count;
            }
        }
        if (excess > 0) {
            m_total -= excess;
            groupsTellF(withMessages, IDS_GROUPS_WINNERS_RECOUNTED, m_total);
        }
        return;
    }
}

void CGroupsEditor::checkAdvancing(bool withMessages)
{
    // The lower bound comes first, as each group must send at least one; the spreading needs a
    // total that has passed both bounds.
    if (m_total < GroupCount()) {
        groupsTell(withMessages, IDS_GROUPS_WINNERS_BELOW_GROUPS);
        m_total = GroupCount();
    }
    if (m_total > m_setup.entrants) {
        groupsTell(withMessages, IDS_GROUPS_WINNERS_ABOVE_ALL);
        m_total = m_setup.entrants;
    }
    spreadAdvancing(withMessages);
}

void CGroupsEditor::SetTotalAdvancing(int w)
{
    m_total = w;
    bool messages = true;
    if (m_total > kMaxAdvancing) {
        groupsTellF(true, IDS_GROUPS_MAX_WINNERS, kMaxAdvancing);
        m_total = kMaxAdvancing;
        // One box per input is enough: the corrections that follow from the capped total are made
        // silently.
        messages = false;
    }
    checkAdvancing(messages);
    if (m_setup.looserRounds)
        for (int r = 0; r < kRows; ++r)
            spreadLoserCounts(r);
    // The winners per row may have changed in the spreading, and the totals must match the rows
    // before the groups are rebuilt from them.
    updateTotals();
    rebuildGroups();
    autoPreviewCounts();
}

// Takes the total from the rows. If it is too high, it is capped and spread over all classes
// again, so rows the user did not touch can change as well.
void CGroupsEditor::updateAdvancingCount(bool withMessages)
{
    updateTotals();
    if (m_total > m_setup.entrants) {
        m_total = m_setup.entrants;
        checkAdvancing(false);
    } else if (m_total > kMaxAdvancing) {
        groupsTellF(withMessages, IDS_GROUPS_MAX_WINNERS, kMaxAdvancing);
        m_total = kMaxAdvancing;
        checkAdvancing(false);
    }
}

void CGroupsEditor::SetWinnersPerGroup(int row, int value)
{
    if (row < 0 || row >= RowCount())
        return;
    // A reference into m_rows, so updateAdvancingCount may still alter the winners set here before
    // the losers are derived from them.
    GroupData& r = m_rows[row];
    if (value <= 0) {
        groupsTell(true, IDS_GROUPS_ONE_PER_GROUP);
        value = 1;
    } else if (value > r.size) {
        groupsTell(true, IDS_GROUPS_WINNERS_ABOVE_SIZE);
        value = r.size;
    }
    r.winners = value;
    updateAdvancingCount(true);
    if (m_setup.looserRounds)
        spreadLoserCounts(row);
    updateTotals();
    rebuildGroups();
    autoPreviewCounts();
}

// --- Loser rounds -------------------------------------------------------------------

int CGroupsEditor::loserRoundsUsed() const
{
    const int next = m_setup.nextPlayMode;
    const bool several = next == PLAY_MODE_GROUPS || next == PLAY_MODE_SWISS ||
                         (next == PLAY_MODE_KO && m_setup.nextMatchesForRanks == 2);
    if (!several)
        return 1;
    const int rest = m_setup.entrants - m_total;
    if (rest <= 0 || m_total <= 0)
        return 1;
    // Rounded up and at most 3: with 20 entrants and 8 advancing, 12 are left and (12 + 7) / 8
    // gives 2 rounds.
    return std::min(3, (rest + m_total - 1) / m_total);
}

void CGroupsEditor::spreadLoserCounts(int row)
{
    GroupData& r = m_rows[row];
    if (r.count == 0)
        return;
    const int used = loserRoundsUsed();
    int rest = qMax(0, r.size - r.winners);
    for (int k = 0; k < 3; ++k) {
        // A loser round takes no more per group than advance from it. Size 5 with 2 winners and
        // three rounds in use gives 2, 1 and 0; with one round in use it gives 2, and one entrant
        // is out.
        r.losers[k] = k < used ? std::min(rest, r.winners) : 0;
        rest -= r.losers[k];
    }
    updateTotals();
}

void CGroupsEditor::SetLoserCount(int row, int round, int value)
{
    if (row < 0 || row >= RowCount() || round < 0 || round > 2)
        return;
    GroupData& r = m_rows[row];
    // What is left for this round once the winners and the earlier loser rounds are taken off;
    // those earlier rounds stay as they are.
    int rest = r.size - r.winners;
    for (int k = 0; k < round; ++k)
        rest -= r.losers[k];
    rest = qMax(0, rest);
    bool ends = false;
    if (round == 0 && value <= 0) {
        groupsTell(true, IDS_GROUPS_ONE_LOSER);
        value = 1;
    }
    // Comes after the minimum of 1, so a group whose entrants all advance still ends at 0.
    if (value > rest) {
        groupsTell(true, IDS_GROUPS_LOSERS_ABOVE_REST);
        value = rest;
    }
    // A 0 in the second or third round ends the loser rounds: the later ones are cleared instead
    // of being filled with the rest.
    if (round > 0 && value <= 0) {
        value = 0;
        ends = true;
    }
    r.losers[round] = value;
    int left = rest - value;
    // The later rounds are filled anew. With size 6, 2 winners and the first round set to 1, 3 are
    // left and become 2 and 1.
    for (int k = round + 1; k < 3; ++k) {
        r.losers[k] = ends ? 0 : std::min(r.winners, left);
        left -= r.losers[k];
    }
    updateTotals();
    rebuildGroups();
    autoPreviewCounts();
}

// --- The group list -----------------------------------------------------------------

bool CGroupsEditor::SetGroupSize(int index, int size)
{
    if (index < 0 || index >= GroupCount())
        return false;
    const int largest = m_rows[0].size;
    const int smallest = SmallestAllowedSize();
    if (size > largest || size < smallest) {
        AfxMessageBox(zor::FormatString(IDS_GROUPS_SIZE_RANGE, largest, smallest), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const int old = m_groups[index].size;
    if (size == old)
        return true;
    // Kept for the refusal below, as the branches change m_groups before the sum of places is
    // known.
    const QList<GroupData> before = m_groups;
    const int classes = RowCount();
    // Looks behind the group first and then from the start of the list, so the next following
    // group of the wanted size is taken.
    auto partnerOf = [&](int wanted) {
        for (int i = index + 1; i < GroupCount(); ++i)
            if (m_groups[i].size == wanted)
                return i;
        for (int i = 0; i < index; ++i)
            if (m_groups[i].size == wanted)
                return i;
        return -1;
    };
    int partner = -1;
    // Moving to the middle size takes an opposite group along: with sizes 5, 4 and 3, a 5 set to 4
    // turns a 3 into a 4 too, and 8 places stay 8.
    if (classes == 3 && size == m_rows[1].size) {
        const int wanted = old == m_rows[0].size ? m_rows[2].size : old == m_rows[2].size ? m_rows[0].size : -1;
        partner = wanted > 0 ? partnerOf(wanted) : -1;
        m_groups[index].size = size;
        m_groups[index].winners = m_rows[1].winners;
        if (partner >= 0) {
            m_groups[partner].size = size;
            m_groups[partner].winners = m_rows[1].winners;
        }
    } else if (size == m_rows[0].size || (classes >= 2 && size == m_rows[1].size)) {
        partner = partnerOf(size);
        // The size exists already, so the two groups change places in the list and their winners
        // and losers go with them.
        if (partner >= 0)
            std::swap(m_groups[index], m_groups[partner]);
    } else {
        // A size between two classes: 6 and 4 both become 5, and each takes the mean of the two
        // winner counts, rounded down.
        const int advancing = (m_rows[0].winners + m_rows[1].winners) / 2;
        const int wanted = old == m_rows[0].size ? m_rows[1].size : old == m_rows[1].size ? m_rows[0].size : -1;
        partner = wanted > 0 ? partnerOf(wanted) : -1;
        m_groups[index].size = size;
        m_groups[index].winners = advancing;
        if (partner >= 0) {
            m_groups[partner].size = size;
            m_groups[partner].winners = advancing;
        }
    }
    // A division whose places no longer hold the entrants is refused.
    int places = 0;
    for (const GroupData& g : m_groups)
        places += g.size;
    if (partner < 0 || places != m_setup.entrants) {
        m_groups = before;
        AfxMessageBox(zor::FormatString(IDS_GROUPS_SIZE_SUM, m_setup.entrants), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    for (GroupData& g : m_groups) {
        // Keeps a count taken over from another class within the group's new size.
        g.winners = qBound(1, g.winners, qMax(1, g.size));
        g.count = 1;
    }
    // Here the groups were edited, so the rows follow from them first; the corrected rows then go
    // back into the groups.
    summarize();
    updateTotals();
    checkAdvancing(false);
    rebuildGroups();
    autoPreviewCounts();
    return true;
}

// Each element of order names the old index of the group that moves to this place. Length and
// range are checked, and each index is expected once. The new list is built aside, so a wrong
// index leaves the division untouched. Rows and totals do not depend on the order.
void CGroupsEditor::ReorderGroups(const QList<int>& order)
{
    if (order.size() != m_groups.size())
        return;
    QList<GroupData> moved;
    for (int i : order) {
        if (i < 0 || i >= m_groups.size())
            return;
        moved << m_groups[i];
    }
    m_groups = moved;
}

void CGroupsEditor::Propose()
{
    if (!propose)
        return;
    propose(m_setup.entrants, m_groups);
    for (GroupData& g : m_groups)
        g.count = 1;
    // A new proposal drops a preview count the user typed for the old division.
    if (m_setup.nextPlayMode == PLAY_MODE_GROUPS)
        m_previewGroupAuto = true;
    recompute();
}

void CGroupsEditor::SetDivision(const QList<GroupData>& groups)
{
    m_groups = groups;
    for (GroupData& g : m_groups)
        g.count = 1;
    recompute();
}

// Shares the entrants out again over the same number of groups while keeping the advancing counts
// already set for each size.
void CGroupsEditor::Redivide()
{
    if (divide)
        divide(m_setup.entrants, GroupCount(), m_groups);
    for (GroupData& g : m_groups)
        g.count = 1;
    // Every group takes the advancing counts of its size's row.
    QList<GroupData> summary;
    // The rows still describe the division before this call, because summarize runs only in
    // recompute; the copying must therefore come first. A size that had no row keeps what divide
    // gave it.
    for (const GroupData& r : m_rows)
        if (r.count > 0)
            summary << r;
    for (GroupData& g : m_groups)
        for (const GroupData& r : summary)
            if (r.size == g.size) {
                g.winners = r.winners;
                std::copy(std::begin(r.losers), std::end(r.losers), g.losers);
            }
    recompute();
}

// --- Preview counts -----------------------------------------------------------------

void CGroupsEditor::checkPreviewGroupCount(bool withMessages)
{
    const int g = GroupCount();
    if (g <= 1 || m_setup.nextPlayMode != PLAY_MODE_GROUPS)
        return;
    int c = m_previewGroups;
    const int w = m_total;
    const int largest = m_setup.maxGroupSize;
    // The following groups need 3 entrants each and must be fewer than the present ones; a single
    // group is exempt from the first rule. With 10 advancing, 4 becomes 3. With 2 advancing the
    // result is 0, which the next check raises.
    if ((c > 1 && w < 3 * c) || c >= g) {
        groupsTell(withMessages, IDS_GROUPS_PREVIEW_TOO_MANY);
        c = std::min(w / 3, g - 1);
    }
    if (c * largest < w) {
        groupsTell(withMessages, IDS_GROUPS_PREVIEW_TOO_FEW);
        if (m_setup.takeOver) {
            // When results are taken over, the present groups must divide evenly among the
            // following ones. This finds the first count from g up that is not a prime, and its
            // smallest divisor: 9 gives 9 / 3 = 3, while 7 is raised to 8 and gives 8 / 2 = 4.
            int i = g;
            int j = 0;
            for (;; ++i) {
                for (j = 2; j < i && i % j != 0; ++j) {}
                if (j < i)
                    break;
            }
            c = i / j;
            if (i != g) {
                if (withMessages)
                    AfxMessageBox(zor::LoadString(IDS_GROUPS_RANKING_TOGETHER) + QStringLiteral("\n\n") +
                                      zor::FormatString(IDS_GROUPS_RANKING_RAISED, m_setup.entrants, g, c),
                                  MB_OK | MB_ICONEXCLAMATION);
                SetGroupCount(i);
                // SetGroupCount turns the automatic on again and recalculates the preview, so the
                // flag is cleared after it and the count is set last.
                m_previewGroupAuto = false;
            }
        } else {
            c = (w - 1) / largest + 1;
        }
    }
    m_previewGroups = c;
}

// Returns false when the count did not divide the groups and was replaced: 8 groups cannot go
// evenly into 3, so with more than one winner per group it becomes 4.
bool CGroupsEditor::CheckPreviewGroupsDivide(bool withMessages)
{
    const int g = GroupCount();
    const int c = m_previewGroups;
    if (!m_setup.takeOver || m_setup.nextPlayMode != PLAY_MODE_GROUPS || g <= 1 || c <= 0 || g % c == 0)
        return true;
    if (withMessages)
        AfxMessageBox(zor::LoadString(IDS_GROUPS_RANKING_TOGETHER) + QStringLiteral("\n\n") +
                          zor::FormatString(IDS_GROUPS_RANKING_CHANGED, g, c),
                      MB_OK | MB_ICONEXCLAMATION);
    m_previewGroups = m_total == g ? 1 : g / 2;
    return false;
}

void CGroupsEditor::checkPreviewRoundCount(bool withMessages)
{
    if (m_setup.nextPlayMode != PLAY_MODE_SWISS)
        return;
    const int m = maxM();
    // A Swiss stage needs at least the rounds of a knockout over the largest field and at most
    // those of a round robin.
    if (m_previewRounds < KoRounds(m)) {
        groupsTell(withMessages, IDS_GROUPS_PREVIEW_ROUNDS_FEW);
        m_previewRounds = KoRounds(m);
    } else if (m_previewRounds > zor::swiss::RoundRobinRounds(m)) {
        groupsTell(withMessages, IDS_GROUPS_PREVIEW_ROUNDS_MANY);
        m_previewRounds = zor::swiss::RoundRobinRounds(m);
    }
}

void CGroupsEditor::SetPreviewGroupCount(int c, bool withMessages)
{
    m_previewGroups = c;
    m_previewGroupAuto = false;
    // The range is checked first, since that may change the count whose division is then tested.
    checkPreviewGroupCount(withMessages);
    CheckPreviewGroupsDivide(withMessages);
}

void CGroupsEditor::SetPreviewRoundCount(int r, bool withMessages)
{
    m_previewRounds = r;
    m_previewRoundAuto = false;
    checkPreviewRoundCount(withMessages);
}

// Switching off keeps the last calculated count as a fixed one; switching on replaces it at once.
void CGroupsEditor::SetPreviewGroupAuto(bool on)
{
    m_previewGroupAuto = on;
    autoPreviewCounts();
}

void CGroupsEditor::SetPreviewRoundAuto(bool on)
{
    m_previewRoundAuto = on;
    autoPreviewCounts();
}

QString CGroupsEditor::PreviewTitle(const QString& title, int c)
{
    const QString from = c == 1 ? QStringLiteral("Zwischenrunde") : QStringLiteral("Endrunde");
    const int at = title.indexOf(from);
    if (at < 0)
        return title;
    // Cuts the title at the word found and drops what follows it: "A Zwischenrunde 2" with one
    // group becomes "A Endrunde". A title without the word is returned unchanged.
    return title.left(at) + (c == 1 ? QStringLiteral("Endrunde") : QStringLiteral("Zwischenrunde"));
}

}  // namespace zor::drawview
