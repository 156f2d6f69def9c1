#pragma once
// What the form views' example view dialogs answer: whether text objects
// show values or the variable names, and whether the values are samples or
// those of a chosen record (two keys). "Übernehmen" applies a choice through
// the view's target while the dialog stays open.

namespace zor::forms {

struct ExampleViewChoice
{
    int showMode = 0;     // 0 values ("Beispielansicht"), 1 variable names
    int valueSource = 0;  // 0 samples ("Simulation"), 1 the chosen record
    long firstKey = 0;    // the first list's choice (certificates: the competition)
    long secondKey = 0;   // the second list's choice (certificates: the entry)
};

class IExampleViewTarget
{
public:
    virtual ~IExampleViewTarget() = default;
    virtual void ApplyExampleView(const ExampleViewChoice& choice) = 0;
};

}  // namespace zor::forms
