#pragma once
// What follows a change of a person in a players list, as one job on the
// document: the multiple-start marks of namesakes (same last name, first
// name and club), the person's competition rows after a change of name,
// club or class, and the status of a class's competitions when its entries
// changed. Each operation runs in a transaction guard of its own, which
// nests as a savepoint inside the store of the edited row, so the row and
// what follows from it are written together or not at all.

#include "kit/QuestionBasis.h"

#include <QList>
#include <functional>
#include <QString>

class CZorDoc;

namespace players {

// What a command over selected persons did. Each of its transactions
// announces its change, also when the run was cancelled half-way.
struct PersonRun
{
    QList<long> changed;        // persons whose record was written (partners included)
    bool stopped = false;       // Cancel, or a person not found
    bool classesReset = false;  // a class's competitions lost their status
    zor::kit::CBasisRun basis;  // a write refused on what another computer changed meanwhile: the view reads again
};

// A stored value of the person against a new class: GoOn, SkipRow or StopRun (CheckResult).
using ClassValueCheck = std::function<int(long personID, long classID, bool severalRows)>;

}  // namespace players

class CPersonChanges
{
public:
    // Bits of the changed columns that matter here (name, first name, club, class).
    static constexpr unsigned kNameChanged = 0x1;
    static constexpr unsigned kPreNameChanged = 0x2;
    static constexpr unsigned kClubChanged = 0x4;
    static constexpr unsigned kClassChanged = 0x8;

    explicit CPersonChanges(CZorDoc* doc) : m_pDoc(doc) {}

    // The criteria of the person's namesakes (names quoted); empty for a missing person.
    QString NamesakeCriteria(long personID);
    // A new person: its mark := whether namesakes exist; every namesake gets the mark.
    // Returns the number of namesakes.
    int MarkNamesakes(long personID);
    // Before the person is deleted: when it is marked and exactly one namesake
    // remains, that namesake loses its mark. True when a mark was cleared.
    bool ReleaseNamesake(long personID);
    // The person's competition rows after a change (bits above): new display
    // names with Registered cleared for name, first name or club; the rows
    // moved to the competitions of the new class (or deleted) for the class.
    // Returns the number of rows renamed.
    int FollowChange(long personID, unsigned changed);
    // Clears the status of the class's competitions of the type (negative:
    // of every type, as either class) and of their sub-competitions. True
    // when at least one status was cleared, which it announces.
    bool ResetClassCompetitionStatus(long classID, int compType);

private:
    CZorDoc* m_pDoc;
};
