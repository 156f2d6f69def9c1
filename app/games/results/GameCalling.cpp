/*
 * Load keeps the game's ID, names and table text, CompareWith may add the row the view showed, and
 * Call does the write. Call works in rounds: it checks the game and the table and asks its
 * question outside its transaction, then opens one, reads both again and writes only if they still
 * match what was checked. A table that changed in between starts another round, while a game that
 * changed ends the call with a message. Leaving a round without Commit writes nothing.
 */
#include "games/results/GameCalling.h"
#include "kit/QuestionBasis.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/listcalls.h"
#include "stringids/progress.h"
#include "stringids/results.h"

using namespace zor::matchadmin;

namespace {
// Rounds of check and write while another computer keeps changing the table.
constexpr int kCallingRounds = 4;
}  // namespace

CGameCalling::CGameCalling(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

bool CGameCalling::Load(long gameID, bool secondSideFirst)
{
    // Everything from an earlier Load goes first, m_seen included, so a failed Load leaves
    // IsLoaded false, and CompareWith has to come after Load.
    m_gameID = 0;
    m_seen = ShownGame();
    m_name1.clear();
    m_name2.clear();
    m_table.clear();
    if (!m_doc || !m_doc->GetDatabase())
        return false;
    CMatchesExSet game(m_doc, m_doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return false;
    m_gameID = gameID;
    m_compID = game.m_CompID;
    m_subCompID = ValueOr(game, game.m_SubCompID);
    m_name1 = secondSideFirst ? game.m_Name2 : game.m_Name1;
    m_name2 = secondSideFirst ? game.m_Name1 : game.m_Name2;
    // One filled result field is enough to leave the table text empty. Otherwise the real table
    // goes before the planned one: Table1 = 5 with PlannedTable1 = 8 gives "5".
    if (game.IsFieldNull(&game.m_ResultWon) && game.IsFieldNull(&game.m_ResultLost)) {
        if (!game.IsFieldNull(&game.m_Table1))
            m_table = QString::number(game.m_Table1);
        else if (!game.IsFieldNull(&game.m_PlannedTable1))
            m_table = QString::number(game.m_PlannedTable1);
    }
    return true;
}

QString CGameCalling::ProposedTable(bool& ok)
{
    // An empty text with ok still true means that the mode is off; only the lack of a free table
    // sets ok to false.
    ok = true;
    CRegistry reg;
    if (reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTableMode"), 0) == 0)
        return QString();
    CMatchesAdmin admin(m_doc);
    const int table = admin.Tables().GetNextFreeTable(0);
    if (table <= 0) {
        AfxMessageBox(zor::LoadString(IDS_RESULTS_NO_FREE_TABLE), MB_OK);
        ok = false;
        return QString();
    }
    return QString::number(table);
}

int CGameCalling::Call(const QString& tableText)
{
    const QString text = tableText.trimmed();
    if (text.isEmpty() || !IsLoaded())
        return Cancel;
    // Anything that is not a number counts as 0, which no table has.
    const long table = text.toLong();

    // Checks and the question first, so that no write lock is held while the
    // user answers; the transaction re-reads what they looked at, and a table
    // another computer changed in between is checked (and asked about) again.
    for (int round = 0; round < kCallingRounds; ++round) {
        // Taken anew in each round. A result that appears between this check and the transaction
        // refuses the call, even when no snapshot was given.
        bool hadResult = false;
        {
            CMatchesExSet game(m_doc, m_doc->GetDatabase());
            OpenWhere(game, IdCriteria(m_gameID));
            if (game.IsEOF()) {
                AfxMessageBox(zor::LoadString(IDS_RESULTS_GAME_NOT_FOUND), MB_OK);
                return Cancel;
            }
            hadResult = !game.IsFieldNull(&game.m_ResultWon) || !game.IsFieldNull(&game.m_ResultLost);
        }
        long seenHolder = 0;
        {
            CTablesSet set(m_doc, m_doc->GetDatabase());
            OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
            if (set.IsEOF()) {
                AfxMessageBox(zor::FormatString(IDS_INVALID_TABLE_NUMBER, int(table)), MB_OK);
                return StayOpen;
            }
            if (set.m_Blocked) {
                AfxMessageBox(zor::FormatString(IDS_TABLE_BLOCKED, int(table)), MB_OK);
                return StayOpen;
            }
            // A free table counts as holder 0. The game's own table is no other game's, so calling
            // it there again asks nothing.
            seenHolder = set.IsFieldNull(&set.m_MatchID) ? 0 : set.m_MatchID;
            const bool otherGame = seenHolder != 0 && seenHolder != m_gameID;
            if (otherGame && AfxMessageBox(zor::FormatString(IDS_TABLE_OCCUPIED_QUESTION, int(table)),
                                           MB_YESNO | MB_ICONQUESTION) != IDYES)
                return StayOpen;
        }

        CMatchesAdminEx admin(m_doc);
        CDaoTransaction trans(m_doc->GetDatabase());
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(m_gameID));
        if (game.IsEOF())
            return StayOpen;
        if (!hadResult && (!game.IsFieldNull(&game.m_ResultWon) || !game.IsFieldNull(&game.m_ResultLost))) {
            zor::kit::RefuseWrite(trans, zor::LoadString(IDS_LC_ALREADY_CALLED));
            return Cancel;
        }
        if (m_seen.Known()) {
            // The game as the view showed it: called, moved or finished elsewhere since, nothing is written.
            const ShownGame now = ShownGame::Of(game);
            // The text depends on what the view showed: table 0 without a result, now table 4,
            // reads as already called; table 3, now table 4, reads as changed.
            if (now.table1 != m_seen.table1 || m_seen.ResultDiffers(now)) {
                const bool wasWaiting = m_seen.table1 == 0 && !m_seen.hadResult;
                zor::kit::RefuseWrite(trans, zor::LoadString(wasWaiting ? IDS_LC_ALREADY_CALLED : IDS_LC_CALL_CHANGED));
                return Cancel;
            }
        }
        {
            CTablesSet set(m_doc, m_doc->GetDatabase());
            OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
            const long holder = set.IsEOF() || set.IsFieldNull(&set.m_MatchID) ? 0 : set.m_MatchID;
            // A Yes covers only the holder it was asked about. If game 12 held the table then and
            // game 15 does now, or nobody, the next round checks again. The game itself as holder
            // needs no question.
            const bool sameAsAsked = holder == seenHolder || holder == m_gameID;
            if (set.IsEOF() || set.m_Blocked || !sameAsAsked)
                continue;  // the guard rolls back; round again with what the file holds now
        }
        // The table the game holds now, not the one it held when the dialog opened.
        const long oldTable = ValueOr(game, game.m_Table1);
        if (oldTable > 0)
            admin.Tables().DeallocateTables(oldTable, 0, m_gameID);
        // Read afresh after the old table was freed, because game still has the fields loaded
        // before that.
        CMatchesExSet freed(m_doc, m_doc->GetDatabase());
        OpenWhere(freed, IdCriteria(m_gameID));
        if (freed.IsEOF() || !admin.AllocateTables(table, 0, m_gameID, &freed, false))
            return StayOpen;  // the guard gives the old table back
        const CHintObject object(m_compID, m_subCompID);
        m_doc->AnnounceChange(hint::Games | hint::Results, &object, m_sender);
        trans.Commit();
        return Ok;
    }
    // Reached when the table changed in each of the four rounds; nothing was written, and the
    // dialog stays open for another try.
    AfxMessageBox(zor::LoadString(IDS_LC_CALL_CHANGED), MB_OK | MB_ICONEXCLAMATION);
    return StayOpen;
}
