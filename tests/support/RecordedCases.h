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
//
// When a behaviour changes on purpose, the transcripts are recorded anew from
// the present code: run the test with ZOR_RECORD_CASES=1 in the environment,
// e.g. ZOR_RECORD_CASES=1 build/bin/test_lib_matchadmin
// --gtest_filter='StandingsSameResult.*', then read `git diff` on the data
// file: the changed lines are the change in behaviour.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zortest {

struct RecordedCase
{
    QString name;
    QStringList input;
    QStringList expected;
};

// The cases of a file under tests/ (e.g. "lib/matchadmin/data/x.txt", or an
// absolute path); fails
// the calling test (empty list) when the file is missing or malformed.
QList<RecordedCase> ReadRecordedCases(const QString& relativePath);

// Runs every case of the file and checks its transcript line by line against
// the recorded one; with ZOR_RECORD_CASES=1 writes the transcripts into the
// file instead (inputs and comments stay) and checks nothing.
void ExpectRecordedTranscripts(const QString& relativePath,
                               const std::function<QStringList(const RecordedCase&)>& transcriptOf);

// A line's fields split at blanks, "-" standing for an empty value.
QStringList Fields(const QString& line);

}  // namespace zortest
