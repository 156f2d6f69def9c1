// The extra result slots and RankCode of an elimination entry: its games in
// loser rounds, finals and placement games, and in the competition's later
// brackets, counted from the games its standings read.

#include "matchadmin/MatchesAdmin.h"

#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "matchadmin/PlacingPass.h"
#include "matchadmin/Standings.h"

#include <functional>
#include <utility>

using namespace zor::matchadmin;
using namespace zor::standings;

namespace {

// The won and lost fields of each result slot, in slot order.
const Field kSlotFields[CMatchesAdmin::kSlotCount][2] = {
    {GamesWon, GamesLost},       {DirGamesWon, DirGamesLost},   {DirSetsWon, DirSetsLost},
    {DirBallsWon, DirBallsLost}, {TeamBallsWon, TeamBallsLost}, {DirTeamBallsWon, DirTeamBallsLost},
    {BallsWon, BallsLost},
};

// Won and lost games of an entry among the games the predicate keeps.
Sums SumsWhere(const std::vector<Game>& games, long entry, bool team, const std::function<bool(int)>& roundKept)
{
    // The kept games go into a calculation of their own without entries, so the sums of the
    // standings they came from are not touched.
    std::vector<Game> kept;
    for (const Game& g : games)
        if (roundKept(g.round))
            kept.push_back(g);
    Context plain;
    plain.team = team;
    plain.byesWon = false;  // a bye is no game won in a bracket's record
    return CStandings({}, std::move(kept), plain).SumsOf(entry);
}

void SetSlot(Entry& e, int slot, int won, int lost)
{
    e[kSlotFields[slot][0]] = won;
    e[kSlotFields[slot][1]] = lost;
}

// An empty field is stored as null, which keeps "no games here" apart from a record of 0:0.
void ClearSlot(Entry& e, int slot)
{
    e[kSlotFields[slot][0]].reset();
    e[kSlotFields[slot][1]].reset();
}

// Both limits are exclusive: a round equal to ROUND_PLACEMENT_BELOW is neither a hope round nor a
// placement game.
bool IsHopeRound(int round)
{
    return round < 0 && round > ROUND_PLACEMENT_BELOW;
}

bool IsMainRound(int round)
{
    return round > 0 && round < ROUND_FINALS_ABOVE;
}

}  // namespace

// The entry's main sums must be in place before the call, since RankCode starts from GamesWon. The
// result is only set in memory; storing it is up to the caller.
void CMatchesAdmin::CalcEliminationSlots(long subComp, int mode, Entry& e, const std::vector<Game>& games,
                                         PlacingPass* pass)
{
    const bool team = IsTeamTourney();
    const long entry = e.id;
    if (mode == PLAY_MODE_DOUBLE_KO) {
        const int mainWon = e[GamesWon].value_or(0);
        // Main round wins weigh double, less one: 0 wins give 0, 1 gives 1, 3 give 5. Each win in
        // the other rounds adds one, so 3 main wins, 2 in hope rounds and 1 in a final make 8.
        int rankCode = mainWon > 0 ? 2 * mainWon - 1 : 0;
        const std::pair<int, std::function<bool(int)>> roundKinds[] = {
            {kSlotHopeRound, IsHopeRound},
            {kSlotFinalRound, [](int r) { return r > ROUND_FINALS_ABOVE; }},
            {kSlotPlacement, [](int r) { return r < ROUND_PLACEMENT_BELOW; }},
        };
        for (const auto& [slot, kept] : roundKinds) {
            const Sums s = SumsWhere(games, entry, team, kept);
            if (s.won == 0 && s.lost == 0)
                ClearSlot(e, slot);
            else
                SetSlot(e, slot, s.won, s.lost);
            rankCode += s.won;
        }
        e[RankCode] = rankCode;
        return;
    }

    // Slot 0 holds the main games and stays. The others are emptied before the early return below,
    // so numbers of an earlier calculation cannot survive it.
    for (int slot = 1; slot < kSlotCount; ++slot)
        ClearSlot(e, slot);
    bool forRanks = false;
    if (pass) {
        // Within a pass the answer is looked up once for each sub-competition and reused for its
        // other entries.
        const auto known = pass->forRanks.find(subComp);
        forRanks = known != pass->forRanks.end()
                       ? known->second
                       : (pass->forRanks[subComp] = Placings().IsMatchesForRanks(subComp) != 0);
    } else {
        forRanks = Placings().IsMatchesForRanks(subComp) != 0;
    }
    if (!forRanks)
        return;
    int next = kSlotHopeRound;
    // Slots are filled without gaps: a bracket in which the entry played no game takes none, and
    // the next record moves up. Records beyond the last slot are dropped.
    auto add = [&](const Sums& s) {
        if ((s.won == 0 && s.lost == 0) || next >= kSlotCount)
            return;
        SetSlot(e, next++, s.won, s.lost);
    };
    add(SumsWhere(games, entry, team, [](int r) { return r < 0; }));

    // The games of the competition's brackets after the first (the main
    // one, whose rounds are counted above).
    auto readLater = [&] {
        std::vector<std::vector<Game>> later;
        CSubCompetitionsSet own(m_pDoc, Database());
        OpenWhere(own, IdCriteria(subComp));
        if (own.IsEOF())
            return later;
        std::vector<long> brackets;
        {
            // The IDs are collected first, and the set is closed at the end of this block before
            // the games are loaded.
            CSubCompetitionsSet subs(m_pDoc, Database());
            OpenWhere(subs, QStringLiteral("CompID = %1").arg(ValueOr(own, own.m_CompID)),
                      QStringLiteral("FirstPlace, ID"));
            for (; !subs.IsEOF(); subs.MoveNext())
                brackets.push_back(subs.m_ID);
        }
        // Sorted by first place, the bracket at index 0 is the main one, so counting starts at 1.
        // A competition with one bracket gives an empty list.
        for (size_t b = 1; b < brackets.size(); ++b) {
            later.emplace_back();
            LoadGames(brackets[b], QString(), later.back());
        }
        return later;
    };
    std::vector<std::vector<Game>> own;
    // Points at the local list or at the one kept in the pass, which saves copying the games for
    // each entry. Nothing is added to the pass while the loop below reads it.
    const std::vector<std::vector<Game>>* later = &own;
    if (pass) {
        auto known = pass->laterBrackets.find(subComp);
        if (known == pass->laterBrackets.end())
            known = pass->laterBrackets.emplace(subComp, readLater()).first;
        later = &known->second;
    } else {
        own = readLater();
    }
    // Each later bracket offers two records, main rounds first and negative rounds second; this
    // order decides which slot they get.
    for (const std::vector<Game>& further : *later) {
        add(SumsWhere(further, entry, team, IsMainRound));
        add(SumsWhere(further, entry, team, [](int r) { return r < 0; }));
    }
}
