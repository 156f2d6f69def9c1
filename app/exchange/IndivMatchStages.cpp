// CIndivMatchImport: what the file leaves out of a stage (games, or team
// matches in a team tournament) - byes of the loser
// rounds and of Swiss groups, the place-7 game of a double elimination,
// results a group takes over from the preliminary stage, the twins of games
// only for the tournament, and the links of placement brackets.
#include "exchange/IndivMatchImport.h"
#include "exchange/MatchRecordFields.h"

#include "exchange/ZorXmlFile.h"

#include "dao/JetSql.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <utility>
#include <iterator>

namespace {

// DAO keeps null apart from the value, and the set finds a field by its member's address, so the
// member itself has to be passed, not a copy. Null references come out as 0 here, which the
// callers treat as "no entry".
template <class T> int stageValue(const CDaoRecordset& set, const T& member, int fallback = 0)
{
    return set.IsFieldNull(&member) ? fallback : int(member);
}

// In SQL a comparison with Null is never true, so a missing match number needs its own "Is Null"
// test to find other rows that lack one too.
QString stageMatchNumCriteria(const CDaoRecordset& set, const short& member)
{
    return set.IsFieldNull(&member) ? QStringLiteral("MatchNum Is Null") : QStringLiteral("MatchNum = %1").arg(member);
}

// The same two entries may stand on either side of a game, so both orders are tried. The outer
// brackets keep the Or together when callers join this text to other conditions with And.
QString stagePairCriteria(long a, long b)
{
    return QStringLiteral("((RefID1 = %1 And RefID2 = %2) Or (RefID1 = %2 And RefID2 = %1))")
        .arg(QString::number(a), QString::number(b));
}

}  // namespace

// Works on the bracket in m_sub, so a caller dealing with another bracket has to set that first.
// Only round -2 makes a game, so the call for round -3 goes no deeper. The result is 0 even when a
// game was just made: its side A, the one completeDoubleKoField asks for, is indeed empty.
long CIndivMatchImport::FindOrCreateMatch(bool sideA, int round, int nr)
{
    const long found = sideOfGame(m_sub, sideA, round, nr);
    if (found)
        return found;
    CZorDocument* doc = m_file.GetDocument();
    CMatchesSet game(doc, doc->GetDatabase());
    game.m_strFilter = QStringLiteral("SubCompID = %1 And Round = %2 And MatchNum = %3")
                           .arg(QString::number(m_sub), QString::number(round), QString::number(nr));
    // A 0 from sideOfGame can mean no game or a game with that side empty. Only a game that is
    // really missing may be added, or the bracket would hold two with the same number.
    game.Open();
    if (game.IsEOF() && round == -2) {
        // A bye: the player of the third loser round won it without an opponent.
        const long fromThird = FindOrCreateMatch(nr % 2 == 1, -3, (nr + 1) / 2);
        // Two games of round -2 feed one of round -3: nr 3 leads to side A of game 2, nr 4 to side
        // B of game 2. The player found there is stored as side B and wins 0 to winSets().
        addGame(m_sub, -2, nr, 0, fromThird, 0, winSets());
    }
    return 0;
}

// Fills the gaps in round -1 by working backwards: who stands on side A of the second loser round
// must have come through the missing game. That player's game in round 1 of the main bracket then
// tells on which side the bye goes.
void CIndivMatchImport::completeDoubleKoField(long sub, int entrants, int sets)
{
    CZorDocument* doc = m_file.GetDocument();
    // FindOrCreateMatch reads m_sub, not a parameter, so the bracket is made current for the loop
    // and the old one put back at the end. An early return added in between would leave the wrong
    // bracket current.
    const long current = m_sub;
    m_sub = sub;
    QList<int> present;
    {
        CMatchesSet first(doc, doc->GetDatabase());
        first.m_strFilter = QStringLiteral("SubCompID = %1 And Round = -1").arg(sub);
        first.Open();
        for (; !first.IsEOF(); first.MoveNext())
            present << stageValue(first, first.m_MatchNum);
    }
    // A quarter of the field size is the number of games in the first loser round: a field of 16
    // has 8 losers in round 1, who meet in 4 games.
    const int count = CKoFieldSize::GetKoFieldSize(entrants) / 4;
    for (int m = 1; m <= count; ++m) {
        if (present.contains(m))
            continue;
        // The loser who came on in the second loser round had no opponent in the first.
        const long player = FindOrCreateMatch(true, -2, m);
        CMatchesSet mainGame(doc, doc->GetDatabase());
        mainGame.m_strFilter = QStringLiteral("SubCompID = %1 And Round = 1 And (RefID1 = %2 Or RefID2 = %2)")
                                   .arg(QString::number(sub), QString::number(player));
        // Without a player the set stays closed, as a search for 0 could hit games with an empty
        // side. The test below checks the player first for the same reason and so never asks a
        // closed set for its end.
        if (player)
            mainGame.Open();
        if (player && !mainGame.IsEOF()) {
            // Losers of odd main games go on side A, those of even ones on side B. The loser of
            // game 3 gets the bye as side A with sets:0, the loser of game 4 as side B with
            // 0:sets.
            const bool odd = stageValue(mainGame, mainGame.m_MatchNum) % 2 == 1;
            addGame(sub, -1, m, odd ? player : 0, odd ? 0 : player, odd ? sets : 0, odd ? 0 : sets);
        } else {
            // Nobody can be named for this game, but it is still written, with both sides empty,
            // so that the round has all its numbers.
            addGame(sub, -1, m, 0, 0, 0, 0);
        }
    }
    m_sub = current;
}

// Leaves placement untouched when the bracket has no games below round -100, and sets it to 1 as
// soon as there is one. The sort puts -101 before -102, so a first row of -102 proves that the
// game of round -101 is missing.
void CIndivMatchImport::completeDoubleKoPlacements(long sub, int entrants, int& placement)
{
    CZorDocument* doc = m_file.GetDocument();
    CMatchesSet games(doc, doc->GetDatabase());
    games.m_strFilter = QStringLiteral("SubCompID = %1 And Round < -100").arg(sub);
    games.m_strSort = QStringLiteral("Abs(Round) Asc, MatchNum Asc");
    games.Open();
    if (games.IsEOF())
        return;
    placement = 1;
    // Place 5 played, place 7 missing: the game for place 7 (-101) takes the
    // losers of the loser round that ends on places 7 and 8, without a result.
    if (entrants <= 6 || games.m_Round != -102)
        return;
    // With 3 main rounds there are 2 * 3 - 2 = 4 loser rounds and the losers come from round 3 - 4
    // = -1; with 4 main rounds there are 6, and they come from round -3.
    const int loserRounds = std::max(0, 2 * CKoFieldSize::GetRoundCount(entrants) - 2);
    const int round = 3 - loserRounds;
    CMatchesAdmin admin(doc);
    long losers[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        CMatchesSet game(doc, doc->GetDatabase());
        game.m_strFilter = QStringLiteral("SubCompID = %1 And Round = %2 And MatchNum = %3")
                               .arg(QString::number(sub), QString::number(round), QString::number(k + 1));
        game.Open();
        // A loser is asked for only when a result is stored. Otherwise the side stays 0 and the
        // place-7 game is made with that side open.
        if (!game.IsEOF() && !game.IsFieldNull(&game.m_ResultWon))
            losers[k] = admin.GetLooserID(&game);
    }
    addGame(sub, -101, 1, losers[0], losers[1], 0, 0);
}

// Goes through every pair of the group that has no game yet, finds both entries in the preliminary
// stage by player or name, and copies their game if they shared a group there. Entry IDs differ
// between stages, so each reference has to be translated and must not be copied.
bool CIndivMatchImport::takeOverGroupResults(long sub, long predecessor)
{
    CZorDocument* doc = m_file.GetDocument();
    QList<QPair<long, QString>> entries;
    {
        CCompParticipantsSet entry(doc, doc->GetDatabase());
        entry.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub);
        entry.m_strSort = QStringLiteral("ID");
        entry.Open();
        // Players are known by their federation id, teams by their name.
        for (; !entry.IsEOF(); entry.MoveNext())
            entries.append({entry.m_ID, m_bTeams ? entry.m_Name : entry.m_PlayerID});
    }
    // Pairs are kept with the smaller ID first, so 9 against 4 and 4 against 9 are one key. Copied
    // games are numbered on from the highest number the group already has.
    QSet<QPair<long, long>> played;
    int matchNum = 0;
    {
        CMatchesSet games(doc, doc->GetDatabase());
        games.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub);
        games.Open();
        for (; !games.IsEOF(); games.MoveNext()) {
            const long a = stageValue(games, games.m_RefID1);
            const long b = stageValue(games, games.m_RefID2);
            played.insert({std::min(a, b), std::max(a, b)});
            matchNum = std::max(matchNum, stageValue(games, games.m_MatchNum));
        }
    }
    // The entry of the same player in the preliminary stage and its group.
    auto earlier = [&](const QString& player, long& sourceSub) -> long {
        CCompParticipantsSet from(doc, doc->GetDatabase());
        from.m_strFilter =
            QStringLiteral("CompID = %1 And %2 = '%3'")
                .arg(QString::number(predecessor), m_bTeams ? QStringLiteral("Name") : QStringLiteral("PlayerID"),
                     zor::dao::CriteriaText(player));
        from.Open();
        if (from.IsEOF() || from.IsFieldNull(&from.m_SubCompID))
            return 0;
        sourceSub = from.m_SubCompID;
        return from.m_ID;
    };
    bool any = false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        for (qsizetype j = i + 1; j < entries.size(); ++j) {
            const long x = entries[i].first;
            const long y = entries[j].first;
            if (played.contains({std::min(x, y), std::max(x, y)}) || entries[i].second.isEmpty() ||
                entries[j].second.isEmpty())
                continue;
            long subX = 0;
            long subY = 0;
            const long px = earlier(entries[i].second, subX);
            const long py = earlier(entries[j].second, subY);
            // Two entries from different preliminary groups have no group game to take over, so
            // both must be found and their groups must be equal.
            if (!px || !py || subX != subY)
                continue;
            CMatchesSet found(doc, doc->GetDatabase());
            found.m_strFilter =
                QStringLiteral("SubCompID = %1 And %2").arg(QString::number(subX), stagePairCriteria(px, py));
            found.Open();
            if (found.IsEOF())
                continue;
            // The sides are kept as in the earlier game, since the result fields are copied
            // unturned. If y's earlier entry was RefID1 and won 3:1, y must be RefID1 here too, or
            // the win would go to x.
            const bool xFirst = stageValue(found, found.m_RefID1) == px;
            CMatchesSet game(doc, doc->GetDatabase());
            game.m_strFilter = QStringLiteral("ID = 0");
            game.Open();
            zor::AddNewMatch(game, sub, 0);
            game.SetValue(game.m_MatchNum, short(++matchNum));
            game.SetValue(game.m_RefID1, xFirst ? x : y);
            game.SetValue(game.m_RefID2, xFirst ? y : x);
            // The two field lists are matched by index, both coming from the same function. Null
            // is carried over as null, so a set that was not played does not turn into 0.
            const auto from = zor::MatchResultFields(found);
            const auto to = zor::MatchResultFields(game);
            for (size_t k = 0; k < from.size(); ++k) {
                if (found.IsFieldNull(from[k]))
                    game.SetFieldNull(to[k]);
                else
                    game.SetValue(*to[k], *from[k]);
            }
            game.m_ResultTakenOver = 1;
            game.Update();
            played.insert({std::min(x, y), std::max(x, y)});
            any = true;
        }
    }
    return any;
}

// A twin has the same round, number and pair, in either order, but is not marked as only for the
// tournament. Games with a null side are passed over, as they give no pair to search for.
void CIndivMatchImport::markClickTTTwins(long sub)
{
    CZorDocument* doc = m_file.GetDocument();
    CMatchesSet games(doc, doc->GetDatabase());
    games.m_strFilter = QStringLiteral("SubCompID = %1 And Round > 0 And OnlyForTourney = Yes").arg(sub);
    games.Open();
    for (; !games.IsEOF(); games.MoveNext()) {
        if (games.IsFieldNull(&games.m_RefID1) || games.IsFieldNull(&games.m_RefID2))
            continue;
        CMatchesSet twin(doc, doc->GetDatabase());
        twin.m_strFilter =
            QStringLiteral("SubCompID = %1 And OnlyForTourney = No And Round = %2 And %3 And %4")
                .arg(QString::number(sub), QString::number(games.m_Round),
                     stageMatchNumCriteria(games, games.m_MatchNum), stagePairCriteria(games.m_RefID1, games.m_RefID2));
        twin.Open();
        for (; !twin.IsEOF(); twin.MoveNext()) {
            twin.Edit();
            twin.m_OnlyForClickTT = 1;
            twin.Update();
        }
    }
}

// Byes are worked out from who is missing in each round, so the group's entries and games must be
// stored before this runs. highest is only ever raised, so one variable can be passed through
// several groups to get their maximum.
void CIndivMatchImport::completeSwissGroup(long sub, int entrants, int sets, int& highest)
{
    CZorDocument* doc = m_file.GetDocument();
    QList<long> ids;
    {
        CCompParticipantsSet entry(doc, doc->GetDatabase());
        entry.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub);
        entry.m_strSort = QStringLiteral("ID");
        entry.Open();
        for (; !entry.IsEOF(); entry.MoveNext())
            ids << entry.m_ID;
    }
    QMap<int, QSet<long>> playing;  // round -> entries with a game
    int last = 0;
    {
        CMatchesSet games(doc, doc->GetDatabase());
        games.m_strFilter = QStringLiteral("SubCompID = %1").arg(sub);
        games.Open();
        for (; !games.IsEOF(); games.MoveNext()) {
            const int round = games.m_Round;
            last = std::max(last, round);
            // The pointers lead to the set's own members, which MoveNext refills, so they show the
            // current row. Null sides are left out and count for no entry.
            for (const long* side : {&games.m_RefID1, &games.m_RefID2}) {
                if (!games.IsFieldNull(side))
                    playing[round].insert(*side);
            }
        }
    }
    highest = std::max(highest, last);
    CSubCompetitionsSet group(doc, doc->GetDatabase());
    group.m_strFilter = QStringLiteral("ID = %1").arg(sub);
    group.Open();
    if (!group.IsEOF()) {
        // The round count is written before the test for an even size, because groups without byes
        // need it as well.
        group.Edit();
        group.SetValue(group.m_RoundCnt, short(last));
        group.Update();
    }
    if (entrants % 2 == 0)
        return;
    // The file writes no byes: a round in which exactly one entry has no game
    // gave that entry the bye. A round not played to its end gives none.
    for (int round = 1; round <= last; ++round) {
        QList<long> idle;
        for (long id : std::as_const(ids)) {
            if (!playing.value(round).contains(id))
                idle << id;
        }
        // With 7 entries, three games occupy six of them, and the seventh gets game (7 + 1) / 2 =
        // 4 with sets:0. If only two games were read, three entries are idle and no bye is
        // written.
        if (idle.size() == 1)
            addGame(sub, round, (entrants + 1) / 2, idle.first(), 0, sets, 0);
    }
}

// Walks the placement brackets by first place and keeps in refs those that others can come from,
// the main bracket (no first place) in front. The size of the bracket met last, compared with the
// next one, tells how far back in refs the source lies.
void CIndivMatchImport::LinkKoStages(int lastPlace, int placementMode)
{
    CZorDocument* doc = m_file.GetDocument();
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1 And FirstPlace Is Null").arg(m_comp);
    subs.Open();
    QList<long> refs = {subs.IsEOF() ? 0L : subs.m_ID};
    int size = CKoFieldSize::GetKoFieldSize(lastPlace);
    // Modes below 3 start at place 5, others in the lower half: place 9 for a size of 16. size
    // divides below, so it must stay above 0; that is why a bracket without a field size does not
    // replace it.
    for (int first = placementMode < 3 ? 5 : size / 2 + 1; first <= lastPlace && size > 0; first += 4) {
        CSubCompetitionsSet bracket(doc, doc->GetDatabase());
        bracket.m_strFilter =
            QStringLiteral("CompID = %1 And FirstPlace = %2").arg(QString::number(m_comp), QString::number(first));
        bracket.Open();
        const bool found = !bracket.IsEOF();
        if (found) {
            const int fieldSize = stageValue(bracket, bracket.m_FieldSize);
            const int ratio = fieldSize / size;
            // Example in mode 2 with fields of 4, 8, 4 and 16 at places 5, 9, 13 and 17: 5 and 9
            // refer to the main bracket, 13 to 9, which has joined refs by then. At 17 the ratio
            // is 16 / 4 = 4, so one step back passes over 9 to the main bracket again.
            const int back = ratio <= 2 ? 0 : ratio <= 4 ? 1 : ratio <= 8 ? 3 : 7;
            const qsizetype at = refs.size() - 1 - back;
            const long ref = at >= 0 ? refs[at] : 0;
            bracket.Edit();
            // Null stands for "no source". It is also written over an older reference, so a
            // repeated run leaves no outdated link.
            if (ref)
                bracket.SetValue(bracket.m_RefSubCompID, ref);
            else
                bracket.SetFieldNull(&bracket.m_RefSubCompID);
            bracket.Update();
            if (fieldSize > 0)
                size = fieldSize;
        }
        // Only brackets by fours go on; a larger one is the reference of those inside it.
        if (placementMode != 2)
            break;
        if (found && stageValue(bracket, bracket.m_ParticipCnt) > 4)
            refs << bracket.m_ID;
    }
}

// The texts are made to be compared between two states of a competition, so they hold the
// bracket's name and no game IDs. No sort is set on either record set, so the order of the list is
// not fixed.
QStringList CIndivMatchImport::playedGames(long competition)
{
    CZorDocument* doc = m_file.GetDocument();
    QStringList games;
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    subs.m_strFilter = QStringLiteral("CompID = %1").arg(competition);
    subs.Open();
    for (; !subs.IsEOF(); subs.MoveNext()) {
        CMatchesSet game(doc, doc->GetDatabase());
        game.m_strFilter = QStringLiteral("SubCompID = %1 And ResultWon Is Not Null").arg(subs.m_ID);
        game.Open();
        for (; !game.IsEOF(); game.MoveNext()) {
            long a = stageValue(game, game.m_RefID1);
            long b = stageValue(game, game.m_RefID2);
            // Byes are the import's own; the field writes them its way.
            if (!a || !b)
                continue;
            int won = stageValue(game, game.m_ResultWon);
            int lost = stageValue(game, game.m_ResultLost);
            // The smaller entry ID goes first and the result turns with it: 9 against 4 with 1:3
            // becomes 4 against 9 with 3:1.
            if (a > b) {
                std::swap(a, b);
                std::swap(won, lost);
            }
            // All seven values go into one arg call, which fills them in a single pass; chained
            // calls could replace a "%1" that happens to stand in a bracket's name.
            games << QStringLiteral("%1|%2|%3|%4|%5|%6:%7")
                         .arg(subs.m_Name, QString::number(game.m_Round),
                              QString::number(stageValue(game, game.m_MatchNum)), QString::number(a),
                              QString::number(b), QString::number(won), QString::number(lost));
        }
    }
    return games;
}
