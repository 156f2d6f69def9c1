// Retirements: deciding a retired entry's games against him by play mode,
// and taking the retirement back.

#include "progress/MatchesAdminEx.h"

#include "dao/DaoTransaction.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/Matches2Set.h"
#include "matchadmin/MatchesAdminRows.h"

#include <vector>

using namespace zor::matchadmin;

namespace {

// Matches games where both result fields are null; a game with only one of them filled is not
// selected.
const QString kOpenResult = QStringLiteral(" And (ResultWon Is Null) And (ResultLost Is Null)");

// The side becomes part of the field name, so it must be 1 or 2: side 1 and entry 57 give "RefID1
// = 57".
QString SideCriteria(int side, long entry)
{
    return QStringLiteral("RefID%1 = %2").arg(QString::number(side), QString::number(entry));
}

// Returns plain identifiers, so a caller can change or add games without walking a set that its
// own writes affect.
std::vector<long> GameIDs(CZorDocument* doc, const QString& filter, const QString& sort = QString())
{
    std::vector<long> ids;
    CMatches2Set set(doc, doc->GetDatabase());
    OpenWhere(set, filter, sort);
    for (; !set.IsEOF(); set.MoveNext())
        ids.push_back(set.m_ID);
    return ids;
}

}  // namespace

// Reads the games by ascending round, so the first one missing either result gives the lowest open
// round. Returns 0 when the sub-competition has no games and -1 when all of them have both
// results. With rounds 1 and 2 complete and one game of round 3 open it returns 3.
int CMatchesAdminEx::FirstOpenRound(long subComp)
{
    CZorDocument* doc = GetDocument();
    CMatchesSet set(doc, doc->GetDatabase());
    OpenWhere(set, QStringLiteral("SubCompID = %1").arg(subComp), QStringLiteral("Round"));
    if (set.IsEOF())
        return 0;
    for (; !set.IsEOF(); set.MoveNext())
        if (set.IsFieldNull(&set.m_ResultWon) || set.IsFieldNull(&set.m_ResultLost))
            return set.m_Round;
    return -1;
}

void CMatchesAdminEx::LoseAllGames(long entry, long comp, const QString& candidates)
{
    CZorDocument* doc = GetDocument();
    // The entry may stand on either side, and MatchLost has to be told which side loses, hence one
    // pass per side.
    for (int side = 1; side <= 2; ++side) {
        // Identifiers first: deciding a played game adds its federation copy.
        const auto ids = GameIDs(doc, candidates + QStringLiteral(" And ") + SideCriteria(side, entry) +
                                          QStringLiteral(" And OnlyForClickTT = No"));
        for (long id : ids) {
            CMatches2Set game(doc, doc->GetDatabase());
            OpenWhere(game, IdCriteria(id));
            if (!game.IsEOF())
                Retirements().MatchLost(side, &game, comp);
        }
    }
}

// Returns 1 once the retirement is committed and 0 when there was nothing to retire from. A return
// after the transaction has been opened skips Commit, so the guard takes back what was written.
int CMatchesAdminEx::GiveUp(long entry, long comp, long subComp, bool beforeCall)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return 0;
    int mode = -1;
    const bool subFinished = IsSubWtbFinished(subComp, nullptr, &mode);
    // In a knock-out the given sub-competition can be finished while the competition goes on, so
    // that case is let through. A finished group is refused unless beforeCall is set.
    const bool runningKo = mode == PLAY_MODE_KO && !IsWtbFinished(comp);
    if (subFinished && !runningKo && !beforeCall)
        return 0;

    // A knock-out entry's open game is looked for in the whole competition, since it need not lie
    // in the sub-competition passed in.
    const QString base =
        mode == PLAY_MODE_KO ? QStringLiteral("CompID = %1").arg(comp) : QStringLiteral("SubCompID = %1").arg(subComp);
    QString candidates = base;
    // For a group retirement with beforeCall set, played games count too, so an entry with no open
    // game left can still be retired. Otherwise only open games qualify.
    if (!(mode == PLAY_MODE_GROUPS && beforeCall))
        candidates += kOpenResult;

    CMatches2Set game(doc, doc->GetDatabase());
    OpenWhere(game, candidates);
    int side = 0;
    if (game.FindFirst(SideCriteria(1, entry)))
        side = 1;
    else if (game.FindFirst(SideCriteria(2, entry)))
        side = 2;
    // A Swiss entry may have no open game now and still have rounds to come. HasNoOpenGames takes
    // those rounds into account, which the search by side cannot.
    const bool found = mode == PLAY_MODE_SWISS ? !HasNoOpenGames(entry) : side != 0;
    if (!found)
        return 0;

    CDaoTransaction trans(doc->GetDatabase());
    if (mode == PLAY_MODE_KO || mode == PLAY_MODE_DOUBLE_KO) {
        if (side == 0)
            return 0;
        // The identifier is kept so that the game can be read afresh after MatchLost; winner and
        // following games then come from what was stored.
        const long id = game.m_ID;
        // The status and sums further down must apply to the sub-competition of the game found,
        // not to the one passed in.
        if (mode == PLAY_MODE_KO)
            subComp = ValueOr(game, game.m_SubCompID);
        Retirements().MatchLost(side, &game, comp);
        CMatches2Set decided(doc, doc->GetDatabase());
        OpenWhere(decided, IdCriteria(id));
        if (decided.IsEOF())
            return 0;
        const long ref1 = ValueOr(decided, decided.m_RefID1);
        const long ref2 = ValueOr(decided, decided.m_RefID2);
        // A stored 0:3 makes this false, so the entry in RefID2 advances. If that side is empty
        // there is no positive identifier and nobody is sent on.
        const bool side1Won = decided.m_ResultWon > decided.m_ResultLost;
        const long winnerGame = ValueOr(decided, decided.m_WinnerMatchID);
        const long looserGame = ValueOr(decided, decided.m_LooserMatchID);
        if (winnerGame > 0) {
            const long winner = side1Won ? ref1 : ref2;
            if (winner > 0)
                SetWinnerToNextRound(winnerGame, winner, decided.m_Round, decided.m_MatchNum);
        }
        if (looserGame > 0) {
            const long looser = decided.m_ResultWon < decided.m_ResultLost ? ref1 : ref2;
            SetLooserToNextRound(looserGame, looser, decided.m_Round, decided.m_MatchNum,
                                 ValueOr(decided, decided.m_SubCompID), true);
        }
    } else if (mode == PLAY_MODE_GROUPS) {
        // Every game of his in the group, played ones included.
        LoseAllGames(entry, comp, base);
    } else if (mode == PLAY_MODE_SWISS) {
        // Rounds before the first open one are complete and stay out. The values 0 and -1 exclude
        // no positive round, so the null conditions alone select the games then.
        const int first = FirstOpenRound(subComp);
        LoseAllGames(entry, comp,
                     QStringLiteral("%1 And Round >= %2 And (Set1Won Is Null Or Set1Lost Is Null)")
                         .arg(candidates, QString::number(first)));
    } else {
        return 0;
    }

    Retirements().SetGivenUpFlag(entry, 1);
    // Counted after the games were decided, so a retirement that closes the last open game also
    // finishes the sub-competition.
    const int open = NumGamesNotFinished(subComp);
    if (open == 0)
        SetSubWtbStatus(subComp, COMP_STATUS_FINISHED);
    CalcSumOfResults(subComp, mode, 0);
    CDaoTransaction::Announce(doc->GetDatabase(), hint::Games | hint::Results);
    // A Swiss stage that ends by a retirement gets its follow-ups from the draw sheet.
    if (open == 0 && AreAllSubWtbFinished(comp))
        FinishStage(comp, mode, mode == PLAY_MODE_GROUPS);
    trans.Commit();
    return 1;
}

// Returns 1 after the restoring steps and 0 when the entry was not marked as retired. It also
// returns 0 when no decided game was found and only the mark was cleared.
int CMatchesAdminEx::UndoGiveUp(long entry, long comp, long subComp)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase() || !Retirements().IsGivenUpFlag(entry))
        return 0;
    int mode = -1;
    // Called only for the play mode it hands back; whether the competition is finished does not
    // matter here.
    IsWtbFinished(comp, nullptr, &mode);
    const QString ofEntry = QStringLiteral(" And (RefID1 = %1 Or RefID2 = %1)").arg(entry);
    const QString decided = QStringLiteral(" And OnlyForTourney = Yes");
    QString base;
    QString sort;
    if (mode == PLAY_MODE_KO) {
        base = QStringLiteral("CompID = %1").arg(comp);
        // Only the first row is restored in a knock-out, so the order decides which game that is.
        // Within one FirstPlace, positive rounds come first and larger numbers lead: 2, -3, 8, -1
        // becomes 8, 2, -3, -1.
        sort = QStringLiteral("FirstPlace Asc, Sgn(Round) Desc, Abs(Round) Desc");
    } else {
        base = QStringLiteral("SubCompID = %1").arg(subComp);
        if (mode == PLAY_MODE_DOUBLE_KO)
            sort = QStringLiteral("Sgn(Round) Desc, Abs(Round) Desc");
    }
    std::vector<long> first;
    // Rounds above -100 are preferred; the search without that bound runs only when this one finds
    // nothing.
    if (mode == PLAY_MODE_DOUBLE_KO)
        first = GameIDs(doc, base + QStringLiteral(" And Round > -100") + decided + ofEntry, sort);
    if (first.empty())
        first = GameIDs(doc, base + decided + ofEntry, sort);

    CDaoTransaction trans(doc->GetDatabase());
    if (first.empty()) {
        Retirements().SetGivenUpFlag(entry, 0);
        CDaoTransaction::Announce(doc->GetDatabase(), hint::Games | hint::Results);
        trans.Commit();
        return 0;
    }

    // Restores one game decided against side and takes its former winner
    // and loser back out of the games they were sent to.
    const auto restore = [&](long id, int side) {
        CMatches2Set game(doc, doc->GetDatabase());
        OpenWhere(game, IdCriteria(id));
        if (game.IsEOF())
            return;
        // Both are read before the undo, because they follow from the result that it takes away.
        // AfterDeleteResult needs them afterwards.
        const long winner = GetWinnerID(&game);
        const long looser = GetLooserID(&game);
        const bool onlySide1 = !game.IsFieldNull(&game.m_RefID1) && game.IsFieldNull(&game.m_RefID2);
        const bool onlySide2 = game.IsFieldNull(&game.m_RefID1) && !game.IsFieldNull(&game.m_RefID2);
        Retirements().UndoMatchLost(side, &game, comp);
        // The undo changes the stored data, so the set is read again and placed back on the game
        // before anything more is done with it.
        game.Requery();
        if (!game.FindFirst(IdCriteria(id)))
            return;
        if (mode == PLAY_MODE_SWISS && (onlySide1 || onlySide2) && EditRow(game)) {
            // The bye's win comes back.
            const short w = short(game.GetWinSets());
            // With three winning sets, a bye on side 1 becomes 3:0 again and one on side 2 becomes
            // 0:3.
            game.SetValue(game.m_ResultWon, onlySide1 ? w : short(0));
            game.SetValue(game.m_ResultLost, onlySide1 ? short(0) : w);
            game.Update();
        }
        Deletion().AfterDeleteResult(&game, winner, looser);
    };

    // A retirement here may have decided several games, so each one found on either side is
    // restored. The list read earlier served only to tell whether there are any.
    if (mode == PLAY_MODE_GROUPS || mode == PLAY_MODE_SWISS) {
        for (int side = 1; side <= 2; ++side)
            for (long id : GameIDs(doc, base + decided + QStringLiteral(" And ") + SideCriteria(side, entry)))
                restore(id, side);
    } else {
        CMatches2Set game(doc, doc->GetDatabase());
        OpenWhere(game, IdCriteria(first.front()));
        // The retired entry's own side is the one whose retirement is taken back.
        const int side = ValueOr(game, game.m_RefID1) == entry ? 1 : 2;
        // Closed before restore opens its own set on the same row.
        game.Close();
        restore(first.front(), side);
    }
    Retirements().SetGivenUpFlag(entry, 0);
    CDaoTransaction::Announce(doc->GetDatabase(), hint::Games | hint::Results);
    trans.Commit();
    return 1;
}
