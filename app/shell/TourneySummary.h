#pragma once
// What the interim tournament view shows of an open tournament: the texts of
// its configuration record and the numbers of classes, competitions,
// participants and teams, read once from the file.

#include "ole/OleDateTime.h"

#include <QString>

class CZorDoc;

struct TourneySummary
{
    QString title;
    QString subtitle;
    QString city;
    QString season;
    QString dates;
    QString kind;
    QString file;
    bool team = false;
    // -1 when the number could not be read.
    int classes = -1;
    int competitions = -1;
    int participants = -1;
    int teams = -1;
};

class CTourneySummary
{
public:
    static TourneySummary Read(CZorDoc* doc);
    // "Einzelturnier", "Mannschaftsturnier" or "noch nicht festgelegt".
    static QString KindText(int tourneyKind);
    // "dd.mm.yyyy", or "dd.mm.yyyy bis dd.mm.yyyy" for several days; empty without a valid start.
    static QString DateRange(const COleDateTime& start, const COleDateTime& end);
};
