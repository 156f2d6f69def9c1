#pragma once
// The one table of the windows the shell opens, by view kind: the resource
// whose menu, tool bar and accelerators the window brings, the command that
// opens it (whose short text names it) and whether a plain child frame holds
// the view or a frame of its own creates the panes. The subsystems register
// what makes each kind (CUiRegistry); a kind that nobody registered is a
// view not built yet.

#include "foundation/document/ViewKinds.h"

#include <QList>

class CViewTable
{
public:
    enum class Frame {
        Child,  // a CChildFrame around the one view of the kind
        Split,  // a split frame of its own, registered for the kind, creates its rows
    };

    struct Row
    {
        ViewKind kind;
        unsigned resourceId;
        unsigned command;
        Frame frame;
    };

    static const QList<Row>& Rows();
    // The row of a kind; null for kinds that only appear as panes of a split frame.
    static const Row* Find(ViewKind kind);
};
