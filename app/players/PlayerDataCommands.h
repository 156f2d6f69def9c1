#pragma once
// The data commands of the players views over the selected persons: set or
// clear a column's value (birth year, TTR value, licence and start numbers,
// sex), give start numbers, and check TTR values and birth dates against the
// persons' classes. Questions come first; the rows are then written in one
// transaction, which announces the change (the checks, a transaction per
// corrected person, are heard of once).

#include "players/ClassLimits.h"
#include "kit/QuestionBasis.h"

#include <QList>

class CViewBase;
class CZorDoc;

namespace players {

// What a run did.
struct DataRun
{
    QList<long> changed;        // persons written
    QList<long> deselect;       // persons to take out of the selection
    bool stopped = false;       // Cancel, or a person not found
    bool clubsChanged = false;  // a club was created, renamed or given
    bool consistent = true;     // the checks: every class fits
    zor::kit::CBasisRun basis;  // a write refused on what another computer changed meanwhile: read again
};

// The classes a person is checked against: its class, its doubles class and
// the class its mixed class is paired with (team tournaments: its class).
struct PersonClasses
{
    long classes[3] = {0, 0, 0};
    int types[3] = {0, 1, 2};
};

}  // namespace players

class CPlayerDataCommands
{
public:
    CPlayerDataCommands(CZorDoc* doc, const players::CheckOptions& options);

    // Empties the column (ColBirth, ColTTR, ColLicense, ColStartNum, ColSex) of the persons.
    players::DataRun ClearColumn(int column, const QList<long>& persons);
    // Asks for a birth year (ColBirth) or TTR value (ColTTR), preset with the
    // first person's, and gives it to every person whose classes allow it.
    players::DataRun SetValue(int column, const QList<long>& persons);
    // Gives start numbers from 1 + the highest one on; a multiple starter
    // takes the number of a namesake that has one.
    players::DataRun AssignStartNumbers(const QList<long>& persons);
    // Asks for "weiblich" or "männlich" and gives it to every person.
    players::DataRun SetSex(const QList<long>& persons);
    // Checks the persons against their classes with the inconsistency dialog;
    // commandGiven: the final success message is shown.
    players::DataRun CheckTTR(const QList<long>& persons, bool commandGiven = true);
    players::DataRun CheckBirth(const QList<long>& persons, bool commandGiven = true);

    players::PersonClasses ClassesOf(long personID);

private:
    // One class of the person with the dialog: kCheckFits, 6 (fits now or
    // class changed), 7 (still inconsistent; also when the class change was not
    // written because what the dialog showed changed meanwhile: run.basis) or
    // kCheckCancelled.
    int checkWithDialog(bool ttr, long personID, long classID, int type, players::DataRun& run);

    CZorDoc* m_pDoc;
    CClassLimitChecks m_checks;
};

namespace players {
constexpr int kDialogFitsNow = 6;
constexpr int kDialogStillInconsistent = 7;
}  // namespace players
