#pragma once
// One team's line-up as a list shows it: the row layout, the team's
// players and the person ID of each row. The dialogs show it and pass the
// user's edits in; everything the rules decide is here.

#include "games/lineups/LineupLayout.h"
#include "games/lineups/TeamPlayers.h"

#include <QString>

#include <vector>

namespace zor::lineups {

class CLineupSide
{
public:
    CLineupSide() = default;

    void Setup(const CLineupLayout& layout, CTeamPlayers players);
    const CLineupLayout& Layout() const { return m_layout; }
    const CTeamPlayers& Players() const { return m_players; }

    const std::vector<long>& Rows() const { return m_rows; }
    // Takes the IDs of a stored line-up (missing rows empty, extra ignored).
    void SetRows(const std::vector<long>& rows);
    long At(int row) const;
    void Set(int row, long person);
    void Clear(int row);
    bool IsEmpty() const;

    // Shown texts; a person no longer in the team shows an empty name but
    // keeps its ID until the names are read back.
    QString NameOf(int row) const;
    QString TtrOf(int row) const;  // singles rows only
    // Every row's ID from its name (case ignored), 0 when none.
    void ReadNames(const QStringList& names);

    // The players a row's drop-down offers, in list order.
    std::vector<TeamPlayer> Candidates(int row) const;

    enum class NameCheck {
        Accepted,  // empty text, or a player of the team not standing in another row of the section
        Invalid,   // not a player of the team
        Twice,     // the name of another row of the same section
    };
    NameCheck CheckName(int row, const QString& text) const;
    // CheckName with its message; true when accepted.
    bool AcceptName(int row, const QString& text) const;

    // The line-up rules; a duplicate shows its message when showMessage.
    LineupCheck Check(bool noDoubles, bool showMessage) const;
    // Drag and drop within the list; true when something changed.
    bool Drop(int source, int target);
    // Exchanges rows with another side (the labels stay).
    void SwapRows(CLineupSide& other) { m_rows.swap(other.m_rows); }
    void SwapAll(CLineupSide& other);

private:
    CLineupLayout m_layout;
    CTeamPlayers m_players;
    std::vector<long> m_rows;
};

}  // namespace zor::lineups
