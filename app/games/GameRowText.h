#pragma once
// One game as a row of a game list: the plain values a row is written from
// (read from the games query once) and the text of each logical column.

#include <QString>

#include <array>
#include <optional>

class CMatchesExSet;
class CZorDoc;

namespace gamelist {

struct GameRow
{
    long id = 0;
    long compID = 0;
    long subCompID = 0;
    std::optional<long> table1, table2, plannedTable1, plannedTable2;
    std::optional<int> resultWon, resultLost;
    std::optional<int> matchNum;
    int round = 0;
    int playMode = 0;
    int participCnt = 0;
    int firstPlace = 0;
    int prevOffset = 0;
    int groupNum = 0;
    int groupCnt = 0;
    std::optional<int> status;  // of the sub-competition: none, 2 started, 1 finished
    int tourneyStage = 1;       // 1 when empty
    int rankOffset = 0;         // 0 when empty
    QString commonName, tourneyStageText, subName, partCompetition, name1, name2;
    QString startTime;  // as the tournament writes it; empty when none
    bool exchangeAB = false;
    bool callable = false;
    bool checkMultiStart = false;  // a player of the game is entered more than once
    bool printed = false;
    bool resultTakenOver = false;
    bool onlyForTourney = false;
    // Set scores: won and lost of sets 1 to 7.
    std::array<std::optional<int>, 7> setWon, setLost;
    std::optional<int> setsWon, setsLost;
};

// The current record of the set as a row; the start time is formatted by the document.
GameRow ReadGameRow(CMatchesExSet& set, CZorDoc* doc);

// "CommonName (TourneyStageText)", or the common name alone.
QString CompetitionText(const GameRow& row);
// The sub-competition column: the group or part-competition name.
QString SubCompetitionText(const GameRow& row);
// The round column by play mode (short bracket names, F/T/S/H of double elimination).
QString RoundText(const GameRow& row);
// A table column (first: column 0): the table, else the planned one; empty once a result is there.
QString TableText(const GameRow& row, bool first);
// "%d : %d"; empty when either is missing.
QString ScoreText(std::optional<int> a, std::optional<int> b);
// Side names in the order the list shows them (team matches may be exchanged).
QString SideName(const GameRow& row, bool first, bool team);
// The text of any logical column.
QString CellText(const GameRow& row, int column, bool team);
// The cell texts of rows written one after another: the rows of one competition and group repeat
// their competition and group texts, which are formatted once for the run of rows that shares them.
class RowTexts
{
public:
    QString Cell(const GameRow& row, int column, bool team);

private:
    QString competition(const GameRow& row);
    QString group(const GameRow& row);

    bool m_haveCompetition = false;
    QString m_commonName, m_stageText, m_competition;
    bool m_haveGroup = false;
    int m_playMode = 0, m_groupCnt = 0, m_groupNum = 0;
    QString m_subName, m_partCompetition, m_group;
};

// Individual tournaments: the two names belong to the same club when the
// parts from their first "(" on are equal; never when either has none.
bool SameClubByNames(const QString& name1, const QString& name2);

}  // namespace gamelist
