#pragma once
// The club, class and team commands of the team players list over the
// selected persons, and the team made from a typed name. A member of a team
// keeps the club and class the team gave him: such a person is reported
// (OK goes on with the next, Cancel ends the run) and left unchanged. Each
// person is written in a transaction of its own with what follows from the
// change (competition rows, the status of the class's competitions), so no
// question waits while the file is locked; a run ended by Cancel keeps the
// persons written before and still announces them.

#include "players/PersonChanges.h"
#include <QList>
#include <QString>

class CViewBase;
class CZorDoc;

namespace players::team {

using PersonRun = players::PersonRun;

}  // namespace players::team

class CTeamPlayerCommands
{
public:
    // sender: the view that runs the commands and refreshes itself.
    explicit CTeamPlayerCommands(CZorDoc* doc, CViewBase* sender = nullptr) : m_pDoc(doc), m_sender(sender) {}

    // The TTR and birth checks against a new class; without them these steps are left out.
    void SetValueChecks(players::ClassValueCheck ttr, players::ClassValueCheck birth)
    {
        m_ttr = std::move(ttr);
        m_birth = std::move(birth);
    }

    // The club (a [Clubs] ID) of the persons; persons already in it are skipped.
    players::team::PersonRun SetClub(const QList<long>& persons, long clubID);
    players::team::PersonRun ClearClub(const QList<long>& persons);
    // The class of the persons; a namesake in the new class skips the person.
    players::team::PersonRun SetClass(const QList<long>& persons, long classID);
    players::team::PersonRun ClearClass(const QList<long>& persons);
    // Each member takes the class of his team.
    players::team::PersonRun UpdateClassFromTeam(const QList<long>& persons);
    // The team of the persons in the first person's class (others are skipped
    // without a word); 0 clears the team of every person.
    players::team::PersonRun SetTeam(const QList<long>& persons, long teamID);
    players::team::PersonRun ClearTeam(const QList<long>& persons);

    // A new [Teams] record with the name, in the class and club of the row
    // it was typed into (0: none); its ID. A team of that name in the class
    // the file holds by then is taken instead.
    long AddTeam(const QString& name, long classID, long clubID);

private:
    players::team::PersonRun changeClub(const QList<long>& persons, long clubID, bool clearing);
    players::team::PersonRun changeClass(const QList<long>& persons, long classID, bool clearing);
    // The member's message (club or class); true when the run goes on.
    bool reportMember(unsigned maleId, unsigned femaleId, long personID);

    CZorDoc* m_pDoc;
    CViewBase* m_sender;
    players::ClassValueCheck m_ttr;
    players::ClassValueCheck m_birth;
};
