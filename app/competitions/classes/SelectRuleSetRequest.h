#pragma once
// The choice of the rule set ("Wettspielordnung") whose TTR ranges the
// classes take; the dialog stores the choice as "Settings"/"DefaultWO".

#include "port/DialogRequest.h"

#include <QString>

struct SelectRuleSetRequest
{
    static constexpr const char* kDialog = "CSelectWODlg";

    QString ruleSet;  // out: the chosen rule set's short name

    template <class Wire> void Inputs(Wire&) {}
    template <class Wire> void Answers(Wire& w) { w("RuleSet", ruleSet); }
};
