/*
 * Lays out a line-up as one flat list of rows and holds the rules for filling it. Rows run singles
 * first, then two per double, then two per mixed pair; SectionOf, FirstRow and LastRow translate
 * between row and section. The persons are handed in as a vector of ids, with 0 for an empty row.
 * Check judges a whole line-up, while Candidates, IsTwiceInSection and Drop answer for single
 * rows.
 */
#include "games/lineups/LineupLayout.h"

#include "foundation/vocab/Kinds.h"
#include "stringids/lineups.h"

#include <algorithm>
#include <set>

namespace zor::lineups {

namespace {

long LineupRowAt(const std::vector<long>& rows, int row)
{
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : 0;
}

// Pairs from first row on: both filled for the first required ones; no
// person twice within a pair or across pairs.
LineupCheck CheckLineupPairs(const std::vector<long>& rows, int first, int count, int required, LineupCheck twice)
{
    // Just the required pairs must be complete; later ones may be empty or half filled, but the
    // search for duplicates below covers them too.
    for (int k = 0; k < required; ++k)
        if (LineupRowAt(rows, first + 2 * k) == 0 || LineupRowAt(rows, first + 2 * k + 1) == 0)
            return LineupCheck::Incomplete;
    std::set<long> seen;
    for (int r = first; r < first + 2 * count; ++r) {
        const long id = LineupRowAt(rows, r);
        if (id != 0 && !seen.insert(id).second)
            return twice;
    }
    return LineupCheck::Valid;
}

}  // namespace

CLineupLayout::CLineupLayout(const PlayCounts& counts) : m_counts(counts)
{
    // The order matters, as later limits use values already clamped: doubles and mixed share 5
    // pairs, so 4 doubles and 3 mixed leave 1 mixed. The largest layout is therefore 6 + 2 * 5 =
    // 16 rows.
    m_counts.singles = std::clamp(m_counts.singles, 0, 6);
    m_counts.doubles = std::clamp(m_counts.doubles, 0, 5);
    m_counts.mixed = std::clamp(m_counts.mixed, 0, 5 - m_counts.doubles);
    m_counts.womenSingles = std::clamp(m_counts.womenSingles, 0, m_counts.singles);
    m_counts.womenDoubles = std::clamp(m_counts.womenDoubles, 0, m_counts.doubles);
}

int CLineupLayout::RowCount() const
{
    return m_counts.singles + 2 * (m_counts.doubles + m_counts.mixed);
}

Section CLineupLayout::SectionOf(int row) const
{
    if (row < m_counts.singles)
        return Section::Singles;
    if (row < m_counts.singles + 2 * m_counts.doubles)
        return Section::Doubles;
    return Section::Mixed;
}

int CLineupLayout::FirstRow(Section section) const
{
    switch (section) {
    case Section::Singles: return 0;
    case Section::Doubles: return m_counts.singles;
    default: return m_counts.singles + 2 * m_counts.doubles;
    }
}

int CLineupLayout::LastRow(Section section) const
{
    switch (section) {
    // An empty section ends one row before it starts, so loops from FirstRow to LastRow do not
    // run.
    case Section::Singles: return m_counts.singles - 1;
    case Section::Doubles: return m_counts.singles + 2 * m_counts.doubles - 1;
    default: return RowCount() - 1;
    }
}

int CLineupLayout::KindOf(int row) const
{
    switch (SectionOf(row)) {
    case Section::Singles: return GAME_KIND_SINGLES;
    case Section::Doubles: return GAME_KIND_DOUBLES;
    default: return GAME_KIND_MIXED;
    }
}

int CLineupLayout::NumberOf(int row) const
{
    const Section section = SectionOf(row);
    if (section == Section::Singles)
        return row + 1;
    return (row - FirstRow(section)) / 2 + 1;
}

CLineupLayout::CandidateRule CLineupLayout::Candidates(int row) const
{
    const int s = m_counts.singles;
    const int d = m_counts.doubles;
    const int ws = m_counts.womenSingles;
    CandidateRule rule;
    switch (SectionOf(row)) {
    case Section::Singles:
        rule = {0, s - 1, SexRule::Any};
        if (ws > 0) {
            if (row < s - ws)
                rule = {0, s - ws - 1, SexRule::MenOnly};
            else
                rule = {s - ws, s - 1, SexRule::WomenOnly};
        }
        break;
    case Section::Doubles:
        rule = {s, s + 2 * d - 1, SexRule::Any};
        // The women's singles count decides whether doubles are split.
        if (ws > 0) {
            // First row of the women's doubles: 4 singles and 3 doubles, 1 of them for women, give
            // 4 + 2 * 2 = 8, so rows 4 to 7 are for men and rows 8 and 9 for women.
            const int w = s + 2 * (d - m_counts.womenDoubles);
            if (row >= w)
                rule = {w, s + 2 * d - 1, SexRule::WomenOnly};
            else
                rule = {s, w - 1, SexRule::MenOnly};
        }
        break;
    case Section::Mixed:
        // Doubles take an even number of rows, so counting from s gives the same parity as
        // counting from the first mixed row: the man stands first in a pair, the woman second.
        rule = {s + 2 * d, RowCount() - 1, ((row - s) % 2 == 0) ? SexRule::MenOnly : SexRule::WomenOnly};
        break;
    }
    return rule;
}

// The number of leading singles rows that must be filled: 3 singles need 2, 4 need 3, 5 need 3 and
// 6 need 4, while 2 singles need both.
int CLineupLayout::RequiredSingles() const
{
    const int s = m_counts.singles;
    if (s == 2)
        return 2;
    if (s <= 4)
        return std::max(0, s - 1);
    return s - 2;
}

int CLineupLayout::RequiredDoubles() const
{
    const int d = m_counts.doubles;
    // With 4 or more singles the last double may stay open.
    return m_counts.singles > 3 ? std::max(0, d - 1) : d;
}

// The first failure in the order singles, doubles, mixed decides the result. Duplicates count
// within one section, so a person may stand in the singles and in a double.
LineupCheck CLineupLayout::Check(const std::vector<long>& rows, bool noDoubles) const
{
    for (int r = 0; r < RequiredSingles(); ++r)
        if (LineupRowAt(rows, r) == 0)
            return LineupCheck::Incomplete;
    std::set<long> singles;
    for (int r = 0; r < m_counts.singles; ++r) {
        const long id = LineupRowAt(rows, r);
        if (id != 0 && !singles.insert(id).second)
            return LineupCheck::SinglesTwice;
    }
    if (noDoubles)
        return LineupCheck::Valid;
    const LineupCheck doubles = CheckLineupPairs(rows, FirstRow(Section::Doubles), m_counts.doubles, RequiredDoubles(),
                                                 LineupCheck::DoublesTwice);
    if (doubles != LineupCheck::Valid)
        return doubles;
    return CheckLineupPairs(rows, FirstRow(Section::Mixed), m_counts.mixed, m_counts.mixed, LineupCheck::MixedTwice);
}

bool CLineupLayout::IsTwiceInSection(const std::vector<long>& rows, int row, long person) const
{
    if (person == 0 || !IsRow(row))
        return false;
    const Section section = SectionOf(row);
    for (int r = FirstRow(section); r <= LastRow(section); ++r)
        if (r != row && LineupRowAt(rows, r) == person)
            return true;
    return false;
}

DropAction CLineupLayout::Drop(const std::vector<long>& rows, int source, int target) const
{
    if (!IsRow(source) || !IsRow(target) || source == target || LineupRowAt(rows, source) == 0)
        return DropAction::None;
    // Within a section the two rows swap, even when the target is empty; across sections the
    // person is copied, and just into an empty row of a section that does not hold them yet.
    if (SectionOf(source) == SectionOf(target))
        return DropAction::Exchange;
    if (LineupRowAt(rows, target) != 0)
        return DropAction::None;
    const Section section = SectionOf(target);
    for (int r = FirstRow(section); r <= LastRow(section); ++r)
        if (LineupRowAt(rows, r) == LineupRowAt(rows, source))
            return DropAction::None;
    return DropAction::Copy;
}

// Valid and Incomplete both give 0, so 0 alone does not tell that a line-up is complete.
unsigned MessageOf(LineupCheck check)
{
    switch (check) {
    case LineupCheck::SinglesTwice: return IDS_LINEUP_SINGLES_TWICE;
    case LineupCheck::DoublesTwice: return IDS_LINEUP_DOUBLES_TWICE;
    case LineupCheck::MixedTwice: return IDS_LINEUP_MIXED_TWICE;
    default: return 0;
    }
}

unsigned TwiceMessageOf(Section section)
{
    switch (section) {
    case Section::Singles: return IDS_LINEUP_SINGLES_TWICE;
    case Section::Doubles: return IDS_LINEUP_DOUBLES_TWICE;
    default: return IDS_LINEUP_MIXED_TWICE;
    }
}

}  // namespace zor::lineups
