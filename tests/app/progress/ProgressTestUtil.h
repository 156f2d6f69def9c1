#pragma once
// Tournament files for the match progress tests: a copy of the template
// filled with plain inserts and opened by a document, and raw reads back.

#include "document/Services.h"
#include "document/ZorDoc.h"
#include "foundation/document/ZorDocument.h"
#include "progress/MatchesAdminEx.h"
#include "progress/SwissRounds.h"
#include "support/RawSql.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace progresstest {

class TestDocument : public CZorDocument
{
public:
    TestDocument() { m_bAutoDelete = false; }
};

// The program's document over services a test fills (they outlive it).
class ServicedDocument : public CZorDoc
{
public:
    explicit ServicedDocument(CServices* services) : CZorDoc(services) { m_bAutoDelete = false; }
};

class ProgressFile
{
public:
    // services: the program's document over them; null: the library's document.
    ProgressFile(const QString& name, int tourneyKind, const QString& sql, CServices* services = nullptr)
    {
        m_path = zortest::NewTournamentFile(name + QStringLiteral(".zorx"));
        zortest::ExecRaw(m_path,
                         QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', %1);")
                                 .arg(tourneyKind) +
                             sql);
        if (services)
            m_doc = std::make_unique<ServicedDocument>(services);
        else
            m_doc = std::make_unique<TestDocument>();
        if (!m_doc->OpenDatabase(m_path))
            ADD_FAILURE() << "cannot open " << m_path.toStdString();
        m_doc->OpenTourneySet();
    }
    ~ProgressFile() { m_doc->CloseDatabase(); }

    void Sql(const QString& sql) const { zortest::ExecRaw(m_path, sql); }
    QString Text(const QString& sql) const { return zortest::QueryRawText(m_path, sql); }
    long long Int(const QString& sql) const { return zortest::QueryRawInt(m_path, sql); }
    // A field of a row as text ("" for null).
    QString Cell(const QString& table, long id, const QString& field) const
    {
        return Text(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(field, table, QString::number(id)));
    }
    QString Game(long id, const QString& field) const { return Cell(QStringLiteral("Games"), id, field); }

    CZorDocument& Doc() { return *m_doc; }
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<CZorDocument> m_doc;
};

// A score with one set per game (11:5 won, 5:11 lost).
inline CMatchesAdmin::ResultInput Score(int won, int lost)
{
    CMatchesAdmin::ResultInput input;
    input.won = won;
    input.lost = lost;
    int set = 0;
    for (int i = 0; i < won; ++i, ++set) {
        input.setWon[set] = 11;
        input.setLost[set] = 5;
    }
    for (int i = 0; i < lost; ++i, ++set) {
        input.setWon[set] = 5;
        input.setLost[set] = 11;
    }
    return input;
}

// A scripted Swiss field: answers as told and records what it was asked.
// Reset() before each use: the answers are shared by every test of the executable.
struct FakeSwiss : ISwissRounds
{
    static inline int rounds = 3;
    static inline int drawAnswer = kDrawn;
    static inline bool opens = true;
    static inline QStringList calls;

    static void Reset()
    {
        rounds = 3;
        drawAnswer = kDrawn;
        opens = true;
        calls.clear();
    }
    bool Open(long, long, int current) override
    {
        calls << QStringLiteral("open %1").arg(current);
        return opens;
    }
    int RoundCount(long, long) override { return rounds; }
    int CurrentRound(long, long, bool) override { return 0; }
    int DrawNextRound(int, long) override
    {
        calls << QStringLiteral("draw");
        return drawAnswer;
    }
    bool CreateMatches() override
    {
        calls << QStringLiteral("create");
        return true;
    }
    void StopAfterPreviousRound(int r, long) override { calls << QStringLiteral("stop %1").arg(r); }
};

}  // namespace progresstest
