#pragma once
// The fourteen columns of the competitions list, their masks per tournament
// kind and the show/hide commands of the optional ones. Plain data shared by
// the view, its core helpers and the tests.

#include "kit/ListViewTypes.h"

#include <QList>

namespace compview {

enum Column : int {
    Name,
    Class,
    Class2,  // individual tournaments only
    Type,    // competition type (individual) or team play system (team)
    PlayMode,
    WinSets,
    Participants,  // read-only: the entries module keeps the count
    Start,
    End,
    Fee,
    Part,
    Stage,  // read-only
    Limit,
    Sex,  // read-only
    ColumnCount
};

constexpr unsigned Bit(int column)
{
    return listview::ColumnBit(column);
}

struct Masks
{
    unsigned all;
    unsigned fixed;
    unsigned standard;
    unsigned important;
    unsigned locked;
};

// The column masks of a tournament kind; a mini championship has no second class.
Masks MasksFor(bool team, bool miniChampionship);
// Default order of the columns (team tournaments: without the second class).
QList<int> DefaultOrder(bool team);
// Default widths by column index.
QList<int> DefaultWidths(bool team);
// Whether a column is centred (else left-aligned), and its list edit type
// (0 read-only, 1 edit, 2 drop-down).
bool Centred(int column);
unsigned EditType(int column);

// One optional column's commands: "Ansicht/Spalten" item and the context menu's "hide".
struct ColumnCommand
{
    unsigned show;
    unsigned hide;
    int column;
    int kind;  // TOURNEY_KIND_* the pair belongs to; 0 both kinds
};
const QList<ColumnCommand>& ColumnCommands();

}  // namespace compview
