#pragma once
// Rules the import of an interface file applies to the texts of the file and
// of the tournament, without the database: the winning sets that the
// tournament's deviation text gives a competition, the birth dates a class
// takes from the remarks of its competition, and the season the age limits of
// the competitions give. CZorXmlFile writes what they decide.

#include "ole/OleDateTime.h"

#include <QString>

namespace zor {

// What a competition is, as far as the deviation text asks.
struct XmlCompetitionFacts
{
    QString ageGroup;  // AgeGroup
    QString name;      // Name
    int compType = 0;
    int playMode = -1;      // -1: null
    int nextPlayMode = -1;  // -1: null
};

// The winning sets a competition takes ("Herren A Endrunde 4 Gewinnsätze").
struct XmlWinSets
{
    bool changes = false;  // false: leave the competition as it is
    int winSets = -1;      // -1: leave
    int nextWinSets = -1;
    int devCount = -1;      // DevWinSetsCnt, -1: leave
    int devFromRound = -1;  // DevWinSetsFromRnd (1 final, 2 semi-final, 4 quarter-final, 8 last sixteen)
};

// defaultSets: the tournament's winning sets (3 when null); deviations may be empty.
XmlWinSets XmlWinSetsFromDeviations(const QString& deviations, int defaultSets, const XmlCompetitionFacts& comp);

// The birth dates of the remarks' age rule ("Jahrgang 2008 und jünger");
// false when the remarks name neither years nor dates. An invalid date is null.
bool XmlAgesFromRemarks(int groupCode, const QString& remarks, COleDateTime& lower, COleDateTime& upper);

// The first year of the season that a competition's age limits give; 0 when
// the value the age group needs is empty. laterRule: the tournament lies on or
// after "Settings"/"Season2022Date", when adults count one year more.
int XmlSeasonStartYear(const QString& ageGroup, const QString& ageFrom, const QString& ageTo, bool laterRule);

}  // namespace zor
