/*
 * Divides a page's width among printed columns and picks the text size for them. FitColumns has
 * FittingSize try falling sizes through the caller's needsAt, then ShareWidth turns the needs at
 * the chosen size into widths. The overload with a first column reworks those widths only when
 * that column came out narrower than its need.
 */
#include "printing/ColumnFit.h"

#include <algorithm>
#include <numeric>

namespace zor::printing {

QList<int> ShareWidth(const QList<int>& needs, const QList<int>& weights, int width)
{
    QList<int> widths(needs.size(), 0);
    qint64 needed = 0, weight = 0;
    for (qsizetype i = 0; i < needs.size(); ++i)
        if (needs[i] > 0) {
            needed += needs[i];
            weight += std::max(0, weights.value(i));
        }
    if (needed == 0)
        return widths;
    if (needed <= width) {
        // Needs 50 and 30 with weights 1 and 3 in a width of 100 leave 20 spare and give 55 and
        // 45. The division rounds down, so a few units can stay unused.
        const qint64 spare = width - needed;
        for (qsizetype i = 0; i < needs.size(); ++i)
            if (needs[i] > 0)
                widths[i] = needs[i] + int(weight > 0 ? spare * std::max(0, weights.value(i)) / weight : 0);
        return widths;
    }
    // Too little room: the narrow columns keep what they need, the others share the rest equally.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < needs.size(); ++i)
        if (needs[i] > 0)
            order << i;
    // Smallest need first, so that what a narrow column leaves of its share goes to those after
    // it: needs 20, 100 and 100 in 140 give 20, 60 and 60.
    std::stable_sort(order.begin(), order.end(), [&needs](qsizetype a, qsizetype b) { return needs[a] < needs[b]; });
    qint64 left = std::max(0, width);
    for (qsizetype k = 0; k < order.size(); ++k) {
        const qint64 share = left / (order.size() - k);
        const qsizetype i = order[k];
        widths[i] = int(std::min<qint64>(needs[i], share));
        left -= widths[i];
    }
    return widths;
}

int FittingSize(const std::function<int(int tenths)>& neededAt, int width, int tenths, int floor)
{
    if (tenths <= floor)
        return tenths;
    for (int size = tenths; size > floor; size -= 5)
        if (neededAt(size) <= width)
            return size;
    // Returned without being measured, so the needs may still exceed width here.
    return floor;
}

ColumnFit FitColumns(const std::function<QList<int>(int tenths)>& needsAt, const QList<int>& weights, int width,
                     int tenths, int floor)
{
    const auto sum = [](const QList<int>& needs) { return std::accumulate(needs.begin(), needs.end(), 0); };
    ColumnFit fit;
    fit.tenths = FittingSize([&](int size) { return sum(needsAt(size)); }, width, tenths, floor);
    fit.needs = needsAt(fit.tenths);
    fit.widths = ShareWidth(fit.needs, weights, width);
    return fit;
}

ColumnFit FitColumns(const std::function<QList<int>(int tenths)>& needsAt, const QList<int>& weights, int width,
                     int tenths, int floor, int first, const QList<int>& least)
{
    ColumnFit fit = FitColumns(needsAt, weights, width, tenths, floor);
    if (first < 0 || first >= fit.needs.size() || fit.widths[first] >= fit.needs[first])
        return fit;
    int kept = 0;
    for (qsizetype i = 0; i < fit.needs.size(); ++i)
        if (i != first && fit.needs[i] > 0)
            kept += std::min(fit.needs[i], std::max(0, least.value(i)));
    // Needs 200, 100 and 100 in 300 with a least of 40 for the others: the plain sharing gave 100
    // each, now the first gets 200 and the others 40 + 10 each. It never drops below its plain
    // share.
    const int firstWidth = std::max(fit.widths[first], std::min(fit.needs[first], width - kept));
    // Every other column its least, then what it needs beyond that shared in what is left.
    QList<int> base(fit.needs.size(), 0), beyond(fit.needs.size(), 0);
    int left = width - firstWidth;
    for (qsizetype i = 0; i < fit.needs.size(); ++i)
        if (i != first && fit.needs[i] > 0) {
            base[i] = std::min(fit.needs[i], std::max(0, least.value(i)));
            beyond[i] = fit.needs[i] - base[i];
            left -= base[i];
        }
    fit.widths = ShareWidth(beyond, weights, std::max(left, 0));
    for (qsizetype i = 0; i < fit.widths.size(); ++i)
        fit.widths[i] += base[i];
    fit.widths[first] = firstWidth;
    return fit;
}

}  // namespace zor::printing
