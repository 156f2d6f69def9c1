#pragma once
// Look-ups of the players views about a person's class: a namesake in the
// same class, and the class a class's mixed pairs are joined with.

#include <QString>

class CZorDoc;

namespace players {

// IDYES when no other person (another ID) with the same last name, first
// name and club is in the class, or when a name is empty or the club or the
// class is not a record; otherwise the message naming person, club and class
// with the style (0: OK only, answered IDNO) and its answer.
int CheckDuplicateInClass(CZorDoc* doc, long personID, const QString& name, const QString& preName, long clubID,
                          long classID, unsigned style);
// The same check without asking: the message CheckDuplicateInClass would
// show, or empty. The write of a row calls it again inside its transaction,
// for a namesake another computer stored after the row was checked.
QString DuplicateInClassText(CZorDoc* doc, long personID, const QString& name, const QString& preName, long clubID,
                             long classID);

// The other class of the class's mixed competition: the ClassID of the first
// mixed competition whose second class is the class, else the second class
// of the first mixed competition of the class; 0 when none or the same.
long GetMixedPairClass(CZorDoc* doc, long classID);

}  // namespace players
