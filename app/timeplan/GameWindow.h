#pragma once
// "Startzeit eines Spiels": the game of a grid cell (competition, round and
// game number, start time, table, both sides) with the choice "Aus Zeitplan
// entfernen". The time plan opens it by a double click on the cell.

#include "port/DialogRequest.h"

#include <QString>

class CZorDoc;

namespace zor::timeplan {

class CParticipantTexts;

struct GameWindowRequest
{
    static constexpr const char* kDialog = "CGameTimePlanDlg";

    QString competition;  // in: "Herren Einzel   1   Halbfinale, Spiel 2"
    QString start;        // in
    QString table;        // in
    QString sideA;        // in
    QString sideB;        // in
    bool remove = false;  // out: take the game out of the plan

    template <class Wire> void Inputs(Wire& w)
    {
        w("Competition", competition);
        w("Start", start);
        w("Table", table);
        w("SideA", sideA);
        w("SideB", sideB);
    }
    template <class Wire> void Answers(Wire& w) { w("Remove", remove); }

    // The texts of a game; a side not yet known shows its placeholder. False
    // when the game no longer exists.
    static bool Make(CZorDoc* doc, long game, CParticipantTexts& placeholders, GameWindowRequest& request);
};

}  // namespace zor::timeplan
