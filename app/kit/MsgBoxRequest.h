#pragma once
// The question box with "Antwort für alle Datensätze übernehmen": a run over
// several records asks once per record until the user ticks the box.
// Core code asks it with zor::AskDialog(request); the dialog kit's CMsgBox
// answers it in the program, tests answer it with scripted answers.

#include "port/DialogRequest.h"

#include <QString>

struct MsgBoxRequest
{
    static constexpr const char* kDialog = "CMsgBox";

    QString text;         // in
    unsigned type = 0;    // in: MB_ icon, button and default-button bits
    bool forAll = false;  // in and out: the check box; kept as given on Cancel

    template <class Wire> void Inputs(Wire& w)
    {
        w("Text", text);
        w("Type", type);
        w("ForAll", forAll);
    }
    template <class Wire> void Answers(Wire& w) { w("ForAll", forAll); }
};
