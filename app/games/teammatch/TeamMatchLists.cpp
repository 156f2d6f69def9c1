/*
 * Works out score cells for team matches and performs the batch commands on them, going straight
 * to the match and game tables through DAO record sets. The cell function is free-standing and
 * uses the list row first, reading the database when a running match has no stored figures. The
 * commands belong to a class whose one member is the document; they take match IDs, read the rows
 * again before writing and announce the change to the views. Preparing walk-overs starts from the
 * candidate query, whose conditions no longer hold for a match once it has been prepared, so
 * running it again makes no second row.
 */
#include "games/teammatch/TeamMatchLists.h"

#include "games/CallFromList.h"

#include "dao/DaoTransaction.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/document/ZorDocument.h"
#include "foundation/sets/GamesSet.h"
#include "foundation/sets/MatchesExSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/util/Registry.h"
#include "games/GameRowText.h"
#include "kit/QuestionBasis.h"
#include "kit/RecordRows.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "progress/MatchesAdminEx.h"
#include "stringids/listcalls.h"
#include "stringids/teamlists.h"

#include <array>
#include <optional>

using namespace zor::matchadmin;

namespace zor::teammatch {

namespace {

// Tables tried for one match when other computers keep taking the one found free.
constexpr int kTeamCallAttempts = 8;

// The zero test comes before the swap and does not depend on it. With swap set, 3 and 1 become "1
// : 3".
QString teamListPair(int a, int b, bool swap)
{
    if (a == 0 && b == 0)
        return QString();
    if (swap)
        std::swap(a, b);
    return QStringLiteral("%1 : %2").arg(QString::number(a), QString::number(b));
}

// A missing value on either side gives an empty cell, so half a result is not shown.
QString teamListPair(std::optional<int> a, std::optional<int> b, bool swap)
{
    if (!a || !b)
        return QString();
    return teamListPair(*a, *b, swap);
}

using TM = CMatchesSet;
// Member pointers grouped by field type, since an array holds one type. Together with the start
// time they are what a walk-over row takes over from its match; ID, result, set and point totals,
// priority and the two export flags are left out because PrepareWalkOvers sets them itself. A new
// column that should carry over has to be added to one of these lists.
const std::array kTeamListShortFields{&TM::m_Round,   &TM::m_MatchNum, &TM::m_Set1Won, &TM::m_Set1Lost,
                                      &TM::m_Set2Won, &TM::m_Set2Lost, &TM::m_Set3Won, &TM::m_Set3Lost,
                                      &TM::m_Set4Won, &TM::m_Set4Lost, &TM::m_Set5Won, &TM::m_Set5Lost,
                                      &TM::m_Set6Won, &TM::m_Set6Lost, &TM::m_Set7Won, &TM::m_Set7Lost};
const std::array kTeamListLongFields{&TM::m_SubCompID,     &TM::m_RefID1,           &TM::m_RefID2,
                                     &TM::m_Table1,        &TM::m_Table2,           &TM::m_WinnerMatchID,
                                     &TM::m_LooserMatchID, &TM::m_PlannedTable1,    &TM::m_PlannedTable2,
                                     &TM::m_TeamMatchID,   &TM::m_TeamSelectionID1, &TM::m_TeamSelectionID2};
const std::array kTeamListFlagFields{&TM::m_Printed, &TM::m_ExchangeTeamAB, &TM::m_ResultTakenOver};

// Null is copied as null, so an unset table or line-up in the source does not turn into a stored
// 0.
template <class T> void teamListCopy(const CMatchesSet& from, CMatchesSet& to, T CMatchesSet::*member)
{
    if (from.IsFieldNull(&(from.*member)))
        to.SetNull(to.*member);
    else
        to.SetValue(to.*member, from.*member);
}

}  // namespace

// Tries the values in the row first and counts games only for what is missing. With three sets to
// win and games standing 3:1, 2:3 and 2:1, the result cell shows "1 : 1" and the set cell "7 : 5":
// the unfinished third game counts for neither side but its sets are added.
QString TeamResultCell(CZorDocument* doc, const gamelist::GameRow& row, int column, gamelist::ListKind kind)
{
    const bool swap = row.exchangeAB;
    const bool open = !row.resultWon || !row.resultLost;
    // One missing half makes the result open. Outside the current list an open result still ends
    // here, as an empty cell.
    if (column == gamelist::ColResult && !(kind == gamelist::Current && open))
        return teamListPair(row.resultWon, row.resultLost, swap);
    const bool setsStored = row.setsWon && row.setsLost;
    if (column == gamelist::ColSet1 && (kind != gamelist::Current || setsStored))
        return teamListPair(row.setsWon, row.setsLost, swap);
    // Other columns end here, so the queries below run just for the two score columns.
    if (!doc || !doc->GetDatabase() || (column != gamelist::ColResult && column != gamelist::ColSet1))
        return QString();

    // A match in play: counted over its games with a result.
    CMatchesExSet match(doc, doc->GetDatabase());
    OpenWhere(match, IdCriteria(row.id));
    const int winSets = match.IsEOF() ? 0 : match.GetWinSets();
    CGamesSet games(doc, doc->GetDatabase());
    OpenWhere(games,
              QStringLiteral("TeamMatchID = %1 And ResultWon Is Not Null And ResultLost Is Not Null").arg(row.id));
    int won = 0, lost = 0, setsWon = 0, setsLost = 0;
    for (; !games.IsEOF(); games.MoveNext()) {
        // A game counts as won when a side has reached the match's number of winning sets, not
        // when it is merely ahead.
        if (games.m_ResultWon == winSets)
            ++won;
        if (games.m_ResultLost == winSets)
            ++lost;
        setsWon += games.m_ResultWon;
        setsLost += games.m_ResultLost;
    }
    // The counts are kept in stored order, RefID1 side first, and exchanged here at the end.
    return column == gamelist::ColResult ? teamListPair(won, lost, swap) : teamListPair(setsWon, setsLost, swap);
}

CTeamMatchLists::CTeamMatchLists(CZorDocument* doc) : m_doc(doc)
{}

// Goes through the matches in the order given. A match that cannot be called is skipped, while
// running out of tables or cancelling ends the loop; matches called before that stay called and
// are in the returned list.
QList<long> CTeamMatchLists::CallSelected(const QList<long>& matches)
{
    QList<long> called;
    if (!m_doc || !m_doc->GetDatabase() || matches.isEmpty())
        return called;
    CMatchesAdminEx admin(m_doc);
    if (!gamecall::AnyTableFree(admin))
        return called;
    const bool randomSwiss = gamecall::RandomSwissTables();
    const int perMatch = m_doc->GetTablesPerMatch();
    long compID = 0;
    long subCompID = 0;
    // Carries the last first table from one match to the next, so the search for a free table
    // continues from there.
    int previous = 0;
    bool tablesLeft = true;
    for (long id : matches) {
        CMatchesExSet match(m_doc, m_doc->GetDatabase());
        OpenWhere(match, IdCriteria(id));
        // Called or played meanwhile: skipped.
        if (match.IsEOF() || !match.IsFieldNull(&match.m_Table1) || !match.IsFieldNull(&match.m_ResultWon))
            continue;
        if (match.IsFieldNull(&match.m_Status) || match.m_Status != COMP_STATUS_STARTED) {
            // Cancel gives up the remaining matches, OK leaves out this one and goes on.
            if (AfxMessageBox(zor::FormatString(IDS_LC_DRAW_NOT_FINISHED, match.m_CompName),
                              MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
                break;
            continue;
        }
        const bool planned = !match.IsFieldNull(&match.m_PlannedTable1) && match.m_PlannedTable1 > 0;
        int first = 0;
        int second = 0;
        // Without wrapping round: the choice goes on above the last table used.
        auto chooseTables = [&] {
            // Both are reset because the function runs again on a retry and must not keep a second
            // table from the earlier try.
            first = second = 0;
            if (planned) {
                first = int(match.m_PlannedTable1);
                if (perMatch > 1 && !match.IsFieldNull(&match.m_PlannedTable2))
                    second = int(match.m_PlannedTable2);
            } else if (randomSwiss && match.m_PlayMode == PLAY_MODE_SWISS) {
                first = admin.Tables().GetRandomFreeTable(perMatch, &second);
            } else {
                first = admin.Tables().GetNextFreeTable(previous);
                // The second table is searched from the first one, so the pair differs; without a
                // first table there is no search.
                second = perMatch > 1 && first > 0 ? admin.Tables().GetNextFreeTable(first) : 0;
            }
            if (perMatch < 2)
                second = 0;
            // A match on two tables needs both; finding one of them counts as running out.
            if (first <= 0 || (perMatch > 1 && second <= 0)) {
                AfxMessageBox(zor::LoadString(IDS_LC_PARTIAL_CALL), MB_OK | MB_ICONINFORMATION);
                tablesLeft = false;
                return false;
            }
            // Set on retries too, so the next search moves on from the table just lost.
            previous = first;
            return true;
        };
        if (!chooseTables())
            break;
        // Asked once per match, before the attempts, so a retry with other tables does not repeat
        // the question.
        if (!admin.ConfirmParticipantsNotActive(&match))
            continue;
        // A table another computer takes between the search and the call sends
        // the match to the next free tables, as the individual lists do.
        bool done = false;
        for (int attempt = 1;; ++attempt) {
            CMatchesAdminEx::CallRace race;
            // Tells the call whether the table came from a search or from the plan.
            race.tableFoundFree = !planned;
            if (admin.AllocateTables(first, second, id, &match, true, &race)) {
                done = true;
                break;
            }
            // The attempt limit is tested before choosing again, so no table is searched for after
            // the last attempt.
            if (!race.tableTaken || attempt == kTeamCallAttempts || !chooseTables())
                break;
        }
        // Separates the two ways of failing: no tables left ends the whole run, a call that failed
        // otherwise costs just this match.
        if (!tablesLeft)
            break;
        if (!done)
            continue;
        called << id;
        compID = match.m_CompID;
        subCompID = ValueOr(match, match.m_SubCompID);
    }
    // Each match is called in a transaction of its own (the questions between
    // them hold no lock); the lists hear once, the one the command ran from included.
    if (!called.isEmpty()) {
        CHintObject object(compID, subCompID);
        m_doc->AnnounceChange(hint::Games, &object);
    }
    return called;
}

bool CTeamMatchLists::DeleteLineups(const QList<long>& matches)
{
    if (!m_doc || !m_doc->GetDatabase() || matches.isEmpty())
        return false;
    // The question is about the matches as the list showed them: one another
    // computer called, played or gave line-ups meanwhile keeps them.
    QStringList terms;
    for (long id : matches)
        terms << QStringLiteral("ID = %1").arg(id);
    // Has to be built before the question below, since it records the rows the answer refers to.
    // Matches 4 and 9 give the criterion "ID = 4 Or ID = 9".
    const zor::kit::CQuestionBasis basis([this, criteria = terms.join(QStringLiteral(" Or "))] {
        return zor::rows::RowsBasis(m_doc->GetDatabase(), QStringLiteral("TeamMatches"), criteria,
                                    {QStringLiteral("ID"), QStringLiteral("TeamSelectionID1"),
                                     QStringLiteral("TeamSelectionID2"), QStringLiteral("Table1"),
                                     QStringLiteral("ResultWon"), QStringLiteral("ResultLost")});
    });
    if (AfxMessageBox(zor::LoadString(IDS_TL_DELETE_LINEUPS), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    const bool written = zor::kit::WriteOnBasis(m_doc->GetDatabase(), basis, [&](CDaoTransaction&) {
        CMatchesSet match(m_doc, m_doc->GetDatabase());
        for (long id : matches) {
            OpenWhere(match, IdCriteria(id));
            // A row that is gone or cannot be edited is passed over and the others are still
            // emptied.
            if (match.IsEOF() || !EditRow(match))
                continue;
            match.SetNull(match.m_TeamSelectionID1);
            match.SetNull(match.m_TeamSelectionID2);
            match.Update();
        }
        m_doc->AnnounceChange(hint::Games);
    });
    return written;  // not written: the refusal refreshed this window's views
}

// Looks for decided matches between two known teams that no longer occupy a table, and keeps those
// with at least one game marked for the export.
QList<long> CTeamMatchLists::WalkOverCandidates() const
{
    QList<long> ids;
    if (!m_doc || !m_doc->GetDatabase())
        return ids;
    CMatchesSet match(m_doc, m_doc->GetDatabase());
    // Fixes the order in which PrepareWalkOvers hands out new IDs and priorities.
    match.m_strSort = QStringLiteral("ID");
    OpenWhere(match, QStringLiteral("(Table1 Is Null) And (Not (ResultWon Is Null Or ResultLost Is Null)) And "
                                    "(Not (RefID1 Is Null Or RefID2 Is Null)) And (Round <> 0) And "
                                    "(OnlyForTourney = Yes)"));
    CGamesSet games(m_doc, m_doc->GetDatabase());
    for (; !match.IsEOF(); match.MoveNext()) {
        OpenWhere(games, QStringLiteral("TeamMatchID = %1 And OnlyForClickTT = Yes").arg(match.m_ID));
        if (!games.IsEOF())
            ids << match.m_ID;
    }
    return ids;
}

// Splits a match in two: the marked games move to a new row with a result counted from them, and
// the original keeps its own result.
int CTeamMatchLists::PrepareWalkOvers()
{
    const QList<long> candidates = WalkOverCandidates();
    if (candidates.isEmpty())
        return 0;
    int made = 0;
    {
        CDaoTransaction trans(m_doc->GetDatabase());
        CMatchesAdmin admin(m_doc);
        long prio = admin.GetNextPrio();
        CMatchesSet copy(m_doc, m_doc->GetDatabase());
        copy.Open();
        // Read once and counted up here, like the priority: with 41 as the next key, two
        // candidates get 41 and 42.
        long nextID = copy.GetNextKeyID();
        for (long id : candidates) {
            CMatchesSet match(m_doc, m_doc->GetDatabase());
            OpenWhere(match, IdCriteria(id));
            if (match.IsEOF())
                continue;
            int wonA = 0, wonB = 0, setsWon = 0, setsLost = 0, ptsWon = 0, ptsLost = 0;
            CGamesSet games(m_doc, m_doc->GetDatabase());
            OpenWhere(games, QStringLiteral("TeamMatchID = %1 And OnlyForClickTT = Yes").arg(id));
            QList<long> moved;
            for (; !games.IsEOF(); games.MoveNext()) {
                // Noted before the result test, so a game without a result moves along though it
                // adds nothing to the totals. The IDs are collected first because moving a game
                // changes the field this set is filtered by.
                moved << games.m_ID;
                if (games.IsFieldNull(&games.m_ResultWon) || games.IsFieldNull(&games.m_ResultLost))
                    continue;
                (games.m_ResultWon > games.m_ResultLost ? wonA : wonB)++;
                setsWon += games.m_ResultWon;
                setsLost += games.m_ResultLost;
                const short* won[] = {&games.m_Set1Won, &games.m_Set2Won, &games.m_Set3Won, &games.m_Set4Won,
                                      &games.m_Set5Won, &games.m_Set6Won, &games.m_Set7Won};
                const short* lost[] = {&games.m_Set1Lost, &games.m_Set2Lost, &games.m_Set3Lost, &games.m_Set4Lost,
                                       &games.m_Set5Lost, &games.m_Set6Lost, &games.m_Set7Lost};
                // Stops at the first set without a won value. Sets of 11:8, 9:11 and 11:6 add 31
                // and 25 points.
                for (size_t s = 0; s < std::size(won) && !games.IsFieldNull(won[s]); ++s) {
                    ptsWon += *won[s];
                    ptsLost += games.IsFieldNull(lost[s]) ? 0 : *lost[s];
                }
            }
            const long newID = nextID++;
            copy.AddNew();
            for (auto f : kTeamListShortFields)
                teamListCopy(match, copy, f);
            for (auto f : kTeamListLongFields)
                teamListCopy(match, copy, f);
            for (auto f : kTeamListFlagFields)
                teamListCopy(match, copy, f);
            if (!match.IsFieldNull(&match.m_StartTime))
                copy.SetValue(copy.m_StartTime, match.m_StartTime);
            copy.SetValue(copy.m_ID, newID);
            // Games of 3:1, 3:2 and 0:3 give a result of 2 : 1 with 6 : 6 sets, whatever the
            // original match has stored.
            copy.SetValue(copy.m_ResultWon, short(wonA));
            copy.SetValue(copy.m_ResultLost, short(wonB));
            copy.SetValue(copy.m_SetsWon, short(setsWon));
            copy.SetValue(copy.m_SetsLost, short(setsLost));
            copy.SetValue(copy.m_SetPtsWon, short(ptsWon));
            copy.SetValue(copy.m_SetPtsLost, short(ptsLost));
            copy.SetValue(copy.m_Priority, prio++);
            // These flags keep the new row out of WalkOverCandidates, which asks for
            // OnlyForTourney.
            copy.SetValue(copy.m_OnlyForTourney, 0);
            copy.SetValue(copy.m_OnlyForClickTT, 1);
            copy.Update();
            for (long gameID : moved) {
                // The set that listed the games is reused to fetch them singly, which is possible
                // because its loop is finished.
                OpenWhere(games, IdCriteria(gameID));
                if (!games.IsEOF() && EditRow(games)) {
                    games.SetValue(games.m_TeamMatchID, newID);
                    games.Update();
                }
            }
            // The walk-over side's line-up no longer stands for the played games.
            if (EditRow(match)) {
                // Must follow the copying above, so that the new row still has both line-ups. A
                // stored 0 : 3 empties the first line-up, 3 : 0 the second, and 3 : 1 neither.
                if (match.m_ResultWon == 0)
                    match.SetNull(match.m_TeamSelectionID1);
                else if (match.m_ResultLost == 0)
                    match.SetNull(match.m_TeamSelectionID2);
                match.Update();
            }
            ++made;
        }
        m_doc->AnnounceChange(hint::Games | hint::Results);
        trans.Commit();
    }
    return made;
}

}  // namespace zor::teammatch
