#pragma once
// The example view dialog of the certificate form view ("Beispielansicht für
// Urkundenformular"), asked through the UI port: whether text objects show
// values or the variable names, and whether the values are samples or those
// of a placed entry of a finished competition.

#include "forms/ExampleViewChoice.h"

#include "port/DialogRequest.h"

class CZorDocument;

struct DocFormExampleRequest
{
    static constexpr const char* kDialog = "CDocFormExamViewDlg";

    CZorDocument* doc = nullptr;                       // in
    int selection = 0;                                 // in: the view's competition types
    zor::forms::IExampleViewTarget* target = nullptr;  // in: "Übernehmen" (none: the button is off)
    int showMode = 0;                                  // in and out
    int valueSource = 0;
    long firstKey = 0;
    long secondKey = 0;

    zor::forms::ExampleViewChoice Choice() const { return {showMode, valueSource, firstKey, secondKey}; }

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
        w("Selection", selection);
        w("Target", target);
        Values(w);
    }
    template <class Wire> void Answers(Wire& w) { Values(w); }
    template <class Wire> void Values(Wire& w)
    {
        w("ShowMode", showMode);
        w("ValueSource", valueSource);
        w("FirstKey", firstKey);
        w("SecondKey", secondKey);
    }
};
