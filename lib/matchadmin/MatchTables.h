#pragma once
// Tables and busy players: which tables are free, a random choice among
// them, the release of a match's tables with its players' busy counters, and
// the check that a player entered twice is not busy under another entry.
// Part of CMatchesAdmin (Tables()).

#include "matchadmin/MatchesAdminPart.h"

#include <vector>

class CDaoDatabase;
class CMatchesSet;
class CZorDocument;

class CMatchTables : public CMatchesAdminPart
{
public:
    CMatchTables(CMatchesAdmin& admin, CZorDocument* pDoc) : CMatchesAdminPart(admin, pDoc) {}

    // The lowest free (no match, not blocked) table number above after; 0 when none.
    int GetNextFreeTable(int after = 0);
    // A random free table from zor::Rand, chosen among every step-th free
    // table so that a match on step tables finds its second one next to it;
    // the free table after the chosen one through next (0 when none). 0 when
    // no table is free.
    int GetRandomFreeTable(int step, int* next = nullptr);
    // The table exists and holds no match (blocking not considered).
    bool IsTableFree(int table);
    // The table exists and is blocked.
    bool IsTableBlocked(int table);
    // Frees both tables of the match (a table holding another match by now is
    // left alone), empties the match's table fields and lowers the busy
    // counters of its players; all in one transaction. Nothing when the match
    // is not found.
    void DeallocateTables(long firstTable, long secondTable, long match);
    // The same on the caller's current row of the match, which is edited in
    // place, so the caller can go on editing that row.
    void DeallocateTables(long firstTable, long secondTable, long match, CMatchesSet& row);
    // 1 when no other entry of a player of the match (same name, first name
    // and club) is busy; 0 when one is.
    int CheckMultiStartNotActive(CMatchesSet* match);
    int CheckMultiStartNotActive(long matchID);

    // The persons (or teams) of both sides of a game: PartID1 and PartID2 of
    // its entries; a side without entry adds nothing.
    static std::vector<long> PersonsOfSides(CZorDocument* doc, CDaoDatabase* db, long ref1, long ref2);
};
