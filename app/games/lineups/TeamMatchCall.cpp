/*
 * Prepares a team match for its call and writes line-ups, exchange of sides, games and tables.
 * Load fills two sides in the order shown, and the role of a side remembers which of the match's
 * two team fields it belongs to, so IDs find their field again after an exchange. Confirm asks its
 * questions outside the transaction, then compares match and tables inside it with what was seen
 * before, and writes only if they still agree. SaveLineups is the shorter path without games and
 * tables.
 */
#include "games/lineups/TeamMatchCall.h"
#include "kit/QuestionBasis.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsExSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/TablesSet.h"
#include "foundation/util/Registry.h"
#include "games/lineups/LineupCommon.h"
#include "games/lineups/LineupRecords.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/common.h"
#include "stringids/lineups.h"
#include "stringids/listcalls.h"
#include "stringids/progress.h"
#include "stringids/results.h"

#include <memory>

using namespace zor::matchadmin;

namespace zor::lineups {

namespace {

// Takes the field by reference because IsFieldNull recognises a field by its address; a copied
// value would not do.
QString CallTableText(const CDaoRecordset& set, const long& field)
{
    return set.IsFieldNull(&field) ? QString() : QString::number(field);
}

}  // namespace

// The sender is not kept: every list hears the change, the one that opened the dialog too.
CTeamMatchCall::CTeamMatchCall(CZorDocument* doc, CViewBase*) : m_doc(doc)
{}

// Uses the competition IDs that Load read, so it belongs after a successful Load.
void CTeamMatchCall::announce(long hint) const
{
    CHintObject object(m_compID, m_subCompID);
    m_doc->AnnounceChange(hint, &object);
}

CTeamMatchCall::Loaded CTeamMatchCall::Load(long teamMatchID, bool sheet)
{
    // Stays 0 until everything has been read, so after a failed load both Confirm and SaveLineups
    // refuse to work.
    m_matchID = 0;
    if (!m_doc || !m_doc->GetDatabase())
        return Loaded::NotFound;
    CMatchesExSet match(m_doc, m_doc->GetDatabase());
    OpenWhere(match, IdCriteria(teamMatchID));
    if (match.IsEOF()) {
        AfxMessageBox(IDS_LINEUP_MATCH_NOT_FOUND, MB_OK);
        return Loaded::NotFound;
    }
    PlayCounts counts;
    if (!CheckPlaySystem(m_doc, int(ValueOr(match, match.m_TeamPlaySystem)), counts))
        return Loaded::BadPlaySystem;

    m_tablesPerMatch = m_doc->GetTablesPerMatch();
    // 0 means the match stood on no table when it was loaded. Confirm asks about busy participants
    // only then, and WriteCall releases old tables only for a value above 0.
    m_oldTable1 = ValueOr(match, match.m_Table1);
    m_seenMatch = ShownGame::Of(match);
    m_oldTable2 = ValueOr(match, match.m_Table2);
    m_table1 = CallTableText(match, match.m_Table1);
    m_table2 = m_tablesPerMatch > 1 ? CallTableText(match, match.m_Table2) : QString();
    // For the sheet only the tables the match really has count. Otherwise the planned tables are
    // proposed, and a free table is searched for only if there is no planned one and the setting
    // allows it.
    if (!sheet && m_table1.isEmpty()) {
        m_table1 = CallTableText(match, match.m_PlannedTable1);
        m_table2 = m_tablesPerMatch > 1 ? CallTableText(match, match.m_PlannedTable2) : QString();
        CRegistry reg;
        if (m_table1.isEmpty() &&
            reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTableMode"), 0) != 0) {
            CMatchesAdmin admin(m_doc);
            const int first = admin.Tables().GetNextFreeTable(0);
            const int second = m_tablesPerMatch > 1 && first > 0 ? admin.Tables().GetNextFreeTable(first) : 0;
            // With two tables per match one free table is not enough: first = 3 and second = 0
            // ends the load.
            if (first <= 0 || (m_tablesPerMatch > 1 && second <= 0)) {
                AfxMessageBox(zor::LoadString(IDS_RESULTS_NO_FREE_TABLE), MB_OK);
                return Loaded::NoFreeTable;
            }
            m_table1 = QString::number(first);
            m_table2 = second > 0 ? QString::number(second) : QString();
        }
    }

    m_compID = match.m_CompID;
    m_subCompID = ValueOr(match, match.m_SubCompID);
    m_exchanged = !match.IsFieldNull(&match.m_ExchangeTeamAB) && match.m_ExchangeTeamAB != 0;
    m_noDoubles = NoTeamDoubles();
    {
        CCompetitionsExSet comp(m_doc, m_doc->GetDatabase());
        OpenWhere(comp, IdCriteria(m_compID));
        m_groupCode = comp.IsEOF() || comp.IsFieldNull(&comp.m_GroupCode) ? short(0) : comp.m_GroupCode;
    }

    CRegistry reg;
    const bool autoLineup =
        reg.GetProfileInt(QStringLiteral("ViewMatches"), QStringLiteral("AutoTeamSelection"), 0) != 0;
    const CLineupLayout layout(counts);
    CLineupRecords records(m_doc);
    // These three arrays are indexed by role, the order of the fields in the record, not by the
    // side shown.
    const long refs[2] = {ValueOr(match, match.m_RefID1), ValueOr(match, match.m_RefID2)};
    const long lineups[2] = {ValueOr(match, match.m_TeamSelectionID1), ValueOr(match, match.m_TeamSelectionID2)};
    const QString names[2] = {match.m_Name1, match.m_Name2};
    for (int side = kSideA; side <= kSideB; ++side) {
        SideData& data = m_sides[side];
        // In an exchanged match side A gets role 1 and thus the name, entry and line-up of the
        // record's second team; otherwise role and side are equal.
        data.role = m_exchanged ? 1 - side : side;
        data.name = names[data.role];
        data.teamID = TeamOfEntry(m_doc, refs[data.role]);
        CTeamPlayers players;
        players.Load(m_doc, data.teamID, counts.womenSingles > 0);
        data.lineup.Setup(layout, std::move(players));
        long id = lineups[data.role];
        // The standard line-up is only a proposal for a match without its own, and it reaches the
        // match record when the line-ups are written.
        if (id == 0 && autoLineup)
            id = records.StandardOf(data.teamID);
        std::vector<long> rows;
        // If no record is found, the side keeps the empty rows that Setup gave it.
        if (records.Read(id, layout, rows))
            data.lineup.SetRows(rows);
    }
    m_matchID = teamMatchID;
    return Loaded::Ok;
}

void CTeamMatchCall::SwapSides()
{
    SideData& a = m_sides[kSideA];
    SideData& b = m_sides[kSideB];
    std::swap(a.name, b.name);
    std::swap(a.teamID, b.teamID);
    // The role travels with its team. After one swap of an unexchanged match, side A has role 1,
    // so its line-up still goes to TeamSelectionID2 while the exchange flag becomes 1.
    std::swap(a.role, b.role);
    a.lineup.SwapAll(b.lineup);
    m_exchanged = !m_exchanged;
}

bool CTeamMatchCall::LoadStandard(int side)
{
    SideData& data = m_sides[side];
    CLineupRecords records(m_doc);
    std::vector<long> rows;
    // A team without a standard line-up gives ID 0, which Read rejects. The rows go into a local
    // vector, so the line-up shown is not touched on failure.
    if (!records.Read(records.StandardOf(data.teamID), data.lineup.Layout(), rows))
        return false;
    data.lineup.SetRows(rows);
    return true;
}

bool CTeamMatchCall::KeepDigits(QString& text)
{
    QString digits;
    // isDigit also accepts digits of other scripts, hence the ASCII limit. "1a2" becomes "12" and
    // the result is false, which tells the caller that the text was changed.
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    if (digits == text)
        return true;
    text = digits;
    return false;
}

bool CTeamMatchCall::EqualTables(const QString& table1, const QString& table2)
{
    // Empty or non-numeric text converts to 0, so two empty fields do not count as equal, whereas
    // "07" and "7" do.
    const long t1 = table1.trimmed().toLong();
    return t1 > 0 && t1 == table2.trimmed().toLong();
}

CTeamMatchCall::OkState CTeamMatchCall::Evaluate(const QString& table1, const QString& table2, bool showMessages) const
{
    OkState state;
    // Leaves before the line-ups are checked, so equal tables bring up no line-up message.
    if (m_tablesPerMatch > 1 && EqualTables(table1, table2))
        return state;
    state.ok = true;
    for (int side = kSideA; side <= kSideB; ++side) {
        const CLineupSide& lineup = m_sides[side].lineup;
        const bool valid = lineup.Check(m_noDoubles, showMessages) == LineupCheck::Valid;
        state.standardAllowed[side] = valid;
        // An empty side does not block OK, so a match can be called before its line-up is known. A
        // partly filled one or one with a duplicate does block it.
        if (!valid && !lineup.IsEmpty())
            state.ok = false;
    }
    return state;
}

void CTeamMatchCall::WriteLineups(const bool makeStandard[2], long ids[2])
{
    CLineupRecords records(m_doc);
    ids[0] = ids[1] = 0;
    long sideIDs[2] = {0, 0};
    for (int side = kSideA; side <= kSideB; ++side) {
        const SideData& data = m_sides[side];
        sideIDs[side] = records.Store(data.teamID, data.lineup.Layout(), data.lineup.Rows(), m_noDoubles);
        // The same ID is kept in two orders: by role for the fields of the match, by side for the
        // choice of standard line-ups below.
        ids[data.role] = sideIDs[side];
    }
    CMatchesSet match(m_doc, m_doc->GetDatabase());
    OpenWhere(match, IdCriteria(m_matchID));
    if (!match.IsEOF() && EditRow(match)) {
        match.SetValue(match.m_ExchangeTeamAB, m_exchanged ? 1 : 0);
        for (int role = 0; role < 2; ++role) {
            long& field = role == 0 ? match.m_TeamSelectionID1 : match.m_TeamSelectionID2;
            // A side without a stored line-up sets its field to null, which also removes a
            // reference from an earlier save.
            if (ids[role] > 0)
                match.SetValue(field, ids[role]);
            else
                match.SetNull(field);
        }
        match.Update();
    }
    CMatchesAdmin admin(m_doc);
    // Follows the storing because it needs the record IDs. A null makeStandard, as SaveLineups
    // passes it, leaves the standard line-ups alone.
    for (int side = kSideA; side <= kSideB; ++side)
        if (makeStandard && makeStandard[side] && sideIDs[side] > 0)
            admin.TeamGames().SetStandardTeam(m_sides[side].teamID, sideIDs[side]);
}

int CTeamMatchCall::SaveLineups()
{
    if (m_matchID == 0)
        return 0;
    long ids[2] = {0, 0};
    {
        CDaoTransaction trans(m_doc->GetDatabase());
        WriteLineups(nullptr, ids);
        announce(hint::Games);
        trans.Commit();
    }
    // 0 says only that neither side has a stored line-up; the exchange flag and cleared references
    // were written all the same.
    return ids[0] > 0 || ids[1] > 0 ? 1 : 0;
}

bool CTeamMatchCall::CheckTables(long table1, long table2)
{
    if (table1 == table2) {
        AfxMessageBox(zor::FormatString(IDS_SAME_TABLE_NUMBERS, int(table1)), MB_OK);
        return false;
    }
    // Reset on each attempt, so a skipped second table does not keep the holder found for an
    // earlier choice.
    m_seenHolders[0] = m_seenHolders[1] = 0;
    for (int i = 0; i < 2; ++i) {
        const long table = i == 0 ? table1 : table2;
        // Skips a missing second table: for tables 5 and 0 only 5 is looked up. A first table of 0
        // is not skipped and has to exist like any other.
        if (table == 0 && table != table1)
            continue;
        CTablesSet set(m_doc, m_doc->GetDatabase());
        OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
        if (set.IsEOF()) {
            AfxMessageBox(zor::FormatString(IDS_INVALID_TABLE_NUMBER, int(table)), MB_OK);
            return false;
        }
        // Remembered before the question, so that StillAsChecked can tell whether the user's
        // answer still fits the holder.
        m_seenHolders[i] = set.IsFieldNull(&set.m_MatchID) ? 0 : set.m_MatchID;
        if (set.m_Blocked) {
            AfxMessageBox(zor::FormatString(IDS_TABLE_BLOCKED, int(table)), MB_OK);
            return false;
        }
        // A table already held by this match needs no question.
        const bool otherMatch = !set.IsFieldNull(&set.m_MatchID) && set.m_MatchID != m_matchID;
        if (otherMatch && AfxMessageBox(zor::FormatString(IDS_TABLE_OCCUPIED_QUESTION, int(table)),
                                        MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    return true;
}

// Returns the ID of the message to show, or 0 if the first table and the result are still as Load
// saw them.
unsigned CTeamMatchCall::ChangedSinceSeen()
{
    CMatchesSet match(m_doc, m_doc->GetDatabase());
    OpenWhere(match, IdCriteria(m_matchID));
    if (match.IsEOF())
        return IDS_LINEUP_MATCH_NOT_FOUND;
    const ShownGame now = ShownGame::Of(match);
    if (now.table1 == m_seenMatch.table1 && !m_seenMatch.ResultDiffers(now))
        return 0;
    // Called or finished elsewhere while this showed it waiting: the plain words for that.
    const bool wasWaiting = m_seenMatch.table1 == 0 && !m_seenMatch.hadResult;
    return wasWaiting ? IDS_LC_ALREADY_CALLED : IDS_LC_CALL_CHANGED;
}

bool CTeamMatchCall::StillAsChecked(long table1, long table2)
{
    CMatchesExSet match(m_doc, m_doc->GetDatabase());
    OpenWhere(match, IdCriteria(m_matchID));
    if (match.IsEOF() || ValueOr(match, match.m_Table1) != m_oldTable1)
        return false;
    for (int i = 0; i < 2; ++i) {
        const long table = i == 0 ? table1 : table2;
        if (table == 0 && table != table1)
            continue;
        CTablesSet set(m_doc, m_doc->GetDatabase());
        OpenWhere(set, QStringLiteral("TableNum = %1").arg(table));
        const long holder = set.IsEOF() || set.IsFieldNull(&set.m_MatchID) ? 0 : set.m_MatchID;
        // If match 40 held the table when the user agreed, holder 40 passes and holder 41 fails. A
        // table freed since then fails as well, because its holder is now 0; this match as holder
        // passes.
        if (set.IsEOF() || set.m_Blocked || (holder != m_seenHolders[i] && holder != m_matchID))
            return false;
    }
    return true;
}

int CTeamMatchCall::Confirm(const QString& table1, const QString& table2, const bool makeStandard[2], bool& called)
{
    called = false;
    if (m_matchID == 0 || !Evaluate(table1, table2, false).ok)
        return StayOpen;
    const bool onTables = !table1.trimmed().isEmpty();
    // Text that is no number becomes 0, which CheckTables then has to judge. With one table per
    // match the second text is ignored.
    const long t1 = table1.trimmed().toLong();
    const long t2 = m_tablesPerMatch > 1 ? table2.trimmed().toLong() : 0;

    // Every question before the write lock is taken. A participant another
    // computer made busy while they were open sends the busy question round
    // again with what the file holds now, as for a single game.
    CMatchesAdminEx admin(m_doc);
    std::unique_ptr<CMatchesExSet> seen;  // the row the busy question looked at
    if (onTables) {
        if (!CheckTables(t1, t2))
            return StayOpen;
        // A match already on a table skips the busy question. Then seen stays null, and the
        // comparison in the loop below does not apply.
        if (m_oldTable1 == 0 && !AskBusy(admin, seen))
            return StayOpen;
    }

    for (int round = 0; round < CMatchesAdminEx::kCallRounds; ++round) {
        {
            // Each round has its own transaction, and leaving the block without Commit writes
            // nothing.
            CDaoTransaction trans(m_doc->GetDatabase());
            // The match as the user saw it: called, moved or finished elsewhere meanwhile, nothing is written.
            if (const unsigned changed = ChangedSinceSeen()) {
                zor::kit::RefuseWrite(trans, zor::LoadString(changed));
                return StayOpen;
            }
            // Another computer may have called the match or taken a table while the questions were open.
            if (onTables && !StillAsChecked(t1, t2)) {
                zor::kit::RefuseWrite(trans, zor::LoadString(IDS_LC_CALL_CHANGED));
                return StayOpen;
            }
            CMatchesSet now(m_doc, m_doc->GetDatabase());
            OpenWhere(now, IdCriteria(m_matchID));
            if (now.IsEOF())
                return StayOpen;
            // The participants are read again inside the transaction and compared with the row of
            // the last busy question; only if none became busier is the call written.
            if (!seen || !admin.MoreBusyThanSeen(ValueOr(now, now.m_RefID1), ValueOr(now, now.m_RefID2), *seen)) {
                if (!WriteCall(admin, onTables, t1, t2, makeStandard))
                    return StayOpen;  // the guard undoes everything
                called = onTables;
                announce(hint::Games);
                trans.Commit();
                return Ok;
            }
            // Ends the transaction before the next question, so the write lock is not held while a
            // message waits for the user.
            trans.Rollback();
        }
        if (!AskBusy(admin, seen))
            return StayOpen;
    }
    // Reached when the user agreed each time but the participants had become busier again in every
    // round.
    AfxMessageBox(zor::LoadString(IDS_LC_CALL_CHANGED), MB_OK | MB_ICONEXCLAMATION);
    return StayOpen;
}

bool CTeamMatchCall::AskBusy(CMatchesAdminEx& admin, std::unique_ptr<CMatchesExSet>& seen)
{
    // Replaced by a fresh read on each question, so the next round compares with what the user was
    // last asked about. A match that is gone counts as a refusal.
    seen = std::make_unique<CMatchesExSet>(m_doc, m_doc->GetDatabase());
    OpenWhere(*seen, IdCriteria(m_matchID));
    return !seen->IsEOF() && admin.ConfirmParticipantsNotActive(seen.get());
}

bool CTeamMatchCall::WriteCall(CMatchesAdminEx& admin, bool onTables, long t1, long t2, const bool makeStandard[2])
{
    long ids[2] = {0, 0};
    WriteLineups(makeStandard, ids);
    if (makeStandard && (makeStandard[0] || makeStandard[1]))
        announce(hint::Participants);
    // Opened after WriteLineups, so the games are created from a row with the new line-up
    // references and exchange flag.
    CMatchesExSet match(m_doc, m_doc->GetDatabase());
    OpenWhere(match, IdCriteria(m_matchID));
    if (match.IsEOF())
        return false;
    admin.TeamGames().CreateOrUpdateGames(&match);
    if (!onTables)
        return true;
    // The old tables are released before new ones are taken, so a match moving from tables 3 and 4
    // to 4 and 5 does not meet its own hold on 4.
    if (m_oldTable1 > 0)
        admin.Tables().DeallocateTables(m_oldTable1, m_oldTable2, m_matchID);
    // Read again because the steps above may have changed the row. A false result makes Confirm
    // leave without a commit, which takes back the line-ups and games too.
    match.Requery();
    return !match.IsEOF() && admin.AllocateTables(t1, t2, m_matchID, &match, false);
}

}  // namespace zor::lineups
