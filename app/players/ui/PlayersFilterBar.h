#pragma once
#include "ui/UiOnly.h"
// What a players list is cut to and what it says of it: the class bar above
// the list (the class chosen, 0: all classes), the filter dialog's conditions
// beside it (players::CFilterState) and the count line below the list with the
// filter's description. The bar and the line are children of the view; the
// part lays them out around the list. It changes only what is chosen and shown:
// the view refills its rows after a change and hands the count back.

#include "players/PlayersFilter.h"

#include <QHash>
#include <QString>

class CClassBar;
class QComboBox;
class QLabel;
class QWidget;

class CPlayersFilterBar
{
public:
    explicit CPlayersFilterBar(QWidget* view);

    const players::CFilterState& Filter() const { return m_filter; }
    // A class chosen (0: all classes), shown in the bar; the conditions stay.
    void ChooseClass(long classID);
    // The filter dialog's answer in place of the conditions; the class stays.
    void Apply(const players::FilterValues& values, players::FilterView view);
    // "Ungefiltert": the conditions go, the class stays.
    void Unfilter() { m_filter.ResetToClass(); }
    // The description of the conditions ("Ungefiltert" without any).
    QString Description() const { return players::FilterDescription(m_filter.Flags()); }

    // The classes the bar offers, the chosen one shown.
    void ShowClasses(const QHash<long, QString>& classes);
    // The count line: the rows' count and the filter's description.
    void ShowCount(const QString& countText);
    // The bar at the top, the list between, the count line at the bottom of a view cx x cy.
    void Layout(QWidget* list, int cx, int cy);
    // A list the view filters itself (one team's players): neither bar nor count line.
    void Hide();

    CClassBar* Bar() const { return m_bar; }
    QComboBox* ClassCombo() const;

private:
    players::CFilterState m_filter;
    CClassBar* m_bar = nullptr;
    QLabel* m_count = nullptr;
};
