/*
 * Orders the rows of the entrant list by comparing their cell texts, as numbers or as German text
 * depending on the column. SortEntrants hands each pair of rows to CompareEntrants, which settles
 * the group first where groups are shown, then maps the key to one the stage supports and compares
 * by it. Most keys fall through to further ones on a tie, so the result depends on a chain of
 * columns and not on one. ChooseKeyByColumn is separate from the sorting: it only turns a title
 * click into the key and direction for the next sort.
 */
#include "drawview/EntrantSort.h"

#include <QCollator>

#include <algorithm>
#include <cstdlib>

using namespace zor::draw;

namespace zor::drawview {

namespace {

// Takes the leading digits only, so "12." counts as 12; an empty cell or plain text counts as 0.
int sortNumber(const QString& text)
{
    return std::atoi(text.toLatin1().constData());
}

int sortSign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

int sortCompareText(const QString& a, const QString& b)
{
    // Built once on the first call and kept, as every text comparison of a sort comes through
    // here. Case is ignored, so names differing only in case tie and go to the next criterion.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return sortSign(collator.compare(a, b));
}

// An empty cell counts as 0 and so comes before the numbers from 1 up; where blanks belong last,
// sortPresentFirst is used instead.
int sortAscending(const QString& a, const QString& b)
{
    return sortSign(sortNumber(a) - sortNumber(b));
}

// A row with a number before one without, then ascending.
int sortPresentFirst(const QString& a, const QString& b)
{
    const bool ha = !a.trimmed().isEmpty();
    const bool hb = !b.trimmed().isEmpty();
    if (ha != hb)
        return ha ? -1 : 1;
    return sortAscending(a, b);
}

int sortByKey(const SortRow& a, const SortRow& b, int key, const SortContext& c);

int sortByName(const SortRow& a, const SortRow& b)
{
    return sortCompareText(a.text[COL_NAME], b.text[COL_NAME]);
}

// Subtracts a from b, so the highest value comes first at direction 1; a row without a value
// counts as 0 and lands behind the positive ones.
int sortByTTR(const SortRow& a, const SortRow& b)
{
    const int r = sortSign(sortNumber(b.text[COL_TTR]) - sortNumber(a.text[COL_TTR]));
    return r ? r : sortByName(a, b);
}

// Each key ends in a tie-break of its own, and region, district and club call on one another:
// equal regions are ordered by district, then by city, club and name.
int sortByKey(const SortRow& a, const SortRow& b, int key, const SortContext& c)
{
    int r = 0;
    switch (key) {
    case kSortClub: {
        const QString ca = ClubOfName(a.text[COL_NAME]);
        const QString cb = ClubOfName(b.text[COL_NAME]);
        // The city lookup is optional; without it the club texts alone decide.
        if (c.city)
            r = sortCompareText(c.city(ca), c.city(cb));
        if (!r)
            r = sortCompareText(ca, cb);
        return r ? r : sortByName(a, b);
    }
    case kSortDistrict:
        r = sortCompareText(a.text[COL_DISTRICT], b.text[COL_DISTRICT]);
        return r ? r : sortByKey(a, b, kSortClub, c);
    case kSortRegion:
        r = sortCompareText(a.text[COL_REGION], b.text[COL_REGION]);
        return r ? r : sortByKey(a, b, kSortDistrict, c);
    case kSortTTR: return sortByTTR(a, b);
    case kSortSeed:
        r = sortPresentFirst(a.text[COL_SEED], b.text[COL_SEED]);
        // Rows that tie on the seed, such as all those without one, keep to their result in the
        // previous stage. Mode 0 then puts the higher TTR first, mode 2 the lower previous group.
        if (!r && c.followUp && (c.seedingMode == 0 || c.seedingMode == 2)) {
            r = sortAscending(a.text[COL_PREV_RANK], b.text[COL_PREV_RANK]);
            if (!r)
                r = c.seedingMode == 0 ? sortSign(sortNumber(b.text[COL_TTR]) - sortNumber(a.text[COL_TTR]))
                                       : sortAscending(a.text[COL_PREV_GROUP], b.text[COL_PREV_GROUP]);
        }
        return r ? r : sortByName(a, b);
    case kSortWins:
        r = sortSign(sortNumber(b.text[COL_WINS]) - sortNumber(a.text[COL_WINS]));
        if (!r)
            r = sortPresentFirst(a.text[COL_SEED], b.text[COL_SEED]);
        return r ? r : sortByTTR(a, b);
    case kSortTopPlayers:
        if (a.topPlayer != b.topPlayer)
            return a.topPlayer ? -1 : 1;
        return c.columnCount > 2 ? sortByTTR(a, b) : sortByName(a, b);
    case kSortPrevRank:
        // Without a previous result every pair ties, and the stable sort leaves the rows in the
        // order they came in.
        if (!c.followUp && c.miniLevel < 2)
            return 0;
        r = sortAscending(a.text[COL_PREV_RANK], b.text[COL_PREV_RANK]);
        if (!r && c.followUp) {
            if (c.seedingMode == 0)
                r = sortSign(sortNumber(b.text[COL_TTR]) - sortNumber(a.text[COL_TTR]));
            else if (c.seedingMode == 1)
                r = sortAscending(a.text[COL_PREV_POSITION], b.text[COL_PREV_POSITION]);
            if (!r)
                r = sortAscending(a.text[COL_PREV_GROUP], b.text[COL_PREV_GROUP]);
        }
        return r;
    case kSortPrevGroup:
        r = sortAscending(a.text[COL_PREV_GROUP], b.text[COL_PREV_GROUP]);
        return r ? r : sortAscending(a.text[COL_PREV_RANK], b.text[COL_PREV_RANK]);
    case kSortPrevPosition:
        r = sortAscending(a.text[COL_PREV_POSITION], b.text[COL_PREV_POSITION]);
        return r ? r : sortAscending(a.text[COL_PREV_GROUP], b.text[COL_PREV_GROUP]);
    default: return sortByName(a, b);
    }
}

}  // namespace

int EffectiveSortKey(int key, const SortContext& c)
{
    if (key < kSortName || key > kSortPrevPosition)
        return kSortName;
    // The previous rank is let through although such a stage has none: sortByKey then returns 0
    // for each pair and the list keeps its order, where a fallback to the name would reorder it.
    if (!c.followUp && c.miniLevel < 2 && key != kSortPrevRank) {
        if (key == kSortPrevGroup || key == kSortPrevPosition)
            return kSortName;
        if (key == kSortTopPlayers && !c.topPlayersQualified)
            return kSortName;
        return key;
    }
    // Every other stage.
    return key == kSortTopPlayers ? kSortName : key;
}

// "Name (A / B)" gives "A". Without "(" the result is empty; without ")" the rest of the text is
// taken.
QString ClubOfName(const QString& name)
{
    const qsizetype open = name.indexOf(u'(');
    if (open < 0)
        return QString();
    const qsizetype close = name.indexOf(u')', open + 1);
    QString club = name.mid(open + 1, close < 0 ? -1 : close - open - 1);
    const qsizetype pair = club.indexOf(QStringLiteral(" / "));
    if (pair >= 0)
        club.truncate(pair);
    return club.trimmed();
}

int CompareEntrants(const SortRow& a, const SortRow& b, int key, int direction, const SortContext& c)
{
    // Returned before the direction is applied, so groups stay ascending even when the rows within
    // them are reversed.
    if (c.groupFirst) {
        const int g = sortAscending(a.text[COL_GROUP], b.text[COL_GROUP]);
        if (g)
            return g;
    }
    return sortByKey(a, b, EffectiveSortKey(key, c), c) * (direction < 0 ? -1 : 1);
}

void SortEntrants(QList<SortRow>& rows, int key, int direction, const SortContext& c)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const SortRow& a, const SortRow& b) { return CompareEntrants(a, b, key, direction, c) < 0; });
}

void ChooseKeyByColumn(int kind, int& key, int& direction)
{
    if (kind == COL_NAME) {
        // The name column stands for the keys name, club, district and region, so a click while
        // any of these is active reverses it and does not switch to the name.
        if (key >= kSortName && key <= kSortRegion)
            direction = -direction;
        else {
            key = kSortName;
            direction = 1;
        }
        return;
    }
    // These columns have no key of their own; a click only reverses the current one.
    if (kind == COL_GROUP || kind == COL_POSITION) {
        direction = -direction;
        return;
    }
    int chosen = -1;
    switch (kind) {
    case COL_REGION: chosen = kSortRegion; break;
    case COL_DISTRICT: chosen = kSortDistrict; break;
    case COL_TTR: chosen = kSortTTR; break;
    case COL_PREV_RANK: chosen = kSortPrevRank; break;
    case COL_PREV_GROUP: chosen = kSortPrevGroup; break;
    case COL_PREV_POSITION: chosen = kSortPrevPosition; break;
    case COL_TOP_PLAYER: chosen = kSortTopPlayers; break;
    case COL_WINS: chosen = kSortWins; break;
    case COL_SEED: chosen = kSortSeed; break;
    default: return;
    }
    if (chosen == key)
        direction = -direction;
    else {
        // A new key starts at direction 1, which for TTR and wins means the highest first.
        key = chosen;
        direction = 1;
    }
}

}  // namespace zor::drawview
