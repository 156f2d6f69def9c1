#pragma once
// The typed questions of printing: the printer set-up of one print function,
// its print dialog, the choice of the function to set up and a printer's
// driver options.

#include "printing/PrinterOptions.h"
#include "printing/PrinterSettings.h"

#include <QStringList>

namespace zor::printing {

// Counts the pages of the printout for trial settings (the print dialog
// asks again whenever printer, paper or orientation change). notify: the
// printout may tell the user why it has no pages (a preview and the print
// dialog's requests).
class IPageCounter
{
public:
    virtual ~IPageCounter() = default;
    virtual int CountPages(const PrinterSettings& trial, bool notify) = 0;
};

// The chosen settings travel as plain fields.
#define ZOR_PRINT_SETTINGS_FIELDS(w)                                                                                   \
    w("printer", printer);                                                                                             \
    w("paperSize", paperSize);                                                                                         \
    w("paperSource", paperSource);                                                                                     \
    w("orientation", orientation)

struct PageSetupRequest
{
    static constexpr const char* kDialog = "ZorPageSetupDialog";
    QString key;           // in
    int flags = 0;         // in
    int titleCommand = 0;  // in: 0 keeps the plain caption
    // in: the settings the dialog opens with; out: the chosen ones
    QString printer;
    int paperSize = 0;
    int paperSource = 0;
    int orientation = 0;
    int skipDialog = 0;

    template <class Wire> void Inputs(Wire& w)
    {
        w("key", key);
        w("flags", flags);
        w("titleCommand", titleCommand);
        ZOR_PRINT_SETTINGS_FIELDS(w);
        w("skipDialog", skipDialog);
    }
    template <class Wire> void Answers(Wire& w)
    {
        ZOR_PRINT_SETTINGS_FIELDS(w);
        w("skipDialog", skipDialog);
    }
};

struct PrintSetupRequest
{
    static constexpr const char* kDialog = "ZorPrintSetupDialog";
    QString key;                      // in
    int flags = 0;                    // in
    int titleCommand = 0;             // in
    int pages = 0;                    // in: the count for the settings below
    IPageCounter* counter = nullptr;  // in: may be null
    // in and out
    QString printer;
    int paperSize = 0;
    int paperSource = 0;
    int orientation = 0;
    int fromPage = 1;  // the dialog opens on every page
    int toPage = 1;
    // out
    int copies = 1;
    bool collate = false;

    template <class Wire> void Inputs(Wire& w)
    {
        w("key", key);
        w("flags", flags);
        w("titleCommand", titleCommand);
        w("pages", pages);
        w("counter", counter);
        w("fromPage", fromPage);
        w("toPage", toPage);
        ZOR_PRINT_SETTINGS_FIELDS(w);
    }
    template <class Wire> void Answers(Wire& w)
    {
        ZOR_PRINT_SETTINGS_FIELDS(w);
        w("pages", pages);
        w("fromPage", fromPage);
        w("toPage", toPage);
        w("copies", copies);
        w("collate", collate);
    }
};

#undef ZOR_PRINT_SETTINGS_FIELDS

struct PrintFuncSelectRequest
{
    static constexpr const char* kDialog = "PrintFuncSelectDlg";
    QStringList functions;  // in: the names of the offered functions, radio order
    int selected = 0;       // out: -1 when none
    bool reset = false;     // out
    bool skipAll = false;   // out
    bool hide = false;      // out

    template <class Wire> void Inputs(Wire& w) { w("functions", functions); }
    template <class Wire> void Answers(Wire& w)
    {
        w("selected", selected);
        w("reset", reset);
        w("skipAll", skipAll);
        w("hide", hide);
    }
};

// The options of a printer's driver ("Eigenschaften"): each option's choices,
// the driver's default preselected unless the user chose another.
struct PrinterPropertiesRequest
{
    static constexpr const char* kDialog = "PrinterPropertiesDlg";
    QString printer;               // in
    QList<PrinterOption> options;  // in
    OptionChoices chosen;          // in and out: the user's choices by option keyword

    template <class Wire> void Inputs(Wire& w)
    {
        w("printer", printer);
        w("options", options);
        w("chosen", chosen);
    }
    template <class Wire> void Answers(Wire& w) { w("chosen", chosen); }
};

// Settings and request fields.
template <class Request> void PutSettings(Request& r, const PrinterSettings& s)
{
    r.printer = s.printer;
    r.paperSize = s.paperSize;
    r.paperSource = s.paperSource;
    r.orientation = s.orientation;
}
template <class Request> void TakeSettings(const Request& r, PrinterSettings& s)
{
    s.printer = r.printer;
    s.paperSize = short(r.paperSize);
    s.paperSource = short(r.paperSource);
    s.orientation = short(r.orientation);
}

}  // namespace zor::printing
