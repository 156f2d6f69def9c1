#pragma once
#include "ui/UiOnly.h"
// The teams list's column state: the user's own column set ("SpecialColumns" of
// the view's profile section, changed by the column commands) and whether a team
// of the class bar's class has a second unit. The column sets follow the team
// kind, the federation structure and the second units (DecideTeamColumns); while
// the user's set is standard or important, the second unit column shows exactly
// when a team has one.

#include "clubs/TeamsColumns.h"

#include <QString>

class ITeamsViewHost;

class CTeamColumnChoice
{
public:
    // The user's set as the profile section holds it.
    CTeamColumnChoice(ITeamsViewHost& view, QString section);
    // Keeps the user's set in the profile.
    ~CTeamColumnChoice();

    unsigned Special() const { return m_special; }
    // The column sets for the view's team kind now.
    zor::clubs::TeamColumnSets Sets() const;
    // Reads the federation structure and the second units (the view opens its list).
    void Load();
    // The columns were loaded: the standard set and the second unit column follow the teams.
    void ColumnsLoaded();

    // Shows or hides an optional column; byMenu: its menu command, which
    // also changes the user's own column set.
    void Toggle(int column, bool byMenu);
    // A column set of the menu: the user's own choice (special) and the columns it shows.
    void Choose(unsigned special, unsigned columns);
    // After a change of the teams or the class: column 2 by whether a team of the bar's class has two units.
    void UpdateSecondUnits();

private:
    // Whether a team of the class bar's class has two units.
    bool hasSecondUnits() const;
    void saveSpecial() const;

    ITeamsViewHost& m_view;
    const QString m_section;
    unsigned m_special = zor::clubs::kStandardColumns;
    int m_federationStructure = 0;
    bool m_secondUnits = false;
};
