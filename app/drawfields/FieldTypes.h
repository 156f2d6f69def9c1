#pragma once
// The records of a draw field: one position, the counting records of the
// separated draw, one game kept across a redraw, one class of equally sized
// groups; the participant codes a position holds instead of an entry, the
// separation bits and the column kinds of the draw view's two lists.

#include "ole/OleDateTime.h"

#include <QString>

namespace zor::draw {

// Participant codes of a position (an entry is its row ID, above 0).
constexpr long kEmpty = 0;
constexpr long kJoker = -1;   // a bye: no opponent
constexpr long kLocked = -2;  // not to be filled by the current draw
constexpr long kReserved = -3;
constexpr long kClubArea = -4;      // reserved for the club in the club text
constexpr long kDistrictArea = -5;  // ... the district in the district text
constexpr long kRegionArea = -6;    // ... the region in the region text
constexpr long kTimePlan = -99;     // reserved by the time plan; label in the club text

// Whether the random drop may put an entry there.
constexpr bool IsDropTarget(long code)
{
    return code == kEmpty || code == kClubArea || code == kDistrictArea || code == kRegionArea;
}

// Separation bits ("ViewEvaluation"/"Dependence").
constexpr int kSeparateDistricts = 1;
constexpr int kSeparateRegions = 2;
constexpr int kNoClubSeparation = 4;

// Column kinds of the draw lists; the name (0) is always the first column.
enum ColumnKind : int {
    COL_NAME = 0,
    COL_REGION = 1,
    COL_DISTRICT = 2,
    COL_TTR = 3,
    COL_GROUP = 4,
    COL_POSITION = 5,
    COL_PREV_RANK = 6,
    COL_PREV_GROUP = 7,
    COL_PREV_POSITION = 8,
    COL_TOP_PLAYER = 9,
    COL_WINS = 10,
    COL_SEED = 11,
    COL_KIND_COUNT = 12,
};

// The two lists of the draw view.
constexpr int kPositionsList = 0;
constexpr int kEntrantList = 1;

}  // namespace zor::draw

// One position of a field.
struct FieldElem
{
    long position = 0;                   // 1-based; within its group in group fields
    long group = 0;                      // 0 in elimination and Swiss fields
    long participant = 0;                // entry row ID, or a code of zor::draw
    QString club = QStringLiteral("0");  // "%d" or "%d/%d"; an area's name; a time-plan label
    QString district;
    QString region;
    long prevRank = 0;
    long prevGroup = 0;
    long prevPosition = 0;
};

// One area: the number of entrants of a club, district or region and its name.
struct CountElem
{
    long count = 0;
    QString name;
};

// A finer area inside a coarser one.
struct DblCountElem
{
    long coarseCount = 0;
    QString coarseName;
    long fineCount = 0;
    QString fineName;
};

// One entrant of a draw with its area texts and the sizes of its areas.
struct PlayerElem
{
    long id = 0;
    long clubCount = 0;
    QString club = QStringLiteral("0");
    long districtCount = 0;
    QString district;
    long regionCount = 0;
    QString region;
};

// One class of equally sized groups of a stage.
struct GroupData
{
    int size = 0;
    int count = 0;
    int winners = 0;
    int losers[3] = {0, 0, 0};
};

// One old game kept while a sub-competition's games are made again.
struct MatchParam
{
    long side1 = 0;  // 0 for an empty side
    long side2 = 0;
    int round = 0;
    int matchNum = 0;
    int resultWon = 0;  // both 0 unless both were set
    int resultLost = 0;
    int setsWon = 0;  // team matches
    int setsLost = 0;
    int setWon[7] = {0, 0, 0, 0, 0, 0, 0};  // team matches: the first holds SetPtsWon
    int setLost[7] = {0, 0, 0, 0, 0, 0, 0};
    long lineUp1 = 0;
    long lineUp2 = 0;
    long table1 = 0;
    long table2 = 0;
    long priority = 0;
    bool printed = false;
    bool onlyForTourney = false;
    bool exchangeTeamAB = false;
    bool resultTakenOver = false;
    COleDateTime startTime = [] {  // null status when the game had none
        COleDateTime t;
        t.SetStatus(COleDateTime::null);
        return t;
    }();
    long plannedTable1 = 0;
    long plannedTable2 = 0;
};
