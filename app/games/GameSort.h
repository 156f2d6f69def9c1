#pragma once
// Sorting and searching the game lists: the entry helpers of the sort
// record, the comparison of two game rows column by column, the default
// sequence of each primary column, the match of a row against the search
// texts and the search dialog's history of texts.

#include "games/GameColumns.h"
#include "kit/ListSort.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CMatchesExSet;

namespace gamelist {

// A game's fields that BaseSort orders a list's set by (nullopt: NULL), so
// that a row re-read alone can be put where the set's order has it.
struct SetOrderKey
{
    std::optional<long> id, priority, table1;
    std::optional<int> tourneyStage, rankOffset, firstPlace, round, groupNum, matchNum;
    std::optional<QString> commonName;
};
SetOrderKey ReadSetOrderKey(CMatchesExSet& set);
// BaseSort(kind)'s order as SQLite gives it (NULL before values ascending,
// after them descending; names by the file's collation): < 0, 0 or > 0.
int CompareSetOrder(ListKind kind, const SetOrderKey& a, const SetOrderKey& b, bool groupsFirst = false);

// A sort entry: the column for ascending order, its complement for descending.
int GetSortColumn(int entry);
int GetSortDirection(int entry);
bool IsSortEntryInverse(int entry);
int MakeSortEntry(int column, bool inverse);

// One column's rule for two rows of a game list of `form` (148, 149, 150):
// r for the cell texts with direction d (1 or -1), before the overall direction.
int CompareGameCells(int form, int column, int d, const QString& t1, const QString& t2, bool commonNames,
                     const ISortRows& rows, quintptr a, quintptr b);
// The whole comparison of two rows by item data. Rows without item data go last.
int CompareGames(quintptr a, quintptr b, const SortInfo* info, const ISortRows* rows, bool commonNames = true);

// Direction 1 and the default entries of a primary column in a list of `form`.
void SetDefaultSortOrder(SortInfo& info, int form, int column);

// The sort dialog's lines (kit/ListSort.h), shared with every list view.
using listsort::EntriesOfLines;
using listsort::SortDialogLines;
using listsort::SortLine;

// The four texts of the search dialog.
struct SearchTexts
{
    QString player, competition, group, round;
};
// The cell texts a search looks at, by logical column (positions as shown).
struct SearchCells
{
    QString side1, side2, competition, group, round;
};
// Whether a row matches every non-empty search text.
bool MatchesSearch(const SearchCells& cells, const SearchTexts& texts);
// The first row after `current` that matches, -1 when none (then the next
// search starts at the top again).
int FindNextRow(int current, int rowCount, const std::function<SearchCells(int)>& cellsOf, const SearchTexts& texts);

// The history of a search box: newest first, at most 16 texts.
class CSearchHistory
{
public:
    static constexpr int kMaxEntries = 16;
    // Empty texts are skipped; an equal text moves to the top.
    void Add(const QString& text);
    const QStringList& Entries() const { return m_entries; }

private:
    QStringList m_entries;
};

}  // namespace gamelist
