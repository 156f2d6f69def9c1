#pragma once
// The small value dialogs opened at the mouse position: one number or one
// start or end time. Core code asks them with zor::AskDialog(request); the
// shell's CEnterIntegerDlg and CEnterDateTimeDlg answer them in the program.

#include "ResourceIds.h"
#include "ole/OleDateTime.h"
#include "port/DialogRequest.h"

#include <QString>

class CZorDoc;

// Templates of the integer dialog: IDD_ENTER_START_NUMBER, _BIRTH_YEAR, _TTR, _ZOOM,
// _VIEW_SIZE, _PRINT_SIZE, _MAX_PLAYERS, _MAX_TEAMS (res/shell/dialogs.rc).
struct EnterIntegerRequest
{
    static constexpr const char* kDialog = "CEnterIntegerDlg";

    unsigned templateId = IDD_ENTER_START_NUMBER;  // in
    int value = 1;                                 // in and out (after IDOK)
    int min = 1;                                   // in
    int max = 9999;                                // in

    template <class Wire> void Inputs(Wire& w)
    {
        w("TemplateId", templateId);
        w("Value", value);
        w("Min", min);
        w("Max", max);
    }
    template <class Wire> void Answers(Wire& w) { w("Value", value); }
};

// Templates of the date-time dialog: IDD_ENTER_START_TIME, IDD_ENTER_END_TIME.
struct EnterDateTimeRequest
{
    static constexpr const char* kDialog = "CEnterDateTimeDlg";

    unsigned templateId = IDD_ENTER_START_TIME;  // in
    CZorDoc* doc = nullptr;                      // in: reads and writes the tournament's start-time format
    double value = 0.0;                          // in and out: a date-time in days (COleDateTime); 0 = none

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
