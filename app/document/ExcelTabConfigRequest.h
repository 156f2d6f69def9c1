#pragma once
// The layout dialog of a delimited table file ("Excel-Format"): which table
// (participants, clubs, teams) the file holds or is to get; the dialog
// stores the edited column layout of that table itself.

#include "port/DialogRequest.h"

#include <QString>

struct ExcelTabConfigRequest
{
    static constexpr const char* kDialog = "CExcelTabConfigDlg";
    // Ends with IDOK (table chosen) or IDCANCEL.

    QString caption;     // in: the caption's suffix (names the file)
    bool teams = false;  // in: a team tournament: "Mannschaften" is offered
    bool towns = false;  // in: a mini championship: clubs are "Ortsnamen"
    int table = -1;      // out: a CDelimitedTable::Table

    template <class Wire> void Inputs(Wire& w)
    {
        w("caption", caption);
        w("teams", teams);
        w("towns", towns);
    }
    template <class Wire> void Answers(Wire& w) { w("table", table); }
};
