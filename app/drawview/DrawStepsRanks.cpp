// The placement steps of elimination follow-up stages: the directly
// qualified and the qualifiers of each previous-group rank on seed positions
// in growing ranges, runners-up away from their group's winner, lower ranks
// and rank pairs through the elimination field's group-qualifier draws.

#include "drawview/DrawBoard.h"
#include "drawview/DrawSteps.h"
#include "drawview/SeedPlacement.h"

#include "drawfields/FieldRows.h"
#include "drawfields/GroupField.h"
#include "drawfields/KoField.h"

#include "document/ZorDoc.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "matchadmin/MatchesAdminRows.h"

#include <QHash>

#include <algorithm>

using namespace zor::draw;
using zor::matchadmin::OpenWhere;

namespace zor::drawview {

// The filter uses the stored previous-group rank, while the rank handed back has the offset added:
// a row with rank 2 and offset 1 is found by asking for 2 and returned as 3. Outside a follow-up
// stage, or without a competition, the list is empty.
QList<CDrawSteps::Qualifier> CDrawSteps::qualifiersOfRank(int rank, bool open) const
{
    QList<Qualifier> out;
    if (!m.Stage().followUp || !m.CompetitionID())
        return out;
    CCompParticipantsSet rows(m.Doc(), m.Doc()->GetDatabase());
    const QString present = QStringLiteral(" And Present = Yes And OnWaitingList = No");
    if (rank == 0)
        OpenWhere(rows, QStringLiteral("CompID = %1 And PrevGroupRank Is Null").arg(m.CompetitionID()) + present,
                  QStringLiteral("TTRValue Desc"));
    else
        OpenWhere(rows,
                  QStringLiteral("CompID = %1 And PrevGroupRank = %2")
                          .arg(QString::number(m.CompetitionID()), QString::number(rank)) +
                      present,
                  QStringLiteral("SetPosition Is Null, SetPosition, TTRValue Desc"));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // Asking for open qualifiers drops those no longer in the entrant list, so the indices of
        // the result shift as entrants are placed.
        if (open && m.Entrants().FindID(rows.m_ID) < 0)
            continue;
        Qualifier q;
        q.id = rows.m_ID;
        q.rank = rank == 0 ? 0 : rank + long(ValueOf(rows, rows.m_PrevRankOffset));
        q.group = long(ValueOf(rows, rows.m_PrevGroupNum));
        out << q;
    }
    return out;
}

bool CDrawSteps::HasQualifiersOfRank(int rank) const
{
    return CountEntrantsOfRank(rank) > 0;
}

// Expects the rank with its offset included, as Qualifier::rank holds it. The data on the position
// itself is compared first, then the participant's row; the first match in position order wins.
int CDrawSteps::FindPositionOfPrevRank(int rank, int group) const
{
    CCompField* field = m.Field();
    if (!field || !m.Stage().followUp)
        return -1;
    // Positions placed by seed tables carry no previous-stage data: the rows tell.
    QHash<long, std::pair<long, long>> byID;
    CCompParticipantsSet rows(m.Doc(), m.Doc()->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1 And PrevGroupRank Is Not Null").arg(m.CompetitionID()));
    for (; !rows.IsEOF(); rows.MoveNext())
        byID.insert(rows.m_ID, {long(ValueOf(rows, rows.m_PrevGroupRank)) + long(ValueOf(rows, rows.m_PrevRankOffset)),
                                long(ValueOf(rows, rows.m_PrevGroupNum))});
    for (int i = 0; i < field->GetPosCount(); ++i) {
        const FieldElem& p = field->Position(i);
        if (p.participant <= 0)
            continue;
        if (p.prevRank == rank && p.prevGroup == group)
            return i;
        const auto it = byID.constFind(p.participant);
        if (it != byID.cend() && it->first == rank && it->second == group)
            return i;
    }
    return -1;
}

// from and to count places in the complete order of the rank, not among the entrants still open.
// After the first two are placed, [2, 4) therefore still means the third and fourth qualifier;
// counted on the open list it would slip to the fifth and sixth.
bool CDrawSteps::DrawQualifierRange(int from, int to, int rank, bool atSeedPositions)
{
    auto* ko = dynamic_cast<CKoField*>(m.Field());
    if (!ko)
        return false;
    const QList<Qualifier> all = qualifiersOfRank(rank, false);
    QList<long> ids;
    for (int i = std::max(0, from); i < std::min(to, int(all.size())); ++i)
        if (m.Entrants().FindID(all[i].id) >= 0)
            ids << all[i].id;
    // A range past the end, or one already placed, gives false without a refill. placeByRangesFrom
    // relies on this to stop.
    if (ids.isEmpty())
        return false;
    bool ok = false;
    if (atSeedPositions)
        ok = ko->PlaceAtSeedPositions(ids) == ids.size();
    else
        ok = ko->DrawRange(m.Stage().compType, ids, 0, 0, 0);
    afterStep();
    return ok;
}

// Ranges [start, 2 start) ... ([0, 2) first) at seed positions while they fit
// into the free positions; on a field that held entrants before, the first
// range left is drawn with separation.
bool CDrawSteps::placeByRangesFrom(int start, int rank, bool wasEmpty, int free)
{
    // With start 0 and 12 free positions the ranges are [0, 2), [2, 4) and [4, 8); [8, 16) no
    // longer fits and is left for the draw with separation. free is the count at entry and is not
    // lowered as ranges are filled. Running out of qualifiers ends the loop too and is no failure.
    int from = start;
    int to = start == 0 ? 2 : 2 * start;
    for (; to <= free; from = to, to *= 2)
        if (!DrawQualifierRange(from, to, rank, true))
            break;
    // On a field that was empty, the remaining qualifiers stay in the entrant list.
    if (!wasEmpty && HasQualifiersOfRank(rank))
        DrawQualifierRange(from, to, rank, false);
    return true;
}

bool CDrawSteps::PlaceDirectQualifiers()
{
    return PlaceRankAsTopSeeds(0);
}

bool CDrawSteps::PlaceRankAsTopSeeds(int rank)
{
    CCompField* field = m.Field();
    if (!dynamic_cast<CKoField*>(field))
        return false;
    // Must be read before the top two are placed, since afterwards the field would no longer count
    // as empty.
    const bool wasEmpty = field->IsEmpty();
    // The next call takes entrant rows by index, so the list has to be in seeding order first.
    m.SetSort(kSortSeed, 1);
    PlaceAtSeedPositionsByList(0, 2);
    const int free = field->CountEmptyPositions(0, field->GetPosCount());
    // The ranges go on at [2, 4), which needs at least 4 free positions. An empty field of 16 has
    // 14 left after two seeds, enough for [2, 4) and [4, 8) but not for [8, 16).
    if (free >= 4)
        placeByRangesFrom(2, rank, wasEmpty, free);
    afterStep();
    return true;
}

bool CDrawSteps::PlaceRankByRanges(int rank)
{
    CCompField* field = m.Field();
    if (!dynamic_cast<CKoField*>(field))
        return false;
    const bool wasEmpty = field->IsEmpty();
    placeByRangesFrom(0, rank, wasEmpty, field->CountEmptyPositions(0, field->GetPosCount()));
    afterStep();
    return true;
}

// The better-ranked entrants must already be on the field, because their positions decide the
// halves.
bool CDrawSteps::PlaceRunnersUp(int rank)
{
    auto* ko = dynamic_cast<CKoField*>(m.Field());
    if (!ko)
        return false;
    const int s = ko->GetPosCount();
    QList<long> upper;
    QList<long> lower;
    // With 16 positions, a group winner at index 3 sends its runner-up to [8, 16), one at index 11
    // to [0, 8). A partner not found gives -1, which also leads to the lower half.
    for (const Qualifier& q : qualifiersOfRank(rank, true)) {
        // The better-ranked entrant of the same group in the upper half sends it down.
        const int at = FindPositionOfPrevRank(int(q.rank) - 1, int(q.group));
        (at < s / 2 ? lower : upper) << q.id;
    }
    bool ok = true;
    if (!upper.isEmpty())
        ok = ko->DrawRange(m.Stage().compType, upper, 0, 0, s / 2);
    if (ok && !lower.isEmpty())
        ok = ko->DrawRange(m.Stage().compType, lower, 0, s / 2, s);
    afterStep();
    return ok;
}

bool CDrawSteps::PlaceLowerRank(int rank)
{
    auto* ko = dynamic_cast<CKoField*>(m.Field());
    if (!ko)
        return false;
    m.SetSort(kSortPrevGroup, 1);
    QList<FieldElem> records;
    for (const Qualifier& q : qualifiersOfRank(rank, true)) {
        FieldElem e;
        e.participant = q.id;
        e.prevRank = q.rank;
        e.prevGroup = q.group;
        records << e;
    }
    // Nothing to place counts as failure, so callers check HasQualifiersOfRank first.
    if (records.isEmpty())
        return false;
    const bool ok = ko->DrawGroupQualifiers(m.Stage().compType, records);
    afterStep();
    return ok;
}

bool CDrawSteps::PlaceRankPair(int rank)
{
    auto* ko = dynamic_cast<CKoField*>(m.Field());
    if (!ko)
        return false;
    auto records = [this](int r) {
        QList<FieldElem> out;
        for (const Qualifier& q : qualifiersOfRank(r, true)) {
            FieldElem e;
            e.participant = q.id;
            e.prevRank = q.rank;
            e.prevGroup = q.group;
            out << e;
        }
        return out;
    };
    const QList<FieldElem> first = records(rank);
    if (first.isEmpty())
        return false;
    // Only the first rank has to have qualifiers; the second list may be empty.
    const bool ok = ko->SetGroupQualifiers(first, records(rank + 1));
    afterStep();
    return ok;
}

bool CDrawSteps::PlaceQualifiersBySeedOrder(int rank)
{
    CCompField* field = m.Field();
    if (!field)
        return false;
    m.SetSort(rank == 0 ? kSortTTR : kSortPrevRank, 1);
    const QList<Qualifier> quals = qualifiersOfRank(rank, true);
    auto* groups = dynamic_cast<CGroupField*>(field);
    QList<int> sizes;
    if (groups)
        for (const GroupData& d : groups->Groups())
            sizes << d.size;
    const int p = field->ReadCompetition();
    for (int k = 0; k < quals.size(); ++k) {
        // k counts the qualifiers still open, starting at 0 on each call. The bracket size is
        // worked out from at least 2 participants.
        const int pos = groups ? GroupSeedPosition(k, sizes, m.Stage().fieldClass == FieldClass::SwissGroups, false)
                               : CKoField::GetSeedPosition(k, CKoField::GetFieldSize(std::max(p, 2)));
        // A qualifier without a valid seed place is skipped and stays unplaced, while the later
        // ones are still tried.
        if (pos < 0 || pos >= field->GetPosCount())
            continue;
        // Rank and group are written along with the entrant, so FindPositionOfPrevRank can match
        // on the position alone.
        field->SetPosition(pos, quals[k].id, quals[k].rank, quals[k].group);
    }
    return true;
}

// Order matters: each rank is placed against those already on the field, and the first failed step
// ends the run. With nothing to place the result is true.
bool CDrawSteps::PlaceFollowUpRanks()
{
    const bool direct = HasQualifiersOfRank(0);
    bool ok = true;
    if (m.Stage().losersStage) {
        if (HasQualifiersOfRank(1))
            ok = PlaceRankPair(1);
    } else {
        if (direct)
            ok = PlaceDirectQualifiers();
        // Directly qualified entrants take the top seeds when there are any, and rank 1 then
        // follows in ranges; otherwise rank 1 gets the top seeds itself.
        if (ok && HasQualifiersOfRank(1))
            ok = direct ? PlaceRankByRanges(1) : PlaceRankAsTopSeeds(1);
    }
    // In a losers' stage the pair step has already handled rank 2, so this takes only those still
    // to be placed.
    if (ok && HasQualifiersOfRank(2))
        ok = PlaceRunnersUp(2);
    const int maxRank = MaxPrevGroupRank();
    for (int rank = 3; ok && rank <= maxRank; ++rank)
        if (HasQualifiersOfRank(rank))
            ok = PlaceLowerRank(rank);
    return ok;
}

}  // namespace zor::drawview
