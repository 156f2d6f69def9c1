#pragma once
// The seeding list of a competition: the SetPosition column of its entrant
// rows, 1..n for the seeded entrants and null for the others. CSeedingList
// reads, checks, proposes and stores it; the rules that decide how many are
// seeded and in which order an automatic list is made are plain functions.

#include "drawview/DrawCommands.h"

#include <QList>
#include <QString>

class CZorDoc;

namespace zor::drawview {

// What decides the number of seeded entrants of a loaded stage.
struct SeedCountInputs
{
    FieldClass field = FieldClass::Ko;
    bool followUp = false;
    int participants = 0;    // p
    int positions = 0;       // s
    int groups = 0;          // g of a group field
    QList<int> groupSizes;   // Swiss in groups: each group's size
    bool byRanking = false;  // Swiss rule 0x8000: every entrant is seeded
    // Follow-up stages that are not Swiss: the previous-group rank of each
    // present entrant in ascending order (0 for the directly qualified).
    QList<int> prevRanks;
};

int SeedCountFor(const SeedCountInputs& in);

// The order of an automatic list: the extra filter and the sort of the
// entrant rows; empty sort when no list can be made.
struct ListOrder
{
    QString filter;
    QString sort;
    bool IsNone() const { return sort.isEmpty(); }
};

ListOrder AutomaticListOrder(bool followUp, bool groupField, int seedingMode, bool regardTTR);

class CSeedingList
{
public:
    CSeedingList(CZorDoc* doc, long compID);

    // The number of seeded entrants when the present entrants' positions run
    // 1..n; 0 for a list with a gap or a repeat (a seeded entrant went absent)
    // or none. Reads only: the caller clears a list that is not valid.
    int Check() const;
    // Every SetPosition of the competition becomes null.
    void Reset();
    // Nulls the list, then numbers the first count rows of the order 1..n;
    // false (nothing written) when the order makes no list.
    bool CreateAutomatic(int count, const ListOrder& order);
    // Stores the IDs as positions 1..n (0 entries are skipped) and nulls every
    // other position, writing only the positions that change. Every ID must be
    // a present entrant of the competition, once, checked in the same
    // transaction: otherwise false and nothing is written.
    bool Store(const QList<long>& ids);
    // Entrants of the competition that carry a SetPosition.
    int CountWithPosition() const;
    // The present entrants' IDs in seeding order.
    QList<long> SeededIDs() const;
    // The previous-group ranks of the present entrants, ascending (null = 0).
    QList<int> PrevRanks() const;
    // Writes Qualified for the given entrant rows; one transaction.
    void WriteQualified(const QList<long>& ticked, const QList<long>& unticked);

private:
    void nullAll();
    CZorDoc* m_pDoc;
    long m_compID;
};

}  // namespace zor::drawview
