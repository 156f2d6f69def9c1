#pragma once
// How a split frame divides its height among its rows: one share per row of
// the usable height (client height less 18 pixels), stored in the frame's
// layout section as "SplitterRowHeight[i]" with six decimals.

#include <QList>
#include <QString>

class CPaneShares
{
public:
    static constexpr int kReservedHeight = 18;

    // Equal shares; none for a count below 1.
    static QList<double> Initial(int count);
    // A stored text: its leading decimal number, 0 when it holds none.
    static double Parse(const QString& text);
    static QString Format(double share);
    static QString ValueName(int row);

    // Row heights for a client height: usable height (not below 0) times share, rounded, not below 0.
    static QList<int> RowHeights(int clientHeight, const QList<double>& shares);
    // New shares from the rows' heights; false (shares kept) when the usable height is 0 or less.
    static bool Remember(const QList<int>& heights, int clientHeight, QList<double>& shares);

    // The stored shares of a section replace those given; rows without a stored text keep theirs.
    static void Load(const QString& section, QList<double>& shares);
    static void Save(const QString& section, const QList<double>& shares);
};
