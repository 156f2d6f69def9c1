#pragma once
// The start of the benchmark programs that make their tournament with the
// tests' tournament maker: the heap kept as the program keeps it, settings of
// their own, and the temporary folder the maker's files go to.

#include <functional>
#include <vector>

namespace zorbench {

// Runs run under a QCoreApplication (which may take its arguments out of argc
// and argv) and returns what it returns; with widgets under a QApplication
// drawing offscreen unless a platform is named, for the benchmarks of views.
int RunOnMadeTournament(int& argc, char** argv, const std::function<int()>& run, bool widgets = false);

// The arguments "[count [size...]]": runSize(size, count) for each size (the
// defaults without them) until one returns other than 0, which it returns.
int RunSizes(int argc, char** argv, int defaultCount, const std::vector<int>& defaultSizes,
             const std::function<int(int size, int count)>& runSize);

}  // namespace zorbench
