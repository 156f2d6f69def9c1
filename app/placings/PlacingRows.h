#pragma once
// The rows of the placings list as plain values: one entry of a competition
// with its rank and the values that decided it, turned into the texts of
// the shown slots. A part name and a group number are written only on the
// first row of their block.

#include "placings/ResultColumns.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zor::placings {

struct Pair
{
    bool set = false;
    int won = 0;
    int lost = 0;
};

struct PlacingRow
{
    long id = 0;
    long compId = 0;
    QString name;
    QString compName;
    int playMode = 0;
    std::optional<int> rank;
    std::optional<int> rankOffset;
    int groupNum = 0;
    std::optional<int> compareFlags;
    std::optional<int> rankCode;
    std::optional<int> fineRankCode;
    std::optional<int> ttr;
    Pair sets;
    // The result slots 0..6 (games, direct games, direct sets, direct balls,
    // team balls, direct team balls, balls); knock-out parts read them by number.
    Pair result[7];
};

// How deep the comparisons of the rows went (for the column modes).
CompareDepth DepthOf(const QList<PlacingRow>& rows);

// The place a row shows: Rank, plus RankOffset when the event has one group.
int PlaceOf(const PlacingRow& row, int maxGroupCount);

// The texts of every slot (SlotCount entries) of the rows in their order;
// relevant: only the values that were needed to decide a rank.
QList<QStringList> RowTexts(const QList<PlacingRow>& rows, const CResultColumns& columns, bool relevant);

}  // namespace zor::placings
