#pragma once
// Gives the selected persons of the individual players list a class or a
// club, or clears it. A class change asks first (a started or finished
// competition of the old or new class, a namesake in the new class, a TTR
// value or birth date that does not fit, a partner who must go), then writes
// each person in a transaction of its own together with what follows: both
// sides of each partner link cleared, the types the new class does not run
// given up, the competition rows moved, the classes' competitions reset.
// Questions are asked before the person's transaction begins; each
// transaction announces its change and the views hear of a run once. A
// cancelled run keeps the persons written before it and still announces them.

#include "players/PersonChanges.h"
#include <QList>

#include <functional>

class CViewBase;
class CZorDoc;
namespace zor::kit {
class CQuestionBasis;
}

namespace players {

using AssignRun = players::PersonRun;

}  // namespace players

class CClassClubAssignment
{
public:
    // sender: the view that runs the commands and refreshes itself.
    explicit CClassClubAssignment(CZorDoc* doc, CViewBase* sender = nullptr) : m_pDoc(doc), m_sender(sender) {}

    // The TTR and birth checks against a class; without them these steps are left out.
    void SetValueChecks(players::ClassValueCheck ttr, players::ClassValueCheck birth)
    {
        m_ttr = std::move(ttr);
        m_birth = std::move(birth);
    }

    players::AssignRun SetClub(const QList<long>& persons, long clubID);
    players::AssignRun ClearClub(const QList<long>& persons);
    players::AssignRun SetClass(const QList<long>& persons, long classID);
    players::AssignRun ClearClass(const QList<long>& persons);

private:
    int ask(const QString& text, unsigned icon, bool several) const;
    int askOldClass(long classID, bool several) const;
    int askNewClass(long classID, const QString& person, bool several) const;
    // False when what the questions rested on moved meanwhile: nothing written, the user told.
    bool writeClass(long personID, long oldClass, long newClass, const zor::kit::CQuestionBasis& basis,
                    players::AssignRun& run);

    CZorDoc* m_pDoc;
    CViewBase* m_sender;
    players::ClassValueCheck m_ttr;
    players::ClassValueCheck m_birth;
};
