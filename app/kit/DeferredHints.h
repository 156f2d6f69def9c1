#pragma once
// The change announcements a hidden, inactive list view keeps instead of
// handling them, until it becomes active or the frame's timer asks: the hint
// words joined and the games they name (one announcement naming no games
// makes every row one that may have changed).

#include "foundation/document/HintObject.h"

class CDeferredHints
{
public:
    // The hint words kept; 0: none.
    long Pending() const { return m_hint; }
    void Keep(long hint, CObject* hintObject);
    void Clear();
    // The kept hint words (0: none) and their object; nothing is kept after.
    long Take(CHintObject& object);

private:
    long m_hint = 0;
    CHintObject m_object;
};
