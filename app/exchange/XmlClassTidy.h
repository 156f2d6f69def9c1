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
// the same levels.

#include <QString>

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

private:
    // The competitions of class q of a type move to x, named after their old name's plain part (or base).
    void moveCompetitions(long q, long x, int type, const QString& base, bool byOldName);
    void movePersons(long q, long x, int type);

    CZorDocument* m_pDoc;
};
