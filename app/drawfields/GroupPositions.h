#pragma once
// The positions of a group stage in memory: the groups one after the other,
// group 1 first, positions numbered from 1 within each group; in Swiss groups
// an odd group has one position more (the one who sits out). Pure helpers the
// group field uses to lay out, address and re-divide its positions.

#include "drawfields/FieldTypes.h"

#include <QList>
#include <QString>

class CGroupPositions
{
public:
    // Positions of a group of the given size.
    static int PositionCount(int size, bool swiss) { return size + (swiss && size % 2 == 1 ? 1 : 0); }
    // One empty record per place of every group.
    static QList<FieldElem> Layout(const QList<GroupData>& groups, bool swiss);
    // Array index of the first position of group k (1-based) and one past its
    // last; both unchanged when k is outside the groups.
    static void GetGroupRange(const QList<GroupData>& groups, bool swiss, int k, int& first, int& end);

    struct Unplaced
    {
        int group = 0;
        int position = 0;
        long participant = 0;
    };
    // Moves the entrants of the old positions into positions laid out for a
    // changed division. prevGrpSize(g): the size group g had when its games
    // were written (0: none). A group that grew by one from an even size
    // shifts its entrants one place down; one that lost its last place closes
    // the gap at its first empty place. Entrants that find no place in their
    // group are returned (nobody is dropped silently).
    static QList<Unplaced> ApplyGroupDivision(const QList<FieldElem>& oldPositions, const QList<GroupData>& oldGroups,
                                              const QList<int>& prevGrpSizes, QList<FieldElem>& positions);

    // "Gruppe %d" / the stage name: the common name, with " (Vorrunde)" from two groups on.
    static QString GroupName(int group);
    static QString StageName(const QString& commonName, int groupCount);
    static QString StageText(int groupCount);
};
