#pragma once
// The object a change passes to the views with its hint word: which
// competition (name) and sub-competition (subname, 0 = none) changed. The
// sender makes it on the stack; it lives only for the update.

#include "docview/Object.h"

class CHintObject : public CObject
{
public:
    CHintObject() = default;
    CHintObject(long nameId, long subnameId) : name(nameId), subname(subnameId) {}
    CHintObject(const CHintObject&) = default;
    CHintObject& operator=(const CHintObject&) = default;
    ~CHintObject() override = default;

    void Init() { name = subname = 0; }
    // This object when it names a competition, else null (subname alone does not count).
    CHintObject* GetObjectPtr() { return name != 0 ? this : nullptr; }

    long name = 0;
    long subname = 0;
};
