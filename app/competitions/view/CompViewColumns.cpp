#include "competitions/view/CompViewColumns.h"

#include "foundation/vocab/Kinds.h"

namespace compview {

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

QList<int> DefaultOrder(bool team)
{
    if (team)
        return {Name, Part, Stage, Class, Sex, Type, PlayMode, WinSets, Participants, Limit, Start, End, Fee, Class2};
    return {Name, Part, Stage, Class, Class2, Sex, Type, PlayMode, WinSets, Participants, Limit, Start, End, Fee};
}

QList<int> DefaultWidths(bool team)
{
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
    case Limit:
        return true;
    default:
        return false;
    }
}

unsigned EditType(int column)
{
    switch (column) {
    case Class:
    case Type:
    case PlayMode:
    case WinSets:
        return 2;
    case Name:
    case Start:
    case End:
    case Fee:
    case Part:
    case Limit:
        return 1;
    default:
        return 0;
    }
}

const QList<ColumnCommand>& ColumnCommands()
{
    static const QList<ColumnCommand> commands = {
        {33248, 33249, Class, 0},
        {33250, 33251, Class2, TOURNEY_KIND_INDIVIDUAL},
        {33067, 33073, Type, TOURNEY_KIND_INDIVIDUAL},
        {33119, 33120, Type, TOURNEY_KIND_TEAM},
        {33110, 33111, WinSets, 0},
        {33044, 33048, Participants, TOURNEY_KIND_INDIVIDUAL},
        {33159, 33160, Participants, TOURNEY_KIND_TEAM},
        {33083, 33084, Start, 0},
        {33219, 33222, End, 0},
        {33261, 33262, Fee, 0},
        {33291, 33292, Part, 0},
        {33289, 33290, Stage, 0},
        {33297, 33299, Limit, TOURNEY_KIND_INDIVIDUAL},
        {33298, 33300, Limit, TOURNEY_KIND_TEAM},
        {33319, 33320, Sex, 0},
    };
    return commands;
}

}  // namespace compview
