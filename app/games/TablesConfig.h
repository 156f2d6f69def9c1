#pragma once
// The tables of a tournament as one range of numbers, the tables a team match
// takes and the automatic table numbering, as the tables dialog sets them.
// Changing the range keeps the rows inside it with their games and blocks,
// deletes only the rows outside it and adds the numbers that are missing; a
// range that would drop a table a game stands at is refused before anything
// is written. The automatic numbering is the user's setting
// "ViewMatches"/"AutoTableMode" and bit 0 of the file's Flags2 word, which is
// written to the configuration record.

#include <QString>

class CZorDoc;

namespace gameopts {

struct TablesValues
{
    int first = 0;  // 0 and 0 when the file has no tables
    int last = 0;
    int tablesPerMatch = 2;  // team tournaments only
    bool autoNumbering = false;
};

class CTablesConfig
{
public:
    explicit CTablesConfig(CZorDoc* doc) : m_pDoc(doc) {}

    bool IsTeam() const;
    TablesValues Read() const;
    // Empty when the range can be taken, else the German message (range, or
    // the occupied tables the range would drop).
    QString Check(const TablesValues& shown) const;
    // Writes what changed, all or nothing, and publishes the hint word it
    // returns; false in ok when the file refused the range (nothing written).
    long Save(const TablesValues& shown, const TablesValues& initial, bool* ok = nullptr);

private:
    CZorDoc* m_pDoc;
};

}  // namespace gameopts
