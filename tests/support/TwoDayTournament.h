#pragma once
// A tournament of two days that several window tests open: on day 1 the men's
// groups (finished) at 09:00-10:00 and their final round, drawn and half
// played, at 11:00 and 12:00; on day 2 the women's bracket of 16 at 09:00 and
// 10:00, the mixed from 13:00. Tables 1 to 16, table 16 blocked for the time plan.

#include <QString>

namespace zortest {

// A start time on day 1 or 2 (9 and 10 May 2025) as the fixture's SQL writes it.
QString TwoDaysSqlTime(int day, int hour, int minute);
// The statements that fill a new tournament file with it.
QString TwoDaysSql();

}  // namespace zortest
