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
// the present code: run the test executable with --record-cases on its
// command line, e.g. build/bin/test_lib_matchadmin --record-cases
// --gtest_filter='StandingsSameResult.*', then read `git diff` on the data
// file: the changed lines are the change in behaviour. Only the command line
// asks for it: a variable left in an environment would make every table pass
// without checking, so ZOR_RECORD_CASES there fails the table instead.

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
// the recorded one; when recording was asked for, writes the transcripts into
// the file instead (inputs and comments stay), says so and checks nothing.
void ExpectRecordedTranscripts(const QString& relativePath,
                               const std::function<QStringList(const RecordedCase&)>& transcriptOf);

// Whether the run records anew (--record-cases); set by the test main, and by
// the test of recording itself.
bool RecordingAsked();
void SetRecordingAsked(bool asked);
// Takes --record-cases out of the arguments; true when it was there.
bool TakeRecordingSwitch(int& argc, char** argv);

// A line's fields split at blanks, "-" standing for an empty value.
QStringList Fields(const QString& line);

}  // namespace zortest
