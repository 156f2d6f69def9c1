#pragma once
// The configuration assistant ("Konfigurations-Assistent"), asked by the
// tournament view's button. The dialog generates the classes and
// competitions and writes the table list and the settings itself when it is
// finished; IDOK then, IDCANCEL when it was cancelled (nothing written).

#include "port/DialogRequest.h"

class CZorDoc;

struct ConfigAssistantRequest
{
    static constexpr const char* kDialog = "CConfigAssDlg";

    CZorDoc* doc = nullptr;  // in

    template <class Wire> void Inputs(Wire& w) { w("Doc", doc); }
    template <class Wire> void Answers(Wire&) {}
};
