#pragma once
// The document commands as the program window drives them: a host with the
// active document and a default folder, and a fixture for the export
// commands over a tournament the subclass writes.

#include "DocTestUtil.h"

#include "document/ZorDoc.h"
#include "shell/DocCommands.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace zordoctest {

struct CommandHost : IDocCommandHost
{
    CZorDoc* GetActiveDocument() const override { return doc; }
    QString GetDefaultFolder() const override { return folder; }
    void SetDefaultFolder(const QString& f) override { folder = f; }
    void ExecuteCommand(unsigned) override {}
    void ShowOptions(CZorDoc*) override {}
    CZorDoc* doc = nullptr;
    QString folder = QStringLiteral("/start");
};

// The tournament is open as the host's active document; target, the file the
// export is to write, does not exist yet.
class ExportCommandTest : public DocTest
{
protected:
    explicit ExportCommandTest(const char* targetName) : m_targetName(targetName) {}
    // Writes the tournament into the fresh file at path.
    virtual void WriteTournament() = 0;

    void SetUp() override
    {
        DocTest::SetUp();
        WriteTournament();
        doc = Open();
        ASSERT_TRUE(doc);
        host.doc = doc.get();
        target = zortest::TempRoot() + u'/' + QString::fromLatin1(m_targetName);
        QFile::remove(target);
    }
    void TearDown() override
    {
        doc.reset();
        DocTest::TearDown();
    }

    CommandHost host;
    std::unique_ptr<CZorDoc> doc;
    QString target;

private:
    const char* m_targetName;
};

}  // namespace zordoctest
