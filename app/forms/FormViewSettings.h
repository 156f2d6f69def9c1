#pragma once
// The designer's settings in its view's section of the user's settings:
// what the options page edits (variable values shown, arrow-key step, paste
// offset, full working copy) and the zoom kept from the last session.

#include <QString>

namespace zor::forms {

struct FormViewSettings
{
    bool translateParameters = true;  // "TranslateParameters"
    int movesPerKey = 10;             // "MovesPerKey"
    bool moveUnitPixel = false;       // "MoveUnitPixel": the step in pixels, else in 0.1 mm
    int pasteShift = 50;              // "PasteShift"
    bool shiftUnitPixel = false;      // "ShiftUnitPixel"
    bool showFullObject = false;      // "ShowFullObject"
    int scaleMode = 0;                // "ScaleMode"
    int scalePercent = 100;           // "ScaleFactor"
    bool optimizeUpdates = true;      // "Settings"/"OptimizeWindowUpdates"

    // The six values of the options page.
    void ReadOptions(const QString& section);
    void Read(const QString& section);
    void WriteZoom(const QString& section) const;
};

}  // namespace zor::forms
