#pragma once
// Cases recorded once from a former algorithm: the inputs and what that code
// gave, kept as data so the present code is held to them without a copy of
// the former code. A file holds blocks:
//
//   case <name>
//   <input lines>
//   expect
//   <expected transcript lines>
//   end
//
// Lines starting with '#' before a block are comments.

#include <QList>
#include <QString>
#include <QStringList>

namespace zortest {

struct RecordedCase
{
    QString name;
    QStringList input;
    QStringList expected;
};

// The cases of a file under tests/ (e.g. "lib/matchadmin/data/x.txt"); fails
// the calling test (empty list) when the file is missing or malformed.
QList<RecordedCase> ReadRecordedCases(const QString& relativePath);

// A line's fields split at blanks, "-" standing for an empty value.
QStringList Fields(const QString& line);

}  // namespace zortest
