/*
 * Turns placing rows into cell texts and measures how deep their ranks were compared. DepthOf
 * condenses the stored compare flags into the depth that CResultColumns::Build takes, so it comes
 * before the columns handed to RowTexts are built. RowTexts walks the rows once in the given order
 * and fills cells by slot number according to play mode. Apart from part and group it does not ask
 * whether a slot is shown, so a hidden slot can still hold text. An unset pair gives an empty
 * cell.
 */
#include "placings/PlacingRows.h"

#include "foundation/document/ZorDocument.h"
#include "foundation/names/ClassNames.h"

#include <limits>

namespace zor::placings {

namespace {

// Passes all the level tests in RowTexts, so no value is held back.
constexpr int kUnlimited = std::numeric_limits<int>::max();

QString pairText(const Pair& p)
{
    return p.set ? QStringLiteral("%1 : %2").arg(QString::number(p.won), QString::number(p.lost)) : QString();
}

// Zero takes the plus sign: 3 : 3 gives +0, 5 : 3 gives +2, and 3 : 5 gives -2 with the minus from
// the number itself.
QString signedDiff(const Pair& p)
{
    if (!p.set)
        return QString();
    const int d = p.won - p.lost;
    return d >= 0 ? QStringLiteral("+%1").arg(d) : QString::number(d);
}

QString plainDiff(const Pair& p)
{
    return p.set ? QString::number(p.won - p.lost) : QString();
}

}  // namespace

CompareDepth DepthOf(const QList<PlacingRow>& rows)
{
    // A group row's flags are a level, so the largest wins; a Swiss row's flags are separate bits,
    // so they are ORed. Missing flags count as 0 and change nothing.
    CompareDepth depth;
    for (const PlacingRow& r : rows) {
        const int flags = r.compareFlags.value_or(0);
        depth.allFlags |= flags;
        if (r.playMode == 1)
            depth.groupLevel = qMax(depth.groupLevel, flags);
        if (r.playMode == 3)
            depth.swissFlags |= flags;
    }
    return depth;
}

// A missing rank counts as 0. Rank 2 with offset 8 shows 10 in a single group, but stays 2 when
// there are several groups.
int PlaceOf(const PlacingRow& row, int maxGroupCount)
{
    int place = row.rank.value_or(0);
    if (maxGroupCount == 1 && row.rankOffset)
        place += *row.rankOffset;
    return place;
}

QList<QStringList> RowTexts(const QList<PlacingRow>& rows, const CResultColumns& columns, bool relevant)
{
    QList<QStringList> result;
    result.reserve(rows.size());
    const SelectionFacts& facts = columns.Facts();
    const bool team = facts.team;
    QString partAbove;
    int groupAbove = 0;
    for (const PlacingRow& r : rows) {
        QStringList cells(SlotCount);
        if (columns.IsShown(SlotPart)) {
            const QString part = CClassNames::GetPartCompName(r.compName);
            if (part != partAbove)
                cells[SlotPart] = part;
            // A row without a part name keeps the remembered one, so the same part continuing
            // after it is not named again.
            if (!part.isEmpty())
                partAbove = part;
        }
        const bool groupRow = r.playMode == 1;
        const bool swissRow = r.playMode == 3;
        if (columns.IsShown(SlotGroup) && (groupRow || swissRow)) {
            if (r.groupNum != 0 && r.groupNum != groupAbove)
                cells[SlotGroup] = QString::number(r.groupNum);
            if (r.groupNum != 0)
                groupAbove = r.groupNum;
        }
        cells[SlotPlace] = QString::number(PlaceOf(r, facts.maxGroupCount));
        cells[SlotName] = r.name;
        if ((groupRow || swissRow) && r.result[0].set)
            cells[SlotGames] = pairText(r.result[0]);

        if (columns.Has(kGroups) && groupRow) {
            // Level n opens the first n tie-break steps: level 2 writes the set difference, the
            // balls and their difference, and stops there. A group row without stored flags shows
            // everything, as if relevant were off.
            const int level = relevant ? (r.compareFlags ? *r.compareFlags : kUnlimited) : kUnlimited;
            cells[SlotSets] = pairText(r.sets);
            if (level > 0)
                cells[SlotSetDiff] = signedDiff(r.sets);
            if (level > 1) {
                cells[SlotBalls] = pairText(r.result[6]);
                cells[SlotBallDiff] = signedDiff(r.result[6]);
            }
            if (level > 2 && team) {
                cells[SlotTeamBalls] = pairText(r.result[4]);
                cells[SlotTeamBallDiff] = signedDiff(r.result[4]);
            }
            if (level > 3)
                cells[SlotDirGames] = pairText(r.result[1]);
            if (level > 4)
                cells[SlotDirSets] = pairText(r.result[2]);
            if (level > 5)
                cells[SlotDirBalls] = pairText(r.result[3]);
            if (level > 6 && team)
                cells[SlotDirTeamBalls] = pairText(r.result[5]);
        }

        // Knock-out values are not cut by relevant. The meaning of a result index depends on the
        // mode: index 2 is the final round in double knock-out but the second consolation in
        // knock-out.
        if (columns.Has(kKnockOut) || columns.Has(kDoubleKo)) {
            const bool ko = r.playMode == 0;
            const bool dko = r.playMode == 2;
            if (dko)
                cells[SlotFinalRound] = pairText(r.result[2]);
            if (ko || dko) {
                cells[SlotMainRound] = pairText(r.result[0]);
                cells[SlotHopeRound] = pairText(r.result[1]);
                cells[SlotSecondConsolation] = pairText(r.result[ko ? 2 : 6]);
            }
            if (ko)
                for (int slot = SlotConsolation3; slot <= SlotConsolation6; ++slot)
                    cells[slot] = pairText(r.result[slot - 16]);
        }

        if (columns.Has(kSwiss) && swissRow) {
            // A row without stored flags shows what it has.
            const int mask = relevant && r.compareFlags ? *r.compareFlags : ~0;
            if ((mask & 0x1) && r.rankCode)
                cells[SlotBhz] = QString::number(*r.rankCode);
            if ((mask & 0x2) && r.fineRankCode)
                cells[SlotFineBhz] = QString::number(*r.fineRankCode);
            if (mask & 0x4)
                cells[SlotSwissDirGames] = pairText(r.result[1]);
            if (mask & 0x8)
                cells[SlotSwissDirSets] = pairText(r.result[2]);
            if (mask & 0x10)
                cells[SlotSwissDirBalls] = pairText(r.result[3]);
            if (team && (mask & 0x20))
                cells[SlotSwissDirTeamBalls] = pairText(r.result[5]);
            // Teams have an extra flag, 0x20 for direct team balls, so their later flags sit on
            // other bits than those of individuals. These masks must agree with the flags tested
            // in the Swiss part of CResultColumns::Build.
            if (mask & (team ? 0x40 : 0x20)) {
                cells[SlotSwissSets] = pairText(r.sets);
                cells[SlotSwissSetDiff] = plainDiff(r.sets);
            }
            if (mask & (team ? 0x100 : 0x80)) {
                cells[SlotSwissBalls] = pairText(r.result[6]);
                cells[SlotSwissBallDiff] = plainDiff(r.result[6]);
            }
            if (team && (mask & 0x400)) {
                cells[SlotSwissTeamBalls] = pairText(r.result[4]);
                cells[SlotSwissTeamBallDiff] = plainDiff(r.result[4]);
            }
            if ((mask & (team ? 0x1000 : 0x200)) && r.ttr)
                cells[SlotSwissTtr] = QString::number(*r.ttr);
        }
        result << cells;
    }
    return result;
}

}  // namespace zor::placings
