/*
 * Carries out the edits of the game lists and tells the user what came of them. A typed result and
 * a correction share Store, which has CGameResultEntry load, compare and write the game, then
 * reports finished groups and last draws a Swiss round that has become due. TakeBack asks once,
 * runs TakeBackCall for each game and tells of refused games only after the loop. Store and
 * TakeBack clear m_hint at their start and set it on success; ChangeTable and LockTables do not
 * touch it.
 */
#include "games/CurrentListEdits.h"

#include "games/CallTakeBack.h"
#include "games/ShownGame.h"
#include "kit/QuestionBasis.h"
#include "games/results/GameDialogRequests.h"
#include "games/results/GameResultEntry.h"
#include "games/results/ResultDependents.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/TablesSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/listcalls.h"
#include "stringids/meanwhile.h"
#include "stringids/results.h"

#include <optional>

#include <QHash>
#include <QSet>

using namespace zor::matchadmin;

namespace {

// Cells holding nothing but spaces count as empty.
bool editCellsEmpty(const QString& result, const QStringList& sets)
{
    if (!result.trimmed().isEmpty())
        return false;
    for (const QString& s : sets)
        if (!s.trimmed().isEmpty())
            return false;
    return true;
}

// A double elimination whose first final the loser bracket's side won needs
// a second final; the result's road adds it. Reads only.
bool secondFinalDue(CZorDocument* doc, long subComp)
{
    CMatchesSet finals(doc, doc->GetDatabase());
    // Sorted by round, so the first row is the first final and the only one looked at.
    OpenWhere(finals,
              QStringLiteral("SubCompID = %1 And Round > %2")
                  .arg(QString::number(subComp), QString::number(ROUND_FINALS_ABOVE)),
              QStringLiteral("Round Asc"));
    if (finals.IsEOF() || finals.IsFieldNull(&finals.m_ResultWon) || finals.IsFieldNull(&finals.m_ResultLost))
        return false;
    // The winner bracket's side is counted in ResultWon: 3 to 1 ends the competition here, 1 to 3
    // goes on to the test for a linked second final.
    if (finals.m_ResultWon >= finals.m_ResultLost)
        return false;
    // Linked: the second final exists (played, since no game is open).
    return finals.IsFieldNull(&finals.m_WinnerMatchID) && finals.IsFieldNull(&finals.m_LooserMatchID);
}

}  // namespace

CCurrentListEdits::CCurrentListEdits(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

CCurrentListEdits::Edit CCurrentListEdits::EnterResult(long gameID, const QString& result, const QStringList& sets,
                                                       ShownGame* shown)
{
    return Store(gameID, result, sets, false, shown);
}

CCurrentListEdits::Edit CCurrentListEdits::CorrectResult(long gameID, const QString& result, const QStringList& sets,
                                                         ShownGame* shown)
{
    return Store(gameID, result, sets, true, shown);
}

// The order of the calls on entry matters: Load fills what the lock test and the names read, and
// the comparison and the replace question must be set up before Confirm or Correct writes. Each
// early return comes before the write, so nothing is stored by then and m_hint is still 0.
CCurrentListEdits::Edit CCurrentListEdits::Store(long gameID, const QString& result, const QStringList& sets,
                                                 bool correction, ShownGame* shown)
{
    m_hint = 0;
    // Leaving an untouched row is no error when entering a result. A correction with empty cells
    // goes on, so that Correct can refuse it.
    if (!correction && editCellsEmpty(result, sets))
        return Edit::Nothing;
    if (!m_doc || !m_doc->GetDatabase())
        return Edit::Refused;
    CGameResultEntry entry(m_doc, m_sender);
    if (!entry.Load(gameID)) {
        AfxMessageBox(zor::LoadString(IDS_RESULTS_GAME_NOT_FOUND), MB_OK);
        return Edit::Refused;
    }
    if (entry.View().locked) {
        AfxMessageBox(zor::LoadString(IDS_LC_RESULT_LOCKED), MB_OK | MB_ICONEXCLAMATION);
        return Edit::Refused;
    }
    if (shown)
        entry.CompareWith(*shown);
    // A Return typed out of habit must not replace another computer's result.
    entry.AskBeforeReplacing();
    entry.TypedInRow();
    // The names as the game showed them before its result (Load read them).
    const long subComp = entry.SubCompID();
    const QString compName = entry.CompName(), subName = entry.SubName();
    // The store announces itself on its commit.
    const int end = correction ? entry.Correct(result, sets) : entry.Confirm(result, sets);
    if (end == CGameResultEntry::StayOpen || end == CGameResultEntry::Cancel) {
        // Brings the row's copy up to date, so that the next Return is compared with the result
        // the user has just heard of and does not raise the same question again. A row whose shown
        // state is not known is left as it is.
        if (shown && shown->Known()) {
            // After another computer's change: what the file held is what the user has now been told.
            const CMatchesAdminEx::SeenResult& seen = entry.Seen();
            shown->hadResult = seen.had;
            shown->won = seen.won;
            shown->lost = seen.lost;
        }
        return entry.KeptOtherComputers() ? Edit::KeptOthers : Edit::Refused;
    }
    m_hint = hint::Games | hint::Results;
    // A correction changes a result that already counted, so it does not report the group as
    // finished a second time.
    if (!correction)
        for (const QString& message : FinishedMessages(subComp, compName, subName))
            AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
    if (end == CGameResultEntry::SwissRoundDue) {
        // Its own transaction: the round's check dialog must not run under a write lock.
        // The draw announces its games on its own commit.
        zor::WaitCursor wait;
        // The result is committed by now, so the edit counts as Stored whatever becomes of the
        // draw.
        CMatchesAdminEx(m_doc).DrawNextSwissRound(gameID);
    }
    return Edit::Stored;
}

QStringList CCurrentListEdits::FinishedMessages(long subCompID, const QString& compName, const QString& subName)
{
    QStringList messages;
    if (!m_doc || !m_doc->GetDatabase() || subCompID <= 0)
        return messages;
    CMatchesAdmin admin(m_doc);
    // One open game in the group is enough to keep silent, and it spares the look-ups below.
    if (admin.NumGamesNotFinished(subCompID) != 0)
        return messages;
    // The group, its competition and their names by one indexed look-up; a group without games says nothing.
    const bool team = m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    // Team tournaments keep their games in another table, so the EXISTS test picks it by tourney
    // kind. The left join still returns the group when its competition row is absent; those
    // columns are then null.
    zor::dao::Statement group = m_doc->GetDatabase()->GetConnection().Prepare(
        QStringLiteral("SELECT s.CompID, s.Name, c.Name, c.PlayMode, c.GroupCnt FROM SubCompetitions s "
                       "LEFT JOIN Competitions c ON c.ID = s.CompID WHERE s.ID = ?1 "
                       "AND EXISTS (SELECT 1 FROM [%1] WHERE SubCompID = ?1)")
            .arg(team ? QStringLiteral("TeamMatches") : QStringLiteral("Games")));
    // The statement uses ?1 in two places, and this one bind fills both.
    group.BindInt64(1, subCompID);
    if (!group.Step())
        return messages;
    const long comp = group.IsNull(0) ? 0 : long(group.Int64(0));
    const QString competition = compName.isEmpty() ? group.Text(2) : compName;
    const QString groupName = subName.isEmpty() ? group.Text(1) : subName;
    // Nulls get values that keep the tests below false: mode -1 stands for no play mode, and 0
    // groups is not "several".
    const int mode = group.IsNull(3) ? -1 : int(group.Int64(3));
    const int groups = group.IsNull(4) ? 0 : int(group.Int64(4));
    // All columns are copied by now; the statement is released before the further queries run.
    group.Reset();
    // Only reads: the second final is the result's road's to add.
    if (mode == PLAY_MODE_DOUBLE_KO && secondFinalDue(m_doc, subCompID))
        return messages;
    // With four groups, the last game of the third group gives one message, for that group. The
    // last game of the fourth gives two: its group, then all groups. A competition with a single
    // group gets just the message that it is finished.
    const bool severalGroups = mode == PLAY_MODE_GROUPS && groups > 1;
    if (severalGroups)
        messages << zor::FormatString(IDS_LC_GROUP_FINISHED, groupName, competition);
    if (admin.AreAllSubWtbFinished(comp))
        messages << zor::FormatString(severalGroups ? IDS_LC_ALL_GROUPS_FINISHED : IDS_LC_COMP_FINISHED, competition);
    return messages;
}

QList<long> CCurrentListEdits::TakeBack(const QList<long>& games, const QList<ShownGame>& shown)
{
    QList<long> taken;
    m_hint = 0;
    if (!m_doc || !m_doc->GetDatabase() || games.isEmpty())
        return taken;
    // The single results of a team match as the question found them: more meanwhile stop its write.
    QHash<long, int> playedOf;
    // Counted before the question is shown, so singles played while it stands open make the count
    // differ.
    for (long id : games)
        playedOf.insert(id, resultdependents::PlayedSingles(m_doc, id));
    const bool several = games.size() > 1;
    const int answer = AfxMessageBox(zor::LoadString(several ? IDS_LC_TAKE_BACK_SEVERAL : IDS_RESULTS_TAKE_BACK_CALL),
                                     MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return taken;
    CMatchesAdminEx admin(m_doc);
    zor::WaitCursor wait;
    QStringList changed;  // told after the transactions
    // A transaction per game: several are heard of once (a single one with its sub-competition).
    std::optional<CUpdatesHeld> held;
    // The hold lasts until held is destroyed on return, thus past the messages below. A single
    // game is announced without it.
    if (several)
        held.emplace(m_doc, m_sender);
    for (int i = 0; i < games.size(); ++i) {
        const long id = games.at(i);
        // A shown row counts only if it stands at the same position with the same ID. With a
        // shorter or differently ordered list the game is taken back without a row to compare
        // with.
        const ShownGame* seen = i < shown.size() && shown.at(i).id == id ? &shown.at(i) : nullptr;
        const zor::games::TakeBackOutcome out = zor::games::TakeBackCall(m_doc, m_sender, id, seen, playedOf.value(id));
        // A game no longer at a table (NotCalled) is passed over silently: it is neither in the
        // returned IDs nor told to the user.
        if (out.kind == zor::games::TakeBackOutcome::Kind::Taken)
            taken << id;
        else if (out.kind == zor::games::TakeBackOutcome::Kind::Changed)
            changed << out.told;
    }
    // Refused rows: this window's views show the file again (once), each row told.
    zor::kit::CBasisRun run;
    for (const QString& text : std::as_const(changed)) {
        // The first text goes through Refuse, which also has the views refreshed; the others are
        // plain message boxes. Three changed games thus give one refresh and three messages.
        if (!run.Moved())
            run.Refuse(m_doc->GetDatabase(), text);
        else
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    if (!taken.isEmpty())
        m_hint = hint::Games | hint::Results;
    return taken;
}

bool CCurrentListEdits::ChangeTable(long gameID, bool* printRefereePaper, const ShownGame* shown)
{
    // Cleared first, so that every early return and a cancelled dialog leave the caller with
    // false.
    if (printRefereePaper)
        *printRefereePaper = false;
    if (!m_doc || !m_doc->GetDatabase())
        return false;
    {
        // The recordset lives in its own block, so it is gone before the dialog opens and may stay
        // open for long.
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF())
            return false;
        // Stricter than RefuseReasons: a finished competition is turned away here as well, and so
        // is a null status.
        if (game.IsFieldNull(&game.m_Status) || game.m_Status != COMP_STATUS_STARTED) {
            AfxMessageBox(zor::FormatString(IDS_LC_DRAW_NOT_FINISHED, game.m_CompName), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    CallingDialogRequest request;
    request.doc = m_doc;
    request.sender = m_sender;
    request.gameID = gameID;
    if (shown)
        request.shown = *shown;
    if (zor::AskDialog(request) != IDOK)
        return false;
    if (printRefereePaper)
        *printRefereePaper = request.printRefereePaper;
    return true;
}

int CCurrentListEdits::LockTables(const QList<long>& games, bool secondTables, const QList<long>& freeTables)
{
    if (!m_doc || !m_doc->GetDatabase() || (games.isEmpty() && freeTables.isEmpty()))
        return 0;
    // A set, because a table can be named both by a game and in freeTables; it is then locked and
    // counted once.
    QSet<long> tables(freeTables.begin(), freeTables.end());
    for (long id : games) {
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(id));
        // A game deleted meanwhile is skipped; the remaining tables are still locked.
        if (game.IsEOF())
            continue;
        if (const long table = ValueOr(game, game.m_Table1); table > 0)
            tables.insert(table);
        if (const long table = ValueOr(game, game.m_Table2); secondTables && table > 0)
            tables.insert(table);
    }
    int locked = 0;
    CDaoTransaction trans(m_doc->GetDatabase());
    for (long table : tables) {
        CTablesSet set(m_doc, m_doc->GetDatabase());
        OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
        // Tables that do not exist or are already blocked are not counted. For tables 3, 3 and 5
        // with 5 blocked before, the result is 1.
        if (set.IsEOF() || set.m_Blocked)
            continue;
        set.Edit();
        set.SetValue(set.m_Blocked, -1);
        set.Update();
        ++locked;
    }
    trans.Commit();
    return locked;
}
