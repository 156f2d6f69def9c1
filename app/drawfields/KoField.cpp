/*
 * Holds a knockout bracket in memory as one element per place, in m_positions, and fills it from
 * stored rows, by seeding or by lot. Opening builds empty places and then loads the stored
 * positions into them; saving writes them back in one transaction. The draw methods work directly
 * on m_positions, where a place can also carry a temporary mark (kLocked or kReserved) that keeps
 * it out of the random choice. The free counts passed by reference have to follow these changes,
 * since the random picks rely on them.
 */
#include "drawfields/KoField.h"
#include "drawfields/FieldRows.h"
#include "drawfields/PreviousStageRows.h"

#include "dao/DaoTransaction.h"
#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/sets/CompParticipantsSet.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/sets/SubCompetitionsSet.h"
#include "foundation/vocab/KoFieldSize.h"
#include "matchadmin/MatchesAdminRows.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/Random.h"
#include "stringids/drawfields.h"

#include <QHash>

using namespace zor::draw;
using zor::matchadmin::EditRow;
using zor::matchadmin::IdCriteria;
using zor::matchadmin::OpenWhere;

namespace kofield {

// Scales a random number to an index from 0 to n - 1, with the product formed in long long against
// overflow. For n = 0 the result is 0, so callers taking from a list test for empty first.
int koRandomIndex(int n)
{
    return int((long long)zor::Rand() * n / (zor::kRandMax + 1));
}

// One entry of the seed table: num * size / den, minus one when set.
struct KoSeedFraction
{
    int num;
    int den;
    int minusOne;
};

// Seeds 1..64 in bracket order: the first two at the ends, 3 and 4 in the
// other halves, 5 to 8 in the other quarters, and so on.
constexpr KoSeedFraction kKoSeedTable[64] = {
    {0, 1, 0},   {1, 1, 1},   {1, 2, 0},   {1, 2, 1},   {1, 4, 0},   {3, 4, 1},   {3, 4, 0},   {1, 4, 1},
    {1, 8, 0},   {7, 8, 1},   {5, 8, 0},   {3, 8, 1},   {3, 8, 0},   {5, 8, 1},   {7, 8, 0},   {1, 8, 1},
    {7, 16, 1},  {9, 16, 0},  {15, 16, 1}, {1, 16, 0},  {5, 16, 0},  {11, 16, 1}, {13, 16, 0}, {3, 16, 1},
    {5, 16, 1},  {11, 16, 0}, {13, 16, 1}, {3, 16, 0},  {7, 16, 0},  {9, 16, 1},  {15, 16, 0}, {1, 16, 1},
    {9, 32, 0},  {23, 32, 1}, {25, 32, 0}, {7, 32, 1},  {5, 32, 0},  {27, 32, 1}, {31, 32, 1}, {1, 32, 0},
    {15, 32, 1}, {19, 32, 1}, {17, 32, 0}, {13, 32, 0}, {11, 32, 1}, {21, 32, 0}, {29, 32, 0}, {3, 32, 1},
    {9, 32, 1},  {23, 32, 0}, {25, 32, 1}, {7, 32, 0},  {13, 32, 1}, {19, 32, 0}, {29, 32, 1}, {3, 32, 0},
    {11, 32, 0}, {21, 32, 1}, {27, 32, 0}, {5, 32, 1},  {15, 32, 0}, {17, 32, 1}, {31, 32, 0}, {1, 32, 1},
};

bool koPlayerOrJoker(long p)
{
    return p > 0 || p == kJoker;
}

// The text a code reserves by: club, district, region; none for jokers.
QString koAreaText(const FieldElem& p, long code)
{
    switch (code) {
    case kClubArea: return p.club;
    case kDistrictArea: return p.district;
    case kRegionArea: return p.region;
    default: return QString();
    }
}

void koSetAreaText(FieldElem& p, long code, const QString& name)
{
    switch (code) {
    case kClubArea: p.club = name; break;
    case kDistrictArea: p.district = name; break;
    case kRegionArea: p.region = name; break;
    default: break;
    }
}

}  // namespace kofield
using namespace kofield;

CKoField::CKoField(CZorDoc* doc) : CCompField(doc)
{
    m_fieldKind = PLAY_MODE_KO;
    m_placementMode = -1;
}

// --- Size and seed table ----------------------------------------------------------------

int CKoField::GetFieldSize(int n)
{
    return CKoFieldSize::GetKoFieldSize(n);
}

int CKoField::GetSeedPosition(int k, int size)
{
    if (k >= 64 && k < 128 && size >= 128) {
        // The weaker half of a full bracket of 128 takes the other slot of
        // each first-round pair, seed k facing seed 129 - k, so every seed
        // has a place and the byes of 65 to 127 entrants stay in round 1.
        const KoSeedFraction& f = kKoSeedTable[127 - k];
        // XOR with 1 moves to the other place of the pair. For k = 64 the entry is number 63, {1,
        // 32, 1}: 128 / 32 - 1 = 3, which becomes 2, opposite the place of k = 63.
        return (f.num * size / f.den - f.minusOne) ^ 1;
    }
    if (k < 0 || k > 63)
        return -1;
    // The fraction is scaled to the bracket: k = 5 is {3, 4, 1}, which gives 11 for size 16 and 5
    // for size 8. Places repeat once k reaches the size (for size 8, k = 7 and k = 8 both give 1),
    // so PlaceAtSeedPositions and PlaceSeededPlayers keep k below it.
    const KoSeedFraction& f = kKoSeedTable[k];
    return f.num * size / f.den - f.minusOne;
}

// --- Opening -------------------------------------------------------------------------------

bool CKoField::ReadKoSettings()
{
    CCompetitionsSet comp(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comp, IdCriteria(m_compID));
    if (comp.IsEOF())
        return false;
    m_thirdPlace = ValueOf(comp, comp.m_Match3rdRank) != 0;
    m_placementMode = comp.IsFieldNull(&comp.m_MatchesForRanks) ? -1 : int(comp.m_MatchesForRanks);
    m_rankOffset = ValueOf(comp, comp.m_RankOffset);
    m_roundCnt = int(ValueOf(comp, comp.m_RoundCnt));
    return true;
}

// Tries the qualifier link first and reads the loser lists only when no competition names this one
// in NextCompID. A loserIndex of 0 or more therefore tells the caller that the entrants are
// losers.
long CKoField::FindFeedingCompetition(int* loserIndex)
{
    if (loserIndex)
        *loserIndex = -1;
    CCompetitionsSet comps(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(comps, QStringLiteral("NextCompID = %1").arg(m_compID));
    if (!comps.IsEOF())
        return comps.m_ID;
    // Whole items of the loser list only: competition 1 is not fed by a
    // stage whose list names 12.
    comps.Close();
    OpenWhere(comps, QStringLiteral("LooserCompIDList Is Not Null"));
    for (; !comps.IsEOF(); comps.MoveNext()) {
        QList<long> ids;
        comps.GetLooserCompIDs(ids);
        const qsizetype i = ids.indexOf(m_compID);
        if (i >= 0) {
            if (loserIndex)
                *loserIndex = int(i);
            return comps.m_ID;
        }
    }
    return 0;
}

// Compares the bracket size needed now with the one the stored main bracket had: 16 places now and
// 7 stored participants give 16 - 8 = 8. Positive means grown, negative shrunk, and without a main
// row it stays 0. LoadPositions moves the stored positions by it, so this has to run first.
void CKoField::ReadPositionShift(bool koKindsOnly, int size)
{
    m_posShift = 0;
    CSubCompetitionsSet main(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(main, QStringLiteral("CompID = %1 And FirstPlace Is Null").arg(m_compID));
    if (main.IsEOF())
        return;
    if (main.IsFieldNull(&main.m_GroupNum)) {
        if (!koKindsOnly || m_fieldKind == PLAY_MODE_KO || m_fieldKind == PLAY_MODE_DOUBLE_KO)
            m_posShift = size - GetFieldSize(int(ValueOf(main, main.m_ParticipCnt)));
        return;
    }
    // Drawn as groups before: that draw goes.
    main.Close();
    ResetParticipants(false);
    DeleteDraw(false, QString());
}

bool CKoField::Open(long comp, IDrawList* positionsList)
{
    m_pPosList = positionsList;
    m_compID = comp;
    const int entrants = ReadCompetition();
    // Checked before ReadPositionShift, which can delete a draw made as groups: a negative count
    // or more than 128 entrants leaves that draw alone.
    if (entrants < 0 || GetFieldSize(entrants) < 0)
        return false;
    ReadPositionShift(true, GetFieldSize(entrants));
    if (!ReadKoSettings())
        return false;
    m_prevCompID = FindFeedingCompetition(&m_prevLoserIndex);
    if (m_pPosList && !SetupListColumns(m_pPosList, kPositionsList))
        return false;
    if (!MakePositions(entrants))
        return false;
    LoadPositions();
    return true;
}

bool CKoField::OpenForQualifiers(const QList<GroupData>& groups)
{
    return OpenForQualifiers(m_compID, groups);
}

bool CKoField::OpenForQualifiers(long comp, const QList<GroupData>& groups)
{
    m_compID = comp;
    if (!ReadKoSettings())
        return false;
    int loserIndex = -1;
    const long feeding = FindFeedingCompetition(&loserIndex);
    int entrants = 0;
    for (const GroupData& g : groups) {
        // A stage fed by losers counts only its own loser list in each group, and lists from index
        // 3 on add nothing. Otherwise winners count and the top players are added after the loop:
        // 4 groups with 2 winners and 3 top players make 11 entrants, a bracket of 16.
        if (feeding && loserIndex >= 0)
            entrants += loserIndex < 3 ? g.losers[loserIndex] : 0;
        else
            entrants += g.winners;
    }
    if (!(feeding && loserIndex >= 0))
        entrants += int(m_topPlayerCount);
    m_competition.WriteParticipantCount(m_compID, entrants);
    if (!MakePositions(entrants))
        return false;
    ReadPositionShift(false, GetPosCount());
    LoadPositions();
    return true;
}

// --- Positions -----------------------------------------------------------------------------

void CKoField::CreatePositions(int count)
{
    MakePositions(count);
}

// Replaces all places with empty ones numbered from 1. Whatever was placed is lost, so
// LoadPositions has to follow where the stored entrants are wanted back.
bool CKoField::MakePositions(int count)
{
    const int size = GetFieldSize(count);
    if (size < 0)
        return false;
    if (m_pPosList)
        m_pPosList->RemoveAllItems();
    m_positions.clear();
    m_positions.reserve(size);
    for (int i = 0; i < size; ++i) {
        FieldElem e;
        e.position = i + 1;
        m_positions.append(e);
    }
    if (m_pPosList) {
        const int posColumn = m_pColumns ? m_pColumns->GetColumnIndex(COL_POSITION, kPositionsList) : -1;
        for (int i = 0; i < size; ++i) {
            const int row = m_pPosList->InsertItem(i, QString());
            if (posColumn >= 0)
                m_pPosList->SetItemText(row, posColumn, QString::number(i + 1));
            m_pPosList->SetItemID(row, 0);
        }
    }
    return true;
}

void CKoField::LoadPositions()
{
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1 And Position Is Not Null").arg(m_compID));
    const int size = GetPosCount();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const int p = rows.m_Position;
        int q = p;
        // A grown bracket opens each old pair into two: places 1 and 2 become 1 and 4, places 3
        // and 4 become 5 and 8. A shrunk one folds each pair into one place, 1 and 2 both becoming
        // 1; if two rows land on the same place, the row read last stays.
        if (m_posShift > 0)
            q = (p % 2) ? 2 * p - 1 : 2 * p;
        else if (m_posShift < 0)
            q = (p + 1) / 2;
        if (q < 1 || q > size)
            continue;
        m_positions[q - 1].participant = rows.m_ID;
    }
    if (m_prevCompID) {
        FillPreviousStageData(m_positions);
    }
    if (m_pPosList)
        FillQualifierList(m_pPosList, 0);
}

void CKoField::FillPreviousStageData(QList<FieldElem>& list)
{
    if (!m_prevCompID)
        return;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    CCompParticipantsSet prevRows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(prevRows, QStringLiteral("CompID = %1").arg(m_prevCompID));
    CSubCompetitionsSet prevSubs(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(prevSubs, QStringLiteral("CompID = %1").arg(m_prevCompID));
    for (FieldElem& e : list) {
        if (e.participant <= 0 || !rows.FindFirst(IdCriteria(e.participant)))
            continue;
        bool found = false;
        // PrevStageRank comes first because its found flag decides whether prevRows may be read
        // for the entry; without a previous row, group and position become 0.
        e.prevRank = PrevStageRank(rows, prevRows, &found);
        e.prevGroup = found ? PrevStageGroup(prevRows, prevSubs) : 0;
        e.prevPosition = found ? ValueOf(prevRows, prevRows.m_Position) : 0;
    }
}

void CKoField::SavePositions()
{
    SavePositionsChecked();
}

bool CKoField::SavePositionsChecked()
{
    // The draw is written whole or not at all.
    CDaoTransaction trans(m_pDoc->GetDatabase());
    if (!WriteSubCompetitions())
        return false;
    CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
    OpenWhere(rows, QStringLiteral("CompID = %1").arg(m_compID));
    // This pass clears place, rank and scores in the competition's rows, so that an entrant no
    // longer in the bracket does not keep an old position. The second loop then gives places back
    // to those in m_positions.
    for (; !rows.IsEOF(); rows.MoveNext()) {
        if (!EditRow(rows))
            continue;
        for (short* f : {&rows.m_Position, &rows.m_Rank, &rows.m_GamesOrPointsWon, &rows.m_GamesOrPointsLost,
                         &rows.m_SetsOrGamesWon, &rows.m_SetsOrGamesLost, &rows.m_BallsOrSetsWon,
                         &rows.m_BallsOrSetsLost, &rows.m_DirGamesOrPointsCpWon, &rows.m_DirGamesOrPointsCpLost,
                         &rows.m_DirSetsOrGamesCpWon, &rows.m_DirSetsOrGamesCpLost, &rows.m_DirBallsOrSetsCpWon,
                         &rows.m_DirBallsOrSetsCpLost, &rows.m_RankCode})
            rows.SetNull(*f);
        rows.SetNull(rows.m_SubCompID);
        rows.Update();
    }
    for (const FieldElem& p : std::as_const(m_positions)) {
        if (p.participant <= 0)
            continue;
        // A placed entry the file no longer holds would leave games naming nobody: nothing is written.
        if (!rows.FindFirst(IdCriteria(p.participant)))
            return false;
        if (!EditRow(rows))
            continue;
        rows.SetValue(rows.m_SubCompID, m_mainSubComp);
        rows.SetValue(rows.m_Position, short(p.position));
        rows.Update();
    }
    trans.Commit();
    return true;
}

// --- Seeds and byes ----------------------------------------------------------------------

int CKoField::PlaceAtSeedPositions(const QList<long>& ids)
{
    const int size = GetPosCount();
    // The number of places already filled is the index of the next seed, so stronger groups have
    // to be placed first. With 2 places taken in a bracket of 16, two more ids use k = 2 and 3,
    // indexes 8 and 7, and chance decides who gets which.
    int taken = 0;
    for (const FieldElem& p : std::as_const(m_positions))
        if (p.participant != kEmpty)
            ++taken;
    // Seed indexes from the bracket size on repeat positions already given
    // to stronger seeds; the table and the bracket end there.
    QList<int> candidates;
    for (int j = 0; j < ids.size(); ++j) {
        const int k = taken + j;
        const int pos = k < size ? GetSeedPosition(k, size) : -1;
        if (pos < 0)
            break;
        candidates.append(pos);
    }
    int placed = 0;
    for (long id : ids) {
        if (candidates.isEmpty())
            break;
        const int r = koRandomIndex(int(candidates.size()));
        FieldElem& p = m_positions[candidates.takeAt(r)];
        p.participant = id;
        ++placed;
    }
    return placed;
}

void CKoField::PlaceSeededPlayers(bool seeded, int& jokers, int& free, int first, int end)
{
    const int size = GetPosCount();
    end = RangeEnd(end, size);
    auto inRange = [&](int i) { return i >= first && i < end; };
    auto putJoker = [&](int i) {
        m_positions[i].participant = kJoker;
        --jokers;
        --free;
    };
    int placedBySeeding = 0;
    if (seeded && jokers > 0 && free > 0) {
        CCompParticipantsSet rows(m_pDoc, m_pDoc->GetDatabase());
        OpenWhere(rows, QStringLiteral("CompID = %1 And SetPosition Is Not Null").arg(m_compID),
                  QStringLiteral("SetPosition"));
        for (; !rows.IsEOF() && jokers > 0 && free > 0; rows.MoveNext()) {
            for (int i = 0; i < size; ++i) {
                if (m_positions[i].participant != rows.m_ID)
                    continue;
                const int other = (m_positions[i].position % 2) ? i + 1 : i - 1;
                if (other >= 0 && other < size && m_positions[other].participant == kEmpty) {
                    putJoker(other);
                    ++placedBySeeding;
                }
                break;
            }
        }
    }
    // Byes given in the first pass stand for the first seeds of the table, so after two of them
    // the table is read from k = 2 on.
    for (int k = placedBySeeding; k < size && jokers > 0 && free > 0; ++k) {
        const int p = GetSeedPosition(k, size);
        if (p < 0)
            break;
        const int upper = p & ~1;
        const int lower = upper + 1;
        if (lower >= size)
            continue;
        const int pair = upper / 2;
        const long u = m_positions[upper].participant;
        const long l = m_positions[lower].participant;
        // The joker has to stand opposite the seed's place. The stronger half of the seeds stands
        // on top in even pairs and below in odd ones: with 8 empty places, k = 0 gives index 0 in
        // pair 0 and a joker at 1, k = 1 gives index 7 in pair 3 and a joker at 6. If one side
        // holds a player or joker, the other is the target; if both do, the pair is passed over.
        int target = -1;
        if (!koPlayerOrJoker(u)) {
            if (l == kEmpty)
                target = (pair % 2 == 0) ? lower : (u == kEmpty ? upper : -1);
            else if (l < 0 && l != kJoker)
                target = (u == kEmpty && pair % 2 == 1) ? upper : -1;
            else
                target = upper;
        } else if (!koPlayerOrJoker(l)) {
            target = lower;
        }
        if (target >= 0 && inRange(target))
            putJoker(target);
    }
}

// --- Areas ---------------------------------------------------------------------------------

int CKoField::GetAreaCount(int count, int& areas, int first, int end) const
{
    // 3 members in 16 places give 4 areas of 4 places; 6 members in only 4 places would need 8
    // areas and get 4 areas of 1. A count above 128, where GetFieldSize returns -1, falls back to
    // 2 areas.
    areas = GetFieldSize(count);
    if (areas < 2)
        areas = 2;
    // A range smaller than the areas: one position per area (no division by 0).
    if (end - first < areas)
        areas = qMax(end - first, 1);
    return (end - first) / areas;
}

// Keeps the next members away from the one at position: empty places of its own sub-area become
// locked, those of the neighbouring one reserved. With 4 sub-areas of 4 places, position 5 locks
// the empty places in 4 to 7 and reserves those in 0 to 3.
void CKoField::MarkSubArea(int& free, int position, int areas, int areaSize, int first)
{
    if (areaSize <= 0)
        return;
    const int area = (position - first) / areaSize;
    auto eachIn = [&](int a, auto f) {
        // Places left over when the range does not divide evenly compute an area number past the
        // last one, and with an odd number of areas the last has no neighbour; both cases mark
        // nothing.
        if (a < 0 || a >= areas)
            return;
        for (int i = first + a * areaSize; i < first + (a + 1) * areaSize && i < GetPosCount(); ++i)
            f(m_positions[i]);
    };
    eachIn(area, [&](FieldElem& p) {
        if (p.participant == kEmpty) {
            p.participant = kLocked;
            --free;
        } else if (p.participant == kReserved) {
            // A reserved place already left the free count when it was reserved, so only its mark
            // changes.
            p.participant = kLocked;
        }
    });
    eachIn(area ^ 1, [&](FieldElem& p) {
        if (p.participant == kEmpty) {
            p.participant = kReserved;
            --free;
        }
    });
    // Once nothing is free, marks are loosened: reserved ones first, locked ones only if that was
    // not enough. The loop ends when a round frees nothing, as in a full bracket.
    while (free <= 0) {
        const int before = free;
        CountCodeInAreas(kReserved, free, areas, areaSize, first);
        if (free <= 0)
            CountCodeInAreas(kLocked, free, areas, areaSize, first);
        if (free == before)
            break;
    }
}

// Frees the places marked with code, but only in the areas holding the highest number of them.
// With counts of 3, 1 and 3 the first and third areas are opened and free grows by 6. Passing
// areas = 1 makes the range one area and so releases every mark of that code in it.
void CKoField::CountCodeInAreas(long code, int& free, int areas, int areaSize, int first)
{
    if (areaSize <= 0 || areas <= 0)
        return;
    QList<int> counts(areas, 0);
    int most = 0;
    for (int a = 0; a < areas; ++a) {
        for (int i = first + a * areaSize; i < first + (a + 1) * areaSize && i < GetPosCount(); ++i)
            if (m_positions[i].participant == code)
                ++counts[a];
        most = qMax(most, counts[a]);
    }
    if (most == 0)
        return;
    for (int a = 0; a < areas; ++a) {
        if (counts[a] != most)
            continue;
        for (int i = first + a * areaSize; i < first + (a + 1) * areaSize && i < GetPosCount(); ++i)
            if (m_positions[i].participant == code) {
                m_positions[i].participant = kEmpty;
                ++free;
            }
    }
}

// Two members of a club in an empty bracket of 16 give 2 sub-areas of 8. If the first lands on
// index 5, the rest of 0 to 7 is locked and 8 to 15 reserved; nothing is free then, so the
// reserved half opens again and the second member lands there.
bool CKoField::ReserveArea(long code, long count, const QString& name, int& free, int first, int end)
{
    end = RangeEnd(end, GetPosCount());
    first = qMax(first, 0);
    if (end <= first)
        return count <= 0;
    int areas = 0;
    const int areaSize = GetAreaCount(int(count), areas, first, end);
    // The positions already taken by the area (for jokers: by anyone),
    // gathered before the marks change what is empty.
    QList<int> taken;
    for (int i = first; i < end; ++i) {
        const FieldElem& p = m_positions[i];
        if (p.participant == kEmpty)
            continue;
        if (code == kJoker || koAreaText(p, code) == name)
            taken.append(i);
    }
    long left = count;
    for (int i : taken) {
        MarkSubArea(free, i, areas, areaSize, first);
        --left;
    }
    bool ok = true;
    while (left > 0) {
        // free has to equal the number of kEmpty places in the range, because the loop below walks
        // to the r-th of them; with too high a count it could find none and give up.
        const int r = free > 0 ? koRandomIndex(free) : 0;
        int seen = 0;
        int at = -1;
        for (int i = first; i < end; ++i)
            if (m_positions[i].participant == kEmpty && seen++ == r) {
                at = i;
                break;
            }
        if (at < 0) {
            ok = false;
            break;
        }
        m_positions[at].participant = code;
        koSetAreaText(m_positions[at], code, name);
        --free;
        MarkSubArea(free, at, areas, areaSize, first);
        --left;
    }
    // One area over the whole range releases all locked marks. Reserved marks can remain, so a
    // caller that is done has to release them itself, as PrepareDrawArea does.
    CountCodeInAreas(kLocked, free, 1, end - first, first);
    return ok;
}

bool CKoField::PrepareDrawArea(int seeding, int byes, int& free, int first, int end)
{
    if (byes <= 0)
        return true;
    end = RangeEnd(end, GetPosCount());
    // byes goes in by reference and drops with each joker placed beside a seed; only what remains
    // goes on to ReserveArea.
    PlaceSeededPlayers(seeding != 0, byes, free, first, end);
    if (byes <= 0)
        return true;
    const bool ok = ReserveArea(kJoker, byes, QString(), free, first, end);
    CountCodeInAreas(kReserved, free, 1, end - first, first);
    return ok;
}

// --- Group qualifiers ---------------------------------------------------------------------

bool CKoField::SetGroupQualifiers(const QList<FieldElem>& rankR, const QList<FieldElem>& rankNext)
{
    const int size = GetPosCount();
    const int n = int(rankR.size());
    QList<int> winnerPos;
    for (int k = 0; k < n; ++k) {
        const int p = GetSeedPosition(k, size);
        if (p < 0 || p >= size)
            return false;
        winnerPos.append(p);
    }
    QList<FieldElem> paired, single;
    for (const FieldElem& q : rankR) {
        bool hasPartner = false;
        for (const FieldElem& r : rankNext)
            if (r.prevGroup == q.prevGroup) {
                hasPartner = true;
                break;
            }
        (hasPartner ? paired : single).append(q);
    }
    // Counts where the partners of rank r+1 will go, taking the seed places after the n winners.
    // In a bracket of 8 with 4 winners and 3 partners, k = 4, 5 and 6 give indexes 2, 5 and 6: one
    // place above, two below.
    int upperRunners = 0, lowerRunners = 0;
    for (int j = 0; j < rankNext.size(); ++j) {
        const int p = GetSeedPosition(n + j, size);
        if (p < 0 || p >= size)
            return false;
        (p < size / 2 ? upperRunners : lowerRunners)++;
    }
    // position is left out of the copy because the number belongs to the place and not to the
    // entrant.
    auto place = [&](int pos, const FieldElem& q) {
        FieldElem& e = m_positions[pos];
        e.participant = q.participant;
        e.prevRank = q.prevRank;
        e.prevGroup = q.prevGroup;
        e.prevPosition = q.prevPosition;
    };
    QList<int> open = winnerPos;
    QList<int> takenPos;
    for (const FieldElem& q : std::as_const(paired)) {
        if (open.isEmpty())
            break;
        const int pos = open.takeAt(koRandomIndex(int(open.size())));
        takenPos.append(pos);
        place(pos, q);
        // The partner belongs in the opposite half, so a winner above uses up a runner-up place
        // below. With one such place above and two below, a winner at index 7 uses the only upper
        // one; index 4 is then closed and the next paired winners draw from 0 and 3.
        const bool upper = pos < size / 2;
        int& other = upper ? lowerRunners : upperRunners;
        --other;
        if (other <= 0) {
            // No runner-up place left in the other half: no more winners on this side.
            open.removeIf([&](int p) { return (p < size / 2) == upper; });
        }
    }
    QList<int> rest;
    for (int p : std::as_const(winnerPos))
        if (!takenPos.contains(p))
            rest.append(p);
    for (const FieldElem& q : std::as_const(single)) {
        if (rest.isEmpty())
            break;
        place(rest.takeAt(koRandomIndex(int(rest.size()))), q);
    }
    // Paired qualifiers that found no place left by the halves rule.
    for (int i = int(takenPos.size()); i < paired.size() && !rest.isEmpty(); ++i)
        place(rest.takeAt(koRandomIndex(int(rest.size()))), paired[i]);
    return true;
}

int CKoField::FindSwapPartner(const FieldElem& record, bool wholeField) const
{
    const int size = GetPosCount();
    const int at = int(record.position) - 1;
    int zoneFirst = 0, zoneEnd = size;
    // A group winner may be exchanged across the whole field, a second within its half, any other
    // rank within its quarter. In a bracket of 16 a third at index 5 has the zone 4 to 7 and tries
    // 6, 4 and 7 in that order.
    if (!wholeField && record.prevRank != 1) {
        const int zone = record.prevRank == 2 ? size / 2 : size / 4;
        if (zone > 0) {
            zoneFirst = (at / zone) * zone;
            zoneEnd = zoneFirst + zone;
        }
    }
    auto fits = [&](int i) {
        const FieldElem& p = m_positions[i];
        return p.prevRank == record.prevRank && p.prevGroup != record.prevGroup;
    };
    for (int step = 1; step < size; ++step) {
        const int down = at + step;
        const int up = at - step;
        const bool downIn = down >= zoneFirst && down < zoneEnd;
        const bool upIn = up >= zoneFirst && up < zoneEnd;
        if (!downIn && !upIn)
            break;
        if (downIn && fits(down))
            return down;
        if (upIn && fits(up))
            return up;
    }
    return -1;
}

bool CKoField::DrawGroupQualifiers(int compType, QList<FieldElem> list)
{
    const int size = GetPosCount();
    if (m_prevCompID)
        FillPreviousStageData(m_positions);
    // Byes go next to the qualifiers placed before; an empty field counts as full.
    int jokers = size - (int(list.size()) + CountTakenPositions(0, 0));
    if (jokers > 0) {
        int spare = CountEmptyPositions(0, 0);
        PlaceSeededPlayers(false, jokers, spare, 0, 0);
    }
    int free = CountEmptyPositions(0, 0);
    const int dependence = m_draw.ReadDependence();
    // When origins are missing, the draw stops before any qualifier of the list is placed; byes
    // set above stay in m_positions.
    if (!m_draw.LoadPositionOrigins(compType)) {
        AfxMessageBox((dependence & kSeparateRegions)     ? IDS_DRAW_CLUB_WITHOUT_REGION
                      : (dependence & kSeparateDistricts) ? IDS_DRAW_CLUB_WITHOUT_DISTRICT
                                                          : IDS_DRAW_PLAYER_WITHOUT_CLUB,
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    for (FieldElem& q : list) {
        const PlayerElem p = m_draw.PlayerOf(q.participant);
        q.club = p.club;
        q.district = p.district;
        q.region = p.region;
    }
    if (m_prevCompID)
        FillPreviousStageData(list);

    const int quarter = qMax(size / 4, 1);
    while (!list.isEmpty()) {
        const FieldElem q = list.takeAt(koRandomIndex(int(list.size())));
        // Keep away from the quarters of the qualifier's group mates.
        for (int i = 0; i < size; ++i) {
            const FieldElem& mate = m_positions[i];
            if (mate.participant <= 0 || mate.prevGroup != q.prevGroup)
                continue;
            const int from = (i / quarter) * quarter;
            const int opponent = i ^ 1;
            for (int j = from; j < from + quarter && j < size; ++j) {
                if (m_positions[j].participant != kEmpty)
                    continue;
                // In a bracket of 16 a mate of rank 2 at index 5 affects the empty places in 4 to
                // 7: index 4, its direct opponent, is locked, 6 and 7 are reserved. A mate who won
                // the group locks the whole quarter. Locked places open last when room runs out.
                m_positions[j].participant = (j == opponent || mate.prevRank == 1) ? kLocked : kReserved;
                --free;
            }
            // The scan goes on behind this quarter, so the first mate found in it alone decides
            // its marks.
            i = from + quarter - 1;
        }
        while (free <= 0) {
            const int before = free;
            CountCodeInAreas(kReserved, free, 1, size, 0);
            if (free <= 0)
                CountCodeInAreas(kLocked, free, 1, size, 0);
            if (free == before)
                break;
        }
        const int r = free > 0 ? koRandomIndex(free) : 0;
        int seen = 0;
        int at = -1;
        for (int i = 0; i < size; ++i)
            if (m_positions[i].participant == kEmpty && seen++ == r) {
                at = i;
                break;
            }
        if (at < 0) {
            ClearCodes();
            return false;
        }
        const long number = m_positions[at].position;
        m_positions[at] = q;
        m_positions[at].position = number;
        --free;
        // The marks hold only for the qualifier just placed; both codes are released whole so that
        // the next one starts from its own group mates.
        CountCodeInAreas(kReserved, free, 1, size, 0);
        CountCodeInAreas(kLocked, free, 1, size, 0);
    }

    // Group mates still paired in round 1: a third of a group changes places
    // with a qualifier of the same rank from another group.
    auto swapAt = [&](int a, int b) {
        const long pa = m_positions[a].position, pb = m_positions[b].position;
        std::swap(m_positions[a], m_positions[b]);
        m_positions[a].position = pa;
        m_positions[b].position = pb;
    };
    for (int i = 0; i + 1 < size; i += 2) {
        const FieldElem& up = m_positions[i];
        const FieldElem& low = m_positions[i + 1];
        if (up.participant <= 0 || low.participant <= 0 || up.prevGroup != low.prevGroup)
            continue;
        const bool upperThird = up.prevRank == 3;
        if (!upperThird && low.prevRank != 3)
            continue;
        const int first = upperThird ? i : i + 1;
        const int second = upperThird ? i + 1 : i;
        // The third is moved within its own quarter if possible; failing that, its opponent is
        // moved within the zone of its rank.
        int c = FindSwapPartner(m_positions[first], false);
        if (c >= 0) {
            swapAt(first, c);
            continue;
        }
        c = FindSwapPartner(m_positions[second], false);
        if (c >= 0) {
            swapAt(second, c);
            continue;
        }
        // The last attempt finds a partner for the opponent anywhere in the field but does not
        // swap with it: the third changes places with a joker beside that partner, so the group
        // mate gets the bye. c is tested too, because -1 + 1 would pass as index 0.
        c = FindSwapPartner(m_positions[second], true);
        const int jokerAt = upperThird ? c + 1 : c - 1;
        if (c >= 0 && jokerAt >= 0 && jokerAt < size && m_positions[jokerAt].participant == kJoker)
            swapAt(first, jokerAt);
    }
    ClearCodes();
    return true;
}
