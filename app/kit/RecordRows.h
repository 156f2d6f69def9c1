#pragma once
// Reading single rows by name for texts that pick fields from several tables
// (certificate and receipt variables): a row as a map of its fields, and the
// few conversions those texts need.

#include "dao/OleVariant.h"

#include <QHash>
#include <QString>
#include <QStringList>

class CDaoDatabase;
class CDaoRecordset;

namespace zor::rows {

using Record = QHash<QString, COleVariant>;

// Every field of the set's current row by name.
Record CurrentRow(CDaoRecordset& rs);
// The first row of the table that meets the criteria (sorted by sort); empty when none.
Record ReadRecord(CDaoDatabase* db, const QString& table, const QString& criteria, const QString& sort = QString());
// The row with this ID; empty for an ID of 0 or less.
Record ById(CDaoDatabase* db, const QString& table, long id);
// The rows that meet the criteria as one text (the fields of each, in ID order): what a
// question rested on, read again inside the write's transaction to see whether it still stands.
QString RowsBasis(CDaoDatabase* db, const QString& table, const QString& criteria, const QStringList& fields);
// The record with this ID, every field: what a delete question named (the row as the user saw it).
QString RecordBasis(CDaoDatabase* db, const QString& table, long id);

QString Text(const Record& r, const char* field);
long Number(const Record& r, const char* field);
bool IsNull(const Record& r, const char* field);
// "PreName Name".
QString PersonName(const Record& person);

}  // namespace zor::rows
