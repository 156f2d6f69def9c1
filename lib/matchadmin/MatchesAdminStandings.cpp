// Standings of group and Swiss stages: the entries and game rows of a
// sub-competition are read once, computed in memory (Standings.cpp) and only
// the entries that changed are written back, all in one transaction.
//
// The rows are read and written with prepared statements of the connection
// (the columns the standings use, one UPDATE per changed entry) rather than
// through record sets: a Swiss stage of 5,000 entries and 22,500 games is
// recalculated after every result, and binding all 42 fields of every game
// and reading each entry again before its write was most of that time.

#include "matchadmin/MatchesAdmin.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "dao/FileStamp.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "matchadmin/PlacingPass.h"
#include "matchadmin/Standings.h"
#include "matchadmin/StandingsCheck.h"
#include "matchadmin/StandingsRows.h"

#include <QHash>

#include <algorithm>
#include <cstddef>
#include <functional>

#include <optional>

using namespace zor::matchadmin;
using namespace zor::standings;

namespace {

using EntryMember = short CCompParticipantsSet::*;

// The entry's member of each standings field, in the order of Field.
const EntryMember kEntryMembers[FieldCount] = {
    &CCompParticipantsSet::m_Rank,
    &CCompParticipantsSet::m_GamesOrPointsWon,
    &CCompParticipantsSet::m_GamesOrPointsLost,
    &CCompParticipantsSet::m_SetsOrGamesWon,
    &CCompParticipantsSet::m_SetsOrGamesLost,
    &CCompParticipantsSet::m_BallsOrSetsWon,
    &CCompParticipantsSet::m_BallsOrSetsLost,
    &CCompParticipantsSet::m_TeamBallsWon,
    &CCompParticipantsSet::m_TeamBallsLost,
    &CCompParticipantsSet::m_RankCode,
    &CCompParticipantsSet::m_FineRankCode,
    &CCompParticipantsSet::m_CompareFlags,
    &CCompParticipantsSet::m_DirGamesOrPointsCpWon,
    &CCompParticipantsSet::m_DirGamesOrPointsCpLost,
    &CCompParticipantsSet::m_DirSetsOrGamesCpWon,
    &CCompParticipantsSet::m_DirSetsOrGamesCpLost,
    &CCompParticipantsSet::m_DirBallsOrSetsCpWon,
    &CCompParticipantsSet::m_DirBallsOrSetsCpLost,
    &CCompParticipantsSet::m_DirTeamBallsCpWon,
    &CCompParticipantsSet::m_DirTeamBallsCpLost,
    &CCompParticipantsSet::m_RandomCode,
    &CCompParticipantsSet::m_TTRValue,
};

using GameMember = short CMatchesSet::*;
const GameMember kSetWon[kSetCount] = {&CMatchesSet::m_Set1Won, &CMatchesSet::m_Set2Won, &CMatchesSet::m_Set3Won,
                                       &CMatchesSet::m_Set4Won, &CMatchesSet::m_Set5Won, &CMatchesSet::m_Set6Won,
                                       &CMatchesSet::m_Set7Won};
const GameMember kSetLost[kSetCount] = {&CMatchesSet::m_Set1Lost, &CMatchesSet::m_Set2Lost, &CMatchesSet::m_Set3Lost,
                                        &CMatchesSet::m_Set4Lost, &CMatchesSet::m_Set5Lost, &CMatchesSet::m_Set6Lost,
                                        &CMatchesSet::m_Set7Lost};

Value Read(const CZorSet& set, const short& member)
{
    return set.IsFieldNull(&member) ? std::nullopt : Value(member);
}

Game ReadGame(CMatchesSet& set)
{
    Game g;
    g.id = set.m_ID;
    g.ref1 = ValueOr(set, set.m_RefID1);
    g.ref2 = ValueOr(set, set.m_RefID2);
    g.round = int(ValueOr(set, set.m_Round));
    g.won = Read(set, set.m_ResultWon);
    g.lost = Read(set, set.m_ResultLost);
    for (int s = 0; s < kSetCount; ++s) {
        g.setWon[s] = Read(set, set.*kSetWon[s]);
        g.setLost[s] = Read(set, set.*kSetLost[s]);
    }
    g.setsWon = int(ValueOr(set, set.m_SetsWon));
    g.setsLost = int(ValueOr(set, set.m_SetsLost));
    g.setPtsWon = int(ValueOr(set, set.m_SetPtsWon));
    g.setPtsLost = int(ValueOr(set, set.m_SetPtsLost));
    return g;
}

long LongAt(const zor::dao::Statement& s, int col)
{
    return s.IsNull(col) ? 0 : long(qint32(s.Int64(col)));
}

bool IsGroupOrSwiss(int mode)
{
    return mode == PLAY_MODE_GROUPS || mode == PLAY_MODE_SWISS;
}

}  // namespace

void CMatchesAdmin::LoadGames(long subComp, const QString& gameFilter, std::vector<Game>& games)
{
    if (!gameFilter.isEmpty()) {
        // A filter in the record sets' SQL: read through them.
        CMatchesSet gameSet(m_pDoc, Database());
        OpenWhere(gameSet, QStringLiteral("SubCompID = %1 And ").arg(subComp) + gameFilter, QStringLiteral("ID"));
        for (; !gameSet.IsEOF(); gameSet.MoveNext()) {
            // Copies of given-up games kept for the federation export never count.
            if (ValueOr(gameSet, gameSet.m_OnlyForClickTT) != 0)
                continue;
            games.push_back(ReadGame(gameSet));
        }
        return;
    }
    ReadStandingsGames(Database()->GetConnection(), IsTeamTourney(), subComp, games);
}

bool CMatchesAdmin::LoadStandings(long subComp, int mode, int round, std::unique_ptr<CStandings>& out,
                                  const QString& gameFilter, std::function<int()> draw)
{
    if (!Database())
        return false;
    zor::dao::Connection& conn = Database()->GetConnection();
    std::vector<Entry> entries;
    std::vector<Game> games;
    // A Swiss stage is recalculated several times after every result: its
    // rows are kept between recalculations and only what changed is read.
    const bool cached = mode == PLAY_MODE_SWISS && gameFilter.isEmpty() &&
                        CStandingsRowCache::Of(conn).Load(IsTeamTourney(), subComp, entries, games);
    if (!cached) {
        entries = ReadStandingsEntries(conn, IsTeamTourney(), subComp, 0);
        if (entries.empty())
            return false;
        LoadGames(subComp, gameFilter, games);
    } else if (entries.empty()) {
        return false;
    }

    // The same context as the check of standings as stored (StandingsCheck.h) computes with.
    const int swissRules = mode == PLAY_MODE_SWISS ? m_pDoc->SwitzerRulesAsStored() : 0;
    const bool finished = IsSubWtbFinished(subComp) != 0;
    Context ctx = StandingsContext(IsTeamTourney(), mode, swissRules, finished, round);
    if (draw)
        ctx.draw = std::move(draw);
    out = std::make_unique<CStandings>(std::move(entries), std::move(games), std::move(ctx));
    return true;
}

void CMatchesAdmin::StoreStandings(long subComp, const CStandings& standings, long onlyEntry)
{
    const QHash<long, const Entry*> computed = ComputedEntries(standings, onlyEntry);
    if (computed.isEmpty())
        return;
    CDaoTransaction trans(Database());
    zor::dao::Connection& conn = Database()->GetConnection();
    const bool team = IsTeamTourney();
    // As stored now (inside the transaction): only rows that change are written.
    std::vector<Entry> read;
    const std::vector<Entry>* stored = onlyEntry ? nullptr : standings.AsRead();
    if (!stored) {
        read = ReadStandingsEntries(conn, team, subComp, onlyEntry);
        stored = &read;
    }
    std::optional<zor::dao::Statement> update;
    CStandingsRowCache* cache = CStandingsRowCache::Find(conn);
    for (const Entry& row : *stored) {
        const Entry* entry = ChangedEntry(row, computed);
        if (!entry)
            continue;
        if (!update) {
            QString sql = QStringLiteral("UPDATE [%1] SET ")
                              .arg(team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers"));
            for (int f = 0; f < FieldCount; ++f)
                if (f != TTRValue)
                    sql += QStringLiteral("[%1] = ?, ").arg(QLatin1String(kStandingsEntryColumns[f]));
            sql.chop(2);
            sql += QStringLiteral(" WHERE ID = ?");
            update.emplace(conn.Prepare(sql));
        }
        zor::dao::Connection::WriteScope write(conn);
        int at = 1;
        for (int f = 0; f < FieldCount; ++f) {
            if (f == TTRValue)
                continue;
            if (entry->f[f])
                update->BindInt(at++, short(*entry->f[f]));
            else
                update->Bind(at++, COleVariant());
        }
        update->BindInt64(at, row.id);
        const qint64 toldBefore = cache ? cache->Told() : 0;
        update->Step();
        update->Reset();
        if (cache)
            cache->Stored(team, subComp, *entry, toldBefore);
    }
    trans.Commit();
}

std::optional<int> CMatchesAdmin::StandingsStandAsStored(long subComp, int mode, int round, bool sequenceOnly)
{
    CDaoDatabase* db = Database();
    // Inside a transaction the lock is held already: the recalculation writes only what changed.
    if (!db || db->InTransaction())
        return std::nullopt;
    zor::dao::Connection& conn = db->GetConnection();
    const zor::dao::FileStamp before = zor::dao::FileStamp::Of(conn);
    if (!before.Known())
        return std::nullopt;
    // A tie that needs a draw is left to the recalculation: every draw is its own. The codes drawn
    // here run through the range, so a tie that draws until its code is unique ends.
    bool drew = false;
    int next = 0;
    std::unique_ptr<CStandings> standings;
    if (!LoadStandings(subComp, mode, round, standings, QString(), [&drew, &next] {
            drew = true;
            return next++ % 32768;
        })) {
        // No entries: the recalculation writes nothing either.
        if (zor::dao::FileStamp::Of(conn) == before)
            return 0;
        return std::nullopt;
    }
    // The entries and the games from one state of the file.
    if (!(zor::dao::FileStamp::Of(conn) == before))
        return std::nullopt;
    standings->KeepAsRead();
    const bool ok = sequenceOnly ? standings->CalcSequence() : standings->CalcAll();
    if (drew)
        return std::nullopt;
    const QHash<long, const Entry*> computed = ComputedEntries(*standings);
    for (const Entry& row : *standings->AsRead())
        if (ChangedEntry(row, computed))
            return std::nullopt;
    return ok ? 1 : 0;
}

int CMatchesAdmin::CalcSumOfResults(long subComp, int mode, int round)
{
    if (!IsGroupOrSwiss(mode))
        return CalcPlayerSequence(subComp, mode);
    if (!Database())
        return 0;
    // Standings that stand as stored are left alone: no write lock, no commit.
    if (const std::optional<int> unchanged = StandingsStandAsStored(subComp, mode, round, false))
        return *unchanged;
    // Read again and written in one transaction: the ranks match the rows read.
    CDaoTransaction trans(Database());
    std::unique_ptr<CStandings> standings;
    if (!LoadStandings(subComp, mode, round, standings))
        return 0;
    // Nothing is written between the read and the store.
    standings->KeepAsRead();
    const bool ok = standings->CalcAll();
    StoreStandings(subComp, *standings);
    trans.Commit();
    return ok ? 1 : 0;
}

int CMatchesAdmin::CalcSumResultsOfPlayer(long entry, int mode, int round)
{
    if (!Database())
        return 0;
    CCompParticipantsSet set(m_pDoc, Database());
    OpenWhere(set, IdCriteria(entry));
    if (set.IsEOF())
        return 0;
    const long subComp = ValueOr(set, set.m_SubCompID);
    CDaoTransaction trans(Database());
    std::unique_ptr<CStandings> standings;
    if (!LoadStandings(subComp, mode, round, standings))
        return 0;
    // The Swiss road writes nothing before its store.
    if (mode == PLAY_MODE_SWISS)
        standings->KeepAsRead();
    standings->StoreSums(entry);
    if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO) {
        if (Entry* e = standings->Find(entry))
            CalcEliminationSlots(subComp, mode, *e, standings->Games());
        StoreStandings(subComp, *standings, entry);
    } else if (mode == PLAY_MODE_SWISS) {
        standings->CalcBuchholz();
        StoreStandings(subComp, *standings);
    } else {
        StoreStandings(subComp, *standings, entry);
    }
    trans.Commit();
    return 1;
}

Entry* CMatchesAdmin::PlacedSums(long entry, int mode, PlacingPass& pass, long& subComp, CStandings*& standings)
{
    standings = nullptr;
    if (!Database())
        return nullptr;
    zor::dao::Connection& conn = Database()->GetConnection();
    const bool team = IsTeamTourney();
    {
        zor::dao::Statement s =
            conn.Prepare(QStringLiteral("SELECT SubCompID FROM [%1] WHERE ID = ?")
                             .arg(team ? QStringLiteral("CompTeams") : QStringLiteral("CompPlayers")));
        s.BindInt64(1, entry);
        if (!s.Step())
            return nullptr;
        subComp = LongAt(s, 0);
    }
    std::unique_ptr<CStandings>& kept = pass.standings[{subComp, mode}];
    if (!kept && !LoadStandings(subComp, mode, 0, kept)) {
        pass.standings.erase({subComp, mode});
        return nullptr;
    }
    standings = kept.get();
    // The sums come from the games, which a pass does not write; the entry's
    // other fields as stored now, as a fresh read would give them.
    Entry* e = standings->Find(entry);
    if (e) {
        const std::vector<Entry> stored = ReadStandingsEntries(conn, team, subComp, entry);
        if (!stored.empty())
            e->f = stored.front().f;
    }
    standings->StoreSums(entry);
    if (e)
        CalcEliminationSlots(subComp, mode, *e, standings->Games(), &pass);
    return e;
}

bool CMatchesAdmin::CalcPlacedSums(long entry, int mode, PlacingPass& pass)
{
    long subComp = 0;
    CStandings* standings = nullptr;
    PlacedSums(entry, mode, pass, subComp, standings);
    if (!standings)
        return false;
    StoreStandings(subComp, *standings, entry);
    return true;
}

int CMatchesAdmin::PlacingWouldChange(long entry, int mode, int place, PlacingPass& pass)
{
    long subComp = 0;
    CStandings* standings = nullptr;
    const Entry* e = PlacedSums(entry, mode, pass, subComp, standings);
    if (!standings)
        return -1;
    const std::vector<Entry> stored = ReadStandingsEntries(Database()->GetConnection(), IsTeamTourney(), 0, entry);
    if (stored.empty())
        return -1;
    Entry placed = e ? *e : stored.front();
    placed[Rank] = short(place);
    return placed.f == stored.front().f ? 0 : 1;
}

bool CMatchesAdmin::ClearingWouldChange(long entry)
{
    if (!Database())
        return false;
    const std::vector<Entry> stored = ReadStandingsEntries(Database()->GetConnection(), IsTeamTourney(), 0, entry);
    if (stored.empty())
        return false;
    for (int f = 0; f < FieldCount; ++f)
        if (f != FineRankCode && f != RandomCode && f != TTRValue && stored.front().f[f])
            return true;
    return false;
}

int CMatchesAdmin::CalcPlayerSequence(long subComp, int mode)
{
    if (mode == PLAY_MODE_KO)
        return Placings().CalcPositionsKoSystem(subComp);
    if (mode == PLAY_MODE_DOUBLE_KO)
        return Placings().CalcPositionsDoubleKoSystem(subComp);
    if (!IsGroupOrSwiss(mode))
        return 0;
    if (!Database())
        return 0;
    if (const std::optional<int> unchanged = StandingsStandAsStored(subComp, mode, 0, mode != PLAY_MODE_SWISS))
        return *unchanged;
    CDaoTransaction trans(Database());
    std::unique_ptr<CStandings> standings;
    if (!LoadStandings(subComp, mode, 0, standings))
        return 0;
    standings->KeepAsRead();
    // A Swiss tie-break writes its members' overall balls into the sums'
    // fields; computing the sums again takes them back when a member has
    // left its tie group, so the order after a result is what a whole
    // recalculation gives.
    const bool ok = mode == PLAY_MODE_SWISS ? standings->CalcAll() : standings->CalcSequence();
    StoreStandings(subComp, *standings);
    trans.Commit();
    return ok ? 1 : 0;
}

int CMatchesAdmin::ClearSumOfResults(long subComp)
{
    if (!Database())
        return 0;
    CDaoTransaction trans(Database());
    CCompParticipantsSet set(m_pDoc, Database());
    OpenWhere(set, QStringLiteral("SubCompID = %1").arg(subComp));
    if (set.IsEOF())
        return 0;
    for (; !set.IsEOF(); set.MoveNext()) {
        if (!EditRow(set))
            continue;
        for (int f = 0; f < FieldCount; ++f)
            if (f != FineRankCode && f != RandomCode && f != TTRValue)
                set.SetNull(set.*kEntryMembers[f]);
        set.Update();
    }
    trans.Commit();
    return 1;
}

void CMatchesAdmin::ClearSumResultsOfPlayer(long entry)
{
    if (!Database())
        return;
    CCompParticipantsSet set(m_pDoc, Database());
    OpenWhere(set, IdCriteria(entry));
    if (set.IsEOF() || !EditRow(set))
        return;
    for (int f = 0; f < FieldCount; ++f)
        if (f != FineRankCode && f != RandomCode && f != TTRValue)
            set.SetNull(set.*kEntryMembers[f]);
    set.Update();
}

int CMatchesAdmin::CalcWonGames(long entry, long subComp, const QString& extraFilter, int* lost)
{
    if (lost)
        *lost = 0;
    std::unique_ptr<CStandings> standings;
    const QString filter = QStringLiteral("Not ResultWon Is Null And Not ResultLost Is Null") +
                           (extraFilter.isEmpty() ? QString() : QStringLiteral(" And ") + extraFilter);
    if (!LoadStandings(subComp, PLAY_MODE_KO, 0, standings, filter))
        return 0;
    // Counted as single matches whatever the stage: no round selection beyond the
    // filter.
    Context plain;
    plain.team = IsTeamTourney();
    const Sums sums = CStandings(standings->Entries(), standings->Games(), plain).SumsOf(entry);
    if (lost)
        *lost = sums.lost;
    return sums.won;
}

int CMatchesAdmin::CalcWonGamesInMainRound(long entry, long subComp, int* lost)
{
    return CalcWonGames(entry, subComp, QStringLiteral("Round > 0 And Round < %1").arg(ROUND_FINALS_ABOVE), lost);
}

int CMatchesAdmin::CalcWonGamesInHopeRound(long entry, long subComp, int* lost)
{
    return CalcWonGames(entry, subComp, QStringLiteral("Round < 0 And Round > %1").arg(ROUND_PLACEMENT_BELOW), lost);
}

int CMatchesAdmin::CalcWonGamesInFinalRound(long entry, long subComp, int* lost)
{
    return CalcWonGames(entry, subComp, QStringLiteral("Round > %1").arg(ROUND_FINALS_ABOVE), lost);
}
