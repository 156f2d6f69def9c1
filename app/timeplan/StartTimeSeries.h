#pragma once
// A series of start times for new grid rows, and the question that asks
// for it ("Zeiten in Zeitplan einfügen"). An interval below one minute
// would never reach the end: the time plan refuses it and the series is empty.

#include "ole/OleDateTime.h"
#include "port/DialogRequest.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zor::timeplan {

// Longest series one command inserts (a week in minutes): a guard, not a rule.
constexpr int kMaxSeriesLength = 7 * 24 * 60;

// start, start + interval, ... while not later than end; none when the
// interval is below one minute or a time is not valid.
QList<COleDateTime> StartTimeSeries(const COleDateTime& start, const COleDateTime& end, int intervalMinutes);

// The dialog's rule for its OK button and its answer.
bool IsValidInterval(int minutes);

struct InsertTimesRequest
{
    static constexpr const char* kDialog = "CInsertTimesDlg";
    QString start;      // in and out: start time as the document writes it
    QString end;        // in and out: end time (inclusive)
    int interval = 30;  // in and out: minutes
    // The time a text names (missing date parts from the start time); none when it names none. Without it
    // (no document) OK stays disabled.
    std::function<std::optional<double>(const QString&)> readTime;

    template <class Wire> void Inputs(Wire& w)
    {
        w("Start", start);
        w("End", end);
        w("Interval", interval);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("Start", start);
        w("End", end);
        w("Interval", interval);
    }
};

}  // namespace zor::timeplan
