#pragma once
// The entry fee dialog (template 367, "Startgeld:" with "€") at the mouse
// position: a typed amount with a decimal comma or point.

#include "port/DialogRequest.h"

#include <QString>

struct EnterEntryFeeRequest
{
    static constexpr const char* kDialog = "CEnterEntryFeeDlg";

    QString value;  // in and out: the amount as shown ("12,50"); empty for none

    template <class Wire> void Inputs(Wire& w) { w("Value", value); }
    template <class Wire> void Answers(Wire& w) { w("Value", value); }
};
