/*
 * Carries out the commands a user gives on a drawn sheet, from the click or menu choice to the
 * stored change. Each game command first reads the game afresh through load, and calls, table
 * changes and take-backs weigh it against the ShownGame the sheet was drawn from. Dialogs and the
 * helpers of the game lists do the writing and receive that shown state, so that they can compare
 * once more. Commands return true only when something was changed, which tells the sheet to
 * refresh itself. The game whose paper is to be printed is left in m_sheetToPrint for the caller
 * to fetch afterwards.
 */
#include "drawsheets/SheetGameCommands.h"

#include "games/CallTakeBack.h"
#include "games/GameGiveUp.h"
#include "games/lineups/LineupRequests.h"
#include "games/results/FinishedGames.h"
#include "games/results/ResultDependents.h"
#include "games/results/GameDialogRequests.h"
#include "games/teammatch/MatchSheetRequest.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "kit/QuestionBasis.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "strings/Sprintf.h"
#include "stringids/listcalls.h"
#include "stringids/matchplanview.h"
#include "stringids/meanwhile.h"
#include "stringids/results.h"

#include <cstdlib>
#include <utility>

using namespace zor::matchadmin;

namespace zor::drawsheets {

// What load copies out of the game's record, so that a command can keep it while dialogs are open
// and no recordset is. A table1 of 0 or less is treated as no table throughout.
struct CSheetGameCommands::Facts
{
    long id = 0;
    bool secondSide = false;
    long comp = 0;
    long subComp = 0;
    long table1 = 0;
    bool hasResult = false;  // ResultWon set
    bool complete = false;   // ResultWon and ResultLost set
    int round = 0;
    bool takenOver = false;
    long ref1 = 0;
    long ref2 = 0;
    QString name1, name2;
    ShownGame now;  // as the file held it when the command started
};

// Document and sender are kept as plain pointers and must outlive this object. The map of shown
// games is not changed afterwards, so it describes one drawing of the sheet.
CSheetGameCommands::CSheetGameCommands(CZorDocument* doc, CViewBase* sender, QHash<long, ShownGame> shown)
    : m_doc(doc), m_sender(sender), m_shown(std::move(shown))
{}

const ShownGame* CSheetGameCommands::shownOf(long gameID) const
{
    // The map is searched by the positive ID, so a game recorded from its second side finds the
    // same entry. An entry that is not Known counts as not shown, and callers then rely on what
    // they read themselves.
    const auto it = m_shown.constFind(std::labs(gameID));
    return it == m_shown.cend() || !it->Known() ? nullptr : &it.value();
}

// True means stop: the user has already been told. A game the sheet did not show can't be compared
// and passes.
bool CSheetGameCommands::callChangedSinceDrawn(const Facts& f) const
{
    const ShownGame* shown = shownOf(f.id);
    if (!shown || (shown->table1 == f.now.table1 && !shown->ResultDiffers(f.now)))
        return false;
    // Picks the wording. Shown waiting and now on table 5 reads as already called; shown on table
    // 3 and now on table 5 reads as a changed call.
    const bool wasWaiting = shown->table1 == 0 && !shown->hadResult;
    AfxMessageBox(zor::LoadString(wasWaiting ? IDS_LC_ALREADY_CALLED : IDS_LC_CALL_CHANGED),
                  MB_OK | MB_ICONEXCLAMATION);
    return true;
}

bool CSheetGameCommands::isTeam() const
{
    return m_doc && m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
}

// Fills the facts only when it returns true. A missing document, an ID of 0 or a game no longer in
// the file fails without a message; only the competition that is not drawn is told to the user.
bool CSheetGameCommands::load(long recordedID, Facts& f) const
{
    if (!m_doc || !m_doc->GetDatabase() || recordedID == 0)
        return false;
    CMatchesExSet game(m_doc, m_doc->GetDatabase());
    OpenWhere(game, IdCriteria(std::labs(recordedID)));
    if (game.IsEOF())
        return false;
    // A null status counts as not drawn, so it is tested before the value is compared.
    const bool drawn = !game.IsFieldNull(&game.m_Status) &&
                       (game.m_Status == COMP_STATUS_STARTED || game.m_Status == COMP_STATUS_FINISHED);
    if (!drawn) {
        // The same words for every operation on a game of a competition not drawn.
        AfxMessageBox(zor::FormatString(IDS_LC_DRAW_NOT_FINISHED, game.m_CompName), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    f.id = game.m_ID;
    // The sign is kept here because f.id is positive from now on; the dialogs need it to show the
    // sides exchanged.
    f.secondSide = recordedID < 0;
    f.comp = game.m_CompID;
    f.subComp = ValueOr(game, game.m_SubCompID);
    f.table1 = ValueOr(game, game.m_Table1);
    f.hasResult = !game.IsFieldNull(&game.m_ResultWon);
    f.complete = f.hasResult && !game.IsFieldNull(&game.m_ResultLost);
    f.round = game.m_Round;
    f.takenOver = !game.IsFieldNull(&game.m_ResultTakenOver) && game.m_ResultTakenOver;
    f.ref1 = ValueOr(game, game.m_RefID1);
    f.ref2 = ValueOr(game, game.m_RefID2);
    f.name1 = game.m_Name1;
    f.name2 = game.m_Name2;
    // Taken from the same record as the other facts, so the comparison with the shown game and the
    // decisions on table and result rest on one reading.
    f.now = ShownGame::Of(game);
    return true;
}

void CSheetGameCommands::publish(long hint, long comp, long subComp, bool toAll)
{
    // Inside a transaction the views hear it on its commit, else at once.
    const CHintObject object(comp, subComp);
    // With toAll no sender is named; otherwise it is the sheet, which refreshes itself once the
    // command reports a change.
    m_doc->AnnounceChange(hint, &object, toAll ? nullptr : m_sender);
}

// Reads the game's present state, not the shown one, and leaves the competition's status to load,
// which checks it when the chosen command runs.
CSheetGameCommands::GameMenu CSheetGameCommands::GameMenuOf(long gameID, bool pairingsShown) const
{
    GameMenu menu;
    if (!m_doc || !m_doc->GetDatabase() || gameID == 0)
        return menu;
    CMatchesExSet game(m_doc, m_doc->GetDatabase());
    OpenWhere(game, IdCriteria(std::labs(gameID)));
    if (game.IsEOF())
        return menu;
    menu.found = true;
    const bool table = !game.IsFieldNull(&game.m_Table1);
    const bool result = !game.IsFieldNull(&game.m_ResultWon);
    const bool ownRound = game.m_Round != 0;
    // Table and result decide together. A waiting game can only be called or simulated, a running
    // one taken back, moved, given a result or simulated. In the pairings view a round-0 game with
    // a result and no table gets none of the entries, because ownRound is false.
    menu.call = !table && !result;
    menu.takeBack = table && !result;
    menu.changeTable = menu.takeBack;
    menu.enterResult = pairingsShown ? table || (result && ownRound) : table || result;
    menu.deleteResult = !table && result && (!pairingsShown || ownRound);
    menu.simulate = !result && ownRound;
    return menu;
}

CSheetGameCommands::ParticipantMenu CSheetGameCommands::ParticipantMenuOf(long entry) const
{
    ParticipantMenu menu;
    if (!m_doc || !m_doc->GetDatabase() || entry <= 0)
        return menu;
    CMatchesAdminEx admin(m_doc);
    menu.found = true;
    // An entry that gave up is offered only the undoing. One that did not is offered giving up
    // only while it has open games, so both entries can be off but never both on.
    const bool gaveUp = admin.Retirements().IsGivenUpFlag(entry) != 0;
    menu.giveUp = !gaveUp && !admin.HasNoOpenGames(entry);
    menu.undoGiveUp = gaveUp;
    return menu;
}

bool CSheetGameCommands::ClickGame(long recordedID)
{
    Facts f;
    if (!load(recordedID, f))
        return false;
    // What the user clicked: the game as the sheet showed it.
    const ShownGame* shown = shownOf(f.id);
    // The shown state wins over the file. If the sheet showed the game waiting and it has since
    // been put on table 4, the click still goes to Call, which tells the user, instead of opening
    // a result dialog they did not expect.
    const bool waiting = shown ? shown->table1 <= 0 && !shown->hadResult : f.table1 <= 0 && !f.complete;
    // The recorded ID is passed on with its sign, so the dialog opens with the sides as they were
    // clicked.
    if (waiting)
        return Call(recordedID);
    return EnterResult(recordedID);
}

bool CSheetGameCommands::Call(long recordedID)
{
    m_sheetToPrint = 0;
    Facts f;
    if (!load(recordedID, f) || callChangedSinceDrawn(f))
        return false;
    {
        // The block closes this recordset before the calling dialog opens. ChangeTable then loads
        // and compares again, so a change made while the participants' question stood is noticed
        // as well.
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(f.id));
        CMatchesAdminEx admin(m_doc);
        if (game.IsEOF() || !admin.ConfirmParticipantsNotActive(&game))
            return false;
    }
    return ChangeTable(recordedID);
}

// Serves the first call as well as a move to another table; Call only puts its question about the
// participants in front.
bool CSheetGameCommands::ChangeTable(long recordedID)
{
    m_sheetToPrint = 0;
    Facts f;
    if (!load(recordedID, f) || callChangedSinceDrawn(f))
        return false;
    const ShownGame* shown = shownOf(f.id);
    if (isTeam()) {
        // The match sheet's calling dialog stores line-ups, games and tables
        // in one transaction: a refused table leaves the match where it was.
        TeamMatchCallRequest request;
        request.doc = m_doc;
        request.sender = m_sender;
        request.teamMatchID = f.id;
        if (shown)
            request.shown = *shown;
        // OK alone is not enough for a team match: the dialog must also report that the match was
        // called. The sheet to print is noted only after that.
        if (zor::AskDialog(request) != IDOK || !request.called)
            return false;
        if (request.printSheet)
            m_sheetToPrint = f.id;
        return true;
    }
    // The calling dialog frees the old table and takes the new one in one
    // transaction, so a refused number keeps the game on its table.
    CallingDialogRequest request;
    request.doc = m_doc;
    request.sender = m_sender;
    request.gameID = f.id;
    request.secondSideFirst = f.secondSide;
    if (shown)
        request.shown = *shown;
    if (zor::AskDialog(request) != IDOK)
        return false;
    if (request.printRefereePaper)
        m_sheetToPrint = f.id;
    return true;
}

bool CSheetGameCommands::TakeBack(long gameID)
{
    Facts f;
    if (!load(gameID, f))
        return false;
    const ShownGame* shown = shownOf(f.id);
    const QString pair = QStringLiteral("%1 - %2").arg(f.name1, f.name2);
    // A result stored elsewhere since the sheet showed the game running stays.
    const auto resultMeanwhile = [&](const ShownGame& now) {
        return shown && now.hadResult && shown->ResultDiffers(now)
                   ? zor::FormatString(IDS_MW_NOT_TAKEN_BACK, pair, now.ResultText())
                   : QString();
    };
    // Without a table there is no call to take back. A game shown on table 3 that has meanwhile
    // finished gets the message; one that simply has no table ends quietly.
    if (f.table1 <= 0) {
        if (const QString told = resultMeanwhile(f.now); !told.isEmpty())
            AfxMessageBox(told, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The single games played of a team match as the question found them: more meanwhile stop the write.
    const int played = resultdependents::PlayedSingles(m_doc, f.id);
    if (AfxMessageBox(zor::LoadString(IDS_RESULTS_TAKE_BACK_CALL), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    zor::games::TakeBackOutcome out;
    {
        // The inner block ends the wait cursor before a refusal can be shown.
        zor::WaitCursor wait;
        out = zor::games::TakeBackCall(m_doc, m_sender, f.id, shown, played);
    }
    if (out.kind == zor::games::TakeBackOutcome::Kind::Changed) {
        // Told after the transaction, and this window's views show the file again.
        zor::kit::CBasisRun run;
        run.Refuse(m_doc->GetDatabase(), out.told);
    }
    return out.kind == zor::games::TakeBackOutcome::Kind::Taken;
}

bool CSheetGameCommands::EnterResult(long recordedID)
{
    m_sheetToPrint = 0;
    Facts f;
    if (!load(recordedID, f))
        return false;
    if (isTeam()) {
        MatchSheetRequest request;
        request.doc = m_doc;
        request.sender = m_sender;
        request.teamMatchID = f.id;
        request.offerDelete = f.round != 0;
        if (const ShownGame* shown = shownOf(f.id))
            request.shown = *shown;
        const int end = zor::AskDialog(request);
        // Keep counts like OK here and in the return value below: both are reported as changed
        // data and both may ask for a printed sheet.
        if ((end == IDOK || end == MatchSheetRequest::Keep) && request.printSheet)
            m_sheetToPrint = f.id;
        // A match still on a table has its call taken back, which also frees the table; one
        // without a table has only its result deleted. Both load the game again and put their own
        // question.
        if (end == MatchSheetRequest::Delete)
            return f.table1 > 0 ? TakeBack(f.id) : DeleteResult(f.id);
        return end == IDOK || end == MatchSheetRequest::Keep;
    }
    // The dialog stores, publishes and draws a due Swiss round itself.
    ResultDialogRequest request;
    request.doc = m_doc;
    request.sender = m_sender;
    request.gameID = f.id;
    request.secondSideFirst = f.secondSide;
    if (const ShownGame* shown = shownOf(f.id))
        request.shown = *shown;
    const int end = AskGameResult(request);
    // SwissRoundDue is also an end at which the result was stored, so it must be reported as a
    // change like OK.
    return end == IDOK || end == ResultDialogRequest::SwissRoundDue;
}

bool CSheetGameCommands::DeleteResult(long gameID)
{
    return deleteResultChecked(gameID, true);
}

bool CSheetGameCommands::deleteResultChecked(long gameID, bool ask)
{
    Facts f;
    if (!load(gameID, f))
        return false;
    const ShownGame* shown = shownOf(f.id);
    // Nothing to delete. The user is told only if the sheet showed a result, since otherwise
    // nothing has changed from their point of view.
    if (!f.hasResult) {
        if (shown && shown->hadResult)
            AfxMessageBox(zor::LoadString(IDS_MW_RESULT_GONE), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (f.takenOver || f.round == 0) {
        AfxMessageBox(zor::FormatString(IDS_RESULTS_TAKEN_OVER, f.name1, f.name2), MB_OK | MB_ICONWARNING);
        return false;
    }
    // A retirement or a take-over stored while the question stood would have been asked about (or refused).
    const zor::kit::CQuestionBasis basis([this, &f] { return finishedgames::DeletionBasis(m_doc, f.id); });
    if (ask) {
        CMatchesAdminEx admin(m_doc);
        const bool gaveUp1 = f.ref1 > 0 && admin.Retirements().IsGivenUpFlag(f.ref1);
        // The second side is looked up only if the first did not give up, so the warning names one
        // participant. In that warning No is the default button.
        const bool gaveUp2 = !gaveUp1 && f.ref2 > 0 && admin.Retirements().IsGivenUpFlag(f.ref2);
        int answer = IDNO;
        if (gaveUp1 || gaveUp2) {
            const unsigned who = isTeam() ? IDS_RESULTS_TEAM_GAVE_UP : IDS_RESULTS_PLAYER_GAVE_UP;
            answer = AfxMessageBox(zor::FormatString(who, gaveUp1 ? f.name1 : f.name2) +
                                       zor::FormatString(IDS_RESULTS_DELETE_GIVEN_UP, f.name1, f.name2),
                                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
        } else {
            answer = AfxMessageBox(zor::LoadString(IDS_RESULTS_DELETE_ONE), MB_YESNO | MB_ICONQUESTION);
        }
        if (answer != IDYES)
            return false;
    }
    // The finished list's deletion: a following game called on another computer
    // meanwhile refuses it instead of being left with a player who lost.
    finishedgames::ResultDeleted done;
    {
        zor::WaitCursor wait;
        done = finishedgames::DeleteResult(m_doc, m_sender, f.id, shown, basis);
    }
    // Only a refusal brings a text of its own; any other outcome short of Deleted just returns
    // false.
    if (done.kind == finishedgames::ResultDeleted::Refused)
        AfxMessageBox(done.refusal, MB_OK | MB_ICONWARNING);
    return done.kind == finishedgames::ResultDeleted::Deleted;
}

bool CSheetGameCommands::GiveUp(long entry)
{
    if (!m_doc || !m_doc->GetDatabase() || entry <= 0)
        return false;
    long comp = 0;
    {
        CCompParticipantsSet e(m_doc, m_doc->GetDatabase());
        OpenWhere(e, IdCriteria(entry));
        if (e.IsEOF())
            return false;
        comp = e.m_CompID;
    }
    // The retirement runs on one of the entry's games: the one on a table,
    // else the one of the latest round (a Swiss round it completes is drawn).
    long gameID = 0;
    int side = 1;
    {
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game,
                  zor::Sprintf(QStringLiteral("CompID = %ld And (RefID1 = %ld Or RefID2 = %ld)"), comp, entry, entry),
                  QStringLiteral("Round Desc, MatchNum"));
        long fallback = 0;
        bool fallbackFirst = true;
        bool fallbackExchanged = false;
        bool exchanged = false;
        bool first = true;
        // Games come with the latest round first. With rounds 3, 2 and 1 and the round 2 game on a
        // table, round 3 is noted as fallback and round 2 is taken. A round-0 game is never the
        // fallback, but is taken if it is on a table.
        for (; !game.IsEOF(); game.MoveNext()) {
            const bool isFirst = ValueOr(game, game.m_RefID1) == entry;
            const bool swap = !game.IsFieldNull(&game.m_ExchangeTeamAB) && game.m_ExchangeTeamAB;
            // On a table as the sheet showed it: the retirement compares with that game.
            const ShownGame* shown = shownOf(game.m_ID);
            if (shown ? shown->table1 > 0 : !game.IsFieldNull(&game.m_Table1)) {
                gameID = game.m_ID;
                first = isFirst;
                exchanged = swap;
                break;
            }
            if (fallback == 0 && game.m_Round != 0) {
                fallback = game.m_ID;
                fallbackFirst = isFirst;
                fallbackExchanged = swap;
            }
        }
        if (gameID == 0) {
            gameID = fallback;
            first = fallbackFirst;
            exchanged = fallbackExchanged;
        }
        // The game lists name the side as they show it: a team match may show side B first.
        side = (first != (isTeam() && exchanged)) ? 1 : 2;
    }
    if (gameID == 0)
        return false;
    CGameGiveUp giveUp(m_doc, m_sender);
    const bool done = giveUp.Run(gameID, side, shownOf(gameID)) == CGameGiveUp::Outcome::Done;
    // Taken over whatever the outcome, so an earlier command's sheet does not linger after a
    // retirement that was not carried out.
    m_sheetToPrint = giveUp.SheetToPrint();
    return done;
}

bool CSheetGameCommands::UndoGiveUp(long entry)
{
    if (!m_doc || !m_doc->GetDatabase() || entry <= 0)
        return false;
    long comp = 0, subComp = 0;
    QString name;
    {
        CCompParticipantsSet e(m_doc, m_doc->GetDatabase());
        OpenWhere(e, IdCriteria(entry));
        if (e.IsEOF())
            return false;
        comp = e.m_CompID;
        subComp = ValueOr(e, e.m_SubCompID);
        name = e.m_Name;
    }
    CMatchesAdminEx admin(m_doc);
    const bool team = isTeam();
    if (!admin.Retirements().IsUndoGivenUpAllowed(entry)) {
        AfxMessageBox(zor::FormatString(team ? IDS_MPV_UNDO_TEAM_NOT_ALLOWED : IDS_MPV_UNDO_PLAYER_NOT_ALLOWED, name),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const unsigned question = team ? IDS_RESULTS_UNDO_TEAM_GIVE_UP : IDS_RESULTS_UNDO_PLAYER_GIVE_UP;
    // The question names the entry as given up, its retirement as one that may be taken back.
    const zor::kit::CQuestionBasis basis([&admin, entry] {
        return QStringLiteral("%1:%2")
            .arg(admin.Retirements().IsGivenUpFlag(entry))
            .arg(admin.Retirements().IsUndoGivenUpAllowed(entry));
    });
    if (AfxMessageBox(zor::FormatString(question, name), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    bool restored = false;
    // Two things can fail separately: a changed basis writes nothing and returns at once, while an
    // undo that restores nothing leaves restored false and announces nothing.
    if (!zor::kit::WriteOnBasis(m_doc->GetDatabase(), basis, [&](CDaoTransaction&) {
            restored = admin.UndoGiveUp(entry, comp, subComp) != 0;
            if (restored)
                publish(hint::Games | hint::Results, comp, subComp, true);
        }))
        return false;  // nothing written; the refusal refreshed this window's views
    return restored;
}

}  // namespace zor::drawsheets
