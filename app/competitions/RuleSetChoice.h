#pragma once
// The federation rule set the tournament follows by default ("Settings"/
// "DefaultWO", stored as the federation's short name). AskDefaultRuleSet reads
// the setting, asks through the UI port and writes it back only after OK.

#include "port/DialogRequest.h"

#include <QString>
#include <QStringList>

struct SelectRuleSetRequest
{
    static constexpr const char* kDialog = "CSelectWODlg";

    QStringList federations;  // in: the names, sorted
    QString federation;       // in: the preset (may be empty); out: the chosen name

    template <class Wire> void Inputs(Wire& w)
    {
        w("Federations", federations);
        w("Federation", federation);
    }
    template <class Wire> void Answers(Wire& w) { w("Federation", federation); }
};

namespace zor {
// IDOK after the setting was written, IDCANCEL when nothing changed.
int AskDefaultRuleSet();
}  // namespace zor
