#pragma once
// "Zahl der Tische konfigurieren" after an import into a tournament without
// tables, with a range preset. The dialog writes the tables on OK.

#include "port/DialogRequest.h"

class CZorDocument;

struct ImportTablesRequest
{
    static constexpr const char* kDialog = "CTablesDlg";

    CZorDocument* doc = nullptr;  // in: the program's document
    int first = 1;                // in: preset first table
    int last = 12;                // in: preset last table

    template <class Wire> void Inputs(Wire& w)
    {
        w("Doc", doc);
        w("First", first);
        w("Last", last);
    }
    template <class Wire> void Answers(Wire&) {}
};
