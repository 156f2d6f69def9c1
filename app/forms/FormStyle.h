#pragma once
// The designer's font and colour commands over the selection. A colour
// command belongs to one kind of object: text and background colour to
// texts, line colour to lines, frame and fill colour and "no fill" to the
// closed shapes (rectangle, ellipse, half circle, the polygon family); it is
// offered when the focus object and every selected object are of that kind
// and starts from the focus object's colour. The font command takes the
// focus text's font and text colour and gives what was chosen to every
// selected text. Each change calls the before-change hook first (the view's
// undo snapshot); a choice that was cancelled never reaches here.

#include "forms/FormObjects.h"

#include <QString>

#include <functional>

namespace zor::forms {

enum class ColourCommand { Text, Back, Line, Frame, Fill, NoFill };

// A font as the font chooser shows it: points in tenths, weight 400 normal,
// 700 bold; colour 0x00BBGGRR.
struct TextFontChoice
{
    QString face;
    int pointSize = 100;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    unsigned colour = 0;
};

class CFormStyle
{
public:
    using Hook = std::function<void()>;
    CFormStyle(IFormObjects& form, Hook beforeChange) : m_form(form), m_beforeChange(std::move(beforeChange)) {}

    bool CanColour(ColourCommand command) const;
    // The focus object's colour the chooser starts from (white for NoFill).
    unsigned CurrentColour(ColourCommand command) const;
    // False (nothing recorded) when the focus object is not of the command's kind.
    bool ApplyColour(ColourCommand command, unsigned colour);

    bool CanFont() const;
    TextFontChoice CurrentFont() const;
    bool ApplyFont(const TextFontChoice& font);

private:
    // The kind the command works on with the current focus object; 0 when none.
    int kindFor(ColourCommand command) const;

    IFormObjects& m_form;
    Hook m_beforeChange;
};

}  // namespace zor::forms
