#pragma once
// The field of a text on a form: the room an upright text has across the
// page, centred on it (a form's texts are centred), and how its text is set
// into that room. A text that does not fit its field is set smaller, down to
// two thirds of its size (never below the readable size of names); then on
// two lines, broken at a space or after a hyphen, smaller again down to the
// readable size; what still does not fit is shortened with "…". A text that
// fits stays as designed.
//
// The field ends at the innermost frame round the text (an upright rectangle
// holding its centre, less the frame's pen and a small gap), the page's edge
// being the outermost frame. Members of a group and turned texts have no
// field.
//
//   graphics::LayoutTextFields(form);  // before the objects are drawn
//   for (...) object->DrawObject(dc, variables);

#include "canvas/Canvas.h"

#include <QString>
#include <QStringList>

namespace graphics {

class CDocFormDef;
class CTextObject;
struct TextFontDesc;

// Room left between a text and the frame round it (0.01 mm).
constexpr int kTextFieldGap = 150;

// How a text is set: its font height and width in form units (as the object
// keeps them: height negative, width 0 for the natural width) and its lines.
struct TextFit
{
    int height = 0;
    int width = 0;
    QStringList lines;
};

// Sets text, in the font of desc at height and width (form units), into a
// field of fieldWidth form units measured on canvas (mapped in form units);
// fieldWidth 0 or less: no field, the text as it is.
TextFit FitTextToField(zor::canvas::ICanvas& canvas, const TextFontDesc& desc, int height, int width,
                       const QString& text, int fieldWidth);

// The width of the field of a text at centre on the form (0.01 mm; 0 when
// the centre lies off the page's usable part).
int TextFieldWidth(const CDocFormDef& form, QPoint centre);

// Gives every upright text of the form its field (layout before painting).
void LayoutTextFields(CDocFormDef& form);

}  // namespace graphics
