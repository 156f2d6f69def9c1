#pragma once
// A write of what the user typed (a result in a cell or a dialog) that
// another computer holds up. The write's transaction waits for the file's
// write lock as every transaction does; when the other computer keeps it
// longer, nothing is stored and nothing is lost: the user is told that
// another computer is changing the file (OtherComputerWritingRequest) and
// chooses to try again or to cancel. What was typed stays where it was typed
// (the cell stays in edit, the dialog open) until it is stored or the user
// cancels.
//
//   if (!CTypedWrite::Run(db, [&] { end = store(); }, what))
//       return StayOpen;  // cancelled: nothing stored, the typed text kept

#include "port/DialogRequest.h"

#include <QString>

#include <functional>

class CDaoDatabase;

// "Die Turnierdatei wird gerade von einem anderen Computer geändert.
// Erneut versuchen?" Ends with IDRETRY (try again) or IDCANCEL.
struct OtherComputerWritingRequest
{
    static constexpr const char* kDialog = "OtherComputerWriting";

    QString text;  // in: the whole question, naming what is not stored yet

    template <class Wire> void Inputs(Wire& w) { w("text", text); }
    template <class Wire> void Answers(Wire&) {}
};

class CTypedWrite
{
public:
    // Runs write, which makes its own transactions and may be run again
    // from the start. When it fails with a lock (3260) that left no
    // transaction open - so nothing of it stayed - the user is asked
    // (what: the typed value as "das Ergebnis '3 : 1'", may be empty); Retry
    // runs write again. False after Cancel. Other errors pass on, and so
    // does everything inside an outer transaction, which owns the lock.
    static bool Run(CDaoDatabase* db, const std::function<void()>& write, const QString& what = QString());

    // The question as OtherComputerWritingRequest asks it; true for Retry.
    static bool AskRetry(const QString& text);
};
