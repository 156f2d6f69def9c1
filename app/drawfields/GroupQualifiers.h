#pragma once
// Where the k-th group qualifier stands in a following field of n positions
// (seeding order for brackets, the user's "GroupIndices" file, a fallback
// order), and the order in which previous groups are taken.

#include <QList>

class CGroupQualifiers
{
public:
    // 0-based bracket position of seed k (0 to 63) in a bracket of a positions
    // (a power of two); -1 for k outside 0..63.
    static int GetSeedPosition(int k, int a);
    // 0-based position of the k-th qualifier (k from 0) in a following field
    // of n positions; -1 when no order knows it.
    static int GetQualifierPosition(int k, int n);
    static int GetFallbackQualifierPosition(int k, int n);
    // Reads the file named by the machine-wide "GroupIndices" into the
    // program's table; false without the value, when the file cannot be opened
    // (reported) or when a line repeats a number (reported; the lines before it
    // stay).
    static bool ReadGroupIndices();
    // Reads the lines of such a file from text; same rules as ReadGroupIndices.
    static bool ParseGroupIndices(const QString& text);
    // Empties the table: the next position asked reads the file again (the
    // draw view frees it when it closes).
    static void FreeGroupIndices();
    static const QList<QList<int>>& GroupIndices();

    // Appends the order of count previous groups (1-based): 1, 2, 3 ... or,
    // with the rank-list mode, 1, count, 2, count - 1 ...
    static void GetRankListOrder(int count, bool rankListMode, QList<int>& order);
    // Index of the group that takes the i-th place of k in rank-list mode.
    static int GetRankListGroupIndex(int i, int k, bool rankListMode);
};
