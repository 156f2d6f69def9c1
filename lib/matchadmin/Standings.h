#pragma once
// Standings of one sub-competition computed in memory: the sums of every
// entry, Buchholz numbers, the rank order with its ties and their
// tie-breaks. The match administration reads the entries and game rows once,
// runs this and writes back only the rows that changed; nothing here touches
// the database, so the rules are tested and measured on plain data.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zor::standings {

// Standings fields of a competition entry (plus TTRValue, read only).
enum Field {
    Rank,
    GamesWon,
    GamesLost,
    SetsWon,
    SetsLost,
    BallsWon,
    BallsLost,
    TeamBallsWon,
    TeamBallsLost,
    RankCode,
    FineRankCode,
    CompareFlags,
    DirGamesWon,
    DirGamesLost,
    DirSetsWon,
    DirSetsLost,
    DirBallsWon,
    DirBallsLost,
    DirTeamBallsWon,
    DirTeamBallsLost,
    RandomCode,
    TTRValue,
    FieldCount
};

using Value = std::optional<int>;

struct Entry
{
    long id = 0;
    std::array<Value, FieldCount> f{};
    Value& operator[](Field field) { return f[field]; }
    const Value& operator[](Field field) const { return f[field]; }
};

constexpr int kSetCount = 7;

// A game row as stored; empty sides are 0. Copies kept only for the
// federation export are not handed in.
struct Game
{
    long id = 0;
    long ref1 = 0;
    long ref2 = 0;
    int round = 0;
    Value won;
    Value lost;
    std::array<Value, kSetCount> setWon{};
    std::array<Value, kSetCount> setLost{};
    int setsWon = 0;
    int setsLost = 0;
    int setPtsWon = 0;
    int setPtsLost = 0;
    bool Decided() const { return won && lost; }
};

// Sums of one entry over a set of games.
struct Sums
{
    int won = 0;
    int lost = 0;
    int setsWon = 0;
    int setsLost = 0;
    int ballsWon = 0;
    int ballsLost = 0;
    int teamBallsWon = 0;
    int teamBallsLost = 0;
};

struct Context
{
    bool team = false;
    int mode = 0;                 // play mode of the competition
    int swissRules = 0;           // the document's Swiss rules
    bool finished = false;        // the sub-competition is finished
    int roundLimit = 0;           // only rounds below it count (0: all)
    bool mainRoundsOnly = false;  // elimination stages sum their main rounds
    // A game without an opponent counts as won (a Swiss bye); an elimination
    // record counts only games played against somebody.
    bool byesWon = true;
    std::function<int()> draw;  // random codes 0 to 32767
};

class CStandings
{
public:
    // entries and games of one sub-competition, both in ID order.
    CStandings(std::vector<Entry> entries, std::vector<Game> games, Context context);

    // Whether the game counts for the sums: decided, main rounds only in
    // elimination modes, below the round limit.
    bool CountsForSums(const Game& game) const;
    // Sums of the entry over the games that count, seen from its side.
    Sums SumsOf(long entry) const;
    // Stores the sums of one entry (and empties its rank fields); false when
    // the entry is not in the sub-competition.
    bool StoreSums(long entry);
    // Buchholz and (by the rules) fine Buchholz numbers of every entry; false
    // when a game names an opponent who is no entry of the sub-competition.
    bool CalcBuchholz();
    // Rank order of a group or Swiss stage with its tie-breaks; false when a
    // tie could not be broken (its members then share the first rank).
    bool CalcSequence();
    // Sums, Buchholz numbers and rank order of every entry; false when a
    // tie-break failed or a Buchholz number is incomplete.
    bool CalcAll();

    // Direct comparison of a finished group's tie group (members in their
    // present order); ranks from rank on. False, nothing written, when a
    // member is missing or two members never met.
    bool CalcSpecialSequence(const std::vector<long>& members, int rank);
    // Swiss cascade of a tie group by the rules. False, nothing written, when
    // a member is missing.
    bool CalcDirComparison(const std::vector<long>& members, int rank, int rules);
    // Every member gets the first rank; the tie-break fields are emptied.
    void IgnoreSpecialSequence(const std::vector<long>& members, int rank);

    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::vector<Game>& Games() const { return m_games; }
    Entry* Find(long id);

    // Keeps the entries as read, for a caller that stores the result in the
    // transaction it read them in: what is stored is then known without
    // reading every entry again. Null unless kept.
    void KeepAsRead()
    {
        m_asRead = m_entries;
        m_keptAsRead = true;
    }
    const std::vector<Entry>* AsRead() const { return m_keptAsRead ? &m_asRead : nullptr; }

private:
    struct Member;
    struct DirCascade;  // the steps of CalcDirComparison
    // Balls of a game from side 1: set points up to the first set without
    // both scores (individual) or sets (team); team balls from set points.
    void BallsOf(const Game& game, int& own, int& other, int& teamOwn, int& teamOther) const;
    const Game* GameBetween(long a, long b) const;
    // The games naming the entry on either side, in ID order.
    const std::vector<int>& GamesOf(long entry) const;
    // The maps a recalculation looks up instead of walking every game.
    void BuildIndex();
    // Draws a code for every member without one, then redraws the later
    // member of each equal pair until the codes are unique.
    void EnsureUniqueCodes(std::vector<Member>& members) const;
    bool CalcGroupSequence();
    bool CalcSwissSequence();
    // Overall sums of an entry over all its games (sets or team games).
    void OverallBalls(long entry, int& won, int& lost, bool teamBalls) const;

    std::vector<Entry> m_entries;
    std::vector<Game> m_games;
    Context m_ctx;
    std::unordered_map<long, size_t> m_entryAt;            // ID -> first entry with it
    std::unordered_map<long, std::vector<int>> m_gamesOf;  // side -> its games
    std::unordered_map<std::uint64_t, int> m_firstGame;    // (ref1, ref2) -> first such game
    std::vector<Entry> m_asRead;
    bool m_keptAsRead = false;
};

}  // namespace zor::standings
