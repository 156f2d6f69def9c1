#pragma once
// Buttons of a view's tool bar that some tournaments show with another
// command: mini championships have town names instead of clubs, team
// tournaments print participant lists without receipts.

#include <QList>
#include <QPair>

class CToolBarSwaps
{
public:
    // (old command, new command) pairs for a tool bar in a tournament of this
    // kind and type; none without a tournament.
    static QList<QPair<unsigned, unsigned>> For(unsigned toolBarId, bool hasDocument, int tourneyKind, int docKind);
};
