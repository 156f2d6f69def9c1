#include "timeplan/ui/TimePlanGrid.h"

#include "timeplan/GameLabel.h"
#include "timeplan/TimePlanStore.h"
#include "timeplan/ui/TimeGridCtrl.h"
#include "timeplan/ui/TimePlanCompFilter.h"
#include "timeplan/ui/TimePlanHost.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"
#include "document/ZorDoc.h"
#include "foundation/sets/CompetitionsSet.h"
#include "foundation/util/Registry.h"
#include "print/CanvasColour.h"

#include <QPoint>
#include <QSet>

using namespace zor::timeplan;

namespace {
const QString& gridSection()
{
    static const QString section = QStringLiteral("ViewTimePlan");
    return section;
}
}  // namespace

CTimePlanGrid::CTimePlanGrid(ITimePlanHost& view, std::function<std::vector<PlannedGame>()> planned)
    : m_view(view), m_planned(std::move(planned)), m_ctrl(new CTimeGridCtrl(&view.Window()))
{
    m_ctrl->SetWidthSection(gridSection());
}

void CTimePlanGrid::ReadLook()
{
    CRegistry reg;
    m_ctrl->SetColours(zor::canvas::ToQColor(reg.GetProfileInt(gridSection(), QStringLiteral("MarkColor"), 65280)),
                       zor::canvas::ToQColor(reg.GetProfileInt(gridSection(), QStringLiteral("BlockColor"), 255)));
    m_ctrl->SetSmallFont(reg.GetProfileInt(gridSection(), QStringLiteral("SmallFont"), 1) != 0);
    m_ctrl->SetHighLight(
        zor::canvas::ToQColor(reg.GetProfileInt(gridSection(), QStringLiteral("HighLightMask"), kHighLight)));
}

void CTimePlanGrid::Show()
{
    m_ctrl->Show(m_model);
}

void CTimePlanGrid::RecolourBlocked()
{
    const TableRange tables = CTimePlanStore(m_view.doc()).ReadTables();
    m_model.RecolourBlocked(tables.numbers, tables.disabled);
    Show();
}

QString CTimePlanGrid::RowText(int row) const
{
    return row >= 0 && row < m_model.RowCount() ? m_model.Row(row).text : QString();
}

bool CTimePlanGrid::OpenContextAt(const QPoint& global)
{
    const QPoint inGrid = m_ctrl->viewport()->mapFromGlobal(global);
    const bool overGrid = m_ctrl->viewport()->rect().contains(inGrid);
    if (overGrid) {
        const QModelIndex index = m_ctrl->indexAt(inGrid);
        m_contextColumn = index.isValid() ? index.column() : 0;
    }
    return overGrid;
}

bool CTimePlanGrid::PlanUnchanged(const QString& table, const QString& ids, const QList<long>& games) const
{
    zor::dao::Statement planned = m_view.doc()->GetDatabase()->GetConnection().Prepare(
        QStringLiteral("SELECT ID, StartTime, PlannedTable1, PlannedTable2 FROM [%1] WHERE ID IN (%2) AND "
                       "StartTime IS NOT NULL AND OnlyForClickTT = 0 AND Round <> 0")
            .arg(table, ids));
    int still = 0;
    while (planned.Step()) {
        const auto shown = m_plans.constFind(long(planned.Int64(0)));
        if (shown == m_plans.constEnd())
            return false;
        const GamePlan now{double(planned.Value(1, dbDate).ToDateTime()),
                           planned.IsNull(2) ? 0 : long(planned.Int64(2)),
                           planned.IsNull(3) ? 0 : long(planned.Int64(3))};
        if (now.time != shown->time || now.table1 != shown->table1 || now.table2 != shown->table2)
            return false;
        ++still;
    }
    // A game the grid shows that lost its time leaves it.
    int before = 0;
    for (long id : QSet<long>(games.begin(), games.end()))
        before += m_plans.contains(id) ? 1 : 0;
    return before == still;
}

void CTimePlanGrid::Refill()
{
    CZorDoc* d = m_view.doc();
    if (!d)
        return;
    CTimePlanStore store(d);
    const TableRange tables = store.ReadTables();
    // Single blocked cells live only in the grid: they survive this refill where their cell stays free.
    QList<QPair<QPair<QString, int>, int>> blockedCells;
    QHash<QString, int> seen;
    for (int r = 0; r < m_model.RowCount(); ++r) {
        const int occurrence = seen[m_model.Row(r).text]++;
        for (int c = 1; c <= m_model.ColumnCount(); ++c)
            if (m_model.IsBlocked(r, c) && !tables.disabled.contains(m_model.TableOfColumn(c)))
                blockedCells.append({{m_model.Row(r).text, occurrence}, c});
    }
    if (m_model.ColumnCount() != (tables.last >= tables.first ? tables.last - tables.first + 1 : 0) ||
        m_model.Offset() != tables.first - 1)
        m_model.SetTables(tables.first, tables.last);
    m_model.ClearCells();
    m_plans.clear();
    // Rows for the start of every competition that is not a follow-up of another.
    // A follow-up is named by another's NextCompID or by a whole item of its LooserCompIDList (as
    // CZorDoc::IsFollowUpCompetition finds it): found in the same walk, not by a query per competition.
    QSet<QString> followUps;
    QList<QPair<long, COleDateTime>> starts;
    CCompetitionsSet comps(d, d->GetDatabase());
    comps.m_strSort = QStringLiteral("StartDate");
    comps.Open();
    for (; !comps.IsEOF(); comps.MoveNext()) {
        if (!comps.IsFieldNull(&comps.m_NextCompID))
            followUps.insert(QString::number(comps.m_NextCompID));
        if (!comps.IsFieldNull(&comps.m_LooserCompIDList))
            for (const QString& item : comps.m_LooserCompIDList.split(QLatin1Char(';')))
                followUps.insert(item);
        if (comps.IsFieldNull(&comps.m_StartDate) || comps.m_StartDate.GetStatus() != COleDateTime::valid)
            continue;
        starts.append({comps.m_ID, comps.m_StartDate});
    }
    for (const auto& [comp, date] : starts) {
        if (followUps.contains(QString::number(comp)))
            continue;
        const QString text = d->FormatStartTime(date);
        if (m_model.RowsOf(text).isEmpty())
            m_model.AppendRow(text, double(date));
    }
    // The planned games: the list's rows when they hold every game of the file as it is, else one statement of the
    // columns the cells need (a record set of all columns of every planned game was most of a refill of the grid).
    std::vector<PlannedGame> planned = m_planned();
    const long chosen = m_view.Filter().SelectedComp();
    // A competition's abbreviation (its name is the competition's) and a start's text are made once per refill,
    // not once per game.
    QHash<long, QString> abbreviations;
    QHash<double, QString> startTexts;
    QHash<QPair<long, int>, QString> labels;
    m_plans.reserve(qsizetype(planned.size()));
    for (PlannedGame& game : planned) {
        QList<long> t{game.table1};
        if (m_view.TablesPerMatch() > 1)
            t << game.table2;
        t.removeAll(0);
        GameLabelInput& label = game.label;
        if (label.abbreviation.isEmpty()) {
            auto known = abbreviations.find(label.compId);
            if (known == abbreviations.end())
                known = abbreviations.insert(label.compId, CGameLabel::MakeAbbreviation(label.compName));
            label.abbreviation = *known;
        }
        const double start = double(game.start);
        m_plans.insert(game.id, GamePlan{start, game.table1, game.table2});
        auto startText = startTexts.find(start);
        if (startText == startTexts.end())
            startText = startTexts.insert(start, d->FormatStartTime(game.start));
        // All a label shows but the round is its group's (the group's and its competition's columns).
        auto known = labels.find({label.subCompId, label.round});
        if (known == labels.end())
            known = labels.insert({label.subCompId, label.round}, CGameLabel::Label(label));
        m_model.PlaceGame(*startText, start, t, *known, game.id, chosen > 1 && label.compId == chosen);
    }
    m_model.SortRows();
    m_model.RecolourBlocked(tables.numbers, tables.disabled);
    seen.clear();
    for (int r = 0; r < m_model.RowCount(); ++r) {
        const int occurrence = seen[m_model.Row(r).text]++;
        for (const auto& cell : blockedCells)
            if (cell.first.first == m_model.Row(r).text && cell.first.second == occurrence &&
                cell.second <= m_model.ColumnCount())
                m_model.SetBlocked(r, cell.second, true);
    }
    Show();
}
