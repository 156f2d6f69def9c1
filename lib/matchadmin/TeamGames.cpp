// Team play systems and the games of team matches: counts and orders of the
// systems, the game points that decide a match, the single games and their
// entries made from the two line-ups, the standard line-up and the labels.

#include "matchadmin/TeamGames.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

using namespace zor::matchadmin;

namespace {

// The system whose games 4 and 5 keep their players while games 1 and 2 are unchanged.
constexpr int kPlaySystemKeepsLastPair = 5;
// The one system whose order of games depends on the line-ups: CreateOrUpdateGames works out a
// variant for this code and passes 0 for the others.
constexpr int kPlaySystemThreeOrFour = 11;
// Systems in which every game is played.
constexpr int kPlaySystemAllGamesA = 4;
constexpr int kPlaySystemAllGamesB = 12;

// Both ends of the code range count as youth.
bool IsYouth(short ageCode)
{
    return ageCode >= AGE_CODE_YOUTH_FIRST && ageCode <= AGE_CODE_YOUTH_LAST;
}

// Persons of a line-up's singles positions and pair slots.
struct LineUp
{
    // Stays false both for id 0 and for an id without a row, so callers need not tell the two
    // cases apart.
    bool found = false;
    long team = 0;  // TeamID, 0 when null
    std::array<long, CPlaySystem::kMaxSingles> singles{};
    std::array<std::array<long, 2>, CPlaySystem::kMaxPairs> pairs{};
};

// Copies the row into plain arrays, so the recordset is closed again before entries are written.
// Null positions arrive as 0, which the entry writer takes as a missing person.
LineUp ReadLineUp(CZorDocument* doc, long id)
{
    LineUp l;
    if (id == 0)
        return l;
    CTeamSelectionsSet set(doc, doc->GetDatabase());
    OpenWhere(set, IdCriteria(id));
    if (set.IsEOF())
        return l;
    l.found = true;
    l.team = ValueOr(set, set.m_TeamID);
    const long* singles[] = {&set.m_Single1_ID, &set.m_Single2_ID, &set.m_Single3_ID,
                             &set.m_Single4_ID, &set.m_Single5_ID, &set.m_Single6_ID};
    for (int i = 0; i < CPlaySystem::kMaxSingles; ++i)
        l.singles[size_t(i)] = ValueOr(set, *singles[i]);
    // The outer index is the pair slot and the inner one the partner. Doubles and mixed pairs
    // share these five slots, which is why the callers count doubles plus mixed.
    const long* pairs[][2] = {{&set.m_Double1_ID1, &set.m_Double1_ID2},
                              {&set.m_Double2_ID1, &set.m_Double2_ID2},
                              {&set.m_Double3_ID1, &set.m_Double3_ID2},
                              {&set.m_Double4_ID1, &set.m_Double4_ID2},
                              {&set.m_Double5_ID1, &set.m_Double5_ID2}};
    for (int i = 0; i < CPlaySystem::kMaxPairs; ++i)
        for (int k = 0; k < 2; ++k)
            l.pairs[size_t(i)][size_t(k)] = ValueOr(set, *pairs[i][k]);
    return l;
}

// Empties a single game's result and sets in the current row (edit mode).
void EmptyResult(CGamesSet& game)
{
    // The recordset identifies a field by the address of its member, so one loop can null them in
    // turn. A result field added to the games table belongs in this list too, or it would survive
    // a change of players.
    void* fields[] = {&game.m_ResultWon, &game.m_ResultLost, &game.m_Set1Won,  &game.m_Set1Lost,  &game.m_Set2Won,
                      &game.m_Set2Lost,  &game.m_Set3Won,    &game.m_Set3Lost, &game.m_Set4Won,   &game.m_Set4Lost,
                      &game.m_Set5Won,   &game.m_Set5Lost,   &game.m_Set6Won,  &game.m_Set6Lost,  &game.m_Set7Won,
                      &game.m_Set7Lost,  &game.m_SetsWon,    &game.m_SetsLost, &game.m_SetPtsWon, &game.m_SetPtsLost,
                      &game.m_Priority};
    for (void* f : fields)
        game.SetFieldNull(f, true);
}

// The competition entries of the persons of both line-ups of a team match,
// made or updated in the order the games need them.
class CLineUpEntryWriter
{
public:
    CLineUpEntryWriter(CMatchesAdmin& admin, CZorDocument* doc, long comp)
        : m_admin(admin), m_doc(doc), m_comp(comp), m_entries(doc, doc->GetDatabase())
    {
        // Opened once here, so that EntryFor only has to change the filter and requery for each
        // person or pair.
        OpenWhere(m_entries, QStringLiteral("CompID = %1").arg(comp));
        m_persons.emplace(doc, doc->GetDatabase());
    }

    // The entries of one side's singles positions and pair slots (0 where a
    // person is missing). A line-up of another team than the side's is
    // dropped: lineUpID becomes 0 and stale is set.
    CTeamGames::LineUpEntries EnterSide(long ref, long& lineUpID, int players, int pairs, bool& stale)
    {
        CTeamGames::LineUpEntries out;
        // Both stay 0 when the side has no entry row. A line-up that names a team then differs
        // from team 0 and is dropped like one of another team.
        long teamSub = 0;
        long team = 0;
        {
            CCompTeamsSet teamEntry(m_doc, m_doc->GetDatabase());
            OpenWhere(teamEntry, IdCriteria(ref));
            if (!teamEntry.IsEOF()) {
                teamSub = ValueOr(teamEntry, teamEntry.m_SubCompID);
                team = ValueOr(teamEntry, teamEntry.m_PartID1);
            }
        }
        LineUp lineUp = ReadLineUp(m_doc, lineUpID);
        // A line-up of another team: the match row was given other sides;
        // the old players must not stay in its games.
        if (lineUp.found && lineUp.team != 0 && lineUp.team != team) {
            // Replacing the whole structure also clears found, so the loops below see empty
            // positions and push 0 for each. The zeroed lineUpID tells DropStaleLineUps which
            // side's reference to clear.
            lineUp = LineUp();
            lineUpID = 0;
            stale = true;
        }
        out.found = lineUp.found;
        // One element is pushed per position, missing persons included, so the index keeps
        // matching the position: with players 1 and 3 set, the list is entry, 0, entry.
        for (int i = 0; i < players; ++i) {
            QString name;
            short ttr = 0;
            const long p = lineUp.singles[size_t(i)];
            out.singles.push_back(Person(p, name, ttr) ? EntryFor(p, 0, name, ttr, teamSub) : 0);
        }
        for (int i = 0; i < pairs; ++i) {
            QString name1, name2;
            short ttr1 = 0, ttr2 = 0;
            const long p1 = lineUp.pairs[size_t(i)][0];
            const long p2 = lineUp.pairs[size_t(i)][1];
            // A pair needs both persons; with one missing the slot gets 0 and no entry is made for
            // the remaining partner.
            if (!Person(p1, name1, ttr1) || !Person(p2, name2, ttr2)) {
                out.pairs.push_back(0);
                continue;
            }
            out.pairs.push_back(EntryFor(p1, p2, name1 + QStringLiteral(" / ") + name2, ttr2, teamSub));
        }
        return out;
    }

private:
    // The entry of the person (or pair) in the competition, made when missing; 0 when it cannot be edited.
    long EntryFor(long person1, long person2, const QString& name, short ttr, long teamSub)
    {
        // A single entry is recognised by its null second partner, so a player's singles entry is
        // not confused with a pair the player belongs to. A pair is looked up in both orders: the
        // entry for 7 and 9 is also found when the line-up names 9 and 7, and no second entry
        // arises.
        const QString filter =
            person2 == 0 ? QStringLiteral("CompID = %1 And PartID1 = %2 And PartID2 Is Null")
                               .arg(QString::number(m_comp), QString::number(person1))
                         : QStringLiteral("CompID = %1 And ((PartID1 = %2 And PartID2 = %3) Or "
                                          "(PartID1 = %3 And PartID2 = %2))")
                               .arg(QString::number(m_comp), QString::number(person1), QString::number(person2));
        m_entries.m_strFilter = filter;
        m_entries.Requery();
        if (m_entries.IsEOF()) {
            // The next key is asked for once and then counted on in memory, with 0 meaning not
            // asked yet. If the first new entry gets 120, the next new one gets 121.
            if (m_nextEntry == 0)
                m_nextEntry = m_entries.GetNextKeyID();
            const long id = m_nextEntry++;
            // The player ID is fetched for the new key before the row is added. One that begins
            // with "Zor" marks the entry as not registered. An entry that already exists keeps its
            // player ID and its registered flag.
            const QString playerID = m_admin.Placings().GetClickTTPlayerID(m_comp, id, person1, person2);
            m_entries.AddNew();
            m_entries.m_ID = id;
            m_entries.m_PlayerID = playerID;
            m_entries.m_Registered = !playerID.startsWith(QStringLiteral("Zor"));
        } else if (!EditRow(m_entries)) {
            return 0L;
        }
        // From here on new and existing rows take the same path: name, rating, sub-competition and
        // the order of the partners are refreshed from the line-up, and the entry is marked
        // present.
        const long id = m_entries.m_ID;
        m_entries.m_CompID = m_comp;
        m_entries.m_Name = name;
        m_entries.m_PartID1 = person1;
        if (person2 == 0)
            m_entries.SetFieldNull(&m_entries.m_PartID2, true);
        else
            m_entries.m_PartID2 = person2;
        m_entries.m_TTRValue = ttr;
        m_entries.m_SubCompID = teamSub;
        m_entries.m_Present = 1;
        m_entries.Update();
        return id;
    }

    // Name ("last, first") and rating of a person; false when there is none.
    bool Person(long id, QString& name, short& ttr)
    {
        if (id == 0)
            return false;
        // One recordset serves the lookups of both sides: the first call opens it, later calls
        // only requery with the new filter. The outputs are set only when the person is found.
        CPersonsSet& persons = *m_persons;
        persons.m_strFilter = IdCriteria(id);
        if (persons.IsOpen())
            persons.Requery();
        else
            persons.Open();
        if (persons.IsEOF())
            return false;
        name = persons.GetLastName() + QStringLiteral(", ") + persons.GetFirstName();
        ttr = persons.m_TTRValue;
        return true;
    }

    CMatchesAdmin& m_admin;
    CZorDocument* m_doc;
    const long m_comp;
    CCompPlayersSet m_entries;
    std::optional<CPersonsSet> m_persons;
    long m_nextEntry = 0;
};

// A line-up of another team was dropped: the match forgets it and loses all its games.
void DropStaleLineUps(CZorDocument* doc, long matchID, const long (&lineUpIDs)[2])
{
    // The zeros that EnterSide left in lineUpIDs select the fields to null. A side that had no
    // line-up to begin with is also 0, and nulling its field changes nothing.
    CMatchesSet match(doc, doc->GetDatabase());
    OpenWhere(match, IdCriteria(matchID));
    if (!match.IsEOF() && EditRow(match)) {
        if (lineUpIDs[0] == 0)
            match.SetFieldNull(&match.m_TeamSelectionID1, true);
        if (lineUpIDs[1] == 0)
            match.SetFieldNull(&match.m_TeamSelectionID2, true);
        match.Update();
    }
    // The games go even if only one side was stale, because each of them pairs both sides.
    // WriteGames then finds no rows and adds fresh ones without results.
    CGamesSet old(doc, doc->GetDatabase());
    OpenWhere(old, QStringLiteral("TeamMatchID = %1").arg(matchID));
    while (!old.IsEOF()) {
        old.Delete();
        old.MoveNext();
    }
}

// Variant of the three-or-four system: +1 when team A has a fourth player, +2 for team B.
int ThreeOrFourVariant(const CTeamGames::LineUpEntries (&sides)[2])
{
    // Zero-based index of the fourth singles position. The size test comes first because the lists
    // are only as long as the system's player count.
    constexpr size_t kFourth = 3;
    // The two additions give four distinct values: 0 for three against three, 1 when only A has a
    // fourth player, 2 when only B has one, 3 when both do.
    int variant = 0;
    if (sides[0].singles.size() > kFourth && sides[0].singles[kFourth] != 0)
        variant += 1;
    if (sides[1].singles.size() > kFourth && sides[1].singles[kFourth] != 0)
        variant += 2;
    return variant;
}

// Sides and the match's fields of a single game (current row, edit mode), then stored.
void WriteGameRow(CGamesSet& game, const CMatchesExSet& teamMatch, int k, long side1, long side2)
{
    // The caller must have put the row into add or edit mode. A missing entry is stored as null
    // and not as 0, so an open side does not refer to an entry with key 0.
    if (side1 == 0)
        game.SetFieldNull(&game.m_RefID1, true);
    else
        game.m_RefID1 = side1;
    if (side2 == 0)
        game.SetFieldNull(&game.m_RefID2, true);
    else
        game.m_RefID2 = side2;
    game.m_SubCompID = ValueOr(teamMatch, teamMatch.m_SubCompID);
    game.m_Round = teamMatch.m_Round;
    game.m_TeamMatchID = teamMatch.m_ID;
    game.m_OnlyForTourney = teamMatch.m_OnlyForTourney;
    game.m_OnlyForClickTT = teamMatch.m_OnlyForClickTT;
    game.m_ResultTakenOver = teamMatch.m_ResultTakenOver;
    game.m_MatchNum = short(k);
    game.Update();
}

}  // namespace

// Built-in systems are tried first. A code inside the built-in range that has no counts fails at
// once, and only codes outside it are looked up as user-defined. On failure the four reference
// outputs are zeroed, so callers may ignore the return value and simply find no games to work on.
bool CTeamGames::GetNumOfGamesAndPlayers(int code, int& games, int& players, int& doubles, int& mixed, int* women,
                                         int* womensDoubles)
{
    // Cleared before the first return, so the optional outputs are defined on failure too. For a
    // built-in system womensDoubles stays 0, since BuiltInCounts delivers no such figure.
    if (women)
        *women = 0;
    if (womensDoubles)
        *womensDoubles = 0;
    int w = 0;
    if (CPlaySystem::BuiltInCounts(code, games, players, doubles, mixed, w)) {
        if (women)
            *women = w;
        return true;
    }
    if (code >= 0 && code <= PLAY_SYSTEM_BUILT_IN_LAST) {
        games = players = doubles = mixed = 0;
        return false;
    }
    if (!m_playSystem.ReadUserdef(code, m_pDoc, true)) {
        games = players = doubles = mixed = 0;
        return false;
    }
    games = m_playSystem.GetGameCnt();
    players = m_playSystem.GetPlayerCnt();
    doubles = m_playSystem.GetDoubleCnt();
    mixed = m_playSystem.GetMixedCnt();
    if (women)
        *women = m_playSystem.GetFemaleCnt();
    if (womensDoubles)
        *womensDoubles = m_playSystem.GetFemDblCnt();
    return true;
}

int CTeamGames::GetNumOfPlayers(int code)
{
    int games = 0, players = 0, doubles = 0, mixed = 0;
    if (!GetNumOfGamesAndPlayers(code, games, players, doubles, mixed))
        return 1;
    return players;
}

// Positions are 1-based, and 0 means no such game. The variant reaches only the built-in systems;
// a user-defined system has one fixed order.
void CTeamGames::GetPlayersOfGame(int code, int variant, int game, int& kind, int& positionA, int& positionB)
{
    kind = positionA = positionB = 0;
    if (code >= 0 && code <= PLAY_SYSTEM_BUILT_IN_LAST) {
        BuiltInGame g{};
        if (CPlaySystem::BuiltInGameOf(code, variant, game, g)) {
            kind = g.kind;
            positionA = g.posA;
            positionB = g.posB;
        }
        return;
    }
    if (!m_playSystem.ReadUserdef(code, m_pDoc, true))
        return;
    const GameParam p = m_playSystem.GetGameParam(game);
    kind = p.kind;
    positionA = p.posA;
    positionB = p.posB;
}

// Starts from the number of games, reduces it to the singles if doubles are not to count, and then
// takes the majority unless every game is played. Nine games give 9 / 2 + 1 = 5 and ten give 6;
// for the two systems with all games played, or with EndOfMatchMode set, the full count is
// returned.
int CTeamGames::GetWinPoints(int code)
{
    int games = 0, players = 0, doubles = 0, mixed = 0;
    GetNumOfGamesAndPlayers(code, games, players, doubles, mixed);
    CRegistry reg;
    const QString section = QStringLiteral("ViewMatches");
    if (reg.GetProfileInt(section, QStringLiteral("NoTeamDouble"), 0) != 0) {
        int singles = 0;
        // The singles are counted game by game from the order of play, because the counts above
        // give players and not singles games.
        for (int game = 1; game <= games; ++game) {
            int kind = 0, a = 0, b = 0;
            GetPlayersOfGame(code, 0, game, kind, a, b);
            if (kind == GAME_KIND_SINGLES)
                ++singles;
        }
        games = singles;
    }
    if (code != kPlaySystemAllGamesA && code != kPlaySystemAllGamesB &&
        reg.GetProfileInt(section, QStringLiteral("EndOfMatchMode"), 0) == 0)
        games = games / 2 + 1;
    return games;
}

// Gives 0 alike for no database, an unknown team and a team without a standard line-up.
long CTeamGames::GetStandardTeam(long team)
{
    if (!Database())
        return 0;
    CTeamsSet teams(m_pDoc, Database());
    OpenWhere(teams, IdCriteria(team));
    return teams.IsEOF() ? 0 : ValueOr(teams, teams.m_TeamSelectionID);
}

// Leaves the team as it is when its row is missing or cannot be put into edit mode.
void CTeamGames::SetStandardTeam(long team, long lineUp)
{
    if (!Database())
        return;
    CTeamsSet teams(m_pDoc, Database());
    OpenWhere(teams, IdCriteria(team));
    if (teams.IsEOF() || !EditRow(teams))
        return;
    teams.m_TeamSelectionID = lineUp;
    teams.Update();
}

// Entries come first, because the games refer to them by key; then stale line-ups are cleared, the
// variant is chosen and the games are written. The commit is the last database step, so entries,
// match and games change together. The return value depends on team B's line-up alone: with only
// A's line-up found the games are still written, but the result is 0.
int CTeamGames::CreateOrUpdateGames(CMatchesExSet* teamMatch, int* variantOut)
{
    if (variantOut)
        *variantOut = 0;
    if (!teamMatch || !Database())
        return 0;
    const int code = int(ValueOr(*teamMatch, teamMatch->m_TeamPlaySystem));
    int games = 0, players = 0, doubles = 0, mixed = 0;
    GetNumOfGamesAndPlayers(code, games, players, doubles, mixed);
    // LineUp has room for kMaxSingles positions and kMaxPairs slots, and EnterSide indexes it
    // without a check of its own. A user-defined system with larger counts is therefore cut to
    // these limits; its further positions get no entry.
    players = std::min(players, CPlaySystem::kMaxSingles);
    const int pairs = std::min(doubles + mixed, CPlaySystem::kMaxPairs);

    const long matchID = teamMatch->m_ID;
    const long comp = ValueOr(*teamMatch, teamMatch->m_CompID);
    const long refs[2] = {ValueOr(*teamMatch, teamMatch->m_RefID1), ValueOr(*teamMatch, teamMatch->m_RefID2)};
    long lineUpIDs[2] = {ValueOr(*teamMatch, teamMatch->m_TeamSelectionID1),
                         ValueOr(*teamMatch, teamMatch->m_TeamSelectionID2)};

    CDaoTransaction trans(Database());

    // The entries of both teams, in the order A, B.
    LineUpEntries sides[2];
    bool staleLineUp = false;
    CLineUpEntryWriter writer(m_admin, m_pDoc, comp);
    for (int side = 0; side < 2; ++side)
        sides[side] = writer.EnterSide(refs[side], lineUpIDs[side], players, pairs, staleLineUp);
    if (staleLineUp)
        DropStaleLineUps(m_pDoc, matchID, lineUpIDs);

    // Can only be worked out once both sides are entered, as it looks at the entries in the fourth
    // singles position.
    const int variant = code == kPlaySystemThreeOrFour ? ThreeOrFourVariant(sides) : 0;
    WriteGames(*teamMatch, code, variant, games, sides);
    trans.Commit();
    if (variantOut)
        *variantOut = variant;
    return sides[1].found ? 1 : 0;
}

// Goes through the games in order of their number, works out both sides from the line-up positions
// and updates the row with that number or adds one. Existing rows are reused, so a result survives
// as long as both sides stay the same.
void CTeamGames::WriteGames(const CMatchesExSet& teamMatch, int code, int variant, int games,
                            const LineUpEntries (&sides)[2])
{
    const long matchID = teamMatch.m_ID;
    const long subComp = ValueOr(teamMatch, teamMatch.m_SubCompID);
    CGamesSet game(m_pDoc, Database());
    OpenWhere(
        game,
        QStringLiteral("SubCompID = %1 And TeamMatchID = %2").arg(QString::number(subComp), QString::number(matchID)));
    // Kept apart because the loop replaces the filter for each game; appending to the current
    // filter would pile up MatchNum conditions that no row can meet.
    const QString matchFilter = game.m_strFilter;
    long nextGame = 0;
    bool firstPairChanged = false;
    for (int k = 1; k <= games; ++k) {
        int kind = 0, a = 0, b = 0;
        GetPlayersOfGame(code, variant, k, kind, a, b);
        // Swaps the positions, not the teams: a game planned as A1 against B2 becomes A2 against
        // B1, while side1 is still taken from team A's list.
        if (teamMatch.m_ExchangeTeamAB)
            std::swap(a, b);
        long side1 = 0, side2 = 0;
        // A game without positions, or with a position beyond the list, gets empty sides but still
        // gets its row. Positions count from 1 and the lists from 0, hence the subtraction. Mixed
        // games read the pairs list as doubles do.
        if (a >= 1 && b >= 1) {
            const std::vector<long>& listA = kind == GAME_KIND_SINGLES ? sides[0].singles : sides[0].pairs;
            const std::vector<long>& listB = kind == GAME_KIND_SINGLES ? sides[1].singles : sides[1].pairs;
            side1 = a <= int(listA.size()) ? listA[size_t(a - 1)] : 0;
            side2 = b <= int(listB.size()) ? listB[size_t(b - 1)] : 0;
        }
        game.m_strFilter = matchFilter + QStringLiteral(" And MatchNum = %1").arg(k);
        game.Requery();
        if (!game.IsEOF()) {
            const long old1 = ValueOr(game, game.m_RefID1);
            const long old2 = ValueOr(game, game.m_RefID2);
            const bool changed = old1 != side1 || old2 != side2;
            // Relies on games 1 and 2 being handled before 4 and 5. If neither changed, a game 4
            // stored as 10 against 20 keeps these sides even if the line-ups now give 11 against
            // 20.
            if (code == kPlaySystemKeepsLastPair) {
                if (k <= 2 && changed)
                    firstPairChanged = true;
                if (k >= 4 && !firstPairChanged) {
                    side1 = old1;
                    side2 = old2;
                }
            }
            if (!EditRow(game))
                continue;
            // Compared again instead of using changed, because the block above may have put the
            // old sides back; such a game must keep its result.
            if (old1 != side1 || old2 != side2)
                EmptyResult(game);
        } else {
            // As with the entries, the key is asked for once and counted on for the further new
            // games of this run.
            if (nextGame == 0)
                nextGame = game.GetNextKeyID();
            game.AddNew();
            game.m_ID = nextGame++;
        }
        WriteGameRow(game, teamMatch, k, side1, side2);
    }
    // With a system that cannot be read games is 0, and MatchNum > 0 would match the whole team
    // match. The test keeps its existing games in that case. Otherwise, after a change from a
    // system of ten games to one of seven, games 8 to 10 are deleted.
    if (games > 0) {
        game.m_strFilter =
            QStringLiteral("TeamMatchID = %1 And MatchNum > %2").arg(QString::number(matchID), QString::number(games));
        game.Requery();
        while (!game.IsEOF()) {
            game.Delete();
            game.MoveNext();
        }
    }
}

// The number is shown only if the kind has more than one position, so count decides the form of
// the label. A letter goes before the number, as in "A2"; a blank or a nul character leaves it
// out.
QString CTeamGames::GetGameTypeText(int code, int kind, int number, short ageCode, char letter)
{
    int games = 0, players = 0, doubles = 0, mixed = 0, women = 0, womensDoubles = 0;
    GetNumOfGamesAndPlayers(code, games, players, doubles, mixed, &women, &womensDoubles);
    const bool youth = IsYouth(ageCode);
    QString text;
    int count = 0;
    switch (kind) {
    case GAME_KIND_SINGLES:
        text = zor::LoadString(IDS_SINGLES);
        count = players;
        break;
    case GAME_KIND_DOUBLES:
        text = zor::LoadString(IDS_DOUBLES);
        count = doubles;
        break;
    default:
        text = QStringLiteral("G ") + zor::LoadString(IDS_DOUBLES);
        count = mixed;
        break;
    }
    // In a system with women the men's positions come first and the women's follow, numbered anew.
    // With four players, two of them women, m is 2: singles position 3 becomes women's number 1
    // and position 2 stays men's number 2. Mixed pairs take no such prefix.
    if (women > 0 && kind != GAME_KIND_MIXED) {
        const int all = kind == GAME_KIND_SINGLES ? players : doubles;
        const int ofWomen = kind == GAME_KIND_SINGLES ? women : womensDoubles;
        const int m = all - ofWomen;
        QString prefix;
        if (number > m) {
            number -= m;
            prefix = youth ? QStringLiteral("M ") : QStringLiteral("D ");
            count = ofWomen;
        } else {
            prefix = youth ? QStringLiteral("J ") : QStringLiteral("H ");
        }
        text = prefix + text;
    }
    if (letter == ' ' || letter == '\0')
        return count == 1 ? text : QStringLiteral("%1 %2").arg(text, QString::number(number));
    const QString l = QString(QLatin1Char(letter));
    return count == 1 ? QStringLiteral("%1 %2").arg(text, l)
                      : QStringLiteral("%1 %2%3").arg(text, l, QString::number(number));
}

// Builds the short form of a game, such as "E A1:B2", from the positions in the order of play. If
// the kind has just one position, the numbers are replaced by a plain "A : B".
QString CTeamGames::GetGamePositionsText(int code, int variant, int game, short ageCode)
{
    int kind = 0, a = 0, b = 0;
    GetPlayersOfGame(code, variant, game, kind, a, b);
    int games = 0, players = 0, doubles = 0, mixed = 0, women = 0, womensDoubles = 0;
    GetNumOfGamesAndPlayers(code, games, players, doubles, mixed, &women, &womensDoubles);
    const bool youth = IsYouth(ageCode);
    QString text;
    int count = 0;
    switch (kind) {
    case GAME_KIND_SINGLES:
        text = QStringLiteral("E");
        count = players;
        break;
    case GAME_KIND_DOUBLES:
        text = QStringLiteral("D");
        count = doubles;
        break;
    default:
        text = QStringLiteral("GD");
        count = mixed;
        // Mixed pairs lie behind the doubles in the common pair slots. With two doubles, slot 3 is
        // the first mixed pair and is shown as 1.
        a -= doubles;
        b -= doubles;
        break;
    }
    if (women > 0 && kind != GAME_KIND_MIXED) {
        const int all = kind == GAME_KIND_SINGLES ? players : doubles;
        const int ofWomen = kind == GAME_KIND_SINGLES ? women : womensDoubles;
        const int m = all - ofWomen;
        // Women's positions follow the men's here too. With four players, two of them women, a
        // singles game of 3 against 4 becomes 1 against 2 and reads "DE A1:B2", or "ME A1:B2" for
        // youth.
        if (a > m && b > m) {
            text = (youth ? QStringLiteral("M") : QStringLiteral("D")) + text;
            a -= m;
            b -= m;
            count = ofWomen;
        } else {
            text = (youth ? QStringLiteral("J") : QStringLiteral("H")) + text;
        }
    }
    if (count == 1)
        return text + QStringLiteral("  A : B");
    return QStringLiteral("%1 A%2:B%3").arg(text, QString::number(a), QString::number(b));
}
