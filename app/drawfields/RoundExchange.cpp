/*
 * Swaps two rounds of one sub-competition after checking that it is allowed and asking the user.
 * Both entry points read the game, run MayExchange, fill a request and end in AskAndExchange,
 * which holds the dialog and the transaction. The evenStarted flag runs through the whole path:
 * the check, the exchange and the choice of message must get the same value, or the user would be
 * told the wrong reason.
 */
#include "drawfields/RoundExchange.h"

#include "drawfields/FieldRows.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/Matches2Set.h"
#include "foundation/sets/MatchesSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/UiPort.h"
#include "stringids/doubleko.h"

using zor::draw::ValueOf;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

CRoundExchange::GameRow CRoundExchange::ReadGame(long game)
{
    GameRow row;
    CMatches2Set set(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(set, IdCriteria(game));
    if (set.IsEOF())
        return row;
    // Set only once a row was read; a game that is gone leaves found false, and both callers then
    // end with Nothing.
    row.found = true;
    row.subComp = ValueOf(set, set.m_SubCompID);
    row.round = int(ValueOf(set, set.m_Round));
    CMatchesAdmin admin(m_pDoc);
    row.title = admin.Whereabouts().GetCompAndGroupName(&set);
    return row;
}

bool CRoundExchange::MayExchange(long subComp, bool evenStarted)
{
    CMatchesAdmin admin(m_pDoc);
    // The check runs before the dialog so that the user is not asked in vain. ExchangeRounds can
    // still refuse afterwards, because the stage may change while the dialog is open.
    switch (admin.Deletion().CheckExchangeRounds(subComp)) {
    case CMatchDeletion::RoundExchange::Allowed: return true;
    case CMatchDeletion::RoundExchange::NotGroups:
        AfxMessageBox(IDS_ROUNDX_GROUPS_ONLY, MB_OK | MB_ICONEXCLAMATION);
        return false;
    case CMatchDeletion::RoundExchange::Started:
        if (evenStarted)
            return true;
        AfxMessageBox(IDS_ROUNDX_AFTER_DRAW_ONLY, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return false;
}

CRoundExchange::Outcome CRoundExchange::AskAndExchange(ExchangeRoundsRequest& request, long subComp, bool evenStarted)
{
    if (zor::AskDialog(request) != IDOK)
        return Outcome::Declined;
    // The port answers what the dialog checked; a bad answer still changes nothing.
    if (!ExchangeRoundsRequest::IsValidSecondRound(request.secondRound, request.highestRound))
        return Outcome::Declined;
    // Exchanging a round with itself would change nothing, so no transaction is opened and no
    // message shown.
    if (request.secondRound == request.firstRound)
        return Outcome::Nothing;
    CMatchesAdmin admin(m_pDoc);
    {
        // The inner block ends the transaction object's life before the message box below, so it
        // does not stay open while the user reads. Commit is reached only when ExchangeRounds
        // succeeded.
        CDaoTransaction trans(m_pDoc->GetDatabase());
        if (admin.Deletion().ExchangeRounds(request.firstRound, request.secondRound, subComp, evenStarted)) {
            // Every view, the one the command came from too, shows the new order.
            CDaoTransaction::Announce(m_pDoc->GetDatabase(), ::hint::CallableList);
            trans.Commit();
            return Outcome::Exchanged;
        }
    }
    // Another instance called a game (or changed the stage) meanwhile.
    AfxMessageBox(evenStarted ? IDS_ROUNDX_GROUPS_ONLY : IDS_ROUNDX_AFTER_DRAW_ONLY, MB_OK | MB_ICONEXCLAMATION);
    return Outcome::Refused;
}

CRoundExchange::Outcome CRoundExchange::FromSelectedGame(long game)
{
    const GameRow row = ReadGame(game);
    if (!row.found)
        return Outcome::Nothing;
    if (!MayExchange(row.subComp, false))
        return Outcome::Refused;
    CMatchesSet rounds(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rounds, QStringLiteral("SubCompID = %1").arg(row.subComp), QStringLiteral("Round Desc"));
    // Sorted by round downwards, the first row holds the highest round. Without rows the limit is
    // 0, no second round is valid and the request ends as Declined.
    const int highest = rounds.IsEOF() ? 0 : int(ValueOf(rounds, rounds.m_Round));
    ExchangeRoundsRequest request;
    request.title = row.title;
    request.firstRound = row.round;
    // The highest round is only the preset. If the selected game is itself in that round,
    // confirming without a change ends as Nothing.
    request.secondRound = highest;
    request.highestRound = highest;
    request.fixed = false;
    return AskAndExchange(request, row.subComp, false);
}

CRoundExchange::Outcome CRoundExchange::FromDroppedGame(long dragged, long target)
{
    const GameRow from = ReadGame(dragged);
    const GameRow to = ReadGame(target);
    if (!from.found || !to.found)
        return Outcome::Nothing;
    // Round numbers have a meaning only within one sub-competition, so this is tested before the
    // rounds are compared.
    if (from.subComp != to.subComp) {
        AfxMessageBox(IDS_ROUNDX_SAME_GROUP_ONLY, MB_OK | MB_ICONEXCLAMATION);
        return Outcome::Refused;
    }
    if (from.round == to.round)
        return Outcome::Nothing;
    // A drag only confirms the two rounds, also after the first game was called.
    if (!MayExchange(from.subComp, true))
        return Outcome::Refused;
    ExchangeRoundsRequest request;
    request.title = from.title;
    request.firstRound = from.round;
    request.secondRound = to.round;
    // The user cannot choose here, so no highest round is read from the database; the fixed limit
    // only has to let the target's round pass the range check.
    request.highestRound = kHighestRound;
    request.fixed = true;
    return AskAndExchange(request, from.subComp, true);
}
