/*
 * Computes the table of a group or Swiss stage from entries and games held in memory. CalcAll adds
 * up the games of the entries, then for Swiss the Buchholz numbers, and ranks last, because
 * ranking reads the sums stored before. One walk over the sorted entries serves both modes and
 * hands each run of tied neighbours to a closing step, a direct comparison for groups or a cascade
 * of criteria for Swiss. Places, comparison totals, flags and drawn codes all go back into the
 * same entries.
 */
#include "matchadmin/Standings.h"

#include "foundation/vocab/Kinds.h"
#include "runtime/Random.h"

#include <algorithm>
#include <utility>

namespace zor::standings {

namespace {

// Makes an empty value a 0; where empty and 0 must be told apart, as in sorting, the Compare
// functions take the values themselves.
int Val(const Value& value)
{
    return value.value_or(0);
}

// A difference of two fields, empty when either is (as the SQL sort sees it).
Value Diff(const Entry& e, Field won, Field lost)
{
    if (!e[won] || !e[lost])
        return std::nullopt;
    return *e[won] - *e[lost];
}

// Descending order with empty values last; 0 when equal.
int CompareDesc(const Value& a, const Value& b)
{
    // Two empty values are equal, so the next criterion decides between them.
    if (a == b)
        return 0;
    if (!a)
        return 1;
    if (!b)
        return -1;
    return *a > *b ? -1 : 1;
}

// The mirror of CompareDesc: an empty value is the smallest and comes first. CalcBuchholz relies
// on this, as an entry without points is then the lowest of the stage.
int CompareAsc(const Value& a, const Value& b)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    return *a < *b ? -1 : 1;
}

void Reset(Entry& e, std::initializer_list<Field> fields)
{
    for (Field field : fields)
        e[field].reset();
}

// How an entry compares with the one placed before it.
struct RankTie
{
    bool tied = false;
    int flags = 0;  // the entry's CompareFlags
};

// Sorts the entries by less and gives them places in that order. An entry that
// compare(entry, previous) finds tied joins the previous one's group, which
// closeGroup(members, rank) settles; apart(previous, flags) runs where an entry
// takes a new place after one outside any group, and the new place loses the
// reset fields. Entries without a game get no place.
template <class Less, class Compare, class Apart, class CloseGroup>
void RankInOrder(std::vector<Entry>& entries, Less less, Compare compare, Apart apart, CloseGroup closeGroup,
                 std::initializer_list<Field> reset)
{
    // Pointers are sorted, not the entries, so the positions kept in m_entryAt stay right.
    std::vector<Entry*> order;
    for (Entry& e : entries)
        order.push_back(&e);
    // Stable, so tied entries reach closeGroup in their stored order, on which drawn codes can
    // depend.
    std::stable_sort(order.begin(), order.end(), less);

    int n = 0;
    Entry* prev = nullptr;
    std::vector<long> group;
    int groupRank = 0;
    for (Entry* e : order) {
        // Such an entry changes neither n nor prev, so it takes no place and does not split a tie
        // group.
        if (!(*e)[GamesWon] && !(*e)[GamesLost]) {
            (*e)[Rank].reset();
            continue;
        }
        // Tied entries are counted too: with places 1 and 2 given and a third entry tied with the
        // second, the next one gets place 4.
        ++n;
        // The first entry has nothing before it and counts as not tied, with flags 0.
        const RankTie tie = prev ? compare(*e, *prev) : RankTie{};
        if (tie.tied) {
            // A group begins with its second member; the first already has its place, and that
            // becomes the place of the group.
            if (group.empty()) {
                group.push_back(prev->id);
                groupRank = Val((*prev)[Rank]);
            }
            group.push_back(e->id);
            (*e)[CompareFlags] = tie.flags;
            prev = e;
            continue;
        }
        // The group is known to be complete only when an entry outside it turns up, so it is
        // settled here, before the new place is given.
        if (!group.empty()) {
            closeGroup(group, groupRank);
            group.clear();
        } else if (prev) {
            apart(*prev, tie.flags);
        }
        (*e)[Rank] = n;
        (*e)[CompareFlags] = tie.flags;
        // Values of an earlier calculation must not stay on an entry that now stands alone.
        Reset(*e, reset);
        prev = e;
    }
    // No entry follows to close the last group, so it is settled here; a last entry outside any
    // group loses its old code.
    if (!group.empty())
        closeGroup(group, groupRank);
    else if (prev)
        (*prev)[RandomCode].reset();
}

// A group comparison that goes down to the draw thus stores 4 + 4 = 8.
constexpr int kGroupFlagsBase = 4;  // CompareFlags of a direct comparison: 4 + level
constexpr int kGroupRandomLevel = 4;
// The numbers follow the order of the criteria, and StoreOverall tests them with >=. A new
// criterion has to be numbered at its place in the cascade.
constexpr int kSwissDirectLevel = 3;
constexpr int kSwissSetsLevel = 4;
constexpr int kSwissSetsWonLevel = 5;
constexpr int kSwissBallsLevel = 6;
constexpr int kSwissBallsWonLevel = 7;
constexpr int kSwissTeamBallsLevel = 8;
constexpr int kSwissTeamBallsWonLevel = 9;
constexpr int kSwissTtrLevel = 10;
constexpr int kSwissRandomLevel = 11;
constexpr int kBallsPerSetWithoutScores = 11;

// The order of the pair matters: (3, 7) and (7, 3) give different keys. The cast to 32 bits keeps
// a negative second id from filling the upper half.
std::uint64_t PairKey(long ref1, long ref2)
{
    return (std::uint64_t(std::uint32_t(ref1)) << 32) | std::uint32_t(ref2);
}

// GamesOf returns a reference, so an entry without games needs an object that outlives the call.
const std::vector<int> kNoGames;

}  // namespace

// Working record of one tied entry. The first block of counts covers the games among the tied
// members only, and nothing reaches the entry before the order is settled.
struct CStandings::Member
{
    long id = 0;
    Entry* e = nullptr;
    int diff = 0;
    int pointsWon = 0;
    int pointsLost = 0;
    int gamesWon = 0;
    int gamesLost = 0;
    int ballsWon = 0;
    int ballsLost = 0;
    int teamBallsWon = 0;
    int teamBallsLost = 0;
    // Direct games that counted; CheckValid compares this number across the group.
    int counted = 0;
    // The deepest criterion the member needed; the stored compare fields are derived from it.
    int level = 0;
    // The draw's code, taken over from the entry if it has one, so an earlier draw is not
    // repeated.
    Value code;
    // Overall totals of the Swiss cascade.
    int setsWon = 0;
    int setsLost = 0;
    int allBallsWon = 0;
    int allBallsLost = 0;
    int allTeamBallsWon = 0;
    int allTeamBallsLost = 0;
    int ttr = 0;

    // Never lowers the level, so a later comparison decided early does not hide a deeper one.
    void Raise(int to) { level = std::max(level, to); }
};

// Without a draw function of the caller the global random source is used. The indexes are built
// last, from the vectors already moved into the object.
CStandings::CStandings(std::vector<Entry> entries, std::vector<Game> games, Context context)
    : m_entries(std::move(entries)), m_games(std::move(games)), m_ctx(std::move(context))
{
    if (!m_ctx.draw)
        m_ctx.draw = [] { return zor::Rand(); };
    BuildIndex();
}

// The indexes hold positions, so neither vector may grow or be reordered afterwards. For an entry
// id held twice, emplace keeps the first position.
void CStandings::BuildIndex()
{
    m_entryAt.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entryAt.emplace(m_entries[i].id, i);
    m_firstGame.reserve(m_games.size());
    for (int i = 0; i < int(m_games.size()); ++i) {
        const Game& g = m_games[size_t(i)];
        m_gamesOf[g.ref1].push_back(i);
        // A game with the same id on both sides is listed once, or its numbers would be added
        // twice.
        if (g.ref2 != g.ref1)
            m_gamesOf[g.ref2].push_back(i);
        // The first game of an ordered pair stays in the index; later ones do not replace it.
        m_firstGame.emplace(PairKey(g.ref1, g.ref2), i);
    }
}

const std::vector<int>& CStandings::GamesOf(long entry) const
{
    const auto it = m_gamesOf.find(entry);
    return it == m_gamesOf.end() ? kNoGames : it->second;
}

// The pointer leads into m_entries, so writing through it changes the result; an unknown id gives
// nullptr.
Entry* CStandings::Find(long id)
{
    const auto it = m_entryAt.find(id);
    return it == m_entryAt.end() ? nullptr : &m_entries[it->second];
}

bool CStandings::CountsForSums(const Game& game) const
{
    if (!game.Decided())
        return false;
    // Round 0, negative rounds and rounds from ROUND_FINALS_ABOVE up are no main rounds.
    if (m_ctx.mainRoundsOnly && (game.round <= 0 || game.round >= ROUND_FINALS_ABOVE))
        return false;
    // The limit itself is left out: with 3, rounds 1 and 2 count. A limit of 0 or below is no
    // limit.
    return m_ctx.roundLimit <= 0 || game.round < m_ctx.roundLimit;
}

// Gives the numbers as seen from the first side. In team mode the "balls" are the sets of the
// match and the "team balls" its set points, a shift that holds for all callers.
void CStandings::BallsOf(const Game& game, int& own, int& other, int& teamOwn, int& teamOther) const
{
    own = other = teamOwn = teamOther = 0;
    if (m_ctx.team) {
        own = game.setsWon;
        other = game.setsLost;
        teamOwn = game.setPtsWon;
        teamOther = game.setPtsLost;
        return;
    }
    // Stops at the first set lacking a score on either side. 11:5, 9:11 and 11:7 give 31:23.
    for (int s = 0; s < kSetCount && game.setWon[s] && game.setLost[s]; ++s) {
        own += *game.setWon[s];
        other += *game.setLost[s];
    }
}

Sums CStandings::SumsOf(long entry) const
{
    Sums sums;
    const bool teamGroups = m_ctx.team && m_ctx.mode == PLAY_MODE_GROUPS;
    // In team groups a win is worth 2, so that a draw can be split as 1 for each side.
    const int winPoints = teamGroups ? 2 : 1;
    for (int gi : GamesOf(entry)) {
        const Game& g = m_games[size_t(gi)];
        if (!CountsForSums(g))
            continue;
        const bool first = g.ref1 == entry;
        const int x = first ? *g.won : *g.lost;
        const int y = first ? *g.lost : *g.won;
        const bool opponentSet = (first ? g.ref2 : g.ref1) > 0;
        // A side without an opponent is a bye and counts only with byesWon. It then brings points
        // and balls, but no sets, as the test further down shows.
        if (!opponentSet && !m_ctx.byesWon)
            continue;
        int balls1 = 0, balls2 = 0, team1 = 0, team2 = 0;
        BallsOf(g, balls1, balls2, team1, team2);
        int ownBalls = first ? balls1 : balls2, otherBalls = first ? balls2 : balls1;
        const int ownTeam = first ? team1 : team2, otherTeam = first ? team2 : team1;

        if (x > y)
            sums.won += winPoints;
        else if (x < y)
            sums.lost += winPoints;
        else if (teamGroups) {
            // A 3:3 gives each team one point won and one lost; a 0:0 gives nothing.
            if (x != 0) {
                ++sums.won;
                ++sums.lost;
            }
        } else if (m_ctx.team) {
            // Outside groups a team match with equal games goes to the side with more sets, then
            // to the one with more set points; if these are equal too, neither side gets a point.
            if (ownBalls != otherBalls)
                ++(ownBalls > otherBalls ? sums.won : sums.lost);
            else if (ownTeam != otherTeam)
                ++(ownTeam > otherTeam ? sums.won : sums.lost);
        }
        if (opponentSet) {
            sums.setsWon += x;
            sums.setsLost += y;
        }
        // For a 3:1 without set scores this gives 33:11.
        if (!m_ctx.team && !(g.setWon[0] && g.setLost[0])) {
            // A result without set scores counts 11 balls per set.
            ownBalls = kBallsPerSetWithoutScores * x;
            otherBalls = kBallsPerSetWithoutScores * y;
        }
        sums.ballsWon += ownBalls;
        sums.ballsLost += otherBalls;
        sums.teamBallsWon += ownTeam;
        sums.teamBallsLost += otherTeam;
    }
    return sums;
}

// Writes the sums of one entry and clears what an earlier ranking left; it must run for the
// entries before they are ranked.
bool CStandings::StoreSums(long entry)
{
    Entry* e = Find(entry);
    if (!e)
        return false;
    // RandomCode is not among these fields, so a code once drawn is still there for the next
    // calculation.
    Reset(*e, {Rank, RankCode, CompareFlags, DirGamesWon, DirGamesLost, DirSetsWon, DirSetsLost, DirBallsWon,
               DirBallsLost, DirTeamBallsWon, DirTeamBallsLost});
    const Sums s = SumsOf(entry);
    Reset(*e, {GamesWon, GamesLost, SetsWon, SetsLost, BallsWon, BallsLost, TeamBallsWon, TeamBallsLost});
    // Without a point won or lost the fields stay empty rather than 0, and RankInOrder then gives
    // the entry no place.
    if (s.won > 0 || s.lost > 0) {
        (*e)[GamesWon] = s.won;
        (*e)[GamesLost] = s.lost;
        (*e)[SetsWon] = s.setsWon;
        (*e)[SetsLost] = s.setsLost;
        if (m_ctx.mode == PLAY_MODE_GROUPS || m_ctx.mode == PLAY_MODE_SWISS) {
            (*e)[BallsWon] = s.ballsWon;
            (*e)[BallsLost] = s.ballsLost;
            if (m_ctx.team) {
                (*e)[TeamBallsWon] = s.teamBallsWon;
                (*e)[TeamBallsLost] = s.teamBallsLost;
            }
        }
    }
    return true;
}

// Adds up, for each entry, the points its opponents won, so StoreSums must have run. The result is
// false when a sum broke off at an opponent who is no entry; with the rule switched off nothing is
// touched.
bool CStandings::CalcBuchholz()
{
    if (!(m_ctx.swissRules & SWISS_RULE_BUCHHOLZ) || m_entries.empty())
        return true;
    // A bye counts the lowest score of the stage.
    const int lowest =
        int(std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry& a, const Entry& b) { return CompareAsc(a[GamesWon], b[GamesWon]) < 0; }) -
            m_entries.begin());
    // Each side of a game that counts as an entry position, looked up once for
    // both numbers: a look-up per game and side and number was a third of a
    // recalculation. An entry ID held twice sums at its first position.
    constexpr int kNoEntry = -1;
    const auto at = [this](long id) {
        const auto it = m_entryAt.find(id);
        return it == m_entryAt.end() ? kNoEntry : int(it->second);
    };
    struct Sides
    {
        int first = kNoEntry;   // the entry that plays as the first side
        int second = kNoEntry;  // the entry that plays as the second side
        // The opponents whose numbers they add: the first side stops at an
        // opponent who is no entry, the second counts a bye's instead.
        int ofFirst = kNoEntry;
        int ofSecond = kNoEntry;
    };
    std::vector<Sides> sides;
    sides.reserve(m_games.size());
    for (const Game& g : m_games) {
        if (!CountsForSums(g))
            continue;
        Sides s;
        s.first = at(g.ref1);
        s.second = at(g.ref2);
        s.ofFirst = g.ref2 > 0 ? s.second : lowest;
        s.ofSecond = g.ref1 > 0 && s.first != kNoEntry ? s.first : lowest;
        // A game counts here as soon as one of its sides is an entry.
        if (s.first != kNoEntry || s.second != kNoEntry)
            sides.push_back(s);
    }
    bool complete = true;
    std::vector<int> sum(m_entries.size());
    std::vector<char> stopped(m_entries.size());
    auto numbers = [&](Field of, Field into) {
        // -1 marks an entry without a counted game, which is stored as empty; 0 is a real sum of
        // opponents without points.
        std::fill(sum.begin(), sum.end(), -1);
        std::fill(stopped.begin(), stopped.end(), 0);
        auto add = [&](int entry, int opponent) {
            // The maximum lifts the -1 before adding: a first opponent with 2 points gives 0 + 2 =
            // 2, a second one with 3 gives 5.
            sum[entry] = std::max(sum[entry], 0) + Val(m_entries[opponent][of]);
        };
        // Games as the first side, then as the second: the order of the sum.
        for (const Sides& s : sides) {
            // A stopped entry keeps the sum reached so far and takes no more games, in the second
            // loop either.
            if (s.first == kNoEntry || stopped[s.first])
                continue;
            if (s.ofFirst == kNoEntry)
                stopped[s.first] = 1;
            else
                add(s.first, s.ofFirst);
        }
        for (const Sides& s : sides)
            if (s.second != kNoEntry && !stopped[s.second])
                add(s.second, s.ofSecond);
        // Stored after all are computed: fine numbers read the finished Buchholz
        // numbers.
        for (size_t i = 0; i < m_entries.size(); ++i) {
            // Equal sizes mean that no id occurs twice and position i is its own first position.
            // Otherwise a repeated id reads the sum of its first position.
            const size_t first = m_entryAt.size() == m_entries.size() ? i : m_entryAt.at(m_entries[i].id);
            complete = complete && !stopped[first];
            m_entries[i][into] = sum[first] >= 0 ? Value(sum[first]) : std::nullopt;
        }
    };
    // In Swiss mode RankCode holds the Buchholz number, while the group comparison stores its
    // level there. The fine number sums the opponents' RankCode and therefore has to come second.
    numbers(GamesWon, RankCode);
    if (m_ctx.swissRules & SWISS_RULE_FINE_BUCHHOLZ)
        numbers(RankCode, FineRankCode);
    return complete;
}

// Tries both orders, so callers must look at ref1 to learn whose score comes first. The game may
// still be undecided.
const Game* CStandings::GameBetween(long a, long b) const
{
    auto it = m_firstGame.find(PairKey(a, b));
    if (it == m_firstGame.end())
        it = m_firstGame.find(PairKey(b, a));
    return it == m_firstGame.end() ? nullptr : &m_games[size_t(it->second)];
}

void CStandings::EnsureUniqueCodes(std::vector<Member>& members) const
{
    // Stored codes first, in the group's order, then the new ones: a code is
    // drawn again only when an earlier one already holds it.
    std::vector<Member*> order;
    for (Member& m : members)
        if (m.code)
            order.push_back(&m);
    for (Member& m : members)
        if (!m.code) {
            // Drawn without a check; the loop below redraws it if another member holds the same
            // code.
            m.code = m_ctx.draw();
            order.push_back(&m);
        }
    // Looks only at the first members of order, up to before, and leaves out m itself.
    auto heldByAnother = [&](const Member* m, size_t before) {
        for (size_t i = 0; i < before; ++i)
            if (order[i] != m && order[i]->code == m->code)
                return true;
        return false;
    };
    // With stored codes 5 and 5 the first keeps its 5 and the second draws again, now against all
    // members. The draw must be able to give at least as many different values as the group has
    // members, or the inner loop finds no end.
    for (size_t i = 0; i < order.size(); ++i) {
        if (!heldByAnother(order[i], i))
            continue;
        // A new code must not take one that a later member holds either.
        do
            order[i]->code = m_ctx.draw();
        while (heldByAnother(order[i], order.size()));
    }
}

// Leaves the whole group on one shared place, without comparison totals and codes. Members that
// are no entries are passed over.
void CStandings::IgnoreSpecialSequence(const std::vector<long>& members, int rank)
{
    for (long id : members) {
        Entry* e = Find(id);
        if (!e)
            continue;
        (*e)[Rank] = rank;
        Reset(*e, {RankCode, DirGamesWon, DirGamesLost, DirSetsWon, DirSetsLost, DirBallsWon, DirBallsLost,
                   DirTeamBallsWon, DirTeamBallsLost, RandomCode});
    }
}

// Ranks a tied group by the games its members played against each other. Every pair needs a game;
// if one is missing, the result is false and no entry has been changed, so the caller can fall
// back to a shared place.
bool CStandings::CalcSpecialSequence(const std::vector<long>& ids, int rank)
{
    std::vector<Member> m;
    for (long id : ids) {
        Entry* e = Find(id);
        if (!e)
            return false;
        Member member;
        member.id = id;
        member.e = e;
        member.code = (*e)[RandomCode];
        m.push_back(member);
    }
    const int winPoints = m_ctx.team ? 2 : 1;
    for (size_t i = 0; i < m.size(); ++i)
        for (size_t k = i + 1; k < m.size(); ++k) {
            const Game* g = GameBetween(m[i].id, m[k].id);
            if (!g)
                return false;
            const bool iFirst = g->ref1 == m[i].id;
            // An undecided game counts as 0:0 here.
            int x = Val(g->won), y = Val(g->lost);
            int b1 = 0, b2 = 0, t1 = 0, t2 = 0;
            BallsOf(*g, b1, b2, t1, t2);
            // From here on x, b1 and t1 belong to member i, whichever side it played on.
            if (!iFirst) {
                std::swap(x, y);
                std::swap(b1, b2);
                std::swap(t1, t2);
            }
            m[i].gamesWon += x;
            m[i].gamesLost += y;
            m[k].gamesWon += y;
            m[k].gamesLost += x;
            m[i].ballsWon += b1;
            m[i].ballsLost += b2;
            m[k].ballsWon += b2;
            m[k].ballsLost += b1;
            m[i].teamBallsWon += t1;
            m[i].teamBallsLost += t2;
            m[k].teamBallsWon += t2;
            m[k].teamBallsLost += t1;
            // In team mode the winner gets 2 and the difference moves by +2 and -2; a draw gives
            // both 1:1 and leaves the difference at 0. In single mode equal scores change nothing.
            if (x != y) {
                Member& winner = x > y ? m[i] : m[k];
                Member& loser = x > y ? m[k] : m[i];
                winner.diff += winPoints;
                winner.pointsWon += winPoints;
                loser.diff -= winPoints;
                loser.pointsLost += winPoints;
            } else if (m_ctx.team) {
                for (Member* both : {&m[i], &m[k]}) {
                    ++both->pointsWon;
                    ++both->pointsLost;
                }
            }
        }

    bool codesReady = false;
    // Tells whether a ranks before b. Before each further criterion both members are raised to its
    // level, so the level says how deep the comparison had to go, from 0 for points to 4 for the
    // draw.
    auto higher = [&](Member& a, Member& b) {
        if (a.diff != b.diff)
            return a.diff > b.diff;
        a.Raise(1), b.Raise(1);
        if (a.gamesWon - a.gamesLost != b.gamesWon - b.gamesLost)
            return a.gamesWon - a.gamesLost > b.gamesWon - b.gamesLost;
        a.Raise(2), b.Raise(2);
        if (a.ballsWon - a.ballsLost != b.ballsWon - b.ballsLost)
            return a.ballsWon - a.ballsLost > b.ballsWon - b.ballsLost;
        if (m_ctx.team) {
            a.Raise(3), b.Raise(3);
            if (a.teamBallsWon - a.teamBallsLost != b.teamBallsWon - b.teamBallsLost)
                return a.teamBallsWon - a.teamBallsLost > b.teamBallsWon - b.teamBallsLost;
        }
        a.Raise(kGroupRandomLevel), b.Raise(kGroupRandomLevel);
        // Codes are drawn only when a comparison gets this far, and once for the whole group, so
        // they do not change while the sort runs.
        if (!codesReady) {
            EnsureUniqueCodes(m);
            codesReady = true;
        }
        // The smaller code ranks first; as the codes are unique, one of the two always wins.
        return *a.code < *b.code;
    };
    // The comparisons made here also set the levels and decide when codes are drawn. Another sort
    // could give the same places but store other levels and codes.
    for (size_t j = 0; j + 1 < m.size(); ++j)
        for (size_t k = j + 1; k < m.size(); ++k)
            if (higher(m[k], m[j]))
                std::swap(m[j], m[k]);

    for (size_t q = 0; q < m.size(); ++q) {
        Entry& e = *m[q].e;
        // Each member gets a place of its own: three members tied at place 2 end on 2, 3 and 4.
        e[Rank] = rank + int(q);
        e[RankCode] = m[q].level;
        // The DirGames fields take the points and the DirSets fields the scores of the direct
        // games.
        e[DirGamesWon] = m[q].pointsWon;
        e[DirGamesLost] = m[q].pointsLost;
        e[DirSetsWon] = m[q].gamesWon;
        e[DirSetsLost] = m[q].gamesLost;
        e[DirBallsWon] = m[q].ballsWon;
        e[DirBallsLost] = m[q].ballsLost;
        if (m_ctx.team) {
            e[DirTeamBallsWon] = m[q].teamBallsWon;
            e[DirTeamBallsLost] = m[q].teamBallsLost;
        } else {
            Reset(e, {DirTeamBallsWon, DirTeamBallsLost});
        }
        e[CompareFlags] = kGroupFlagsBase + m[q].level;
        // A code stays only where the draw was needed; any other member loses its old one.
        e[RandomCode] = m[q].level == kGroupRandomLevel ? m[q].code : std::nullopt;
    }
    return true;
}

// Runs over all indexed games of the entry without asking CountsForSums, so its totals can differ
// from those of SumsOf.
void CStandings::OverallBalls(long entry, int& won, int& lost, bool teamBalls) const
{
    won = lost = 0;
    for (int gi : GamesOf(entry)) {
        const Game& g = m_games[size_t(gi)];
        int b1 = 0, b2 = 0, t1 = 0, t2 = 0;
        BallsOf(g, b1, b2, t1, t2);
        const int own = teamBalls ? t1 : b1, other = teamBalls ? t2 : b2;
        won += g.ref1 == entry ? own : other;
        lost += g.ref1 == entry ? other : own;
    }
}

// The Swiss cascade of one tie group in its steps: the members with their
// overall totals, the games among them, the order by the rules' criteria, and
// the ranks and compare fields written back.
struct CStandings::DirCascade
{
    DirCascade(CStandings& standings, int rules) : s(standings), rules(rules), team(standings.m_ctx.team) {}

    // False when a member is no entry of the sub-competition.
    bool ReadMembers(const std::vector<long>& ids);
    // Every pair of members that met, each pair once (by the game
    // GameBetween gives), in any order: the sums do not depend on it.
    void CountDirectGames();
    // The direct comparison is used when every member counted the same number of games.
    void CheckValid();
    // > 0 when a ranks above b, < 0 below, 0 when no criterion in use
    // separates them; with raise, the level each reaches is kept.
    int Compare(Member& a, Member& b, bool raise);
    // Sorts m and raises the levels. It must run before Store, which turns positions in m into
    // places.
    void Order();
    void Store(int rank);
    // Compare flags and overall totals of one member by the level it reached.
    int StoreOverall(const Member& x, Entry& e, int flags) const;

    CStandings& s;
    // The rules as handed in, which can lack the draw while the stage is not finished.
    const int rules;
    const bool team;
    std::vector<Member> m;
    bool valid = false;
    // True once the codes in m are unique, so that they are drawn at most once for the group.
    bool codesReady = false;
};

bool CStandings::DirCascade::ReadMembers(const std::vector<long>& ids)
{
    for (long id : ids) {
        Entry* e = s.Find(id);
        if (!e)
            return false;
        Member member;
        member.id = id;
        member.e = e;
        member.code = (*e)[RandomCode];
        member.ttr = Val((*e)[TTRValue]);
        // Sets are taken from the stored sums, while balls are added up from the games again.
        member.setsWon = Val((*e)[SetsWon]);
        member.setsLost = Val((*e)[SetsLost]);
        s.OverallBalls(id, member.allBallsWon, member.allBallsLost, false);
        s.OverallBalls(id, member.allTeamBallsWon, member.allTeamBallsLost, true);
        m.push_back(member);
    }
    return true;
}

// Goes through each member's own games instead of testing all pairs, which keeps the work small
// when a large group has few games in common.
void CStandings::DirCascade::CountDirectGames()
{
    std::unordered_map<long, size_t> at;
    at.reserve(m.size());
    for (size_t i = 0; i < m.size(); ++i)
        at.emplace(m[i].id, i);
    std::vector<std::pair<size_t, size_t>> met;
    for (size_t i = 0; i < m.size(); ++i)
        for (int gi : s.GamesOf(m[i].id)) {
            const Game& game = s.m_games[size_t(gi)];
            const auto o = at.find(game.ref1 == m[i].id ? game.ref2 : game.ref1);
            // Taking only opponents at a later position counts a pair once; the test against
            // GameBetween drops further games of the same two.
            if (o != at.end() && o->second > i && s.GameBetween(m[i].id, m[o->second].id) == &game)
                met.emplace_back(i, o->second);
        }
    for (const auto& [i, k] : met) {
        const Game* g = s.GameBetween(m[i].id, m[k].id);
        // An undecided or 0:0 game leaves counted unchanged, so the members may end with different
        // numbers and the direct comparison then drops out.
        if (!g || !g->Decided() || (*g->won == 0 && *g->lost == 0))
            continue;
        const bool iFirst = g->ref1 == m[i].id;
        int x = *g->won, y = *g->lost;
        int b1 = 0, b2 = 0, t1 = 0, t2 = 0;
        s.BallsOf(*g, b1, b2, t1, t2);
        if (!iFirst) {
            std::swap(x, y);
            std::swap(b1, b2);
            std::swap(t1, t2);
        }
        ++m[i].counted;
        ++m[k].counted;
        m[i].gamesWon += x, m[i].gamesLost += y, m[k].gamesWon += y, m[k].gamesLost += x;
        m[i].ballsWon += b1, m[i].ballsLost += b2, m[k].ballsWon += b2, m[k].ballsLost += b1;
        m[i].teamBallsWon += t1, m[i].teamBallsLost += t2, m[k].teamBallsWon += t2, m[k].teamBallsLost += t1;
        int decide = x - y;
        // For teams b1 and b2 are sets: a 5:5 with 18:16 sets gives 2, a win for the first side.
        if (decide == 0 && team)
            decide = b1 - b2;  // team: equal games, the sets decide
        if (decide != 0) {
            Member& winner = decide > 0 ? m[i] : m[k];
            Member& loser = decide > 0 ? m[k] : m[i];
            ++winner.diff, ++winner.pointsWon;
            --loser.diff, ++loser.pointsLost;
        }
    }
}

void CStandings::DirCascade::CheckValid()
{
    // Counts of 2, 2, 2 are usable; 2, 1, 1 are not, and neither is a group in which nobody met.
    valid = (rules & SWISS_RULE_DIRECT) && !m.empty() && m.front().counted != 0 &&
            std::all_of(m.begin(), m.end(), [&](const Member& x) { return x.counted == m.front().counted; });
}

// Walks through the criteria in order and stops at the first that separates the two. A level is
// reached before its criterion is tested, so it also marks the criterion that decided.
int CStandings::DirCascade::Compare(Member& a, Member& b, bool raise)
{
    // Store compares again without raise, so that the check for shared places does not alter the
    // levels.
    auto reach = [&](int level) {
        if (raise)
            a.Raise(level), b.Raise(level);
    };
    auto by = [](int x, int y) { return x == y ? 0 : (x > y ? 1 : -1); };
    int c = 0;
    if (valid) {
        // The assignment inside the condition is intended: c holds the answer that is returned.
        if ((c = by(a.diff, b.diff)))
            return c;
        reach(1);
        if ((c = by(a.gamesWon - a.gamesLost, b.gamesWon - b.gamesLost)))
            return c;
        reach(2);
        if ((c = by(a.ballsWon - a.ballsLost, b.ballsWon - b.ballsLost)))
            return c;
        // Level 3 means that points, sets and balls of the direct games were all equal.
        reach(kSwissDirectLevel);
        if (team) {
            if ((c = by(a.teamBallsWon - a.teamBallsLost, b.teamBallsWon - b.teamBallsLost)))
                return c;
            reach(kSwissSetsLevel);
        }
    }
    // A difference (won minus lost) at its level, then, with wonRule, the
    // won count at wonLevel; true when one of them separates a and b.
    auto diffThenWon = [&](int level, int wonLevel, int wonRule, int aWon, int aLost, int bWon, int bLost) {
        reach(level);
        if ((c = by(aWon - aLost, bWon - bLost)))
            return true;
        if (!(rules & wonRule))
            return false;
        reach(wonLevel);
        return (c = by(aWon, bWon)) != 0;
    };
    if (rules & SWISS_RULE_SET_DIFF) {
        if (diffThenWon(kSwissSetsLevel, kSwissSetsWonLevel, SWISS_RULE_SETS_WON, a.setsWon, a.setsLost, b.setsWon,
                        b.setsLost))
            return c;
        // Balls are looked at only when the set difference is in use, and team balls only when
        // balls are too.
        if (rules & SWISS_RULE_BALL_DIFF) {
            if (diffThenWon(kSwissBallsLevel, kSwissBallsWonLevel, SWISS_RULE_BALLS_WON, a.allBallsWon, a.allBallsLost,
                            b.allBallsWon, b.allBallsLost))
                return c;
            if (team && (rules & SWISS_RULE_TEAM_BALL_DIFF) &&
                diffThenWon(kSwissTeamBallsLevel, kSwissTeamBallsWonLevel, SWISS_RULE_TEAM_BALLS_WON, a.allTeamBallsWon,
                            a.allTeamBallsLost, b.allTeamBallsWon, b.allTeamBallsLost))
                return c;
        }
    }
    if (rules & SWISS_RULE_LOWER_TTR) {
        reach(kSwissTtrLevel);
        // The arguments are reversed because the lower value ranks higher: 1400 against 1550 gives
        // 1 for the member with 1400.
        if ((c = by(b.ttr, a.ttr)))
            return c;
        // Equal values push both past the TTR level, so a member left exactly at that level was
        // separated by its TTR.
        reach(kSwissRandomLevel);
    }
    if (rules & SWISS_RULE_RANDOM) {
        reach(kSwissRandomLevel);
        if (!codesReady) {
            s.EnsureUniqueCodes(m);
            codesReady = true;
        }
        return by(*b.code, *a.code);  // the smaller code ranks higher
    }
    return 0;
}

void CStandings::DirCascade::Order()
{
    // Without codes to draw (or with every code stored and unique) any
    // order by Compare gives the same standings: members that compare equal
    // share their rank and keep their own values, and the level each member
    // reaches is the deepest it reaches against a neighbour in that order.
    // Otherwise the draw depends on the order the comparisons meet the
    // members in, so the exchange order stays.
    bool drawFree = !(rules & SWISS_RULE_RANDOM);
    if (!drawFree) {
        std::vector<int> codes;
        codes.reserve(m.size());
        drawFree = true;
        for (const Member& x : m) {
            // One member without a code is enough to need a draw.
            drawFree = drawFree && x.code.has_value();
            if (x.code)
                codes.push_back(*x.code);
        }
        std::sort(codes.begin(), codes.end());
        drawFree = drawFree && std::adjacent_find(codes.begin(), codes.end()) == codes.end();
        // Must be set before sorting: otherwise the first comparison by code would call
        // EnsureUniqueCodes on m while it is being sorted.
        codesReady = drawFree;
    }
    if (drawFree) {
        // Without raising, Compare changes nothing.
        std::stable_sort(m.begin(), m.end(), [&](const Member& a, const Member& b) {
            return Compare(const_cast<Member&>(a), const_cast<Member&>(b), false) > 0;
        });
        // A second pass raises the levels, now that each member's neighbours are known.
        for (size_t j = 1; j < m.size(); ++j)
            Compare(m[j - 1], m[j], true);
    } else {
        // Here the levels and the first draw follow from the order of the exchanges, so changing
        // the loops changes stored results.
        for (size_t j = 0; j + 1 < m.size(); ++j)
            for (size_t k = j + 1; k < m.size(); ++k)
                if (Compare(m[k], m[j], true) > 0)
                    std::swap(m[j], m[k]);
    }
}

void CStandings::DirCascade::Store(int rank)
{
    int previousRank = rank;
    for (size_t j = 0; j < m.size(); ++j) {
        Member& x = m[j];
        Entry& e = *x.e;
        // In a group of four at place 3 whose second and third members compare equal, the places
        // are 3, 4, 4 and 6: the next one skips the shared place.
        const bool shared = j > 0 && Compare(m[j - 1], x, false) == 0;
        e[Rank] = shared ? previousRank : rank + int(j);
        previousRank = *e[Rank];
        int flags = 0;
        if (rules & SWISS_RULE_BUCHHOLZ)
            flags |= (rules & SWISS_RULE_FINE_BUCHHOLZ) ? 0x3 : 0x1;
        if (valid) {
            flags |= 0x4;
            // Each further bit says that the member had to go on to the next direct criterion.
            if (x.level > 0)
                flags |= 0x8;
            if (x.level > 1)
                flags |= 0x10;
            if (team && x.level > 2)
                flags |= 0x20;
            e[DirGamesWon] = x.pointsWon;
            e[DirGamesLost] = x.pointsLost;
            e[DirSetsWon] = x.gamesWon;
            e[DirSetsLost] = x.gamesLost;
            e[DirBallsWon] = x.ballsWon;
            e[DirBallsLost] = x.ballsLost;
            if (team) {
                e[DirTeamBallsWon] = x.teamBallsWon;
                e[DirTeamBallsLost] = x.teamBallsLost;
            } else {
                Reset(e, {DirTeamBallsWon, DirTeamBallsLost});
            }
        } else {
            // The direct games were not used, so no totals of an earlier calculation may remain.
            Reset(e, {DirGamesWon, DirGamesLost, DirSetsWon, DirSetsLost, DirBallsWon, DirBallsLost, DirTeamBallsWon,
                      DirTeamBallsLost});
        }
        e[CompareFlags] = StoreOverall(x, e, flags);
    }
}

// The team form has one more direct criterion, which takes the bit 0x20, so the overall bits move
// up by one: sets are 0x20 in single and 0x40 in team mode. The flags can be read only together
// with the mode.
int CStandings::DirCascade::StoreOverall(const Member& x, Entry& e, int flags) const
{
    const bool random = (rules & SWISS_RULE_RANDOM) != 0;
    const bool sets = rules & SWISS_RULE_SET_DIFF;
    const bool balls = sets && (rules & SWISS_RULE_BALL_DIFF);
    const bool teamBalls = team && balls && (rules & SWISS_RULE_TEAM_BALL_DIFF);
    if (sets && x.level >= kSwissSetsLevel) {
        flags |= team ? 0x40 : 0x20;
        e[SetsWon] = x.setsWon;
        e[SetsLost] = x.setsLost;
    }
    if (sets && (rules & SWISS_RULE_SETS_WON) && x.level >= kSwissSetsWonLevel)
        flags |= team ? 0x80 : 0x40;
    if (balls && x.level >= kSwissBallsLevel) {
        flags |= team ? 0x100 : 0x80;
        e[BallsWon] = x.allBallsWon;
        e[BallsLost] = x.allBallsLost;
    }
    if (balls && (rules & SWISS_RULE_BALLS_WON) && x.level >= kSwissBallsWonLevel)
        flags |= team ? 0x200 : 0x100;
    if (teamBalls && x.level >= kSwissTeamBallsLevel) {
        flags |= 0x400;
        e[TeamBallsWon] = x.allTeamBallsWon;
        e[TeamBallsLost] = x.allTeamBallsLost;
    }
    if (teamBalls && (rules & SWISS_RULE_TEAM_BALLS_WON) && x.level >= kSwissTeamBallsWonLevel)
        flags |= 0x800;
    if ((rules & SWISS_RULE_LOWER_TTR) && x.level == kSwissTtrLevel)
        flags |= team ? 0x1000 : 0x200;
    if (random && x.level == kSwissRandomLevel) {
        flags |= team ? 0x2000 : 0x400;
        e[RandomCode] = x.code;
    } else {
        // A code that did not decide anything is removed, so it cannot influence a later
        // calculation.
        e[RandomCode].reset();
    }
    return flags;
}

// Runs the steps of the cascade in their fixed order. Entries are written in Store only, so a
// false result leaves them as they were.
bool CStandings::CalcDirComparison(const std::vector<long>& ids, int rank, int rules)
{
    DirCascade cascade(*this, rules);
    if (!cascade.ReadMembers(ids))
        return false;
    if (rules & SWISS_RULE_DIRECT)
        cascade.CountDirectGames();
    cascade.CheckValid();
    cascade.Order();
    cascade.Store(rank);
    return true;
}

// Sorts by the overall numbers and settles complete ties by the direct games once the stage is
// finished.
bool CStandings::CalcGroupSequence()
{
    const bool team = m_ctx.team;
    const auto less = [team](const Entry* a, const Entry* b) {
        int c = CompareDesc((*a)[GamesWon], (*b)[GamesWon]);
        if (!c)
            c = CompareAsc((*a)[GamesLost], (*b)[GamesLost]);
        if (!c)
            c = CompareDesc(Diff(*a, SetsWon, SetsLost), Diff(*b, SetsWon, SetsLost));
        if (!c)
            c = CompareDesc(Diff(*a, BallsWon, BallsLost), Diff(*b, BallsWon, BallsLost));
        if (!c && team)
            c = CompareDesc(Diff(*a, TeamBallsWon, TeamBallsLost), Diff(*b, TeamBallsWon, TeamBallsLost));
        return c < 0;
    };
    // The level at which the whole sort key is equal: points and two differences, for teams three.
    const int tiedLevel = team ? 4 : 3;
    const auto compare = [&](const Entry& e, Entry& prev) {
        // The level is how far along the sort key the two agree: games, then
        // the sets, balls and (teams) team balls differences.
        static constexpr std::pair<Field, Field> kDiffs[] = {
            {SetsWon, SetsLost}, {BallsWon, BallsLost}, {TeamBallsWon, TeamBallsLost}};
        int level = 0;
        // Equal points and set difference but different balls give level 2, one short of the 3
        // that means tied in single mode.
        if (e[GamesWon] == prev[GamesWon] && e[GamesLost] == prev[GamesLost]) {
            level = 1;
            for (int i = 0; i < tiedLevel - 1; ++i) {
                const auto [won, lost] = kDiffs[i];
                if (Val(Diff(e, won, lost)) != Val(Diff(prev, won, lost)))
                    break;
                ++level;
            }
        }
        // Each entry keeps the larger level of its comparisons with the entry before and the entry
        // after it.
        if (!prev[CompareFlags] || *prev[CompareFlags] < level)
            prev[CompareFlags] = level;
        return RankTie{level == tiedLevel, level};
    };
    const auto apart = [](Entry& prev, int) { prev[RandomCode].reset(); };
    bool ok = true;
    const auto closeGroup = [&](const std::vector<long>& group, int groupRank) {
        if (!m_ctx.finished || !CalcSpecialSequence(group, groupRank)) {
            // In an unfinished stage a shared place is the normal outcome and no failure. Only a
            // finished stage whose tie could not be settled turns the result to false.
            ok = ok && !m_ctx.finished;
            IgnoreSpecialSequence(group, groupRank);
        }
    };
    RankInOrder(m_entries, less, compare, apart, closeGroup,
                {RankCode, DirGamesWon, DirGamesLost, DirSetsWon, DirSetsLost, DirBallsWon, DirBallsLost,
                 DirTeamBallsWon, DirTeamBallsLost});
    return ok;
}

// Sorts by points difference and Buchholz numbers, then passes ties to the cascade, which also
// runs while the stage is still going on.
bool CStandings::CalcSwissSequence()
{
    int rules = m_ctx.swissRules;
    // No codes are drawn before the end; until then members equal in every other criterion share a
    // place.
    if (!m_ctx.finished)
        rules &= ~SWISS_RULE_RANDOM;
    const bool bhz = rules & SWISS_RULE_BUCHHOLZ;
    const bool fine = bhz && (rules & SWISS_RULE_FINE_BUCHHOLZ);
    const auto less = [&](const Entry* a, const Entry* b) {
        // Only the difference counts: 3:1 and 2:0 are both +2 and equal here.
        int c = CompareDesc(Diff(*a, GamesWon, GamesLost), Diff(*b, GamesWon, GamesLost));
        if (!c && bhz)
            c = CompareDesc((*a)[RankCode], (*b)[RankCode]);
        if (!c && fine)
            c = CompareDesc((*a)[FineRankCode], (*b)[FineRankCode]);
        return c < 0;
    };
    // The same key as the sort: points difference, then the Buchholz numbers.
    const auto compare = [&](const Entry& e, const Entry& prev) {
        const bool samePoints = Diff(e, GamesWon, GamesLost) == Diff(prev, GamesWon, GamesLost);
        const bool sameBhz = e[RankCode] == prev[RankCode];
        const bool sameFine = e[FineRankCode] == prev[FineRankCode];
        // 1 says that the Buchholz number was needed, 3 that the fine number was needed as well; 0
        // means the points decided.
        const int flags = bhz && samePoints ? (fine && sameBhz ? 3 : 1) : 0;
        return RankTie{samePoints && (!bhz || sameBhz) && (!fine || sameFine), flags};
    };
    const auto apart = [](Entry& prev, int flags) {
        // The entry's flags come from the comparison with the one before it; the one after may
        // have needed more. As the values 0, 1 and 3 include one another, the maximum is enough.
        // An old code goes in any case.
        if (Val(prev[CompareFlags]) < flags || prev[RandomCode]) {
            prev[CompareFlags] = std::max(Val(prev[CompareFlags]), flags);
            prev[RandomCode].reset();
        }
    };
    bool ok = true;
    const auto closeGroup = [&](const std::vector<long>& group, int groupRank) {
        if (!CalcDirComparison(group, groupRank, rules)) {
            ok = false;
            IgnoreSpecialSequence(group, groupRank);
        }
    };
    // RankCode is missing from this list on purpose of the sort: in Swiss mode it holds the
    // Buchholz number that the next comparison still reads.
    RankInOrder(m_entries, less, compare, apart, closeGroup,
                {DirGamesWon, DirGamesLost, DirSetsWon, DirSetsLost, DirBallsWon, DirBallsLost});
    return ok;
}

// Expects the stored sums, and for Swiss the Buchholz numbers, to be up to date. Every mode other
// than Swiss is ranked like a group.
bool CStandings::CalcSequence()
{
    if (m_ctx.mode == PLAY_MODE_SWISS)
        return CalcSwissSequence();
    return CalcGroupSequence();
}

bool CStandings::CalcAll()
{
    for (Entry& e : m_entries)
        StoreSums(e.id);
    bool ok = true;
    if (m_ctx.mode == PLAY_MODE_SWISS)
        ok = CalcBuchholz();
    // CalcSequence stands first so that the table is ranked even when a Buchholz number is
    // incomplete; the result still reports it.
    return CalcSequence() && ok;
}

}  // namespace zor::standings
