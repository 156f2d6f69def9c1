/*
 * Reads, divides, lays out and writes back the places of a round-robin group stage. Open gathers
 * the competition row, the stored sub-competitions and the previous stage into m_groups and the
 * division settings; CreatePositions then lays out the flat m_positions array from m_groups, and
 * LoadPositions puts the stored entrants into it. Saving runs the other way: WriteSubCompetitions
 * brings the group rows in line with m_groups, then SavePositionsChecked writes each placed
 * entrant's position and group row. A group is a slice of m_positions computed from the current
 * m_groups, so a changed division needs CreatePositions before places are reached by group.
 */
#include "drawfields/GroupField.h"
#include "drawfields/GroupGames.h"
#include "drawfields/GroupMatchOrder.h"
#include "drawfields/KoFieldPreview.h"
#include "drawfields/FieldRows.h"
#include "drawfields/PreviousStageRows.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/document/HintObject.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/vocab/UpdateHints.h"
#include "foundation/sets/CompParticipantsExSet.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/util/Registry.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "stringids/groupfield.h"

#include <QHash>
#include <QSet>
#include <QStringList>

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace groupfield {

// "4er Gruppen" gives 4: the last word before "Gruppen", read as a number.
int preferredSizeOf(const QString& prelimPlayMode)
{
    const qsizetype at = prelimPlayMode.indexOf(QStringLiteral("Gruppen"));
    // Covers a missing word (-1) as well as one at the very start (0), where no size can stand
    // before it.
    if (at < 1)
        return 0;
    const QStringList words = prelimPlayMode.left(at).trimmed().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return 0;
    const QString word = words.last();
    // Counts leading digits only: "4er" is cut to "4", and a last word without a leading digit
    // converts to 0.
    qsizetype digits = 0;
    while (digits < word.size() && word.at(digits).isDigit())
        ++digits;
    return word.left(digits).toInt();
}

// Whether the seeds of the competition are numbered 1, 2, 3 ... without
// gaps; with mend the numbers are made so.
bool SeedsNumberedInSequence(CZorDocument* doc, long comp, bool mend)
{
    CCompParticipantsSet seeds(doc, doc->GetDatabase());
    // The order matters for mending: rows are renumbered in their present sequence, so 2, 2, 5
    // becomes 1, 2, 3 and no seed overtakes another.
    OpenWhere(seeds, QStringLiteral("CompID = %1 And Position Is Not Null And SetPosition Is Not Null").arg(comp),
              QStringLiteral("SetPosition"));
    // Tells the state that was found, so a mending run still returns false after it has put the
    // numbers right.
    bool inSequence = true;
    short next = 1;
    for (; !seeds.IsEOF(); seeds.MoveNext(), ++next) {
        if (seeds.m_SetPosition == next)
            continue;
        inSequence = false;
        // Without mend the first wrong number settles the answer, and nothing is written.
        if (!mend)
            break;
        if (EditRow(seeds)) {
            seeds.SetValue(seeds.m_SetPosition, next);
            seeds.Update();
        }
    }
    return inSequence;
}

}  // namespace groupfield
using namespace groupfield;

CGroupField::CGroupField(CZorDoc* doc) : CCompField(doc)
{
    // IsSwiss compares this value, so it also decides how places are laid out and how group ranges
    // are computed.
    m_fieldKind = PLAY_MODE_GROUPS;
}

bool CGroupField::OpenForQualifiers(const QList<GroupData>& groups)
{
    return OpenForQualifiers(m_compID, groups);
}

bool CGroupField::OpenForQualifiers(long comp, const QList<GroupData>& groups)
{
    // Set first, because the row query below and ReadPreviousStage both select by it.
    m_compID = comp;
    {
        CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(m_compID));
        if (row.IsEOF())
            return false;
        m_createdByTimeplan = ValueOf(row, row.m_CreatedByTimeplan) != 0;
    }
    // Has to run before the loop, which depends on the m_loserIndex found here. It also fills
    // prevQualifiers from the stored rows; that list is then replaced by the counts of the groups
    // passed in.
    ReadPreviousStage();
    QList<int>& qualifiers = m_division.settings.prevQualifiers;
    qualifiers.clear();
    int total = 0;
    for (const GroupData& g : groups) {
        // With m_loserIndex -1 the winners count; with 1 it is g.losers[1]; an index past the
        // array counts as 0. Three groups with 2, 2 and 1 winners give the qualifier list 2, 2, 1
        // and a total of 5.
        const int q = m_loserIndex < 0                                       ? g.winners
                      : m_loserIndex < CGroupDivision::kMaxLoserCompetitions ? g.losers[m_loserIndex]
                                                                             : 0;
        qualifiers.append(q);
        total += q;
    }
    m_competition.WriteParticipantCount(m_compID, total);
    if (ReadCompetition() < 0)
        return false;
    // ReadGroupCount also refreshes the next play mode in m_competition, and as an argument it
    // runs before the division is made.
    DivideIntoGroups(total, ReadGroupCount());
    CreatePositions(total);
    LoadPositions();
    return true;
}

long CGroupField::FindPreviousCompetition(int& loserIndex, bool& takesOver)
{
    loserIndex = -1;
    takesOver = false;
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comps, QStringLiteral("NextCompID = %1").arg(m_compID));
    // The winners' link has precedence; loser lists are searched only when no competition names
    // this one as its next.
    if (comps.IsEOF()) {
        // Whole items of the loser list only: competition 1 is not fed by a
        // stage whose list names 12.
        comps.Close();
        OpenWhere(comps, QStringLiteral("LooserCompIDList Is Not Null"));
        for (; !comps.IsEOF(); comps.MoveNext()) {
            QList<long> ids;
            comps.GetLooserCompIDs(ids);
            // The place in the list is the loser index: for competition 7 the list 12, 7 gives 1.
            loserIndex = int(ids.indexOf(m_compID));
            if (loserIndex >= 0)
                break;
        }
        // The loop ran out without a match, so there is no previous stage and the index left over
        // from the last list is reset. After a match the set still stands on the feeding
        // competition, whose row is read below.
        if (comps.IsEOF()) {
            loserIndex = -1;
            return 0;
        }
    }
    takesOver = ValueOf(comps, comps.m_TakeOverResults) != 0;
    return comps.m_ID;
}

void CGroupField::ReadPreviousStage()
{
    GroupDivisionSettings& d = m_division.settings;
    int loserIndex = -1;
    bool takesOver = false;
    m_prevCompID = FindPreviousCompetition(loserIndex, takesOver);
    m_loserIndex = loserIndex;
    m_prevTakesOverResults = takesOver;
    // Everything is reset before the early return, so a field opened again for a stage without a
    // predecessor keeps nothing of an earlier one.
    d.prevQualifiers.clear();
    d.prevGroupCnt = 0;
    d.prevNextGroupCnt = 0;
    d.hasPrevCompetition = m_prevCompID != 0;
    d.prevTakesOverResults = takesOver;
    if (!m_prevCompID)
        return;
    CCompetitionsSet prev(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(prev, IdCriteria(m_prevCompID));
    if (!prev.IsEOF()) {
        d.prevGroupCnt = int(ValueOf(prev, prev.m_GroupCnt));
        d.prevNextGroupCnt = int(ValueOf(prev, prev.m_NextGroupCnt));
    }
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_prevCompID));
    for (; !subs.IsEOF(); subs.MoveNext()) {
        // Winners come from WinnerCnt, losers from the entry of each group's loser counts that
        // belongs to this stage.
        if (loserIndex < 0) {
            d.prevQualifiers.append(int(ValueOf(subs, subs.m_WinnerCnt)));
        } else {
            QList<int> counts;
            subs.GetLooserCnts(counts);
            if (loserIndex < counts.size())
                d.prevQualifiers.append(counts.at(loserIndex));
        }
    }
}

bool CGroupField::Open(long comp, IDrawList* positionsList)
{
    m_pPosList = positionsList;
    m_compID = comp;
    // The result serves as the entrant count n below; a negative one means that the competition
    // could not be read.
    const int n = ReadCompetition();
    if (n < 0)
        return false;
    GroupDivisionSettings& d = m_division.settings;
    int groupCnt = 0;
    bool groupCntNull = true;
    int nextMatchesForRanks = 0;
    const bool regardTTR = m_regardTTR;
    {
        CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(m_compID));
        if (row.IsEOF())
            return false;
        m_nextGroupCnt = int(ValueOf(row, row.m_NextGroupCnt));
        m_nextRoundCnt = int(ValueOf(row, row.m_NextRoundCnt));
        m_looserRounds = ValueOf(row, row.m_LooserRounds) != 0;
        m_takeOverResults = ValueOf(row, row.m_TakeOverResults) != 0;
        m_createdByTimeplan = ValueOf(row, row.m_CreatedByTimeplan) != 0;
        m_roundCnt = int(ValueOf(row, row.m_RoundCnt));
        d.preferredGroupSize = preferredSizeOf(row.m_PrelimPlayMode);
        // Null is kept apart from 0: the stored count is corrected further down only if the row
        // had one.
        groupCntNull = row.IsFieldNull(&row.m_GroupCnt);
        groupCnt = int(ValueOf(row, row.m_GroupCnt));
        nextMatchesForRanks = int(ValueOf(row, row.m_NextMatchesForRanks));
    }

    // The stored division.
    m_groups.clear();
    bool losersMissing = false;
    QHash<int, long> subCompOf;
    {
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID), QStringLiteral("GroupNum"));
        // The rows are sorted by GroupNum, so the first one is looked at to recognise a draw
        // without group numbers. The set is closed before its rows are deleted.
        if (!subs.IsEOF() && subs.IsFieldNull(&subs.m_GroupNum)) {
            // Drawn as another kind of field before: that draw goes.
            subs.Close();
            ResetParticipants(false);
            DeleteDraw(false, QString());
        } else {
            for (; !subs.IsEOF(); subs.MoveNext()) {
                const int g = int(ValueOf(subs, subs.m_GroupNum));
                // The number minus one is the index into m_groups, so anything below 1 cannot be
                // used.
                if (g < 1)
                    continue;
                // A gap in the numbers is filled with default groups: rows 1 and 3 give three
                // entries, the second one untouched.
                while (m_groups.size() < g)
                    m_groups.append(GroupData{});
                GroupData& group = m_groups[g - 1];
                group.size = int(ValueOf(subs, subs.m_ParticipCnt));
                group.count = 1;
                // Without a stored winner count half of the group goes on, rounded up: 5 entrants
                // give (5 + 1) / 2 = 3 winners.
                group.winners = subs.IsFieldNull(&subs.m_WinnerCnt) ? (group.size + 1) / 2 : int(subs.m_WinnerCnt);
                if (m_looserRounds) {
                    QList<int> counts;
                    subs.GetLooserCnts(counts);
                    // One group without loser counts is enough to have the counts of the whole
                    // division computed again after the loop.
                    if (counts.isEmpty())
                        losersMissing = true;
                    for (int l = 0; l < CGroupDivision::kMaxLoserCompetitions; ++l)
                        group.losers[l] = l < counts.size() ? counts.at(l) : 0;
                }
                subCompOf.insert(g, subs.m_ID);
            }
        }
    }
    int total = 0;
    for (const GroupData& g : std::as_const(m_groups))
        total += g.size;
    // The group rows outrank the competition's GroupCnt: with four groups read and a stored 3, the
    // row is changed to 4. A null count stays null.
    if (!groupCntNull && !m_groups.isEmpty() && groupCnt != m_groups.size()) {
        CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(row, IdCriteria(m_compID));
        if (!row.IsEOF() && EditRow(row)) {
            row.SetValue(row.m_GroupCnt, short(m_groups.size()));
            row.Update();
        }
    }
    if (m_looserRounds && losersMissing)
        m_division.ComputeLooserCounts(m_groups, nextMatchesForRanks);

    // The previous stage and the settings below must be complete before sizes are adjusted or a
    // division is proposed, because m_division works with these settings.
    ReadPreviousStage();
    d.takeOverResults = m_takeOverResults;
    d.looserRounds = m_looserRounds;
    d.nextPlayMode = m_competition.NextPlayMode();
    d.groupCode = m_competition.GroupCode();
    d.topPlayerCount = m_topPlayerCount;
    CRegistry reg;
    d.rankListMode = reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SetModeRankList"), 0) == 1;

    if (!m_groups.isEmpty()) {
        // Entrants came or went since the division was stored: groups of 4 and 4 with 9 entrants
        // call for an adjustment from 8 to 9. The callback tells how many entrants already hold a
        // place in group g, and gives 0 for a group without a row.
        if (n != total) {
            // Entrants placed in each group, from the stored positions.
            m_division.AdjustGroupSizes(n, total, m_groups, [&](int g) {
                const long sub = subCompOf.value(g, 0);
                if (!sub)
                    return 0;
                CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
                OpenWhere(rows, QStringLiteral("SubCompID = %1 And Position Is Not Null").arg(sub));
                int placed = 0;
                for (; !rows.IsEOF(); rows.MoveNext())
                    ++placed;
                return placed;
            });
        }
    } else {
        // No group rows are stored: a group count on the competition is used as it is, and only
        // without one is a division proposed. A proposal of 0 with a refusal text ends the
        // opening.
        if (groupCnt > 0) {
            DivideIntoGroups(n, groupCnt);
        } else if (ProposeGroupDivision(n) == 0 && m_division.Refusal()) {
            AfxMessageBox(m_division.Refusal(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (m_competition.NextPlayMode() != PLAY_MODE_GROUPS) {
            const int finalKo =
                int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("SetModeFinalKO"), 0));
            const bool jokers =
                reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("RegardJokers"), 0) != 0;
            // If ratings are regarded or finalKo is not 0, only finalKo 2 asks for the preview;
            // ratings with finalKo 0 therefore give none. If neither applies, the kind of document
            // decides. The group sizes are rearranged only if jokers are regarded as well.
            const bool preview =
                (regardTTR || finalKo) ? finalKo == 2 : m_pDoc->GetDocKind() == DOC_KIND_MINI_CHAMPIONSHIP;
            if (preview && jokers)
                PreviewFinalRound(nullptr);
        }
    }
    // The list is optional: without one the field works on its arrays alone.
    if (m_pPosList && !SetupListColumns(m_pPosList, kPositionsList))
        return false;
    // The empty places must exist before LoadPositions can put entrants into them.
    CreatePositions(n);
    LoadPositions();
    return true;
}

void CGroupField::CreatePositions(int)
{
    // Replaces the whole array, entrants included, so a caller that still needs the old places
    // must have copied them.
    m_positions = CGroupPositions::Layout(m_groups, IsSwiss());
    if (!m_pPosList)
        return;
    m_pPosList->RemoveAllItems();
    // Stays -1 without column information, and the cell is then left unfilled.
    const int groupColumn =
        m_pColumns ? m_pColumns->GetColumnIndex(zor::draw::COL_GROUP, zor::draw::kPositionsList) : -1;
    const int posColumn =
        m_pColumns ? m_pColumns->GetColumnIndex(zor::draw::COL_POSITION, zor::draw::kPositionsList) : -1;
    for (int i = 0; i < m_positions.size(); ++i) {
        const FieldElem& e = m_positions.at(i);
        const int row = m_pPosList->InsertItem(i, QString());
        // The group number is shown only beside the first place of each group.
        if (groupColumn >= 0 && e.position == 1)
            m_pPosList->SetItemText(row, groupColumn, QString::number(e.group));
        if (posColumn >= 0)
            m_pPosList->SetItemText(row, posColumn, QString::number(e.position));
        m_pPosList->SetItemID(row, 0);
    }
}

// Expects the empty places of a fresh CreatePositions. An entrant is only put where the place is
// still kEmpty, so a second call on filled positions would find them taken.
void CGroupField::LoadPositions()
{
    // Seeds numbered 1, 2, 3 ... without gaps. A load only reads: the write
    // lock is taken, and the numbers checked again, only when they need mending.
    if (!SeedsNumberedInSequence(m_pDoc, m_compID, false)) {
        CDaoTransaction trans(m_pDoc->GetDatabase());
        SeedsNumberedInSequence(m_pDoc, m_compID, true);
        trans.Commit();
    }
    CCompParticipantsSet prevRows(m_pDoc, m_pDoc->GetDatabase());
    CSubCompetitionsSet prevSubs(m_pDoc, m_pDoc->GetDatabase());
    // Opened once for all entrants and searched below; without a previous stage both sets stay
    // unopened.
    if (m_prevCompID) {
        OpenWhere(prevRows, QStringLiteral("CompID = %1").arg(m_prevCompID));
        OpenWhere(prevSubs, QStringLiteral("CompID = %1").arg(m_prevCompID));
    }
    QList<QPair<long, int>> groups;  // the groups' rows and numbers, by number
    {
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID), QStringLiteral("GroupNum"));
        for (; !subs.IsEOF(); subs.MoveNext())
            groups.append({subs.m_ID, int(ValueOf(subs, subs.m_GroupNum))});
    }
    // The placed entries of all groups by one set (a set per group was most of a load of a stage
    // of many groups, as when the time plan names the qualifiers of every stage).
    QStringList groupIds;
    for (const auto& group : std::as_const(groups))
        groupIds << QString::number(group.first);
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    QHash<long, QList<QPair<long, int>>> placedIn;
    // With no groups the condition would read "In ()", which is not a usable query.
    if (!groupIds.isEmpty()) {
        // Sorting by ID within a position decides who keeps a place stored twice: the entry with
        // the lower ID.
        OpenWhere(rows,
                  QStringLiteral("SubCompID In (%1) And Position Is Not Null").arg(groupIds.join(QLatin1Char(','))),
                  QStringLiteral("Position, ID"));
        for (; !rows.IsEOF(); rows.MoveNext())
            placedIn[rows.m_SubCompID].append({rows.m_ID, int(rows.m_Position)});
    }
    for (const auto& [groupId, g] : std::as_const(groups)) {
        int first = -1, end = -1;
        GetGroupRange(g, first, end);
        if (first < 0)
            continue;
        const QList<QPair<long, int>> placed = placedIn.value(groupId);
        // The position numbers claimed by this group's entries, so that a displaced entrant does
        // not take a place whose owner is still to come.
        QSet<int> stored;
        for (const auto& entry : placed)
            stored << entry.second;
        for (const auto& [id, position] : std::as_const(placed)) {
            // Positions count from 1 within the group and end is exclusive: in a group with the
            // range 4 to 8, position 3 is index 6, and position 5 would be index 8, outside it.
            int index = first + position - 1;
            if (index < first || index >= end || m_positions.at(index).participant != kEmpty) {
                // Beyond the group or taken twice: the lowest place nobody holds.
                index = -1;
                // First choice is an empty place that no stored entry claims: with positions 1, 3,
                // 3 in a group of four, the second 3 moves to place 2.
                for (int j = first; j < end && index < 0; ++j)
                    if (m_positions.at(j).participant == kEmpty && !stored.contains(j - first + 1))
                        index = j;
                // Otherwise the first empty place will do, even if a later entry claims it; that
                // entry then goes through the same search.
                for (int j = first; j < end && index < 0; ++j)
                    if (m_positions.at(j).participant == kEmpty)
                        index = j;
                // The group is full: the entrant is left out of m_positions, and its row is not
                // changed here.
                if (index < 0)
                    continue;
            }
            FieldElem& e = m_positions[index];
            e.participant = id;
            // Moves rows to this entrant for the rank lookup. PrevStageGroup reads through
            // prevRows and is asked only when the lookup reported a hit; otherwise the previous
            // group is 0.
            if (m_prevCompID && rows.FindFirst(IdCriteria(id))) {
                bool found = false;
                e.prevRank = PrevStageRank(rows, prevRows, &found);
                e.prevGroup = found ? PrevStageGroup(prevRows, prevSubs) : 0;
            }
        }
    }
    if (m_pPosList)
        FillQualifierList(m_pPosList, 0);
}

bool CGroupField::SavePositionsChecked()
{
    if (ReadCompetition() < 0)
        return false;
    // Starts from false on every save, so an earlier answer does not carry over to the next games.
    m_keepGameOrder = false;
    // Keeping a game order is only offered once the competition has left the not started state.
    if (m_competition.Status() != COMP_STATUS_NOT_STARTED) {
        struct Place
        {
            long id;
            long group;
            long position;
            bool operator==(const Place&) const = default;
        };
        QList<Place> stored, now;
        CCompParticipantsExSet rows(m_pDoc, m_pDoc->GetDatabase());
        // Sorted by group and position, the order in which m_positions runs, since the two lists
        // are compared entry by entry.
        OpenWhere(rows, QStringLiteral("CompID = %1 And Position Is Not Null").arg(m_compID),
                  QStringLiteral("GroupNum, Position"));
        for (; !rows.IsEOF(); rows.MoveNext())
            stored.append({rows.m_ID, ValueOf(rows, rows.m_GroupNum), long(rows.m_Position)});
        for (const FieldElem& e : std::as_const(m_positions))
            if (e.participant > 0)
                now.append({e.participant, e.group, e.position});
        if (!stored.isEmpty() && stored == now) {
            const int answer = AfxMessageBox(IDS_GROUP_SAME_POSITIONS, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return false;
            // Yes keeps the order, No saves as well but without keeping it; Cancel has returned
            // before the transaction began.
            m_keepGameOrder = answer == IDYES;
        }
    }
    // Encloses the group rows and the entrants' places, so both are committed together;
    // WriteSubCompetitions opens its own transaction inside this one.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (!WriteSubCompetitions(true))
        return false;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    // Every entrant is cleared first, so one who is no longer placed does not keep an old position
    // or group.
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (!EditRow(rows))
            continue;
        rows.SetNull(rows.m_Position);
        rows.SetNull(rows.m_SubCompID);
        rows.Update();
    }
    // Read only now, because WriteSubCompetitions may have added rows with new IDs.
    QHash<long, long> subCompOf;
    {
        CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID));
        for (; !subs.IsEOF(); subs.MoveNext())
            subCompOf.insert(ValueOf(subs, subs.m_GroupNum), subs.m_ID);
    }
    for (const FieldElem& e : std::as_const(m_positions)) {
        // Only positive values are entrants; empty and other special places have no row to write.
        // FindFirst must come before EditRow, which works on the row it found.
        if (e.participant <= 0 || !rows.FindFirst(IdCriteria(e.participant)) || !EditRow(rows))
            continue;
        rows.SetValue(rows.m_Position, short(e.position));
        const long sub = subCompOf.value(e.group, 0);
        if (sub)
            rows.SetValue(rows.m_SubCompID, sub);
        rows.Update();
    }
    trans.Commit();
    return true;
}

bool CGroupField::WriteSubCompetitions(bool reset)
{
    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (reset)
        ResetParticipants(false);
    const int count = GetGroupCount();
    // Removes the draws outside the present division: with three groups that is number 4 and
    // above, anything below 1, and rows without a number. With no groups it covers every row.
    DeleteDraw(false, QStringLiteral("GroupNum < 1 Or GroupNum > %1 Or GroupNum Is Null").arg(count));
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID));
    long nextId = 0;
    for (int i = 1; i <= count; ++i) {
        const GroupData& g = m_groups.at(i - 1);
        QList<int> losers;
        // The list ends at the first 0: counts 2, 1, 0 are stored as 2, 1.
        for (int l = 0; l < CGroupDivision::kMaxLoserCompetitions && g.losers[l] != 0; ++l)
            losers.append(g.losers[l]);
        // A group that already has a row is edited in place and keeps its ID and name; only its
        // counts and status are set anew.
        if (subs.FindFirst(QStringLiteral("GroupNum = %1").arg(i))) {
            if (!EditRow(subs))
                continue;
        } else {
            // The key is asked for once, at the first new group, and then counted up: a first key
            // of 41 is followed by 42 and 43.
            if (nextId == 0)
                nextId = subs.GetNextKeyID();
            subs.AddNew();
            subs.SetValue(subs.m_ID, nextId++);
            subs.SetValue(subs.m_Name, CGroupPositions::GroupName(i));
            subs.SetValue(subs.m_GroupNum, short(i));
            subs.SetValue(subs.m_CompID, m_compID);
        }
        subs.SetValue(subs.m_ParticipCnt, short(g.size));
        subs.SetValue(subs.m_WinnerCnt, short(g.winners));
        subs.SetLooserCnts(losers);
        subs.SetNull(subs.m_Status);
        subs.Update();
    }
    subs.Close();
    // Still inside the transaction, so the stored group count is committed along with the rows it
    // counts.
    WriteGroupCount(count);
    trans.Commit();
    return true;
}

int CGroupField::ReadGroupCount()
{
    CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(m_compID));
    if (row.IsEOF())
        return 0;
    m_competition.SetNextPlayMode(short(ValueOf(row, row.m_NextPlayMode)));
    return int(ValueOf(row, row.m_GroupCnt));
}

void CGroupField::WriteGroupCount(int k)
{
    CCompetitionsSet row(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(row, IdCriteria(m_compID));
    if (row.IsEOF() || !EditRow(row))
        return;
    if (k > 0)
        row.SetValue(row.m_GroupCnt, short(k));
    else
        row.SetNull(row.m_GroupCnt);
    // The following stage's counts are kept only for the play mode they belong to; otherwise, or
    // when 0 stands for automatic, the field becomes null. With Swiss as next mode, NextGroupCnt
    // is cleared and NextRoundCnt may be set.
    if (m_competition.NextPlayMode() == PLAY_MODE_GROUPS && m_nextGroupCnt)
        row.SetValue(row.m_NextGroupCnt, short(m_nextGroupCnt));
    else
        row.SetNull(row.m_NextGroupCnt);
    if (m_competition.NextPlayMode() == PLAY_MODE_SWISS && m_nextRoundCnt)
        row.SetValue(row.m_NextRoundCnt, short(m_nextRoundCnt));
    else
        row.SetNull(row.m_NextRoundCnt);
    // Remembered before the update because it is needed again for the announcement. Only a first
    // stage has its name and stage text made from the group count.
    const bool firstStage = ValueOf(row, row.m_TourneyStage) == 1;
    if (firstStage) {
        row.SetValue(row.m_Name, CGroupPositions::StageName(row.m_CommonName, k));
        row.SetValue(row.m_TourneyStageText, CGroupPositions::StageText(k));
    }
    row.Update();
    // Announced after the update, so that views reading the row again find the new name.
    if (firstStage) {
        CHintObject object(m_compID, 0);
        m_pDoc->AnnounceChange(::hint::Competitions, &object);
    }
}

void CGroupField::GetGroupRange(int k, int& first, int& end) const
{
    CGroupPositions::GetGroupRange(m_groups, IsSwiss(), k, first, end);
}

void CGroupField::GetGroupPositions(int k, QList<FieldElem>& positions) const
{
    int first = 0, end = 0;
    GetGroupRange(k, first, end);
    // As end is exclusive, a range of 4 to 8 copies the four places 4, 5, 6 and 7.
    positions = m_positions.mid(first, end - first);
}

void CGroupField::SetGroupPositions(int k, const QList<FieldElem>& positions)
{
    int first = 0, end = 0;
    GetGroupRange(k, first, end);
    // Stops at the shorter of the list and the group, so surplus records cannot spill into the
    // next group.
    for (int i = 0; i < positions.size() && first + i < end; ++i) {
        m_positions[first + i] = positions.at(i);
        // The copied record may carry the number of the group it came from; the target group's
        // number replaces it.
        m_positions[first + i].group = k;
    }
}

bool CGroupField::CheckPrevGroupsKeptTogether() const
{
    if (m_groups.size() <= 1)
        return true;
    // Place after place of a previous group: an empty or bye place between
    // two groups (a Swiss group's extra place) must not hide a split.
    const FieldElem* a = nullptr;
    for (const FieldElem& b : m_positions) {
        if (b.prevGroup <= 0)
            continue;
        // If the last place of group 1 and the first of group 2 both come from previous group 3,
        // that group is split and the check fails.
        if (a && a->prevGroup == b.prevGroup && a->group != b.group)
            return false;
        a = &b;
    }
    return true;
}

bool CGroupField::CopyPrevGroupInfo(bool takeOverMode, const QList<FieldElem>& positions)
{
    // Both flags are set before the sizes are compared, so they hold even if false is returned.
    m_prevTakesOverResults = takeOverMode;
    m_positionsFromTimeplan = true;
    if (positions.size() != m_positions.size())
        return false;
    for (int i = 0; i < positions.size(); ++i) {
        // Places that already know their previous group, for instance from LoadPositions, keep
        // their own values.
        if (m_positions.at(i).prevGroup == 0) {
            m_positions[i].prevRank = positions.at(i).prevRank;
            m_positions[i].prevGroup = positions.at(i).prevGroup;
        }
    }
    return true;
}

QList<CGroupPositions::Unplaced> CGroupField::ApplyGroupDivision(const QList<GroupData>& oldGroups,
                                                                 const QList<FieldElem>& oldPositions,
                                                                 const QList<int>& prevGrpSizes)
{
    // Lays out the new division, which must already be in m_groups, and empties m_positions. The
    // caller's oldPositions therefore has to be a copy and not a reference to m_positions.
    CreatePositions(0);
    return CGroupPositions::ApplyGroupDivision(oldPositions, oldGroups, prevGrpSizes, m_positions);
}

QList<CGroupPositions::Unplaced> CGroupField::ApplyGroupDivision(const QList<GroupData>& oldGroups,
                                                                 const QList<FieldElem>& oldPositions)
{
    // A group without a row keeps 0, which counts as having no games yet.
    QList<int> prevGrpSizes(oldGroups.size(), 0);
    CSubCompetitionsSet subs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(subs, QStringLiteral("CompID = %1").arg(m_compID));
    for (; !subs.IsEOF(); subs.MoveNext()) {
        const int g = int(ValueOf(subs, subs.m_GroupNum));
        // Rows numbered outside the old division have no entry in the list and are passed over.
        if (g >= 1 && g <= prevGrpSizes.size())
            prevGrpSizes[g - 1] = int(ValueOf(subs, subs.m_PrevGrpSize));
    }
    subs.Close();
    // Whoever finds no place in the new division goes back to the entrants still open, without a word.
    const QList<CGroupPositions::Unplaced> unplaced = ApplyGroupDivision(oldGroups, oldPositions, prevGrpSizes);
    if (m_pPosList)
        FillQualifierList(m_pPosList, m_subCompID);
    return unplaced;
}

bool CGroupField::PreviewFinalRound(QList<GroupData>* groups)
{
    // The preview works on the list through this pointer, so the sizes are changed directly in the
    // caller's list or in m_groups.
    QList<GroupData>* list = groups ? groups : &m_groups;
    if (list->isEmpty())
        return false;
    CKoFieldPreview preview(m_pDoc);
    preview.SetTopPlayerCount(m_topPlayerCount);
    if (!preview.SetGroupList(list, -1))
        return false;
    return preview.PlaceGroupQualifiers();
}

bool CGroupField::CreateMatches()
{
    CGroupGames games(*this);
    const bool done = games.CreateAll();
    // The copy in m_competition follows the status CreateAll wrote, whether or not it succeeded
    // for every group.
    if (games.StatusWritten())
        m_competition.SetStatus(*games.StatusWritten());
    return done;
}

void CGroupField::GetMatchSequence(int n, CMatchSequArray& order, int defaultMode)
{
    // The default mode only goes into the choice whether the sequence is inverted; the order
    // itself depends on n.
    CGroupMatchOrder::GetMatchSequence(n, order, CGroupGames::MatchSequenceInverted(defaultMode));
}
