#pragma once
// Named values a file keeps about itself, as the engine's user-defined
// database properties were: what an upgrade has done, for one. They live in
// the hidden catalog MSysZorProperties (Name, Value), made when the first one
// is set; a file without it simply has none. Written inside a transaction,
// they are rolled back with it.

#include <QString>

class CDaoDatabase;

namespace zor::dao {

// The value, or an empty text when the file has no such property.
QString GetDatabaseProperty(CDaoDatabase& db, const QString& name);
void SetDatabaseProperty(CDaoDatabase& db, const QString& name, const QString& value);

}  // namespace zor::dao
