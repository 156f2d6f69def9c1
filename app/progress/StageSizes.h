#pragma once
// Sizes that a stage passes on to the stage after it.

// The default group count of a group stage that follows one of n groups.
inline int DefaultNextGroupCount(int n)
{
    return n / 2;
}
