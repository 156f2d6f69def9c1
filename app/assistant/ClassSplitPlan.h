#pragma once
// What the class split dialog hands back: how the class is divided and one
// row per target class. The split itself (CClassSplit) writes it.

#include <QList>
#include <QString>

namespace assistant {

enum ClassSplitKind {
    kSplitAgeClasses = 0,
    kSplitPerformanceClasses = 1,
};

struct ClassSplitRow
{
    QString name;      // the target class
    QString ageClass;  // the "Altersklasse" the name was made from
    QString low;       // lowest TTR or earliest birth date ("dd.MM.yyyy", inclusive)
    QString high;      // highest TTR ("max" or empty: none) or latest birth date (exclusive)
};

struct ClassSplitPlan
{
    bool bySex = false;
    int kind = kSplitPerformanceClasses;
    QList<ClassSplitRow> rows;
};

}  // namespace assistant
