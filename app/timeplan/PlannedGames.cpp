/*
 * Lists the games that have a planned start time, each with its tables and the input for its
 * label. ReadPlannedGames gets them from the database, and PlannedGamesOf builds them from time
 * plan rows already in memory. Both order by start time and then ID and turn missing numbers into
 * 0, so that a caller can treat the two lists alike. A change to the fields or the order of one
 * has to be made in the other too.
 */
#include "timeplan/PlannedGames.h"

#include "dao/DaoConnection.h"
#include "dao/DaoDatabase.h"
#include "dao/DaoDefs.h"

#include <algorithm>

namespace zor::timeplan {

std::vector<PlannedGame> ReadPlannedGames(CDaoDatabase* db, bool team)
{
    zor::dao::Statement games = db->GetConnection().Prepare(
        QStringLiteral("SELECT ID, StartTime, PlannedTable1, PlannedTable2, CompID, Abbreviation, CompName, SubName, "
                       "PlayMode, Round, MatchNum, GroupNum, GroupCnt, ParticipCnt, FirstPlace, PrevOffset, SubCompID "
                       "FROM [%1] WHERE StartTime IS NOT NULL AND OnlyForClickTT = 0 AND Round <> 0 "
                       "ORDER BY StartTime, ID")
            .arg(team ? QStringLiteral("TeamMatches2") : QStringLiteral("Games2")));
    const auto number = [&games](int column) { return games.IsNull(column) ? 0 : int(games.Int64(column)); };
    std::vector<PlannedGame> planned;
    while (games.Step()) {
        PlannedGame& p = planned.emplace_back();
        // The column numbers follow the select list above; a column inserted there shifts all
        // those after it.
        p.id = long(games.Int64(0));
        p.start = games.Value(1, dbDate).ToDateTime();
        p.table1 = number(2);
        p.table2 = number(3);
        GameLabelInput& label = p.label;
        label.compId = number(4);
        label.abbreviation = games.IsNull(5) ? QString() : games.Text(5);
        label.compName = games.Text(6);
        label.subName = games.Text(7);
        label.playMode = number(8);
        label.round = number(9);
        label.matchNum = number(10);
        label.groupNum = number(11);
        label.groupCnt = number(12);
        label.participCnt = number(13);
        // A missing first place counts as 1, the main bracket, and not as 0 like the other
        // numbers.
        label.firstPlace = games.IsNull(14) ? 1 : number(14);
        label.prevOffset = number(15);
        label.subCompId = number(16);
    }
    return planned;
}

std::vector<PlannedGame> PlannedGamesOf(const std::deque<TimePlanRow>& rows)
{
    // Start times are stored as numbers: their order is the statement's.
    std::vector<const TimePlanRow*> order;
    // Holds pointers into rows instead of copies, so rows must not change until the result is
    // built.
    order.reserve(rows.size());
    for (const TimePlanRow& r : rows)
        if (!r.startTimeNull)
            order.push_back(&r);
    std::sort(order.begin(), order.end(), [](const TimePlanRow* a, const TimePlanRow* b) {
        const double ta = double(a->startTime);
        const double tb = double(b->startTime);
        // The ID settles equal start times: games 9 and 4 at the same time come out as 4, 9.
        return ta < tb || (ta == tb && a->id < b->id);
    });
    // The rows hold a null number as the record set's pseudo-null value; the grid reads it as 0.
    const auto wide = [](long value) { return value == AFX_RFX_LONG_PSEUDO_NULL ? 0 : value; };
    const auto small = [](short value) { return value == AFX_RFX_SHORT_PSEUDO_NULL ? 0 : int(value); };
    std::vector<PlannedGame> planned;
    planned.reserve(order.size());
    for (const TimePlanRow* r : order) {
        PlannedGame& p = planned.emplace_back();
        p.id = r->id;
        p.start = r->startTime;
        p.table1 = r->plannedTable1Null ? 0 : r->plannedTable1;
        p.table2 = r->plannedTable2Null ? 0 : r->plannedTable2;
        p.label = r->LabelInput();
        // LabelInput supplies the texts and the remaining fields; the numbers that may hold a
        // pseudo-null are then replaced by their cleaned values, so these lines must come after
        // it.
        p.label.compId = wide(r->compId);
        p.label.subCompId = wide(r->subCompId);
        p.label.playMode = small(r->playMode);
        p.label.round = small(r->round);
        p.label.matchNum = small(r->matchNum);
        p.label.groupNum = small(r->groupNum);
        p.label.groupCnt = small(r->groupCnt);
        p.label.participCnt = small(r->participCnt);
    }
    return planned;
}

}  // namespace zor::timeplan
