/*
 * Retires the participant on one side of a game. Run turns the side into an entry, asks, and has a
 * game at a table settled through a dialog before it opens its own transaction. Inside that
 * transaction changedMeanwhile compares the database with what the user saw, and only then are
 * tables freed and the retirement stored. The Swiss draw comes after the commit, because it needs
 * the settled games and commits on its own.
 */
#include "games/GameGiveUp.h"
#include "kit/QuestionBasis.h"
#include "games/ShownGame.h"

#include "games/results/GameDialogRequests.h"
#include "games/teammatch/MatchSheetRequest.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/gamecmds.h"
#include "stringids/meanwhile.h"

using namespace zor::matchadmin;

namespace {

// A match the sheet left at its tables (its stored result frees them) gives them back now.
void freeTablesOf(CMatchesAdminEx& admin, long matchID)
{
    CMatchesExSet match(admin.GetDocument(), admin.GetDocument()->GetDatabase());
    OpenWhere(match, IdCriteria(matchID));
    if (match.IsEOF())
        return;
    const long first = ValueOr(match, match.m_Table1);
    const long second = ValueOr(match, match.m_Table2);
    if (first > 0 || second > 0)
        admin.Tables().DeallocateTables(first, second, matchID);
}

}  // namespace

bool CGameGiveUp::changedMeanwhile(long gameID, long entry, long subComp, long settled, const ShownGame* shown) const
{
    // Compares only when the caller passed a known row of this very game; otherwise only the query
    // for other games at tables decides.
    if (shown && shown->Known() && shown->id == gameID) {
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            return true;
        // A game settled a moment ago in the dialog differs from the shown row by that very
        // result, so comparing it would refuse the retirement. That is why the settled ID is
        // exempt.
        const ShownGame now = ShownGame::Of(game);
        // The game the user chose, unless it is the one just settled at its table.
        if (gameID != settled && (now.table1 != shown->table1 || shown->ResultDiffers(now)))
            return true;
    }
    // A game of the participant called elsewhere after the question.
    CMatchesExSet current(m_doc, m_doc->GetDatabase());
    // With settled 0, no game was at a table when the user was asked, so one found now was called
    // in between. Otherwise the game just settled is left out by its ID.
    OpenWhere(current, QStringLiteral("SubCompID = %1 And (RefID1 = %2 Or RefID2 = %2) And Table1 Is Not Null "
                                      "And ID <> %3")
                           .arg(QString::number(subComp), QString::number(entry), QString::number(settled)));
    return !current.IsEOF();
}

CGameGiveUp::CGameGiveUp(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

CGameGiveUp::Outcome CGameGiveUp::Run(long gameID, int side, const ShownGame* shown)
{
    m_swissDrawn = false;
    if (!m_doc || !m_doc->GetDatabase() || (side != 1 && side != 2))
        return Outcome::Nothing;
    const bool team = m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    long entry = 0, comp = 0, subComp = 0;
    int playMode = 0, round = 0;
    QString name;
    {
        // The values are copied to locals because the record set ends with this block, before the
        // question opens.
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            return Outcome::Nothing;
        // Team matches may show side B on the left.
        const bool first = (side == 1) != (team && game.m_ExchangeTeamAB);
        // Example: side 1 of a team match with exchanged sides gives first = (true != true) =
        // false, so RefID2 and Name2 are taken. In other tournaments the exchange flag is ignored.
        entry = first ? ValueOr(game, game.m_RefID1) : ValueOr(game, game.m_RefID2);
        name = first ? game.m_Name1 : game.m_Name2;
        comp = game.m_CompID;
        subComp = ValueOr(game, game.m_SubCompID);
        playMode = int(game.m_PlayMode);
        round = int(game.m_Round);
    }
    if (entry <= 0)
        return Outcome::Nothing;

    // The participant's game at a table, if any, must get its result first.
    long atTable = 0;
    bool atTableSecond = false;
    {
        CMatchesExSet current(m_doc, m_doc->GetDatabase());
        OpenWhere(current, QStringLiteral("SubCompID = %1 And (RefID1 = %2 Or RefID2 = %2) And Table1 Is Not Null")
                               .arg(QString::number(subComp), QString::number(entry)));
        // Only the first hit gets settled. A second game of the participant at a table would make
        // changedMeanwhile refuse the retirement later.
        if (!current.IsEOF()) {
            atTable = current.m_ID;
            atTableSecond = ValueOr(current, current.m_RefID2) == entry;
        }
    }
    QString question = zor::FormatString(team ? IDS_GC_GIVE_UP_TEAM : IDS_GC_GIVE_UP_PLAYER, name);
    if (atTable > 0)
        question += QStringLiteral("\n\n") + zor::LoadString(IDS_GC_GIVE_UP_AT_TABLE);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return Outcome::Declined;

    if (atTable > 0 && team) {
        // The team's current match is settled on its match sheet first.
        MatchSheetRequest request;
        request.doc = m_doc;
        request.sender = m_sender;
        request.teamMatchID = atTable;
        if (shown && shown->id == atTable)
            request.shown = *shown;
        if (zor::AskDialog(request) != IDOK)
            return Outcome::Declined;
        if (request.printSheet)
            m_sheetToPrint = atTable;
    } else if (atTable > 0) {
        ResultDialogRequest request;
        request.doc = m_doc;
        request.sender = m_sender;
        request.gameID = atTable;
        request.secondSideFirst = atTableSecond;
        request.giveUpMode = true;
        if (shown && shown->id == atTable)
            request.shown = *shown;
        const int end = AskGameResult(request);
        // SwissRoundDue is an accepted result just like IDOK. The draw is not made here but
        // decided after the retirement, which may settle further games of the round.
        if (end != IDOK && end != ResultDialogRequest::SwissRoundDue)
            return Outcome::Declined;
    }

    CMatchesAdminEx admin(m_doc);
    bool changed = false;
    const CHintObject object(comp, subComp);
    {
        CDaoTransaction trans(m_doc->GetDatabase());
        // Must come before the first write and inside the transaction, so that no other change
        // slips in between check and retirement.
        if (changedMeanwhile(gameID, entry, subComp, atTable, shown)) {
            zor::kit::RefuseWrite(trans, zor::FormatString(IDS_MW_GIVE_UP_CHANGED, name));
            return Outcome::Declined;
        }
        if (atTable > 0 && team)
            freeTablesOf(admin, atTable);
        changed = admin.GiveUp(entry, comp, subComp, atTable > 0) != 0;
        // A game settled at its table is announced even if GiveUp itself changed nothing. The call
        // stands before Commit so that the announcement belongs to this transaction.
        if (changed || atTable > 0)
            m_doc->AnnounceChange(hint::Games | hint::Results, &object, m_sender);
        trans.Commit();
    }
    if (!changed && atTable <= 0)
        return Outcome::Nothing;
    // Both conditions are needed: for round 3, its games must be finished and round 4 must still
    // have none, otherwise a round would be drawn early or twice.
    if (playMode == PLAY_MODE_SWISS && admin.IsRoundFinished(short(round), subComp) &&
        admin.IsRoundEmpty(short(round + 1), subComp)) {
        // The draw announces its games on its own commit.
        zor::WaitCursor wait;
        if (admin.DrawNextSwissRound(gameID))
            m_swissDrawn = true;
    }
    return Outcome::Done;
}
