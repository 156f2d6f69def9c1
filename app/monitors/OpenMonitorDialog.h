#pragma once
// The monitor dialog while it is open, as the network dispatch reaches it:
// the dialog hands itself to the program for its lifetime
// (ProgramPart<IOpenMonitorDialog>), and the main window hands it the monitor
// messages other instances answer with.

#include <QString>

struct CommParam;

class IOpenMonitorDialog
{
public:
    virtual ~IOpenMonitorDialog() = default;
    virtual void OnMonitorMessage(const CommParam& param, const QString& text) = 0;
    virtual void FillOutputList(int monitorCount) = 0;
    // A start of an instance here or on another computer waits for its "Started".
    virtual bool StartPending() const = 0;
};

namespace zor::monitors {

// The open dialog; null when none is open.
IOpenMonitorDialog* OpenMonitorDialog();

}  // namespace zor::monitors
