#pragma once
// The late entries (rows not yet registered) and the player list (present
// rows off the waiting list) of chosen competitions, grouped under each
// competition's heading. Layout in 0.1 mm, drawing through the canvas (zor::canvas::ICanvas).

#include "printing/PageFrame.h"

#include <QList>
#include <QString>

class CZorDoc;

namespace players::print {

enum class CompListKind { LateEntries = 1, PlayerList = 2 };

struct CompBlock
{
    long id = 0;
    QString heading;
    QStringList rows;  // the display names of the counting rows
};

// Rows of the chosen competitions (ID, the chooser's text) that count for the kind.
QList<CompBlock> ReadCompetitionLists(CZorDoc* doc, const QList<std::pair<long, QString>>& chosen, CompListKind kind);

struct CompPage
{
    int startBlock = 0, startRow = 0;
    int endBlock = 0, endRow = 0;  // inclusive
    bool operator==(const CompPage&) const = default;
};
// Usable height of a page.
inline int CompListUsable(int pageHeight, int extraHeader)
{
    return pageHeight - extraHeader - 340;
}
// The pages, at least one.
QList<CompPage> CompetitionListPages(const QList<CompBlock>& blocks, int usable);

void DrawCompetitionPage(zor::canvas::ICanvas& canvas, const PageFrame& frame, const QList<CompBlock>& blocks,
                         const CompPage& page, CompListKind kind);

}  // namespace players::print
