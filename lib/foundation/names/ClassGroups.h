#pragma once
// Reading class names by German table-tennis conventions ("Herren A",
// "Jugend 15", "Schülerinnen B", "Senioren 60", "Unter 22 (weiblich)" ...)
// back into a group code, a stage within the group and an age; building the
// group's name; and the birth-date and TTR windows of a class. They take what
// they need from the document (its kind, the season's reference date) as
// arguments.
//
// Group codes: 0 men, 1 women, 2 boys (also "Schüler"), 3 girls (also
// "Schülerinnen"), 4 senior men, 5 senior women, 6 junior men, 7 junior women,
// 8 under 22, 9 under 22 women, 10 boys and 11 girls of a mini championship;
// -1 not recognised. Sex: 1 male, 0 female, 2 mixed. Competition type:
// 0 singles, 1 doubles, 2 mixed.

#include "ole/OleDateTime.h"

#include <QList>
#include <QString>

class CClassGroups
{
public:
    // A word of the string table (IDS_SINGLES, IDS_MEN, ...).
    static QString Word(unsigned id);

    // Group of a class name; docKind 5 (mini championship) turns boys and
    // girls into 10 and 11. 1 when a group was recognised, else 0 (group -1).
    static int BuildGroup(const QString& name, int& group, int docKind);
    // Stage of the class within the group; age (when given) receives the age
    // the name carries, 0 when none.
    static int GetStage(const QString& name, int group, int* age);
    static int BuildGroupAndStage(const QString& name, int& group, int& stage, int* age, int docKind);
    // The group's name text for an age and a sex (competition type 2 is mixed).
    static QString GetAgeGroup(const QString& name, short group, short age, short sex, int type);

    // Birth-date window of a class for the season of the reference date; a
    // bound stays null when the class has none.
    static void SetAgeLimits(const QString& name, int group, const COleDateTime& referenceDate, COleDateTime& lower,
                             COleDateTime& upper);
    // The same as "%d.%m.%Y" texts, empty for a bound that is not set.
    static void SetAgeLimits(const QString& name, int group, const COleDateTime& referenceDate, QString& lower,
                             QString& upper);
    // The profile's switch date of the age rules ("Settings"/"Season2022Date").
    static COleDateTime GetSeasonSwitchDate();

    // TTR window of the first class of the rule set's class table whose name
    // the class name contains; both empty when there is none.
    static void SetTTRLimits(const QString& name, QString& min, QString& max);

    // One value of the rule set's class table: a class name (or part of one)
    // and its TTR window "min;max" or "min".
    struct ClassTableEntry
    {
        QString name;
        QString data;
        bool readable = true;  // false: the value is not a text
    };
    // The class table of the profile's rule set ("Settings"/"DefaultWO") in
    // stored order; false when the rule set has none.
    static bool ReadClassTable(QList<ClassTableEntry>& entries);
    // Its key below the machine-wide product key; empty for a rule-set name
    // that cannot name one (empty, or with a key separator).
    static QString ClassTableKey(const QString& ruleSet);
};
