#pragma once
// The player-assignment dialog: the players of one team (teamId), or a new
// team from the class's players without a team (classId).

#include "port/DialogRequest.h"

class CZorDoc;

struct AssignPlayersRequest
{
    static constexpr const char* kDialog = "CAssignPlayersDlg";
    // Ends with IDOK, IDCANCEL, Previous or Next.
    enum Result {
        Previous = 1000,  // "<<"
        Next = 1117,      // ">>"
    };

    CZorDoc* document = nullptr;
    qlonglong teamId = 0;  // the team shown (0: a new team of classId)
    qlonglong classId = 0;
    int playSystem = 0;
    int position = 0;  // the team's index among the class's teams, and their count
    int count = 0;
    int flag = 0;         // 1: the walk may form a further team after the last
    bool stored = false;  // out: the dialog stored an assignment (or deleted the team)

    template <class Wire> void Inputs(Wire& w)
    {
        w("Document", document);
        w("TeamID", teamId);
        w("ClassID", classId);
        w("PlaySystem", playSystem);
        w("Position", position);
        w("Count", count);
        w("Flag", flag);
    }
    template <class Wire> void Answers(Wire& w) { w("Stored", stored); }
};
