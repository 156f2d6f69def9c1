#pragma once
// "Startzeit eines Spiels": the game of a grid cell (competition, round and
// game number, start time, table, both sides) with the choice "Aus Zeitplan
// entfernen". A left click on the cell shows it (one modeless window).

#include <QString>

class CZorDoc;

namespace zor::timeplan {

class CParticipantTexts;

struct GameWindowRequest
{
    QString competition;  // "Herren Einzel   1   Halbfinale, Spiel 2"
    QString start;
    QString table;
    QString sideA;
    QString sideB;
    bool remove = false;  // "Aus Zeitplan entfernen": take the game out of the plan

    // The texts of a game; a side not yet known shows its placeholder. False
    // when the game no longer exists.
    static bool Make(CZorDoc* doc, long game, CParticipantTexts& placeholders, GameWindowRequest& request);
};

}  // namespace zor::timeplan
