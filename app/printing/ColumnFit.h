#pragma once
// One rule for the columns of every list printout, so that a name is printed
// whole wherever the page has room for it: a column first gets what its
// widest text needs; the room the page leaves over goes to the columns by
// their weights; when the needs exceed the page, the texts are set smaller,
// but only down to the readable floor (canvas/ReadableSizes.h); only at the
// floor are the widest columns narrowed, all to one width, and their texts
// shortened there (a column put first, the names, after all the others).
// Widths and needs are in the caller's units.
//
//   const zor::printing::ColumnFit fit = zor::printing::FitColumns(
//       [&](int tenths) { canvas.SetFont(tenths, false); return needsOfMyColumns(canvas); },
//       weights, printableWidth, 90, zor::canvas::kSmallestNameSize);
//   canvas.SetFont(fit.tenths, false);   // and draw with fit.widths

#include <QList>

#include <functional>

namespace zor::printing {

// Widths from each column's need (0: a column not printed, which gets 0) and
// weight: every need met and the rest of width shared by the weights; when
// the needs exceed width, the narrow columns keep what they need and the
// widest share the rest equally.
QList<int> ShareWidth(const QList<int>& needs, const QList<int>& weights, int width);

// The largest size from tenths down to floor (half a point at a time, the
// floor last) at which neededAt(size) is at most width; floor when none is.
int FittingSize(const std::function<int(int tenths)>& neededAt, int width, int tenths, int floor);

struct ColumnFit
{
    QList<int> widths;
    QList<int> needs;  // what each column needs at that size
    int tenths = 0;    // the size the columns' texts are set in
};
// The rule: the size at which the needs fit (down to floor), the widths shared at it.
ColumnFit FitColumns(const std::function<QList<int>(int tenths)>& needsAt, const QList<int>& weights, int width,
                     int tenths, int floor);
// The same with one column put first (the names): where the needs exceed width at the floor, column
// first keeps its whole need as far as every other keeps the least it is given (its heading, a
// check box), and the others share what is left, narrowed before it.
ColumnFit FitColumns(const std::function<QList<int>(int tenths)>& needsAt, const QList<int>& weights, int width,
                     int tenths, int floor, int first, const QList<int>& least);

}  // namespace zor::printing
