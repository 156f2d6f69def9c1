/*
 * Fills the sheet tables for one Swiss sub-competition from the database. LoadSwissPlan sizes the
 * rows from the stored participant count and the cells from the round count, then walks the
 * entries in sheet order and looks up each entry's game round by round. FillNotes adds up to three
 * tie-break notes to the row being read. Everything goes into the fact tables of the loader passed
 * in, which must have been sized before a row is written.
 */
#include "drawsheets/SwissSheetLoader.h"

#include "document/ZorDoc.h"
#include "drawfields/SwitzerField.h"
#include "drawsheets/SheetTexts.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "port/StringTable.h"
#include "strings/Sprintf.h"
#include "stringids/drawsheets.h"

#include <initializer_list>

namespace zor::drawsheets {

namespace {

// A recordset recognises a field by the address of its member, so the values must come in as
// references; copies would have addresses the set does not know.
bool swissPairSet(const CDaoRecordset& set, const short& won, const short& lost)
{
    return !set.IsFieldNull(&won) && !set.IsFieldNull(&lost);
}

// The note goes into the first of the lists whose slot is still empty; dropped when none is.
void swissFirstFree(std::initializer_list<QString*> notes, const QString& text)
{
    for (QString* note : notes) {
        if (note->isEmpty()) {
            *note = text;
            return;
        }
    }
}

}  // namespace

int CSwissSheetLoader::GetSwissRoundCount(long compID, long subCompID)
{
    CSwitzerField field(m_loader.Doc());
    if (!field.OpenSubCompetition(compID, subCompID, nullptr))
        return 0;
    return field.RoundCountOf(compID, subCompID);
}

// Returns false in two cases: the sub-competition is missing, which clears the tables, or only
// standings are wanted, in which case the tables are already sized and the sums step has run.
bool CSwissSheetLoader::LoadSwissPlan(long compID, long subCompID)
{
    CZorDoc* doc = m_loader.Doc();
    int n = 0;
    {
        CSubCompetitionsSet sub(doc, doc->GetDatabase());
        sub.m_strFilter = zor::Sprintf(QStringLiteral("ID = %ld"), subCompID);
        sub.Open();
        if (sub.IsEOF()) {
            m_d.ClearTables();
            m_d.m_RoundCnt = 0;
            return false;
        }
        n = sub.IsFieldNull(&sub.m_ParticipCnt) ? 0 : std::max<int>(sub.m_ParticipCnt, 0);
    }
    const int R = std::max(GetSwissRoundCount(compID, subCompID), 0);
    m_d.m_RoundCnt = R;
    m_d.ResizeRows(n);
    m_d.ResizeCells(n * R);
    // This step stands before the entry set is opened, so the sums and ranks read below are those
    // it leaves behind.
    m_loader.SumsBeforeReading(compID, subCompID, kSwissPlan);
    if (m_loader.StandingsOnly())
        return false;

    CSheetTexts texts(doc, kSwissPlan);
    const bool team = texts.IsTeamTournament();
    CCompParticipantsSet entry(doc, doc->GetDatabase());
    entry.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld"), subCompID);
    // IsNull yields -1 for true in the database engine, so the descending sort puts ranked entries
    // first and those without a rank last; Position orders equal ranks.
    entry.m_strSort = m_loader.Choices().m_SortForRanks ? QStringLiteral("IsNull(Rank) Desc,Rank,Position")
                                                        : QStringLiteral("Position");
    entry.Open();
    // A second set over the same entries serves the opponent lookup, so that the search does not
    // move the cursor of the set that drives the loop.
    CCompParticipantsSet others(doc, doc->GetDatabase());
    others.m_strFilter = entry.m_strFilter;
    others.Open();
    CMatchesSet games(doc, doc->GetDatabase());
    games.m_strFilter = zor::Sprintf(QStringLiteral("SubCompID = %ld"), subCompID);
    games.Open();

    int row = 0;
    for (; !entry.IsEOF(); entry.MoveNext(), ++row) {
        const QString name = texts.GetEntryName(entry);
        if (row >= n) {
            // More entries than the stored count: no row to put them in.
            m_loader.Outcome().m_Unplaced << zor::FormatString(IDS_PLAN_UNPLACED_SWISS, name);
            // The loop header still advances the row, so with a stored count of 8 the ninth and
            // later entries are all reported here.
            continue;
        }
        m_d.m_Slots[row].Name = name;
        m_d.m_Slots[row].PosText = CSheetTexts::GetEntryClub(entry);
        m_d.m_Slots[row].PartID = entry.m_ID;
        m_d.m_Slots[row].Position = entry.IsFieldNull(&entry.m_Position) ? 0 : entry.m_Position;
        m_d.m_Slots[row].RankText =
            entry.IsFieldNull(&entry.m_Rank) ? QString() : zor::Sprintf(QStringLiteral("%hd"), int(entry.m_Rank));
        if (swissPairSet(entry, entry.m_GamesOrPointsWon, entry.m_GamesOrPointsLost))
            m_d.m_Slots[row].PointsText =
                zor::Sprintf(QStringLiteral("%hd:%hd"), int(entry.m_GamesOrPointsWon), int(entry.m_GamesOrPointsLost));
        // -1 marks a missing value, because 0 is a value the painter shows.
        m_d.m_Slots[row].RankCode = entry.IsFieldNull(&entry.m_RankCode) ? -1 : entry.m_RankCode;
        FillNotes(entry, row, team);

        for (int r = 1; r <= R; ++r) {
            bool second = false;
            int opponent = 0;
            if (!CSheetTexts::FindGameOfRound(entry.m_ID, r, games, second, others, opponent))
                continue;
            // Cells lie row by row with rounds counted from 0: with 5 rounds, row 2 and round 3
            // give 5 * 2 + 2 = 12. The painter uses the same formula.
            const int cell = R * row + (r - 1);
            m_d.m_Cells[cell].Opponent = opponent;
            QString text = CSheetTexts::GetGameResultText(games, second);
            const bool played = swissPairSet(games, games.m_ResultWon, games.m_ResultLost);
            // A team match that ended level, such as 5:5, also gets its set points.
            if (team && played && games.m_ResultWon == games.m_ResultLost)
                text += CSheetTexts::GetSetPointsText(games, second);
            m_d.m_Cells[cell].CellText = text;
            if (!games.IsFieldNull(&games.m_Table1))
                m_d.m_Cells[cell].Table = CSheetTexts::GetTablesText(games);
            // A planned start is kept only while the game has no full result; the table text above
            // is kept either way.
            if (!games.IsFieldNull(&games.m_PlannedTable1) && !played)
                m_d.m_Cells[cell].StartTime = texts.GetStartTimeText(games);
            // A game between two entries of this sheet is met once from each row, both times under
            // the same key.
            m_d.m_ShownGames.insert(games.m_ID, ShownGame::Of(games));
            // The sign tells the side: game 57 is stored as 57 in the first side's row and as -57
            // in the second's.
            m_d.m_Cells[cell].GameID = second ? -games.m_ID : games.m_ID;
            m_d.m_Cells[cell].TakenOver =
                !games.IsFieldNull(&games.m_ResultTakenOver) && games.m_ResultTakenOver ? 1 : 0;
        }
    }
    return true;
}

// Each flag bit asks for one note, written only if its values are stored. The order of the
// branches matters, as later notes take the slots that earlier ones left. With flags 0x1E and all
// values present, the fine value takes Note2, the direct result Note1 and the next difference
// Note3, and the last one is dropped.
void CSwissSheetLoader::FillNotes(const CCompParticipantsSet& e, int row, bool team)
{
    const int flags = e.IsFieldNull(&e.m_CompareFlags) ? 0 : e.m_CompareFlags;
    // These pointers stay valid because nothing below resizes the slot table.
    QString* n1 = &m_d.m_Slots[row].Note1;
    QString* n2 = &m_d.m_Slots[row].Note2;
    QString* n3 = &m_d.m_Slots[row].Note3;
    if ((flags & 0x2) && !e.IsFieldNull(&e.m_FineRankCode))
        *n2 = zor::FormatString(IDS_PLAN_FINE_BUCHHOLZ, int(e.m_FineRankCode));
    // Written without looking for a free slot, since no earlier branch uses Note1.
    if ((flags & 0x4) && swissPairSet(e, e.m_DirGamesOrPointsCpWon, e.m_DirGamesOrPointsCpLost))
        *n1 = zor::FormatString(IDS_PLAN_DIRECT, int(e.m_DirGamesOrPointsCpWon), int(e.m_DirGamesOrPointsCpLost));
    // The note shows won minus lost, so 7 won and 4 lost gives 3; its preferred place is Note2.
    if ((flags & 0x8) && swissPairSet(e, e.m_DirSetsOrGamesCpWon, e.m_DirSetsOrGamesCpLost))
        swissFirstFree({n2, n1, n3}, zor::FormatString(team ? IDS_PLAN_DIRECT_GAMES : IDS_PLAN_DIRECT_SETS,
                                                       e.m_DirSetsOrGamesCpWon - e.m_DirSetsOrGamesCpLost));
    if ((flags & 0x10) && swissPairSet(e, e.m_DirBallsOrSetsCpWon, e.m_DirBallsOrSetsCpLost) && n3->isEmpty())
        *n3 = zor::FormatString(team ? IDS_PLAN_DIRECT_SETS : IDS_PLAN_DIRECT_BALLS,
                                e.m_DirBallsOrSetsCpWon - e.m_DirBallsOrSetsCpLost);
    // From here on team and individual events use different bits for the same kind of note, so the
    // mask must be chosen together with the text.
    if ((flags & (team ? 0x40 : 0x20)) && swissPairSet(e, e.m_SetsOrGamesWon, e.m_SetsOrGamesLost))
        swissFirstFree({n1, n2, n3}, zor::FormatString(team ? IDS_PLAN_GAMES : IDS_PLAN_SETS,
                                                       e.m_SetsOrGamesWon - e.m_SetsOrGamesLost));
    if ((flags & (team ? 0x100 : 0x80)) && swissPairSet(e, e.m_BallsOrSetsWon, e.m_BallsOrSetsLost))
        swissFirstFree({n2, n3}, zor::FormatString(team ? IDS_PLAN_SETS : IDS_PLAN_BALLS,
                                                   e.m_BallsOrSetsWon - e.m_BallsOrSetsLost));
    if ((flags & (team ? 0x1000 : 0x200)) && !e.IsFieldNull(&e.m_TTRValue))
        swissFirstFree({n2, n1}, zor::FormatString(IDS_PLAN_TTR, int(e.m_TTRValue)));
    if ((flags & (team ? 0x2000 : 0x400)) && !e.IsFieldNull(&e.m_RandomCode))
        swissFirstFree({n2, n1}, zor::LoadString(IDS_PLAN_LOT));
}

}  // namespace zor::drawsheets
