/*
 * Fixed tables that describe the list's columns: masks, order, widths, alignment, edit types and
 * show/hide commands. They are tied together by the Column enum: widths go by enum position, while
 * the order lists name the columns explicitly.
 */
#include "competitions/view/CompViewColumns.h"
#include "ResourceIds.h"

#include "foundation/vocab/Kinds.h"

namespace compview {

// 0x3FFF has fourteen bits set, as many as there are columns. The second class is then taken out
// for team and mini tournaments, but locked only in an individual mini championship.
Masks MasksFor(bool team, bool mini)
{
    // Team tournaments and mini championships never show a second class.
    Masks m{0x3FFF, Bit(Name) | Bit(PlayMode), 0x47B, team ? 0x439u : 0x431u, 0};
    if (team || mini)
        m.all &= ~Bit(Class2);
    if (mini && !team)
        m.locked = Bit(Class2);
    return m;
}

// The team order still names Class2, at the end, so both lists hold all fourteen columns.
QList<int> DefaultOrder(bool team)
{
    if (team)
        return {Name, Part, Stage, Class, Sex, Type, PlayMode, WinSets, Participants, Limit, Start, End, Fee, Class2};
    return {Name, Part, Stage, Class, Class2, Sex, Type, PlayMode, WinSets, Participants, Limit, Start, End, Fee};
}

QList<int> DefaultWidths(bool team)
{
    // The fourth width belongs to Type, wider for teams because it holds the play system there.
    return {200, 150, 150, team ? 150 : 60, 90, 50, 70, 70, 70, 70, 80, 50, 70, 80};
}

bool Centred(int column)
{
    switch (column) {
    case WinSets:
    case Participants:
    case Start:
    case End:
    case Fee:
    case Stage:
    case Limit: return true;
    default: return false;
    }
}

unsigned EditType(int column)
{
    switch (column) {
    case Class:
    case Type:
    case PlayMode:
    case WinSets: return 2;
    case Name:
    case Start:
    case End:
    case Fee:
    case Part:
    case Limit: return 1;
    default: return 0;
    }
}

// Type, Participants and Limit have two command pairs, one per tournament kind, so a search by
// column must check the kind as well.
const QList<ColumnCommand>& ColumnCommands()
{
    static const QList<ColumnCommand> commands = {
        {ID_CV_CLASS, ID_CV_CLASS_HIDE, Class, 0},
        {ID_CV_CLASS2, ID_CV_CLASS2_HIDE, Class2, TOURNEY_KIND_INDIVIDUAL},
        {ID_OV_TYPE, ID_OV_TYPE_HIDE, Type, TOURNEY_KIND_INDIVIDUAL},
        {ID_OV_PLAYSYSTEM, ID_OV_PLAYSYSTEM_HIDE, Type, TOURNEY_KIND_TEAM},
        {ID_CV_WINSETS, ID_CV_WINSETS_HIDE, WinSets, 0},
        {ID_OV_PARTICIPANTS, ID_OV_PARTICIPANTS_HIDE, Participants, TOURNEY_KIND_INDIVIDUAL},
        {ID_OV_TEAMS, ID_OV_TEAMS_HIDE, Participants, TOURNEY_KIND_TEAM},
        {ID_OV_START, ID_OV_START_HIDE, Start, 0},
        {ID_OV_END, ID_OV_END_HIDE, End, 0},
        {ID_CV_FEE, ID_CV_FEE_HIDE, Fee, 0},
        {ID_CV_SUBCOMP, ID_CV_SUBCOMP_HIDE, Part, 0},
        {ID_CV_STAGE, ID_CV_STAGE_HIDE, Stage, 0},
        {ID_CV_MAX_PLAYERS, ID_CV_MAX_PLAYERS_HIDE, Limit, TOURNEY_KIND_INDIVIDUAL},
        {ID_CV_MAX_TEAMS, ID_CV_MAX_TEAMS_HIDE, Limit, TOURNEY_KIND_TEAM},
        {ID_CV_SEX, ID_CV_SEX_HIDE, Sex, 0},
    };
    return commands;
}

}  // namespace compview
