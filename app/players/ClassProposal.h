#pragma once
// The value dialogs (247 birth date, 253 TTR value) compare a player's class
// with a class of the same group whose limits take the player's value. Here
// the texts of their rows, the proposal and the message of a row: pure
// functions on class limits and the texts the dialogs show.

#include "players/ClassLimits.h"

#include <QDate>
#include <QList>
#include <QString>

namespace players {

// One row of a value dialog: the class and its limits as shown.
struct ValueRow
{
    long classId = 0;  // 0: no class (no proposal)
    QString className;
    QString lower;
    QString upper;
};

// TTR limits as shown: "0" for a missing minimum when a maximum is set, "max"
// for a missing maximum when a minimum is set, else empty when missing.
QString TTRLowerText(const ClassLimits& c);
QString TTRUpperText(const ClassLimits& c);
ValueRow RowOf(const ClassLimits& c, bool ttr);

// The last of the other classes (same group code, not the player's) that
// narrowed a bound around the value; classId 0 when none takes it. The row
// shows that class's own limits.
ValueRow ProposeTTRClass(int value, const QList<ClassLimits>& others);
ValueRow ProposeBirthClass(const QDate& birth, const QList<ClassLimits>& others);

// The message string id of a value against a row's limit texts; 0 when it fits.
// TTR: below the minimum only without ignoreLower; above a maximum always
// ("max" has none). Birth: before the lower date too old; on or after the
// upper date too young (not with ignoreLimit), which wins over too old.
unsigned TTRMessage(const QString& value, const QString& lower, const QString& upper, bool ignoreLower);
unsigned BirthMessage(const QString& value, const QString& lower, const QString& upper, bool ignoreLimit);

// A birth date as shown: "dd.mm.yyyy", or the year alone (1 January).
QDate ShownBirthDate(const QString& value);

// The classes of the group code but the one given, in the order of their ids.
QList<ClassLimits> ClassesOfGroup(CZorDoc* doc, short groupCode, long exceptClassID);

}  // namespace players
