#pragma once
#include "ui/UiOnly.h"
// What views below the shell ask of the program's main window: its menu bar,
// a new look at the commands' states, tool-bar swaps and the simulation
// switch. What belongs to one tournament (the lock of its view commands) is
// kept by its document, never by the frame.
// The shell's main frame is the one implementation; the program hands it to
// its documents (CServices::mainFrame) while it lives. Without one (a view
// tested alone) Of() is null and views skip these touches.

class CDocument;
class QMenuBar;

class IMainFrameAccess
{
public:
    // The main frame of the program the document belongs to; null when there is none.
    static IMainFrameAccess* Of(const CDocument* doc);

    virtual QMenuBar* MainMenuBar() = 0;
    // Something the active window's commands depend on changed: their states are taken anew.
    virtual void UpdateCommands() = 0;
    virtual void ReplaceToolBarButton(unsigned oldId, unsigned newId) = 0;
    // "ViewMatchPlan"/"SimulationMode" as the program read it; 0 = off.
    virtual int SimulationMode() const = 0;

protected:
    IMainFrameAccess() = default;
    virtual ~IMainFrameAccess() = default;
    IMainFrameAccess(const IMainFrameAccess&) = delete;
    IMainFrameAccess& operator=(const IMainFrameAccess&) = delete;
};

namespace zor::kit {
// The clubs command of the main window's menu and tool bar for a mini
// championship ("Ortsnamen") or any other tournament ("Vereine").
void ApplyClubsCommand(const CDocument* doc, bool mini);
// Locks (false) or unlocks the views of the document's tournament and shows
// it in the main window; other tournaments keep their own state.
void EnableViewCommands(CDocument* doc, bool enable);
}  // namespace zor::kit
