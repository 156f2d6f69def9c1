#pragma once
// A team name typed into the team players list that names no team: the
// teams of the clubs whose names are similar to the text are offered
// (restricted to the row's class when it is known), through the similar-team
// question; the user takes one of them or adds the typed team.

#include "port/DialogRequest.h"

#include <QString>
#include <QStringList>

class CZorDoc;

struct SimilarTeamRequest
{
    static constexpr const char* kDialog = "CSimTeamDlg";

    QString typed;           // in
    QStringList names;       // in: the similar teams
    bool useChosen = false;  // out: take the chosen team instead of adding the typed one
    QString chosen;          // out

    template <class Wire> void Inputs(Wire& w)
    {
        w("Typed", typed);
        w("Names", names);
    }
    template <class Wire> void Answers(Wire& w)
    {
        w("UseChosen", useChosen);
        w("Chosen", chosen);
    }
};

namespace players::team {

// The teams of the clubs with a name similar to text (either club of a
// team), in the class when classID > 0; each name once, sorted.
QStringList SimilarTeamNames(CZorDoc* doc, const QString& text, long classID);

// What to do with a typed unknown team name.
struct UnknownTeamAnswer
{
    bool accepted = false;  // false: the cell is refused
    bool create = false;    // add the typed team
    QString text;           // the team to store (the chosen similar one, or the typed one)
};
// Asks the similar-team question when similar teams exist, else whether to
// add the team (Yes/No).
UnknownTeamAnswer AskUnknownTeam(CZorDoc* doc, const QString& text, long classID);

}  // namespace players::team
