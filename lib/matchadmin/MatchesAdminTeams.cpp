// Team play systems and the games of team matches: counts and orders of the
// systems, the game points that decide a match, the single games and their
// entries made from the two line-ups, the standard line-up and the labels.

#include "matchadmin/MatchesAdmin.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompTeamsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/PersonsSet.h"
#include "foundation/sets/TeamSelectionsSet.h"
#include "foundation/sets/TeamsSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "stringids/common.h"

#include <array>

using namespace zor::matchadmin;

namespace {

// The system whose games 4 and 5 keep their players while games 1 and 2 are unchanged.
constexpr int kPlaySystemKeepsLastPair = 5;
// With this code CreateOrUpdateGames picks the variant by whether each side has filled its fourth
// singles position.
constexpr int kPlaySystemThreeOrFour = 11;
// Systems in which every game is played.
constexpr int kPlaySystemAllGamesA = 4;
constexpr int kPlaySystemAllGamesB = 12;

// Both bounds belong to the range. The label methods use the answer to choose the prefixes J and M
// instead of H and D.
bool IsYouth(short ageCode)
{
    return ageCode >= AGE_CODE_YOUTH_FIRST && ageCode <= AGE_CODE_YOUTH_LAST;
}

// Persons of a line-up's singles positions and pair slots.
struct LineUp
{
    // Stays false for id 0 or a missing row. The arrays are then all 0, which later code reads as
    // empty positions.
    bool found = false;
    long team = 0;  // TeamID, 0 when null
    std::array<long, CPlaySystem::kMaxSingles> singles{};
    std::array<std::array<long, 2>, CPlaySystem::kMaxPairs> pairs{};
};

// Copies the numbered columns of one line-up row into arrays, so that callers can address a person
// by position index.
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
    // The loop below runs to kMaxSingles, so this table needs at least that many entries, in
    // position order. The same holds for the pairs table and kMaxPairs.
    const long* singles[] = {&set.m_Single1_ID, &set.m_Single2_ID, &set.m_Single3_ID,
                             &set.m_Single4_ID, &set.m_Single5_ID, &set.m_Single6_ID};
    for (int i = 0; i < CPlaySystem::kMaxSingles; ++i)
        l.singles[size_t(i)] = ValueOr(set, *singles[i]);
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
    // Fields are named by address because SetFieldNull identifies a column that way. A result
    // column added to the games must be listed here too, or it would survive a change of players.
    void* fields[] = {&game.m_ResultWon, &game.m_ResultLost, &game.m_Set1Won,  &game.m_Set1Lost,  &game.m_Set2Won,
                      &game.m_Set2Lost,  &game.m_Set3Won,    &game.m_Set3Lost, &game.m_Set4Won,   &game.m_Set4Lost,
                      &game.m_Set5Won,   &game.m_Set5Lost,   &game.m_Set6Won,  &game.m_Set6Lost,  &game.m_Set7Won,
                      &game.m_Set7Lost,  &game.m_SetsWon,    &game.m_SetsLost, &game.m_SetPtsWon, &game.m_SetPtsLost,
                      &game.m_Priority};
    for (void* f : fields)
        game.SetFieldNull(f, true);
}

}  // namespace

// Asks the built-in table first and falls back to a user-defined system, which is loaded into
// m_playSystem. On false all the counts are 0, so callers that ignore the return value simply loop
// over no games.
bool CMatchesAdmin::GetNumOfGamesAndPlayers(int code, int& games, int& players, int& doubles, int& mixed, int* women,
                                            int* womensDoubles)
{
    if (women)
        *women = 0;
    if (womensDoubles)
        *womensDoubles = 0;
    int w = 0;
    if (CPlaySystem::BuiltInCounts(code, games, players, doubles, mixed, w)) {
        // The built-in table delivers no count of women's doubles, so womensDoubles keeps the 0
        // set above.
        if (women)
            *women = w;
        return true;
    }
    // A code in the built-in range that the table does not know ends here and is not looked up as
    // a user-defined system.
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

// An unknown system gives 1 player, not 0.
int CMatchesAdmin::GetNumOfPlayers(int code)
{
    int games = 0, players = 0, doubles = 0, mixed = 0;
    if (!GetNumOfGamesAndPlayers(code, games, players, doubles, mixed))
        return 1;
    return players;
}

// Positions count from 1, and 0 means none; all three outputs stay 0 for an unknown system or
// game. For pair games they index one list with the doubles first and the mixed pairs behind them.
// The variant matters to built-in systems only.
void CMatchesAdmin::GetPlayersOfGame(int code, int variant, int game, int& kind, int& positionA, int& positionB)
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

// Takes the number of games and, unless every game is played, turns it into a majority: 9 games
// give 9 / 2 + 1 = 5, and 10 give 6. The full number is returned for the two all-games systems and
// for a non-zero EndOfMatchMode.
int CMatchesAdmin::GetWinPoints(int code)
{
    int games = 0, players = 0, doubles = 0, mixed = 0;
    GetNumOfGamesAndPlayers(code, games, players, doubles, mixed);
    CRegistry reg;
    const QString section = QStringLiteral("ViewMatches");
    // With this setting only singles count towards the match. A system of 10 games with 2 pair
    // games drops to 8 and is won with 5.
    if (reg.GetProfileInt(section, QStringLiteral("NoTeamDouble"), 0) != 0) {
        int singles = 0;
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

// The result 0 stands alike for no database, no such team and no line-up stored.
long CMatchesAdmin::GetStandardTeam(long team)
{
    if (!Database())
        return 0;
    CTeamsSet teams(m_pDoc, Database());
    OpenWhere(teams, IdCriteria(team));
    return teams.IsEOF() ? 0 : ValueOr(teams, teams.m_TeamSelectionID);
}

void CMatchesAdmin::SetStandardTeam(long team, long lineUp)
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

// Resolves both line-ups to competition entries, then writes one row per game number of the
// system, reusing rows that exist. Entries, match row and games share one transaction. The return
// value tells whether the second side's line-up was found and belongs to its team, not whether
// games were written.
int CMatchesAdmin::CreateOrUpdateGames(CMatchesExSet* teamMatch, int* variantOut)
{
    if (variantOut)
        *variantOut = 0;
    if (!teamMatch || !Database())
        return 0;
    const int code = int(ValueOr(*teamMatch, teamMatch->m_TeamPlaySystem));
    int games = 0, players = 0, doubles = 0, mixed = 0;
    GetNumOfGamesAndPlayers(code, games, players, doubles, mixed);
    // The loops below index the fixed arrays of LineUp with these counts, so a larger user-defined
    // system must be cut to their size.
    players = std::min(players, CPlaySystem::kMaxSingles);
    const int pairs = std::min(doubles + mixed, CPlaySystem::kMaxPairs);

    const long matchID = teamMatch->m_ID;
    const long comp = ValueOr(*teamMatch, teamMatch->m_CompID);
    const long subComp = ValueOr(*teamMatch, teamMatch->m_SubCompID);
    const long refs[2] = {ValueOr(*teamMatch, teamMatch->m_RefID1), ValueOr(*teamMatch, teamMatch->m_RefID2)};
    long lineUpIDs[2] = {ValueOr(*teamMatch, teamMatch->m_TeamSelectionID1),
                         ValueOr(*teamMatch, teamMatch->m_TeamSelectionID2)};

    CDaoTransaction trans(Database());

    // The entries of both teams, in the order A, B.
    std::vector<long> singles[2];
    std::vector<long> pairLists[2];
    bool found[2] = {false, false};
    bool staleLineUp = false;
    CCompPlayersSet entries(m_pDoc, Database());
    OpenWhere(entries, QStringLiteral("CompID = %1").arg(comp));
    // The next free key is asked for once, at the first new entry, and counted on locally; 0 means
    // not asked yet.
    long nextEntry = 0;
    // Finds or creates the entry of one person, or of a pair when person2 is not 0. A pair is
    // searched in both orders, so a swapped pair reuses its row and does not get a second one.
    // Name, rating and sub-competition are rewritten on each call.
    const auto entryFor = [&](long person1, long person2, const QString& name, short ttr, long teamSub) {
        const QString filter =
            person2 == 0 ? QStringLiteral("CompID = %1 And PartID1 = %2 And PartID2 Is Null")
                               .arg(QString::number(comp), QString::number(person1))
                         : QStringLiteral("CompID = %1 And ((PartID1 = %2 And PartID2 = %3) Or "
                                          "(PartID1 = %3 And PartID2 = %2))")
                               .arg(QString::number(comp), QString::number(person1), QString::number(person2));
        entries.m_strFilter = filter;
        entries.Requery();
        if (entries.IsEOF()) {
            if (nextEntry == 0)
                nextEntry = entries.GetNextKeyID();
            const long id = nextEntry++;
            const QString playerID = GetClickTTPlayerID(comp, id, person1, person2);
            entries.AddNew();
            entries.m_ID = id;
            entries.m_PlayerID = playerID;
            // An id that starts with "Zor" marks the entry as not registered.
            entries.m_Registered = !playerID.startsWith(QStringLiteral("Zor"));
        } else if (!EditRow(entries)) {
            // The L matters: the lambda's return type is deduced, and a plain 0 would be an int
            // that conflicts with the long returned below.
            return 0L;
        }
        const long id = entries.m_ID;
        entries.m_CompID = comp;
        entries.m_Name = name;
        entries.m_PartID1 = person1;
        if (person2 == 0)
            entries.SetFieldNull(&entries.m_PartID2, true);
        else
            entries.m_PartID2 = person2;
        entries.m_TTRValue = ttr;
        entries.m_SubCompID = teamSub;
        entries.m_Present = 1;
        entries.Update();
        return id;
    };
    CPersonsSet persons(m_pDoc, Database());
    // Gives false for id 0 or an unknown person and then leaves name and ttr alone. The set is
    // opened on first use and only queried again after that.
    const auto person = [&](long id, QString& name, short& ttr) {
        if (id == 0)
            return false;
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
    };

    for (int side = 0; side < 2; ++side) {
        long teamSub = 0;
        long team = 0;
        {
            CCompTeamsSet teamEntry(m_pDoc, Database());
            OpenWhere(teamEntry, IdCriteria(refs[side]));
            if (!teamEntry.IsEOF()) {
                teamSub = ValueOr(teamEntry, teamEntry.m_SubCompID);
                team = ValueOr(teamEntry, teamEntry.m_PartID1);
            }
        }
        LineUp lineUp = ReadLineUp(m_pDoc, lineUpIDs[side]);
        // A line-up of another team: the match row was given other sides;
        // the old players must not stay in its games.
        if (lineUp.found && lineUp.team != 0 && lineUp.team != team) {
            // An empty line-up lets the loops below run as usual and yield only empty slots. The
            // zeroed id later marks which column of the match row has to become null.
            lineUp = LineUp();
            lineUpIDs[side] = 0;
            staleLineUp = true;
        }
        found[side] = lineUp.found;
        for (int i = 0; i < players; ++i) {
            QString name;
            short ttr = 0;
            const long p = lineUp.singles[size_t(i)];
            // An empty position is stored as 0 and not skipped, so that index i always stands for
            // position i + 1.
            singles[side].push_back(person(p, name, ttr) ? entryFor(p, 0, name, ttr, teamSub) : 0);
        }
        for (int i = 0; i < pairs; ++i) {
            QString name1, name2;
            short ttr1 = 0, ttr2 = 0;
            const long p1 = lineUp.pairs[size_t(i)][0];
            const long p2 = lineUp.pairs[size_t(i)][1];
            // A pair needs both persons; with one missing the whole slot becomes 0.
            if (!person(p1, name1, ttr1) || !person(p2, name2, ttr2)) {
                pairLists[side].push_back(0);
                continue;
            }
            pairLists[side].push_back(entryFor(p1, p2, name1 + QStringLiteral(" / ") + name2, ttr2, teamSub));
        }
    }

    // The row is edited through a set of its own, so teamMatch still holds the old line-up ids in
    // memory afterwards.
    if (staleLineUp) {
        CMatchesSet match(m_pDoc, Database());
        OpenWhere(match, IdCriteria(matchID));
        if (!match.IsEOF() && EditRow(match)) {
            if (lineUpIDs[0] == 0)
                match.SetFieldNull(&match.m_TeamSelectionID1, true);
            if (lineUpIDs[1] == 0)
                match.SetFieldNull(&match.m_TeamSelectionID2, true);
            match.Update();
        }
        // Deleting the games makes the loop below create them anew. Otherwise the system that
        // keeps games 4 and 5 could carry the former team's players over.
        CGamesSet old(m_pDoc, Database());
        OpenWhere(old, QStringLiteral("TeamMatchID = %1").arg(matchID));
        while (!old.IsEOF()) {
            old.Delete();
            // A deleted record stays current until the set is moved, so Delete must be followed by
            // MoveNext.
            old.MoveNext();
        }
    }

    // The variant is a sum of two flags: 1 if side A has a fourth player, 2 if side B has one.
    // Only B gives 2, both give 3. The size test is needed because the lists hold only as many
    // positions as the system has players.
    int variant = 0;
    if (code == kPlaySystemThreeOrFour) {
        constexpr size_t kFourth = 3;
        if (singles[0].size() > kFourth && singles[0][kFourth] != 0)
            variant += 1;
        if (singles[1].size() > kFourth && singles[1][kFourth] != 0)
            variant += 2;
    }

    CGamesSet game(m_pDoc, Database());
    OpenWhere(
        game,
        QStringLiteral("SubCompID = %1 And TeamMatchID = %2").arg(QString::number(subComp), QString::number(matchID)));
    // Kept as the base filter; each pass of the loop appends its own game number to it.
    const QString matchFilter = game.m_strFilter;
    long nextGame = 0;
    bool firstPairChanged = false;
    for (int k = 1; k <= games; ++k) {
        int kind = 0, a = 0, b = 0;
        GetPlayersOfGame(code, variant, k, kind, a, b);
        // Only the positions are swapped, the lists stay with their teams. A game of 1 against 2
        // becomes A2 against B1, with team A still in RefID1.
        if (teamMatch->m_ExchangeTeamAB)
            std::swap(a, b);
        long side1 = 0, side2 = 0;
        if (a >= 1 && b >= 1) {
            const std::vector<long>& listA = kind == GAME_KIND_SINGLES ? singles[0] : pairLists[0];
            const std::vector<long>& listB = kind == GAME_KIND_SINGLES ? singles[1] : pairLists[1];
            // Positions start at 1 and the lists at 0. A position beyond the list gives 0, an
            // empty side.
            side1 = a <= int(listA.size()) ? listA[size_t(a - 1)] : 0;
            side2 = b <= int(listB.size()) ? listB[size_t(b - 1)] : 0;
        }
        game.m_strFilter = matchFilter + QStringLiteral(" And MatchNum = %1").arg(k);
        game.Requery();
        if (!game.IsEOF()) {
            const long old1 = ValueOr(game, game.m_RefID1);
            const long old2 = ValueOr(game, game.m_RefID2);
            const bool changed = old1 != side1 || old2 != side2;
            // This relies on ascending game numbers: games 1 and 2 have settled the flag before
            // game 4 is reached. Game 3 always follows the line-ups. Restoring the old sides also
            // keeps the results of games 4 and 5, as the test below then finds no change.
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
            // Compared again, not taken from changed, because the sides may just have been
            // restored. With the same players a repeated call leaves the results alone.
            if (old1 != side1 || old2 != side2)
                EmptyResult(game);
        } else {
            if (nextGame == 0)
                nextGame = game.GetNextKeyID();
            game.AddNew();
            game.m_ID = nextGame++;
        }
        // An empty side is stored as null, which reads back as 0 above and so does not look like a
        // change next time.
        if (side1 == 0)
            game.SetFieldNull(&game.m_RefID1, true);
        else
            game.m_RefID1 = side1;
        if (side2 == 0)
            game.SetFieldNull(&game.m_RefID2, true);
        else
            game.m_RefID2 = side2;
        game.m_SubCompID = subComp;
        // Round and flags are copied on every call, so existing games follow later changes of
        // their match.
        game.m_Round = teamMatch->m_Round;
        game.m_TeamMatchID = matchID;
        game.m_OnlyForTourney = teamMatch->m_OnlyForTourney;
        game.m_OnlyForClickTT = teamMatch->m_OnlyForClickTT;
        game.m_ResultTakenOver = teamMatch->m_ResultTakenOver;
        game.m_MatchNum = short(k);
        game.Update();
    }
    // Removes leftovers of a longer system: after a change from 10 games to 7, numbers 8 to 10 go.
    // An unknown system reports 0 games, and without this test all games of the match would be
    // deleted.
    if (games > 0) {
        game.m_strFilter =
            QStringLiteral("TeamMatchID = %1 And MatchNum > %2").arg(QString::number(matchID), QString::number(games));
        game.Requery();
        while (!game.IsEOF()) {
            game.Delete();
            game.MoveNext();
        }
    }
    trans.Commit();
    if (variantOut)
        *variantOut = variant;
    return found[1] ? 1 : 0;
}

// Builds the kind text, a men's or women's prefix in systems with women, an optional side letter
// and the number. The number is dropped when there is only one of the kind.
QString CMatchesAdmin::GetGameTypeText(int code, int kind, int number, short ageCode, char letter)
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
    if (women > 0 && kind != GAME_KIND_MIXED) {
        const int all = kind == GAME_KIND_SINGLES ? players : doubles;
        const int ofWomen = kind == GAME_KIND_SINGLES ? women : womensDoubles;
        // Women's positions come after the men's. With 4 players, 2 of them women, m is 2, so
        // number 3 becomes the women's number 1. Where women's doubles are 0, m equals all doubles
        // and the men's prefix stays.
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
    // A blank or zero letter means no side is shown. With letter A and number 2 the text ends in
    // "A2", or in just "A" when the count is 1.
    if (letter == ' ' || letter == '\0')
        return count == 1 ? text : QStringLiteral("%1 %2").arg(text, QString::number(number));
    const QString l = QString(QLatin1Char(letter));
    return count == 1 ? QStringLiteral("%1 %2").arg(text, l)
                      : QStringLiteral("%1 %2%3").arg(text, l, QString::number(number));
}

// Gives the short form of a game with both positions, such as "E A1:B2", using the same split into
// men and women as GetGameTypeText.
QString CMatchesAdmin::GetGamePositionsText(int code, int variant, int game, short ageCode)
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
        // Mixed pairs are numbered on behind the doubles in the shared pair list. With 2 doubles,
        // position 3 is shown as mixed pair 1.
        a -= doubles;
        b -= doubles;
        break;
    }
    if (women > 0 && kind != GAME_KIND_MIXED) {
        const int all = kind == GAME_KIND_SINGLES ? players : doubles;
        const int ofWomen = kind == GAME_KIND_SINGLES ? women : womensDoubles;
        const int m = all - ofWomen;
        // Both positions must lie in the women's part. With m = 2, positions 4 and 3 give "DE
        // A2:B1", or "ME A2:B1" for youth; if only one lies there, the numbers stay and the men's
        // prefix is used.
        if (a > m && b > m) {
            text = (youth ? QStringLiteral("M") : QStringLiteral("D")) + text;
            a -= m;
            b -= m;
            count = ofWomen;
        } else {
            text = (youth ? QStringLiteral("J") : QStringLiteral("H")) + text;
        }
    }
    // With a single position of its kind, numbers would tell nothing, so only the sides are shown.
    if (count == 1)
        return text + QStringLiteral("  A : B");
    return QStringLiteral("%1 A%2:B%3").arg(text, QString::number(a), QString::number(b));
}
