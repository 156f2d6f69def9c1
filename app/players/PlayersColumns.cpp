/*
 * Holds the fixed column table and the rules that fit it to a tournament. DecideColumnSets starts
 * from the view's own sets, lets each fact remove, add or hide columns, and finally trims the
 * results against what is offered. It works on plain values and keeps no state, so equal facts
 * give equal sets.
 */
#include "players/PlayersColumns.h"

#include "foundation/vocab/Kinds.h"
#include "port/StringTable.h"
#include "stringids/players.h"

namespace players {

namespace {
// Indexed directly by the Column enum, so the rows must stay in its order; a new column needs its
// row at the same position.
const ColumnInfo kColumns[ColumnCount] = {
    {IDS_PV_COL_NAME, 130, Align::Left, edit::Text},
    {IDS_PV_COL_PRENAME, 100, Align::Left, edit::Text},
    {IDS_PV_COL_CLUB, 150, Align::Left, edit::List},
    {IDS_PV_COL_CLASS, 95, Align::Left, edit::List},
    {IDS_PV_COL_ANNOUNCED, 50, Align::Center, edit::Check},
    {IDS_PV_COL_PRESENT, 50, Align::Center, edit::Check},
    {IDS_PV_COL_PAID, 50, Align::Center, edit::Check},
    {IDS_PV_COL_BIRTHYEAR, 80, Align::Center, edit::Text},
    {IDS_PV_COL_TTR, 80, Align::Center, edit::Text},
    {IDS_PV_COL_LICENSE, 80, Align::Center, edit::Text},
    {IDS_PV_COL_STARTNUM, 60, Align::Center, edit::Text},
    {IDS_PV_COL_PREVRANK, 50, Align::Center, edit::None},
    {IDS_PV_COL_PREVORGANIZER, 150, Align::Left, edit::None},
    {IDS_PV_COL_TEAM, 150, Align::Left, edit::List},
    {IDS_PV_COL_DISTRICT, 120, Align::Left, edit::None},
    {IDS_PV_COL_REGION, 120, Align::Left, edit::None},
    {IDS_PV_COL_SEX, 80, Align::Left, edit::List},
    {IDS_PV_COL_SINGLES, 50, Align::Center, edit::Check},
    {IDS_PV_COL_DOUBLES, 50, Align::Center, edit::Check},
    {IDS_PV_COL_MIXED, 50, Align::Center, edit::Check},
};
}  // namespace

const ColumnInfo& Info(int column)
{
    // Static, so the returned reference stays valid for an unknown index too.
    static const ColumnInfo unknown = {IDS_PV_UNKNOWN, 80, Align::Left, edit::None};
    return column >= 0 && column < ColumnCount ? kColumns[column] : unknown;
}

QString ColumnTitle(int column, bool miniChampionship, bool showBirthDate)
{
    // Only the club and birth titles vary; other indexes, unknown ones included, take the title
    // Info gives.
    if (column == ColClub && miniChampionship)
        return zor::LoadString(IDS_PV_COL_TOWN);
    if (column == ColBirth)
        return zor::LoadString(showBirthDate ? IDS_PV_COL_BIRTHDATE : IDS_PV_COL_BIRTHYEAR);
    return zor::LoadString(Info(column).titleId);
}

unsigned CompTypeEditor(bool offered)
{
    // The read-only flag is combined with the check kind, so the cell still shows a check box that
    // cannot be changed.
    return offered ? edit::Check : edit::Check | edit::ReadOnly;
}

ColumnSets DecideColumnSets(const ColumnFacts& f)
{
    ColumnSets s;
    s.all = f.all;
    s.standard = f.standard;
    s.important = f.important;
    // With fromAll false the column leaves the preset sets but is still offered, so it can be
    // shown by choice.
    auto drop = [&](unsigned bits, bool fromAll) {
        s.standard &= ~bits;
        s.important &= ~bits;
        if (fromAll)
            s.all &= ~bits;
    };
    const unsigned previous = Bit(ColPrevRank) | Bit(ColPrevOrganizer);
    if (f.miniChampionship) {
        // Minis have neither ratings nor licences; the previous round's place matters from district level on.
        drop(Bit(ColTTR) | Bit(ColLicense), true);
        // At level 2 the previous placing and organizer join the standard set but not the
        // important one; at level 1 they stay on offer and are merely hidden at the first fill.
        if (f.miniLevel >= 2) {
            s.standard |= previous;
            s.important &= ~previous;
        } else {
            s.hiddenAtFill |= previous;
        }
    } else {
        drop(previous, true);
    }
    // Clearing them in all is enough, since the final masking takes them out of the other sets.
    if (f.tourneyKind == TOURNEY_KIND_TEAM)
        s.all &= ~(Bit(ColSingles) | Bit(ColDoubles) | Bit(ColMixed));
    if (f.federationStructure == 1)
        drop(Bit(ColDistrict), true);
    if (f.tourneyKind == TOURNEY_KIND_INDIVIDUAL && f.autoCompTypeColumns) {
        const bool offered[] = {f.hasSingles, f.hasDoubles, f.hasMixed};
        for (int i = 0; i < 3; ++i)
            if (!offered[i]) {
                // The offered array follows the enum order: i = 1 is doubles, ColSingles + 1 = 18
                // = ColDoubles.
                drop(Bit(ColSingles + i), false);
                s.hiddenAtFill |= Bit(ColSingles + i);
            }
    }
    if (f.tourneyKind == TOURNEY_KIND_TEAM) {
        if (f.teamKind == TEAM_KIND_DISTRICTS && f.federationStructure != 1)
            s.standard |= Bit(ColDistrict);
        else if (f.teamKind == TEAM_KIND_REGIONS)
            s.standard |= Bit(ColRegion);
    }
    // The fixed columns are added before masking, so a standard set of 0x10 becomes 0x1F, yet a
    // column absent from all is not brought back.
    s.standard = (s.standard | kFixedColumns) & s.all;
    s.important = (s.important | kFixedColumns) & s.all;
    // Keeps the fixed columns from being hidden and drops bits of columns not offered.
    s.hiddenAtFill &= s.all & ~kFixedColumns;
    return s;
}

}  // namespace players
