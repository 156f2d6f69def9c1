#pragma once
// The persons of one team as a line-up offers them: "Name, PreName (club)"
// with ID, sex and TTR value, best first (women after men when the play
// system has women's singles positions).

#include <QString>

#include <vector>

class CZorDocument;

namespace zor::lineups {

struct TeamPlayer
{
    long id = 0;
    QString text;  // name and club, as the drop-down shows it
    bool male = true;
    QString ttr;  // empty when the person has none
};

class CTeamPlayers
{
public:
    CTeamPlayers() = default;
    // Reads the team's persons; an unknown team gives an empty list.
    void Load(CZorDocument* doc, long teamID, bool womenLast);
    // For tests and plain data.
    void Set(std::vector<TeamPlayer> players) { m_players = std::move(players); }

    const std::vector<TeamPlayer>& All() const { return m_players; }
    const TeamPlayer* ById(long id) const;
    // The entry whose text equals text, case ignored; null when none.
    const TeamPlayer* ByText(const QString& text) const;
    QString TextOf(long id) const;

private:
    std::vector<TeamPlayer> m_players;
};

}  // namespace zor::lineups
