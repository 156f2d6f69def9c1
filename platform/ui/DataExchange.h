#pragma once
#include "ui/UiOnly.h"
// Data exchange between a dialog's members and its controls. DoDataExchange
// calls the DDX_ functions for each control; UpdateData(true) reads the
// controls into the members and checks them (DDV_ functions), UpdateData(false)
// writes the members into the controls. A value that cannot be read or is
// out of range is reported to the user in German, the control gets the
// focus, and UpdateData returns false.

#include "ole/OleDateTime.h"

#include <QString>

class CDialog;
class QWidget;

class CDataExchange
{
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate);

    // Finds the control and remembers it for Fail(); null (and reported as an
    // error, see zor::ReportMissingControl) when the dialog lacks it.
    QWidget* PrepareCtrl(int id);
    QWidget* PrepareEditCtrl(int id);
    // Puts the focus on the last prepared control (selecting an edit's text)
    // and abandons the exchange.
    [[noreturn]] void Fail();

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    QWidget* m_pLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// Thrown by CDataExchange::Fail and caught by UpdateData.
struct DataExchangeFailure
{};

// Edit controls and any control with a text (labels, buttons, combo boxes).
void DDX_Text(CDataExchange* pDX, int id, QString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, unsigned& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
// Dates and times in German form (COleDateTime::Format / ParseDateTime).
void DDX_Text(CDataExchange* pDX, int id, COleDateTime& value);
// Check boxes: 0, 1, 2 (indeterminate).
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Check(CDataExchange* pDX, int id, bool& value);
// Radio buttons: id is the first button of a group (WS_GROUP); value the
// index of the checked button within the group, -1 when none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
// Combo boxes: selected index; selected or typed text (writing selects the
// first item that begins with the text, else sets the edit text); exact text.
void DDX_CBIndex(CDataExchange* pDX, int id, int& value);
void DDX_CBString(CDataExchange* pDX, int id, QString& value);
void DDX_CBStringExact(CDataExchange* pDX, int id, QString& value);
// List boxes: selected index (-1 none); selected text.
void DDX_LBIndex(CDataExchange* pDX, int id, int& value);
void DDX_LBString(CDataExchange* pDX, int id, QString& value);
void DDX_LBStringExact(CDataExchange* pDX, int id, QString& value);
// Puts the dialog's own control object in the place of the template's control (once).
void DDX_Control(CDataExchange* pDX, int id, QWidget& control);

// Checks, when reading; call right after the DDX_ of the same control.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int min, int max);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned min, unsigned max);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long min, long max);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double min, double max);
// Limits the text's length: writing sets the edit's limit, reading checks it.
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars);
