#pragma once
#include "ui/UiOnly.h"
// Dialog units and the dialog font. A dialog unit is a quarter of the average
// character width and an eighth of the character height of the dialog's font,
// so a template keeps its proportions with any font. Fonts are sized in pixels
// as at 96 dots per inch, so a template has the same size on every screen.

#include <QFont>
#include <QRect>
#include <QString>

namespace zor {

struct DialogBaseUnits
{
    int x = 0;  // average character width in pixels
    int y = 0;  // character height in pixels
};

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

// The face to use for a face the system names: the installed metric twins of
// the original fonts ("Arial" -> "Liberation Sans", "Calibri" -> "Carlito", ...).
QString SubstituteFontFace(const QString& face);
// Registers the twins with Qt, so that QFont("Arial") finds its twin everywhere.
void InstallFontSubstitutions();

// The font of a dialog template: size in points (at 96 dots per inch), face, weight, italic.
QFont DialogFont(int pointSize, const QString& face, int weight = 400, bool italic = false);

// Base units of a font: x from the width of "A".."Z" "a".."z" as (width / 26 + 1) / 2, y its height.
DialogBaseUnits BaseUnits(const QFont& font);

// Dialog units to pixels: each of x, y, width and height is scaled on its own.
QRect MapDialogRect(const QRect& dialogUnits, DialogBaseUnits units);
int DialogUnitsToPixelsX(int x, DialogBaseUnits units);
int DialogUnitsToPixelsY(int y, DialogBaseUnits units);

}  // namespace zor
