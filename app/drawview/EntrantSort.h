#pragma once
// The sort keys of the draw view's entrant list (0 name, 1 club, 2 district,
// 3 region, 4 TTR value, 5 seeding position, 6 wins, 7 top players, 8
// previous rank, 9 previous group, 10 previous position) on rows given as
// their texts by column kind; and which key a click on a column title picks.

#include "drawfields/FieldTypes.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace zor::drawview {

enum SortKey : int {
    kSortName = 0,
    kSortClub = 1,
    kSortDistrict = 2,
    kSortRegion = 3,
    kSortTTR = 4,
    kSortSeed = 5,
    kSortWins = 6,
    kSortTopPlayers = 7,
    kSortPrevRank = 8,
    kSortPrevGroup = 9,
    kSortPrevPosition = 10,
};

// One row of the entrant list by column kind (empty where not shown).
struct SortRow
{
    std::array<QString, zor::draw::COL_KIND_COUNT> text;
    bool topPlayer = false;  // ticked in the top-player column
    long id = 0;
};

struct SortContext
{
    bool groupFirst = false;  // the entrant list shows the group column
    bool followUp = false;
    int seedingMode = 0;
    bool topPlayersQualified = false;
    int miniLevel = 0;    // mini championships: the level; else 0
    int columnCount = 1;  // columns of the entrant list
    // The city of a club text; the text itself when empty.
    std::function<QString(const QString& club)> city;
};

// A key the stage cannot show falls back to the name.
int EffectiveSortKey(int key, const SortContext& context);
// The club text of a name cell: after the first "(" up to the next ")",
// of a pair the part before " / ".
QString ClubOfName(const QString& name);
// Negative when a comes first, positive when b does, 0 when equal (direction 1 or -1).
int CompareEntrants(const SortRow& a, const SortRow& b, int key, int direction, const SortContext& context);
// Stable: equal rows keep their order.
void SortEntrants(QList<SortRow>& rows, int key, int direction, const SortContext& context);

// A click on the title of the entrant list's column of a kind: the new key
// and direction from the current ones.
void ChooseKeyByColumn(int kind, int& key, int& direction);

}  // namespace zor::drawview
