// The single-elimination field's brackets: the main and placement
// sub-competitions, the games of a bracket with their winner and loser links
// (rewritten in place, results kept for pairings that still meet), the joker
// checks, filling from an earlier ranking, and the names of the rounds.

#include "drawfields/KoField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/PreviousStageRows.h"
#include "drawfields/TeamMatchCarry.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/compconfig.h"
#include "stringids/kofield.h"

#include <algorithm>

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace kogames {

// A stored game in the order of rewriting: main rounds ascending, then the
// negative rounds by their absolute value.
struct StoredGame
{
    long id = 0;
    // Set when the row has no round at all. WriteBracket looks at this flag before it uses the
    // number in round, and deletes such a game.
    bool roundNull = false;
    int round = 0;
    int matchNum = 0;
};

// Sorts by sign first, then by absolute round, then by match number: rounds 2, -1 and 1 come out
// as 1, 2, -1. WriteBracket relies on this to find the old final at the end of the list, or one
// before the end when a third-place game follows it.
bool storedBefore(const StoredGame& a, const StoredGame& b)
{
    const int sa = a.round > 0 ? 1 : a.round < 0 ? -1 : 0;
    const int sb = b.round > 0 ? 1 : b.round < 0 ? -1 : 0;
    if (sa != sb)
        return sa > sb;
    if (std::abs(a.round) != std::abs(b.round))
        return std::abs(a.round) < std::abs(b.round);
    return a.matchNum < b.matchNum;
}

// Round (1-based) and number within it of slot l of a bracket of n positions.
void slotRound(int l, int n, int& round, int& matchNum)
{
    // Slots count through the bracket round by round from 0. With n = 8, slot 5 passes the 4 games
    // of round 1, leaving 1, which is below the 2 games of round 2: round 2, match 2.
    round = 1;
    int games = n / 2;
    // The test for games > 0 ends the loop for a slot behind the final. The third-place game has
    // such a slot, n - 1, so WriteBracket numbers it without calling this.
    while (games > 0 && l >= games) {
        l -= games;
        games /= 2;
        ++round;
    }
    matchNum = l + 1;
}

}  // namespace kogames
using namespace kogames;

// --- Sub-competitions ------------------------------------------------------------------

QString CKoField::GetSystemName()
{
    return zor::LoadString(IDS_KO_SYSTEM_NAME);
}

QString CKoField::FormatPlaceRange(int first, int last)
{
    return zor::FormatString(IDS_CC_PLACE_RANGE, first, last);
}

// Returns the largest power of two that divides the number of places from first to the end of the
// field. In a field of 16, first = 5 leaves 12 places and gives 4, while first = 9 leaves 8 and
// gives 8. A count that is not a positive multiple of 4 gives 2.
int CKoField::GetPlacementFieldSize(int first, int size)
{
    const int b = size + 1 - first;
    if (b <= 0 || b % 4)
        return 2;
    int g = 1;
    while (b % (g * 2) == 0)
        g *= 2;
    return g;
}

// Writes the main row and then, for a plain KO, the rows of the placement brackets, reusing stored
// rows so that their ids stay the same. It creates no games: CreateMatches does that later and
// needs these rows, with their feeder and field size, in place.
bool CKoField::WriteSubCompetitions()
{
    const int n = ReadCompetition();
    if (n < 0)
        return false;
    ReadKoSettings();
    const int size = GetFieldSize(n);
    m_mainSubComp = 0;
    CDaoTransaction trans(m_pDoc->GetDatabase());

    const QString mainName = (m_placementMode < 1 || m_fieldKind == PLAY_MODE_DOUBLE_KO)
                                 ? SystemName()
                                 : FormatPlaceRange(int(m_rankOffset) + 1, int(m_rankOffset) + n);
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1 And FirstPlace Is Null").arg(m_compID));
    // A main row that carries a group number is not taken over as it stands. The participants are
    // reset and the draw deleted first, and the query runs again because the row may no longer be
    // there.
    if (!subs.IsEOF() && !subs.IsFieldNull(&subs.m_GroupNum)) {
        subs.Close();
        ResetParticipants(false);
        DeleteDraw(false, QString());
        OpenWhere(subs, QStringLiteral("CompID = %1 And FirstPlace Is Null").arg(m_compID));
    }
    if (!subs.IsEOF() && EditRow(subs)) {
        m_mainSubComp = subs.m_ID;
        subs.SetValue(subs.m_Name, mainName);
        subs.SetValue(subs.m_ParticipCnt, short(n));
        subs.SetValue(subs.m_WinnerCnt, short(WinnerCount()));
        subs.SetNull(subs.m_Status);
        subs.Update();
    } else {
        const long id = subs.GetNextKeyID();
        subs.AddNew();
        subs.SetValue(subs.m_ID, id);
        subs.SetValue(subs.m_Name, mainName);
        subs.SetValue(subs.m_CompID, m_compID);
        subs.SetValue(subs.m_ParticipCnt, short(n));
        subs.SetValue(subs.m_WinnerCnt, short(WinnerCount()));
        subs.Update();
        m_mainSubComp = id;
    }
    subs.Close();

    // Kinds other than PLAY_MODE_KO get no placement rows here, so the work is committed before
    // the placement part and the old placement rows are not touched.
    if (m_fieldKind != PLAY_MODE_KO) {
        CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(comp, IdCriteria(m_compID));
        if (!comp.IsEOF() && EditRow(comp)) {
            comp.SetNull(comp.m_Status);
            comp.Update();
        }
        trans.Commit();
        return true;
    }

    // Modes 1 and 2 begin at place 5. Modes 3 and 4 begin behind the first half of the field, at
    // place 9 for a size of 16. CreateSubCompMatches derives its first place by the same rule, and
    // the two must agree or it will look for a row that was not written.
    int first = m_placementMode < 3 ? 5 : size / 2 + 1;
    const bool placements =
        m_placementMode == 1 || m_placementMode == 2 || m_placementMode == 3 || (m_placementMode == 4 && n > 4);
    if (placements && n >= first) {
        // Holds the brackets whose losers can fill a later one, the main bracket first. It grows
        // in mode 2, where the loop goes round more than once.
        QList<long> feeders{m_mainSubComp};
        int prevSize = size;
        int remaining = n - first + 1;
        while (true) {
            const int g = GetPlacementFieldSize(first, size);
            // The bracket may have more positions than entrants: with 14 participants in a field
            // of 16, first = 9 gives g = 8 but h = 6.
            const int h = qMin(remaining, g);
            const int ratio = g / qMax(prevSize, 1);
            // A jump in size means that the newest feeders belong to an earlier part of the field
            // and must be stepped over. In a field of 32, the bracket from place 17 has g = 16
            // after a previous 4, so ratio is 4 and back is 1: that skips the bracket from place 9
            // and takes the main one.
            const int back = ratio <= 2 ? 0 : ratio == 4 ? 1 : ratio == 8 ? 3 : 7;
            const long feeder = feeders.at(qMax(0, int(feeders.size()) - 1 - back));
            CSubCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
            // The first place identifies a placement row within the competition. A row found by it
            // is edited and keeps its id, so games already stored under that id stay attached.
            OpenWhere(row, QStringLiteral("CompID = %1 And FirstPlace = %2")
                               .arg(QString::number(m_compID), QString::number(first)));
            long id = 0;
            if (!row.IsEOF() && EditRow(row)) {
                id = row.m_ID;
            } else {
                id = row.GetNextKeyID();
                row.AddNew();
                row.SetValue(row.m_ID, id);
            }
            const int from = first + int(m_rankOffset);
            row.SetValue(row.m_Name, FormatPlaceRange(from, from + h - 1));
            row.SetValue(row.m_CompID, m_compID);
            row.SetValue(row.m_ParticipCnt, short(h));
            row.SetValue(row.m_WinnerCnt, short(WinnerCount()));
            row.SetNull(row.m_Status);
            row.SetValue(row.m_FirstPlace, short(first));
            row.SetValue(row.m_FieldSize, short(g));
            row.SetValue(row.m_RefSubCompID, feeder);
            row.Update();
            // Steps by four places, not by h, since a larger bracket also contains later ones:
            // with 16 participants, 9 to 16 is followed by 13 to 16, which it feeds.
            remaining -= 4;
            first += 4;
            if (m_placementMode != 2)
                break;
            // A bracket of up to four entrants feeds no further bracket, so it stays out of the
            // list; a larger one becomes the nearest feeder for those that follow.
            if (h > 4)
                feeders.append(id);
            prevSize = g;
            if (n < first)
                break;
        }
    }
    // After the loop, first lies four places behind the last bracket written, so this selects rows
    // left over from a longer placement. Modes 3 and 4 write a single bracket and also select
    // those before it: in a field of 16, first is now 13, and the rows from 5 up to but not
    // including 9 go while 9 stays.
    QString filter = QStringLiteral("FirstPlace >= %1").arg(first);
    if (m_placementMode > 2)
        filter += QStringLiteral(" Or (FirstPlace >= 5 And FirstPlace < %1)").arg(first - 4);
    DeleteDraw(false, filter);
    trans.Commit();
    return true;
}

// --- Games -------------------------------------------------------------------------------

bool CKoField::CreateMatches()
{
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    // For both KO kinds the main row is found through its first place, which is either missing or
    // 1. Other kinds have their row named by m_subCompID. Without such a row there is nothing to
    // attach games to, and the call fails.
    if (m_fieldKind == PLAY_MODE_KO || m_fieldKind == PLAY_MODE_DOUBLE_KO)
        OpenWhere(subs, QStringLiteral("CompID = %1 And (FirstPlace Is Null Or FirstPlace = 1)").arg(m_compID));
    else
        OpenWhere(subs, IdCriteria(m_subCompID));
    if (subs.IsEOF())
        return false;
    const long subComp = subs.m_ID;
    subs.Close();
    return CreateSubCompMatches(subComp);
}

void CKoField::refuseJokers(unsigned message) const
{
    AfxMessageBox(zor::LoadString(message), MB_OK | MB_ICONEXCLAMATION);
}

// Refuses a draw whose byes would break the later brackets, and tells the user which rule failed.
// It writes nothing, so CreateSubCompMatches can call it before opening its transaction.
bool CKoField::CheckJokerDistribution(int size)
{
    size = qMin(size, GetPosCount());
    // Two jokers in one first-round game would send a joker on into round 2.
    for (int i = 0; i + 1 < size; i += 2)
        if (m_positions[i].participant == kJoker && m_positions[i + 1].participant == kJoker) {
            refuseJokers(IDS_KO_JOKERS_IN_ROUND2);
            return false;
        }
    if (m_fieldKind != PLAY_MODE_KO || m_placementMode < 1)
        return true;
    // With placement brackets, the jokers must also be spread evenly: halves, quarters and so on
    // down to blocks of two may differ by one joker at most. In a field of 8 with jokers on
    // positions 1 and 3, the halves hold 2 and 0, so the draw is refused.
    for (int a = size / 2; a >= 2; a /= 2) {
        int most = 0, least = size;
        for (int k = 0; k * a < size; ++k) {
            int count = 0;
            for (int i = k * a; i < (k + 1) * a && i < size; ++i)
                if (m_positions[i].participant == kJoker)
                    ++count;
            most = qMax(most, count);
            least = qMin(least, count);
        }
        if (most - least > 1) {
            refuseJokers(IDS_KO_JOKERS_UNEVEN);
            return false;
        }
    }
    return true;
}

// Writes the main bracket first and the placement brackets after it in ascending order of place,
// because the first-round sides of a placement bracket are read from the games of its feeder. The
// commit comes last, so a failure on the way returns without reaching it.
bool CKoField::CreateSubCompMatches(long subComp)
{
    const int n = GetPosCount();
    if (!CheckJokerDistribution(n))
        return false;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    QList<long> entries;
    for (const FieldElem& p : std::as_const(m_positions))
        entries.append(p.participant);
    QList<long> gameIds;
    if (!WriteBracket(subComp, entries, m_thirdPlace && n >= 3, gameIds))
        return false;

    // Counts the positions really taken, not the size of the field, so brackets for places that
    // nobody can reach are not created.
    const int last = CountTakenPositions(0, 0);
    if (m_placementMode == 1 || m_placementMode == 2 || m_placementMode == 3 || (m_placementMode == 4 && last > 4)) {
        int first = m_placementMode < 3 ? 5 : n / 2 + 1;
        while (first <= last) {
            if (!CreatePlacementMatches(first))
                return false;
            first += 4;
            if (m_placementMode != 2)
                break;
        }
    }
    m_games.RefreshStatusAfterMatches(subComp, m_fieldKind, 0);
    trans.Commit();
    return true;
}

// Writes the n - 1 games of a bracket for the n entries, plus a third-place game if wanted, and
// returns their ids in slot order through gameIds. n has to be a power of two, since rounds are
// sized by halving. Stored rows are reused where possible. The optional sides callback may fill in
// first-round sides; it runs after the games are written and before results are restored, and its
// failure ends the call.
bool CKoField::WriteBracket(long subComp, const QList<long>& entries, bool thirdPlace, QList<long>& gameIds,
                            const std::function<bool()>& sides)
{
    const int n = int(entries.size());
    const int rounds = CKoFieldSize::GetRoundCount(n);
    const bool withThird = thirdPlace && n >= 3;
    // The slots hold round 1, then round 2 and so on up to the final in slot n - 2; the
    // third-place game takes slot n - 1 behind it.
    const int slotCount = n - 1 + (withThird ? 1 : 0);
    const int thirdSlot = withThird ? n - 1 : -1;

    // Set up before the games are changed, as it accompanies the rewriting: line-ups are cleared
    // game by game below, and Settle follows once the results are back.
    CTeamMatchCarry teamMatches(m_pDoc, subComp);
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(games, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp));
    QList<StoredGame> stored;
    for (; !games.IsEOF(); games.MoveNext()) {
        StoredGame s;
        s.id = games.m_ID;
        s.roundNull = games.IsFieldNull(&games.m_Round);
        s.round = int(ValueOf(games, games.m_Round));
        s.matchNum = int(ValueOf(games, games.m_MatchNum));
        stored.append(s);
    }
    std::stable_sort(stored.begin(), stored.end(), storedBefore);

    // The bracket grew or shrank since the games were written: by the round
    // of the final (the third-place game stands after it).
    int shift = 0;
    if (!stored.isEmpty()) {
        int c = stored.last().round;
        if (c < 0 && withThird && stored.size() >= 2)
            c = stored.at(stored.size() - 2).round;
        // Moves the stored rounds by one step at most, so that the final remains the final.
        // Growing from 8 to 16 entries, the old final has round 3 and rounds is 4: shift is 1, old
        // round 1 becomes round 2, and new games are made for round 1.
        shift = (c > 0 && c < rounds) ? 1 : c > rounds ? -1 : 0;
    }

    QList<MatchParam> saved;
    // The results have to be saved before the first delete or edit below, because both remove what
    // is restored at the end.
    m_games.SaveMatches(games, saved);

    gameIds = QList<long>(slotCount, 0);
    // Slot of the first game of a round, indexed by the 1-based round. For n = 8 the values for
    // rounds 1 to 3 are 0, 4 and 6.
    QList<int> firstSlot(rounds + 2, 0);
    for (int r = 1, s = 0; r <= rounds; ++r) {
        firstSlot[r] = s;
        s += n >> r;
    }
    QList<int> used(rounds + 2, 0);
    QList<long> toDelete;
    for (const StoredGame& s : std::as_const(stored)) {
        if (s.roundNull) {
            toDelete.append(s.id);
            continue;
        }
        const int r = s.round + shift;
        if (s.round <= 0 || r < 1 || r > rounds) {
            // One stored game with a negative round is kept for the third place. Further ones, and
            // those whose round falls outside the new bracket, are deleted.
            if (s.round < 0 && withThird && gameIds[thirdSlot] == 0)
                gameIds[thirdSlot] = s.id;
            else
                toDelete.append(s.id);
            continue;
        }
        // The round already has its full number of games, n >> r, so this row is surplus.
        if (used[r] >= (n >> r)) {
            toDelete.append(s.id);
            continue;
        }
        gameIds[firstSlot[r] + used[r]++] = s.id;
    }
    for (long id : std::as_const(toDelete))
        if (games.FindFirst(IdCriteria(id)))
            games.Delete();

    long nextId = 0;
    QList<bool> isNew(slotCount, false);
    for (int l = 0; l < slotCount; ++l)
        if (gameIds[l] == 0) {
            // The key is fetched once and counted up here, because the new rows are not stored
            // yet. Knowing every id before the first row is written lets a game link forward to
            // one that comes later in the loop.
            if (nextId == 0)
                nextId = games.GetNextKeyID();
            gameIds[l] = nextId++;
            isNew[l] = true;
        }

    for (int l = 0; l < slotCount; ++l) {
        if (isNew[l]) {
            games.AddNew();
            games.SetValue(games.m_ID, gameIds[l]);
            games.SetValue(games.m_OnlyForClickTT, 0);
        } else if (!games.FindFirst(IdCriteria(gameIds[l])) || !EditRow(games)) {
            continue;
        }
        int round = -1, matchNum = 1;
        if (l != thirdSlot)
            slotRound(l, n, round, matchNum);
        games.SetValue(games.m_SubCompID, subComp);
        games.SetValue(games.m_Round, short(round));
        games.SetValue(games.m_MatchNum, short(matchNum));
        if (round == 1) {
            for (int side = 0; side < 2; ++side) {
                // In round 1 the slot equals the match number less one, so game l takes the
                // entries 2l and 2l + 1. Codes other than a joker leave the side empty, as do zero
                // entries.
                const long p = entries.at(2 * l + side);
                long& ref = side == 0 ? games.m_RefID1 : games.m_RefID2;
                if (p > 0 || p == kJoker)
                    games.SetValue(ref, p);
                else
                    games.SetNull(ref);
            }
        } else {
            // The sides of later rounds depend on results, so they start out empty and are filled
            // again when the saved results are restored.
            games.SetNull(games.m_RefID1);
            games.SetNull(games.m_RefID2);
        }
        m_games.ClearMatchRecord(games);
        teamMatches.ClearLineUps(games);
        // Two neighbouring games lead to the same one in the next round. With n = 8, slots 0 and 1
        // go to 4, slots 2 and 3 to 5, and 4 and 5 to the final in slot 6, which has no winner
        // link itself.
        if (l < n - 2 && l != thirdSlot)
            games.SetValue(games.m_WinnerMatchID, gameIds[(n + l) / 2]);
        else
            games.SetNull(games.m_WinnerMatchID);
        // Slots n - 4 and n - 3 are the two semifinals, whose losers meet for the third place.
        if (withThird && (l == n - 4 || l == n - 3))
            games.SetValue(games.m_LooserMatchID, gameIds[thirdSlot]);
        else
            games.SetNull(games.m_LooserMatchID);
        games.Update();
    }
    games.Close();
    if (sides && !sides())
        return false;
    // Round by round, so that a bye's winner has moved on before the game
    // he now meets his old opponent in is visited; the third place last.
    for (const QString& rounds : {QStringLiteral("Round > 0"), QStringLiteral("Round < 0")}) {
        CMatchesSet written(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(written,
                  QStringLiteral("SubCompID = %1 And OnlyForClickTT = No And %2").arg(QString::number(subComp), rounds),
                  QStringLiteral("Round, MatchNum"));
        m_games.RestoreSavedMatches(written, saved, false);
    }
    teamMatches.Settle();
    return true;
}

// --- Placement brackets ---------------------------------------------------------------

int CKoField::CollapseJokerPairs(QList<long>& list)
{
    while (list.size() >= 4) {
        bool emptyPair = false;
        for (int i = 0; i + 1 < list.size(); i += 2)
            if (list[i] == 0 && list[i + 1] == 0) {
                emptyPair = true;
                break;
            }
        if (emptyPair)
            break;
        QList<long> next;
        for (int i = 0; i + 1 < list.size(); i += 2)
            next.append(list[i] == kJoker && list[i + 1] == kJoker ? kJoker : 0);
        list = next;
    }
    return int(list.size());
}

// Works out which first-round sides of the placement bracket are byes by following the main draw's
// jokers round by round. It reads m_positions, so these must hold the feeding draw. Seven players
// in a field of 8 with first = 5 give g = 4 and a = 3: the one game with a joker has no loser, so
// one of the four entries is a joker.
QList<long> CKoField::GetPlacementJokers(int first) const
{
    QList<long> list;
    for (const FieldElem& p : m_positions)
        list.append(p.participant);
    const int n = GetPosCount();
    const int players = CountTakenPositions(0, 0);
    const int g = GetPlacementFieldSize(first, n);
    const int a = qMin(players - first + 1, g);
    int count = n / 2;
    while (count >= g && count >= 1) {
        QList<long> next;
        // In the round whose losers enter the bracket, one joker is enough to leave no loser. In
        // the rounds before it the winners are followed, and there both sides must be jokers.
        const bool losersRound = first >= count && a != g;
        for (int i = 0; i + 1 < list.size() && next.size() < count; i += 2) {
            const bool j1 = list[i] == kJoker, j2 = list[i + 1] == kJoker;
            next.append((losersRound ? (j1 || j2) : (j1 && j2)) ? kJoker : 0);
        }
        list = next;
        CollapseJokerPairs(list);
        // Collapsing may have shortened the list by more than one round, so the count comes from
        // the list and is not simply halved.
        count = int(list.size()) / 2;
    }
    return list;
}

// Needs the row from WriteSubCompetitions and the games of the feeding bracket. The shape and byes
// come from GetPlacementJokers, while the real losers are put in by feederSides during
// WriteBracket.
bool CKoField::CreatePlacementMatches(int first)
{
    CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(sub,
              QStringLiteral("CompID = %1 And FirstPlace = %2").arg(QString::number(m_compID), QString::number(first)));
    if (sub.IsEOF())
        return false;
    const long subComp = sub.m_ID;
    const long feeder = ValueOf(sub, sub.m_RefSubCompID);
    const int p = int(ValueOf(sub, sub.m_ParticipCnt));
    const int size = sub.IsFieldNull(&sub.m_FieldSize) ? CKoFieldSize::GetKoFieldSize(p) : int(sub.m_FieldSize);
    sub.Close();

    const QList<long> entries = GetPlacementJokers(first);
    const int n = int(entries.size());
    if (n < 2)
        return false;
    // The losers of the feeding round take the first-round sides before the
    // kept results return: a played game keeps its result only with its
    // real sides in place.
    auto feederSides = [&]() -> bool {
        if (!feeder)
            return true;
        CSubCompetitionsSet from(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(from,
                  QStringLiteral("CompID = %1 And ID = %2").arg(QString::number(m_compID), QString::number(feeder)));
        if (from.IsEOF())
            return false;
        const int feedFirst = from.IsFieldNull(&from.m_FirstPlace) ? 1 : int(from.m_FirstPlace);
        const int rounds =
            CKoFieldSize::GetRoundCount(CKoFieldSize::GetKoFieldSize(int(ValueOf(from, from.m_ParticipCnt))));
        int lg = 0;
        // The distance between the first places tells which round feeds this bracket. From place 1
        // to place 5 it is 4, so lg is 2, and in a main bracket of 4 rounds the losers come from
        // round 2, the quarterfinals.
        while ((1 << (lg + 1)) <= first - feedFirst)
            ++lg;
        const int round = rounds - lg;
        CMatchesSet feed(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(feed,
                  QStringLiteral("SubCompID = %1 And Round = %2").arg(QString::number(feeder), QString::number(round)),
                  QStringLiteral("Round, MatchNum"));
        QList<long> feedIds;
        for (; !feed.IsEOF(); feed.MoveNext())
            feedIds.append(feed.m_ID);
        // If GetPlacementJokers collapsed a round, several feeding games share one side. With a
        // field size of 8 reduced to 4 entries, two games belong to each side, one of them a bye
        // without a real loser.
        const int perSide = qMax(1, size / qMax(n, 1));
        CMatchesAdmin admin(m_pDoc);
        CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(games, QStringLiteral("SubCompID = %1 And Round = 1").arg(subComp), QStringLiteral("MatchNum"));
        int next = 0;
        for (; !games.IsEOF(); games.MoveNext()) {
            long sides[2] = {0, 0};
            // Stays true as long as no feeding game offers anything but a joker, also when the
            // feeding games have run out; the side is then written as a joker.
            bool allJokers[2] = {true, true};
            for (int side = 0; side < 2; ++side) {
                for (int k = 0; k < perSide && next < feedIds.size(); ++k, ++next) {
                    if (!feed.FindFirst(IdCriteria(feedIds[next])))
                        continue;
                    const bool finished = !feed.IsFieldNull(&feed.m_ResultWon) && !feed.IsFieldNull(&feed.m_ResultLost);
                    const bool lacksSide = feed.IsFieldNull(&feed.m_RefID1) || feed.IsFieldNull(&feed.m_RefID2);
                    const long loser = admin.GetLooserID(&feed);
                    if (EditRow(feed)) {
                        // A finished game with a missing side has no loser to pass on, so its
                        // loser link is cleared rather than pointed at this game.
                        if (finished && lacksSide)
                            feed.SetNull(feed.m_LooserMatchID);
                        else
                            feed.SetValue(feed.m_LooserMatchID, games.m_ID);
                        feed.Update();
                    }
                    if (loser != kJoker)
                        allJokers[side] = false;
                    if (loser >= 0)
                        sides[side] = loser;
                }
            }
            if (EditRow(games)) {
                for (int side = 0; side < 2; ++side) {
                    long& ref = side == 0 ? games.m_RefID1 : games.m_RefID2;
                    if (allJokers[side])
                        games.SetValue(ref, kJoker);
                    else if (sides[side] != 0)
                        games.SetValue(ref, sides[side]);
                    else
                        games.SetNull(ref);
                }
                games.Update();
            }
        }
        return true;
    };
    QList<long> gameIds;
    if (!WriteBracket(subComp, entries, m_thirdPlace && p >= 3, gameIds, feederSides))
        return false;
    CMatchesAdmin admin(m_pDoc);
    // The status is set after the saved results are back, so a bracket whose games are all
    // finished is marked finished and not started.
    admin.SetSubWtbStatus(subComp,
                          short(admin.NumGamesNotFinished(subComp) > 0 ? COMP_STATUS_STARTED : COMP_STATUS_FINISHED));
    return true;
}

// --- Filling ------------------------------------------------------------------------------

bool CKoField::FillFromPreviousStage()
{
    // A loser competition is filled from the losers' list of its feeding stage.
    return FillFromPreviousStage(m_prevCompID, m_prevLoserIndex < 0, 0);
}

// Adds the qualifiers of the previous stage to the players already placed. A rank of 0 takes all
// ranks, another value just that one. Returns false if a winner has not been entered here or no
// position can be found for a qualifier.
bool CKoField::FillFromPreviousStage(long prevComp, bool winners, int rank)
{
    CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(prev, IdCriteria(prevComp));
    if (prev.IsEOF())
        return false;
    const int type = int(ValueOf(prev, prev.m_CompType));
    prev.Close();
    QList<PrevRankRow> list;
    int notEntered = 0;
    const QList<PrevRankRow> rows = ReadPreviousRanks(m_pDoc, m_compID, prevComp, type, winners, &notEntered);
    // Every qualifier must be entered here; the losers' list also names
    // those who went into the stage's other loser competitions.
    if (notEntered > 0 && winners)
        return false;
    for (const PrevRankRow& row : rows) {
        bool placed = false;
        for (const FieldElem& p : std::as_const(m_positions))
            if (p.participant == row.id)
                placed = true;
        if ((rank == 0 || row.relRank == rank) && !placed)
            list.append(row);
    }
    // By rank for winners too: the ranking queries list group by group.
    std::stable_sort(list.begin(), list.end(),
                     [](const PrevRankRow& a, const PrevRankRow& b) { return a.relRank < b.relRank; });

    const int size = GetPosCount();
    int c = 0;
    // Open positions are locked so that the search cannot use them yet. They are released below in
    // seeding order, as many as the current rank needs. c counts the players already placed and
    // thereby skips their seeds.
    for (FieldElem& p : m_positions) {
        if (p.participant > 0)
            ++c;
        else
            p.participant = kLocked;
    }
    long expected = list.isEmpty() ? qMax(rank, 1) : list.first().relRank;
    int at = 0;
    while (at < list.size()) {
        int end = at;
        while (end < list.size() && list[end].relRank == list[at].relRank)
            ++end;
        // Zero-based number of the rank for the search. It goes up by one per block of equal
        // ranks, even if the ranks themselves have gaps.
        const int i = int(expected - 1);
        ++expected;
        // FindEmptyInQuarter is asked for the first eight ranks; qualifiers of later ones are left
        // unplaced without the fill failing.
        if (i > 7) {
            at = end;
            continue;
        }
        for (int k = at; k < end; ++k) {
            // With four groups sending two each and nobody placed yet, the first ranks release
            // seeds 0 to 3 and the second ranks seeds 4 to 7.
            const int pos = GetSeedPosition(c, size);
            if (pos < 0 || pos >= size)
                break;
            ++c;
            if (m_positions[pos].participant == kLocked)
                m_positions[pos].participant = kEmpty;
        }
        int scan = -1;
        for (int k = at; k < end; ++k) {
            const int found = FindEmptyInQuarter(i, scan, size);
            if (found < 0) {
                ClearCodes();
                return false;
            }
            FieldElem& p = m_positions[found];
            p.participant = list[k].id;
            p.prevRank = list[k].rank;
            p.prevGroup = list[k].group;
            // The next search starts from the position just found, which carries the order of the
            // groups on through the draw.
            scan = found;
        }
        at = end;
    }
    ClearCodes();
    return true;
}

void CKoField::FillEmptyWithJokers()
{
    for (FieldElem& p : m_positions)
        if (p.participant == kEmpty)
            p.participant = kJoker;
}

// Copies the layout of another draw of equal size. Where it has no participant this one gets a
// joker, even over a player already placed. Elsewhere a player stays and an open position is
// reserved with kTimePlan. A different size changes nothing and returns false.
bool CKoField::ReserveForTimePlan(const QList<FieldElem>& other)
{
    if (other.size() != m_positions.size())
        return false;
    for (int i = 0; i < other.size(); ++i) {
        FieldElem& p = m_positions[i];
        const FieldElem& o = other.at(i);
        if (o.participant < 1) {
            p.participant = kJoker;
            continue;
        }
        p.prevRank = o.prevRank;
        p.prevGroup = o.prevGroup;
        p.club = o.club;
        if (p.participant <= 0)
            p.participant = kTimePlan;
    }
    return true;
}

// --- Round names ---------------------------------------------------------------------------

QString CKoField::GetRoundName(int round, int entrants, int* decides)
{
    const int rounds = CKoFieldSize::GetRoundCount(entrants);
    if (decides)
        *decides = 1;
    if (round < 0) {
        if (decides)
            *decides = 0;
        return zor::FormatString(IDS_KO_PLAY_FOR_PLACE, 3);
    }
    if (round == rounds) {
        if (decides)
            *decides = 0;
        return zor::LoadString(IDS_KO_ROUND_FINAL);
    }
    switch (rounds - round) {
    case 1: return zor::LoadString(IDS_KO_ROUND_SEMIFINAL);
    case 2: return zor::LoadString(IDS_KO_ROUND_QUARTERFINAL);
    case 3: return zor::LoadString(IDS_KO_ROUND_EIGHTHFINAL);
    case 4: return zor::LoadString(IDS_KO_ROUND_SIXTEENTHFINAL);
    default: return QStringLiteral("%1 %2").arg(zor::LoadString(IDS_KO_ROUND_WORD), QString::number(round));
    }
}

// A bracket's third-place game lies two places behind its first place. The main bracket gives F
// and S3; one starting at place 9 gives S9 and S11.
QString CKoField::GetRoundShortName(int round, int entrants, int first, int offset)
{
    const int rounds = CKoFieldSize::GetRoundCount(entrants);
    const int place = first + offset;
    if (round < 0)
        return QStringLiteral("S%1").arg(place + 2);
    if (round != rounds)
        return QString::number(round);
    return place == 1 ? QStringLiteral("F") : QStringLiteral("S%1").arg(place);
}

QString CKoField::GetRoundTitle(int round, int entrants, int first, int offset, int* decides)
{
    const int rounds = CKoFieldSize::GetRoundCount(entrants);
    const int place = first + offset;
    if (decides)
        *decides = 1;
    if (round == 0)
        return QString();
    if (round < 0) {
        if (decides)
            *decides = 0;
        return zor::FormatString(IDS_KO_PLAY_FOR_PLACE, place + 2);
    }
    if (round == rounds) {
        if (decides)
            *decides = 0;
        return place == 1 ? zor::LoadString(IDS_KO_ROUND_FINAL) : zor::FormatString(IDS_KO_PLAY_FOR_PLACE, place);
    }
    QString title = QStringLiteral("%1 %2").arg(zor::LoadString(IDS_KO_ROUND_WORD), QString::number(round));
    // The name is added for the three rounds before the final, and only in the bracket for place
    // 1, since a semifinal for place 9 would mislead.
    if (round >= rounds - 3 && place == 1)
        title += QStringLiteral(", ") + GetRoundName(round, entrants);
    return title;
}
