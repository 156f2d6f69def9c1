#pragma once
// The separated draw in groups (CGroupField::ReserveArea): the places of one
// club, district or region spread over the groups in slots of about the same
// number of groups. While an area is placed, its groups are marked on the
// field's positions: the group that got a place is locked, the other groups
// of its slot are reserved; when no empty place is left the markers of the
// fullest groups are released.
//
// The field hands it the positions it marks (the field's own, changed in
// place while ReserveArea runs) and the division they are laid out by.

#include "drawfields/FieldTypes.h"

#include <QList>

class CGroupAreaSpread
{
public:
    // swiss: the places are laid out as a Swiss group field's (CGroupPositions::GetGroupRange).
    CGroupAreaSpread(QList<FieldElem>& positions, const QList<GroupData>& groups, bool swiss)
        : m_positions(positions), m_groups(groups), m_swiss(swiss)
    {}

    // Spacing of the groups that count places are spread over; used: groups used.
    static double GetSpreadStep(int groups, int count, int& used);
    // The group got a place of the area (count places still to go): it is
    // locked and the other groups of its slot reserved; free counts the
    // empty places.
    void LockGroupForArea(int count, int& free, int group, int& used, double& step);
    // Every empty place of the group takes the code (a lock also takes the group's reserved places).
    void FillGroupEmpty(int group, long code, int& free);
    void ReleaseCodeInGroup(int group, long code, int& free);
    // The code leaves the groups holding it most often (of those the smallest).
    void ReleaseCodeInFullestGroups(long code, int& free);

private:
    int groupCount() const { return int(m_groups.size()); }
    void groupRange(int group, int& first, int& end) const;
    int countEmpty() const;

    QList<FieldElem>& m_positions;
    const QList<GroupData>& m_groups;
    const bool m_swiss;
};
