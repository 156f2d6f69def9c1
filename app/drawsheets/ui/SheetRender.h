#pragma once
#include "ui/UiOnly.h"
// The sheet renderer tool (zor_sheetrender): one competition's draw sheet of
// a tournament file drawn into a PNG (screen layout) or a PDF page (printer
// layout), so that sheets can be looked at and compared without the window.
//
//   zor_sheetrender Turnier.zorx "Herren A" herren.png [sub-competition ID]

#include <QStringList>
#include <QTextStream>

namespace zor::drawsheets {

// The tool's work on its arguments (without the program name): 0 done, 1
// wrong arguments, 2 the file does not open, 3 no such competition, 4 the
// output cannot be written. Messages go to err, the unplaced entries too.
int RunSheetRender(const QStringList& args, QTextStream& err);

}  // namespace zor::drawsheets
