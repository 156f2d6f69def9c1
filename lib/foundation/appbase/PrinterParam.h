#pragma once
#include "ui/UiOnly.h"
// The printer settings of one print function: printer, paper and orientation.
// Paper size and source are the system's paper and bin codes (9 = A4) as the
// stored settings hold them; lengths are in 0.1 mm.

#include <QString>

class QPrinter;

// Orientation values of the settings.
constexpr short DMORIENT_AUTO = 0;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

// Paper codes the program itself names.
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A5 = 11;

struct PrinterParam
{
    QString printerName;      // empty: the default printer
    short paperSize = 0;      // paper code
    short paperSource = 0;    // paper bin code
    short orientation = 0;    // 1 portrait, 2 landscape, 0 automatic (taken as portrait)
    short paperLength = 0;    // 0.1 mm
    short paperWidth = 0;     // 0.1 mm
    int skipPrintDialog = 0;  // no set-up dialog before a preview

    bool operator==(const PrinterParam&) const = default;

    // Puts paper size, paper source and orientation on the printer. A paper
    // code that is not known takes the length and width as a custom size when
    // they are given, else leaves the printer's paper as it is.
    void ApplyTo(QPrinter& printer) const;
    // The printer's current settings in this form.
    static PrinterParam FromPrinter(const QPrinter& printer);

    // Conversions between the stored bin codes and Qt's paper sources.
    static int PaperSourceToQt(short bin);
    static short PaperSourceFromQt(int source);
};
