#pragma once
// What each row of the time plan's list is made from: the game's columns the
// row shows or needs, read for all rows by one statement in the list's order.
// A record set of the games held every column of every row as variants, which
// was most of the list's open; a row read from a record set (a store's check,
// a refresh of named games) gives the same values.

#include "timeplan/GameLabel.h"

#include "dao/KeptRead.h"
#include "dao/OleVariant.h"
#include "ole/OleDateTime.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <deque>
#include <functional>

class CDaoDatabase;
class CMatches2Set;

namespace zor::timeplan {

// A null number reads as the record set's member reads it (its pseudo-null value), a null text as empty.
struct TimePlanRow
{
    long id = 0;
    long subCompId = 0;
    short round = 0;
    short matchNum = 0;
    bool matchNumNull = true;
    long refId1 = 0;
    long refId2 = 0;
    bool refId1Null = true;
    bool refId2Null = true;
    bool resultWonNull = true;
    bool resultLostNull = true;
    COleDateTime startTime;
    bool startTimeNull = true;
    long plannedTable1 = 0;
    long plannedTable2 = 0;
    bool plannedTable1Null = true;
    bool plannedTable2Null = true;
    int exchangeTeamAB = 0;
    bool exchangeTeamABNull = true;
    int resultTakenOver = 0;
    QString compName;
    QString subName;
    long compId = 0;
    short groupNum = 0;
    short playMode = 0;
    short participCnt = 0;
    QString abbreviation;
    bool abbreviationNull = true;
    short firstPlace = 0;
    bool firstPlaceNull = true;
    short prevOffset = 0;
    bool prevOffsetNull = true;
    QString commonName;
    QString tourneyStageText;
    bool tourneyStageTextNull = true;
    QString partCompetition;
    short groupCnt = 0;
    // The stored fields a store of the row compares (start time and planned tables), as the record set gives them.
    COleVariant storedStart;
    COleVariant storedTable1;
    COleVariant storedTable2;

    // The record the set stands on.
    static TimePlanRow FromSet(CMatches2Set& set);
    GameLabelInput LabelInput() const;
    // A bye already moved on and the Swiss round's bye game: not planned, no row.
    bool LeftOut() const;
    // The list's competition column: the common name with the stage's text.
    QString CompetitionText() const;
    // The list's part column: a group game's part and group ("Platz" made
    // "Pl."), another game's part when its sub-competition has no number.
    QString PartText() const;
    // A stored field's value by its name (StartTime, PlannedTable1, PlannedTable2); null for others.
    COleVariant StoredValue(const QString& field) const;
    std::function<COleVariant(const QString&)> StoredValues() const
    {
        return [this](const QString& field) { return StoredValue(field); };
    }
};

// The games of the list: filter and sort are the list's Jet texts over [Games2] ([TeamMatches2] with teams).
// A deque: the rows stay where they are while more are read.
std::deque<TimePlanRow> ReadTimePlanRows(CDaoDatabase* db, bool team, const QString& filter, const QString& sort);

// What the rows are read from: the file now and the list's texts.
zor::dao::ReadKey RowsReadKey(CDaoDatabase* db, const QString& filter, const QString& sort);

// The names of the entries the list's sides show, by one statement of their ID and Name.
class CSideNames
{
public:
    // The names of two entries (0: none, empty); read when none are kept, and once more when one is
    // missing and none were read since AllowReread (an entry made since, e.g. by a result).
    QPair<QString, QString> Of(CDaoDatabase* db, bool team, long entry1, long entry2);
    void Clear() { m_names.clear(); }
    void AllowReread() { m_read = false; }

private:
    QHash<long, QString> m_names;
    bool m_read = false;  // read since AllowReread: a side not in them has no name
};

}  // namespace zor::timeplan
