#pragma once
// The import and export round trips of the federation files: a tournament
// file opened as an exchange document with its host, and a fixture whose
// scripted port answers the import's questions.

#include "ExchangeTestUtil.h"

#include "foundation/util/Registry.h"
#include "support/ScriptedUiPort.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace extest {

// A fresh tournament file of the kind, open until the end of its scope.
struct OpenTournament
{
    OpenTournament(const QString& name, int kind)
    {
        path = MakeFile(name, kind);
        doc = std::make_unique<CExchangeDocument>();
        EXPECT_TRUE(doc->OpenDatabase(path));
        host = std::make_unique<TestHost>(doc.get());
    }
    ~OpenTournament() { doc->CloseDatabase(); }
    OpenTournament(const OpenTournament&) = delete;
    OpenTournament& operator=(const OpenTournament&) = delete;

    // The rows of a query, values joined by blanks, null as "-".
    QStringList Rows(const QString& sql) { return QueryRows(doc->GetDatabase(), sql, QStringLiteral("-"), u' '); }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    std::unique_ptr<TestHost> host;
};

class RoundTripTest : public ::testing::Test
{
protected:
    // The review offer after an import that made competitions is another test's subject.
    void SetUp() override
    {
        CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        zortest::ResetSettings();
    }
    zortest::ScriptedUiPort ui;
};

// A federation file imported into an open tournament file of one kind,
// opened afresh for each test; the review offer after an import is off.
class ImportIntoFileTest : public ::testing::Test
{
protected:
    ImportIntoFileTest(const char* name, int kind) : m_name(QString::fromLatin1(name)), m_kind(kind) {}
    void SetUp() override
    {
        zortest::ResetSettings();
        CRegistry().WriteProfileInt(QStringLiteral("Click-TT"), QStringLiteral("CheckCompetitions"), 0);
        path = MakeFile(m_name, m_kind);
        doc = std::make_unique<CExchangeDocument>();
        ASSERT_TRUE(doc->OpenDatabase(path));
        host = std::make_unique<TestHost>(doc.get());
    }
    void TearDown() override
    {
        ui.VerifyAllUsed();
        doc->CloseDatabase();
        zortest::ResetSettings();
    }

    QString path;
    std::unique_ptr<CExchangeDocument> doc;
    std::unique_ptr<TestHost> host;
    zortest::ScriptedUiPort ui;

private:
    QString m_name;
    int m_kind;
};

}  // namespace extest
