#pragma once
// The question of the competition adjustment ("Anpassung der click-TT-
// Parameter"): the tournament's competition and the file's candidates, seven
// cells each; the answer is the candidate chosen. End codes: Yes takes the
// candidate over, No skips this competition, Cancel stops.

#include <QStringList>

struct CompParamRequest
{
    static constexpr const char* kDialog = "ClickTTCompParam";
    enum Result {
        Cancel = 2,
        Yes = 6,
        No = 7,
    };
    static constexpr int kColumns = 7;

    QStringList program;     // the tournament's competition
    QStringList candidates;  // kColumns cells per candidate, one candidate after the other
    int selected = -1;       // answer: the candidate's position

    template <class Wire> void Inputs(Wire& w)
    {
        w("program", program);
        w("candidates", candidates);
    }
    template <class Wire> void Answers(Wire& w) { w("selected", selected); }
};
