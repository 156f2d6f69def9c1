/*
 * Builds a small tournament database, opens it in a document and reads cells back as text, so that
 * a test can compare what the administration stored. Statements and reads go to the file by its
 * path, beside the open document, while the code under test works through Doc(). The two SQL texts
 * hold ready brackets whose games are linked by WinnerMatchID and LooserMatchID, and Score makes
 * results to enter in them.
 */
#include "MatchAdminTestUtil.h"

#include "support/RawSql.h"
#include "support/TournamentFile.h"

#include <gtest/gtest.h>

namespace matest {

MatchFile::MatchFile(const QString& name, int tourneyKind, const QString& sql)
{
    m_path = zortest::NewTournamentFile(name);
    // The rows go in before the document opens the file, so that OpenTourneySet already meets the
    // configuration and the field.
    zortest::ExecRaw(
        m_path,
        QStringLiteral("INSERT INTO Configuration (Version, TourneyKind) VALUES ('12.0.0.0', %1);").arg(tourneyKind) +
            sql);
    m_doc = std::make_unique<CMatchTestDocument>();
    // Fatal assertions need a function returning void and so cannot stand in a constructor; a
    // failed open is recorded and the test runs on.
    if (!m_doc->OpenDatabase(m_path))
        ADD_FAILURE() << "cannot open " << m_path.toStdString();
    m_doc->OpenTourneySet();
}

MatchFile::~MatchFile()
{
    m_doc->CloseDatabase();
}

void MatchFile::Sql(const QString& sql) const
{
    zortest::ExecRaw(m_path, sql);
}

QString MatchFile::Cell(const QString& table, long id, const QString& field) const
{
    // This form of arg fills all markers in one pass and takes strings only, hence the converted
    // id.
    return zortest::QueryRawText(
        m_path, QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(field, table, QString::number(id)));
}

QString MatchFile::Game(long id, const QString& field) const
{
    return Cell(m_doc->GetTourneyKind() == TOURNEY_KIND_TEAM ? QStringLiteral("TeamMatches") : QStringLiteral("Games"),
                id, field);
}

QString MatchFile::Sides(long id) const
{
    return Game(id, QStringLiteral("RefID1")) + ',' + Game(id, QStringLiteral("RefID2"));
}

QString MatchFile::Result(long id) const
{
    return Game(id, QStringLiteral("ResultWon")) + ':' + Game(id, QStringLiteral("ResultLost"));
}

CMatchesAdmin::ResultInput Score(int won, int lost)
{
    CMatchesAdmin::ResultInput input;
    input.won = won;
    input.lost = lost;
    // The index runs on through both loops: Score(3, 1) fills sets 0 to 2 with 11:5 and set 3 with
    // 5:11. kMaxSets bounds the sets written, while won and lost keep the values passed in.
    int set = 0;
    for (int i = 0; i < won && set < CMatchesAdmin::kMaxSets; ++i, ++set) {
        input.setWon[set] = 11;
        input.setLost[set] = 5;
    }
    for (int i = 0; i < lost && set < CMatchesAdmin::kMaxSets; ++i, ++set) {
        input.setWon[set] = 5;
        input.setLost[set] = 11;
    }
    return input;
}

const char* const kSingleKo4 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (1, 'Herren A', 'Herren A', 0, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (11, 'Hauptfeld', 1, 1, 4, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES
  (101, 'A', 1, 11), (102, 'B', 1, 11), (103, 'C', 1, 11), (104, 'D', 1, 11);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID, Printed) VALUES
  (1001, 11, 1, 1, 101, 102, 1003, 1004, -1),
  (1002, 11, 1, 2, 103, 104, 1003, 1004, -1),
  (1003, 11, 2, 1, NULL, NULL, NULL, NULL, -1),
  (1004, 11, -1, 1, NULL, NULL, NULL, NULL, -1);
)";

// Losers of the main rounds drop into the loser rounds: 2005 sends its loser to 2010, where the
// winner of 2008 also goes, and the loser of 2007 enters at 2013 and can still reach the final
// 2014.
const char* const kDoubleKo8 = R"(
INSERT INTO Competitions (ID, Name, CommonName, PlayMode, WinSets, GroupCnt) VALUES (2, 'Damen', 'Damen', 2, 3, 1);
INSERT INTO SubCompetitions (ID, Name, CompID, GroupNum, ParticipCnt, FirstPlace) VALUES (21, 'Doppel-KO', 2, 1, 8, 1);
INSERT INTO CompPlayers (ID, Name, CompID, SubCompID) VALUES
  (201, 'E1', 2, 21), (202, 'E2', 2, 21), (203, 'E3', 2, 21), (204, 'E4', 2, 21),
  (205, 'E5', 2, 21), (206, 'E6', 2, 21), (207, 'E7', 2, 21), (208, 'E8', 2, 21);
INSERT INTO Games (ID, SubCompID, Round, MatchNum, RefID1, RefID2, WinnerMatchID, LooserMatchID) VALUES
  (2001, 21, 1, 1, 201, 202, 2005, 2008),
  (2002, 21, 1, 2, 203, 204, 2005, 2008),
  (2003, 21, 1, 3, 205, 206, 2006, 2009),
  (2004, 21, 1, 4, 207, 208, 2006, 2009),
  (2005, 21, 2, 1, NULL, NULL, 2007, 2010),
  (2006, 21, 2, 2, NULL, NULL, 2007, 2011),
  (2007, 21, 3, 1, NULL, NULL, 2014, 2013),
  (2008, 21, -1, 1, NULL, NULL, 2010, NULL),
  (2009, 21, -1, 2, NULL, NULL, 2011, NULL),
  (2010, 21, -2, 1, NULL, NULL, 2012, NULL),
  (2011, 21, -2, 2, NULL, NULL, 2012, NULL),
  (2012, 21, -3, 1, NULL, NULL, 2013, NULL),
  (2013, 21, -4, 1, NULL, NULL, 2014, NULL),
  (2014, 21, 101, 1, NULL, NULL, NULL, NULL);
)";

}  // namespace matest
