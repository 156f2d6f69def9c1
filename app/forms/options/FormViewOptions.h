#pragma once
// The six settings of a form designer view ("ViewDocument" for certificates,
// "ViewEntryFee" for receipts) as the options page "Formular" edits them:
// read from the profile with their defaults, written only where they changed,
// and deleted by a reset so that the defaults come back.

#include <QString>

namespace zor::forms {

enum class FormKind { Certificate, Receipt };

struct FormViewValues
{
    bool translate = true;        // "TranslateParameters"
    int movesPerKey = 10;         // "MovesPerKey", 1 to 100
    bool moveUnitPixel = false;   // "MoveUnitPixel": 0 tenths of a millimetre, 1 pixels
    int pasteShift = 50;          // "PasteShift", 0 to 500
    bool shiftUnitPixel = false;  // "ShiftUnitPixel"
    bool showFullObject = false;  // "ShowFullObject": 0 outline while dragging, 1 the whole object

    bool operator==(const FormViewValues&) const = default;
};

constexpr int kMinMovesPerKey = 1;
constexpr int kMaxMovesPerKey = 100;
constexpr int kMinPasteShift = 0;
constexpr int kMaxPasteShift = 500;

class CFormViewOptions
{
public:
    // The profile section of a form kind.
    static QString Section(FormKind kind);
    static FormViewValues Read(FormKind kind) { return ReadSection(Section(kind)); }
    static FormViewValues ReadSection(const QString& section);
    // Writes the values that differ from initial; the hint bits the form
    // views of that kind react to, 0 when nothing changed.
    static long Save(FormKind kind, const FormViewValues& now, const FormViewValues& initial);
    // Deletes the six values of both sections.
    static void Reset();
    // The hint a reset publishes (both views reread their settings).
    static long ResetHint();
};

}  // namespace zor::forms
