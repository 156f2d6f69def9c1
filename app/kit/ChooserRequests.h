#pragma once
// The two standard choosers: a colour and a font. Core code and views ask
// them with zor::AskDialog(request); the dialog kit answers them in the
// program with Qt's colour and font dialogs (kit/ui/Choosers.h), tests with
// scripted answers. Colours are 0x00BBGGRR as the forms keep them.

#include "port/DialogRequest.h"

#include <QString>

struct ColourChoiceRequest
{
    static constexpr const char* kDialog = "CColorDialog";

    unsigned colour = 0;  // in: the colour it starts with; out after IDOK

    template <class Wire> void Inputs(Wire& w) { w("Colour", colour); }
    template <class Wire> void Answers(Wire& w) { w("Colour", colour); }
};

struct FontChoiceRequest
{
    static constexpr const char* kDialog = "CFontDialog";

    // in, and out after IDOK
    QString face;
    int pointSize = 100;  // tenths of a point
    int weight = 400;     // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    unsigned colour = 0;  // the text colour, 0x00BBGGRR

    template <class Wire> void Inputs(Wire& w) { Answers(w); }
    template <class Wire> void Answers(Wire& w)
    {
        w("Face", face);
        w("PointSize", pointSize);
        w("Weight", weight);
        w("Italic", italic);
        w("Underline", underline);
        w("StrikeOut", strikeOut);
        w("Colour", colour);
    }
};
