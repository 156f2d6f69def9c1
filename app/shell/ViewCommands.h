#pragma once
// The main frame's view commands: which document template each opens, which
// view class counts as already open, and when the command is enabled. Plain
// rules, so that the frame and the tests share one table.

#include "kit/ShellCommandIds.h"

#include <QList>

class CViewCommands
{
public:
    enum Rule
    {
        ALWAYS,        // enabled with any active tournament
        VIEW_FLAG,     // only while the view commands are enabled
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

    // The template a command opens for a tournament kind; -1 when the command
    // does nothing for that kind.
    static int TemplateFor(unsigned id, int tourneyKind);
    // The view class whose open view the command activates instead of opening another.
    static const char* ViewClassFor(unsigned id, int tourneyKind);

    // Whether the command is enabled: an active tournament, a template for its
    // kind whose view is built (templateBuilt), and the command's rule.
    static bool IsEnabled(unsigned id, bool hasDocument, int tourneyKind, bool viewCommandsEnabled,
                          bool templateBuilt);
};
