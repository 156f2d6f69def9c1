// Table allocation: putting a called game on its tables with the busy
// counters of its players, the repair of all marks and counters, and the
// question before a game with a busy player is called.

#include "progress/MatchesAdminEx.h"
#include "progress/TableOccupationCheck.h"
#include "dao/DaoDatabase.h"

#include "dao/DaoTransaction.h"
#include "dao/KeptRead.h"
#include "dao/JetSql.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/ParticipantsSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/vocab/UpdateHints.h"
#include "matchadmin/MatchTables.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/listcalls.h"
#include "stringids/progress.h"

#include <QHash>

#include <memory>
#include <vector>

using namespace zor::matchadmin;

namespace {

// Kept with the connection: the check reads every game at a table and its
// players. The file as it was when its table marks and busy counters were
// last found sound.
struct SoundOccupation final : zor::dao::Connection::Attachment
{
    // Attached to the connection only after a check that found nothing stale, so a file that
    // needed repair is never remembered here as sound.
    zor::dao::KeptRead checked;
};
// Only the address of this constant is used, as the key of the attachment; its value is never
// read.
const char kSoundOccupationKey = 0;

QString TableCriteria(long table)
{
    return QStringLiteral("TableNum = %1").arg(table);
}

// No is the default button, so a hasty Enter does not call the game. Callers go on only with
// IDYES.
int AskBusy(CZorDocument* doc, const QString& name)
{
    const unsigned id =
        doc->GetTourneyKind() == TOURNEY_KIND_TEAM ? IDS_TEAM_ACTIVE_QUESTION : IDS_PLAYER_ACTIVE_QUESTION;
    return AfxMessageBox(zor::FormatString(id, name), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
}

}  // namespace

// Returns 1 once the call is committed and 0 when it was refused, given up or impossible. With
// check off, tables must still exist, but no question is asked and nothing is compared inside the
// transaction. With race set, a lost race for the game or a table is reported in its flags instead
// of a message or another round.
int CMatchesAdminEx::AllocateTables(long table1, long table2, long gameID, CMatchesExSet* game, bool check,
                                    CallRace* race)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return 0;
    if (table1 == table2) {
        AfxMessageBox(zor::FormatString(IDS_SAME_TABLE_NUMBERS, int(table1)), MB_OK);
        return 0;
    }
    // A second table of 0 or less means there is none. The first is always looked up, so an
    // unknown number ends the call in CheckCallTables.
    std::vector<long> tables{table1};
    if (table2 > 0)
        tables.push_back(table2);

    // Checks and questions run outside the transaction, so that no write lock
    // waits for the user; the transaction then re-reads what they looked at.
    // Another computer that changed a table or a player in between sends the
    // call round again with what the file holds now.
    std::unique_ptr<CMatchesExSet> fresh;
    // The state of the players that the user's last answer was about. It starts as the caller's
    // game and later points into fresh, which is declared outside the loop so that it outlives the
    // round that read it.
    const CMatchesExSet* seenGame = game;
    for (int round = 0; round < kCallRounds; ++round) {
        std::vector<long> holders;  // the game on each table at the check, 0 for none
        if (!CheckCallTables(tables, check, holders, race))
            return 0;
        CallCheck outcome = CallCheck::Same;
        {
            // This block ends before the switch below, so the transaction is closed when a message
            // or question appears. Leaving it without Commit takes back what was written.
            CDaoTransaction trans(doc->GetDatabase());
            CMatchesSet row(doc, doc->GetDatabase());
            OpenWhere(row, IdCriteria(gameID));
            if (row.IsEOF())
                return 0;
            if (check)
                outcome = RecheckCall(row, tables, holders, seenGame);
            if (outcome == CallCheck::Same) {
                if (!WriteCall(row, tables, table1, table2))
                    return 0;
                trans.Commit();
                return 1;
            }
        }
        switch (outcome) {
        case CallCheck::GameTaken:
            if (race)
                race->gameTaken = true;
            else
                AfxMessageBox(zor::LoadString(IDS_LC_ALREADY_CALLED), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        // Without race the next round runs CheckCallTables again, so the user is asked about the
        // table's present holder.
        case CallCheck::TableChanged:
            if (race) {
                race->tableTaken = true;
                return 0;
            }
            break;
        // The newly read game becomes the state to compare with. If nobody was busy at first and
        // one player is now, the user is asked; after a yes the next recheck compares 1 with 1 and
        // lets the call through.
        case CallCheck::PlayersChanged:
            fresh = std::make_unique<CMatchesExSet>(doc, doc->GetDatabase());
            OpenWhere(*fresh, IdCriteria(gameID));
            if (fresh->IsEOF() || !ConfirmParticipantsNotActive(fresh.get()))
                return 0;
            seenGame = fresh.get();
            break;
        case CallCheck::Same: break;
        }
    }
    // Reached when something changed in every round; nothing has been written by then.
    AfxMessageBox(zor::LoadString(IDS_LC_CALL_CHANGED), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// Fills holders with one entry per table, in the order of tables, because RecheckCall compares
// them by index. On false the list may be incomplete and must not be used.
bool CMatchesAdminEx::CheckCallTables(const std::vector<long>& tables, bool check, std::vector<long>& holders,
                                      CallRace* race)
{
    CZorDocument* doc = GetDocument();
    holders.clear();
    for (long table : tables) {
        CTablesSet set(doc, doc->GetDatabase());
        OpenWhere(set, TableCriteria(table));
        if (set.IsEOF()) {
            AfxMessageBox(zor::FormatString(IDS_INVALID_TABLE_NUMBER, int(table)), MB_OK);
            return false;
        }
        const long holder = set.IsFieldNull(&set.m_MatchID) ? 0 : set.m_MatchID;
        holders.push_back(holder);
        if (!check)
            continue;
        if (set.m_Blocked) {
            AfxMessageBox(zor::FormatString(IDS_TABLE_BLOCKED, int(table)), MB_OK);
            return false;
        }
        // A table the caller found free and another computer took since: a race, not a question.
        if (holder != 0 && race && race->tableFoundFree) {
            race->tableTaken = true;
            return false;
        }
        // A yes lets the call take over the table: WriteCall then replaces the other game's ID in
        // the table's row.
        if (holder != 0 && AfxMessageBox(zor::FormatString(IDS_TABLE_OCCUPIED_QUESTION, int(table)),
                                         MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    return true;
}

// Must run inside the transaction that writes the call, or its answer could be outdated at once.
// The game is tested first, then the tables, then the players, and the first difference found
// decides the outcome.
CMatchesAdminEx::CallCheck CMatchesAdminEx::RecheckCall(const CMatchesSet& row, const std::vector<long>& tables,
                                                        const std::vector<long>& holders, const CMatchesExSet* seenGame)
{
    CZorDocument* doc = GetDocument();
    // A table or even one half of a result is enough to count the game as taken.
    if (!row.IsFieldNull(&row.m_Table1) || !row.IsFieldNull(&row.m_ResultWon) || !row.IsFieldNull(&row.m_ResultLost))
        return CallCheck::GameTaken;
    for (size_t i = 0; i < tables.size(); ++i) {
        CTablesSet set(doc, doc->GetDatabase());
        OpenWhere(set, TableCriteria(tables[i]));
        const long holder = set.IsEOF() || set.IsFieldNull(&set.m_MatchID) ? 0 : set.m_MatchID;
        // Compared with the holder seen, not with 0: a table held by game 57 that the user agreed
        // to take over passes while 57 still holds it, but one that was free and now holds 57 does
        // not. The end-of-set test is needed because a missing row also reads as holder 0.
        if (set.IsEOF() || set.m_Blocked || holder != holders[i])
            return CallCheck::TableChanged;
    }
    if (!seenGame)
        return CallCheck::Same;
    return MoreBusyThanSeen(ValueOr(row, row.m_RefID1), ValueOr(row, row.m_RefID2), *seenGame)
               ? CallCheck::PlayersChanged
               : CallCheck::Same;
}

bool CMatchesAdminEx::MoreBusyThanSeen(long ref1, long ref2, const CMatchesExSet& seenGame)
{
    // More busy players now than the question (or its absence) was about.
    CZorDocument* doc = GetDocument();
    int seenBusy = 0;
    // A null counter, as for a side without a partner, counts as not busy. The loop runs over
    // addresses because IsFieldNull identifies a field by its address.
    for (const short* counter : {&seenGame.m_Active1, &seenGame.m_Active2, &seenGame.m_Active3, &seenGame.m_Active4})
        if (!seenGame.IsFieldNull(counter) && *counter > 0)
            ++seenBusy;
    int busy = 0;
    for (long person : CMatchTables::PersonsOfSides(doc, doc->GetDatabase(), ref1, ref2)) {
        CParticipantsSet set(doc, doc->GetDatabase());
        OpenWhere(set, IdCriteria(person));
        if (!set.IsEOF() && ValueOr(set, set.m_Active) > 0)
            ++busy;
    }
    // Fewer busy players need no new question: with 1 seen, a count of 0 or 1 passes and 2 asks
    // again.
    return busy > seenBusy;
}

// Needs an open transaction of the caller. The table marks are written before the game's row, so a
// false from EditRow is only harmless if the caller leaves without committing.
bool CMatchesAdminEx::WriteCall(CMatchesSet& row, const std::vector<long>& tables, long table1, long table2)
{
    CZorDocument* doc = GetDocument();
    for (long table : tables) {
        CTablesSet set(doc, doc->GetDatabase());
        OpenWhere(set, TableCriteria(table));
        if (set.IsEOF())
            continue;
        set.Edit();
        set.SetValue(set.m_MatchID, row.m_ID);
        set.Update();
    }
    if (!EditRow(row))
        return false;
    row.SetValue(row.m_Table1, table1);
    if (doc->GetTourneyKind() == TOURNEY_KIND_TEAM) {
        // No second table is stored as null, not as 0.
        if (table2 > 0)
            row.SetValue(row.m_Table2, table2);
        else
            row.SetNull(row.m_Table2);
    }
    row.Update();
    // The joined busy counters of the game query are read-only: the persons'
    // (teams') own rows are raised.
    for (long person : CMatchTables::PersonsOfSides(doc, doc->GetDatabase(), ValueOr(row, row.m_RefID1),
                                                    ValueOr(row, row.m_RefID2))) {
        CParticipantsSet set(doc, doc->GetDatabase());
        OpenWhere(set, IdCriteria(person));
        if (set.IsEOF() || !EditRow(set))
            continue;
        // A counter, not a flag: a player called although already busy goes from 1 to 2.
        set.SetValue(set.m_Active, short(ValueOr(set, set.m_Active) + 1));
        set.Update();
    }
    return true;
}

int CMatchesAdminEx::AllocateTables(const QString& table1, const QString& table2, long gameID, CMatchesExSet* game)
{
    // Typed numbers: anything that is not a number counts as 0, which no table has.
    return AllocateTables(table1.trimmed().toLong(), table2.trimmed().toLong(), gameID, game, true);
}

// Puts a game on its tables without questions or comparisons; ReallocateAllTables uses it to
// replay the games. The game is read first so that an unknown ID ends here.
int CMatchesAdminEx::AllocateTables(long table1, long table2, long gameID)
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return 0;
    CMatchesExSet game(doc, doc->GetDatabase());
    OpenWhere(game, IdCriteria(gameID));
    if (game.IsEOF())
        return 0;
    return AllocateTables(table1, table2, gameID, &game, false);
}

void CMatchesAdminEx::DeallocateTables(long firstTable, long secondTable, long match)
{
    Tables().DeallocateTables(firstTable, secondTable, match);
}

// Clears all busy counters and table marks, then rebuilds them from the tables stored in the
// games. Clearing must come first, because WriteCall adds 1 to whatever a counter holds.
void CMatchesAdminEx::ReallocateAllTables()
{
    CZorDocument* doc = GetDocument();
    if (!doc || !doc->GetDatabase())
        return;
    CDaoTransaction trans(doc->GetDatabase());
    {
        CParticipantsSet set(doc, doc->GetDatabase());
        OpenWhere(set, QStringLiteral("Active > 0"));
        for (; !set.IsEOF(); set.MoveNext()) {
            if (!EditRow(set))
                continue;
            set.SetValue(set.m_Active, short(0));
            set.Update();
        }
    }
    {
        CTablesSet set(doc, doc->GetDatabase());
        OpenWhere(set, QStringLiteral("Not (MatchID Is Null)"));
        for (; !set.IsEOF(); set.MoveNext()) {
            set.Edit();
            set.SetNull(set.m_MatchID);
            set.Update();
        }
    }
    struct OnTable
    {
        long id, table1, table2;
    };
    // The list is gathered first so that the set over the games is closed before AllocateTables
    // edits the same rows.
    std::vector<OnTable> games;
    {
        CMatchesSet set(doc, doc->GetDatabase());
        OpenWhere(set, QStringLiteral("Not (Table1 Is Null)"), QStringLiteral("Table1"));
        for (; !set.IsEOF(); set.MoveNext())
            games.push_back({set.m_ID, ValueOr(set, set.m_Table1), ValueOr(set, set.m_Table2)});
    }
    // Where two games name the same table, the later one in this list keeps the mark, while the
    // players of both are counted as busy.
    for (const OnTable& g : games)
        AllocateTables(g.table1, g.table2, g.id);
    trans.Commit();
}

bool CMatchesAdminEx::TableOccupationStale()
{
    return zor::progress::CTableOccupationCheck(GetDocument()).Stale();
}

// Returns true only if something was stale and has been rebuilt.
bool CMatchesAdminEx::RepairTableOccupation(const zor::progress::GamesAtTables* read)
{
    CZorDocument* doc = GetDocument();
    // A file open read-only is shown as it is.
    if (!doc->GetDatabase()->CanUpdate())
        return false;
    // The same file as when the check found everything sound gives the same answer.
    zor::dao::Connection& conn = doc->GetDatabase()->GetConnection();
    // Taken before the check reads anything, so that a sound result is tied to the state the file
    // had before the reading.
    const zor::dao::ReadKey before = zor::dao::ReadKey::Of(conn);
    auto* sound = dynamic_cast<SoundOccupation*>(conn.Attached(&kSoundOccupationKey));
    if (sound && sound->checked.IsCurrent(before))
        return false;
    {
        auto kept = std::make_unique<SoundOccupation>();
        // The games a caller read on this file stand for the scan of them.
        const zor::progress::CTableOccupationCheck check(doc);
        zor::dao::KeptRead::Reading reading(kept->checked, before);
        // A stale result leaves this block without being kept, so the next call checks again.
        if (!(read ? check.Stale(*read) : check.Stale())) {
            reading.Keep();
            conn.Attach(&kSoundOccupationKey, std::move(kept));
            return false;
        }
    }
    // Another computer may have called or freed a game since: checked again under the write lock.
    CDaoTransaction trans(doc->GetDatabase());
    // Reads the file anew instead of using the caller's games, which were read before the lock.
    const bool stale = TableOccupationStale();
    if (stale) {
        ReallocateAllTables();
        doc->AnnounceChange(hint::Games);
    }
    trans.Commit();
    return stale;
}

// Returns 1 if the call may go on, and 0 after the first answer other than yes or when a needed
// row is missing. Callable games are tested only for namesakes; the others by the busy counters
// joined to the game.
int CMatchesAdminEx::ConfirmParticipantsNotActive(CMatchesExSet* game)
{
    CZorDocument* doc = GetDocument();
    if (!game || !doc || !doc->GetDatabase())
        return 0;
    if (game->m_Callable) {
        if (!game->m_CheckMultiStart)
            return 1;
        for (long person : CMatchTables::PersonsOfSides(doc, doc->GetDatabase(), ValueOr(*game, game->m_RefID1),
                                                        ValueOr(*game, game->m_RefID2))) {
            CParticipantsSet self(doc, doc->GetDatabase());
            OpenWhere(self, IdCriteria(person));
            if (self.IsEOF())
                continue;
            // Looks for other rows with the same name, first name and club, such as one person
            // entered twice. Their counters are separate, so the person's own row would not show
            // that the namesake is playing.
            CParticipantsSet others(doc, doc->GetDatabase());
            OpenWhere(others, QStringLiteral("Name = '%1' And PreName = '%2' And ClubID = %3 And ID <> %4")
                                  .arg(zor::dao::CriteriaText(self.m_Name), zor::dao::CriteriaText(self.m_PreName),
                                       QString::number(ValueOr(self, self.m_ClubID)), QString::number(person)));
            for (; !others.IsEOF(); others.MoveNext())
                if (ValueOr(others, others.m_Active) > 0 && AskBusy(doc, others.GetName()) != IDYES)
                    return 0;
        }
        return 1;
    }

    struct Side
    {
        long ref;
        long player, partner;
        bool partnerNull;
    };
    // The first two counters belong to the side of RefID1, the last two to that of RefID2.
    const Side sides[] = {
        {ValueOr(*game, game->m_RefID1), ValueOr(*game, game->m_Active1), ValueOr(*game, game->m_Active2),
         game->IsFieldNull(&game->m_Active2)},
        {ValueOr(*game, game->m_RefID2), ValueOr(*game, game->m_Active3), ValueOr(*game, game->m_Active4),
         game->IsFieldNull(&game->m_Active4)},
    };
    for (const Side& side : sides) {
        const long partner = side.partnerNull ? 0 : side.partner;
        // The entry is looked up only for a side with a busy player, so a missing entry stops the
        // call only there.
        if (side.player <= 0 && partner <= 0)
            continue;
        CCompParticipantsSet entry(doc, doc->GetDatabase());
        OpenWhere(entry, IdCriteria(side.ref));
        if (entry.IsEOF())
            return 0;
        // Pairs each counter with its person in the entry. With Active3 at 0 and Active4 at 2,
        // only the second person of the second side is looked up and asked about.
        const std::pair<long, long> busy[] = {{side.player, ValueOr(entry, entry.m_PartID1)},
                                              {partner, ValueOr(entry, entry.m_PartID2)}};
        for (const auto& [counter, person] : busy) {
            if (counter < 1)
                continue;
            CParticipantsSet set(doc, doc->GetDatabase());
            OpenWhere(set, IdCriteria(person));
            if (set.IsEOF())
                return 0;
            if (AskBusy(doc, set.GetName()) != IDYES)
                return 0;
        }
    }
    // Reached when nobody is busy or each question was answered with yes.
    return 1;
}
