#pragma once
// Taking a player out of his team (deleting a row of the team's members).
// Every line-up ([TeamSelections]) in which the player holds any of its
// sixteen places is looked at first: when a team match uses one of them the
// player stays and the user is told; otherwise the team's current line-up
// among them is deleted (the team's TeamSelectionID cleared), other line-ups
// stay, and the player's TeamID is cleared, all in one transaction.

#include <QString>

class CZorDoc;

class CTeamMemberRemoval
{
public:
    // The answers of Remove, as a delete run reads them.
    enum Answer : int { Kept = 0, Stop = 2 };

    explicit CTeamMemberRemoval(CZorDoc* doc) : m_pDoc(doc) {}

    // The criteria of the line-ups that name the person in any place.
    static QString LineUpCriteria(long personID);

    // Removes the person from the team. Kept also when the person was taken
    // out (the row stays and the refresh shows the result); Stop when the
    // user cancelled the run (only offered with several rows).
    int Remove(long personID, bool severalRows);
    // Whether the last Remove changed anything.
    bool Removed() const { return m_bRemoved; }

private:
    CZorDoc* m_pDoc;
    bool m_bRemoved = false;
};
