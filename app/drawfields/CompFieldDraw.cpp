// The separated draw of CCompField: areas for regions, districts and clubs
// reserved through the field's hooks, then the entrants dropped at random
// into the areas. Only the positions in memory change; a draw that fails
// puts them back as they were.

#include "drawfields/CompField.h"
#include "drawfields/FieldRows.h"

#include "document/ZorDoc.h"
#include "foundation/vocab/Kinds.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/util/Registry.h"
#include "port/StringTable.h"
#include "port/UiPort.h"
#include "runtime/Random.h"
#include "strings/Collation.h"
#include "stringids/drawfields.h"

#include <algorithm>

using namespace zor::draw;

namespace separation {

// Area names compare as the database groups them: case does not count.
bool sameArea(const QString& a, const QString& b)
{
    return a == b || zor::CollateNoCase(a, b) == 0;
}

QString areaKey(const QString& name)
{
    return name.toCaseFolded();
}

// The text of a position or entrant at the level of the code.
const QString& textAt(const FieldElem& p, long code)
{
    // Whatever is not the club or district code is read as the region, so only the three area
    // codes may be passed; DropAtRandom tests for kEmpty before it calls this.
    return code == kClubArea ? p.club : code == kDistrictArea ? p.district : p.region;
}

const QString& textAt(const PlayerElem& p, long code)
{
    return code == kClubArea ? p.club : code == kDistrictArea ? p.district : p.region;
}

long countAt(const PlayerElem& p, long code)
{
    return code == kClubArea ? p.clubCount : code == kDistrictArea ? p.districtCount : p.regionCount;
}

long sumOf(const QList<CountElem>& counts)
{
    long sum = 0;
    for (const CountElem& c : counts)
        sum += c.count;
    return sum;
}

int randomIndex(int n)
{
    // The product is formed in 64 bits, and the divisor is one more than the highest random value,
    // so the result stays between 0 and n - 1: with n 10, a random value at half the range gives 5
    // and the highest gives 9.
    return int((long long)zor::Rand() * n / (zor::kRandMax + 1));
}

// The message of entrants without the areas the draw separates by.
void missingAreaMessage(int bits, bool clubs)
{
    if (bits & kSeparateRegions)
        AfxMessageBox(IDS_DRAW_CLUB_WITHOUT_REGION, MB_OK | MB_ICONEXCLAMATION);
    else if (bits & kSeparateDistricts)
        AfxMessageBox(IDS_DRAW_CLUB_WITHOUT_DISTRICT, MB_OK | MB_ICONEXCLAMATION);
    else if (clubs)
        AfxMessageBox(IDS_DRAW_PLAYER_WITHOUT_CLUB, MB_OK | MB_ICONEXCLAMATION);
}

// Counts of one level in memory: the area found or appended, in first-seen order.
void countInto(QList<CountElem>& counts, QHash<QString, int>& index, const QString& name)
{
    const QString key = areaKey(name);
    auto it = index.constFind(key);
    if (it == index.constEnd()) {
        // The index stores the place in counts, so counts must not be sorted while the index is
        // still used. The first spelling met becomes the name of the area.
        index.insert(key, int(counts.size()));
        counts.append({1, name});
    } else {
        ++counts[*it].count;
    }
}

long countOf(const QList<CountElem>& counts, const QHash<QString, int>& index, const QString& name)
{
    const auto it = index.constFind(areaKey(name));
    return it == index.constEnd() ? 0 : counts.at(*it).count;
}

}  // namespace separation
using namespace separation;

int CCompField::ReadDependence()
{
    CRegistry reg;
    // Other stored bits are masked out. Without a stored value the result is 0, which separates
    // clubs but neither districts nor regions.
    int bits = int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("Dependence"), 0)) &
               (kSeparateDistricts | kSeparateRegions | kNoClubSeparation);
    if (bits & kSeparateDistricts) {
        CTTFederationList federations;
        const QString rules = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), QString());
        if (m_pDoc->GetFederationStructure(rules, &federations, false) == 1)
            bits &= ~kSeparateDistricts;
    }
    return bits;
}

PlayerElem CCompField::PlayerOf(long id) const
{
    // Relies on m_origins from LoadPositionOrigins. An ID missing there gives an entrant with
    // empty area texts instead of an error.
    PlayerElem p;
    p.id = id;
    const auto it = m_origins.constFind(id);
    if (it != m_origins.constEnd()) {
        p.club = it->club;
        p.district = it->district;
        p.region = it->region;
    }
    return p;
}

bool CCompField::LoadPositionOrigins(int compType)
{
    CDrawQueries queries(m_pDoc->GetDatabase(), compType);
    QList<EntrantAreas> rows;
    const bool read = queries.ReadEntrants(m_compID, rows);
    m_queriesRun += queries.Log();
    // False is returned for a failed query as well as for no entrants. This flag tells them apart,
    // because the callers show the missing-area message only in the second case.
    m_queryFailed = !read;
    // Emptied even after a failed query, so no entrant of an earlier call is left in it.
    // DrawWholeField takes its size as the number of entrants.
    m_origins.clear();
    for (const EntrantAreas& e : rows)
        m_origins.insert(e.id, e);
    if (!read || rows.isEmpty())
        return false;
    for (FieldElem& p : m_positions) {
        if (p.participant <= 0)
            continue;
        // Positions with all three texts are left alone. If one is missing, or the club is "0",
        // all three are replaced so that they come from the same row.
        if (!(p.club.isEmpty() || p.club == QLatin1String("0") || p.district.isEmpty() || p.region.isEmpty()))
            continue;
        const auto it = m_origins.constFind(p.participant);
        if (it == m_origins.constEnd())
            continue;
        p.club = it->club;
        p.district = it->district;
        p.region = it->region;
    }
    return true;
}

bool CCompField::DropAtRandom(long code, QList<PlayerElem> players, int first, int end)
{
    end = RangeEnd(end, GetPosCount());
    first = qMax(first, 0);
    // Entrants already standing in the range, such as those placed by PrepareDrawArea, are taken
    // off the list first; otherwise they would be placed twice.
    QSet<long> inRange;
    for (int i = first; i < end; ++i)
        if (m_positions[i].participant > 0)
            inRange.insert(m_positions[i].participant);
    players.erase(
        std::remove_if(players.begin(), players.end(), [&](const PlayerElem& p) { return inRange.contains(p.id); }),
        players.end());

    int n = int(players.size());
    while (n > 0) {
        // Entrant and position are drawn separately from the same n, since an area is expected to
        // have one matching position for each entrant left. With n 3, k 2 and j 0 the third
        // entrant on the list goes to the first matching position.
        const int k = randomIndex(n);
        const int j = randomIndex(n);
        const PlayerElem& player = players.at(k);
        int target = -1;
        int seen = 0;
        for (int i = first; i < end && target < 0; ++i) {
            const FieldElem& p = m_positions[i];
            if (p.participant != code)
                continue;
            if (code != kEmpty && !sameArea(textAt(p, code), textAt(player, code)))
                continue;
            if (seen++ == j)
                target = i;
        }
        if (target < 0) {
            // Fewer matching positions than entrants (an area hook broke its
            // contract): any empty position of the range, never a lost entrant.
            QList<int> empty;
            for (int i = first; i < end; ++i)
                if (m_positions[i].participant == kEmpty)
                    empty.append(i);
            if (empty.isEmpty()) {
                // n still includes the current entrant, so all who have no place are counted; the
                // caller reports the number after it has put the positions back.
                m_unplaced += n;
                return false;
            }
            target = empty.at(randomIndex(int(empty.size())));
        }
        FieldElem& pos = m_positions[target];
        pos.participant = player.id;
        pos.club = player.club;
        pos.district = player.district;
        pos.region = player.region;
        // player refers into this list, so the entrant may be removed only after the position has
        // taken over the ID and texts.
        players.removeAt(k);
        --n;
    }
    return true;
}

bool CCompField::ReserveAreas(long code, const QList<CountElem>& areas, int& free, int first, int end)
{
    // Stops at the first area that does not fit. The areas reserved before it stay in m_positions
    // until DrawWithSeparation or DrawRange restores the copy.
    for (const CountElem& area : areas)
        if (!ReserveArea(code, area.count, area.name, free, first, end))
            return false;
    return true;
}

bool CCompField::ReleaseArea(long code, const CountElem& area, const QList<CountElem>& finer, int& free, int first,
                             int end)
{
    end = RangeEnd(end, GetPosCount());
    // The positions of the coarser area are opened and then reserved again for its finer ones. An
    // area of 4 with clubs of 3 and 1 raises free by 4, and the two reservations take the 4 back.
    for (int i = qMax(first, 0); i < end; ++i) {
        FieldElem& p = m_positions[i];
        if (p.participant == code && sameArea(textAt(p, code), area.name)) {
            p.participant = kEmpty;
            ++free;
        }
    }
    QList<CountElem> next = finer;
    OnAreaReleased(code, area, next);
    // Regions lead to districts only while that bit is set in m_dependence; DrawRangeNow may have
    // cleared it for this call.
    if (code == kRegionArea)
        return ReserveAreas((m_dependence & kSeparateDistricts) ? kDistrictArea : kClubArea, next, free, first, end);
    if (code == kDistrictArea)
        return ReserveAreas(kClubArea, next, free, first, end);
    return false;
}

void CCompField::SortCounts(QList<CountElem>& counts)
{
    // Largest area first; DrawRangeNow relies on this when it reads the first element as the
    // maximum. The name settles equal counts, so the order does not depend on which entrant was
    // counted first.
    std::stable_sort(counts.begin(), counts.end(), [](const CountElem& a, const CountElem& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return zor::CollateNoCase(a.name, b.name) < 0;
    });
}

void CCompField::SortDblCounts(QList<DblCountElem>& counts)
{
    std::stable_sort(counts.begin(), counts.end(), [](const DblCountElem& a, const DblCountElem& b) {
        if (a.coarseCount != b.coarseCount)
            return a.coarseCount > b.coarseCount;
        if (const int c = zor::CollateNoCase(a.coarseName, b.coarseName))
            return c < 0;
        if (a.fineCount != b.fineCount)
            return a.fineCount > b.fineCount;
        return zor::CollateNoCase(a.fineName, b.fineName) < 0;
    });
}

void CCompField::SortPlayersByLevel(QList<PlayerElem>& players, long level)
{
    std::stable_sort(players.begin(), players.end(), [level](const PlayerElem& a, const PlayerElem& b) {
        const long ca = countAt(a, level);
        const long cb = countAt(b, level);
        if (ca != cb)
            return ca > cb;
        return zor::CollateNoCase(textAt(a, level), textAt(b, level)) < 0;
    });
}

// --- The whole field ----------------------------------------------------------------------

bool CCompField::DrawWithSeparation(int compType)
{
    // The whole list is copied because a failure can come after any number of reservations or
    // placements; restoring the copy undoes them together.
    const QList<FieldElem> before = m_positions;
    m_unplaced = 0;
    m_queriesRun.clear();
    const bool done = DrawWholeField(compType);
    if (!done)
        m_positions = before;
    if (m_unplaced > 0)
        AfxMessageBox(zor::FormatString(IDS_DRAW_ENTRANT_UNPLACED, m_unplaced), MB_OK | MB_ICONEXCLAMATION);
    return done;
}

bool CCompField::DrawWholeField(int compType)
{
    if (ReadCompetition() < 0)
        return false;
    m_dependence = ReadDependence();
    const bool clubs = !(m_dependence & kNoClubSeparation);
    const bool districts = m_dependence & kSeparateDistricts;
    const bool regions = m_dependence & kSeparateRegions;

    // The entrants first: their number (not a stored count that may be
    // stale) decides the byes and must match every count list.
    if (!LoadPositionOrigins(compType)) {
        if (!m_queryFailed)
            missingAreaMessage(m_dependence, clubs);
        return false;
    }
    const long n = long(m_origins.size());
    int free = CountEmptyPositions(0, 0);
    // With 16 positions and 13 entrants 3 byes are asked for. This has to run before the areas are
    // reserved, as seeded entrants and byes use up free positions.
    if (!IsGroupField() && !PrepareDrawArea(1, GetPosCount() - int(n), free, 0, 0))
        return false;

    CDrawQueries queries(m_pDoc->GetDatabase(), compType);
    // Adds the query log to m_queriesRun on each way out, the early returns included. It is
    // declared after queries and so is destroyed first, while the log still exists.
    struct Finish
    {
        CCompField* field;
        CDrawQueries& q;
        ~Finish() { field->m_queriesRun += q.Log(); }
    } finish{this, queries};

    QList<CountElem> clubList, districtList, regionList;
    if (clubs) {
        if (!queries.ReadCounts(CDrawQueries::ClubCount, m_compID, clubList))
            return false;
        // A sum other than n means the list does not cover the entrants one to one: 12 counted of
        // 13 stops the draw here, before ReserveAreas runs.
        if (sumOf(clubList) != n) {
            AfxMessageBox(IsTeamTourney() ? IDS_DRAW_TEAM_WITHOUT_CLUB : IDS_DRAW_PLAYER_WITHOUT_CLUB,
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (districts) {
        if (!queries.ReadCounts(CDrawQueries::DistrictCount, m_compID, districtList))
            return false;
        if (sumOf(districtList) != n) {
            AfxMessageBox(IDS_DRAW_CLUB_WITHOUT_DISTRICT, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (regions) {
        if (!queries.ReadCounts(CDrawQueries::RegionCount, m_compID, regionList))
            return false;
        if (sumOf(regionList) != n) {
            AfxMessageBox(IDS_DRAW_CLUB_WITHOUT_REGION, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }

    // The finer areas of each coarser one: the next rows of a grouped query
    // until they reach the coarser area's count.
    auto releaseEach = [&](long code, const QList<CountElem>& coarse, CDrawQueries::Kind kind) {
        QList<CountElem> rows;
        if (!queries.ReadCounts(kind, m_compID, rows))
            return false;
        int next = 0;
        for (const CountElem& area : coarse) {
            QList<CountElem> finer;
            long sum = 0;
            // With coarser counts of 5 and 3 and rows of 3, 2, 2 and 1, the first area takes 3 and
            // 2, the second 2 and 1. This works only if the query returns its rows in the order of
            // the coarse list.
            while (next < rows.size() && sum < area.count) {
                sum += rows.at(next).count;
                finer.append(rows.at(next++));
            }
            if (!ReleaseArea(code, area, finer, free, 0, 0))
                return false;
        }
        return true;
    };

    // Coarse levels go first: each finer level is then placed inside the positions its coarser
    // area was given.
    if (regions && !ReserveAreas(kRegionArea, regionList, free, 0, 0))
        return false;
    if (districts) {
        if (regions ? !releaseEach(kRegionArea, regionList, CDrawQueries::RegionDistricts)
                    : !ReserveAreas(kDistrictArea, districtList, free, 0, 0))
            return false;
    }
    if (clubs) {
        bool ok = true;
        // Clubs replace the finest level reserved so far. After the district step the positions no
        // longer carry region codes, so the regions must not be released again.
        if (districts)
            ok = releaseEach(kDistrictArea, districtList, CDrawQueries::DistrictClubs);
        else if (regions)
            ok = releaseEach(kRegionArea, regionList, CDrawQueries::RegionClubs);
        else
            ok = ReserveAreas(kClubArea, clubList, free, 0, 0);
        if (!ok)
            return false;
    }

    // The drop: the entrants of each area into its positions.
    if (!clubs && !districts && !regions) {
        QList<long> ids;
        if (!queries.ReadIds(CDrawQueries::Entrants, m_compID, ids))
            return false;
        QList<PlayerElem> all;
        for (long id : ids)
            all.append(PlayerOf(id));
        if (!DropAtRandom(kEmpty, all, 0, 0))
            return false;
    } else {
        // Positions and entrants are matched at the finest level in use, because the coarser codes
        // were released on the way there.
        const long code = clubs ? kClubArea : districts ? kDistrictArea : kRegionArea;
        const QList<CountElem>& areas = clubs ? clubList : districts ? districtList : regionList;
        const CDrawQueries::Kind kind = clubs       ? CDrawQueries::ByClub
                                        : districts ? CDrawQueries::ByDistrict
                                                    : CDrawQueries::ByRegion;
        QList<long> ids;
        if (!queries.ReadIds(kind, m_compID, ids))
            return false;
        QHash<QString, QList<PlayerElem>> byArea;
        for (long id : ids) {
            const PlayerElem p = PlayerOf(id);
            byArea[areaKey(textAt(p, code))].append(p);
        }
        // take removes the area's entrants from the map, so whatever is left afterwards belongs to
        // no listed area. An area without entrants gives an empty list, which DropAtRandom
        // accepts.
        for (const CountElem& area : areas)
            if (!DropAtRandom(code, byArea.take(areaKey(area.name)), 0, 0))
                return false;
        // Entrants of no listed area (none after the count checks): the
        // empty positions, or the draw fails and says so.
        QList<PlayerElem> rest;
        for (const QList<PlayerElem>& left : std::as_const(byArea))
            rest += left;
        if (!rest.isEmpty() && !DropAtRandom(kEmpty, rest, 0, 0))
            return false;
    }
    // Negative codes that are left become empty again here; a group field keeps its codes.
    if (!IsGroupField())
        ClearCodes();
    return true;
}

// --- A range ----------------------------------------------------------------------------------

bool CCompField::DrawRange(int compType, QList<long> ids, long groupRow, int first, int end)
{
    const QList<FieldElem> before = m_positions;
    // DrawRangeNow overwrites m_dependence and may drop levels from it, so a failed draw has to
    // restore it together with the positions. After success the reduced bits stay.
    const int dependence = m_dependence;
    m_unplaced = 0;
    m_queriesRun.clear();
    const bool done = DrawRangeNow(compType, std::move(ids), groupRow, first, end);
    if (!done) {
        m_positions = before;
        m_dependence = dependence;
    }
    if (m_unplaced > 0)
        AfxMessageBox(zor::FormatString(IDS_DRAW_ENTRANT_UNPLACED, m_unplaced), MB_OK | MB_ICONEXCLAMATION);
    return done;
}

bool CCompField::DrawRangeNow(int compType, QList<long> ids, long groupRow, int first, int end)
{
    end = RangeEnd(end, GetPosCount());
    first = qMax(first, 0);
    const bool group = IsGroupField();
    int free = CountEmptyPositions(first, end);
    if (group) {
        // Opens the row being drawn and blocks the later ones. With groupRow 2, codes in row 2
        // become empty and positions without an entrant from row 3 on become jokers, so no area
        // can be placed there; earlier rows are not touched.
        for (int i = first; i < end; ++i) {
            FieldElem& p = m_positions[i];
            if (p.position == groupRow && p.participant < 0)
                p.participant = kEmpty;
            else if (p.position > groupRow && p.participant <= 0)
                p.participant = kJoker;
        }
    } else if (!PrepareDrawArea(0, free - int(ids.size()), free, first, end)) {
        return false;
    }
    free = CountEmptyPositions(first, end);
    {
        // Entrants already placed in the range are added to the list so that their clubs,
        // districts and regions count towards the areas. DropAtRandom takes them off again, and
        // the set keeps an ID from being added twice.
        QSet<long> listed(ids.begin(), ids.end());
        for (int i = first; i < end; ++i) {
            const long id = m_positions[i].participant;
            if (id > 0 && !listed.contains(id)) {
                ids.append(id);
                listed.insert(id);
            }
        }
    }

    m_dependence = ReadDependence();
    const bool clubs = !(m_dependence & kNoClubSeparation);
    if (!LoadPositionOrigins(compType)) {
        if (!m_queryFailed)
            missingAreaMessage(m_dependence, clubs);
        return false;
    }

    QList<PlayerElem> players;
    players.reserve(ids.size());
    for (long id : ids)
        players.append(PlayerOf(id));

    QList<CountElem> clubList, districtList, regionList;
    QHash<QString, int> clubIndex, districtIndex, regionIndex;
    for (const PlayerElem& p : players) {
        if (clubs)
            countInto(clubList, clubIndex, p.club);
        if (m_dependence & kSeparateDistricts)
            countInto(districtList, districtIndex, p.district);
        if (m_dependence & kSeparateRegions)
            countInto(regionList, regionIndex, p.region);
    }
    // The indexes refer to places in the unsorted lists, so the counts are copied to the entrants
    // before the sorts below; afterwards a lookup could return another area's count.
    for (PlayerElem& p : players) {
        p.clubCount = countOf(clubList, clubIndex, p.club);
        p.districtCount = countOf(districtList, districtIndex, p.district);
        p.regionCount = countOf(regionList, regionIndex, p.region);
    }
    SortCounts(clubList);
    SortCounts(districtList);
    SortCounts(regionList);

    // An area holding more than half of the range cannot be spread: that
    // level is dropped for this call (clubs stay separated).
    if (!group) {
        // In a range of 16 the half is 8: with a largest region of 9 the level is dropped, with
        // one of 8 it is kept. The lists are sorted by now, so first() is the largest.
        const long half = (end - first) / 2;
        if ((m_dependence & kSeparateRegions) && !regionList.isEmpty() && regionList.first().count > half)
            m_dependence &= ~kSeparateRegions;
        if ((m_dependence & kSeparateDistricts) && !districtList.isEmpty() && districtList.first().count > half)
            m_dependence &= ~kSeparateDistricts;
    }
    // Read only after the bits were reduced. The member itself had to change because ReleaseArea
    // takes its next level from it.
    const bool districts = m_dependence & kSeparateDistricts;
    const bool regions = m_dependence & kSeparateRegions;

    // The finer areas of each coarser area, from the entrants.
    auto releaseEach = [&](long code, const QList<CountElem>& coarse, long fineCode) {
        QList<DblCountElem> pairs;
        QSet<QString> seen;
        for (const PlayerElem& p : players) {
            const QString key = areaKey(textAt(p, fineCode));
            // Each finer area is listed once, under the coarser area of its first entrant, with
            // its full count. Listing it per entrant would reserve its positions several times.
            if (seen.contains(key))
                continue;
            seen.insert(key);
            pairs.append({countAt(p, code), textAt(p, code), countAt(p, fineCode), textAt(p, fineCode)});
        }
        SortDblCounts(pairs);
        for (const CountElem& area : coarse) {
            QList<CountElem> finer;
            for (const DblCountElem& d : std::as_const(pairs))
                if (sameArea(d.coarseName, area.name))
                    finer.append({d.fineCount, d.fineName});
            if (!ReleaseArea(code, area, finer, free, first, end))
                return false;
        }
        return true;
    };

    if (regions) {
        if (!ReserveAreas(kRegionArea, regionList, free, first, end))
            return false;
        // What the coarsest level left empty in this row is blocked in every group. The finer
        // areas are then confined to the positions released from their own coarser area.
        if (group)
            SetCodeAtGroupPosition(groupRow, kJoker, free);
    }
    if (districts) {
        if (regions) {
            if (!releaseEach(kRegionArea, regionList, kDistrictArea))
                return false;
        } else {
            if (!ReserveAreas(kDistrictArea, districtList, free, first, end))
                return false;
            if (group)
                SetCodeAtGroupPosition(groupRow, kJoker, free);
        }
    }
    if (clubs) {
        if (districts) {
            if (!releaseEach(kDistrictArea, districtList, kClubArea))
                return false;
        } else if (regions) {
            if (!releaseEach(kRegionArea, regionList, kClubArea))
                return false;
        } else {
            if (!ReserveAreas(kClubArea, clubList, free, first, end))
                return false;
            if (group)
                SetCodeAtGroupPosition(groupRow, kJoker, free);
        }
    }

    // Both halves of a whole field get the same number of entrants.
    if (!group && first == 0 && end == GetPosCount()) {
        const int h = GetPosCount() / 2;
        const int a = CountTakenPositions(0, h);
        const int b = CountTakenPositions(h, end);
        if (a < b)
            LockEmptyPositions(free, h, end);
        else if (a > b)
            LockEmptyPositions(free, 0, h);
    }

    if (!clubs && !districts && !regions) {
        if (!DropAtRandom(kEmpty, players, first, end))
            return false;
    } else {
        const long code = clubs ? kClubArea : districts ? kDistrictArea : kRegionArea;
        const QList<CountElem>& areas = clubs ? clubList : districts ? districtList : regionList;
        SortPlayersByLevel(players, code);
        QHash<QString, QList<PlayerElem>> byArea;
        for (const PlayerElem& p : std::as_const(players))
            byArea[areaKey(textAt(p, code))].append(p);
        for (const CountElem& area : areas)
            if (!DropAtRandom(code, byArea.take(areaKey(area.name)), first, end))
                return false;
    }
    // Undoes the blocking above: the jokers put into this row and the later ones become empty
    // again. Other fields lose all negative codes instead.
    if (group)
        ReleaseCode(kJoker, free);
    else
        ClearCodes();
    return true;
}
