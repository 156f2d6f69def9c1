#pragma once
// A tournament file for tests of the program, made in steps: a fresh copy of
// the template (or a file another helper made), raw SQL, then steps through
// the document's record sets, all before the program opens the file.
//
//   const QString path = zortest::TournamentBuilder(QStringLiteral("Kreis.zorx"))
//                            .Sql(QStringLiteral("INSERT INTO Clubs ..."))
//                            .Write([](CZorDoc& doc) { tourneytest::WriteTourney(doc, {}); })
//                            .Build();

#include <QList>
#include <QString>

#include <functional>

class CZorDoc;

namespace zortest {

class TournamentBuilder
{
public:
    // A fresh copy of the template in the test's temporary folder (NewTournamentFile).
    explicit TournamentBuilder(const QString& fileName = QStringLiteral("Turnier.zorx"));
    // Goes on from a file made already (by a test's own helper).
    static TournamentBuilder FromFile(const QString& path);

    // SQL run on the file through SQLite, in the order given.
    TournamentBuilder& Sql(const QString& sql);
    // A step on the file opened as a document (not shown in the program), after the SQL.
    TournamentBuilder& Write(std::function<void(CZorDoc&)> step);

    // Makes the file; its path, or an empty text (and a failed test) when the
    // copy or the document could not be made. A step's failed assertion fails the test.
    QString Build() const;

private:
    QString m_fileName;
    QString m_path;  // set: a file made already
    QList<QString> m_sql;
    QList<std::function<void(CZorDoc&)>> m_steps;
};

}  // namespace zortest
