#pragma once
// The rows a match import writes per match line of the file: the game (or
// team match), found by its entries and flags, added or written over; each
// side's entry seated in the line's group (present, its persons present),
// through statements prepared once per table and reused for every line (the
// connection's statement cache), inside the import's transaction. A record
// set opened per line read its plan, bound every field and read the row
// again before writing it.

#include <QString>

class COleDateTime;
class CZorDocument;

namespace zor::dao {
class Statement;
}

class CMatchRowWriter
{
public:
    struct Row
    {
        long sub = 0;
        long a = 0;  // entries; 0: none
        long b = 0;
        int round = 0;
        int nr = 0;  // 0 or less: none
        int won = 0;
        int lost = 0;
        int sets[7][2] = {};                  // a set of 0:0 is none
        const COleDateTime* start = nullptr;  // null: none
        bool onlyForTourney = false;
        bool takenOver = false;
        bool byRound = false;  // a double elimination meets twice: found by the round too
    };

    explicit CMatchRowWriter(CZorDocument* doc);

    // The ID of the match written: the one of the same entries and flags, else a new one.
    long Write(const Row& row);
    // A player's entry (individual tournaments) made present in sub unless it is present in a group
    // already, its persons present; false when there is no such entry.
    bool SeatEntry(long entry, long sub);

private:
    long find(const Row& row);
    // The next key of this computer's block, as CZorSet::GetNextKeyID gives it.
    long nextKey();
    void bindValues(zor::dao::Statement& s, const Row& row, int first) const;

    CZorDocument* m_doc;
    QString m_table;
};
