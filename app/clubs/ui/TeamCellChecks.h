#pragma once
#include "ui/UiOnly.h"
// The checks of an edited team row's cells, as each cell is left and again at
// the row's commit: a unit must be one of the tournament's (an unknown club may
// be taken from the federations' lists or created), a changed unit or class of a
// team with players is asked first, a class must exist, presence needs two
// players and its withdrawal is asked. The part keeps what the unit and class
// cells held when their last change was accepted: a change the user takes back
// at a question goes back to it.

#include "kit/QuestionBasis.h"

#include <QPair>
#include <QString>

class CCtrlElem;
class CTeamClasses;
class CTeamUnits;
class ITeamsViewHost;

class CTeamCellChecks
{
public:
    CTeamCellChecks(ITeamsViewHost& view, CTeamUnits& units, CTeamClasses& classes)
        : m_view(view), m_units(units), m_classes(classes)
    {}

    // Editors opened over row; a new team starts in the class startClassID (0: as the row shows).
    void Begin(int row, long startClassID);
    // The editor of a shown column of the edited row; null when none.
    CCtrlElem* Editor(int column) const;
    // The row being edited, else the focused one.
    int EditedRow() const;

    // A cell being left, its editor open (0 accepted, -1 refused): a unit's name as team name fills
    // the unit cell, paid makes the team present, unit, class and presence are checked.
    int CheckCell(int column, CCtrlElem* editor);
    // One cell's check (0 accepted, -1 refused); text becomes what the cell takes, which the editor
    // (when given) shows.
    int CheckUnit(int column, QString& text, CCtrlElem* editor);
    int CheckClass(QString& text, CCtrlElem* editor);
    // reset: at the commit, a team made present resets its class's competitions.
    int CheckPresent(const QString& text, bool reset);

private:
    // The team's name as the row's editor or cell holds it.
    QString teamName(int row) const;
    // The team's players with their clubs, as a unit change's question rests on them.
    QString teamPlayersBasis(long teamID) const;

    ITeamsViewHost& m_view;
    CTeamUnits& m_units;
    CTeamClasses& m_classes;
    QString m_oldClassText;
    QString m_oldUnitText[2];
    // The team whose class this edit changed, and the class it left first.
    QPair<long, long> m_classFrom{0, 0};
};
