#pragma once
// The twelve columns of the classes list: index, bit, masks per tournament
// kind, default order and widths, and the show/hide groups.

#include <QList>

namespace classview {

enum Column : int {
    Name = 0,
    Group,
    Stage,
    Single,
    Double,
    Mixed,
    Lower,
    Upper,
    TtrMin,
    TtrMax,
    Age,
    Sex,
    ColumnCount
};

inline constexpr unsigned Bit(int column)
{
    return 1u << column;
}

constexpr unsigned kDateBits = 0xC0;
constexpr unsigned kTtrBits = 0x300;
constexpr unsigned kTypeBits = 0x38;
// Columns whose change the class's competitions follow.
constexpr unsigned kCompetitionFieldBits = 0x7C2;

struct ClassMasks
{
    unsigned all, fixed, standard, important, locked;
};
// mini: a mini championship (no TTR columns).
ClassMasks MasksFor(bool team, bool mini);
QList<int> DefaultOrder(bool team);
QList<int> DefaultWidths();
// The columns that go together with column (its show/hide group).
unsigned GroupBits(int column);

}  // namespace classview
