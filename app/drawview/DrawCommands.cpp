/*
 * Maps a play mode to a field class and works out from a snapshot of the view's state which draw
 * commands are enabled. EnabledCommands keeps no state, so its inputs must be gathered afresh
 * after each change.
 */
#include "drawview/DrawCommands.h"

#include "foundation/vocab/Kinds.h"

namespace zor::drawview {

FieldClass FieldClassFor(int playMode, bool hasNextPlayMode)
{
    switch (playMode) {
    case PLAY_MODE_GROUPS: return FieldClass::Groups;
    case PLAY_MODE_DOUBLE_KO: return FieldClass::DoubleKo;
    case PLAY_MODE_SWISS: return hasNextPlayMode ? FieldClass::SwissGroups : FieldClass::Swiss;
    default: return FieldClass::Ko;
    }
}

bool IsGroupFieldClass(FieldClass c)
{
    return c == FieldClass::Groups || c == FieldClass::SwissGroups;
}

bool IsSwissFieldClass(FieldClass c)
{
    return c == FieldClass::Swiss || c == FieldClass::SwissGroups;
}

CommandState EnabledCommands(const CommandInputs& in)
{
    CommandState st;
    // Set before the early return, so refreshing stays possible while the other commands are
    // disabled.
    st.refresh = in.entrantRows || in.positionRows;
    if (!in.commandsEnabled || !in.hasField)
        return st;
    const bool swiss = IsSwissFieldClass(in.field);
    const bool groups = IsGroupFieldClass(in.field);
    const int s = in.shownRound;
    const int c = in.currentRound;
    const int g = in.groupIndex;
    const int l = in.lowestRoundCount;
    // Round states that forbid drawing and storing alike.
    const bool groupBlock =
        swiss && groups && ((g > 0 && s == 1) || (g == 0 && s > 1 && !in.groupsLevel) || (l > 0 && s > l));
    // Round 1 does not count as past, even when the current round is 3.
    const bool pastRound = swiss && s > 1 && (s != c || in.takenOverRound);
    const bool filledLater = swiss && in.fieldRound > 1 && !in.drawEmpty;

    st.start = in.entrantRows;
    if (swiss && (s > c || groupBlock || filledLater))
        st.start = false;

    st.takeOver = in.hasParticipants && (!in.drawEmpty || in.entrantRows);
    if (swiss && (pastRound || groupBlock))
        st.takeOver = false;
    // A draw filled in a later round can be taken over only once no entrant rows remain.
    if (swiss && filledLater && in.entrantRows)
        st.takeOver = false;

    st.remove = !in.drawEmpty && !pastRound;
    st.roundCount = swiss && in.hasParticipants;
    return st;
}

}  // namespace zor::drawview
