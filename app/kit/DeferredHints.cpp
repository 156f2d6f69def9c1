#include "kit/DeferredHints.h"

void CDeferredHints::Keep(long hint, CObject* hintObject)
{
    const bool first = m_hint == 0;
    m_hint |= hint;
    if (auto* object = dynamic_cast<CHintObject*>(hintObject)) {
        if (first)
            m_object = *object;
        else
            m_object.Join(*object);
    } else {
        // A change without named games and competition: any row may have changed.
        m_object.Join(CHintObject());
    }
}

void CDeferredHints::Clear()
{
    m_hint = 0;
    m_object.Init();
}

long CDeferredHints::Take(CHintObject& object)
{
    const long hint = m_hint;
    object = m_object;
    Clear();
    return hint;
}
