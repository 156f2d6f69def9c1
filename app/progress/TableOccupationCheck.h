#pragma once
// Whether the table marks and the busy counters differ from what the
// reallocation (CMatchesAdminEx::ReallocateAllTables) would make of the games
// at tables; reads only. Finding the games at tables means a scan of every
// game (the file has no index on the table columns), so a caller that has
// just read exactly those games (the current list without a filter) hands
// them over, kept with the key taken before its read: while the file is
// as it was then, they stand for the scan.

#include "dao/KeptRead.h"

#include <vector>

class CMatchesExSet;
class CZorDocument;

namespace zor::progress {

// A game with a table, as a read of the games gave it.
struct GameAtTable
{
    long id = 0;
    long table1 = 0, table2 = 0;  // 0 for none
    long ref1 = 0, ref2 = 0;      // the entries of its sides, 0 for none
};

// Every game with a table, in any order, as one read gave them: a read kept
// with the key taken before it.
class GamesAtTables
{
public:
    // The rows of an open set that holds every game with a table and no other (the current list's set without
    // a filter of its own), read under before; the set is left at its first row.
    GamesAtTables(CMatchesExSet& set, const zor::dao::ReadKey& before);
    static GamesAtTables Of(CMatchesExSet& set, const zor::dao::ReadKey& before) { return {set, before}; }
    GamesAtTables(const GamesAtTables&) = delete;
    GamesAtTables& operator=(const GamesAtTables&) = delete;

    // Read from the file as it is on conn now, with the inputs they were read with.
    bool Current(const zor::dao::Connection& conn) const;

    std::vector<GameAtTable> games;

private:
    zor::dao::KeptRead m_read;
};

class CTableOccupationCheck
{
public:
    explicit CTableOccupationCheck(CZorDocument* doc) : m_doc(doc) {}

    // Reads the games at tables itself.
    bool Stale() const;
    // From games read before, when the file has not changed since and they
    // decide alone; else as Stale(). used (when given) tells which it was.
    bool Stale(const GamesAtTables& read, bool* used = nullptr) const;

private:
    CZorDocument* m_doc;
};

}  // namespace zor::progress
