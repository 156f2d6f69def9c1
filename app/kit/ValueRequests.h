#pragma once
// The small value dialogs opened at the mouse position: one number or one
// start or end time. Core code asks them with zor::AskDialog(request); the
// shell's CEnterIntegerDlg and CEnterDateTimeDlg answer them in the program.

#include "ole/OleDateTime.h"
#include "port/DialogRequest.h"

#include <QString>

class CZorDoc;

// Templates of the integer dialog: 273 "1. Startnummer:", 295 "Geburtsjahr:",
// 296 "TTR-Wert:", 343 "Zoomfaktor:", 344 "Ansichtsgröße:", 345 "Druckgröße:",
// 377 "Max. Teilnehmerzahl:", 378 "Max. Teamanzahl:".
struct EnterIntegerRequest
{
    static constexpr const char* kDialog = "CEnterIntegerDlg";

    unsigned templateId = 273;  // in
    int value = 1;              // in and out (after IDOK)
    int min = 1;                // in
    int max = 9999;             // in

    template <class Wire> void Inputs(Wire& w)
    {
        w("TemplateId", templateId);
        w("Value", value);
        w("Min", min);
        w("Max", max);
    }
    template <class Wire> void Answers(Wire& w) { w("Value", value); }
};

// Templates of the date-time dialog: 275 "Startzeit:", 279 "Endzeit:".
struct EnterDateTimeRequest
{
    static constexpr const char* kDialog = "CEnterDateTimeDlg";

    unsigned templateId = 275;  // in
    CZorDoc* doc = nullptr;     // in: reads and writes the tournament's start-time format
    double value = 0.0;         // in and out: a date-time in days (COleDateTime); 0 = none

    template <class Wire> void Inputs(Wire& w)
    {
        w("TemplateId", templateId);
        w("Doc", doc);
        w("Value", value);
    }
    template <class Wire> void Answers(Wire& w) { w("Value", value); }
};

namespace zor::shell {

// The integer dialog's check of its edit text: digits only (an empty text
// counts as 0), within min..max. value receives the number when it is accepted.
bool AcceptIntegerText(const QString& text, int min, int max, int* value = nullptr);

}  // namespace zor::shell
