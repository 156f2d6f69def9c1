#pragma once
// Writes the file itself refuses: the checks the program adds to its files
// (triggers named "zor_...", made from the schema by CWriteChecks) end a write
// that would leave a reference to a record the file does not hold, or a second
// record of a name that must be unique, with RAISE(ABORT, text). The text is
// "zor_ref Table.Field Target" or "zor_name Table"; the layer turns it into
// errRelatedRecordMissing or errNameTaken with a German description naming
// the kind of record, and keeps the raised text in the exception as its help
// reference (CDaoErrorInfo::m_strHelpFile, which the layer leaves empty
// otherwise), so that a writer that knows the record can name it
// (WriteRefusalOf).

#include "dao/DaoDefs.h"

#include <QString>

#include <optional>

class CDaoException;

namespace zor::dao {

// A reference to a record the file does not hold (Jet's number for it).
constexpr int errRelatedRecordMissing = 3201;
// A second record of a name that must be unique.
constexpr int errNameTaken = 3430;

struct WriteRefusal
{
    int engineError = 0;  // errRelatedRecordMissing or errNameTaken
    QString table;        // the table written
    QString field;        // the reference refused (empty for a name)
    QString target;       // the table the reference names (its first, when several)
};

// The text a check raises.
QString ReferenceRefusalText(const QString& table, const QString& field, const QString& target);
QString NameRefusalText(const QString& table);

// What a raised text says; none for any other text.
std::optional<WriteRefusal> ParseWriteRefusal(const QString& message);
// What an exception of the layer refused; none for any other error.
std::optional<WriteRefusal> WriteRefusalOf(const CDaoException& e);

// What the user calls a record of the table ("Klasse"); "Datensatz" for a table it does not know.
QString RecordKindText(const QString& table);

[[noreturn]] void ThrowWriteRefusal(const WriteRefusal& refusal);

}  // namespace zor::dao
