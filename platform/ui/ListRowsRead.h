#pragma once
#include "ui/UiOnly.h"
// Rows the program has read from any report list (item values, texts, states,
// checks) since the process started: one count for every list, kept apart
// from the lists; tests take the difference around an operation.

#include <QtGlobal>

namespace zor::ui {

quint64 ListRowsRead();
// One row read (the lists call it on each read of a row).
void CountListRowRead();

}  // namespace zor::ui
