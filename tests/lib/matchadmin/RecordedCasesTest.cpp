// Recording anew (--record-cases) replaces only the expected transcripts of a
// case file, keeping its comments and inputs, and the file then holds the
// present code to what it gave. The variable left in an environment records
// nothing and checks as ever.

#include "support/RecordedCases.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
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

    zortest::SetRecordingAsked(true);
    zortest::ExpectRecordedTranscripts(path, sum);
    zortest::SetRecordingAsked(false);
    EXPECT_EQ(ReadAll(path), QStringLiteral("# two sums\ncase small\n1 2\nexpect\n3\ndone\nend\n\n"
                                            "# the second\ncase large\n10 20\nexpect\n30\ndone\nend\n"));
    // Checked against what was recorded, the same code passes.
    zortest::ExpectRecordedTranscripts(path, sum);
}

// The old switch in the environment: the file stays as it is, the cases are
// checked, and the variable itself is a failure, so a run never passes on it.
TEST(RecordedCases, TheVariableInTheEnvironmentRecordsNothingAndFails)
{
    const QString path = QDir(zortest::TempRoot()).filePath(QStringLiteral("cases-env.txt"));
    const char* text = "case one\n5\nexpect\n5\nend\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(text);
    }
    const auto wrong = [](const zortest::RecordedCase&) { return QStringList{QStringLiteral("6")}; };

    ::testing::TestPartResultArray failures;
    qputenv("ZOR_RECORD_CASES", "1");
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        zortest::ExpectRecordedTranscripts(path, wrong);
    }
    qunsetenv("ZOR_RECORD_CASES");
    ASSERT_EQ(failures.size(), 2);
    EXPECT_THAT(failures.GetTestPartResult(0).message(), ::testing::HasSubstr("--record-cases"));
    // The case was checked, not recorded: its difference is reported.
    EXPECT_THAT(failures.GetTestPartResult(1).message(), ::testing::HasSubstr("\"6\""));
    EXPECT_EQ(ReadAll(path), QString::fromUtf8(text));
}

}  // namespace
