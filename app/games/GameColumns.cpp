/*
 * Describes each game list by its kind and the team flag: column masks, headings, linked columns,
 * profile section, criteria and sort. The masks start in ColumnsOf, are narrowed by the two
 * Restrict functions for the tables per match and the winning sets, and are then copied by
 * DefinitionOf. Narrowing must therefore come before DefinitionOf, while the two Restrict calls do
 * not depend on each other. Nothing here keeps state between calls.
 */
#include "games/GameColumns.h"

#include "port/StringTable.h"
#include "stringids/games.h"

namespace gamelist {

namespace {

// Indexed by logical column. A missing entry would not fail to compile but give its column a width
// of 0, so a new column needs its width here.
constexpr int kDefaultWidth[kCatalogueColumns] = {20, 20, 160, 80, 30, 30, 250, 15, 250, 70,
                                                  45, 45, 35,  45, 45, 45, 45,  45, 45,  45};

}  // namespace

// Starts from literal masks per kind, then corrects the bit of the second table for team and
// individual lists. That correction must stay last, because the literals of the two kinds are
// written without regard to it.
KindColumns ColumnsOf(ListKind kind, bool team)
{
    KindColumns k;
    if (kind == Callable) {
        k.columns = 12;
        k.all = 0xFFF;
        // Bit 1 is missing here and in the standard and important masks; the team branch at the
        // end adds it.
        k.offered = 0xFFD;
        // Bits 0, 1, 6 and 8: the two tables and the two sides.
        k.fixed = 0x143;
        // Leaves out bits 1, 5 and 9: second table, match number and start time.
        k.standard = 0xDDD;
        k.important = 0x145;
        // Leaves out bit 7, the separator, and bit 1, which team lists get back below.
        k.sortable = 0xF7D;
        k.defaultOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // A team match's second table sorts like the first.
        if (team)
            k.sortable |= listview::ColumnBit(ColTable2);
    } else {
        k.columns = team ? 14 : 20;
        k.all = team ? 0x3FFF : 0xFFFFF;
        k.offered = team ? 0x33FD : 0xFF3FD;
        // The fixed columns of the callable list plus bit 12, the result.
        k.fixed = 0x1143;
        k.standard = team ? 0x31DD : 0xFF1DD;
        k.important = team ? 0x3145 : 0xFF145;
        // Unlike in the callable list, bits 0 and 1 are off: the current and finished lists do not
        // sort by table.
        k.sortable = team ? 0x337C : 0xFF37C;
        // The current and finished lists have no callable or printed column.
        k.presetHidden = 0xC00;
        // For a team list 0x3FFF becomes 0x33FF. Columns 10 and 11 still keep their places in the
        // default order, so that it names every logical column below k.columns.
        k.all &= ~k.presetHidden;
        k.defaultOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (int c = ColSet1; c < k.columns; ++c)
            k.defaultOrder << c;
    }
    // The second table column belongs to team matches on two tables only
    // (RestrictTableColumns takes it away again for one table per match).
    if (team) {
        k.offered |= listview::ColumnBit(ColTable2);
        k.standard |= listview::ColumnBit(ColTable2);
        k.important |= listview::ColumnBit(ColTable2);
    } else {
        k.all &= ~listview::ColumnBit(ColTable2);
        k.offered &= ~listview::ColumnBit(ColTable2);
        k.standard &= ~listview::ColumnBit(ColTable2);
        k.important &= ~listview::ColumnBit(ColTable2);
    }
    return k;
}

// Takes the bit out of the sortable and fixed masks too, so no mask still names a column that is
// gone from k.all. A count of 0 is treated like one table.
void RestrictTableColumns(KindColumns& k, int tablesPerMatch)
{
    if (tablesPerMatch > 1)
        return;
    const unsigned second = listview::ColumnBit(ColTable2);
    for (unsigned* mask : {&k.all, &k.offered, &k.fixed, &k.standard, &k.important, &k.sortable})
        *mask &= ~second;
}

void RestrictSetColumns(KindColumns& k, int maxWinSets)
{
    // Callable lists (12 columns) and team lists (14) must stop here: RestrictSetBits switches set
    // columns on, which these lists do not have.
    if (k.columns < kCatalogueColumns)
        return;
    k.standard = RestrictSetBits(k.standard, maxWinSets);
    k.important = RestrictSetBits(k.important, maxWinSets);
}

// Switches all seven set columns on before taking the unneeded ones out, so columns removed for a
// shorter game come back for a longer one. 0xFF1DD becomes 0x3F1DD for 3 winning sets and 0xF1DD
// for 2; with 0 or 4 all seven stay on.
unsigned RestrictSetBits(unsigned set, int maxWinSets)
{
    unsigned unneeded = 0;
    if (maxWinSets == 3)
        unneeded = 0xC0000;  // sets 6 and 7
    else if (maxWinSets == 2)
        unneeded = 0xF0000;  // sets 4 to 7
    return (set | kSetColumns) & ~unneeded;
}

// Carries over neither offered, sortable nor presetHidden; whoever needs those must keep the
// KindColumns.
CColumnModel::Definition DefinitionOf(const KindColumns& k)
{
    CColumnModel::Definition d;
    d.columns = k.columns;
    d.all = k.all;
    d.fixed = k.fixed;
    d.defaultStandard = k.standard;
    d.defaultImportant = k.important;
    d.defaultOrder = k.defaultOrder;
    return d;
}

ColumnLook LookOf(int column, ListKind kind, bool team, bool secondTableShown)
{
    ColumnLook look;
    look.align = Align::Center;
    // The range test guards the array; a column outside the catalogue gets 45 and, further down,
    // the heading for an unknown column.
    look.width = column >= 0 && column < kCatalogueColumns ? kDefaultWidth[column] : 45;
    switch (column) {
    case ColTable1:
        if (kind != Finished)
            look.title =
                secondTableShown ? zor::FormatString(IDS_GL_COL_TABLE_N, 1) : zor::LoadString(IDS_GL_COL_TABLE);
        break;
    case ColTable2:
        if (kind != Finished)
            look.title = zor::FormatString(IDS_GL_COL_TABLE_N, 2);
        break;
    case ColCompetition:
        look.title = zor::LoadString(IDS_GL_COL_COMPETITION);
        look.align = Align::Left;
        break;
    case ColGroup:
        look.title = zor::LoadString(IDS_GL_COL_SUBCOMP);
        look.align = Align::Left;
        break;
    case ColRound: look.title = zor::LoadString(IDS_GL_COL_ROUND); break;
    case ColMatchNum: look.title = zor::LoadString(IDS_GL_COL_GAME); break;
    case ColSide1:
    case ColSide2:
        look.title = team ? zor::LoadString(IDS_GL_COL_TEAM) +
                                zor::LoadString(column == ColSide1 ? IDS_GL_SIDE_A : IDS_GL_SIDE_B)
                          : zor::FormatString(IDS_GL_COL_PLAYER_N, column == ColSide1 ? 1 : 2);
        look.align = Align::Left;
        break;
    case ColSeparator: look.title = QStringLiteral("-"); break;
    case ColStartTime: look.title = zor::LoadString(IDS_GL_COL_START); break;
    case ColCallable: look.title = zor::LoadString(IDS_GL_COL_CALLABLE); break;
    case ColPrinted: look.title = zor::LoadString(IDS_GL_COL_PRINTED); break;
    case ColResult: look.title = zor::LoadString(IDS_GL_COL_RESULT); break;
    default:
        // Columns 14 to 18 have no enumerator of their own, so the set columns are handled here by
        // range. Column 15 gives 15 - 13 + 1, set 3.
        if (column >= ColSet1 && column <= ColSet7) {
            if (team && column == ColSet1) {
                look.title = zor::LoadString(IDS_GL_COL_SETS);
                // Replaces the 45 taken from the table, as one column holds all the sets of a team
                // match.
                look.width = 55;
            } else {
                look.title = zor::FormatString(IDS_GL_COL_SET_N, column - ColSet1 + 1);
            }
        } else {
            look.title = zor::LoadString(IDS_GL_UNKNOWN_COLUMN);
        }
    }
    return look;
}

// Gives one entry per column of a linked group, each with the mask of the group. The separator's
// entry carries the mask of the two sides, 0x140, without its own bit.
QList<ColMask> LinkedColumns(bool team)
{
    QList<ColMask> links;
    const int sides = int(listview::ColumnBit(ColSide1) | listview::ColumnBit(ColSide2));
    if (team) {
        const int tables = int(listview::ColumnBit(ColTable1) | listview::ColumnBit(ColTable2));
        links << ColMask{ColTable1, tables, tables, 0, 0} << ColMask{ColTable2, tables, tables, 0, 0};
    }
    // The two sides and the separator show and hide together.
    for (int c : {int(ColSide1), int(ColSeparator), int(ColSide2)})
        links << ColMask{c, sides, sides, 0, 0};
    return links;
}

QString SectionOf(ListKind kind, bool team)
{
    // The order must follow ListKind, which is the index. The strings are part of the profile
    // section names, so changing one would cut the list off from the settings stored under it.
    static const char* const names[kListKinds] = {"Callable", "Current", "Results"};
    const QString base = team ? QStringLiteral("ViewTeamMatches\\") : QStringLiteral("ViewMatches\\");
    return base + QLatin1String(names[kind]);
}

int FormOf(ListKind kind)
{
    return kind == Callable  ? listview::form::CallGames
           : kind == Current ? listview::form::CurrentGames
                             : listview::form::FinishedGames;
}

// Reverses FormOf; any other form id falls back to Current.
ListKind KindOfForm(int form)
{
    return form == listview::form::CallGames ? Callable : form == listview::form::FinishedGames ? Finished : Current;
}

// Table1 separates the current games from the other two kinds, so no game is in two lists.
// Callable wants both result fields Null and finished wants both filled; a game off the tables
// with just one of them filled is in neither.
QString BaseCriteria(ListKind kind)
{
    switch (kind) {
    case Callable:
        return QStringLiteral("(Table1 Is Null) And (ResultWon Is Null) And (ResultLost Is Null)"
                              "And (Not (RefID1 Is Null Or RefID2 Is Null) )");
    case Current: return QStringLiteral("Not (Table1 Is Null)");
    case Finished:
        return QStringLiteral("(Table1 Is Null) And (Not (ResultWon Is Null Or ResultLost Is Null) )"
                              " And (Not (RefID1 Is Null Or RefID2 Is Null) ) And (Round <> 0)");
    }
    return QString();
}

// With groupsFirst, GroupNum moves ahead of the round; the other kinds ignore the flag. Sgn Desc
// with Abs Asc orders rounds as 1, 2, 3, 0, -1, -2, and the finished list runs the other way: -2,
// -1, 0, 3, 2, 1. ID comes last to settle ties.
QString BaseSort(ListKind kind, bool groupsFirst)
{
    switch (kind) {
    case Callable:
        if (groupsFirst)
            return QStringLiteral("CommonName Asc, TourneyStage Asc, RankOffset Asc, FirstPlace Asc, GroupNum Asc, "
                                  "Sgn(Round) Desc, Abs(Round) Asc, MatchNum Asc, ID Asc");
        return QStringLiteral("CommonName Asc, TourneyStage Asc, RankOffset Asc, FirstPlace Asc, Sgn(Round) Desc, "
                              "Abs(Round) Asc, GroupNum Asc, MatchNum Asc, ID Asc");
    case Current: return QStringLiteral("Table1, ID");
    case Finished:
        return QStringLiteral("Priority Desc, CommonName Asc, TourneyStage Asc, RankOffset Asc, GroupNum Desc, "
                              "FirstPlace Desc, Sgn(Round) Asc, Abs(Round) Desc, MatchNum Desc, ID Asc");
    }
    return QString();
}

// Begins with " And " because it is meant to follow other criteria; alone it is no valid
// condition.
QString InitialResultPart(ListKind kind)
{
    return kind == Finished ? QStringLiteral(" And (OnlyForClickTT = No)") : QString();
}

}  // namespace gamelist
