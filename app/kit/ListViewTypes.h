#pragma once
// The shared words of the list views: the form (template) id that selects a
// view's comparison rules, the column sets, the answers of a delete query and
// the largest column count a mask holds.

#include "ResourceIds.h"

namespace listview {

// Form ids of the list views; the sort rules are keyed by them.
namespace form {
constexpr int Competitions = 133;
constexpr int Clubs = 136;
constexpr int Teams = 138;
constexpr int TeamPlayersOfTeam = 139;
constexpr int IndividualPlayers = 140;
constexpr int CallGames = 148;
constexpr int CurrentGames = 149;
constexpr int FinishedGames = 150;
constexpr int Classes = 152;
constexpr int TeamPlayers = 153;
constexpr int Results = 177;
constexpr int TimePlan = 277;
constexpr int Overview = 286;
}  // namespace form

// The column set in force ("SpecColumnsCode").
enum ColumnSet : int { SetUser = 0, SetAll = 1, SetStandard = 2, SetImportant = 3 };

// What a view answers when asked whether a row may be deleted.
enum DeleteAnswer : int { KeepRow = 0, DeleteRow = 1, StopRun = 2 };

// One bit per column in a DWORD mask.
constexpr int kMaxColumns = 32;
inline constexpr unsigned ColumnBit(int column)
{
    return column >= 0 && column < kMaxColumns ? 1u << column : 0u;
}
inline constexpr unsigned AllBits(int columns)
{
    return columns >= kMaxColumns ? 0xFFFFFFFFu : (1u << columns) - 1u;
}

// The main frame's timer after a child frame was resized; each view then
// applies the hints it collected while hidden.
constexpr int kDeferredHintTimer = 77;

// The first editor's control id of a row's cell editors (list column = id - base).
constexpr unsigned kCellEditorBaseId = 2000;

// Commands of the list views' menus.
namespace cmd {
constexpr unsigned PrinterSetup = 57606;  // "D&rucker einrichten..."
constexpr unsigned PrintDirect = 57608;
}  // namespace cmd

// The record navigation state: which moves are possible.
namespace nav {
constexpr unsigned NextPossible = 1;
constexpr unsigned LastPossible = 2;
constexpr unsigned BackwardPossible = 4;
}  // namespace nav

}  // namespace listview
