/*
 * Puts games on tables without a dialog and answers the callable list's questions about tables and
 * rounds. CallSelected chooses tables for a list of games, CallTyped takes the numbers typed for
 * one; both read the game afresh, ask about busy participants, leave the write to AllocateTables
 * and finish with announce. The remaining queries change no game. A missing document or database
 * is caught before any recordset is opened.
 */
#include "games/CallFromList.h"

#include "games/GameCellChecks.h"

#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "matchadmin/TableRoster.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/listcalls.h"
#include "stringids/progress.h"
#include "stringids/results.h"

using namespace zor::matchadmin;

namespace {

// How often one game of a call looks for another table when other computers keep taking them.
constexpr int kCallTableAttempts = 8;

// One filled field of the three is enough. CallTyped asks this again after a failed write to tell
// a game taken elsewhere from a refused call.
bool callGameHasResultOrTable(const CMatchesExSet& game)
{
    return !game.IsFieldNull(&game.m_Table1) || !game.IsFieldNull(&game.m_ResultWon) ||
           !game.IsFieldNull(&game.m_ResultLost);
}

// A null status counts as not finished, while a competition already started counts as drawn.
bool callDrawFinished(const CMatchesExSet& game)
{
    return !game.IsFieldNull(&game.m_Status) &&
           (game.m_Status == COMP_STATUS_STARTED || game.m_Status == COMP_STATUS_FINISHED);
}

}  // namespace

namespace gamecall {
// The roster is created before the search, since without any tables the search would find none
// free and report all as occupied. The message is shown here, so callers just stop on false.
bool AnyTableFree(CMatchesAdminEx& admin)
{
    if (CZorDocument* doc = admin.GetDocument())
        CTableRoster(doc, doc->GetDatabase()).CreateIfNone();
    if (admin.Tables().GetNextFreeTable(0) > 0)
        return true;
    AfxMessageBox(zor::LoadString(IDS_LC_ALL_TABLES_OCCUPIED), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool RandomSwissTables()
{
    CRegistry reg;
    // The default of 1 means random tables are on until the setting is saved as 0.
    return reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("SwitzerRandomTable"), 1) != 0;
}
}  // namespace gamecall

CCallFromList::CCallFromList(CZorDocument* doc, CViewBase* sender) : m_doc(doc), m_sender(sender)
{}

QList<long> CCallFromList::CallSelected(const QList<long>& games)
{
    QList<long> called;
    if (!m_doc || !m_doc->GetDatabase() || games.isEmpty())
        return called;
    CMatchesAdminEx admin(m_doc);
    if (!gamecall::AnyTableFree(admin))
        return called;
    const bool randomSwiss = gamecall::RandomSwissTables();
    long compID = 0;
    long subCompID = 0;
    int table = 0;
    bool tablesLeft = true;
    for (long id : games) {
        if (!tablesLeft)
            break;
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(id));
        // Called or played on another computer meanwhile: skipped.
        if (game.IsEOF() || callGameHasResultOrTable(game))
            continue;
        if (!callDrawFinished(game)) {
            // OK skips this game and goes on with the next; Cancel ends the loop, but games called
            // before it stay called and are still announced below.
            if (AfxMessageBox(zor::FormatString(IDS_LC_DRAW_NOT_FINISHED, game.m_CompName),
                              MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
                break;
            continue;
        }
        // A null or zero planned table both mean that none is planned.
        const bool planned = !game.IsFieldNull(&game.m_PlannedTable1) && game.m_PlannedTable1 > 0;
        const bool random = randomSwiss && game.m_PlayMode == PLAY_MODE_SWISS;
        // Without wrapping round: the choice goes on above the last table used.
        auto chooseTable = [&] {
            // A planned table comes first, then the random choice, then the next one up. With 4
            // used last and 2, 5 and 7 free, the next is 5. Planned and random choices set the
            // variable too, so after a planned 9 the search goes on above 9.
            table = planned ? int(game.m_PlannedTable1)
                            : (random ? admin.Tables().GetRandomFreeTable(1) : admin.Tables().GetNextFreeTable(table));
            if (table <= 0) {
                AfxMessageBox(zor::LoadString(IDS_LC_PARTIAL_CALL), MB_OK | MB_ICONINFORMATION);
                // Ends the outer loop as well when the tables run out during a retry, where the
                // break leaves only the inner loop.
                tablesLeft = false;
            }
            return tablesLeft;
        };
        if (!chooseTable())
            break;
        // A declined question or a refused table leaves this game callable; the others go on.
        if (!admin.ConfirmParticipantsNotActive(&game))
            continue;
        // A table another computer takes meanwhile sends the game to the next free one.
        for (int attempt = 1;; ++attempt) {
            CMatchesAdminEx::CallRace race;
            // Tells AllocateTables whether the table came from the search for a free one or was
            // planned beforehand.
            race.tableFoundFree = !planned;
            if (admin.AllocateTables(table, 0, id, &game, true, &race)) {
                called << id;
                // Kept for announce, which names the competition only when a single game was asked
                // for.
                compID = game.m_CompID;
                subCompID = ValueOr(game, game.m_SubCompID);
                break;
            }
            // Refused, declined, or called elsewhere meanwhile (skipped as above).
            if (!race.tableTaken || attempt == kCallTableAttempts || !chooseTable())
                break;
        }
    }
    // Games already called are announced even when the loop ended early. The last argument goes by
    // the games asked for, not by those called.
    if (!called.isEmpty())
        announce(compID, subCompID, games.size() > 1);
    return called;
}

CCallFromList::Typed CCallFromList::CallTyped(long gameID, const QString& table1, const QString& table2)
{
    const QString first = table1.trimmed();
    // A second table without a first one is dropped.
    const QString second = first.isEmpty() ? QString() : table2.trimmed();
    // Comes before the document check, so an empty row is never reported as refused.
    if (first.isEmpty())
        return Typed::Unchanged;
    if (!m_doc || !m_doc->GetDatabase())
        return Typed::Refused;
    // The typed numbers are looked up among the tables, so these must exist first.
    CTableRoster(m_doc, m_doc->GetDatabase()).CreateIfNone();
    // The numbers first, before anybody is asked anything.
    for (const QString& text : {first, second}) {
        if (text.isEmpty())
            continue;
        bool number = false;
        const long table = text.toLong(&number);
        CTablesSet set(m_doc, m_doc->GetDatabase());
        // The set is opened only for a positive number. The condition below tests the number first
        // and so does not ask an unopened set for its end.
        if (number && table > 0)
            OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
        if (!number || table <= 0 || set.IsEOF()) {
            // Text that is no number is reported as 0, a negative number as typed.
            AfxMessageBox(zor::FormatString(IDS_INVALID_TABLE_NUMBER, int(number ? table : 0)), MB_OK);
            return Typed::Refused;
        }
    }
    if (!gamelist::SameTablesAccepted(first, second))
        return Typed::Refused;
    CMatchesExSet game(m_doc, m_doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    // A vanished game is Taken and not Refused, so that the row is shown from the file again
    // instead of keeping its editors open.
    if (game.IsEOF()) {
        AfxMessageBox(zor::LoadString(IDS_RESULTS_GAME_NOT_FOUND), MB_OK);
        return Typed::Taken;
    }
    if (callGameHasResultOrTable(game)) {
        AfxMessageBox(zor::LoadString(IDS_LC_ALREADY_CALLED), MB_OK | MB_ICONEXCLAMATION);
        return Typed::Taken;
    }
    CMatchesAdminEx admin(m_doc);
    if (!admin.ConfirmParticipantsNotActive(&game))
        return Typed::Refused;
    if (!admin.AllocateTables(first, second, gameID, &game)) {
        // Called or played elsewhere between the check and the write (AllocateTables said so).
        CMatchesExSet now(m_doc, m_doc->GetDatabase());
        OpenWhere(now, IdCriteria(gameID));
        return now.IsEOF() || callGameHasResultOrTable(now) ? Typed::Taken : Typed::Refused;
    }
    announce(game.m_CompID, ValueOr(game, game.m_SubCompID), false);
    return Typed::Called;
}

QStringList CCallFromList::ProposedTables(long gameID, int count, bool* noneFree)
{
    QStringList tables;
    // Set first, so that every early return leaves a defined false.
    if (noneFree)
        *noneFree = false;
    if (!m_doc || !m_doc->GetDatabase() || count < 1)
        return tables;
    CRegistry reg;
    // The default of 0 means nothing is proposed until the mode has been switched on.
    if (reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTableMode"), 0) == 0)
        return tables;
    {
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF() || (!game.IsFieldNull(&game.m_PlannedTable1) && game.m_PlannedTable1 > 0))
            return tables;
    }
    CTableRoster(m_doc, m_doc->GetDatabase()).CreateIfNone();
    CMatchesAdmin admin(m_doc);
    int table = 0;
    for (int i = 0; i < count; ++i) {
        // Each search starts from the table just found. For two tables with 3 and 6 free this
        // gives 3, then 6; with only 3 free the list comes back empty, not half filled.
        table = admin.Tables().GetNextFreeTable(table);
        if (table <= 0) {
            if (noneFree)
                *noneFree = true;
            return {};
        }
        tables << QString::number(table);
    }
    return tables;
}

bool CCallFromList::CanSwapRounds(long gameID) const
{
    if (!m_doc || !m_doc->GetDatabase())
        return false;
    long subComp = 0;
    {
        CMatchesExSet game(m_doc, m_doc->GetDatabase());
        OpenWhere(game, IdCriteria(gameID));
        if (game.IsEOF() || game.m_PlayMode != PLAY_MODE_GROUPS)
            return false;
        subComp = ValueOr(game, game.m_SubCompID);
    }
    CMatchesSet started(m_doc, m_doc->GetDatabase());
    // One game of the group with a table or a result is enough to forbid the swap. Games whose
    // round is not above 0 do not count.
    OpenWhere(
        started,
        QStringLiteral("SubCompID = %1 And Round > 0 And (ResultWon Is Not Null Or Table1 Is Not Null)").arg(subComp));
    return started.IsEOF();
}

QHash<long, int> CCallFromList::CurrentRounds(const QString& criteria) const
{
    QHash<long, int> rounds;
    if (!m_doc || !m_doc->GetDatabase())
        return rounds;
    CMatchesExSet open(m_doc, m_doc->GetDatabase());
    OpenWhere(open, criteria);
    for (; !open.IsEOF(); open.MoveNext()) {
        // Only play mode and round are tested here; that a game is still open must come from the
        // criteria.
        if (open.m_PlayMode != PLAY_MODE_GROUPS || open.m_Round <= 0)
            continue;
        const long subComp = ValueOr(open, open.m_SubCompID);
        auto it = rounds.find(subComp);
        // Keeps the minimum for each group whatever the order of the rows: rounds 3, 2 and 4 leave
        // 2.
        if (it == rounds.end())
            rounds.insert(subComp, open.m_Round);
        else if (open.m_Round < *it)
            *it = open.m_Round;
    }
    return rounds;
}

bool CCallFromList::announce(long compID, long subCompID, bool several)
{
    // Each call commits itself as it goes: the calls are told once, when they are done
    // (with the operation around them, when one is open).
    m_hint |= hint::Games;
    CHintObject object(compID, subCompID);
    // One hint object can name only one competition, so several games are announced without it.
    // The object is local and passed by address; it lives until this function returns.
    m_doc->AnnounceChange(m_hint, several ? nullptr : &object, m_sender);
    return true;
}
