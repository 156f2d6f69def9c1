#pragma once
// Reads the groups of a round-robin stage into the sheet tables: one row per
// entry, one cell per pair of positions of a group. Cells are found by the
// entries' stored positions and groups by their place in the loaded order,
// so a withdrawn entry or a missing group number never shifts results into
// other cells; what cannot be placed is listed in m_Unplaced.

#include "drawsheets/MatchPlanLoader.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

namespace zor::drawsheets {

class CGroupGameIndex;
class CSheetTexts;

class CGroupSheetLoader
{
public:
    explicit CGroupSheetLoader(CMatchPlanLoader& loader) : m_loader(loader), m_d(loader.Facts()) {}

    // subCompID 0 loads every group of the competition; false when groupCnt <= 0.
    bool LoadGroupPlan(long compID, long subCompID, int groupCnt);

    // Slots of group index g with s rows per group; positions 1-based.
    static int RowSlot(int s, int g, int k) { return s * g + k; }
    static int CellSlot(int s, int g, int a, int b) { return s * (s * g + (a - 1)) + (b - 1); }

private:
    struct Group
    {
        long id = 0;
        int number = 0;
        int size = 0;
    };
    // The rows of every group's entries; per group its entries by position.
    // storedNames: each entry read with its stored name (for the lists below the groups).
    QList<QMap<int, long>> loadEntries(const QList<Group>& groups, int s, CSheetTexts& texts,
                                       QHash<long, QString>& storedNames);
    // The cells of group index g from the games of its pairs.
    void loadCells(long subCompID, const QMap<int, long>& byPosition, int g, int s, const CGroupGameIndex& index);

    CMatchPlanLoader& m_loader;
    SheetFacts& m_d;
};

}  // namespace zor::drawsheets
