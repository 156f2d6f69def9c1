#pragma once
// What the team-match lists do beyond the individual game lists, without
// widgets: the running score and set totals of a match in play, calling
// several selected matches on one or two tables each, deleting line-ups and
// preparing walk-over games for the federation export. Each write is one
// transaction; the change is announced to every view, the one the command
// ran from included.

#include "games/GameColumns.h"

#include <QList>
#include <QString>

class CZorDocument;

namespace gamelist {
struct GameRow;
}

namespace zor::teammatch {

// The "Ergebnis" (12) and "Sätze" (13) cells of a team match in a list:
// in the current list a match without result shows the games won so far
// and the set totals of its games; otherwise the stored values. Team A
// first; 0 : 0 is empty.
QString TeamResultCell(CZorDocument* doc, const gamelist::GameRow& row, int column, gamelist::ListKind kind);

class CTeamMatchLists
{
public:
    explicit CTeamMatchLists(CZorDocument* doc);

    // "Spiele aufrufen" over several matches: planned tables first, else the
    // next free ones (two per match when the tournament plays on two). When
    // tables run out the partial-call message ends the loop. The IDs called.
    QList<long> CallSelected(const QList<long>& matches);

    // "Aufstellungen löschen" after the question: both line-ups of every
    // match are emptied. true when done. A match another computer changed
    // while the question stood empties none (told once; this window's views read the file again).
    bool DeleteLineups(const QList<long>& matches);

    // Finished matches whose games hold copies kept for the federation
    // export get a row of their own for them, without a question; the
    // number of rows made (0 when none).
    int PrepareWalkOvers();
    // The matches the preparation would treat.
    QList<long> WalkOverCandidates() const;

private:
    CZorDocument* m_doc;
};

}  // namespace zor::teammatch
