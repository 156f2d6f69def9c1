/*
 * Carries out what a drop of games means: calling them, swapping or moving their tables, taking
 * them back or deleting results. The lists may be out of date, so the calls, swaps and moves read
 * the games from the database again before they act. Calls commit themselves through
 * AllocateTables and are announced afterwards. Swaps and moves ask first, then open a transaction,
 * compare the games with what was read before the question, release the old tables, allocate the
 * new ones, and announce just before the commit.
 */
#include "games/GameDragDrop.h"
#include "kit/QuestionBasis.h"

#include "games/CallFromList.h"
#include "games/CurrentListEdits.h"
#include "games/ShownGame.h"
#include "games/results/FinishedGames.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/TablesSet.h"
#include "matchadmin/MatchesAdminRows.h"
#include "matchadmin/TableRoster.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/gamecmds.h"
#include "stringids/listcalls.h"
#include "stringids/progress.h"

using namespace zor::matchadmin;

namespace {

// How often one game of a drop looks for another table when other computers keep taking them.
constexpr int kDropTableAttempts = 8;

// A game at its tables, read before anything is changed.
struct DropGameAt
{
    // Stays false when the game no longer exists, with every other field 0. Callers must also test
    // table1 <= 0, as a game that exists may have no table.
    bool found = false;
    long id = 0;
    long table1 = 0;
    long table2 = 0;
    long compID = 0;
    long subCompID = 0;
};

// Opens a fresh record set on each call. SwapTables and MoveToTable rely on that when they call it
// again inside the transaction to notice changes.
DropGameAt dropReadGame(CZorDocument* doc, long id)
{
    DropGameAt at;
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(id));
    if (game.IsEOF())
        return at;
    at.found = true;
    at.id = id;
    at.table1 = ValueOr(game, game.m_Table1);
    at.table2 = ValueOr(game, game.m_Table2);
    at.compID = game.m_CompID;
    at.subCompID = ValueOr(game, game.m_SubCompID);
    return at;
}

// The match a table holds now (0 free, -1 no such table).
long dropTableHolder(CZorDocument* doc, long table)
{
    CTablesSet set(doc, doc->GetDatabase());
    OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
    if (set.IsEOF())
        return -1;
    return ValueOr(set, set.m_MatchID);
}

}  // namespace

CGameListDrop::CGameListDrop(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

void CGameListDrop::announce(long compID, long subCompID)
{
    CHintObject object(compID, subCompID);
    m_doc->AnnounceChange(hint::Games, &object, m_sender);
}

// Searches above the given table first and then from the start. That table is not allocated yet,
// so the second search can come back to it: with only 5 free, secondTable(5) finds 5 again and
// returns 0, meaning none. With 2 and 5 free it returns 2.
long CGameListDrop::secondTable(long table)
{
    CMatchesAdminEx admin(m_doc);
    long next = admin.Tables().GetNextFreeTable(int(table));
    if (next <= 0)
        next = admin.Tables().GetNextFreeTable(0);
    return next == table ? 0 : next;
}

// Calls the games in drag order and returns the ids that were called, which may be fewer than were
// dragged. A game already called or played, or one not confirmed, is skipped; a vanished game, a
// lack of tables or a refused call ends the drop.
QList<long> CGameListDrop::CallIntoFreeArea(const QList<long>& dragged, int tablesPerGame)
{
    QList<long> called;
    if (!m_doc || !m_doc->GetDatabase() || dragged.isEmpty())
        return called;
    // Must come before the first search, which looks for free tables in the roster.
    CTableRoster(m_doc, m_doc->GetDatabase()).CreateIfNone();
    CMatchesAdminEx admin(m_doc);
    const bool twoTables = tablesPerGame > 1;
    const bool randomSwiss = gamecall::RandomSwissTables();
    long compID = 0;
    long subCompID = 0;
    int table = 0;  // the last table given, the next choice goes on above it
    for (int i = 0; i < dragged.size(); ++i) {
        const long id = dragged.at(i);
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(id));
        if (game.IsEOF())
            break;
        // Called or played on another computer meanwhile: the list shows it; the others go on.
        if (!game.IsFieldNull(&game.m_Table1) || !game.IsFieldNull(&game.m_ResultWon))
            continue;
        if (!admin.ConfirmParticipantsNotActive(&game))
            continue;
        // A planned table is taken without a search and without another try: if it cannot be had,
        // the drop ends instead of putting the game elsewhere.
        const bool planned = !game.IsFieldNull(&game.m_PlannedTable1) && game.m_PlannedTable1 > 0;
        long second = 0;
        // Chooses the game's tables; false after the message when none is free.
        auto chooseTables = [&] {
            // Cleared on each choice, so that a retry cannot keep the second table of the previous
            // attempt.
            second = 0;
            if (planned) {
                // This also moves the starting point: after a game planned for table 7, the next
                // unplanned one searches above 7.
                table = int(game.m_PlannedTable1);
                if (twoTables && !game.IsFieldNull(&game.m_PlannedTable2) && game.m_PlannedTable2 > 0)
                    second = game.m_PlannedTable2;
                return true;
            }
            if (randomSwiss && game.m_PlayMode == PLAY_MODE_SWISS) {
                int next = 0;
                table = admin.Tables().GetRandomFreeTable(twoTables ? 2 : 1, &next);
                // The same number twice means that no other table was found, so second stays 0 and
                // the check after the choice ends the drop.
                second = twoTables && next != table ? next : 0;
            } else {
                // Kept because the search overwrites table. If the last table was 8 and only 3 is
                // free, the search above 8 finds nothing and the one from 0 gives 3. With after at
                // 0 the first search has already covered everything.
                const int after = table;
                table = admin.Tables().GetNextFreeTable(after);
                if (table <= 0 && after > 0)
                    table = admin.Tables().GetNextFreeTable(0);
                if (table > 0 && twoTables)
                    second = secondTable(table);
            }
            if (table > 0)
                return true;
            AfxMessageBox(zor::LoadString(i == 0 ? IDS_LC_ALL_TABLES_OCCUPIED : IDS_LC_PARTIAL_CALL),
                          MB_OK | MB_ICONINFORMATION);
            return false;
        };
        if (!chooseTables())
            break;
        // Ends the whole drop rather than skipping the game: the following games need two tables
        // as well.
        if (twoTables && second <= 0) {
            AfxMessageBox(zor::LoadString(IDS_GC_NO_SECOND_TABLE), MB_OK | MB_ICONINFORMATION);
            break;
        }
        // A table another computer takes meanwhile sends the game to the next free one.
        bool done = false;
        for (int attempt = 1;; ++attempt) {
            CMatchesAdminEx::CallRace race;
            // True only for a table that the search has just reported free; a planned one was not
            // looked up here.
            race.tableFoundFree = !planned;
            if (admin.AllocateTables(table, second, id, &game, true, &race)) {
                done = true;
                break;
            }
            // The order of the tests matters: chooseTables comes last, so it neither picks a table
            // nor shows its message when no further attempt follows. With 8 attempts it runs at
            // most 7 times in this loop.
            if (!race.tableTaken || planned || attempt == kDropTableAttempts || !chooseTables())
                break;
            if (twoTables && second <= 0)
                break;
        }
        // A refused call ends the drop; the games called before it stay called.
        if (!done)
            break;
        called << id;
        compID = game.m_CompID;
        subCompID = ValueOr(game, game.m_SubCompID);
    }
    if (!called.isEmpty()) {
        CHintObject object(compID, subCompID);
        // One hint object names a single competition and sub-competition. After several calls the
        // ids hold just those of the last game, so none is passed.
        m_doc->AnnounceChange(hint::Games, called.size() > 1 ? nullptr : &object, m_sender);
    }
    return called;
}

// Calls exactly one game onto a table the user picked. Refused means that the drop did not fit;
// Declined means that the confirmation or the allocation said no.
CGameListDrop::Outcome CGameListDrop::CallOntoTable(const QList<long>& dragged, long table, int tablesPerGame)
{
    if (!m_doc || !m_doc->GetDatabase() || dragged.isEmpty() || table <= 0)
        return Outcome::Refused;
    if (dragged.size() > 1) {
        AfxMessageBox(zor::LoadString(IDS_GC_DROP_SEVERAL_ONTO_GAME), MB_OK | MB_ICONINFORMATION);
        return Outcome::Refused;
    }
    const long id = dragged.first();
    CMatchesExSet game(m_doc, m_doc->GetDatabase());
    OpenWhere(game, IdCriteria(id));
    // Covers a game that has vanished, been called or been played since the list was filled; the
    // drop then ends without a message.
    if (game.IsEOF() || !game.IsFieldNull(&game.m_Table1) || !game.IsFieldNull(&game.m_ResultWon))
        return Outcome::Refused;
    long second = 0;
    if (tablesPerGame > 1) {
        // Looked for before the participants are confirmed, so nobody is asked about a call that
        // lacks its second table.
        second = secondTable(table);
        if (second <= 0) {
            AfxMessageBox(zor::LoadString(IDS_GC_NO_SECOND_TABLE), MB_OK | MB_ICONINFORMATION);
            return Outcome::Refused;
        }
    }
    CMatchesAdminEx admin(m_doc);
    if (!admin.ConfirmParticipantsNotActive(&game))
        return Outcome::Declined;
    // Passes no race and does not retry: the user chose this very table, so another one would be
    // no substitute.
    if (!admin.AllocateTables(table, second, id, &game, true))
        return Outcome::Declined;
    // The call asks as it goes and commits itself: told once it is done.
    announce(game.m_CompID, ValueOr(game, game.m_SubCompID));
    return Outcome::Done;
}

// Exchanges the table pairs of two games. Both allocations must succeed or neither game changes
// its tables.
CGameListDrop::Outcome CGameListDrop::SwapTables(const QList<long>& dragged, long targetGame)
{
    if (!m_doc || !m_doc->GetDatabase() || dragged.isEmpty())
        return Outcome::Refused;
    if (dragged.size() > 1) {
        AfxMessageBox(zor::LoadString(IDS_GC_DROP_SEVERAL_TABLES), MB_OK | MB_ICONINFORMATION);
        return Outcome::Refused;
    }
    // Both games first: a vanished target must not cost the dragged game its table.
    const DropGameAt from = dropReadGame(m_doc, dragged.first());
    // A game dropped onto itself, or one that has lost its table, is refused silently; a target
    // that has gone gets a message below.
    if (!from.found || from.table1 <= 0 || from.id == targetGame)
        return Outcome::Refused;
    const DropGameAt to = dropReadGame(m_doc, targetGame);
    if (!to.found || to.table1 <= 0) {
        AfxMessageBox(zor::LoadString(IDS_GC_SWAP_TARGET_GONE), MB_OK | MB_ICONEXCLAMATION);
        return Outcome::Refused;
    }
    if (AfxMessageBox(zor::LoadString(IDS_GC_SWAP_TABLES_QUESTION), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return Outcome::Declined;
    {
        // Opened after the question, so that no transaction is held while the user thinks. Each
        // early return in this block first rolls back or goes through RefuseWrite.
        CDaoTransaction trans(m_doc->GetDatabase());
        // Another computer may have changed either game while the question was open.
        const DropGameAt fromNow = dropReadGame(m_doc, from.id);
        const DropGameAt toNow = dropReadGame(m_doc, to.id);
        // All four table numbers must still match, because they are released and allocated below
        // from the values read before the question.
        if (!fromNow.found || !toNow.found || fromNow.table1 != from.table1 || fromNow.table2 != from.table2 ||
            toNow.table1 != to.table1 || toNow.table2 != to.table2) {
            zor::kit::RefuseWrite(trans, zor::LoadString(IDS_GC_SWAP_TARGET_GONE));
            return Outcome::Refused;
        }
        CMatchesAdminEx admin(m_doc);
        // Both games must give up their tables before either is allocated. With the games at 3 and
        // 7, allocating 7 first would meet a table the other game still holds.
        admin.Tables().DeallocateTables(from.table1, from.table2, from.id);
        admin.Tables().DeallocateTables(to.table1, to.table2, to.id);
        // A refused allocation has said why; the rollback gives both games their tables back.
        if (!admin.AllocateTables(to.table1, to.table2, from.id) ||
            !admin.AllocateTables(from.table1, from.table2, to.id)) {
            trans.Rollback();
            return Outcome::Refused;
        }
        announce(from.compID, from.compID == to.compID ? from.subCompID : 0);
        trans.Commit();
    }
    return Outcome::Done;
}

// Moves one game to a free table. Whether that table is free is tested before the question, to
// spare a useless one, and again inside the transaction.
CGameListDrop::Outcome CGameListDrop::MoveToTable(const QList<long>& dragged, long table, int tablesPerGame)
{
    if (!m_doc || !m_doc->GetDatabase() || dragged.isEmpty() || table <= 0)
        return Outcome::Refused;
    if (dragged.size() > 1) {
        AfxMessageBox(zor::LoadString(IDS_GC_DROP_SEVERAL_TABLES), MB_OK | MB_ICONINFORMATION);
        return Outcome::Refused;
    }
    const DropGameAt from = dropReadGame(m_doc, dragged.first());
    if (!from.found || from.table1 <= 0 || from.table1 == table)
        return Outcome::Refused;
    CMatchesAdminEx admin(m_doc);
    if (admin.Tables().IsTableBlocked(int(table))) {
        AfxMessageBox(zor::FormatString(IDS_TABLE_BLOCKED, int(table)), MB_OK);
        return Outcome::Refused;
    }
    // Any value but 0 refuses, so a table number missing from the roster (-1) is turned down like
    // an occupied one.
    if (dropTableHolder(m_doc, table) != 0) {
        AfxMessageBox(zor::FormatString(IDS_GC_TABLE_NOT_FREE, int(table)), MB_OK | MB_ICONEXCLAMATION);
        return Outcome::Refused;
    }
    const bool twoTables = tablesPerGame > 1 && m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM;
    const unsigned question = twoTables ? IDS_GC_CHANGE_TABLES_QUESTION : IDS_GC_CHANGE_TABLE_QUESTION;
    if (AfxMessageBox(zor::LoadString(question), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return Outcome::Declined;
    {
        CDaoTransaction trans(m_doc->GetDatabase());
        const DropGameAt fromNow = dropReadGame(m_doc, from.id);
        if (!fromNow.found || fromNow.table1 != from.table1 || fromNow.table2 != from.table2 ||
            dropTableHolder(m_doc, table) != 0) {
            zor::kit::RefuseWrite(trans, zor::FormatString(IDS_GC_TABLE_NOT_FREE, int(table)));
            return Outcome::Refused;
        }
        // Released before the second table is searched for, so the game's old tables count as
        // free: a game moving from 3 and 4 to 5 may get 3 as its second.
        admin.Tables().DeallocateTables(from.table1, from.table2, from.id);
        const long second = tablesPerGame > 1 ? secondTable(table) : 0;
        if (!admin.AllocateTables(table, second, from.id)) {
            // Also undoes the release above, so the game keeps the tables it had.
            trans.Rollback();
            return Outcome::Refused;
        }
        announce(from.compID, from.subCompID);
        trans.Commit();
    }
    return Outcome::Done;
}

QList<long> CGameListDrop::TakeBack(const QList<long>& dragged, const QList<ShownGame>& shown)
{
    return CCurrentListEdits(m_doc, m_sender).TakeBack(dragged, shown);
}

// Deletes row by row and returns the ids whose result is gone. A row that reports neither Deleted
// nor Stop is passed over, and Stop keeps the deletions made so far.
QList<long> CGameListDrop::DeleteResults(const QList<long>& dragged, const QList<ShownGame>& shown)
{
    QList<long> deleted;
    if (!m_doc || !m_doc->GetDatabase() || dragged.isEmpty())
        return deleted;
    CResultDeletion deletion(m_doc, m_sender, int(dragged.size()));
    // Each deletion's commit announces it; the views hear of all of them once.
    CUpdatesHeld held(m_doc);
    for (int i = 0; i < dragged.size(); ++i) {
        const long id = dragged.at(i);
        // dragged and shown are matched by position. If shown is shorter, the remaining rows are
        // deleted without a shown game to go with them.
        const int row = deletion.DeleteRow(id, i < shown.size() ? &shown.at(i) : nullptr);
        if (row == CResultDeletion::Deleted)
            deleted << id;
        if (row == CResultDeletion::Stop)
            break;
    }
    return deleted;
}
