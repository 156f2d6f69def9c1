#pragma once
// The rows of a line-up list and the rules a line-up must meet, without a
// database or widgets. Rows 0..s-1 are the singles positions; each double
// and then each mixed pair takes two consecutive rows. Within singles and
// doubles the men's positions come first, the women's last. A row holds a
// person ID, 0 when empty.

#include <vector>

namespace zor::lineups {

// Counts of a team play system as the line-up needs them.
struct PlayCounts
{
    int code = 0;
    int games = 5;
    int singles = 2;
    int doubles = 1;
    int mixed = 0;
    int womenSingles = 0;
    int womenDoubles = 0;
};

enum class Section {
    Singles,
    Doubles,
    Mixed,
};

// Which persons a row's drop-down offers.
enum class SexRule {
    Any,
    MenOnly,
    WomenOnly,
};

// Result of the line-up rules, in the order they are checked.
enum class LineupCheck {
    Valid,
    Incomplete,    // a required position is empty (no message)
    SinglesTwice,  // "In der Einzelaufstellung ..."
    DoublesTwice,
    MixedTwice,
};

// What dropping a dragged row onto another row does.
enum class DropAction {
    None,
    Exchange,  // same section: the two rows swap their players
    Copy,      // other section, empty target: the target takes the player
};

class CLineupLayout
{
public:
    CLineupLayout() = default;
    explicit CLineupLayout(const PlayCounts& counts);

    const PlayCounts& Counts() const { return m_counts; }
    int RowCount() const;
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    Section SectionOf(int row) const;
    // First and last row of a section (last < first when it has none).
    int FirstRow(Section section) const;
    int LastRow(Section section) const;
    // GAME_KIND_* of the row and its 1-based number within that kind: the
    // singles position, the double or the mixed pair.
    int KindOf(int row) const;
    int NumberOf(int row) const;

    // The rows whose names a row's drop-down leaves out, and whom it offers.
    struct CandidateRule
    {
        int first = 0;
        int last = -1;
        SexRule sex = SexRule::Any;
    };
    CandidateRule Candidates(int row) const;

    // Singles positions that must hold a player: 2 of 2, s-1 of up to 4, s-2 of more.
    int RequiredSingles() const;
    // Doubles that must be complete: all, or one less with more than 3 singles players.
    int RequiredDoubles() const;

    // The rules in their order; with noDoubles only the singles count.
    LineupCheck Check(const std::vector<long>& rows, bool noDoubles) const;
    // Whether the row's person stands in another row of the row's section.
    bool IsTwiceInSection(const std::vector<long>& rows, int row, long person) const;
    DropAction Drop(const std::vector<long>& rows, int source, int target) const;

private:
    PlayCounts m_counts;
};

// The message id of a failed check; 0 for Valid and Incomplete.
unsigned MessageOf(LineupCheck check);
// The duplicate message of a section.
unsigned TwiceMessageOf(Section section);

}  // namespace zor::lineups
