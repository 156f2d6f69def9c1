/*
 * Reads a text table of named cases, then either compares each case's recorded lines with those a
 * callback gives now, or writes the callback's lines back into the table. One process-wide flag
 * decides which, so it has to be set before the tables run. Reading and rewriting both walk the
 * file line by line and rely on the same block markers.
 */
#include "support/RecordedCases.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace zortest {

namespace {

QString PathOf(const QString& relativePath)
{
    if (QDir::isAbsolutePath(relativePath))
        return relativePath;
    return QStringLiteral(ZOR_RECORDED_CASES "/") + relativePath;
}

}  // namespace

QList<RecordedCase> ReadRecordedCases(const QString& relativePath)
{
    QFile file(PathOf(relativePath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    QList<RecordedCase> cases;
    // Markers count only in their own state: a second expect inside the expected part is kept as a
    // transcript line, as are blank lines and lines with '#'.
    enum { Outside, Input, Expected } where = Outside;
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (where == Outside) {
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (!line.startsWith(QStringLiteral("case "))) {
                ADD_FAILURE() << relativePath.toStdString() << ":" << lineNo << ": a case expected";
                return {};
            }
            // Appending at the marker is what makes cases.last() valid for the lines that follow.
            cases.append(RecordedCase{line.mid(5), {}, {}});
            where = Input;
        } else if (line == QStringLiteral("expect") && where == Input) {
            where = Expected;
        } else if (line == QStringLiteral("end") && where == Expected) {
            where = Outside;
        } else {
            (where == Input ? cases.last().input : cases.last().expected).append(line);
        }
    }
    // A file that stops inside a block gives no cases at all, so a truncated table can't pass as a
    // shorter one.
    if (where != Outside) {
        ADD_FAILURE() << relativePath.toStdString() << ": the last case has no end";
        return {};
    }
    return cases;
}

namespace {

bool g_recordingAsked = false;

// The file with each case's expected lines replaced by its new transcript.
bool WriteTranscripts(const QString& relativePath, const QHash<QString, QStringList>& transcripts)
{
    QFile file(PathOf(relativePath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList out;
    QString name;
    bool inExpected = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (inExpected && line != QStringLiteral("end"))
            continue;
        if (line.startsWith(QStringLiteral("case ")) && !inExpected)
            name = line.mid(5);
        out << line;
        if (line == QStringLiteral("expect") && !name.isEmpty()) {
            out << transcripts.value(name);
            inExpected = true;
        } else if (line == QStringLiteral("end")) {
            inExpected = false;
            name.clear();
        }
    }
    file.close();
    // QSaveFile replaces the table only on commit, so a failed write leaves the old one whole.
    QSaveFile save(file.fileName());
    if (!save.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    save.write((out.join(u'\n') + u'\n').toUtf8());
    return save.commit();
}

}  // namespace

void ExpectRecordedTranscripts(const QString& relativePath,
                               const std::function<QStringList(const RecordedCase&)>& transcriptOf)
{
    const QList<RecordedCase> cases = ReadRecordedCases(relativePath);
    ASSERT_FALSE(cases.isEmpty()) << relativePath.toStdString();
    if (qEnvironmentVariableIsSet("ZOR_RECORD_CASES") && !g_recordingAsked)
        ADD_FAILURE() << "ZOR_RECORD_CASES is set in the environment: recording is asked for with --record-cases "
                         "on the command line; the cases are checked";
    if (g_recordingAsked) {
        // All transcripts are made before the file is touched. They are keyed by name, so names
        // must differ within a file: of two equal ones, the later transcript would go into both
        // blocks.
        QHash<QString, QStringList> transcripts;
        for (const RecordedCase& c : cases)
            transcripts.insert(c.name, transcriptOf(c));
        ASSERT_TRUE(WriteTranscripts(relativePath, transcripts)) << "cannot write " << relativePath.toStdString();
        std::printf("recorded anew: %s (%d cases)\n", qPrintable(PathOf(relativePath)), int(cases.size()));
        return;
    }
    for (const RecordedCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QStringList now = transcriptOf(c);
        // Stops at the first case of different length, leaving later cases unchecked; without it
        // the loop could index past the shorter list.
        ASSERT_EQ(now.size(), c.expected.size());
        for (qsizetype i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].toStdString(), c.expected[i].toStdString()) << "line " << i;
    }
}

bool RecordingAsked()
{
    return g_recordingAsked;
}

void SetRecordingAsked(bool asked)
{
    g_recordingAsked = asked;
}

bool TakeRecordingSwitch(int& argc, char** argv)
{
    bool found = false;
    // Kept arguments move down over the removed one, argv[0] staying in place: {exe,
    // --record-cases, --x} becomes {exe, --x}, with argc going from 3 to 2.
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--record-cases") == 0)
            found = true;
        else
            argv[out++] = argv[i];
    }
    argc = out;
    return found;
}

QStringList Fields(const QString& line)
{
    // Runs of blanks count as one separator, so "a  - b" gives "a", "-" and "b"; the "-" comes
    // back as written.
    return line.split(u' ', Qt::SkipEmptyParts);
}

}  // namespace zortest
