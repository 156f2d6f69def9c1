/*
 * Runs a Swiss stage that is split into groups, where a group is a sub-competition row with a
 * GroupNum. The positions of all groups lie in one list, and a single inner CSwitzerField is
 * reopened by PrepareGroup for whichever group is being worked on. The current round picks the
 * road and has to be set first: round 1 leans on CGroupField, later rounds are paired group by
 * group in the inner field. Round counts and the current round are read per group and combined for
 * the competition. CSwitzerFieldProxy at the end lets callers use a grouped or an ungrouped field
 * alike.
 */
#include "drawfields/SwitzerGrpField.h"
#include "drawfields/SwissTakeOver.h"
#include "drawfields/FieldRows.h"
#include "drawfields/GroupGames.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "matchadmin/MatchesAdmin.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/swiss.h"
#include "stringids/swiss3.h"
#include "stringids/swissgroups.h"

#include <algorithm>

using namespace zor::draw;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

CSwitzerGrpField::CSwitzerGrpField(CZorDoc* doc) : CGroupField(doc)
{
    m_fieldKind = PLAY_MODE_SWISS;
}

CSwitzerGrpField::~CSwitzerGrpField() = default;

// --- Groups ---------------------------------------------------------------------------------

QList<long> CSwitzerGrpField::GroupSubCompetitions()
{
    // Index g - 1 belongs to group g even when a row is missing, because a missing group adds a 0.
    QList<long> ids;
    for (int g = 1; g <= GetGroupCount(); ++g)
        ids.append(GetGroupSubCompID(g));
    return ids;
}

// Tells a competition whose groups are already stored from one that still has to be divided; Open
// chooses its road by it.
bool CSwitzerGrpField::HasStoredGroups(long comp)
{
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1 And GroupNum Is Not Null").arg(comp));
    return !subs.IsEOF();
}

// Without stored groups the base class makes the division. Otherwise the groups are rebuilt from
// their rows and the places are read through the inner field. False when the competition cannot be
// read or no division comes out.
bool CSwitzerGrpField::Open(long comp, IDrawList* positionsList)
{
    if (!HasStoredGroups(comp)) {
        // A first draw: the group field divides the entrants (stored group
        // count, else the Swiss proposal) and lays out the empty places.
        m_compID = comp;
        const int n = ReadCompetition();
        if (n < 0 || !CGroupField::Open(comp, positionsList))
            return false;
        // No group means no places to draw into, so the user is told the number of entrants and
        // the opening fails.
        if (GetGroupCount() == 0) {
            AfxMessageBox(zor::FormatString(IDS_SWISS_GROUPS_NO_DIVISION, n), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        {
            CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
            OpenWhere(prev, QStringLiteral("NextCompID = %1").arg(comp));
            // The previous stage is the row whose NextCompID names this one. CreateMatches reads
            // this flag to decide whether the first rounds come from the group results.
            m_prevTakesOverResults = !prev.IsEOF() && ValueOf(prev, prev.m_TakeOverResults) != 0;
        }
        return true;
    }
    m_pPosList = positionsList;
    m_compID = comp;
    if (ReadCompetition() < 0)
        return false;
    {
        CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(prev, QStringLiteral("NextCompID = %1").arg(comp));
        // 0 stands for no previous stage; ProposeSwissGroupCount's answer depends on it.
        m_prevCompID = prev.IsEOF() ? 0 : prev.m_ID;
        m_prevTakesOverResults = !prev.IsEOF() && ValueOf(prev, prev.m_TakeOverResults) != 0;
    }
    m_groups.clear();
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    // The order by GroupNum matters: the entries of m_groups carry no number, and index g - 1 is
    // taken as group g everywhere below.
    OpenWhere(subs, QStringLiteral("CompID = %1 And GroupNum Is Not Null").arg(comp), QStringLiteral("GroupNum"));
    for (; !subs.IsEOF(); subs.MoveNext()) {
        GroupData g;
        g.size = int(ValueOf(subs, subs.m_ParticipCnt));
        g.count = 1;
        g.winners = int(ValueOf(subs, subs.m_WinnerCnt));
        // Kept as stored: a later round's save writes them back.
        QList<int> losers;
        subs.GetLooserCnts(losers);
        for (int l = 0; l < CGroupDivision::kMaxLoserCompetitions && l < losers.size(); ++l)
            g.losers[l] = losers.at(l);
        m_groups.append(g);
    }
    subs.Close();
    // The layout has to exist before LoadPositions, which asks it for the range of each group.
    m_positions = CGroupPositions::Layout(m_groups, true);
    LoadPositions();
    return true;
}

// Replaces the laid-out places of each group by what the inner field loads. A group without a row
// keeps its empty places.
void CSwitzerGrpField::LoadPositions()
{
    for (int g = 1; g <= GetGroupCount(); ++g) {
        const long s = GetGroupSubCompID(g);
        if (!s)
            continue;
        CSwitzerField* inner = PrepareGroup(s);
        QList<FieldElem> positions = inner->Positions();
        int first = 0, end = 0;
        GetGroupRange(g, first, end);
        // Fills up to the length of the group's range, numbering on within the group: 6 loaded
        // places in a range of 8 get empty places 7 and 8.
        while (positions.size() < end - first) {
            FieldElem e;
            e.position = positions.size() + 1;
            positions.append(e);
        }
        SetGroupPositions(g, positions);
    }
}

// 0 when the row does not exist; real groups count from 1.
int CSwitzerGrpField::GetGroupNum(long subComp)
{
    CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(sub, IdCriteria(subComp));
    return sub.IsEOF() ? 0 : int(ValueOf(sub, sub.m_GroupNum));
}

// 0 when the group has no row; the loops over the groups skip it then.
long CSwitzerGrpField::GetGroupSubCompID(int group)
{
    CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(sub,
              QStringLiteral("CompID = %1 And GroupNum = %2").arg(QString::number(m_compID), QString::number(group)));
    return sub.IsEOF() ? 0 : sub.m_ID;
}

// With subComp 0 the answer is the competition's group size, worked out from its entrants and
// group count.
int CSwitzerGrpField::GetGroupParticipantCount(long subComp)
{
    if (subComp) {
        CSubCompetitionsSet sub(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(sub, IdCriteria(subComp));
        return sub.IsEOF() ? 0 : int(ValueOf(sub, sub.m_ParticipCnt));
    }
    return competitionGroupSize(m_compID);
}

int CSwitzerGrpField::competitionGroupSize(long comp)
{
    CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(comp));
    if (row.IsEOF())
        return 0;
    const int n = int(ValueOf(row, row.m_ParticipCnt));
    int groups = int(ValueOf(row, row.m_GroupCnt));
    // Without a stored group count the proposal is used. If that is 0 as well, the whole field
    // counts as one group; otherwise the division drops the remainder, so 50 entrants in 4 groups
    // give 12.
    if (groups <= 0)
        groups = ProposeSwissGroupCount(n, m_prevCompID != 0);
    return groups > 0 ? n / groups : n;
}

// One inner field serves all groups and stays owned by this class. The next call reopens the same
// object for another group, so its positions have to be copied out before that. The round is set
// first so that the opening already works with it.
CSwitzerField* CSwitzerGrpField::PrepareGroup(long subComp)
{
    if (!m_inner)
        m_inner = std::make_unique<CSwitzerField>(m_pDoc);
    m_inner->SetCurrentRound(m_currentRound);
    m_inner->OpenSubCompetition(m_compID, subComp, nullptr);
    return m_inner.get();
}

// --- Rounds ---------------------------------------------------------------------------------

int CSwitzerGrpField::largestGroupRoundCount(long comp, int& stored)
{
    // Hands back two numbers: the competition's own round count through stored, and the largest
    // count among its sub-competitions as the result. Either is 0 when no row is found.
    CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(comp));
    stored = row.IsEOF() ? 0 : int(ValueOf(row, row.m_RoundCnt));
    row.Close();
    int largest = 0;
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(comp));
    for (; !subs.IsEOF(); subs.MoveNext())
        largest = std::max(largest, int(ValueOf(subs, subs.m_RoundCnt)));
    return largest;
}

// Looks in a fixed order: the largest count of the groups, then the competition's own, then the
// default for its group size. No row is written, but m_roundCount keeps the result, and
// StopAfterPreviousRound returns it when called without a sub-competition.
int CSwitzerGrpField::RoundCountOf(long comp, long subComp)
{
    comp = comp ? comp : m_compID;
    if (!m_inner)
        m_inner = std::make_unique<CSwitzerField>(m_pDoc);
    m_inner->SetCompetitionOnly(comp);
    if (subComp) {
        m_roundCount = m_inner->RoundCountOf(comp, subComp);
        return m_roundCount;
    }
    // The competition follows its largest group.
    int stored = 0;
    int count = largestGroupRoundCount(comp, stored);
    if (!count)
        count = stored;
    if (!count)
        count = zor::swiss::DefaultRoundCount(competitionGroupSize(comp));
    m_roundCount = count;
    return count;
}

// For one group the inner field decides. For the competition, stored 5 with a largest group of 7
// writes 7, while stored 5 with no count in the groups is left alone.
int CSwitzerGrpField::DetermineRoundCount(long comp, long subComp)
{
    comp = comp ? comp : m_compID;
    if (!m_inner)
        m_inner = std::make_unique<CSwitzerField>(m_pDoc);
    m_inner->SetCompetitionOnly(comp);
    if (subComp) {
        m_roundCount = m_inner->DetermineRoundCount(comp, subComp);
        return m_roundCount;
    }
    // The competition follows its largest group; without any count the
    // default of its group size is stored. Written only when it differs, in
    // its own transaction, checked again inside it.
    auto wanted = [&](int& stored) {
        const int largest = largestGroupRoundCount(comp, stored);
        return largest ? largest : stored > 0 ? stored : zor::swiss::DefaultRoundCount(competitionGroupSize(comp));
    };
    int stored = 0;
    // Tested first without a transaction, so a count that already agrees opens none. The lambda
    // also refreshes stored through its reference.
    if (const int value = wanted(stored); value > 0 && value != stored) {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        // Read anew, because the rows may have changed between the first test and the start of the
        // transaction.
        const int now = wanted(stored);
        if (now > 0 && now != stored) {
            CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
            OpenWhere(row, IdCriteria(comp));
            if (!row.IsEOF() && zor::matchadmin::EditRow(row)) {
                row.SetValue(row.m_RoundCnt, short(now));
                row.Update();
                m_pDoc->AnnounceChange(hint::Competitions);
            }
        }
        trans.Commit();
    }
    // Reads the rows again, so the result matches what is stored even when the row could not be
    // edited.
    return RoundCountOf(comp, 0);
}

void CSwitzerGrpField::SetRoundCount(int count, long comp, long subComp)
{
    if (!m_inner)
        m_inner = std::make_unique<CSwitzerField>(m_pDoc);
    m_inner->SetCompetitionOnly(comp ? comp : m_compID);
    // The inner field derives the stage's status from the current round when it stores the count,
    // so the round has to be set before.
    m_inner->SetCurrentRound(m_currentRound);
    m_inner->SetRoundCount(count, comp ? comp : m_compID, subComp);
    m_roundCount = count;
}

// Besides the result, this sets m_compID and, when the groups have games, m_sameRound. The
// competition's round is the highest of its groups, and it moves on only when the groups stand in
// the same round and each of them is ready.
int CSwitzerGrpField::DetermineCurrentRound(long comp, long subComp, bool advance)
{
    comp = comp ? comp : m_compID;
    m_compID = comp;
    if (!m_inner)
        m_inner = std::make_unique<CSwitzerField>(m_pDoc);
    m_inner->SetCompetitionOnly(comp);
    if (subComp) {
        m_roundCount = m_inner->RoundCountOf(comp, subComp);
        return m_inner->DetermineCurrentRound(comp, subComp, advance);
    }
    CMatchesAdmin admin(m_pDoc);
    int lowest = 999, highest = 0;
    bool advanceAll = true;
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1 And GroupNum Is Not Null").arg(comp), QStringLiteral("GroupNum"));
    QList<long> ids;
    for (; !subs.IsEOF(); subs.MoveNext())
        ids.append(subs.m_ID);
    subs.Close();
    for (long s : std::as_const(ids)) {
        const int k = m_inner->RoundCountOf(comp, s);
        // Asked without advance, so that no group moves on alone; the step is decided below for
        // all of them together.
        const int r = m_inner->DetermineCurrentRound(comp, s, false);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        // A group is ready when its round is finished and lies below its own round count. One
        // group that is not ready holds the others back.
        if (!(r < k && admin.IsRoundFinished(short(r), s)))
            advanceAll = false;
    }
    // No group has a game yet, or there are no groups.
    if (highest == 0)
        return 0;
    m_sameRound = highest == lowest;
    // Two groups that have finished round 3 of 5 give 4. Groups in rounds 3 and 2 give 3 and clear
    // m_sameRound.
    return m_sameRound && advance && advanceAll ? highest + 1 : highest;
}

int CSwitzerGrpField::StopAfterPreviousRound(int code, long subComp)
{
    // Stopping works on one group; without one nothing is changed and the last known round count
    // comes back.
    if (!subComp)
        return m_roundCount;
    CSwitzerField* inner = PrepareGroup(subComp);
    inner->SetCurrentRound(m_currentRound);
    return inner->StopAfterPreviousRound(code, subComp);
}

// Draws into memory: the new positions land in m_positions, and CreateMatches writes the games
// later. Groups drawn before one that fails keep their new positions here.
int CSwitzerGrpField::DrawNextRound(int compType, long subComp)
{
    QList<int> groups;
    if (subComp)
        groups.append(GetGroupNum(subComp));
    else
        for (int g = 1; g <= GetGroupCount(); ++g)
            groups.append(g);
    // The first group that cannot draw ends the draw; the groups after it stay
    // undrawn and the caller handles its code.
    for (int g : std::as_const(groups)) {
        const long s = GetGroupSubCompID(g);
        if (!s)
            continue;
        CSwitzerField* inner = PrepareGroup(s);
        inner->SetCurrentRound(m_currentRound);
        const int code = inner->DrawNextRound(compType, s);
        if (code != kSwissDrawn)
            return code;
        // Copied at once, since the next PrepareGroup reopens the same inner field.
        SetGroupPositions(g, inner->Positions());
    }
    return kSwissDrawn;
}

// From round 2 on the division must still be the stored one. The group count and sizes are
// compared, the winner and loser counts are written back, and the pairings of the groups are
// checked. A return of false on the way leaves the transaction without its Commit.
bool CSwitzerGrpField::SavePositionsChecked()
{
    if (m_currentRound <= 1)
        return CGroupField::SavePositionsChecked();
    CDaoTransaction trans(m_pDoc->GetDatabase());
    const int stored = ReadGroupCount();
    // Groups are addressed by number, so a count that differs from the stored one would put
    // positions into the wrong groups.
    if (stored != GetGroupCount()) {
        AfxMessageBox(zor::FormatString(IDS_SWISS_GROUP_COUNT_CHANGED, stored, GetGroupCount()),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1 And GroupNum Is Not Null").arg(m_compID));
    for (int g = 1; g <= GetGroupCount(); ++g) {
        const GroupData& group = m_groups.at(g - 1);
        const bool found = subs.FindFirst(QStringLiteral("GroupNum = %1").arg(g));
        // A missing row is reported to the user as size 0.
        const int size = found ? int(ValueOf(subs, subs.m_ParticipCnt)) : 0;
        if (!found || size != group.size) {
            AfxMessageBox(zor::FormatString(IDS_SWISS_GROUP_SIZE_CHANGED, g, size, group.size),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (!zor::matchadmin::EditRow(subs))
            return false;
        QList<int> losers;
        // The first 0 ends the list of loser counts.
        for (int l = 0; l < CGroupDivision::kMaxLoserCompetitions && group.losers[l] != 0; ++l)
            losers.append(group.losers[l]);
        subs.SetValue(subs.m_WinnerCnt, short(group.winners));
        subs.SetLooserCnts(losers);
        subs.Update();
    }
    subs.Close();
    for (int g = 1; g <= GetGroupCount(); ++g) {
        const long s = GetGroupSubCompID(g);
        // With m_subCompID set, one group is checked; with 0, all of them.
        if (!s || (m_subCompID && s != m_subCompID))
            continue;
        QList<FieldElem> positions;
        GetGroupPositions(g, positions);
        CSwitzerField* inner = PrepareGroup(s);
        // PrepareGroup has loaded the inner field for this group; the drawn positions have to
        // replace those before the pairings are checked.
        inner->SetPositions(positions);
        inner->SetCurrentRound(m_currentRound);
        if (!inner->RoundGames().CheckRepeatedPairings(true))
            return false;
    }
    trans.Commit();
    return true;
}

bool CSwitzerGrpField::FillFromPreviousStage(long prevComp, bool winners, int limit)
{
    // The group field fills place after place; here an odd group's bye place
    // lies between two groups, so the fill runs over the entrants' places
    // only and is laid back into the groups' ranges.
    QList<int> firsts;
    QList<FieldElem> places;
    for (int g = 1; g <= GetGroupCount(); ++g) {
        int first = 0, end = 0;
        GetGroupRange(g, first, end);
        firsts.append(first);
        // Two groups of 5 in ranges of 6 give the indexes 0 to 4 and 6 to 10, so the sixth entrant
        // lands at index 6 and not on the bye place 5.
        for (int i = first; i < first + m_groups.at(g - 1).size && i < end; ++i)
            places.append(m_positions.at(i));
    }
    const QList<FieldElem> laidOut = m_positions;
    IDrawList* const list = m_pPosList;
    // The list is detached while m_positions holds the shortened places, so the base class cannot
    // show them; it is filled below from the full layout.
    m_pPosList = nullptr;
    m_positions = places;
    const bool filled = CGroupField::FillFromPreviousStage(prevComp, winners, limit);
    // The layout and the list are put back before the result is tested, so a failed fill leaves
    // both as they were.
    places = m_positions;
    m_positions = laidOut;
    m_pPosList = list;
    if (!filled)
        return false;
    // k runs on across the groups in the order the places were collected, which brings each place
    // back to its own range.
    int k = 0;
    for (int g = 1; g <= GetGroupCount(); ++g)
        for (int j = 0; j < m_groups.at(g - 1).size && k < places.size(); ++j)
            m_positions[firsts.at(g - 1) + j] = places.at(k++);
    if (m_pPosList)
        FillQualifierList(m_pPosList, m_subCompID);
    return true;
}

// From round 2 on the entrants stay as they are, because the rounds before were played with them.
void CSwitzerGrpField::ResetParticipants(bool marks)
{
    if (m_currentRound <= 1)
        CGroupField::ResetParticipants(marks);
}

// Round 1 is deleted by the base class. Later rounds reset the rows of the current round alone, so
// the games of earlier rounds remain.
void CSwitzerGrpField::DeleteDraw(bool keepScheduled, const QString& filter)
{
    if (m_currentRound <= 1) {
        CGroupField::DeleteDraw(keepScheduled, filter);
        return;
    }
    QString where = m_subCompID ? IdCriteria(m_subCompID) : QStringLiteral("CompID = %1").arg(m_compID);
    // The brackets keep an Or inside the filter from reaching beyond this competition or group.
    if (!filter.isEmpty())
        where += QStringLiteral(" And (%1)").arg(filter);
    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (!m_inner)
        m_inner = std::make_unique<CSwitzerField>(m_pDoc);
    m_inner->SetCompetitionOnly(m_compID);
    m_inner->SetCurrentRound(m_currentRound);
    m_inner->RoundGames().ResetRound(where);
    trans.Commit();
}

// The groups share one current round here, so the sub-competition makes no difference.
int CSwitzerGrpField::SwissRoundDrawn(long)
{
    return m_currentRound;
}

// Round 1 has no standings before it and gives 0.
int CSwitzerGrpField::SwissRoundPlayed(long)
{
    // Equal to the drawn round: the seeding column shows the rank.
    return m_currentRound > 1 ? m_currentRound : 0;
}

void CSwitzerGrpField::PlaceGroupByes()
{
    for (int g = 1; g <= GetGroupCount(); ++g) {
        int first = 0, end = 0;
        GetGroupRange(g, first, end);
        // A place the draw left empty is that group's bye (the draw may give
        // the odd place to another group than the division did).
        for (int i = first; i < end; ++i)
            if (m_positions[i].participant == kEmpty)
                m_positions[i].participant = kJoker;
    }
}

bool CSwitzerGrpField::DrawWithSeparation(int compType)
{
    if (m_currentRound > 1)
        return DrawNextRound(compType, m_subCompID) == kSwissDrawn;
    // Kept for a failed draw: restoring it also takes back the byes reserved on the next line.
    const QList<FieldElem> before = m_positions;
    // The spare place of an odd group has to be taken before the entrants are drawn.
    // PlaceGroupByes then turns what is still empty after the draw into byes.
    ReserveGroupByes();
    if (!CGroupField::DrawWithSeparation(compType)) {
        m_positions = before;
        return false;
    }
    PlaceGroupByes();
    return true;
}

// Gives each group whose range is longer than its size one bye, unless it has one already, so a
// repeated call adds no second.
void CSwitzerGrpField::ReserveGroupByes()
{
    for (int g = 1; g <= GetGroupCount(); ++g) {
        int first = 0, end = 0;
        GetGroupRange(g, first, end);
        // A group of 5 in a range of 6 has a spare place; a group of 6 in a range of 6 has none.
        if (end - first <= m_groups.at(g - 1).size)
            continue;
        int lastEmpty = -1;
        bool hasBye = false;
        for (int i = first; i < end; ++i) {
            hasBye = hasBye || m_positions.at(i).participant == kJoker;
            if (m_positions.at(i).participant == kEmpty)
                lastEmpty = i;
        }
        // The last empty place is used: in an empty range 0 to 5 that is index 5, the second side
        // of the third game.
        if (!hasBye && lastEmpty >= 0)
            m_positions[lastEmpty].participant = kJoker;
    }
}

// Writes the games of the current round for one group or all of them in one transaction; a group
// that fails ends the method before Commit. Round 1 after a stage that hands its results over
// takes the separate road through CSwissTakeOver.
bool CSwitzerGrpField::CreateMatches()
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (m_currentRound <= 1 && m_prevTakesOverResults) {
        // Each group takes its qualifiers' games over and is paired on from them.
        for (int g = 1; g <= GetGroupCount(); ++g) {
            const long s = GetGroupSubCompID(g);
            if (!s || (m_subCompID && s != m_subCompID))
                continue;
            CSwitzerField* inner = PrepareGroup(s);
            if (!CSwissTakeOver(*inner).Run(m_prevCompID, m_compID, s))
                return false;
        }
        trans.Commit();
        return true;
    }
    QList<int> groups;
    if (m_subCompID)
        groups.append(GetGroupNum(m_subCompID));
    else
        for (int g = 1; g <= GetGroupCount(); ++g)
            groups.append(g);
    for (int g : std::as_const(groups)) {
        const long s = GetGroupSubCompID(g);
        if (!s)
            continue;
        QList<FieldElem> positions;
        GetGroupPositions(g, positions);
        CSwitzerField* inner = PrepareGroup(s);
        // Groups may have different round counts. One with 4 rounds gets no games when the current
        // round is 5, while the others go on.
        if (inner->DetermineRoundCount(m_compID, s) < m_currentRound)
            continue;
        // The order counts: the drawn positions replace the loaded ones, their empty places become
        // byes, and then the games are written from them.
        inner->SetPositions(positions);
        inner->FillEmptyWithJokers();
        inner->SetCurrentRound(m_currentRound);
        if (!inner->CreateRoundMatches(s))
            return false;
    }
    CMatchesAdmin admin(m_pDoc);
    // The last round of every group is written: the next stage follows.
    if (GetGroupCount() > 1 && admin.AreAllSubWtbFinished(m_compID))
        CGroupGames(*this).CreateFollowUpCompetitions();
    trans.Commit();
    return true;
}

// --- First round by the seeding list ----------------------------------------------------------

void CSwitzerGrpField::PairGroupBySeeding(int group, QList<FieldElem>& positions, const QHash<long, int>& seeds,
                                          bool byRanking)
{
    const int p = int(positions.size());
    // Only places with a participant number above 0 move; the rest of the list is rebuilt empty
    // below.
    QList<FieldElem> entrants;
    for (const FieldElem& e : std::as_const(positions))
        if (e.participant > 0)
            entrants.append(e);
    // Ascending by seeding place; the unseeded (0) before the seeded ones.
    auto key = [&](const FieldElem& e) { return seeds.value(e.participant, 0); };
    // The stable sort keeps the previous order among entrants with the same seeding place, such as
    // the unseeded ones.
    std::stable_sort(entrants.begin(), entrants.end(),
                     [&](const FieldElem& a, const FieldElem& b) { return key(a) < key(b); });
    positions = QList<FieldElem>(p);
    for (int i = 0; i < p; ++i) {
        positions[i].position = i + 1;
        positions[i].group = group;
    }
    const int half = p / 2;
    for (int j = 0; j < entrants.size(); ++j) {
        int index = 0;
        // With 8 places, byRanking puts entrants 0 to 3 on 0, 2, 4, 6 and entrants 4 to 7 on 1, 3,
        // 5, 7, so 0 meets 4. Otherwise the second half is mirrored, entrant 4 on 7 and entrant 7
        // on 1, so 0 meets 7. With only 7 entrants, index 7 stays empty in the first case and
        // index 1 in the second. In an odd list of 7, the mirrored road leaves entrant 6 on index
        // 6.
        if (byRanking)
            index = j < (p + 1) / 2 ? 2 * j : 2 * (j - (p + 1) / 2) + 1;
        else if (j < half)
            index = 2 * j;
        else if (j >= half * 2)
            index = j;
        else
            index = 2 * (half * 2 - j) - 1;
        if (index < 0 || index >= p)
            continue;
        positions[index] = entrants[j];
        // The copied entrant still carries its old place, so position and group are set to the new
        // one.
        positions[index].position = index + 1;
        positions[index].group = group;
    }
}

// The seeding places are read once for the whole competition, then each group is paired in memory;
// no row is written here.
bool CSwitzerGrpField::PairAllGroupsBySeeding()
{
    QHash<long, int> seeds;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    for (; !rows.IsEOF(); rows.MoveNext())
        seeds.insert(rows.m_ID, int(ValueOf(rows, rows.m_SetPosition)));
    rows.Close();
    const bool byRanking = (m_pDoc->SwitzerRulesAsStored() & kSwissRuleByRanking) != 0;
    for (int g = 1; g <= GetGroupCount(); ++g) {
        QList<FieldElem> positions;
        GetGroupPositions(g, positions);
        PairGroupBySeeding(g, positions, seeds, byRanking);
        SetGroupPositions(g, positions);
    }
    // Shown after the last group, so the list is filled once with the finished pairing.
    if (m_pPosList)
        FillQualifierList(m_pPosList, m_subCompID);
    return true;
}

// After a previous stage one group is proposed whatever n is. Otherwise 1 to 128 entrants get
// groups of at most 16 on average: 16 gives 1, 17 gives 2 and 128 gives 8. Outside that range 0
// means no proposal.
int CSwitzerGrpField::ProposeSwissGroupCount(int n, bool hasPreviousStage)
{
    if (hasPreviousStage)
        return 1;
    if (n < 1 || n > 128)
        return 0;
    return (n + 15) / 16;
}

// With a proposal of 0 nothing is divided, and the caller gets the 0.
int CSwitzerGrpField::ProposeGroupDivision(int n)
{
    const int k = ProposeSwissGroupCount(n, m_prevCompID != 0);
    if (k > 0)
        DivideIntoGroups(n, k);
    return k;
}

// Resets the group's places in memory and keeps just their position and group number; no stored
// row is touched.
void CSwitzerGrpField::ClearGroup(long subComp)
{
    const int g = GetGroupNum(subComp);
    QList<FieldElem> positions;
    GetGroupPositions(g, positions);
    for (int i = 0; i < positions.size(); ++i) {
        FieldElem e;
        e.position = positions[i].position;
        e.group = g;
        positions[i] = e;
    }
    SetGroupPositions(g, positions);
}

// --- The holder -----------------------------------------------------------------------------------

CSwitzerFieldProxy::CSwitzerFieldProxy(bool groups, CCompField* field)
{
    // The field stays the caller's, as only the constructor below marks it as owned. A field of
    // the other kind turns into null through dynamic_cast.
    if (groups)
        m_groupField = dynamic_cast<CSwitzerGrpField*>(field);
    else
        m_field = dynamic_cast<CSwitzerField*>(field);
}

// Creates the field itself, so Release has to delete it.
CSwitzerFieldProxy::CSwitzerFieldProxy(bool groups, CZorDoc* doc) : m_owner(true)
{
    if (groups)
        m_groupField = new CSwitzerGrpField(doc);
    else
        m_field = new CSwitzerField(doc);
}

CSwitzerFieldProxy::~CSwitzerFieldProxy()
{
    Release();
}

// Deletes only what the holder created itself. Clearing the pointers and the flag makes a second
// call harmless, such as the one from the destructor after an explicit Release.
void CSwitzerFieldProxy::Release()
{
    if (m_owner) {
        delete m_field;
        delete m_groupField;
    }
    m_field = nullptr;
    m_groupField = nullptr;
    m_owner = false;
}

bool CSwitzerFieldProxy::Open(long comp)
{
    if (m_field)
        return m_field->OpenSubCompetition(comp, -1, nullptr);
    return m_groupField && m_groupField->Open(comp, nullptr);
}

// A single field has no groups that could differ, so it answers true; a holder without a field
// answers false.
bool CSwitzerFieldProxy::AllGroupsInSameRound() const
{
    return m_groupField ? m_groupField->AllGroupsInSameRound() : m_field != nullptr;
}

void CSwitzerFieldProxy::SetCurrentRound(int round)
{
    if (m_field)
        m_field->SetCurrentRound(round);
    if (m_groupField)
        m_groupField->SetCurrentRound(round);
}

// This and the queries below ask the single field first, then the group field, and answer 0 when
// the holder has neither.
int CSwitzerFieldProxy::GetCurrentRound() const
{
    return m_field ? m_field->GetCurrentRound() : m_groupField ? m_groupField->GetCurrentRound() : 0;
}

int CSwitzerFieldProxy::GetMinRoundCount(long subComp)
{
    return m_field ? m_field->GetMinRoundCount(subComp) : m_groupField ? m_groupField->GetMinRoundCount(subComp) : 0;
}

int CSwitzerFieldProxy::GetMaxRoundCount(long subComp)
{
    return m_field ? m_field->GetMaxRoundCount(subComp) : m_groupField ? m_groupField->GetMaxRoundCount(subComp) : 0;
}

// Unlike RoundCountOf, this road may store the count it finds.
int CSwitzerFieldProxy::DetermineRoundCount(long comp, long subComp)
{
    return m_field        ? m_field->DetermineRoundCount(comp, subComp)
           : m_groupField ? m_groupField->DetermineRoundCount(comp, subComp)
                          : 0;
}

int CSwitzerFieldProxy::RoundCountOf(long comp, long subComp)
{
    return m_field        ? m_field->RoundCountOf(comp, subComp)
           : m_groupField ? m_groupField->RoundCountOf(comp, subComp)
                          : 0;
}

void CSwitzerFieldProxy::SetRoundCount(int count, long comp, long subComp)
{
    if (m_field)
        m_field->SetRoundCount(count, comp, subComp);
    if (m_groupField)
        m_groupField->SetRoundCount(count, comp, subComp);
}

int CSwitzerFieldProxy::DetermineCurrentRound(long comp, long subComp, bool advance)
{
    return m_field        ? m_field->DetermineCurrentRound(comp, subComp, advance)
           : m_groupField ? m_groupField->DetermineCurrentRound(comp, subComp, advance)
                          : 0;
}

int CSwitzerFieldProxy::StopAfterPreviousRound(int code, long subComp)
{
    return m_field        ? m_field->StopAfterPreviousRound(code, subComp)
           : m_groupField ? m_groupField->StopAfterPreviousRound(code, subComp)
                          : 0;
}
