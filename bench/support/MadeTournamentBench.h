#pragma once
// The start of the benchmark programs that make their tournament with the
// tests' tournament maker: the heap kept as the program keeps it, settings of
// their own, and the temporary folder the maker's files go to.

#include <functional>

namespace zorbench {

// Runs run under a QCoreApplication (which may take its arguments out of argc
// and argv) and returns what it returns; widgets: a QApplication, offscreen
// unless a platform is named.
int RunOnMadeTournament(int& argc, char** argv, const std::function<int()>& run, bool widgets = false);

}  // namespace zorbench
