#pragma once
// The filter dialog of the participant and team lists, asked through the UI
// port: the view presets the word and the values it keeps, the dialog
// answers them after IDOK (the club and team IDs -1 when the text names none).

#include "players/PlayersFilter.h"

#include "port/DialogRequest.h"

#include <QString>

class CZorDoc;

struct PlayersFilterRequest
{
    static constexpr const char* kDialog = "CPlayersFilterDlg";
    // Which dialog of the family: the individual players (368), the team players (369), the teams (370).
    enum Kind : int { IndividualPlayers = 0, TeamPlayers = 1, Teams = 2 };

    int kind = IndividualPlayers;               // in
    CZorDoc* doc = nullptr;                     // in: clubs and teams for the boxes, the tournament's kinds
    long teamClassID = 0;                       // in: the class whose teams the team box offers (0: all)
    unsigned word = 0;                          // in and out
    QString club;                               // in and out
    long clubID = -1;                           // out
    QString team;                               // in and out
    long teamID = -1;                           // out
    int ttrFrom = players::filter::kTTRLowest;  // in and out
    int ttrTo = players::filter::kTTRHighest;
    int birthFrom = players::filter::kBirthFirst;
    int birthTo = players::filter::kBirthLast;

    template <class Wire> void Inputs(Wire& w)
    {
        w("Kind", kind);
        w("Doc", doc);
        w("TeamClassID", teamClassID);
        Values(w);
    }
    template <class Wire> void Answers(Wire& w)
    {
        Values(w);
        w("ClubID", clubID);
        w("TeamID", teamID);
    }
    template <class Wire> void Values(Wire& w)
    {
        w("Word", word);
        w("Club", club);
        w("Team", team);
        w("TTRFrom", ttrFrom);
        w("TTRTo", ttrTo);
        w("BirthFrom", birthFrom);
        w("BirthTo", birthTo);
    }
};
