#pragma once
#include "ui/UiOnly.h"
// The rules of a line of sex boxes (male, female, "Gemischt") on the
// assistant's pages: a line keeps at least one sex, and "Gemischt" stands
// for both sexes in one class, so it excludes the two single sexes.

#include "assistant/ConfigAssState.h"

class CDialog;

namespace assistant {

struct SexLine
{
    int male, female, both;  // control ids
};

// The clicked box of the line was a sex box (pair rule) or "Gemischt" (both rule).
void ApplySexClick(CDialog& page, const SexLine& line, int clicked);
Ticks ReadSexLine(const CDialog& page, const SexLine& line);
void WriteSexLine(CDialog& page, const SexLine& line, const Ticks& ticks);

}  // namespace assistant
