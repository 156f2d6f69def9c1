#pragma once
// What the layer's statements have read in this process since it started: the statements run (each run
// of a statement from its start, and each Connection::Exec; the data-version probe is not counted) and
// the rows they gave, over every connection. Counts, not times: a test takes the difference around an
// operation and judges it on any machine.

#include <QtGlobal>

namespace zor::dao {

struct ReadWork
{
    quint64 statements = 0;
    quint64 rows = 0;
};

ReadWork ReadWorkDone();
// What was read since `before` (a value of ReadWorkDone).
ReadWork ReadWorkSince(const ReadWork& before);

}  // namespace zor::dao
