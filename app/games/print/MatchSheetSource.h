#pragma once
// What the team match sheets print, read from the tournament file without
// widgets. Before the sheets of real team matches are read, Prepare gives
// each match its line-ups where the teams' standard line-ups are to be used
// automatically ("ViewMatches"/"AutoTeamSelection") and creates or updates
// its single games, all in one transaction; then Read turns a match into
// the texts of its sheet, team A first (ExchangeTeamAB turns every side and
// score). Blank sheets are made from a play system alone.

#include "games/print/MatchSheetLayout.h"

#include <QList>

#include <optional>

class CZorDocument;

namespace sheetprint {

// The print modes (those of the options dialog).
enum SheetMode {
    ModeNone = -1,  // as 0 to 2: tables shown, marked printed
    ModeUnprinted = 0,
    ModeSelectedCallable = 1,
    ModeSelectedCurrent = 2,
    ModeFinished = 3,  // not marked printed, no tables
    ModeBlank = 4,
};
// Whether a real print of the mode marks the team matches printed.
bool MarksPrinted(int mode);

// The score columns of one game as the sheet shows them.
struct GameScoreInput
{
    bool hasResult = false;  // ResultWon and ResultLost set
    int resultWon = 0;       // RefID1 side
    int resultLost = 0;
    int setWon[7] = {};
    int setLost[7] = {};
    bool setHas[7] = {};
    // Counts towards a walk-over: the game is among the first win-points
    // games (singles games only, when doubles are not played).
    bool walkOverGame = false;
};
struct MatchScoreInput
{
    bool exchanged = false;
    int winSets = 3;
    int winPoints = 0;
    bool teamResult = false;  // the team match's ResultWon and ResultLost set
    int teamWon = 0;
    int teamLost = 0;
};
// Fills sets, setsText and gamesText of the row.
void ScoreGame(const GameScoreInput& game, const MatchScoreInput& match, SheetGame& row);

// The names of an entry's stored name, whole: the text before its first "("
// (the clubs), a pair's two names with their first names joined by " / ".
QString EntryNames(const QString& entryName);

// Marks the team matches printed in one transaction and publishes it; rows changed.
int MarkSheetsPrinted(CZorDocument* doc, const QList<long>& teamMatchIDs);

class CMatchSheetSource
{
public:
    explicit CMatchSheetSource(CZorDocument* doc);

    // The sheet height for a play system; 0 after the message when the system is unknown.
    int HeightOfSystem(int playSystem);
    // The largest sheet of the team matches; 0 when one has an unknown play system.
    int HeightOf(const QList<long>& teamMatchIDs);
    // Line-ups assigned automatically and single games created or updated,
    // for every match in one transaction; the change is published.
    void Prepare(const QList<long>& teamMatchIDs);
    // The sheet of a team match; empty when it is gone. showTables: the
    // table fields are filled (modes 0 to 2).
    std::optional<SheetContent> Read(long teamMatchID, bool showTables);
    // A blank sheet of the play system.
    SheetContent Blank(int playSystem);

    bool AutoLineups() const { return m_autoLineups; }
    bool SinglesOnly() const { return m_singlesOnly; }

private:
    CZorDocument* m_doc;
    bool m_autoLineups = false;
    bool m_singlesOnly = false;
    QList<long> m_prepared;
    // The play-system variants the game creation reported, by team match.
    QList<QPair<long, int>> m_variants;
    QList<long> m_lineupsFound;
};

}  // namespace sheetprint
