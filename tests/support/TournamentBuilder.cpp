/*
 * Collects SQL texts and document steps, and touches no file until Build, which runs the SQL first
 * and the steps second, however the calls were mixed. Building again makes a template copy anew,
 * but a file given through FromFile gets the same SQL and steps once more.
 */
#include "support/TournamentBuilder.h"

#include "support/RawSql.h"
#include "support/TournamentFile.h"

#include "document/ZorDoc.h"

#include <gtest/gtest.h>

namespace zortest {

TournamentBuilder::TournamentBuilder(const QString& fileName) : m_fileName(fileName)
{}

TournamentBuilder TournamentBuilder::FromFile(const QString& path)
{
    TournamentBuilder builder;
    builder.m_path = path;
    return builder;
}

TournamentBuilder& TournamentBuilder::Sql(const QString& sql)
{
    m_sql << sql;
    return *this;
}

TournamentBuilder& TournamentBuilder::Write(std::function<void(CZorDoc&)> step)
{
    m_steps << std::move(step);
    return *this;
}

QString TournamentBuilder::Build() const
{
    // A path set by FromFile wins, and the file name is then unused.
    const QString path = m_path.isEmpty() ? NewTournamentFile(m_fileName) : m_path;
    if (path.isEmpty()) {
        ADD_FAILURE() << "no copy of the template for " << m_fileName.toStdString();
        return {};
    }
    for (const QString& sql : m_sql)
        ExecRaw(path, sql);
    if (m_steps.isEmpty())
        return path;
    // The document closes its database before the program opens the file.
    CZorDoc prep;
    // prep lives on the stack, so the document must not delete itself.
    prep.m_bAutoDelete = false;
    if (!prep.OnOpenDocument(path)) {
        ADD_FAILURE() << "the document could not open " << path.toStdString();
        return {};
    }
    for (const auto& step : m_steps)
        step(prep);
    prep.CloseDatabase();
    return path;
}

}  // namespace zortest
