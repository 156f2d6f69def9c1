// The result simulator's common part: options, the walk through stages and
// rounds, the next Swiss round, and deleting the results of a stage or round.

#include "progress/Results.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompPlayersSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "progress/SimulatedScore.h"
#include "progress/SwissRounds.h"
#include "stringids/progress.h"
#include "stringids/simulator.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

using namespace zor::matchadmin;

namespace {

const QString kSimSection = QStringLiteral("ViewMatchPlan");

// Games that can be played now: no result, both sides known, no copy kept
// for the federation, no result taken over from an earlier stage (round 0).
QString SimOpenGames(long subComp, int round)
{
    QString where = QStringLiteral("SubCompID = %1 And Round <> 0 And (ResultWon Is Null Or ResultLost Is Null) "
                                   "And RefID1 > 0 And RefID2 > 0 And OnlyForClickTT = No")
                        .arg(subComp);
    if (round != 0)
        where += QStringLiteral(" And Round = %1").arg(round);
    return where;
}

// A game's place in the order in which a tournament is played: main
// rounds, then the loser bracket from its first round, then the finals,
// then the placement games; by round, number and ID inside.
struct SimGameKey
{
    int phase = 0;
    int round = 0;
    int matchNum = 0;
    long id = 0;
    bool operator<(const SimGameKey& o) const
    {
        return std::tie(phase, round, matchNum, id) < std::tie(o.phase, o.round, o.matchNum, o.id);
    }
};

SimGameKey SimKeyOf(const CMatchesSet& g)
{
    const int round = g.m_Round;
    const int phase = round > 100 ? 2 : round < -100 ? 3 : round < 0 ? 1 : 0;
    return {phase, std::abs(round), int(g.m_MatchNum), g.m_ID};
}

// The IDs of the games of the filter in playing order (reversed: the other way round).
QList<long> SimGamesInOrder(CZorDocument* doc, const QString& filter, bool reversed)
{
    QList<SimGameKey> keys;
    CMatchesSet games(doc, doc->GetDatabase());
    OpenWhere(games, filter);
    for (; !games.IsEOF(); games.MoveNext())
        keys << SimKeyOf(games);
    std::sort(keys.begin(), keys.end());
    if (reversed)
        std::reverse(keys.begin(), keys.end());
    QList<long> ids;
    for (const SimGameKey& k : keys)
        ids << k.id;
    return ids;
}

bool SimHasResult(const CMatchesSet& g)
{
    return !g.IsFieldNull(&g.m_ResultWon) && !g.IsFieldNull(&g.m_ResultLost) && !g.IsFieldNull(&g.m_RefID1) &&
           !g.IsFieldNull(&g.m_RefID2);
}

}  // namespace

CResults::CResults(CZorDocument* doc, CViewBase* view) : m_pDoc(doc), m_pView(view)
{
    CRegistry reg;
    m_useWinChance = reg.GetProfileInt(kSimSection, QStringLiteral("UseWinChance"), 0) != 0;
    m_winChanceDegree =
        m_useWinChance ? double(int(reg.GetProfileInt(kSimSection, QStringLiteral("WinChanceDegree"), 10))) : 5.0;
    m_squareRoot = reg.GetProfileInt(kSimSection, QStringLiteral("MethodSquareRoot"), 0) != 0;
}

CResults::~CResults() = default;

bool CResults::PrepareCompetition(long)
{
    return true;
}

void CResults::Publish(long comp, long hint)
{
    if (!m_pDoc || hint == 0)
        return;
    CHintObject object(comp, 0);
    // New competitions: the simulating view must see them as well.
    m_pDoc->AnnounceChange(hint, &object, (hint & hint::Competitions) ? nullptr : m_pView);
}

void CResults::AnnounceFor(long comp)
{
    const long announced = CDaoTransaction::Announced(m_pDoc->GetDatabase());
    if (announced == 0)
        return;
    const CHintObject object(comp, 0);
    // New competitions: the simulating view must see them as well.
    m_pDoc->AnnounceChange(hint::Results, &object, (announced & hint::Competitions) ? nullptr : m_pView);
}

bool CResults::CheckWinSets(long comp)
{
    CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(comp));
    if (row.IsEOF())
        return false;
    const int winSets = int(ValueOr(row, row.m_WinSets));
    const bool deviates = ValueOr(row, row.m_DevWinSetsFromRnd) > 0;
    const int devSets = int(ValueOr(row, row.m_DevWinSetsCnt));
    for (int w : {winSets, deviates ? devSets : winSets}) {
        if (!zor::sim::IsPlayableWinSets(w)) {
            AfxMessageBox(zor::FormatString(IDS_SIM_BAD_WINSETS, row.m_Name, w), MB_OK);
            return false;
        }
    }
    return true;
}

int CResults::SimulateGame(long gameID)
{
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return 0;
    long comp = 0;
    {
        CMatches2Set game(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            return 0;
        comp = game.m_CompID;
    }
    if (!CheckWinSets(comp) || !PrepareCompetition(comp))
        return 0;
    // The game and its announcement in one commit, in the simulating view's name.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    const int due = PlayGame(gameID);
    AnnounceFor(comp);
    trans.Commit();
    return due > 0 ? 1 : 0;
}

bool CResults::ProcessResult(long gameID, const CMatchesAdmin::ResultInput& input, int& swissDue)
{
    CMatchesAdminEx admin(m_pDoc);
    swissDue = 0;
    return admin.StoreResult(gameID, input, &swissDue) == CMatchesAdmin::EnterOutcome::Stored;
}

QList<long> CResults::SubCompetitionsOf(long comp, long subComp, bool withPlacement, const QString& sort)
{
    QList<long> ids;
    CSubCompetitionsSet set(m_pDoc, m_pDoc->GetDatabase());
    if (subComp == 0) {
        OpenWhere(set, QStringLiteral("CompID = %1").arg(comp), sort);
        for (; !set.IsEOF(); set.MoveNext())
            ids << set.m_ID;
        return ids;
    }
    ids << subComp;
    // Placement brackets hang on the sub-competition they are fed from.
    for (int i = 0; withPlacement && i < ids.size(); ++i) {
        set.Close();
        OpenWhere(set, QStringLiteral("RefSubCompID = %1").arg(ids[i]));
        for (; !set.IsEOF(); set.MoveNext())
            if (!ids.contains(set.m_ID))
                ids << set.m_ID;
    }
    if (ids.size() < 2 || sort.isEmpty())
        return ids;
    // The list in the caller's order: placement brackets are cleared before
    // the bracket that feeds them takes its losers out of their games.
    QStringList criteria;
    for (long id : std::as_const(ids))
        criteria << QStringLiteral("ID = %1").arg(id);
    set.Close();
    OpenWhere(set, criteria.join(QStringLiteral(" Or ")), sort);
    ids.clear();
    for (; !set.IsEOF(); set.MoveNext())
        ids << set.m_ID;
    return ids;
}

void CResults::FinishSubCompetition(long subComp, int mode)
{
    CMatchesAdminEx admin(m_pDoc);
    if (admin.NumGamesNotFinished(subComp) != 0 || admin.IsSubWtbFinished(subComp))
        return;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    admin.SetSubWtbStatus(subComp, COMP_STATUS_FINISHED);
    admin.CalcSumOfResults(subComp, mode, 0);
    CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::Results);
    trans.Commit();
}

int CResults::DrawNextSwissRound(int& round, long comp, long subComp, int compType)
{
    std::unique_ptr<ISwissRounds> swiss = MakeSwissRounds(m_pDoc);
    if (!swiss->Open(comp, subComp, round)) {
        // Reporting success here would make the walk try the same round forever.
        AfxMessageBox(IDS_SWISS_DRAW_FAILED, MB_OK);
        return kSwissStop;
    }
    if (round >= swiss->RoundCount(comp, subComp))
        return kSwissAllDrawn;
    // The check dialog shows the standings: the draw sheets should show the
    // round just finished before it opens (also what a simulation holds).
    if (m_pDoc->SwitzerRulesAsStored() & SWISS_RULE_WITH_CHECK) {
        Publish(comp, hint::RedrawDrawSheets);
        m_pDoc->Updates().PublishHeldUpdates();
    }
    const int code = swiss->DrawNextRound(compType, subComp);
    switch (code) {
    case ISwissRounds::kDrawn: {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        // Another computer may have drawn the round while this one paired it: its round stays.
        if (!CMatchesAdminEx(m_pDoc).IsRoundEmpty(short(round + 1), subComp)) {
            ++round;
            return kSwissDrawn;
        }
        if (!swiss->CreateMatches())
            return kSwissStop;
        trans.Commit();
        ++round;
        return kSwissDrawn;
    }
    case ISwissRounds::kNoFurtherRound:
    case ISwissRounds::kEndChosen: {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        swiss->StopAfterPreviousRound(code, subComp);
        CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::SwissDrawStopped);
        trans.Commit();
        return kSwissStop;
    }
    case ISwissRounds::kDrawFailed: AfxMessageBox(IDS_SWISS_DRAW_FAILED, MB_OK); return kSwissStop;
    default: return kSwissStop;
    }
}

bool CResults::PlaySubCompetition(long comp, long subComp, int mode, int round)
{
    int compType = COMP_TYPE_SINGLES;
    {
        CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(comp));
        if (!row.IsEOF())
            compType = int(ValueOr(row, row.m_CompType));
    }
    CMatchesAdminEx admin(m_pDoc);
    const bool swiss = mode == PLAY_MODE_SWISS;
    if (swiss && round > 0 && admin.IsRoundEmpty(short(round), subComp)) {
        int from = round - 1;
        if (DrawNextSwissRound(from, comp, subComp, compType) != kSwissDrawn)
            return false;
    }
    bool drewWithoutGames = false;
    for (;;) {
        const QList<long> open = SimGamesInOrder(m_pDoc, SimOpenGames(subComp, round), false);
        const long gameID = open.isEmpty() ? 0 : open.first();
        if (gameID == 0) {
            // A Swiss stage goes on with its next round when the last one is over.
            if (!swiss || round != 0 || drewWithoutGames)
                break;
            std::unique_ptr<ISwissRounds> rounds = MakeSwissRounds(m_pDoc);
            int current = rounds->CurrentRound(comp, subComp, false);
            if (current < 1 || !admin.IsRoundFinished(short(current), subComp) ||
                !admin.IsRoundEmpty(short(current + 1), subComp))
                break;
            const int code = DrawNextSwissRound(current, comp, subComp, compType);
            if (code == kSwissAllDrawn)
                break;
            if (code != kSwissDrawn)
                return false;
            drewWithoutGames = true;
            continue;
        }
        drewWithoutGames = false;
        const int due = PlayGame(gameID);
        if (due < 0)
            return false;
        if (due == 1 && swiss && round == 0) {
            CMatches2Set game(m_pDoc, m_pDoc->GetDatabase());
            OpenWhere(game, IdCriteria(gameID));
            if (game.IsEOF())
                return false;
            int current = game.m_Round;
            game.Close();
            const int code = DrawNextSwissRound(current, comp, subComp, compType);
            if (code == kSwissStop)
                return false;
        }
    }
    FinishSubCompetition(subComp, mode);
    return true;
}

int CResults::SimulateStage(long comp, int mode, long subComp)
{
    if (!m_pDoc || !m_pDoc->GetDatabase() || !CheckWinSets(comp) || !PrepareCompetition(comp))
        return 0;
    bool ok = true;
    {
        // Every game and draw commits on its own; the views hear of the whole stage once.
        CUpdatesHeld held(m_pDoc);
        for (long sub : SubCompetitionsOf(comp, subComp, false, QStringLiteral("GroupNum, FirstPlace"))) {
            if (!PlaySubCompetition(comp, sub, mode, 0)) {
                ok = false;
                break;
            }
        }
    }
    return ok ? 1 : 0;
}

int CResults::SimulateRound(long comp, long subComp, int mode, int round)
{
    if (!m_pDoc || !m_pDoc->GetDatabase() || !CheckWinSets(comp) || !PrepareCompetition(comp))
        return 0;
    bool ok = true;
    {
        CUpdatesHeld held(m_pDoc);
        for (long sub : SubCompetitionsOf(comp, subComp, false, QStringLiteral("GroupNum, FirstPlace"))) {
            if (!PlaySubCompetition(comp, sub, mode, round)) {
                ok = false;
                break;
            }
        }
    }
    return ok ? 1 : 0;
}

void CResults::ClearResultsOf(long subComp, int mode, CMatchesAdminEx& admin, bool& lost)
{
    // Winner and loser leave their next games, then the result goes; the
    // games are taken in reverse playing order so that nothing that a
    // later game holds is left behind.
    // A second final goes whether it was played or not.
    const QList<long> ids = SimGamesInOrder(
        m_pDoc,
        QStringLiteral("SubCompID = %1 And Round <> 0 And ((ResultWon Is Not Null And ResultLost Is Not Null) Or "
                       "Round = 102 Or Round = 101) And OnlyForClickTT = No")
            .arg(subComp),
        true);
    for (long id : ids) {
        CMatchesSet g(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(g, IdCriteria(id));
        if (g.IsEOF()) {
            lost = true;
            return;
        }
        if (ValueOr(g, g.m_Table1) > 0 || ValueOr(g, g.m_Table2) > 0) {
            admin.Tables().DeallocateTables(ValueOr(g, g.m_Table1), ValueOr(g, g.m_Table2), id);
            CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::Games);
            g.Requery();
            if (g.IsEOF()) {
                lost = true;
                return;
            }
        }
        if (mode == PLAY_MODE_DOUBLE_KO && g.m_Round == 102) {
            admin.Deletion().DeleteMatch(&g);
            continue;
        }
        if (mode == PLAY_MODE_DOUBLE_KO && g.m_Round == 101 && EditRow(g)) {
            // The second final is gone: the first final leads nowhere now.
            g.SetNull(g.m_WinnerMatchID);
            g.SetNull(g.m_LooserMatchID);
            g.Update();
            g.Requery();
            if (g.IsEOF()) {
                lost = true;
                return;
            }
        }
        if (!SimHasResult(g))
            continue;
        admin.Deletion().TakeOutOfFollowingGames(&g, admin.GetWinnerID(&g), admin.GetLooserID(&g));
        g.Requery();
        if (g.IsEOF()) {
            lost = true;
            return;
        }
        DeleteResult(&g, admin);
        for (long side : {ValueOr(g, g.m_RefID1), ValueOr(g, g.m_RefID2)})
            if (side > 0)
                admin.Retirements().SetGivenUpFlag(side, 0);
    }
}

void CResults::UndrawGames(const QString& filter, CMatchesAdminEx& admin)
{
    // The results went through DeleteResult before; a game still on a table
    // (called, not played) gives its tables and busy counters back first.
    QList<long> ids;
    {
        CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(games, filter);
        for (; !games.IsEOF(); games.MoveNext())
            ids << games.m_ID;
    }
    for (long id : ids) {
        CMatchesSet g(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(g, IdCriteria(id));
        if (g.IsEOF())
            continue;
        if (ValueOr(g, g.m_Table1) > 0 || ValueOr(g, g.m_Table2) > 0) {
            admin.Tables().DeallocateTables(ValueOr(g, g.m_Table1), ValueOr(g, g.m_Table2), id);
            CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::Games);
            g.Requery();
            if (g.IsEOF())
                continue;
        }
        if (!EditRow(g))
            continue;
        for (auto* m : {&g.m_RefID1, &g.m_RefID2, &g.m_TeamSelectionID1, &g.m_TeamSelectionID2})
            g.SetNull(*m);
        for (auto* m : {&g.m_ResultWon, &g.m_ResultLost})
            g.SetNull(*m);
        g.Update();
    }
    CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::Games | hint::SwissDrawStopped);
}

int CResults::DeleteResultsOfStage(long comp, int mode, long subComp)
{
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return 0;
    CMatchesAdminEx admin(m_pDoc);
    long hint = 0;
    bool lost = false;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    for (long sub : SubCompetitionsOf(comp, subComp, true, QStringLiteral("GroupNum, FirstPlace Desc"))) {
        ClearResultsOf(sub, mode, admin, lost);
        if (lost)
            return 0;
        if (mode == PLAY_MODE_SWISS) {
            // Later rounds are undrawn: their results went above, now their pairings.
            UndrawGames(QStringLiteral("SubCompID = %1 And Round > 1").arg(sub), admin);
        }
        admin.SetSubWtbStatus(sub, COMP_STATUS_STARTED);
        if (mode == PLAY_MODE_SWISS)
            admin.CalcSumOfResults(sub, PLAY_MODE_SWISS, 0);
        else
            admin.ClearSumOfResults(sub);
    }
    admin.SetWtbStatus(comp, COMP_STATUS_STARTED, &hint);
    CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint | hint::Games | hint::Results);
    AnnounceFor(comp);
    trans.Commit();
    return 1;
}

int CResults::DeleteResultsOfRound(long comp, long subComp, int mode, int round)
{
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return 0;
    CMatchesAdminEx admin(m_pDoc);
    long hint = 0;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    const QList<long> subs = subComp != 0
                                 ? QList<long>{subComp}
                                 : SubCompetitionsOf(comp, 0, false, QStringLiteral("GroupNum, FirstPlace Desc"));
    for (long sub : subs) {
        // In the Swiss system the following round is undrawn as well, and
        // from round 2 on the round itself: their results go properly first.
        QString rounds = QStringLiteral("Round = %1").arg(round);
        if (mode == PLAY_MODE_SWISS)
            rounds =
                QStringLiteral("(Round = %1 Or Round = %2)").arg(QString::number(round), QString::number(round + 1));
        QList<long> ids;
        {
            CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
            OpenWhere(games,
                      QStringLiteral("SubCompID = %1 And %2 And OnlyForClickTT = No").arg(QString::number(sub), rounds),
                      QStringLiteral("Round Desc, MatchNum, ID"));
            for (; !games.IsEOF(); games.MoveNext())
                ids << games.m_ID;
        }
        for (long id : ids) {
            CMatchesSet g(m_pDoc, m_pDoc->GetDatabase());
            OpenWhere(g, IdCriteria(id));
            if (g.IsEOF())
                return 0;  // the guard takes back what was done
            if (ValueOr(g, g.m_Table1) > 0 || ValueOr(g, g.m_Table2) > 0) {
                admin.Tables().DeallocateTables(ValueOr(g, g.m_Table1), ValueOr(g, g.m_Table2), id);
                CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint::Games);
                g.Requery();
            }
            if (g.IsEOF() || !SimHasResult(g))
                continue;
            admin.Deletion().TakeOutOfFollowingGames(&g, admin.GetWinnerID(&g), admin.GetLooserID(&g));
            g.Requery();
            if (g.IsEOF())
                return 0;
            DeleteResult(&g, admin);
        }
        if (mode == PLAY_MODE_SWISS) {
            const QString undrawn = round == 1 ? QStringLiteral("Round = 2") : rounds;
            UndrawGames(QStringLiteral("SubCompID = %1 And %2").arg(QString::number(sub), undrawn), admin);
        }
        if (mode == PLAY_MODE_DOUBLE_KO && round == 101)
            admin.Check2ndFinal(sub);
        admin.SetSubWtbStatus(sub, COMP_STATUS_STARTED);
        admin.CalcSumOfResults(sub, mode, 0);
    }
    admin.SetWtbStatus(comp, COMP_STATUS_STARTED, &hint);
    CDaoTransaction::Announce(m_pDoc->GetDatabase(), hint | hint::Games | hint::Results);
    AnnounceFor(comp);
    trans.Commit();
    return 1;
}

int CResults::EntryRating(long entry) const
{
    if (entry <= 0)
        return 0;
    CCompPlayersSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(entry));
    return row.IsEOF() ? 0 : int(ValueOr(row, row.m_TTRValue));
}
