/*
 * Deletes the results of finished games and takes back retirements, asking the user first.
 * DeleteRow handles one row of a selection and puts its questions while no transaction is open;
 * DeleteResult then checks again inside a transaction and writes. Between the two, DeletionBasis
 * condenses the facts behind the questions into a string, so a change made while a question was
 * open is noticed. UndoRetirement uses the same basis for its own question and write.
 */
#include "games/results/FinishedGames.h"

#include "games/ShownGame.h"
#include "games/results/ResultDependents.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "kit/QuestionBasis.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/meanwhile.h"
#include "stringids/results.h"

using namespace zor::matchadmin;

// Selects games that have no table, a result for both sides, two known entrants and a round other
// than 0.
QString finishedgames::BaseCriteria()
{
    return QStringLiteral("(Table1 Is Null) And (Not (ResultWon Is Null Or ResultLost Is Null) )"
                          " And (Not (RefID1 Is Null Or RefID2 Is Null) ) And (Round <> 0)");
}

// Starts with " And", so it has to be appended to other criteria such as BaseCriteria. The two
// variants overlap: a game with OnlyForTourney set and OnlyForClickTT not set meets both.
QString finishedgames::ResultCriteria(bool walkOversOnly)
{
    return walkOversOnly ? QStringLiteral(" And (OnlyForTourney = Yes Or OnlyForClickTT = Yes)")
                         : QStringLiteral(" And (OnlyForClickTT = No)");
}

CResultDeletion::CResultDeletion(CZorDocument* doc, CViewBase* sender, int selectedRows)
    : m_doc(doc), m_sender(sender), m_rows(selectedRows)
{}

// Returns the two entrants, their retirement flags and the take-over flag as one string:
// "12:34:0:1:0" means that entrant 34 has given up and the result is not taken over. A missing
// game gives "-", which no existing game can produce because its string contains colons.
QString finishedgames::DeletionBasis(CZorDocument* doc, long gameID)
{
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return QStringLiteral("-");
    const long ref1 = ValueOr(game, game.m_RefID1);
    const long ref2 = ValueOr(game, game.m_RefID2);
    CMatchesAdmin admin(doc);
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(ref1)
        .arg(ref2)
        .arg(admin.Retirements().IsGivenUpFlag(ref1))
        .arg(admin.Retirements().IsGivenUpFlag(ref2))
        .arg(game.m_ResultTakenOver ? 1 : 0);
}

// Deletes the result of one selected row and tells the caller how to go on: Keep leaves this row
// as it is, Stop ends the run over the selection, and Deleted reports success. With several rows
// the message boxes offer a way to cancel the rest.
int CResultDeletion::DeleteRow(long gameID, const ShownGame* shown)
{
    if (!m_doc || !m_doc->GetDatabase())
        return Keep;
    const bool several = m_rows > 1;
    // Set up ahead of the questions, so that the check in DeleteResult covers the time the user
    // takes to answer.
    const zor::kit::CQuestionBasis basis([this, gameID] { return finishedgames::DeletionBasis(m_doc, gameID); });
    CMatchesAdminEx admin(m_doc);
    {
        // The inner block ends the life of this recordset before DeleteResult opens its
        // transaction.
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            return Keep;
        // The general question comes once per object, at the first row that still exists; later
        // rows go straight to their own checks.
        if (!m_asked) {
            m_asked = true;
            const unsigned question = several ? IDS_RESULTS_DELETE_SEVERAL : IDS_RESULTS_DELETE_ONE;
            if (AfxMessageBox(zor::LoadString(question), MB_YESNO | MB_ICONQUESTION) != IDYES)
                return Stop;
        }
        // A result that was taken over is not deleted on any path here. With several rows the user
        // can cancel the rest; otherwise the message is just acknowledged.
        if (game.m_ResultTakenOver) {
            const int answer = AfxMessageBox(zor::FormatString(IDS_RESULTS_TAKEN_OVER, game.m_Name1, game.m_Name2),
                                             (several ? MB_OKCANCEL : MB_OK) | MB_ICONWARNING);
            return answer == IDCANCEL ? Stop : Keep;
        }
        const long ref1 = ValueOr(game, game.m_RefID1);
        const long ref2 = ValueOr(game, game.m_RefID2);
        const bool gaveUp1 = ref1 > 0 && admin.Retirements().IsGivenUpFlag(ref1);
        // Looked up only when side 1 has not given up, since the text names one entrant. If both
        // have, side 1 is named.
        const bool gaveUp2 = !gaveUp1 && ref2 > 0 && admin.Retirements().IsGivenUpFlag(ref2);
        if (gaveUp1 || gaveUp2) {
            const unsigned who =
                m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM ? IDS_RESULTS_TEAM_GAVE_UP : IDS_RESULTS_PLAYER_GAVE_UP;
            const QString text = zor::FormatString(who, gaveUp1 ? game.m_Name1 : game.m_Name2) +
                                 zor::FormatString(IDS_RESULTS_DELETE_GIVEN_UP, game.m_Name1, game.m_Name2);
            // The second button, No, is the default, so pressing Enter does not delete.
            const int answer =
                AfxMessageBox(text, (several ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONWARNING | MB_DEFBUTTON2);
            if (answer == IDCANCEL)
                return Stop;
            if (answer != IDYES)
                return Keep;
        }
    }

    const finishedgames::ResultDeleted done = finishedgames::DeleteResult(m_doc, m_sender, gameID, shown, basis);
    // A game that is gone affects this row alone, while a changed basis stops the run, because the
    // answers given no longer fit the data.
    switch (done.kind) {
    case finishedgames::ResultDeleted::Deleted: return Deleted;
    case finishedgames::ResultDeleted::Gone: return Keep;
    case finishedgames::ResultDeleted::Moved: return Stop;
    case finishedgames::ResultDeleted::Refused: break;
    }
    // Asked only after the transaction has ended, so no other computer waits.
    const int answer = AfxMessageBox(done.refusal, several ? (MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2)
                                                           : (MB_OK | MB_ICONWARNING));
    return answer == IDCANCEL ? Stop : Keep;
}

finishedgames::ResultDeleted finishedgames::DeleteResult(CZorDocument* doc, CViewBase* sender, long gameID,
                                                         const ShownGame* shown, const zor::kit::CQuestionBasis& basis)
{
    ResultDeleted out;
    {
        CDaoTransaction trans(doc->GetDatabase());
        // What depends on the result, checked in the deleting transaction.
        out.refusal = resultdependents::Refusal(doc, gameID);
        // The early returns here and below leave before the commit, with nothing deleted.
        if (!out.refusal.isEmpty()) {
            out.kind = ResultDeleted::Refused;
            return out;
        }
        CMatchesExSet game(doc, doc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            return out;
        // Only the result the user saw is deleted.
        if (shown && shown->id == gameID)
            out.refusal = shown->DeletionRefusal(ShownGame::Of(game));
        if (!out.refusal.isEmpty()) {
            out.kind = ResultDeleted::Refused;
            return out;
        }
        // A retirement or a take-over another computer stored meanwhile would
        // have been asked about (or refused): nothing is deleted.
        game.Close();
        if (!zor::kit::HoldsInTransaction(trans, basis)) {
            out.kind = ResultDeleted::Moved;
        } else {
            // Opened again because the recordset was closed for the basis check.
            OpenWhere(game, IdCriteria(gameID));
            CMatchesAdminEx admin(doc);
            const long comp = game.m_CompID;
            const long subComp = ValueOr(game, game.m_SubCompID);
            // Winner and loser have to be read before the deletion, since they follow from the
            // result, and AfterDeleteResult still needs them.
            const long winner = admin.GetWinnerID(&game);
            const long looser = admin.GetLooserID(&game);
            admin.Deletion().DeleteResult(&game, true);
            // Brings the record up to date after the deletion, so the follow-up step works on the
            // row without its result.
            game.Requery();
            admin.Deletion().AfterDeleteResult(&game, winner, looser);
            const CHintObject object(comp, subComp);
            doc->AnnounceChange(hint::Games | hint::Results, &object, sender);
            trans.Commit();
            out.kind = ResultDeleted::Deleted;
        }
    }
    return out;
}

namespace {

// Side 1 of the row is RefID1, unless a team match shows team B on the left.
bool firstSideShown(CZorDocument* doc, CMatchesExSet& game, int side)
{
    // A null field counts as not exchanged. With teams exchanged, side 1 gives true != true, so
    // false and RefID2, while side 2 gives false != true, so true and RefID1.
    const bool exchanged = doc->GetTourneyKind() == TOURNEY_KIND_TEAM && !game.IsFieldNull(&game.m_ExchangeTeamAB) &&
                           game.m_ExchangeTeamAB != 0;
    return (side == 1) != exchanged;
}

}  // namespace

bool SideHasGivenUp(CZorDocument* doc, long gameID, int side)
{
    if (!doc || !doc->GetDatabase() || (side != 1 && side != 2))
        return false;
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return false;
    // The side is the one on screen, so it is translated to the stored entrant before the flag is
    // read.
    const long entry = ValueOr(game, firstSideShown(doc, game, side) ? game.m_RefID1 : game.m_RefID2);
    return entry > 0 && CMatchesAdmin(doc).Retirements().IsGivenUpFlag(entry) != 0;
}

bool UndoRetirement(CZorDocument* doc, CViewBase* sender, long gameID, int side)
{
    if (!doc || !doc->GetDatabase() || (side != 1 && side != 2))
        return false;
    // Copied out of the recordset, which is closed at the end of the block, before the question
    // waits for an answer.
    long entry = 0;
    long comp = 0;
    long subComp = 0;
    QString name;
    {
        CMatchesExSet game(doc, doc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            return false;
        const bool first = firstSideShown(doc, game, side);
        entry = ValueOr(game, first ? game.m_RefID1 : game.m_RefID2);
        name = first ? game.m_Name1 : game.m_Name2;
        comp = game.m_CompID;
        subComp = ValueOr(game, game.m_SubCompID);
    }
    // No entrant is stored on that side, so there is no retirement to take back.
    if (entry <= 0)
        return false;
    const unsigned question =
        doc->GetTourneyKind() == TOURNEY_KIND_TEAM ? IDS_RESULTS_UNDO_TEAM_GIVE_UP : IDS_RESULTS_UNDO_PLAYER_GIVE_UP;
    // The question names the entrant on that side as given up: read again at the write.
    const zor::kit::CQuestionBasis basis([doc, gameID] { return finishedgames::DeletionBasis(doc, gameID); });
    // No is the default button, and any answer but Yes leaves the retirement in place.
    if (AfxMessageBox(zor::FormatString(question, name), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    CMatchesAdminEx admin(doc);
    bool restored = false;
    // restored stays false unless the write step runs and UndoGiveUp reports success, so the
    // caller also learns when nothing was changed. The change is announced in the success case
    // only.
    zor::kit::WriteOnBasis(doc->GetDatabase(), basis, [&](CDaoTransaction&) {
        restored = admin.UndoGiveUp(entry, comp, subComp) != 0;
        if (restored) {
            const CHintObject object(comp, subComp);
            doc->AnnounceChange(hint::Games | hint::Results, &object, sender);
        }
    });
    return restored;
}
