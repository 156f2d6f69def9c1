#pragma once
// Ends a write of the upgrade's data steps on a set: an Edit that met a record
// another instance had deleted or changed left no edit mode, so there is
// nothing to store. True when the record was written.

namespace zor::document {

template <class Set> bool StoreEdit(Set& set)
{
    if (!set.IsEditing())
        return false;
    set.Update();
    return true;
}

}  // namespace zor::document
