#pragma once
#include "ui/UiOnly.h"
// The time grid below the time plan's list: its widget, its look from the
// settings ("MarkColor", "BlockColor", "SmallFont"), and the model it shows,
// filled from the file (columns from the tables, a row for the start of every
// competition that is no follow-up, the planned games) with what placed each
// game there (its time and tables as read), so a change of named games that
// leaves their plan as it was costs no refill. Single blocked cells live only
// here: a refill keeps them where their cell stays free. It keeps the column
// the context menu was opened on, for the block commands.

#include "timeplan/PlannedGames.h"
#include "timeplan/TimeGrid.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class CTimeGridCtrl;
class ITimePlanHost;
class QPoint;

class CTimePlanGrid
{
public:
    // planned: the planned games of the file, as the grid shows them.
    CTimePlanGrid(ITimePlanHost& view, std::function<std::vector<zor::timeplan::PlannedGame>()> planned);

    CTimeGridCtrl* Ctrl() const { return m_ctrl; }
    // The selection's colour of the grid and of the game lists, when the profile names none.
    static constexpr unsigned kHighLight = 0xC0C0C0;
    const zor::timeplan::CTimeGrid& Model() const { return m_model; }
    zor::timeplan::CTimeGrid& Model() { return m_model; }

    // The colours and the font, read from the settings again.
    void ReadLook();
    // The model filled from the file, then shown.
    void Refill();
    // The model as it is now, shown.
    void Show();
    // The blocked tables read again and recoloured.
    void RecolourBlocked();
    // The text of a grid row (its start time); empty for no row.
    QString RowText(int row) const;
    // Whether the named games are planned as the grid shows them (table: the games' view, ids: their list).
    bool PlanUnchanged(const QString& table, const QString& ids, const QList<long>& games) const;

    // A context menu opens at global: over the grid, the column it points at is kept.
    bool OpenContextAt(const QPoint& global);
    int ContextColumn() const { return m_contextColumn; }

private:
    // What the grid placed a game by: its time and tables as read.
    struct GamePlan
    {
        double time = 0;
        long table1 = 0;
        long table2 = 0;
    };

    ITimePlanHost& m_view;
    std::function<std::vector<zor::timeplan::PlannedGame>()> m_planned;
    CTimeGridCtrl* m_ctrl;
    zor::timeplan::CTimeGrid m_model;
    QHash<long, GamePlan> m_plans;
    int m_contextColumn = 0;
};
