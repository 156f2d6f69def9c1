#pragma once
// One print function's printer settings as core code keeps them: printer,
// paper and bin codes, orientation (0 automatic, 1 portrait, 2 landscape),
// the paper's length and width in 0.1 mm (looked up, never stored) and
// whether a preview skips the set-up dialog.

#include <QString>

namespace zor::printing {

struct PrinterSettings
{
    QString printer;
    short paperSize = 0;
    short paperSource = 0;
    short orientation = 0;
    short paperLength = 0;
    short paperWidth = 0;
    int skipDialog = 0;

    bool operator==(const PrinterSettings&) const = default;
};

// The system's default printer as the table needs it; no name: none.
struct DefaultPrinter
{
    QString name;
    short paperSize = 0;
    short paperSource = 0;
};

}  // namespace zor::printing
