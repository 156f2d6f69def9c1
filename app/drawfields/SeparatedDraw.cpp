/*
 * Draws entrants onto a field at random while keeping those of one club, district or region apart.
 * A position's participant serves as state: an entrant's id, kEmpty, kJoker for a closed position,
 * or an area code that reserves it for the area named in its text. Areas are reserved from the
 * coarsest level to the finest, each coarser area being released in favour of its finer ones, and
 * then the entrants are dropped into the reserved positions. DrawWhole takes its area counts from
 * queries, DrawRange from the entrants it is given; both share m_positions, m_origins,
 * m_dependence and m_unplaced.
 */
#include "drawfields/SeparatedDraw.h"

#include "drawfields/CompField.h"
#include "drawfields/FieldRows.h"

#include "document/ZorDoc.h"
#include "foundation/lists/TTFederationList.h"
#include "foundation/util/Registry.h"
#include "foundation/vocab/Kinds.h"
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

// Hash key of an area name, so that spellings differing only in case share one entry.
QString areaKey(const QString& name)
{
    return name.toCaseFolded();
}

// The text of a position or entrant at the level of the code.
const QString& textAt(const FieldElem& p, long code)
{
    // Every code other than club and district reads the region. The code kEmpty has no text of its
    // own, which is why dropAtRandom tests for it before it compares areas.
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
    // Scales the random number to 0..n-1; a number halfway up its range gives 4 for n = 8. The
    // product is formed in long long because it can exceed an int.
    return int((long long)zor::Rand() * n / (zor::kRandMax + 1));
}

// The message of entrants without the areas the draw separates by.
void missingAreaMessage(int bits, bool clubs)
{
    // Only one message appears, for the coarsest level in use, and none when the draw separates by
    // nothing.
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
    // index holds each key's place in counts, so the two belong together: once counts is sorted,
    // index points to the wrong elements.
    const QString key = areaKey(name);
    auto it = index.constFind(key);
    if (it == index.constEnd()) {
        index.insert(key, int(counts.size()));
        counts.append({1, name});
    } else {
        ++counts[*it].count;
    }
}

long countOf(const QList<CountElem>& counts, const QHash<QString, int>& index, const QString& name)
{
    const auto it = index.constFind(areaKey(name));
    // An unknown area counts 0, which is also what a level that is not separated yields, since its
    // index stays empty.
    return it == index.constEnd() ? 0 : counts.at(*it).count;
}

void sortCounts(QList<CountElem>& counts)
{
    // Largest area first, names deciding ties. drawRangeNow relies on this when it takes the first
    // element as the largest count of a level.
    std::stable_sort(counts.begin(), counts.end(), [](const CountElem& a, const CountElem& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return zor::CollateNoCase(a.name, b.name) < 0;
    });
}

void sortDblCounts(QList<DblCountElem>& counts)
{
    // The coarse area decides first, so its finer areas stand together, the largest of them in
    // front: districts of 5 and 3 in a region of 8 come before a district of 6 in a region of 6.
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

void sortPlayersByLevel(QList<PlayerElem>& players, long level)
{
    std::stable_sort(players.begin(), players.end(), [level](const PlayerElem& a, const PlayerElem& b) {
        const long ca = countAt(a, level);
        const long cb = countAt(b, level);
        if (ca != cb)
            return ca > cb;
        return zor::CollateNoCase(textAt(a, level), textAt(b, level)) < 0;
    });
}

}  // namespace separation
using namespace separation;

PlayerElem CSeparatedDraw::PlayerOf(long id) const
{
    // Needs m_origins, so LoadPositionOrigins has to run first. An id not found there still gives
    // an entrant, but with empty area texts; the counts are left for countAreas to fill.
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

void CSeparatedDraw::HoldEntrants(int compType)
{
    // Reads the entrants ahead of a draw. LoadPositionOrigins takes them instead of running the
    // query when the competition type is the same, and does not clear them afterwards, so entrants
    // changed in between need a new call.
    HeldEntrants held;
    held.compType = compType;
    CDrawQueries queries(m_field.Document()->GetDatabase(), compType);
    queries.ReadEntrants(m_field.GetCompetition(), held.rows);
    held.queriesRun = queries.Log();
    m_held = std::move(held);
}

int CSeparatedDraw::ReadDependence() const
{
    CRegistry reg;
    // The mask keeps just the three bits this draw knows; other bits stored in the setting are
    // dropped.
    int bits = int(reg.GetProfileInt(QStringLiteral("ViewEvaluation"), QStringLiteral("Dependence"), 0)) &
               (kSeparateDistricts | kSeparateRegions | kNoClubSeparation);
    if (bits & kSeparateDistricts) {
        CTTFederationList federations;
        const QString rules = reg.GetProfileString(QStringLiteral("Settings"), QStringLiteral("DefaultWO"), QString());
        // A structure result of 1 switches the separation by district off, whatever the setting
        // says. The structure is asked for only when districts are wanted at all.
        if (m_field.Document()->GetFederationStructure(rules, &federations, false) == 1)
            bits &= ~kSeparateDistricts;
    }
    return bits;
}

bool CSeparatedDraw::LoadPositionOrigins(int compType)
{
    QList<EntrantAreas> rows;
    if (m_held && m_held->compType == compType) {
        rows = m_held->rows;
        // The log of the held query is added as if it had run now, so that the draw's log is
        // complete either way.
        m_queriesRun += m_held->queriesRun;
    } else {
        CDrawQueries queries(m_field.Document()->GetDatabase(), compType);
        queries.ReadEntrants(m_field.GetCompetition(), rows);
        m_queriesRun += queries.Log();
    }
    m_origins.clear();
    for (const EntrantAreas& e : rows)
        m_origins.insert(e.id, e);
    // Without any entrant row the draw has nothing to separate by; both callers then show
    // missingAreaMessage and stop.
    if (rows.isEmpty())
        return false;
    for (FieldElem& p : m_positions) {
        if (p.participant <= 0)
            continue;
        // One missing text is enough, and a club "0" counts as missing. All three texts are then
        // replaced together, so that club, district and region come from the same entrant row.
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

bool CSeparatedDraw::dropAtRandom(long code, QList<PlayerElem> players, int first, int end)
{
    QList<FieldElem>& positions = m_positions;
    // The whole-field draw passes 0, 0 for its range, so the limits are brought into the field's
    // bounds before any index is used.
    end = RangeEnd(end, m_field.GetPosCount());
    first = qMax(first, 0);
    QSet<long> inRange;
    for (int i = first; i < end; ++i)
        if (positions[i].participant > 0)
            inRange.insert(positions[i].participant);
    // Entrants who already sit in the range are taken off the list; otherwise they would be placed
    // a second time. drawRangeNow depends on this, because openRange adds the seated entrants to
    // its ids.
    players.erase(
        std::remove_if(players.begin(), players.end(), [&](const PlayerElem& p) { return inRange.contains(p.id); }),
        players.end());

    int n = int(players.size());
    while (n > 0) {
        // Two independent picks: k is the entrant, j says which matching position is taken. With n
        // = 3 and j = 1 the second match from first onwards becomes the target. n is also the
        // number of positions expected to match, and both shrink together with each placement.
        const int k = randomIndex(n);
        const int j = randomIndex(n);
        const PlayerElem& player = players.at(k);
        int target = -1;
        int seen = 0;
        for (int i = first; i < end && target < 0; ++i) {
            const FieldElem& p = positions[i];
            if (p.participant != code)
                continue;
            // A reserved position has to belong to the entrant's own area; with kEmpty any
            // position of that code will do.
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
                if (positions[i].participant == kEmpty)
                    empty.append(i);
            if (empty.isEmpty()) {
                // Counts the entrant just picked and all those still waiting. A value above 0
                // makes DrawWhole and DrawRange restore the positions they started with.
                m_unplaced += n;
                return false;
            }
            target = empty.at(randomIndex(int(empty.size())));
        }
        // The area texts go in with the id, replacing those of the reservation.
        FieldElem& pos = positions[target];
        pos.participant = player.id;
        pos.club = player.club;
        pos.district = player.district;
        pos.region = player.region;
        // player refers into this list, so it may be removed only after its values were copied to
        // the position.
        players.removeAt(k);
        --n;
    }
    return true;
}

bool CSeparatedDraw::reserveAreas(long code, const QList<CountElem>& areas, int& free, int first, int end)
{
    // The areas are served in list order and share the running count free; the first one that
    // cannot be reserved ends the step, with the earlier reservations left in place.
    for (const CountElem& area : areas)
        if (!m_field.ReserveArea(code, area.count, area.name, free, first, end))
            return false;
    return true;
}

// Empties the area's positions and reserves the finer areas instead.
bool CSeparatedDraw::releaseArea(long code, const CountElem& area, const QList<CountElem>& finer, int& free, int first,
                                 int end)
{
    end = RangeEnd(end, m_field.GetPosCount());
    for (int i = qMax(first, 0); i < end; ++i) {
        FieldElem& p = m_positions[i];
        // Only positions still holding the code are emptied. Seated entrants carry an id there and
        // are not touched.
        if (p.participant == code && sameArea(textAt(p, code), area.name)) {
            p.participant = kEmpty;
            ++free;
        }
    }
    // OnAreaReleased is given this copy, and next is what gets reserved afterwards, not the
    // caller's list.
    QList<CountElem> next = finer;
    m_field.OnAreaReleased(code, area, next);
    // A region gives way to its districts if these are separated too, otherwise directly to its
    // clubs; a district gives way to clubs.
    if (code == kRegionArea)
        return reserveAreas((m_dependence & kSeparateDistricts) ? kDistrictArea : kClubArea, next, free, first, end);
    if (code == kDistrictArea)
        return reserveAreas(kClubArea, next, free, first, end);
    // There is no level below the club, so releasing any other code is a failure.
    return false;
}

// --- The whole field ----------------------------------------------------------------------

bool CSeparatedDraw::DrawWhole(int compType)
{
    // Copied before the first step, because the positions are changed in place all through the
    // draw.
    const QList<FieldElem> before = m_positions;
    m_unplaced = 0;
    m_queriesRun.clear();
    const bool done = drawWholeField(compType);
    // A failing step leaves the positions as far as the draw got: the caller
    // keeps or reloads them. Only an entrant left without a place gives the
    // draw up, as its message says.
    if (m_unplaced > 0) {
        m_positions = before;
        AfxMessageBox(zor::FormatString(IDS_DRAW_ENTRANT_UNPLACED, m_unplaced), MB_OK | MB_ICONEXCLAMATION);
    }
    return done;
}

bool CSeparatedDraw::drawWholeField(int compType)
{
    CCompField& f = m_field;
    // The stored entry count decides the byes and must match every count list.
    const long n = f.ReadCompetition();
    if (n < 0)
        return false;
    int free = f.CountEmptyPositions(0, 0);
    // An elimination field has more positions than entries: 16 positions with 13 entries leave 3
    // over. They are dealt with before any area is reserved, so that the reservations see only
    // what is left. Group fields skip this.
    if (!f.IsGroupField() && !f.PrepareDrawArea(1, f.GetPosCount() - int(n), free, 0, 0))
        return false;
    m_dependence = ReadDependence();
    const int dependence = m_dependence;
    const bool clubs = !(dependence & kNoClubSeparation);
    const bool districts = dependence & kSeparateDistricts;
    const bool regions = dependence & kSeparateRegions;
    // Has to come before the first PlayerOf, which reads the origins loaded here.
    if (!LoadPositionOrigins(compType)) {
        missingAreaMessage(dependence, clubs);
        return false;
    }

    CDrawQueries queries(f.Document()->GetDatabase(), compType);
    // Adds the query log on every way out, the early returns included. It is declared after
    // queries and so destroyed before it, while the log can still be read.
    struct Finish
    {
        CSeparatedDraw* draw;
        CDrawQueries& q;
        ~Finish() { draw->m_queriesRun += q.Log(); }
    } finish{this, queries};

    QList<CountElem> clubList, districtList, regionList;
    if (clubs) {
        queries.ReadCounts(CDrawQueries::ClubCount, f.GetCompetition(), clubList);
        // An entrant without a club is missing from the club counts, so the sum differs from the
        // entry count: 15 counted of 16 ends the draw. The district and region counts below are
        // checked in the same way.
        if (sumOf(clubList) != n) {
            AfxMessageBox(f.IsTeamTourney() ? IDS_DRAW_TEAM_WITHOUT_CLUB : IDS_DRAW_PLAYER_WITHOUT_CLUB,
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (districts) {
        queries.ReadCounts(CDrawQueries::DistrictCount, f.GetCompetition(), districtList);
        if (sumOf(districtList) != n) {
            AfxMessageBox(IDS_DRAW_CLUB_WITHOUT_DISTRICT, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (regions) {
        queries.ReadCounts(CDrawQueries::RegionCount, f.GetCompetition(), regionList);
        if (sumOf(regionList) != n) {
            AfxMessageBox(IDS_DRAW_CLUB_WITHOUT_REGION, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }

    // The finer areas of each coarser one: the next rows of a grouped query
    // until they reach the coarser area's count.
    auto releaseEach = [&](long code, const QList<CountElem>& coarse, CDrawQueries::Kind kind) {
        // Rows are assigned by a running index and not by name, so the query must list them in the
        // order of coarse. With areas of 8 and 5 and rows 5, 3, 4, 1 the first area takes 5 + 3
        // and the second 4 + 1.
        QList<CountElem> rows;
        queries.ReadCounts(kind, f.GetCompetition(), rows);
        int next = 0;
        for (const CountElem& area : coarse) {
            QList<CountElem> finer;
            long sum = 0;
            while (next < rows.size() && sum < area.count) {
                sum += rows.at(next).count;
                finer.append(rows.at(next++));
            }
            if (!releaseArea(code, area, finer, free, 0, 0))
                return false;
        }
        return true;
    };

    // The coarsest level in use is reserved afresh; each finer one enters through releaseEach,
    // which frees the coarser positions first. Turning the order round would leave nothing to
    // release.
    if (regions && !reserveAreas(kRegionArea, regionList, free, 0, 0))
        return false;
    if (districts) {
        if (regions ? !releaseEach(kRegionArea, regionList, CDrawQueries::RegionDistricts)
                    : !reserveAreas(kDistrictArea, districtList, free, 0, 0))
            return false;
    }
    if (clubs) {
        bool ok = true;
        if (districts)
            ok = releaseEach(kDistrictArea, districtList, CDrawQueries::DistrictClubs);
        else if (regions)
            ok = releaseEach(kRegionArea, regionList, CDrawQueries::RegionClubs);
        else
            ok = reserveAreas(kClubArea, clubList, free, 0, 0);
        if (!ok)
            return false;
    }

    // The drop: the entrants of each area into its positions.
    if (!clubs && !districts && !regions) {
        // With no separation nothing was reserved, so all entrants go to the empty positions in
        // one drop.
        QList<long> ids;
        queries.ReadIds(CDrawQueries::Entrants, f.GetCompetition(), ids);
        QList<PlayerElem> all;
        for (long id : ids)
            all.append(PlayerOf(id));
        if (!dropAtRandom(kEmpty, all, 0, 0))
            return false;
    } else {
        // After the releases the positions carry the code of the finest level in use, so entrants
        // have to be grouped and matched at that level.
        const long code = clubs ? kClubArea : districts ? kDistrictArea : kRegionArea;
        const QList<CountElem>& areas = clubs ? clubList : districts ? districtList : regionList;
        const CDrawQueries::Kind kind = clubs       ? CDrawQueries::ByClub
                                        : districts ? CDrawQueries::ByDistrict
                                                    : CDrawQueries::ByRegion;
        QList<long> ids;
        queries.ReadIds(kind, f.GetCompetition(), ids);
        QHash<QString, QList<PlayerElem>> byArea;
        for (long id : ids) {
            const PlayerElem p = PlayerOf(id);
            byArea[areaKey(textAt(p, code))].append(p);
        }
        // take removes each area's entrants from byArea, so whatever remains after the loop
        // belongs to no listed area.
        for (const CountElem& area : areas)
            if (!dropAtRandom(code, byArea.take(areaKey(area.name)), 0, 0))
                return false;
        // Entrants of no listed area (none after the count checks): the
        // empty positions, or the draw fails and says so.
        QList<PlayerElem> rest;
        for (const QList<PlayerElem>& left : std::as_const(byArea))
            rest += left;
        if (!rest.isEmpty() && !dropAtRandom(kEmpty, rest, 0, 0))
            return false;
    }
    if (!f.IsGroupField())
        f.ClearCodes();
    return true;
}

// --- A range ----------------------------------------------------------------------------------

bool CSeparatedDraw::DrawRange(int compType, QList<long> ids, long groupRow, int first, int end)
{
    // Same rule as for the whole field: the old positions come back only when an entrant found no
    // place.
    const QList<FieldElem> before = m_positions;
    m_unplaced = 0;
    m_queriesRun.clear();
    const bool done = drawRangeNow(compType, std::move(ids), groupRow, first, end);
    if (m_unplaced > 0) {
        m_positions = before;
        AfxMessageBox(zor::FormatString(IDS_DRAW_ENTRANT_UNPLACED, m_unplaced), MB_OK | MB_ICONEXCLAMATION);
    }
    return done;
}

// The range made ready for the drop: a group field's rows below the group row
// closed, byes taken out of an elimination range; ids gets the entrants
// already in the range. free: the empty positions afterwards.
bool CSeparatedDraw::openRange(QList<long>& ids, long groupRow, int first, int end, int& free)
{
    CCompField& f = m_field;
    free = f.CountEmptyPositions(first, end);
    if (f.IsGroupField()) {
        // With groupRow 2 the open positions of rows 3 and below become kJoker, so nobody can be
        // placed there, while coded positions of row 2 become empty again. Rows above are left
        // alone.
        for (int i = first; i < end; ++i) {
            FieldElem& p = m_positions[i];
            if (p.position == groupRow && p.participant < 0)
                p.participant = kEmpty;
            else if (p.position > groupRow && p.participant <= 0)
                p.participant = kJoker;
        }
    } else if (!f.PrepareDrawArea(0, free - int(ids.size()), free, first, end)) {
        return false;
    }
    // Counted again because both branches above change which positions are empty.
    free = f.CountEmptyPositions(first, end);
    // Seated entrants count towards their areas like the new ones, so they join ids once each.
    // dropAtRandom later leaves them where they are.
    QSet<long> listed(ids.begin(), ids.end());
    for (int i = first; i < end; ++i) {
        const long id = m_positions[i].participant;
        if (id > 0 && !listed.contains(id)) {
            ids.append(id);
            listed.insert(id);
        }
    }
    return true;
}

// The areas of the range's entrants, counted from the entrants themselves.
void CSeparatedDraw::countAreas(QList<PlayerElem>& players, bool clubs, RangeAreas& areas) const
{
    const int dependence = m_dependence;
    QHash<QString, int> clubIndex, districtIndex, regionIndex;
    for (const PlayerElem& p : players) {
        if (clubs)
            countInto(areas.clubs, clubIndex, p.club);
        if (dependence & kSeparateDistricts)
            countInto(areas.districts, districtIndex, p.district);
        if (dependence & kSeparateRegions)
            countInto(areas.regions, regionIndex, p.region);
    }
    // A second pass, because an area's count is final only after all entrants were seen. It must
    // also come before the sorting, which moves the elements the indexes point to.
    for (PlayerElem& p : players) {
        p.clubCount = countOf(areas.clubs, clubIndex, p.club);
        p.districtCount = countOf(areas.districts, districtIndex, p.district);
        p.regionCount = countOf(areas.regions, regionIndex, p.region);
    }
    sortCounts(areas.clubs);
    sortCounts(areas.districts);
    sortCounts(areas.regions);
}

// Reserves the areas of each level in the range, the finer ones inside the
// coarser ones; group fields close the group row after each level.
bool CSeparatedDraw::reserveRangeAreas(const QList<PlayerElem>& players, const RangeAreas& areas, long groupRow,
                                       int& free, int first, int end)
{
    CCompField& f = m_field;
    const bool group = f.IsGroupField();
    const bool clubs = !(m_dependence & kNoClubSeparation);
    const bool districts = m_dependence & kSeparateDistricts;
    const bool regions = m_dependence & kSeparateRegions;
    // The finer areas of each coarser area, from the entrants.
    auto releaseEach = [&](long code, const QList<CountElem>& coarse, long fineCode) {
        // One pair for each fine area, taken from the first entrant who has it; that entrant also
        // decides which coarser area it belongs to. Unlike in the whole-field draw, the finer
        // areas are then found by the coarser area's name.
        QList<DblCountElem> pairs;
        QSet<QString> seen;
        for (const PlayerElem& p : players) {
            const QString key = areaKey(textAt(p, fineCode));
            if (seen.contains(key))
                continue;
            seen.insert(key);
            pairs.append({countAt(p, code), textAt(p, code), countAt(p, fineCode), textAt(p, fineCode)});
        }
        sortDblCounts(pairs);
        for (const CountElem& area : coarse) {
            QList<CountElem> finer;
            for (const DblCountElem& d : std::as_const(pairs))
                if (sameArea(d.coarseName, area.name))
                    finer.append({d.fineCount, d.fineName});
            if (!releaseArea(code, area, finer, free, first, end))
                return false;
        }
        return true;
    };

    if (regions) {
        if (!reserveAreas(kRegionArea, areas.regions, free, first, end))
            return false;
        // Follows the first reservation only. What is left open in the group row is closed, so
        // that the finer areas go into the positions releaseArea empties, inside the coarser
        // area's share.
        if (group)
            f.SetCodeAtGroupPosition(groupRow, kJoker, free);
    }
    if (districts) {
        if (regions) {
            if (!releaseEach(kRegionArea, areas.regions, kDistrictArea))
                return false;
        } else {
            if (!reserveAreas(kDistrictArea, areas.districts, free, first, end))
                return false;
            if (group)
                f.SetCodeAtGroupPosition(groupRow, kJoker, free);
        }
    }
    if (clubs) {
        if (districts) {
            if (!releaseEach(kDistrictArea, areas.districts, kClubArea))
                return false;
        } else if (regions) {
            if (!releaseEach(kRegionArea, areas.regions, kClubArea))
                return false;
        } else {
            if (!reserveAreas(kClubArea, areas.clubs, free, first, end))
                return false;
            if (group)
                f.SetCodeAtGroupPosition(groupRow, kJoker, free);
        }
    }
    return true;
}

bool CSeparatedDraw::drawRangeNow(int compType, QList<long> ids, long groupRow, int first, int end)
{
    CCompField& f = m_field;
    // Normalised here once, because openRange and the halving below use first and end as plain
    // indexes.
    end = RangeEnd(end, f.GetPosCount());
    first = qMax(first, 0);
    const bool group = f.IsGroupField();
    int free = 0;
    // Comes first since it completes ids; the area counts further down need the seated entrants as
    // well.
    if (!openRange(ids, groupRow, first, end, free))
        return false;

    // Set before countAreas and reserveRangeAreas, which both read the member.
    m_dependence = ReadDependence();
    const bool clubs = !(m_dependence & kNoClubSeparation);
    if (!LoadPositionOrigins(compType)) {
        missingAreaMessage(m_dependence, clubs);
        return false;
    }

    QList<PlayerElem> players;
    players.reserve(ids.size());
    for (long id : ids)
        players.append(PlayerOf(id));
    RangeAreas areas;
    countAreas(players, clubs, areas);

    // An area holding more than half of the range cannot be spread: that
    // level is dropped for this call (clubs stay separated).
    if (!group) {
        // In a range of 16 the limit is 8: a region with 8 entrants is still separated, one with 9
        // switches the regions off. Group fields keep all their levels.
        const long half = (end - first) / 2;
        if ((m_dependence & kSeparateRegions) && !areas.regions.isEmpty() && areas.regions.first().count > half)
            m_dependence &= ~kSeparateRegions;
        if ((m_dependence & kSeparateDistricts) && !areas.districts.isEmpty() && areas.districts.first().count > half)
            m_dependence &= ~kSeparateDistricts;
    }
    // Read after the levels may have been dropped, so that the choice of code below agrees with
    // what reserveRangeAreas reserved.
    const bool districts = m_dependence & kSeparateDistricts;
    const bool regions = m_dependence & kSeparateRegions;
    if (!reserveRangeAreas(players, areas, groupRow, free, first, end))
        return false;

    // Both halves of a whole field get the same number of entrants.
    if (!group && first == 0 && end == f.GetPosCount()) {
        // With 5 positions taken in the first half and 7 in the second, the empty ones of the
        // second half are locked and further entrants can go only to the first. Equal halves need
        // no lock. This has to happen before the drop, which fills positions without looking at
        // the halves.
        const int h = f.GetPosCount() / 2;
        const int a = f.CountTakenPositions(0, h);
        const int b = f.CountTakenPositions(h, end);
        if (a < b)
            f.LockEmptyPositions(free, h, end);
        else if (a > b)
            f.LockEmptyPositions(free, 0, h);
    }

    // Also reached when clubs are not separated and the coarser levels were dropped for being too
    // large.
    if (!clubs && !districts && !regions) {
        if (!dropAtRandom(kEmpty, players, first, end))
            return false;
    } else {
        const long code = clubs ? kClubArea : districts ? kDistrictArea : kRegionArea;
        const QList<CountElem>& dropAreas = clubs ? areas.clubs : districts ? areas.districts : areas.regions;
        sortPlayersByLevel(players, code);
        QHash<QString, QList<PlayerElem>> byArea;
        for (const PlayerElem& p : std::as_const(players))
            byArea[areaKey(textAt(p, code))].append(p);
        // Each drop gets the entrants of one area only and fills positions reserved under that
        // area's name.
        for (const CountElem& area : dropAreas)
            if (!dropAtRandom(code, byArea.take(areaKey(area.name)), first, end))
                return false;
    }
    // Opens the positions of a group field closed earlier for this draw; an elimination field has
    // its codes cleared. A step that failed returned before this point, with its codes still in
    // the positions.
    if (group)
        f.ReleaseCode(kJoker, free);
    else
        f.ClearCodes();
    return true;
}
