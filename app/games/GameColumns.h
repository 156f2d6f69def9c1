#pragma once
// The game lists without widgets: the three list kinds (callable, current,
// finished games), the catalogue of 20 logical columns that they share, the
// column masks and default order of each kind, their profile sections and
// the criteria and sort each kind reads its games with.

#include "kit/ColumnChooser.h"
#include "kit/ColumnModel.h"

#include <QList>
#include <QString>

namespace gamelist {

enum ListKind : int { Callable = 0, Current = 1, Finished = 2 };
constexpr int kListKinds = 3;

// Logical columns; bit n of every mask stands for column n.
enum Column : int {
    ColTable1 = 0,
    ColTable2 = 1,
    ColCompetition = 2,
    ColGroup = 3,  // the sub-competition
    ColRound = 4,
    ColMatchNum = 5,
    ColSide1 = 6,
    ColSeparator = 7,
    ColSide2 = 8,
    ColStartTime = 9,
    ColCallable = 10,
    ColPrinted = 11,
    ColResult = 12,
    ColSet1 = 13,  // team lists: the one column "Sätze"
    ColSet7 = 19,
};
constexpr int kCatalogueColumns = 20;
constexpr unsigned kSetColumns = 0xFE000;  // columns 13 to 19

enum class Align { Left, Center };

struct ColumnLook
{
    QString title;
    Align align = Align::Left;
    int width = 0;  // default width
};

// What a list kind declares of its columns.
struct KindColumns
{
    int columns = 0;  // 12 callable, 20 individual current and finished, 14 team
    unsigned all = 0;
    unsigned offered = 0;
    unsigned fixed = 0;
    unsigned standard = 0;
    unsigned important = 0;
    unsigned sortable = 0;
    unsigned presetHidden = 0;  // hidden whatever the profile says (columns the kind has not)
    QList<int> defaultOrder;
};

KindColumns ColumnsOf(ListKind kind, bool team);
// Only the set columns a game can need: with at most 3 winning sets the 6th
// and 7th set columns leave the standard and important sets, with 2 the 4th
// to 7th. 0 (no competition) changes nothing.
void RestrictSetColumns(KindColumns& columns, int maxWinSets);
// The same for one standard or important set.
unsigned RestrictSetBits(unsigned set, int maxWinSets);
// Team matches on one table each have no second table column.
void RestrictTableColumns(KindColumns& columns, int tablesPerMatch);
CColumnModel::Definition DefinitionOf(const KindColumns& columns);

// Heading, alignment and default width of a column. `secondTableShown`:
// column 1 is shown, so column 0 reads "Tisch 1"; the finished lists give
// the two table columns no heading.
ColumnLook LookOf(int column, ListKind kind, bool team, bool secondTableShown);
// The columns that show and hide together in the column chooser.
QList<ColMask> LinkedColumns(bool team);

// Profile section of a kind: "ViewMatches\Callable" ... "ViewTeamMatches\Results".
QString SectionOf(ListKind kind, bool team);
// Form (template) id of a kind: 148, 149, 150.
int FormOf(ListKind kind);
ListKind KindOfForm(int form);

// The criteria that select a kind's games, and its record order.
QString BaseCriteria(ListKind kind);
// groupsFirst: the callable list under "Nur aktuelle Runde" (groups before rounds).
QString BaseSort(ListKind kind, bool groupsFirst = false);
// The fourth part a kind starts with (the finished list leaves out the
// copies kept for the federation export).
QString InitialResultPart(ListKind kind);

}  // namespace gamelist
