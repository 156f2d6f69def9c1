// Working copies in the temporary folder (an import's plan) that an instance
// killed meanwhile left behind go at the next start; those of running
// instances stay, and so does everything else in the folder.

#include "support/ProgramFixture.h"
#include "support/TestEnv.h"

#include "dao/DaoTempCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The id of a process that has ended.
qint64 EndedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

void MakeCopyIn(const QString& folder)
{
    QDir().mkpath(folder);
    for (const char* name : {"Planung.zorx", "Planung.zorx-journal"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
    }
}

class TempCopiesAtStart : public zortest::ProgramFixture
{
protected:
    TempCopiesAtStart() : ProgramFixture(QSize()) {}
    void SetUp() override
    {
        // This process's copy, made as an import makes it; the killed one's has its name but the ended process's id.
        live = std::make_unique<zor::dao::CTempCopyFolder>();
        ASSERT_TRUE(live->IsValid());
        MakeCopyIn(live->Path());
        const QString own = QStringLiteral("-%1-").arg(QCoreApplication::applicationPid());
        liveName = QFileInfo(live->Path()).fileName();
        ASSERT_TRUE(liveName.contains(own)) << liveName.toStdString();
        const qint64 ended = EndedProcessId();
        ASSERT_GT(ended, 0);
        killedName = QString(liveName).replace(own, QStringLiteral("-%1-").arg(ended));
        MakeCopyIn(temp.Path() + QLatin1Char('/') + killedName);
        // Another running process's copy (the first process always runs) and folders of others.
        for (const char* name : {"zor-copy-1-a1B2c3", "zor-copy-ohne-Nummer", "anderes-42-xYz123"})
            MakeCopyIn(temp.Path() + QLatin1Char('/') + QLatin1String(name));
        ProgramFixture::SetUp();
    }

    zortest::TempFolderOverride temp;
    std::unique_ptr<zor::dao::CTempCopyFolder> live;
    QString liveName;
    QString killedName;
};

TEST_F(TempCopiesAtStart, OnlyCopiesOfEndedProcessesAreRemoved)
{
    const QStringList folders = temp.Folders();
    EXPECT_FALSE(folders.contains(killedName)) << killedName.toStdString();
    for (const QString& kept : {liveName, QStringLiteral("zor-copy-1-a1B2c3"), QStringLiteral("zor-copy-ohne-Nummer"),
                                QStringLiteral("anderes-42-xYz123")})
        EXPECT_TRUE(folders.contains(kept)) << kept.toStdString();
    EXPECT_TRUE(QFile::exists(live->FilePath(QStringLiteral("Planung.zorx"))));
    live.reset();
    EXPECT_FALSE(QFileInfo::exists(temp.Path() + QLatin1Char('/') + liveName)) << "the copy goes with its owner";
}

}  // namespace
