#pragma once
// Names of classes and competitions: composing a class name from an age group,
// a federation's description and a TTR window (or the matching class of the
// rule set's class table), and taking competition names apart into the common
// name that all stages share (GetCommonCompName).

#include <QString>

class CClassNames
{
public:
    // The age number of a name aligned to two places ("Jugend 9" gives
    // "Jugend  9"); a name without a blank, or whose second word does not
    // begin with a digit, is returned unchanged.
    static QString GetTTClassName(const QString& name);
    // The class of the rule set's class table with this TTR window
    // ("[1500 - 1799]"), or empty.
    static QString GetTTClassName(const QString& ageGroup, const QString& window);
    // A class name from the age group, the competition type word ("Einzel",
    // "Doppel", "Mixed"), a federation's description and a TTR window.
    static QString GetTTClassName(const QString& ageGroup, const QString& typeWord, const QString& description,
                                  const QString& ttrMin, const QString& ttrMax);
    // That class name, a blank and the type word.
    static QString GetCompetitionName(const QString& ageGroup, const QString& typeWord, const QString& description,
                                      const QString& ttrMin, const QString& ttrMax);
    // The common name of a competition without its type word (type 0 singles,
    // 1 doubles, 2 mixed; any other type removes nothing).
    static QString GetPowerClass(const QString& competitionName, int type);

    // Where the stage text "(...)" of a competition name begins; -1 without
    // one (the sex marks "(gemischt)", "(männlich)", "(weiblich)" are no stage).
    static int FindPosTourneyStageText(const QString& name);
    // The name without its stage text, trimmed.
    static QString GetCommonCompName(const QString& name);
    // The stage text without its brackets; empty without one.
    static QString GetPartCompName(const QString& name);
};
