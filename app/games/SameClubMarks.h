#pragma once
// The colour of club-internal games in the game lists: with
// "ViewMatches"/"MarkSameClubs" on, a game whose two sides belong to the same
// club shows "ColorSameClubs" behind both sides and the separator. In
// individual tournaments the names' club parts (from the first "(") are
// compared, in team tournaments the clubs of the two teams: the game lists
// compare "club/second club" always, the time plan "club" for a team of one
// club (no second club, or the first again) and "club/second club" else.

#include "games/GameColumns.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>

class CZorDoc;

namespace gamelist {

class CSameClubMarks
{
public:
    enum class TeamKeys {
        BothClubs,        // "club/second club", an empty second club as 0
        OneClubWhenSame,  // "club" when the second is empty or the same
    };
    // Reads the options and, in team tournaments, the clubs of every team entry.
    void Reload(CZorDoc* doc, bool team, TeamKeys keys = TeamKeys::BothClubs);
    // Records a game as the list fills (entries: RefID1, RefID2).
    void Note(long gameID, const QString& name1, const QString& name2, long entry1, long entry2);
    void Clear() { m_marked.clear(); }

    bool Enabled() const { return m_enabled; }
    std::uint32_t Colour() const { return m_colour; }  // red in the lowest byte
    bool Marked(long gameID) const { return m_enabled && m_marked.contains(gameID); }
    // Whether a marked game's cell of this logical column is coloured.
    static bool ColouredColumn(int column)
    {
        return column == ColSide1 || column == ColSeparator || column == ColSide2;
    }

    // The club key of a team entry ("" when unknown).
    QString TeamKey(long entry) const { return m_teamKeys.value(entry); }
    static QString TeamClubKey(long club, long secondClub, TeamKeys keys = TeamKeys::BothClubs);

private:
    bool m_enabled = true;
    bool m_team = false;
    std::uint32_t m_colour = 0xFFFF;
    QHash<long, QString> m_teamKeys;
    QSet<long> m_marked;
};

}  // namespace gamelist
