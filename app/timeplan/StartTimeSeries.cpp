#include "timeplan/StartTimeSeries.h"

#include "ole/OleDateTimeSpan.h"

namespace zor::timeplan {

bool IsValidInterval(int minutes)
{
    return minutes >= 1;
}

QList<COleDateTime> StartTimeSeries(const COleDateTime& start, const COleDateTime& end, int intervalMinutes)
{
    QList<COleDateTime> times;
    if (!IsValidInterval(intervalMinutes) || start.GetStatus() != COleDateTime::valid ||
        end.GetStatus() != COleDateTime::valid)
        return times;
    // Whole minutes from the start: adding a span again and again would drift.
    const double step = intervalMinutes / (24.0 * 60.0);
    // The end itself belongs to the series; half a second absorbs rounding.
    const double last = double(end) + 0.5 / 86400.0;
    for (int i = 0; i < kMaxSeriesLength; ++i) {
        const double t = double(start) + i * step;
        if (t > last)
            break;
        COleDateTime time(t);
        times << COleDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                              time.GetSecond());
    }
    return times;
}

}  // namespace zor::timeplan
