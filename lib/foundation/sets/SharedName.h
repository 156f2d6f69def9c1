#pragma once
// A second record of one name, for the stores that refuse it (the file holds
// namesakes that imports and merges make): looked up inside the caller's
// transaction by the table's index on Name, never by reading the table.

#include <QString>

class CDaoDatabase;

namespace zor {

// The name of record id of table ("Classes", "Clubs") when another record has
// exactly that name; empty when none has (or the name is empty).
QString SharedName(CDaoDatabase& db, const QString& table, long id);

}  // namespace zor
