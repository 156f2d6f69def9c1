#pragma once
// Title and address texts of a tournament, with its kind and document kind.

#include <QString>

struct TourneyParam
{
    int kind = 0;     // 4 individual, 3 team
    int docKind = 0;  // 5 mini championship
    QString title;
    QString subtitle;
    QString city;
    QString zipCode;
    QString street;
    QString venue;  // for a mini championship: the organising club
};
