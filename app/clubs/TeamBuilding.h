#pragma once
// The teams view's commands on whole teams: building the teams of classes
// from their players (and assigning the players in the dialog walk),
// stepping through the selected teams with the player assignment, checking
// that teams have players, and renaming two-player teams after their players
// or their units. Questions and dialogs go through the UI port.

#include <QList>
#include <QString>

#include <functional>

class CViewBase;
class CZorDoc;

class CTeamBuilding
{
public:
    explicit CTeamBuilding(CZorDoc* doc) : m_pDoc(doc) {}

    // Asks 16920 for each class with a competition (Yes/No, Yes/No/Cancel
    // for several classes), builds its teams and runs the assignment loop;
    // true when a class's teams were built.
    bool BuildTeamsOfClasses(const QList<long>& classes);
    // The assignment loop of one class, from answer code start: filling the
    // teams, then new teams of the players left, until a code below 0 or
    // other than 6 or 1000 comes.
    int AssignLoop(long classID, int playSystem, int start = 6);

    // Walks the teams with the assignment dialog ("<<" back, ">>" on);
    // true when a dialog stored something.
    bool AssignPlayers(const QList<long>& teams);
    // Walks the teams with the line-up dialog ("Mannschaftsaufstellung"),
    // each with the play system of its class; the dialog stores a changed
    // line-up as the team's standard one. onTeam is told each team shown.
    void EditLineUps(const QList<long>& teams, CViewBase* sender, const std::function<void(long)>& onTeam = {});

    // 17017 for each team with fewer than two players of its class (Cancel
    // ends), 17018 when all were complete; true when all were complete.
    bool CheckTeams(const QList<long>& teams);

    // Whether every class of the teams has a first-stage competition of a
    // two-player system.
    bool CanRename(const QList<long>& teams);
    // Renames the two-player teams after their two best players or after
    // their units; the renamed teams.
    QList<long> RenameTeams(const QList<long>& teams, bool byPlayers);
    // Asks the way (RenameTeamsRequest), then renames.
    QList<long> RenameTeams(const QList<long>& teams);

private:
    // The play system of the class's first competition (stage 1 only when
    // firstStage); -1 when none.
    int playSystemOf(long classID, bool firstStage, QString* compName = nullptr) const;

    CZorDoc* m_pDoc;
};
