#pragma once
// The main frame's view commands: which kind of view each opens (the
// shell's view table says how) and when the command is enabled. Plain rules,
// so that the frame and the tests share one table.

#include "kit/ShellCommandIds.h"

#include "foundation/document/ViewKinds.h"

#include <QList>

class CViewCommands
{
public:
    enum Rule {
        ALWAYS,          // enabled with any active tournament
        VIEW_FLAG,       // only while the view commands are enabled
        VIEW_FLAG_TEAM,  // and only in team tournaments
    };

    struct Command
    {
        unsigned id;
        Rule rule;
    };

    // Every view command of the frame (the monitor command included).
    static const QList<Command>& All();
    static bool IsViewCommand(unsigned id);

    // The kind of view a command opens (or activates when open) for a
    // tournament kind; none when the command does nothing for that kind.
    static ViewKind KindFor(unsigned id, int tourneyKind);

    // Whether the command is enabled: an active tournament, a view for its
    // kind, and the command's rule. A view not built yet keeps its command
    // enabled and says so when chosen.
    static bool IsEnabled(unsigned id, bool hasDocument, int tourneyKind, bool viewCommandsEnabled);
};
