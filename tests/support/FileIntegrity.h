#pragma once
// What a tournament file must never hold after a write of the program: a
// reference to a record the file does not hold, a second record of a name
// that must be unique. Both are read from the schema's declarations
// ("ref=", "distinct"), so a reference the schema adds is looked at too.

#include <QString>
#include <QStringList>

namespace zortest {

// "Table.Field = id" for every reference of the file that names nothing.
QStringList ReferencesToNothing(const QString& path);
// "Table 'name'" for every name that two records of the table share (within its fields).
QStringList SecondNames(const QString& path);

}  // namespace zortest
