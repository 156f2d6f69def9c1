#pragma once
// Engine errors about the file itself rather than the operation that met
// them: a write to a file opened read-only, a file another program replaced
// while it was open, and a value the file holds that does not fit its field
// (written there by another program).

#include "dao/DaoDefs.h"

#include <QString>

class CDaoException;

namespace zor::dao {

// A stored value that reads as something else than it is (Jet's "data type
// conversion error"); the text names table, field and value.
constexpr int errTypeConversion = 3421;

// The source of an error whose German text says all the user needs: it is
// shown without the engine's number.
inline const QString kFileStateSource = QStringLiteral("Turnierdatei");

// The German refusal of a change to a file open only for reading, naming why.
QString FileReadOnlyText(ReadOnlyCause cause);

// 3027 for a write to a file opened read-only, saying so (and why) in German.
[[noreturn]] void ThrowFileReadOnly(ReadOnlyCause cause);

// 3027 for a file another program replaced (a copy renamed over it) while it
// was open here: reads still see the old file, writes are refused. Says so
// in German and that the file must be opened again.
[[noreturn]] void ThrowFileReplaced(const QString& path);

}  // namespace zor::dao
