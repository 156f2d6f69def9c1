#pragma once
// What a draw sheet holds between loading and drawing, in parts by who
// fills them: the facts read from the file (with the sheet tables the
// loaders fill: names, results, marks per slot), the user's choices, the
// layout for the device with the page tables of printed and monitor sheets,
// and what the last load reported. Screen, printer, preview and monitors
// draw from it; the page being laid out is the painter's (CSheetPage), the
// hit rectangles the layout's.

#include "games/ShownGame.h"
#include "matchadmin/MatchplanParam.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace zor::drawsheets {

enum PlanType { kNoPlan = -1, kKoPlan = 0, kGroupPlan = 1, kDoubleKoPlan = 2, kSwissPlan = 3 };
enum SheetDevice { kDisplay = 0, kPrinter = 1, kMonitor = 2 };

// One page of an elimination sheet: round columns FirstRound..LastRound and
// the positions FirstPos..FirstPos+PosCount-1 of column FirstRound. Swiss
// pages: first round, end round, first row, end row (ends exclusive).
struct KoPrint
{
    int FirstRound = 0;
    int LastRound = 0;
    int FirstPos = 0;
    int PosCount = 0;
    bool operator==(const KoPrint&) const = default;
};

// One page of a double-elimination sheet: winners', losers' and finals part;
// a part not shown holds first 0, last -1.
struct DoubleKoPrint
{
    int FirstRound = 0, LastRound = -1, FirstPos = 0, PosCount = 0;
    int FirstLoserRound = 0, LastLoserRound = -1, FirstLoserPos = 0, LoserPosCount = 0;
    int FirstFinal = 0, LastFinal = -1, Reserved1 = 0, Reserved2 = 0;
    bool operator==(const DoubleKoPrint&) const = default;
};

// One position of an elimination sheet or one row of a group or Swiss
// table: the entry shown there and its texts. Elimination sheets use the
// first four fields.
struct SheetSlot
{
    QString Name, PosText;
    long PartID = 0;
    QString Note1;  // elimination: the origin below the name; Swiss: the first tie-break note
    int Position = 0;
    QString SetsText, PointsText, RankText;
    QString TieBreak1, TieBreak2, TieBreak3;
    QString Note2, Note3;
    int RankCode = -1;
};

// One game of an elimination sheet or one cell of a group or Swiss table:
// its game and marks. Elimination sheets use the first three fields.
struct SheetCell
{
    QString StartTime, Table;
    long GameID = 0;
    QString CellText;
    int TakenOver = 0;
    int Opponent = 0;
};

// One field of every slot or cell, in table order.
template <class Record, class T> QList<T> SheetColumn(const QList<Record>& table, T Record::*field)
{
    QList<T> column;
    column.reserve(table.size());
    for (const Record& record : table)
        column.append(record.*field);
    return column;
}

// Read from the file: filled by the load (CMatchPlanLoader and the loader
// of the plan type) and valid from a load until the next one; nothing else
// writes it.
struct SheetFacts
{
    // n empty slots (positions of elimination sheets) or cells (games);
    // rows and cells are the same tables under the group and Swiss names.
    void ResizePositions(int n);
    void ResizeGames(int n);
    void ResizeRows(int n);
    void ResizeCells(int n);
    // Every sheet table empty (a competition with nothing to show).
    void ClearTables();

    long m_CompID = 0;
    long m_SubCompID = 0;
    int m_PlayMode = kNoPlan;
    bool m_HasNextPlayMode = false;
    short m_NextPlayMode = 0;
    bool m_HasStatus = false;  // false: the draw has not been made
    short m_Status = 0;
    int m_CompType = 0;
    bool m_bThirdPlace = false;
    bool m_bSecondFinal = false;
    bool m_bPlacementGames = false;
    int m_RankOffset = 0;
    int m_FirstPlace = 1;

    int m_FieldSize = 0;
    int m_RoundCnt = 0;
    int m_LoserRoundCnt = 0;

    QList<unsigned> m_GroupNums;
    QList<unsigned> m_GroupSizes;
    int m_GroupCnt = 0;
    int m_MaxGroupSize = 0;
    // The rounds the loaded groups' games reach (the round chooser's choices), counted while their games
    // are read; -1 when the load counted none.
    int m_GroupRoundCnt = -1;
    // A game of the list below a group's table ("ShowGamesBelow").
    struct GroupGame
    {
        int Round = 0;
        long GameID = 0;
        long RefID1 = 0;
        long RefID2 = 0;
        QString Name1, Name2;  // the entries' stored names, club in " (...)"
        QString Result;        // from the first side, with the set scores
    };
    // By group index, in round and game order.
    QList<QList<GroupGame>> m_GroupGames;

    // Sheet tables; which index means what depends on the plan type.
    QList<SheetSlot> m_Slots;
    QList<SheetCell> m_Cells;
    // Every game the load read, as it was then (by game ID): a command
    // started from the sheet compares with what the sheet showed.
    QHash<long, ShownGame> m_ShownGames;

    // A slot or cell, or an empty one outside the tables.
    const SheetSlot& Slot(qsizetype i) const;
    const SheetCell& Cell(qsizetype i) const;
};

// Chosen by the user: the options read from the settings ("ViewMatchPlan",
// SheetOptions.h) and the view's sizes and sorting. The sheet's holder (the
// view, the monitor, the print job) fills it before it loads; the loaders
// only read it (the sorting of group and Swiss rows).
struct SheetChoices
{
    int m_PrintSize = 100;

    int m_ShowGamesBelow = 0;
    int m_ShowGamesLimit = 10;
    int m_SuppressTables = 0;
    int m_SkipEmptyPages = 0;
    int m_ShowStartTimes = 0;
    int m_SortForRanks = 0;
    int m_OptimizeWindowUpdates = 1;
};

// Laid out for a device: the layout set read for it, the page and sheet
// extents, and the page tables CSheetPages cuts (with the page capacity it
// puts into the layout). The holder lays out after loading; the print job
// and the monitor each lay out their own copy of the sheet.
struct SheetDeviceLayout
{
    int m_Device = kDisplay;
    CMatchplanParam m_Param;
    bool m_bFitToWindow = false;

    int m_PageWidth = 0;
    int m_PageHeight = 0;
    int m_SheetWidth = 0;
    int m_SheetHeight = 0;
    short m_Orientation = 0;  // 1 portrait, 2 landscape
    QList<KoPrint> m_KoPages;
    QList<DoubleKoPrint> m_DoubleKoPages;
};

// What the last load reports beside the facts; the load empties it first.
struct SheetLoadOutcome
{
    // Why the last load shows no sheet although the competition exists
    // (a field too large for a bracket); empty otherwise.
    QString m_LoadMessage;
    // Entries or games the last load could not place into a cell.
    QStringList m_Unplaced;
};

// A sheet: its parts, each filled by its own owner. Painters read it const.
class CMatchPlanData
{
public:
    using GroupGame = SheetFacts::GroupGame;

    int PositionCount() const { return int(facts.m_Slots.size()); }

    SheetFacts facts;
    SheetChoices choices;
    SheetDeviceLayout device;
    SheetLoadOutcome outcome;
};

}  // namespace zor::drawsheets
