#pragma once
// The classes after the first pass of an individual tournament's import.
// Tidy: a class whose name carries a rating range in brackets ("Herren
// [1200 - 1500]") takes its plain name when no other class needs the range to
// tell them apart; next to a class of the plain name it is merged into that
// class (competitions, persons, range and birth dates), or, when that class
// already took a merged class of the same competition type, the earlier one
// is split off again under its own range. Hierarchy ("Click-TT"/
// "AutoHierarchy"): the level (Stage) of the men's, women's, youth and senior
// classes from their rating ceilings and birth dates; equalisation
// ("Click-TT"/"HierarchyEquality"): corresponding male and female classes get
// the same levels. The team file's import tidies its classes with the same
// steps (Bounds, SplitOff, Rename, MovePersons) over its own search.

#include "ole/OleDateTime.h"

#include <QString>

#include <functional>

class CClassesSet;
class CZorDocument;

class CXmlClassTidy
{
public:
    explicit CXmlClassTidy(CZorDocument* doc) : m_pDoc(doc) {}

    void TidyNames();
    void ComputeHierarchy();
    void EqualiseHierarchy();

    // " [1200 - 1500]", " [1200 - max]", " [0 - 1500]" or empty, as a class's range reads in its name.
    static QString RangeText(bool hasMin, int min, bool hasMax, int max);
    // The range of the class k stands on, as RangeText reads it.
    static QString RangeOf(const CClassesSet& k);

    // A class's rating range and birth dates, as a merge hands them on.
    struct Bounds
    {
        bool hasMin = false, hasMax = false;
        short min = 0, max = 0;
        bool hasLower = false, hasUpper = false;
        COleDateTime lower, upper;
    };
    static Bounds BoundsOf(const CClassesSet& k);
    // The class k edits takes b's range (none where b has none) and the birth dates b has.
    static void TakeBounds(CClassesSet& k, const Bounds& b);
    // The class k stands on (of the plain name) gives its earlier merge to a new class named by its own range,
    // with its group, stage, range and birth dates; fill sets what else the new class needs. The new class's
    // id and name, or 0 when its range is none or range (the ranged class's own, "[..]").
    static long SplitOff(CClassesSet& k, const QString& range, QString& name,
                         const std::function<void(CClassesSet&)>& fill = {});
    // The persons in class q for a competition type (singles: ClassID) move to class x.
    static void MovePersons(CZorDocument* doc, long q, long x, int type);
    // The class k stands on (id) takes newName; its competitions with a range in their names follow, named
    // newName, or with ownPlain the plain part of their own name and suffix, and their type word.
    static void Rename(CZorDocument* doc, CClassesSet& k, long id, const QString& newName, const QString& suffix,
                       bool ownPlain);

private:
    // The competitions of class q of a type move to x, named after their old name's plain part (or base).
    void moveCompetitions(long q, long x, int type, const QString& base, bool byOldName);

    CZorDocument* m_pDoc;
};
