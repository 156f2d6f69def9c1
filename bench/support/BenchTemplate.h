#pragma once

#include <QString>

namespace zorbench {

// The empty tournament file the benchmarks copy.
QString TemplatePath();

}  // namespace zorbench
