/*
 * Runs a Swiss-system stage on a draw field: it opens a competition or one sub-competition, holds
 * the places as a flat list whose neighbours (indices 0 and 1, 2 and 3) meet, and pairs, stores or
 * ends rounds. m_currentRound steers the work: in round one places come from the entrants' stored
 * positions and much is left to the base classes, later they come from the round's games. Pairing
 * and writing are separate: DrawNextRound searches on held standings, CreateMatches then writes in
 * a transaction. So a caller opens the field, sets the round, draws, then creates the games, as
 * DrawAndStoreNextRound does.
 */
#include "drawfields/SwitzerField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/PreviousStageRows.h"
#include "drawfields/SwissRoundCheck.h"
#include "drawfields/SwissRoundCounts.h"
#include "drawfields/SwissRoundGames.h"
#include "drawfields/SwissRoundSearch.h"
#include "drawfields/SwissTakeOver.h"
#include "drawfields/SwissLateEntries.h"
#include "drawfields/StageEntrants.h"

#include "competitions/CompEntries.h"
#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/MatchesSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/NotBuilt.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/Random.h"
#include "stringids/swiss.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <tuple>

using namespace zor::draw;
using namespace zor::swiss;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace {

QString num(long v)
{
    return QString::number(v);
}

// Extra searches DrawNextRound makes after one that found no new round. With no registry value it
// is 2, so at most three searches in all.
int ReadRepeatCount()
{
    CRegistry reg;
    return int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SwitzerRepeatCount"), 2));
}

// "SubCompID = s", or every sub-competition of the competition.
QString OwnerFilter(CZorDoc* doc, long comp, long subComp)
{
    if (subComp)
        return QStringLiteral("SubCompID = %1").arg(subComp);
    CSubCompetitionsSet subs(doc, doc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
    QStringList ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids.append(QString::number(subs.m_ID));
    // An empty In () is not valid SQL, so a competition without sub-competitions gets a plain
    // comparison with 0 instead.
    return ids.isEmpty() ? QStringLiteral("SubCompID = 0") : QStringLiteral("SubCompID In (%1)").arg(ids.join(u','));
}

}  // namespace

CSwitzerField::CSwitzerField(CZorDoc* doc) : CKoField(doc)
{
    m_fieldKind = PLAY_MODE_SWISS;
}

QString CSwitzerField::GetSystemName()
{
    return zor::LoadString(IDS_SWISS_SYSTEM_NAME);
}

// --- Opening ------------------------------------------------------------------------------

bool CSwitzerField::Open(long comp, IDrawList* positionsList)
{
    m_compID = comp;
    // -1 selects the first sub-competition by ID and keeps the competition's own entrant count; a
    // positive ID would take the count from the sub-competition's row.
    return OpenSubCompetition(comp, -1, positionsList);
}

bool CSwitzerField::OpenSubCompetition(long comp, long subComp, IDrawList* positionsList)
{
    m_pPosList = positionsList;
    m_compID = comp;
    // Every road reads the competition: a bye scores its winning sets.
    int entrants = ReadCompetition();
    // A negative count is ReadCompetition's failure value; 0 entrants is accepted and gives an
    // empty field.
    if (entrants < 0 || !ReadKoSettings())
        return false;
    m_subCompID = subComp < 0 ? FirstSubCompetition() : subComp;
    m_groupOfStage = false;
    if (m_subCompID > 0) {
        CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(sub, IdCriteria(m_subCompID));
        if (!sub.IsEOF()) {
            // A filled group number marks one group of a stage in groups. LoadPositions then
            // restricts the entrants to this sub-competition, because places repeat from group to
            // group.
            m_groupOfStage = !sub.IsFieldNull(&sub.m_GroupNum);
            // The row's own entrant count applies only when the caller named the sub-competition;
            // one picked by default leaves the competition's count standing.
            if (!sub.IsFieldNull(&sub.m_ParticipCnt) && subComp > 0)
                entrants = sub.m_ParticipCnt;
        }
    }
    m_mainSubComp = m_subCompID;
    m_prevCompID = FindFeedingCompetition();
    // Reset first, so that reopening the field for a stage without a feeding competition does not
    // keep the flag of the one before. CreateMatches reads it to choose between a take-over and an
    // ordinary first round.
    m_prevTakesOverResults = false;
    if (m_prevCompID) {
        CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(prev, IdCriteria(m_prevCompID));
        m_prevTakesOverResults = !prev.IsEOF() && ValueOf(prev, prev.m_TakeOverResults) != 0;
    }
    if (m_pPosList && !SetupListColumns(m_pPosList, kPositionsList))
        return false;
    // The empty places must exist before loading: in round one LoadPositions only fills slots that
    // are already there.
    CreatePositions(entrants);
    LoadPositions();
    return true;
}

bool CSwitzerField::OpenForQualifiers(const QList<GroupData>& groups)
{
    return OpenForQualifiers(m_compID, groups);
}

// The base class opens the field first; the places are then built again in the Swiss size. The
// round goes back to 1 before LoadPositions, which would otherwise read a later round's games
// instead of the entrants' positions.
bool CSwitzerField::OpenForQualifiers(long comp, const QList<GroupData>& groups)
{
    if (!CKoField::OpenForQualifiers(comp, groups))
        return false;
    const int entrants = ReadCompetition();
    if (entrants < 0)
        return false;
    m_currentRound = 1;
    CreatePositions(entrants);
    LoadPositions();
    return true;
}

// Lowest ID of the competition's sub-competitions, or 0 when it has none; callers treat 0 as no
// sub-competition.
long CSwitzerField::FirstSubCompetition()
{
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID), QStringLiteral("ID"));
    return subs.IsEOF() ? 0 : subs.m_ID;
}

// --- Round counts ------------------------------------------------------------------------

int CSwitzerField::readRoundCount(long comp, long subComp, bool& unstored)
{
    // The count is sought in three steps: the sub-competition's own, the competition's if it has
    // at most one group, then DefaultRoundCount of the entrants. unstored stays true if no row is
    // found, and tells DetermineRoundCount whether the count still has to be written.
    int stored = 0, n = 0;
    unstored = true;
    if (subComp) {
        CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(sub, IdCriteria(subComp));
        if (!sub.IsEOF()) {
            // Only a null field counts as unstored. A stored 0 also leads to the default count,
            // but with unstored false, so it is not overwritten.
            unstored = sub.IsFieldNull(&sub.m_RoundCnt);
            stored = int(ValueOf(sub, sub.m_RoundCnt));
            n = int(ValueOf(sub, sub.m_ParticipCnt));
        }
    } else {
        CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(comp));
        if (!row.IsEOF()) {
            unstored = row.IsFieldNull(&row.m_RoundCnt);
            stored = int(ValueOf(row, row.m_RoundCnt));
            n = int(ValueOf(row, row.m_ParticipCnt));
        }
    }
    if (stored <= 0 && subComp) {
        // A stage without groups counts the competition's rounds.
        CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(comp));
        if (!row.IsEOF() && ValueOf(row, row.m_RoundCnt) > 0 && ValueOf(row, row.m_GroupCnt) <= 1)
            stored = int(row.m_RoundCnt);
    }
    if (stored > 0) {
        // A count found at the competition is stored too, even if the sub-competition's field is
        // null; nothing is then copied down to it.
        unstored = false;
        return stored;
    }
    return DefaultRoundCount(n);
}

int CSwitzerField::RoundCountOf(long comp, long subComp)
{
    // 0 stands for the field's own competition or sub-competition, so with a sub-competition open
    // a 0 does not mean the competition as a whole.
    comp = comp ? comp : m_compID;
    subComp = subComp ? subComp : m_subCompID;
    bool unstored = false;
    return readRoundCount(comp, subComp, unstored);
}

// Like RoundCountOf, but a count that was only computed is also written to the row it belongs to,
// so that it no longer shifts when the number of entrants changes.
int CSwitzerField::DetermineRoundCount(long comp, long subComp)
{
    comp = comp ? comp : m_compID;
    subComp = subComp ? subComp : m_subCompID;
    bool unstored = false;
    int count = readRoundCount(comp, subComp, unstored);
    // A stored 0 counts as no value but stays.
    if (count > 0 && unstored) {
        // Its own transaction, checked again inside it: another computer may
        // have stored a count meanwhile, which then stands.
        CDaoTransaction trans(m_pDoc->GetDatabase());
        count = readRoundCount(comp, subComp, unstored);
        if (count > 0 && unstored) {
            // Set only after an actual update; a row that is gone or cannot be edited leads to no
            // announcement, while the computed count is still returned.
            bool written = false;
            if (subComp) {
                CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
                OpenWhere(sub, IdCriteria(subComp));
                if (!sub.IsEOF() && EditRow(sub)) {
                    sub.SetValue(sub.m_RoundCnt, short(count));
                    sub.Update();
                    written = true;
                }
            } else {
                CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
                OpenWhere(row, IdCriteria(comp));
                if (!row.IsEOF() && EditRow(row)) {
                    row.SetValue(row.m_RoundCnt, short(count));
                    row.Update();
                    written = true;
                }
            }
            if (written)
                m_pDoc->AnnounceChange(hint::Competitions);
        }
        trans.Commit();
    }
    return count;
}

void CSwitzerField::SetRoundCount(int count, long comp, long subComp)
{
    comp = comp ? comp : m_compID;
    // Depends on m_currentRound as it is at the call: with round 5 current, a count of 4 gives
    // status 1, a count of 5 or more gives 2.
    const short status = count < m_currentRound ? 1 : 2;
    CDaoTransaction trans(m_pDoc->GetDatabase());
    CMatchesAdmin admin(m_pDoc);
    auto writeSub = [&](CSubCompetitionsSet& sub) {
        if (!EditRow(sub))
            return;
        sub.SetValue(sub.m_RoundCnt, short(count));
        // A null status stays null: changing the round count must not give a status to a
        // sub-competition that has none yet.
        const bool started = !sub.IsFieldNull(&sub.m_Status);
        if (started)
            sub.SetValue(sub.m_Status, status);
        sub.Update();
        if (started)
            admin.SetWtbStatus(comp, status);
    };
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    if (subComp) {
        OpenWhere(subs, IdCriteria(subComp));
        if (!subs.IsEOF())
            writeSub(subs);
    } else {
        CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(comp));
        if (!row.IsEOF() && EditRow(row)) {
            row.SetValue(row.m_RoundCnt, short(count));
            if (!row.IsFieldNull(&row.m_Status))
                row.SetValue(row.m_Status, status);
            row.Update();
        }
        // Without a named sub-competition the same count goes to the competition and to each of
        // its sub-competitions, since readRoundCount looks at the sub-competition first and would
        // otherwise still find the old number.
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
        for (; !subs.IsEOF(); subs.MoveNext())
            writeSub(subs);
    }
    trans.Commit();
}

int CSwitzerField::GetParticipantCount(long subComp)
{
    if (subComp) {
        CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(sub, IdCriteria(subComp));
        return sub.IsEOF() ? 0 : int(ValueOf(sub, sub.m_ParticipCnt));
    }
    CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(m_compID));
    return row.IsEOF() ? 0 : int(ValueOf(row, row.m_ParticipCnt));
}

// Smallest round count among the chosen sub-competitions, null counts passed over: 7, null and 5
// give 5. The 0 in lowest means nothing found yet and is also the result when no count is stored.
int CSwitzerField::GetLowestRoundCount(long comp, long subComp)
{
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, subComp ? IdCriteria(subComp) : QStringLiteral("CompID = %1").arg(comp ? comp : m_compID));
    int lowest = 0;
    for (; !subs.IsEOF(); subs.MoveNext())
        if (!subs.IsFieldNull(&subs.m_RoundCnt) && (lowest == 0 || subs.m_RoundCnt < lowest))
            lowest = subs.m_RoundCnt;
    return lowest;
}

// Highest round that has a game with both sides filled. Returns 0 if there are no games and 1 if
// there are games but none with two sides, so empty games prepared for later rounds do not count
// as drawn.
int CSwitzerField::DetermineCurrentRound(long comp, long subComp, bool advance)
{
    comp = comp ? comp : m_compID;
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    const QString filter = OwnerFilter(m_pDoc, comp, subComp);
    OpenWhere(games, filter + QStringLiteral(" And OnlyForClickTT = No"), QStringLiteral("Round Desc"));
    if (games.IsEOF())
        return 0;
    // The same recordset is opened again with a narrower filter, so it has to be closed first.
    games.Close();
    OpenWhere(games, filter + QStringLiteral(" And OnlyForClickTT = No And RefID1 Is Not Null And RefID2 Is Not Null"),
              QStringLiteral("Round Desc"));
    if (games.IsEOF())
        return 1;
    int round = games.m_Round;
    if (advance) {
        // Moves on by one round at most, and only for a single sub-competition whose round is
        // finished: with 7 rounds, a finished round 5 gives 6, a finished round 7 stays 7.
        // DrawAndStoreNextRound relies on this equality to see that nothing is to be drawn.
        const int count = RoundCountOf(comp, subComp);
        CMatchesAdmin admin(m_pDoc);
        if (round < count && subComp && admin.IsRoundFinished(short(round), subComp))
            ++round;
    }
    return round;
}

// Lowest round with a game that has neither result field filled. 0 means there are no games, -1
// that each game has a result, so callers must tell both apart from a round number.
int CSwitzerField::GetFirstOpenRound(long comp, long subComp)
{
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    const QString filter = OwnerFilter(m_pDoc, comp ? comp : m_compID, subComp);
    OpenWhere(games, filter + QStringLiteral(" And OnlyForClickTT = No"), QStringLiteral("Round"));
    if (games.IsEOF())
        return 0;
    for (; !games.IsEOF(); games.MoveNext())
        if (games.IsFieldNull(&games.m_ResultWon) && games.IsFieldNull(&games.m_ResultLost))
            return games.m_Round;
    return -1;
}

bool CSwitzerField::HasTakenOverResults(long comp, int round)
{
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    // The 0 makes OwnerFilter span all sub-competitions: one taken-over game in any group is
    // enough.
    OpenWhere(games, OwnerFilter(m_pDoc, comp ? comp : m_compID, 0) +
                         QStringLiteral(" And Round = %1 And ResultTakenOver <> 0").arg(round));
    return !games.IsEOF();
}

// Ends the stage one round early when no further round can be paired: the count is lowered to the
// last round, later games are deleted and the statuses refreshed, all within one transaction.
// Returns the round that is now the last.
int CSwitzerField::StopAfterPreviousRound(int code, long subComp)
{
    const int last = m_currentRound - 1;
    {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        // Must run before m_currentRound is lowered. With round 5 current, last is 4 and 4 < 5
        // gives status 1; after the next line the comparison would be 4 < 4 and give status 2.
        SetRoundCount(last, m_compID, subComp);
        m_currentRound = last;
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, subComp ? IdCriteria(subComp) : QStringLiteral("CompID = %1").arg(m_compID));
        // The IDs are collected and the recordset closed before games are deleted and statuses
        // changed, so no open cursor stands on rows being worked on.
        QList<long> ids;
        for (; !subs.IsEOF(); subs.MoveNext())
            ids.append(subs.m_ID);
        subs.Close();
        for (long s : std::as_const(ids))
            m_games.DeleteMatches(kFilterGames, QStringLiteral("Round > %1").arg(last), s);
        for (long s : std::as_const(ids))
            m_games.RefreshStatusAfterMatches(s, PLAY_MODE_SWISS, 0);
        CDaoTransaction::Announce(m_pDoc->GetDatabase(), ::hint::CompParticipants | ::hint::SwissDrawStopped);
        trans.Commit();
    }
    // Shown only after the transaction's block has ended, so that a user who leaves the message
    // open does not keep the file locked. Other codes end the stage without this message.
    if (code == kSwissNoNewRound)
        AfxMessageBox(zor::FormatString(IDS_SWISS_STOP_AFTER, last), MB_OK | MB_ICONINFORMATION);
    return last;
}

// Number of the first game with neither side filled, counted from the low end or, if descending,
// from the high end. With no such game it is one above the highest number, so a round without
// games gives 1. A bye game has one side and is not free.
int CSwitzerField::GetFirstFreeMatchNum(long subComp, int round, bool descending)
{
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(games,
              QStringLiteral("SubCompID = %1 And Round = %2 And OnlyForClickTT = No").arg(num(subComp), num(round)),
              descending ? QStringLiteral("MatchNum Desc") : QStringLiteral("MatchNum"));
    int last = 0;
    for (; !games.IsEOF(); games.MoveNext()) {
        if (games.IsFieldNull(&games.m_RefID1) && games.IsFieldNull(&games.m_RefID2))
            return games.m_MatchNum;
        last = std::max(last, int(games.m_MatchNum));
    }
    return last + 1;
}

// --- Positions -------------------------------------------------------------------------------

void CSwitzerField::CreatePositions(int count)
{
    // Rounded up to an even number because two places make a game: 7 entrants get 8 places, 8 get
    // 8. A negative count gives none.
    const int size = (std::max(count, 0) + 1) / 2 * 2;
    if (m_pPosList)
        m_pPosList->RemoveAllItems();
    m_positions.clear();
    for (int i = 0; i < size; ++i) {
        FieldElem e;
        e.position = i + 1;
        m_positions.append(e);
    }
    if (m_pPosList) {
        // -1 if the columns are not set up or have no position column; the rows are then added
        // without a number.
        const int posColumn = m_pColumns ? m_pColumns->GetColumnIndex(COL_POSITION, kPositionsList) : -1;
        for (int i = 0; i < size; ++i) {
            const int row = m_pPosList->InsertItem(i, QString());
            if (posColumn >= 0)
                m_pPosList->SetItemText(row, posColumn, QString::number(i + 1));
            m_pPosList->SetItemID(row, 0);
        }
    }
}

void CSwitzerField::LoadPositions()
{
    // Later rounds rebuild the whole list from the games; round one only fills the places
    // CreatePositions made.
    if (m_currentRound > 1) {
        LoadRoundPositions();
    } else {
        CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
        QString filter = QStringLiteral("CompID = %1 And Position Is Not Null").arg(m_compID);
        // A group numbers its places from 1.
        if (m_groupOfStage)
            filter += QStringLiteral(" And SubCompID = %1").arg(m_subCompID);
        OpenWhere(rows, filter);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            const int p = rows.m_Position;
            // Stored positions outside the field are skipped, as can happen when the entrant count
            // has shrunk since they were saved.
            if (p >= 1 && p <= GetPosCount())
                m_positions[p - 1].participant = rows.m_ID;
        }
        FillPreviousStageData(m_positions);
    }
    if (m_pPosList)
        FillQualifierList(m_pPosList, 0);
}

void CSwitzerField::LoadRoundPositions()
{
    CMatchesSet games(m_pDoc, m_pDoc->GetDatabase());
    const QString owner = OwnerFilter(m_pDoc, m_compID, m_subCompID);
    OpenWhere(games, owner + QStringLiteral(" And Round = %1 And OnlyForClickTT = No").arg(m_currentRound),
              QStringLiteral("MatchNum"));
    // The number of places now follows from the games, two for each, and no longer from the
    // entrant count. Reading in MatchNum order puts the sides of a game at neighbouring indices. A
    // game with only entrant 12 gives 12 and kJoker; one with no entrants gives two kEmpty places.
    m_positions.clear();
    for (; !games.IsEOF(); games.MoveNext()) {
        const long a = ValueOf(games, games.m_RefID1);
        const long b = ValueOf(games, games.m_RefID2);
        // One side only: the bye game.
        for (long p : {a ? a : (b ? kJoker : kEmpty), b ? b : (a ? kJoker : kEmpty)}) {
            FieldElem e;
            e.position = m_positions.size() + 1;
            e.participant = p;
            m_positions.append(e);
        }
    }
}

void CSwitzerField::SavePositions()
{
    // From round two on the places belong to the round's games, so the entrants' stored positions
    // are left alone and only the pairings are checked for repeats.
    if (m_currentRound > 1)
        m_roundGames.CheckRepeatedPairings(true);
    else
        SavePositionsChecked();
}

bool CSwitzerField::WriteSubCompetitions()
{
    // The single-elimination stage's row (its name, entrants and winners, a
    // group draw before dropped, the competition's status emptied); the
    // stage's round count goes with it.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (!CKoField::WriteSubCompetitions())
        return false;
    // Set after the base class has written its row, so that the field follows the main
    // sub-competition as it stands then.
    m_subCompID = m_mainSubComp;
    // Without a positive count nothing is written, and the readers fall back to the competition's
    // count or the default.
    if (m_roundCnt > 0) {
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, IdCriteria(m_mainSubComp));
        if (!subs.IsEOF() && EditRow(subs)) {
            subs.SetValue(subs.m_RoundCnt, short(m_roundCnt));
            subs.Update();
        }
    }
    trans.Commit();
    return true;
}

void CSwitzerField::FillEmptyWithJokers()
{
    // Only kEmpty places become byes; entrants and places reserved with an area code stay as they
    // are.
    for (FieldElem& p : m_positions)
        if (p.participant == kEmpty)
            p.participant = kJoker;
}

int CSwitzerField::SwissRoundDrawn(long)
{
    return m_currentRound;
}

// Round whose results the standings include. In a stage of 7 rounds, round 4 gives 3 and round 7
// gives 7; round 1 gives 0, even if it is the only one.
int CSwitzerField::SwissRoundPlayed(long subComp)
{
    // In the last round the seeding column shows the rank (drawn == played).
    return m_currentRound > 1 && m_currentRound >= ReadRoundCount(subComp) ? m_currentRound : m_currentRound - 1;
}

// Finds the count in the same order as readRoundCount but reports nothing about where it came
// from, and never writes. For the default, the sub-competition's entrants go before the
// competition's.
int CSwitzerField::ReadRoundCount(long subComp)
{
    subComp = subComp ? subComp : m_subCompID;
    int n = 0;
    if (subComp) {
        CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(sub, IdCriteria(subComp));
        if (!sub.IsEOF()) {
            if (ValueOf(sub, sub.m_RoundCnt) > 0)
                return int(sub.m_RoundCnt);
            n = int(ValueOf(sub, sub.m_ParticipCnt));
        }
    }
    CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(m_compID));
    if (row.IsEOF())
        return DefaultRoundCount(n);
    if (ValueOf(row, row.m_RoundCnt) > 0 && ValueOf(row, row.m_GroupCnt) <= 1)
        return int(row.m_RoundCnt);
    return DefaultRoundCount(n ? n : int(ValueOf(row, row.m_ParticipCnt)));
}

void CSwitzerField::ResetParticipants(bool marks)
{
    // Entrants' positions belong to the first round's draw; resetting a later round must not wipe
    // them.
    if (m_currentRound <= 1)
        CCompField::ResetParticipants(marks);
}

void CSwitzerField::DeleteDraw(bool keepScheduled, const QString& filter)
{
    // A later round resets only its own games and leaves the first round's draw in place.
    if (m_currentRound <= 1) {
        CCompField::DeleteDraw(keepScheduled, filter);
        return;
    }
    CDaoTransaction trans(m_pDoc->GetDatabase());
    QString where = QStringLiteral("CompID = %1").arg(m_compID);
    if (!filter.isEmpty())
        where += QStringLiteral(" And (%1)").arg(filter);
    m_roundGames.ResetRound(where);
    trans.Commit();
}

// --- Games of the current round ----------------------------------------------------------------

bool CSwitzerField::CreateMatches()
{
    // Only the first round can come from the previous stage's games; the take-over then replaces
    // the ordinary writing of the round.
    if (m_currentRound <= 1 && m_prevCompID && m_prevTakesOverResults)
        return CSwissTakeOver(*this).Run(m_prevCompID, m_compID) != 0;
    long subComp = m_subCompID ? m_subCompID : FirstSubCompetition();
    if (!subComp)
        return false;
    return CreateRoundMatches(subComp);
}

bool CSwitzerField::CreateRoundMatches(long subComp)
{
    // Late entrants go first, because the positions still carry the IDs from the look-ahead and
    // WriteRound needs the real ones. If either step fails, the return without Commit takes back
    // the rows already entered.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (!enterLateEntrants(subComp) || !m_roundGames.WriteRound(subComp))
        return false;
    trans.Commit();
    return true;
}

// --- The first round's separated draw --------------------------------------------------------

bool CSwitzerField::DrawWithSeparation(int compType)
{
    if (m_currentRound <= 1)
        return CCompField::DrawWithSeparation(compType);
    const long subComp = m_subCompID ? m_subCompID : FirstSubCompetition();
    if (!subComp)
        return false;
    // Only a drawn round is a success here; the code saying why there is none, such as
    // kSwissNoNewRound, is lost. DrawAndStoreNextRound calls DrawNextRound itself because it needs
    // that code.
    return DrawNextRound(compType, subComp) == kSwissDrawn;
}

bool CSwitzerField::PrepareDrawArea(int seeding, int byes, int& free, int first, int end)
{
    // The whole field: an odd entrant count leaves the last position for the bye.
    if (seeding && byes > 0) {
        end = RangeEnd(end, GetPosCount());
        // Searches from the back, so 7 entrants on 8 places leave place 8 for the bye. One place
        // is enough, since CreatePositions adds at most one; free is lowered with it so the
        // caller's count of empty places stays right.
        for (int i = end - 1; i >= first && byes > 0; --i)
            if (m_positions[i].participant == kEmpty) {
                m_positions[i].participant = kJoker;
                --byes;
                --free;
                break;
            }
    }
    return true;
}

// Reserves places for count members of one club, district or region by writing the area's code and
// name into empty positions. Entrants of the area already placed count towards it: with count 4
// and one member placed, three are reserved. Returns false if places run out; those reserved so
// far stay marked.
bool CSwitzerField::ReserveArea(long code, long count, const QString& name, int& free, int first, int end)
{
    end = RangeEnd(end, GetPosCount());
    auto textOf = [&](const FieldElem& p) {
        return code == kClubArea ? p.club : code == kDistrictArea ? p.district : p.region;
    };
    // Matches a placed entrant of the area as well as a place already reserved for it, so two
    // reservations of one area are also kept out of the same game.
    auto member = [&](const FieldElem& p) {
        return (p.participant > 0 || p.participant == code) && textOf(p).compare(name, Qt::CaseInsensitive) == 0;
    };
    long need = count;
    for (int i = first; i < end; ++i)
        if (m_positions[i].participant > 0 && member(m_positions[i]))
            --need;
    // Game partners of the area's members first stay free of it; when
    // every game holds one already, any empty position is taken.
    for (int pass = 0; pass < 2 && need > 0; ++pass) {
        // The candidates are collected anew for each place, because each reservation changes which
        // partners are taken.
        for (;;) {
            if (need <= 0)
                break;
            // Places whose partner is taken by another area come first, so
            // that no game is left with two empty places for the last area.
            QList<int> candidates, halfTaken;
            for (int i = first; i < end; ++i) {
                if (m_positions[i].participant != kEmpty)
                    continue;
                // Flips the lowest bit to get the other side of the game: 6 gives 7, 7 gives 6.
                // This holds only while games start at even indices.
                const int partner = i ^ 1;
                const bool inField = partner < GetPosCount();
                if (pass == 0 && inField && member(m_positions[partner]))
                    continue;
                candidates.append(i);
                if (inField && m_positions[partner].participant != kEmpty)
                    halfTaken.append(i);
            }
            if (pass == 0 && !halfTaken.isEmpty())
                candidates = halfTaken;
            if (candidates.isEmpty())
                break;
            // Scales the random number to an index below the list's size. The product is formed in
            // 64 bits so that it cannot overflow before the division.
            const int pick = candidates[int((long long)zor::Rand() * candidates.size() / (zor::kRandMax + 1))];
            FieldElem& p = m_positions[pick];
            p.participant = code;
            (code == kClubArea ? p.club : code == kDistrictArea ? p.district : p.region) = name;
            --free;
            --need;
        }
    }
    return need <= 0;
}

// --- Later rounds ---------------------------------------------------------------------------------

int CSwitzerField::RunCheckDialog(CSwissRoundCheck& check)
{
    // The dialog works on the caller's check object through this pointer, so the accepted pairings
    // are found there once it closes.
    SwissRoundCheckRequest request;
    request.check = &check;
    const int result = zor::AskDialog(request);
    if (result == zor::kDialogUnavailable) {
        zor::ServiceNotBuilt(zor::LoadString(IDS_SWISS_CHECK_DIALOG));
        return kSwissDrawFailed;
    }
    // Only an accepted draw counts; otherwise the dialog's end code.
    return result == kSwissDrawn && check.HasPairings() ? kSwissDrawn : check.EndCode();
}

int CSwitzerField::DrawNextRound(int compType, long subComp)
{
    // 0 (the draw view's whole stage): the stage's one sub-competition, so
    // the standings are those of the rounds before this one.
    m_subCompID = subComp ? subComp : FirstSubCompetition();
    // Late entries of an earlier draw carry IDs that were taken back with it, so they must not
    // reach this one.
    m_lateEntries.clear();
    const int rules = m_pDoc->SwitzerRulesAsStored();
    const bool withCheck = (rules & kSwissRuleWithCheck) != 0;
    // Covers every way out, including the check dialog's return, so that held standings and
    // entrants never outlive the draw they were read for.
    const auto release = qScopeGuard([this] {
        m_heldStandings.reset();
        Draw().ReleaseEntrants();
    });
    CSwissRoundCheck check(this, compType);
    {
        // The standings and the rows of entrants who came after the stage
        // began (ranked below those with games) are written here only to be
        // read as the pairing needs them, then taken back: the search and the
        // check dialog work on what is held, with the file free for others.
        CDaoTransaction lookAhead(m_pDoc->GetDatabase());
        // The order matters: results are summed and late entrants entered before the standings are
        // read, and all of it happens while the look-ahead is open. The block ends without Commit,
        // so only what was read into memory remains.
        CMatchesAdmin(m_pDoc).CalcSumOfResults(m_subCompID, PLAY_MODE_SWISS, m_currentRound);
        m_lateEntries = CSwissLateEntries(m_pDoc).Enter(GetCompetition(), m_subCompID);
        m_heldStandings = CSwissRoundSearch::ReadStandings(m_pDoc, GetCompetition(), m_subCompID);
        Draw().HoldEntrants(compType);
        if (withCheck)
            check.Load();
    }
    if (withCheck)
        return RunCheckDialog(check);
    CSwissRoundSearch search(*this);
    // Ranking, if the rules ask for it, gets only the first try; repeats go by score groups. Only
    // kSwissNoNewRound is tried again, any other code is returned at once.
    int result = (rules & kSwissRuleByRanking) ? search.DrawByRanking() : search.DrawByScoreGroups(compType);
    const int retries = ReadRepeatCount();
    for (int i = 0; i < retries && result == kSwissNoNewRound; ++i)
        result = search.DrawByScoreGroups(compType);
    return result;
}

bool CSwitzerField::FillQualifierList(IDrawList* list, long subComp)
{
    const bool filled = CKoField::FillQualifierList(list, subComp);
    if (!list || m_lateEntries.isEmpty())
        return filled;
    CCompEntries names(m_pDoc);
    // Their rows are written with the round's games: the file has no name for them yet.
    for (const LateEntry& e : std::as_const(m_lateEntries))
        for (int i = 0; i < GetPosCount() && i < list->GetItemCount(); ++i)
            if (m_positions[i].participant == e.id)
                list->SetItemText(i, 0, names.GetPlayerName(e.first, e.second, CCompEntries::NAME_WITH_CLUB));
    return filled;
}

// Writes the late entrants for good and moves the drawn positions to their new rows. The IDs used
// in the search were taken back with the look-ahead, so a row may now have another ID: if an
// entrant was 118 then and is 121 now, each position with 118 becomes 121.
bool CSwitzerField::enterLateEntrants(long subComp)
{
    if (m_lateEntries.isEmpty() || m_currentRound < 2)
        return true;
    const QList<LateEntry> now = CSwissLateEntries(m_pDoc).Enter(GetCompetition(), subComp);
    // The key made from the two entry numbers identifies an entrant in both lists, whatever ID its
    // row was given.
    QHash<quint64, long> rowOf;
    for (const LateEntry& e : now)
        rowOf.insert(CStageEntrants::Key(e.first, e.second), e.id);
    // A different number means the late entrants changed after the pairing, so the drawn round no
    // longer fits. False makes CreateRoundMatches leave without writing.
    if (now.size() != m_lateEntries.size())
        return false;
    QHash<long, long> renumbered;
    for (const LateEntry& e : std::as_const(m_lateEntries)) {
        const auto row = rowOf.constFind(CStageEntrants::Key(e.first, e.second));
        if (row == rowOf.constEnd())
            return false;
        renumbered.insert(e.id, *row);
    }
    // Each position is looked up once in the finished table, so a new ID that equals another
    // entrant's old one is not replaced a second time.
    for (FieldElem& p : m_positions)
        if (const auto to = renumbered.constFind(p.participant); to != renumbered.constEnd())
            p.participant = *to;
    m_lateEntries = now;
    return true;
}

// Draws and writes the next round of one sub-competition without a draw view. The return code
// tells a drawn round from a failure, from nothing to draw yet and from a stage that has ended.
int CSwitzerField::DrawAndStoreNextRound(CZorDoc* doc, long subComp)
{
    CSubCompetitionsSet sub(doc, doc->GetDatabase());
    OpenWhere(sub, IdCriteria(subComp));
    if (sub.IsEOF())
        return kSwissDrawFailed;
    const long comp = sub.m_CompID;
    sub.Close();
    CCompetitionsSet row(doc, doc->GetDatabase());
    OpenWhere(row, IdCriteria(comp));
    if (row.IsEOF())
        return kSwissDrawFailed;
    const int compType = int(ValueOf(row, row.m_CompType));
    row.Close();

    CSwitzerField field(doc);
    if (!field.OpenSubCompetition(comp, subComp, nullptr))
        return kSwissDrawFailed;
    const int played = field.DetermineCurrentRound(comp, subComp, false);
    const int next = field.DetermineCurrentRound(comp, subComp, true);
    if (played < 1)
        return kSwissDrawFailed;  // no first round
    // Equal values mean that the last drawn round is not finished or was already the final one.
    if (next <= played)
        return kSwissNothingToDraw;
    // Must be set before drawing: with round 1 still current, CreateMatches could go to the
    // take-over and the standings would be summed for the wrong round.
    field.SetCurrentRound(next);
    const int code = field.DrawNextRound(compType, subComp);
    if (code == kSwissDrawn) {
        // Opened only after the pairing, so the search does not hold the file. The check for an
        // empty round sits inside it, so that check and writing belong together.
        CDaoTransaction trans(doc->GetDatabase());
        // Another computer may have drawn the round while this one paired it: its round stays.
        if (!CMatchesAdmin(doc).IsRoundEmpty(short(next), subComp))
            return kSwissDrawn;
        if (!field.CreateMatches())
            return kSwissDrawFailed;
        CDaoTransaction::Announce(doc->GetDatabase(), ::hint::CompParticipants);
        trans.Commit();
    } else if (code == kSwissNoNewRound || code == kSwissStageEnded) {
        field.StopAfterPreviousRound(code, subComp);  // announced on its own commit
    }
    return code;
}

// --- Filling from the previous stage ------------------------------------------------------------

bool CSwitzerField::FillFromPreviousStage()
{
    // Rank 0 takes entrants of every rank.
    return FillFromPreviousStage(m_prevCompID, true, 0);
}

bool CSwitzerField::FillFromPreviousStage(long prevComp, bool winners, int rank)
{
    CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(prev, IdCriteria(prevComp));
    if (prev.IsEOF() || ValueOf(prev, prev.m_TakeOverResults) == 0)
        return false;
    const int type = int(ValueOf(prev, prev.m_CompType));
    prev.Close();
    QList<PrevRankRow> list = ReadPreviousRanks(m_pDoc, m_compID, prevComp, type, winners);
    // Singles keep the club their position already has.
    if (type == COMP_TYPE_SINGLES)
        for (PrevRankRow& e : list)
            e.club.clear();
    // The stable sort keeps entrants of equal relative rank in the order in which they were read.
    if (!winners)
        std::stable_sort(list.begin(), list.end(),
                         [](const PrevRankRow& a, const PrevRankRow& b) { return a.relRank < b.relRank; });
    long highest = 0;
    for (const PrevRankRow& e : std::as_const(list))
        highest = std::max(highest, e.group);
    int i = 0;
    // Groups are placed one after another, starting with 1; rows with a lower group number get no
    // place.
    for (long g = 1; g <= highest; ++g)
        for (const PrevRankRow& e : std::as_const(list)) {
            if (e.group != g)
                continue;
            if ((rank == 0 || e.relRank == rank) && i < GetPosCount()) {
                SetPosition(i, e.id, e.rank, e.group);
                if (!e.club.isEmpty())
                    m_positions[i].club = e.club;
            }
            // Counts on for entrants the rank filter leaves out too, so each keeps the same place
            // whatever rank is asked for. With two groups of three in rank order, rank 2 fills
            // only indices 1 and 4, and calls for other ranks fill the gaps.
            ++i;
        }
    return true;
}
