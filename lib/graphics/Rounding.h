#pragma once
// How a double (a length, an angle, a factor) becomes a coordinate or a short
// text everywhere in the forms: halves round away from zero, and numbers are
// written with one decimal without trailing zeros ("12", "12.3").

#include <QString>

namespace graphics {

// truncate(x + 0.5) for x >= 0, truncate(x - 0.5) below.
int Round(double x);
// value in format ("%.1f" when null), then trailing '0's and after them
// trailing '.'s removed: 12.0 -> "12", 0.04 -> "0", -0.04 -> "-0".
QString CvtDoubleToText(double value, const char* format = nullptr);

}  // namespace graphics
