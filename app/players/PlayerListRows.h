#pragma once
// The rows of the lists of players left aside by an import or export: one
// row per competition entry ([CompPlayers] ID), its competition's name
// without the bracketed stage, sorted by competition and player, with a
// competition shown only above its first player.

#include <QList>
#include <QString>

class CZorDoc;

namespace players {

struct PlayerListRow
{
    QString competition;  // empty below the first row of a competition
    QString player;
    long id = 0;  // [CompPlayers] ID
};

// Rows for the given entries; IDs whose entries are gone are skipped.
QList<PlayerListRow> ReadPlayerListRows(CZorDoc* doc, const QList<long>& entryIDs);
// Sorts (competition, then player, case ignored, German order) and blanks repeated competitions.
void ArrangePlayerListRows(QList<PlayerListRow>& rows);

// One person row of the lists of players whose age or TTR value does not fit.
struct PersonInfo
{
    QString texts[5];
};

}  // namespace players
