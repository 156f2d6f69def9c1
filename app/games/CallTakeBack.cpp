/*
 * Takes a called game off its table and deletes its result in one transaction, provided the game
 * still matches what the user was shown. The checks all come before the first write, so each early
 * return leaves the game as it was. Only the Changed outcome carries a text to tell.
 */
#include "games/CallTakeBack.h"

#include "games/ShownGame.h"
#include "games/results/ResultDependents.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/meanwhile.h"

using namespace zor::matchadmin;

namespace zor::games {

TakeBackOutcome TakeBackCall(CZorDocument* doc, CViewBase* sender, long gameID, const ShownGame* shown,
                             int playedSingles)
{
    TakeBackOutcome out;
    CMatchesAdminEx admin(doc);
    CDaoTransaction trans(doc->GetDatabase());
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return out;
    // Compared with the game the user saw and the count the question named.
    const QString pair = QStringLiteral("%1 - %2").arg(game.m_Name1, game.m_Name2);
    const ShownGame now = ShownGame::Of(game);
    // Without a shown game, or when the game has no result now, there is nothing to compare and
    // the take-back goes on.
    if (shown && now.hadResult && shown->ResultDiffers(now)) {
        out.kind = TakeBackOutcome::Kind::Changed;
        out.told = zor::FormatString(IDS_MW_NOT_TAKEN_BACK, pair, now.ResultText());
        return out;
    }
    if (game.IsFieldNull(&game.m_Table1))
        return out;
    // If the question named 2 played singles and there are 3 now, the user agreed to lose less
    // than would be deleted.
    if (const int singles = resultdependents::PlayedSingles(doc, gameID); singles > playedSingles) {
        out.kind = TakeBackOutcome::Kind::Changed;
        out.told = zor::FormatString(IDS_MW_SINGLES_MEANWHILE, pair, singles);
        return out;
    }
    admin.Tables().DeallocateTables(ValueOr(game, game.m_Table1), ValueOr(game, game.m_Table2), gameID);
    // The tables were released by ID, past this recordset, so its fields are read again before
    // DeleteResult works on it.
    game.Requery();
    const CHintObject object(game.m_CompID, ValueOr(game, game.m_SubCompID));
    admin.Deletion().DeleteResult(&game, true);
    doc->AnnounceChange(hint::Games | hint::Results, &object, sender);
    trans.Commit();
    out.kind = TakeBackOutcome::Kind::Taken;
    return out;
}

}  // namespace zor::games
