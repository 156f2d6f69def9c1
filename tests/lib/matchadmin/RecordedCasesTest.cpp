// Recording anew: ZOR_RECORD_CASES=1 replaces only the expected transcripts of
// a case file, keeping its comments and inputs, and the file then holds the
// present code to what it gave.

#include "support/RecordedCases.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(RecordedCases, RecordingAnewReplacesOnlyTheTranscripts)
{
    const QString path = QDir(zortest::TempRoot()).filePath(QStringLiteral("cases.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write("# two sums\ncase small\n1 2\nexpect\n4\nend\n\n# the second\ncase large\n10 20\nexpect\n30\nend\n");
    }
    const auto sum = [](const zortest::RecordedCase& c) {
        int total = 0;
        for (const QString& field : zortest::Fields(c.input.value(0)))
            total += field.toInt();
        return QStringList{QString::number(total), QStringLiteral("done")};
    };

    qputenv("ZOR_RECORD_CASES", "1");
    zortest::ExpectRecordedTranscripts(path, sum);
    qunsetenv("ZOR_RECORD_CASES");
    EXPECT_EQ(ReadAll(path), QStringLiteral("# two sums\ncase small\n1 2\nexpect\n3\ndone\nend\n\n"
                                            "# the second\ncase large\n10 20\nexpect\n30\ndone\nend\n"));
    // Checked against what was recorded, the same code passes.
    zortest::ExpectRecordedTranscripts(path, sum);
}

}  // namespace
