#include "drawfields/SwissTakeOver.h"
#include "drawfields/FieldRows.h"
#include "drawfields/PreviousStageRows.h"
#include "drawfields/SwitzerField.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/GrpMatchSequence.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/swiss.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace zor::draw;
using namespace zor::swiss;
using zor::matchadmin::CopyValueOrNull;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace {

struct Qualifier
{
    long id = 0;
    long part1 = 0;
    long part2 = 0;
    int group = 0;
    int groupRank = 0;
    bool givenUp = false;
};

struct PrevEntry
{
    long id = 0;
    long part1 = 0;
    long part2 = 0;
    long subComp = 0;
};

// A stored game of the stage in memory.
struct StageGame
{
    long id = 0;
    int round = 0;
    int matchNum = 0;
    long a = 0;
    long b = 0;
};

// The entries of the Swiss stage (of one group of a stage in groups), by previous group and rank.
QList<Qualifier> readQualifiers(CZorDoc* doc, long comp, long onlySubComp)
{
    QList<Qualifier> qualifiers;
    CCompParticipantsSet rows(doc, doc->GetDatabase());
    // A group of a Swiss stage in groups takes only its own entrants.
    const QString filter =
        onlySubComp
            ? QStringLiteral("CompID = %1 And SubCompID = %2").arg(QString::number(comp), QString::number(onlySubComp))
            : QStringLiteral("CompID = %1").arg(comp);
    OpenWhere(rows, filter, QStringLiteral("PrevGroupNum, PrevGroupRank, ID"));
    for (; !rows.IsEOF(); rows.MoveNext())
        qualifiers.append({rows.m_ID, ValueOf(rows, rows.m_PartID1), ValueOf(rows, rows.m_PartID2),
                           int(ValueOf(rows, rows.m_PrevGroupNum)), int(ValueOf(rows, rows.m_PrevGroupRank)),
                           ValueOf(rows, rows.m_HasGivenUp) != 0});
    return qualifiers;
}

QList<PrevEntry> readPrevEntries(CZorDoc* doc, long prevComp)
{
    QList<PrevEntry> prevEntries;
    CCompParticipantsSet rows(doc, doc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(prevComp));
    for (; !rows.IsEOF(); rows.MoveNext())
        prevEntries.append(
            {rows.m_ID, ValueOf(rows, rows.m_PartID1), ValueOf(rows, rows.m_PartID2), ValueOf(rows, rows.m_SubCompID)});
    return prevEntries;
}

// The result, sets (or a team match's sums and line-ups) and start time of
// the group game into the Swiss game, sides exchanged where the group game
// had them the other way round.
void copyGroupGame(CMatchesSet& games, CMatchesSet& prevGames, bool exchanged, bool team)
{
    auto copy = [&](short& won, short& lost, short& prevWon, short& prevLost) {
        short& from1 = exchanged ? prevLost : prevWon;
        short& from2 = exchanged ? prevWon : prevLost;
        if (prevGames.IsFieldNull(&from1))
            games.SetNull(won);
        else
            games.SetValue(won, from1);
        if (prevGames.IsFieldNull(&from2))
            games.SetNull(lost);
        else
            games.SetValue(lost, from2);
    };
    copy(games.m_ResultWon, games.m_ResultLost, prevGames.m_ResultWon, prevGames.m_ResultLost);
    if (team) {
        copy(games.m_SetsWon, games.m_SetsLost, prevGames.m_SetsWon, prevGames.m_SetsLost);
        copy(games.m_SetPtsWon, games.m_SetPtsLost, prevGames.m_SetPtsWon, prevGames.m_SetPtsLost);
        const long sel1 = ValueOf(prevGames, prevGames.m_TeamSelectionID1);
        const long sel2 = ValueOf(prevGames, prevGames.m_TeamSelectionID2);
        const long to1 = exchanged ? sel2 : sel1;
        const long to2 = exchanged ? sel1 : sel2;
        to1 ? games.SetValue(games.m_TeamSelectionID1, to1) : games.SetNull(games.m_TeamSelectionID1);
        to2 ? games.SetValue(games.m_TeamSelectionID2, to2) : games.SetNull(games.m_TeamSelectionID2);
    } else {
        short* won[] = {&games.m_Set1Won, &games.m_Set2Won, &games.m_Set3Won, &games.m_Set4Won,
                        &games.m_Set5Won, &games.m_Set6Won, &games.m_Set7Won};
        short* lost[] = {&games.m_Set1Lost, &games.m_Set2Lost, &games.m_Set3Lost, &games.m_Set4Lost,
                         &games.m_Set5Lost, &games.m_Set6Lost, &games.m_Set7Lost};
        short* pWon[] = {&prevGames.m_Set1Won, &prevGames.m_Set2Won, &prevGames.m_Set3Won, &prevGames.m_Set4Won,
                         &prevGames.m_Set5Won, &prevGames.m_Set6Won, &prevGames.m_Set7Won};
        short* pLost[] = {&prevGames.m_Set1Lost, &prevGames.m_Set2Lost, &prevGames.m_Set3Lost, &prevGames.m_Set4Lost,
                          &prevGames.m_Set5Lost, &prevGames.m_Set6Lost, &prevGames.m_Set7Lost};
        for (int k = 0; k < 7; ++k)
            copy(*won[k], *lost[k], *pWon[k], *pLost[k]);
    }
    CopyValueOrNull(games, games.m_StartTime, prevGames, prevGames.m_StartTime);
}

// The games of the stage in memory.
QList<StageGame> readStage(CZorDoc* doc, long subComp)
{
    QList<StageGame> out;
    CMatchesSet all(doc, doc->GetDatabase());
    OpenWhere(all, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp),
              QStringLiteral("Round, MatchNum, ID"));
    for (; !all.IsEOF(); all.MoveNext())
        out.append({all.m_ID, all.m_Round, all.m_MatchNum, ValueOf(all, all.m_RefID1), ValueOf(all, all.m_RefID2)});
    return out;
}

// The bye of round r among an odd number of free entrants: one of the largest
// groups, rotating through them round by round, one without a bye so far if
// there is one.
int chooseBye(const QList<Qualifier>& free, const QHash<int, int>& perGroup, const QSet<long>& hadBye, int r)
{
    int most = 0;
    for (int c : std::as_const(perGroup))
        most = std::max(most, c);
    QList<int> cand;
    for (int i = 0; i < free.size(); ++i)
        if (perGroup.value(free[i].group) == most)
            cand.append(i);
    const int c = int(cand.size());
    const int start = r % 3 == 1 ? c / 2 : r % 3 == 2 ? c - 1 : 0;
    int pick = -1;
    for (int step = 0; step < c && pick < 0; ++step) {
        const int at = r % 3 == 2 ? start - step : r % 3 == 1 ? (start + step) % c : start + step;
        if (at >= 0 && at < c && !hadBye.contains(free[cand[at]].id))
            pick = cand[at];
    }
    if (pick < 0)
        pick = cand[start];  // everybody had one: the start candidate again
    return pick;
}

// Pairs of the free entrants who have not met (free sorted, largest groups
// first); false when no such pairing of them all exists.
bool pairFree(const QList<Qualifier>& free, const CMetPairs& met, QList<std::pair<long, long>>& pairs)
{
    QList<Qualifier> left = free;
    bool greedy = true;
    while (!left.isEmpty()) {
        int j = 1;
        while (j < left.size() && met.Met(left[0].id, left[j].id))
            ++j;
        if (j >= left.size()) {
            greedy = false;
            break;
        }
        pairs.append({left[0].id, left[j].id});
        left.removeAt(j);
        left.removeAt(0);
    }
    if (greedy)
        return true;
    // The first one left has met everybody left: the search pairs them all.
    QList<Slot> layout;
    for (const Qualifier& q : std::as_const(free))
        layout.append(Slot{q.id, 0, 0});
    const SearchResult found = CSwissPairing::FindPairings(layout, met);
    if (found.outcome != PairingOutcome::Found)
        return false;
    pairs.clear();
    for (int k = 0; k + 1 < found.positions.size(); k += 2)
        pairs.append({found.positions[k].participant, found.positions[k + 1].participant});
    return true;
}

// The previous stage's groups whose games are taken over: those of the
// entrants of one group of a stage in groups, else all.
QList<int> groupsToTakeOver(const QList<Qualifier>& qualifiers, bool oneGroup, int groupCount)
{
    QList<int> prevGroups;
    if (oneGroup) {
        for (const Qualifier& q : std::as_const(qualifiers))
            if (!prevGroups.contains(q.group))
                prevGroups.append(q.group);
    } else {
        for (int g = 1; g <= groupCount; ++g)
            prevGroups.append(g);
    }
    return prevGroups;
}

// The round and number of the group game of the ranks rankX and rankY in the group's order (0 when none).
void groupSlot(const CMatchSequArray& order, int rankX, int rankY, int& round, int& number)
{
    for (const MatchSequ& m : order)
        if ((m.posA == rankX && m.posB == rankY) || (m.posB == rankX && m.posA == rankY)) {
            round = m.round;
            number = m.matchNum;
        }
}

// The group game prevGames stands on written as the Swiss game of x and y in
// the slot (round, matchNum), with a team match's single games; false when
// the Swiss row could not be edited.
bool writeTakenOverGame(CZorDoc* doc, CMatchesSet& games, CMatchesSet& prevGames, CMatchesAdmin& admin, bool team,
                        long subComp, int round, int matchNum, long x, long y, bool exchanged)
{
    const QString slot =
        QStringLiteral("Round = %1 And MatchNum = %2").arg(QString::number(round), QString::number(matchNum));
    const QString sides = QStringLiteral("RefID1 = %1 And RefID2 = %2").arg(QString::number(x), QString::number(y));
    if (!games.FindFirst(slot) && !games.FindFirst(sides)) {
        const long id = games.GetNextKeyID();
        games.AddNew();
        games.SetValue(games.m_ID, id);
        games.SetValue(games.m_OnlyForClickTT, 0);
    } else if (!EditRow(games)) {
        return false;
    }
    const long gameId = games.m_ID;
    games.SetValue(games.m_SubCompID, subComp);
    games.SetValue(games.m_Round, short(round));
    games.SetValue(games.m_MatchNum, short(matchNum));
    games.SetValue(games.m_RefID1, x);
    games.SetValue(games.m_RefID2, y);
    copyGroupGame(games, prevGames, exchanged, team);
    games.SetValue(games.m_ResultTakenOver, -1);
    games.Update();
    if (team) {
        CMatchesExSet match(doc, doc->GetDatabase());
        OpenWhere(match, IdCriteria(gameId));
        if (!match.IsEOF()) {
            admin.TeamGames().CreateOrUpdateGames(&match);
            admin.Deletion().TakeOverGames(gameId, prevGames.m_ID, exchanged);
        }
    }
    return true;
}

// Round r of the stage: the pairings met up to it, and the entrants it leaves free with their count per group.
void roundState(const QList<StageGame>& stage, int r, const QList<Qualifier>& qualifiers, CMetPairs& met,
                QList<Qualifier>& free, QHash<int, int>& perGroup)
{
    QSet<long> busy;
    for (const StageGame& s : stage) {
        if (s.round <= r && (s.a > 0 || s.b > 0))
            met.Add(s.a > 0 ? s.a : kJoker, s.b > 0 ? s.b : kJoker);
        if (s.round == r) {
            busy.insert(s.a);
            busy.insert(s.b);
        }
    }
    for (const Qualifier& q : qualifiers)
        if (!busy.contains(q.id))
            free.append(q);
    for (const Qualifier& q : std::as_const(free))
        ++perGroup[q.group];
}

// A pairing played twice in rounds 1..rounds: its game and the round it was first; false when none.
bool findRepeat(const QList<StageGame>& stage, int rounds, StageGame& repeated, int& firstRound)
{
    QHash<std::pair<long, long>, int> seen;
    for (const StageGame& s : stage) {
        if (s.round > rounds || (s.a <= 0 && s.b <= 0))
            continue;
        const std::pair<long, long> key{std::min(s.a, s.b), std::max(s.a, s.b)};
        if (seen.contains(key)) {
            repeated = s;
            firstRound = seen.value(key);
            return true;
        }
        seen.insert(key, s.round);
    }
    return false;
}

// The previous stage's entry of the same player or pair; null when none.
const PrevEntry* prevOf(const QList<PrevEntry>& prevEntries, const Qualifier& q)
{
    for (const PrevEntry& e : prevEntries)
        if ((e.part1 == q.part1 && e.part2 == q.part2) || (q.part2 && e.part1 == q.part2 && e.part2 == q.part1))
            return &e;
    return nullptr;
}

// A new pairing (b 0: the bye, won with the winning sets) in the first free
// slot of the round of the Swiss stage.
void writeSwissGame(CSwitzerField& field, CZorDoc* doc, long subComp, int round, long a, long b)
{
    const int matchNum = field.GetFirstFreeMatchNum(subComp, round, false);
    CMatchesSet row(doc, doc->GetDatabase());
    OpenWhere(row, QStringLiteral("SubCompID = %1 And Round = %2 And MatchNum = %3 And OnlyForClickTT = No")
                       .arg(QString::number(subComp), QString::number(round), QString::number(matchNum)));
    if (row.IsEOF()) {
        const long id = row.GetNextKeyID();
        row.AddNew();
        row.SetValue(row.m_ID, id);
        row.SetValue(row.m_OnlyForClickTT, 0);
        row.SetValue(row.m_OnlyForTourney, 0);
    } else if (!EditRow(row)) {
        return;
    }
    row.SetValue(row.m_SubCompID, subComp);
    row.SetValue(row.m_Round, short(round));
    row.SetValue(row.m_MatchNum, short(matchNum));
    row.SetValue(row.m_RefID1, a);
    if (b > 0) {
        row.SetValue(row.m_RefID2, b);
    } else {
        row.SetNull(row.m_RefID2);
        row.SetValue(row.m_ResultWon, short(field.Competition().WinSets()));
        row.SetValue(row.m_ResultLost, short(0));
    }
    row.Update();
}

void Refuse(const QString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int CSwissTakeOver::Run(long prevComp, long comp, long onlySubComp)
{
    CSwitzerField& field = m_field;
    CZorDoc* doc = field.Document();
    CDaoTransaction trans(doc->GetDatabase());
    field.SetCompetitionOnly(comp);
    field.ReadCompetition();  // the bye scores this competition's winning sets
    CCompetitionsSet prev(doc, doc->GetDatabase());
    OpenWhere(prev, IdCriteria(prevComp));
    const long subComp = onlySubComp ? onlySubComp : field.FirstSubCompetition();
    // An incomplete group stage ends the take-over without a word; the caller's transaction keeps nothing.
    if (prev.IsEOF() || !subComp)
        return 0;
    const int groupCount = int(ValueOf(prev, prev.m_GroupCnt));
    prev.Close();
    field.SetSubCompetition(subComp);

    const QList<Qualifier> qualifiers = readQualifiers(doc, comp, onlySubComp);
    const QList<PrevEntry> prevEntries = readPrevEntries(doc, prevComp);

    // The empty rows of every round after the last one already paired.
    int pairedRound = 0;
    {
        CMatchesSet paired(doc, doc->GetDatabase());
        OpenWhere(paired,
                  QStringLiteral("SubCompID = %1 And OnlyForClickTT = No And RefID1 Is Not Null And RefID2 Is Not Null")
                      .arg(subComp),
                  QStringLiteral("Round Desc"));
        pairedRound = paired.IsEOF() ? 0 : paired.m_Round;
    }
    if (!field.RoundGames().WriteLaterRows(subComp, pairedRound))
        return 0;

    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(games, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp));
    CMatchesSet prevGames(doc, doc->GetDatabase());
    CMatchesAdmin admin(doc);
    const bool team = field.IsTeamTourney();

    int offset = 0;
    const QList<int> prevGroups = groupsToTakeOver(qualifiers, onlySubComp != 0, groupCount);
    for (int g : prevGroups) {
        QList<Qualifier> members;
        for (const Qualifier& q : std::as_const(qualifiers))
            if (q.group == g)
                members.append(q);
        CMatchSequArray order;
        CGrpMatchSequence::MatchSequence(int(members.size()), order);
        int highestNum = 0;
        for (int x = 0; x < members.size(); ++x)
            for (int y = x + 1; y < members.size(); ++y) {
                const PrevEntry* px = prevOf(prevEntries, members[x]);
                const PrevEntry* py = prevOf(prevEntries, members[y]);
                if (!px || !py)
                    return 0;
                int round = 0, number = 0;
                groupSlot(order, members[x].groupRank, members[y].groupRank, round, number);
                prevGames.Close();
                OpenWhere(prevGames,
                          QStringLiteral("SubCompID = %1 And OnlyForClickTT = No And ((RefID1 = %2 And RefID2 = %3) "
                                         "Or (RefID1 = %3 And RefID2 = %2))")
                              .arg(QString::number(px->subComp), QString::number(px->id), QString::number(py->id)));
                if (prevGames.IsEOF() || round == 0)
                    return 0;
                const bool exchanged = prevGames.m_RefID1 != px->id;
                const int matchNum = number + offset;
                highestNum = std::max(highestNum, number);
                if (!writeTakenOverGame(doc, games, prevGames, admin, team, subComp, round, matchNum, members[x].id,
                                        members[y].id, exchanged))
                    return 0;
            }
        offset += highestNum;
    }
    games.Close();

    // The rounds that now hold taken-over games get new pairings for the rest.
    const int rounds = field.DetermineCurrentRound(comp, subComp, false);

    QSet<long> hadBye;
    for (int r = 1; r <= rounds; ++r) {
        CMetPairs met;
        QList<Qualifier> free;
        QHash<int, int> perGroup;
        roundState(readStage(doc, subComp), r, qualifiers, met, free, perGroup);

        long bye = 0;
        if (free.size() % 2) {
            const int pick = chooseBye(free, perGroup, hadBye, r);
            bye = free[pick].id;
            hadBye.insert(bye);
            --perGroup[free[pick].group];
            free.removeAt(pick);
        }
        // Members of the largest remaining groups are paired first.
        std::stable_sort(free.begin(), free.end(), [&](const Qualifier& a, const Qualifier& b) {
            const int wa = perGroup.value(a.group), wb = perGroup.value(b.group);
            return wa != wb ? wa > wb : a.groupRank < b.groupRank;
        });
        QList<std::pair<long, long>> pairs;
        if (!pairFree(free, met, pairs)) {
            Refuse(zor::FormatString(IDS_SWISS_TAKEOVER_NO_ROUND, r));
            return 0;
        }
        for (auto [a, b] : std::as_const(pairs))
            writeSwissGame(field, doc, subComp, r, a, b);
        // The bye after the pairings, at the next free number.
        if (bye)
            writeSwissGame(field, doc, subComp, r, bye, 0);
    }

    // No pairing twice in the rounds built here.
    StageGame repeated;
    int firstRound = 0;
    if (findRepeat(readStage(doc, subComp), rounds, repeated, firstRound)) {
        Refuse(zor::FormatString(IDS_SWISS_REPEATED, field.RoundGames().EntryName(repeated.a),
                                 field.RoundGames().EntryName(repeated.b), firstRound));
        return 0;
    }

    // Entrants who gave up are given up again here: their open games are
    // decided against them as a retirement decides them.
    for (const Qualifier& q : std::as_const(qualifiers))
        if (q.givenUp)
            CMatchesAdminEx(doc).GiveUp(q.id, comp, subComp, false);

    if (admin.NumGamesNotFinished(subComp) == 0)
        admin.SetSubWtbStatus(subComp, 1);
    admin.CalcSumOfResults(subComp, PLAY_MODE_SWISS, 0);
    CDaoTransaction::Announce(doc->GetDatabase(), ::hint::Games | ::hint::CompParticipants);
    trans.Commit();
    return 1;
}
