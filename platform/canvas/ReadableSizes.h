#pragma once
// The sizes every printout keeps so that a director reads it from a metre:
// a text is set smaller to fit only down to these floors (names higher than
// the other texts), what still does not fit moves on or is shortened; and
// the strip along the paper's edge where printers print nothing.

namespace zor::canvas {

// Tenths of a point.
constexpr int kSmallestNameSize = 80;
constexpr int kSmallestTextSize = 65;

// Millimetres from the paper's edge.
constexpr int kPaperEdgeMm = 5;

}  // namespace zor::canvas
