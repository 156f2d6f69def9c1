#pragma once
#include "ui/UiOnly.h"
// The sheet renderer tool (zor_sheetrender): one competition's draw sheet of
// a tournament file drawn into a PNG (screen layout) or PDF pages (printer
// layout, one PDF page per printed page), so that sheets can be looked at and
// compared without the window. "--seite n" (or "--page n") takes printed page
// n alone, into the PDF or as a picture of the page. With a findings stream
// every page drawn is laid out once more with the real fonts and looked at
// by the layout checker; its findings are listed there.
//
//   zor_sheetrender Turnier.zorx "Herren A" herren.png [sub-competition ID] [--seite n]

#include <QStringList>
#include <QTextStream>

namespace zor::drawsheets {

// The tool's work on its arguments (without the program name): 0 done, 1
// wrong arguments, 2 the file does not open, 3 no such competition, 4 the
// output cannot be written, 5 written but the layout checker found faults
// (only with findings). Messages go to err, the unplaced entries too.
int RunSheetRender(const QStringList& args, QTextStream& err, QTextStream* findings = nullptr);

}  // namespace zor::drawsheets
