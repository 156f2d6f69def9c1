/*
 * Turns the field's positions into stored game rows and keeps the other rounds' rows in step.
 * WriteRound first checks the stored round against the new pairings, then deletes, reuses or adds
 * rows, applies the forfeits and ends in WriteLaterRows, which fills the rounds still to come and
 * refreshes the status. CheckRepeatedPairings only compares positions with earlier rounds, so it
 * can run before anything is written. Positions, current round and winning sets come from the
 * shared field, which must be set up before a call.
 */
#include "drawfields/SwissRoundGames.h"
#include "drawfields/FieldRows.h"
#include "drawfields/SwitzerField.h"

#include "competitions/CompEntries.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/Kinds.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/swiss.h"

#include <QHash>
#include <QSet>

#include <tuple>

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace {

QString numText(long v)
{
    return QString::number(v);
}

void setRoundResult(CMatchesSet& g, int won, int lost)
{
    g.SetValue(g.m_ResultWon, short(won));
    g.SetValue(g.m_ResultLost, short(lost));
}

// Empties the seven set scores of both sides but not the result, which the caller sets or clears
// separately.
void clearRoundSets(CMatchesSet& g)
{
    for (short* f :
         {&g.m_Set1Won, &g.m_Set2Won, &g.m_Set3Won, &g.m_Set4Won, &g.m_Set5Won, &g.m_Set6Won, &g.m_Set7Won,
          &g.m_Set1Lost, &g.m_Set2Lost, &g.m_Set3Lost, &g.m_Set4Lost, &g.m_Set5Lost, &g.m_Set6Lost, &g.m_Set7Lost})
        g.SetNull(*f);
}

// A result between two entrants (a bye's is the draw's own).
bool hasPlayedRoundResult(const CMatchesSet& g)
{
    // A bye row has one side null, so its automatic result does not count as played and a redraw
    // may replace it.
    return !g.IsFieldNull(&g.m_RefID1) && !g.IsFieldNull(&g.m_RefID2) && !g.IsFieldNull(&g.m_ResultWon) &&
           !g.IsFieldNull(&g.m_ResultLost);
}

}  // namespace

void CSwissRoundGames::ResetRound(const QString& subCompCriteria)
{
    CZorDoc* doc = m_field.Document();
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    OpenWhere(subs, subCompCriteria);
    // The IDs are gathered and the set closed before any game is touched.
    QList<long> ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids.append(subs.m_ID);
    subs.Close();
    const bool team = m_field.IsTeamTourney();
    for (long s : std::as_const(ids)) {
        CMatchesSet games(doc, doc->GetDatabase());
        OpenWhere(games, QStringLiteral("SubCompID = %1 And Round = %2 And OnlyForClickTT = No")
                             .arg(numText(s), numText(m_field.GetCurrentRound())));
        for (; !games.IsEOF(); games.MoveNext()) {
            const long match = games.m_ID;
            m_field.Games().ResetMatch(games);
            // Only a team match has single games hanging on it through TeamMatchID; elsewhere the
            // reset of the row is enough.
            if (!team)
                continue;
            CGamesSet singles(doc, doc->GetDatabase());
            OpenWhere(singles, QStringLiteral("SubCompID = %1 And TeamMatchID = %2").arg(numText(s), numText(match)));
            for (; !singles.IsEOF(); singles.MoveNext())
                singles.Delete();
        }
    }
}

// The set must stand on the game's row. With 3 winning sets and only a gone, the result is 0 : 3;
// if both are gone, or the one gone faces a bye, it is 0 : 0. An ID of 0 or less is no entrant and
// is not looked up.
void CSwissRoundGames::ApplyGivenUp(CMatchesSet& games, long a, long b)
{
    CMatchesAdmin admin(m_field.Document());
    const bool aGone = a > 0 && admin.Retirements().IsGivenUpFlag(a);
    const bool bGone = b > 0 && admin.Retirements().IsGivenUpFlag(b);
    if (!aGone && !bGone)
        return;
    if (!EditRow(games))
        return;
    games.SetValue(games.m_OnlyForTourney, -1);
    const int winSets = m_field.Competition().WinSets();
    const bool aPlays = a > 0 && !aGone;
    const bool bPlays = b > 0 && !bGone;
    setRoundResult(games, aPlays ? winSets : 0, bPlays ? winSets : 0);
    games.Update();
}

bool CSwissRoundGames::WriteRound(long subComp)
{
    CZorDoc* doc = m_field.Document();
    const QList<FieldElem>& positions = m_field.Positions();
    const int round = m_field.GetCurrentRound();
    const int winSets = m_field.Competition().WinSets();
    const int n = int(positions.size()) / 2;
    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(
        games,
        QStringLiteral("SubCompID = %1 And Round = %2 And OnlyForClickTT = No").arg(numText(subComp), numText(round)),
        QStringLiteral("Round, MatchNum, ID"));
    QList<long> ids;
    QList<long> surplus;
    for (; !games.IsEOF(); games.MoveNext()) {
        // k is the pairing this row would hold, counted in MatchNum order. It stays at n once n
        // IDs are collected, so further rows are surplus, and the test k >= n must come first to
        // keep the index inside the positions. The sides are compared in order: a played 7 : 9
        // also blocks a new 9 : 7.
        const int k = int(ids.size());
        // A played game stays as it is: a pairing that would replace it stops the whole write.
        if (hasPlayedRoundResult(games) && (k >= n || games.m_RefID1 != positions[2 * k].participant ||
                                            games.m_RefID2 != positions[2 * k + 1].participant)) {
            AfxMessageBox(zor::FormatString(IDS_SWISS_ROUND_HAS_RESULTS, round), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        (k < n ? ids : surplus).append(games.m_ID);
    }
    // Deletion starts only after every row has passed the check above, so a refusal leaves the
    // round untouched.
    for (long id : std::as_const(surplus))
        if (games.FindFirst(IdCriteria(id)))
            games.Delete();
    // The key is fetched once and counted on here, because the new rows are not added until the
    // next loop. With two rows missing and 50 as the next key, the list gets -50 and -51.
    long next = 0;
    while (ids.size() < n) {
        if (!next)
            next = games.GetNextKeyID();
        ids.append(-(next++));  // negative: a new row with that ID
    }
    QList<std::tuple<long, long, long>> written;
    for (int k = 0; k < n; ++k) {
        long a = positions[2 * k].participant;
        long b = positions[2 * k + 1].participant;
        // An empty place opposite an entrant is his bye (stored positions
        // hold entrants only).
        if (a == kEmpty && b > 0)
            a = kJoker;
        if (b == kEmpty && a > 0)
            b = kJoker;
        long oldA = 0, oldB = 0;
        const bool isNew = ids[k] < 0;
        const long id = std::abs(ids[k]);
        if (isNew) {
            games.AddNew();
            games.SetValue(games.m_ID, id);
            games.SetValue(games.m_OnlyForClickTT, 0);
            games.SetValue(games.m_OnlyForTourney, 0);
        } else {
            if (!games.FindFirst(IdCriteria(id)) || !EditRow(games))
                return false;
            oldA = ValueOf(games, games.m_RefID1);
            oldB = ValueOf(games, games.m_RefID2);
        }
        if (a > 0)
            games.SetValue(games.m_RefID1, a);
        else
            games.SetNull(games.m_RefID1);
        if (b > 0)
            games.SetValue(games.m_RefID2, b);
        else
            games.SetNull(games.m_RefID2);
        games.SetValue(games.m_SubCompID, subComp);
        games.SetValue(games.m_Round, short(round));
        games.SetValue(games.m_MatchNum, short(k + 1));
        // Sets and result survive only when both sides are entrants and stand where they stood
        // before. This keeps a played game that the new positions repeat, while a row given other
        // entrants starts clean.
        const bool changed = isNew || oldA != std::max(a, 0L) || oldB != std::max(b, 0L) || a <= 0 || b <= 0;
        if (changed)
            clearRoundSets(games);
        // A bye is decided at once, with the winning sets for the entrant and 0 for the empty
        // side. A pair with both places empty falls through to the last branch and gets no result.
        if (a == kJoker)
            setRoundResult(games, 0, winSets);
        else if (b == kJoker)
            setRoundResult(games, winSets, 0);
        else if (changed) {
            games.SetNull(games.m_ResultWon);
            games.SetNull(games.m_ResultLost);
        }
        games.Update();
        if (round >= 2)
            written.append({id, a, b});
    }
    games.Close();
    // From round 2 on, a game of an entrant who gave up is a forfeit.
    for (const auto& [id, a, b] : std::as_const(written)) {
        // Each row is opened again by its ID, since ApplyGivenUp edits the row its set stands on.
        CMatchesSet row(doc, doc->GetDatabase());
        OpenWhere(row, IdCriteria(id));
        if (!row.IsEOF())
            ApplyGivenUp(row, a, b);
    }
    return WriteLaterRows(subComp, round);
}

// Existing rows are left alone, so a repeated call adds nothing new. With 8 positions, round 2 and
// 5 rounds in all, it makes sure that games 1 to 4 exist in rounds 3, 4 and 5. The take-over
// passes round 0 when nothing is paired yet, which covers the stage from round 1.
bool CSwissRoundGames::WriteLaterRows(long subComp, int round)
{
    CZorDoc* doc = m_field.Document();
    const int n = m_field.GetPosCount() / 2;
    const int count = m_field.DetermineRoundCount(m_field.GetCompetition(), subComp);
    CDaoTransaction trans(doc->GetDatabase());
    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(games, QStringLiteral("SubCompID = %1 And OnlyForClickTT = No").arg(subComp));
    // The (round, number) pairs already stored; they decide below which slots still need a row.
    QSet<std::pair<int, int>> have;
    for (; !games.IsEOF(); games.MoveNext())
        have.insert({int(games.m_Round), int(games.m_MatchNum)});
    long next = 0;
    for (int r = round + 1; r <= count; ++r)
        for (int k = 1; k <= n; ++k) {
            if (have.contains({r, k}))
                continue;
            if (!next)
                next = games.GetNextKeyID();
            games.AddNew();
            games.SetValue(games.m_ID, next++);
            games.SetValue(games.m_SubCompID, subComp);
            games.SetValue(games.m_Round, short(r));
            games.SetValue(games.m_MatchNum, short(k));
            games.SetValue(games.m_OnlyForClickTT, 0);
            games.SetValue(games.m_OnlyForTourney, 0);
            games.Update();
        }
    games.Close();
    // The criterion names no round, so numbers beyond the field's game count are not limited to
    // the later rounds.
    m_field.Games().DeleteMatches(CCompField::kFilterGames, QStringLiteral("MatchNum > %1").arg(n), subComp);
    // A field without a single game has nothing left to play and is marked finished instead.
    if (n >= 1)
        m_field.Games().RefreshStatusAfterMatches(subComp, PLAY_MODE_SWISS, round);
    else
        m_field.Games().MarkSubCompetitionFinished(subComp, PLAY_MODE_SWISS);
    trans.Commit();
    return true;
}

QString CSwissRoundGames::EntryName(long entry) const
{
    if (entry <= 0)
        return zor::LoadString(IDS_SWISS_BYE);
    CCompEntries entries(m_field.Document());
    QString rest;
    return entries.GetEntryName(entry, rest);
}

bool CSwissRoundGames::CheckRepeatedPairings(bool message)
{
    // The query below needs a sub-competition; if the field has none, its first one is set and
    // stays set after the call.
    if (!m_field.GetSubCompetition())
        m_field.SetSubCompetition(m_field.FirstSubCompetition());
    CZorDoc* doc = m_field.Document();
    const QList<FieldElem>& positions = m_field.Positions();
    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(games,
              QStringLiteral("SubCompID = %1 And Round < %2 And OnlyForClickTT = No")
                  .arg(numText(m_field.GetSubCompetition()), numText(m_field.GetCurrentRound())),
              QStringLiteral("Round, MatchNum, ID"));
    QHash<quint64, int> roundOf;
    // The key ignores which side an entrant stood on: 7 against 3 and 3 against 7 both give 3 in
    // the upper and 7 in the lower 32 bits. Any missing side becomes kJoker, so a second bye for
    // the same entrant is a repeat too. The unsigned casts keep a negative value from spilling
    // into the upper half.
    auto key = [](long a, long b) {
        a = a > 0 ? a : kJoker;
        b = b > 0 ? b : kJoker;
        if (a > b)
            std::swap(a, b);
        return (quint64(quint32(qint32(a))) << 32) | quint32(qint32(b));
    };
    for (; !games.IsEOF(); games.MoveNext()) {
        const long a = ValueOf(games, games.m_RefID1);
        const long b = ValueOf(games, games.m_RefID2);
        // Rows without any entrant are skipped. A later insert replaces an earlier one, so with
        // rows sorted by round the message names the latest meeting.
        if (a > 0 || b > 0)
            roundOf.insert(key(a, b), games.m_Round);
    }
    for (int k = 0; 2 * k + 1 < positions.size(); ++k) {
        const long a = positions[2 * k].participant;
        const long b = positions[2 * k + 1].participant;
        if (a <= 0 && b <= 0)
            continue;
        const auto it = roundOf.constFind(key(a, b));
        if (it == roundOf.constEnd())
            continue;
        if (message)
            AfxMessageBox(zor::FormatString(IDS_SWISS_REPEATED, EntryName(a), EntryName(b), it.value()),
                          MB_OK | MB_ICONEXCLAMATION);
        // The first repeat ends the check; further ones are not reported.
        return false;
    }
    return true;
}
