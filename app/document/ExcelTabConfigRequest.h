#pragma once
// The layout dialog of a delimited table file: which table (participants,
// clubs, teams) the file holds or is to get.

#include "port/DialogRequest.h"

#include <QString>

struct ExcelTabConfigRequest
{
    static constexpr const char* kDialog = "CExcelTabConfigDlg";
    // Ends with IDOK (table chosen) or IDCANCEL.

    QString caption;  // in: the dialog's caption (names the file)
    int table = -1;   // out: a CDelimitedTable::Table

    template <class Wire> void Inputs(Wire& w) { w("caption", caption); }
    template <class Wire> void Answers(Wire& w) { w("table", table); }
};
