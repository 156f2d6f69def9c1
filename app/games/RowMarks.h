#pragma once
// The state colours of game rows: with "ViewMatches"/"MarkNotCallable" on, a
// callable-list row of a game that cannot be called now has
// "ColorNotCallable" behind every cell; with "MarkNotValued" on, a
// finished-list row of a game that counts only for the tournament has
// "ColorNotValued" behind every cell but the first; a finished game whose
// result was taken over, or of round 0, has grey text in every cell but the
// first. Same-club cells keep their own colour (the view decides).

#include "games/GameColumns.h"

#include <QSet>

#include <cstdint>

namespace gamelist {

struct GameRow;

class CRowMarks
{
public:
    // Reads the options.
    void Reload();
    // A row written (callable: as the list decided it).
    void Note(ListKind kind, const GameRow& game, bool callable);
    void Clear();

    // The background of a shown position of the game's row; 0 (no colour) or RGB with red in the lowest byte.
    bool Background(long gameID, int position, std::uint32_t* colour) const;
    // Grey text at the shown position.
    bool Grey(long gameID, int position) const { return position > 0 && m_grey.contains(gameID); }

    static constexpr std::uint32_t kGreyText = 0x808080;

private:
    bool m_markNotCallable = true;
    std::uint32_t m_notCallable = 0x8080FF;
    bool m_markNotValued = true;
    std::uint32_t m_notValued = 0x8080FF;
    QSet<long> m_notCallableRows;
    QSet<long> m_notValuedRows;
    QSet<long> m_grey;
};

}  // namespace gamelist
