#pragma once
// The separated random draw of a draw field: areas for regions, districts
// and clubs reserved through the field's hooks (CCompField::ReserveArea,
// PrepareDrawArea, OnAreaReleased ...), then the entrants dropped at random
// into the areas. Only the field's positions in memory change; a draw that
// fails leaves them as far as it got (the caller keeps or reloads them),
// unless an entrant found no place at all. Each field owns one.
//
// The field hands it the positions at construction: the draw and the
// field's area hooks change the same list, turn about, during one draw. All
// else it reads through the field's public API. The separation bits are the
// draw's own: read from the settings at the start of a draw, narrowed for a
// range where one area holds more than half of it.

#include "drawfields/DrawQueries.h"
#include "drawfields/FieldTypes.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

class CCompField;

class CSeparatedDraw
{
public:
    CSeparatedDraw(CCompField& field, QList<FieldElem>& positions) : m_field(field), m_positions(positions) {}

    // The whole field / the entrants ids into the range [first, end).
    bool DrawWhole(int compType);
    bool DrawRange(int compType, QList<long> ids, long groupRow, int first, int end);
    // Gives every position whose entry lacks its texts the entry's texts;
    // false when the entrant query has no rows.
    bool LoadPositionOrigins(int compType);
    // The entrant query's texts of an entry, as loaded by LoadPositionOrigins.
    PlayerElem PlayerOf(long id) const;
    // Reads the entrant query now; until ReleaseEntrants, LoadPositionOrigins
    // takes these rows instead of reading the file again (a Swiss round is
    // paired after the look-ahead that gave its late entrants their rows was
    // taken back).
    void HoldEntrants(int compType);
    void ReleaseEntrants() { m_held.reset(); }
    // The queries the last draw ran (names), for the benchmark and tests.
    QStringList QueriesRun() const { return m_queriesRun; }
    // The separation bits the last draw used (kSeparateRegions ...); a
    // range draw may have dropped a level.
    int Dependence() const { return m_dependence; }
    // The separation bits of the setting, the district bit cleared where the
    // federation has no districts.
    int ReadDependence() const;

private:
    // The entrant query's rows as HoldEntrants read them.
    struct HeldEntrants
    {
        int compType = 0;
        QList<EntrantAreas> rows;
        QStringList queriesRun;
    };
    // The areas of a range's entrants by level, largest first.
    struct RangeAreas
    {
        QList<CountElem> clubs, districts, regions;
    };

    bool drawWholeField(int compType);
    bool drawRangeNow(int compType, QList<long> ids, long groupRow, int first, int end);
    bool openRange(QList<long>& ids, long groupRow, int first, int end, int& free);
    void countAreas(QList<PlayerElem>& players, bool clubs, RangeAreas& areas) const;
    bool reserveRangeAreas(const QList<PlayerElem>& players, const RangeAreas& areas, long groupRow, int& free,
                           int first, int end);
    // Drops the entrants at random into the positions of the range holding
    // the code (0, or an area code and the entrant's area text). An entrant
    // that finds no such position goes into a random empty position of the
    // range; false when there is none left (nobody is lost silently).
    bool dropAtRandom(long code, QList<PlayerElem> players, int first, int end);
    bool reserveAreas(long code, const QList<CountElem>& areas, int& free, int first, int end);
    bool releaseArea(long code, const CountElem& area, const QList<CountElem>& finer, int& free, int first, int end);

    CCompField& m_field;
    QList<FieldElem>& m_positions;  // the field's own
    int m_dependence = 0;
    // The texts of the entrant query by entry, from the last LoadPositionOrigins.
    QHash<long, EntrantAreas> m_origins;
    std::optional<HeldEntrants> m_held;
    QStringList m_queriesRun;
    int m_unplaced = 0;
};
