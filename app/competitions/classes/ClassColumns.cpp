/*
 * Provides the column masks, order and widths of the classes list, which depend in part on whether
 * the tournament is a team or a mini one.
 */
#include "competitions/classes/ClassColumns.h"

namespace classview {

ClassMasks MasksFor(bool team, bool mini)
{
    ClassMasks m = team ? ClassMasks{0xFC3, 0x001, 0x3C3, 0x003, 0} : ClassMasks{0xFFF, 0x039, 0x3FB, 0x03B, 0};
    // For a mini tournament the TTR bits leave the three other masks and appear only in locked.
    if (mini) {
        m.standard &= ~kTtrBits;
        m.important &= ~kTtrBits;
        m.all &= ~kTtrBits;
        m.locked = kTtrBits;
    }
    return m;
}

QList<int> DefaultOrder(bool team)
{
    if (team)
        return {Name, Group, Age, Sex, Lower, Upper, TtrMin, TtrMax};
    return {Name, Group, Age, Stage, Sex, Single, Double, Mixed, Lower, Upper, TtrMin, TtrMax};
}

QList<int> DefaultWidths()
{
    return {150, 100, 50, 60, 60, 60, 80, 80, 75, 75, 50, 80};
}

unsigned GroupBits(int column)
{
    // Columns that belong together return the same mask: Lower and Upper both give kDateBits.
    switch (column) {
    case Lower:
    case Upper: return kDateBits;
    case TtrMin:
    case TtrMax: return kTtrBits;
    case Single:
    case Double:
    case Mixed: return kTypeBits;
    default: return Bit(column);
    }
}

}  // namespace classview
