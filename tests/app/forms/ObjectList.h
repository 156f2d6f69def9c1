/*
 * Keeps the objects in a vector that owns them, in the order they were appended, with the focus as
 * a separate index that is -1 at the start and that adding or taking objects leaves alone.
 */
#pragma once
// A plain list of form objects for the editing commands' tests.

#include "forms/FormObjects.h"

#include <vector>

namespace formtest {

class ObjectList : public zor::forms::IFormObjects
{
public:
    ObjectList() = default;
    ObjectList(const ObjectList& other) { *this = other; }
    // The objects are cloned through CreateCopy, so changing one list leaves the other's objects
    // as they were.
    ObjectList& operator=(const ObjectList& other)
    {
        objects.clear();
        for (const auto& o : other.objects)
            objects.push_back(o->CreateCopy());
        focus = other.focus;
        return *this;
    }

    int Count() const override { return int(objects.size()); }
    graphics::CGraObject* At(int i) const override
    {
        return i >= 0 && i < Count() ? objects[size_t(i)].get() : nullptr;
    }
    void Append(std::unique_ptr<graphics::CGraObject> o) override { objects.push_back(std::move(o)); }
    // Unlike At, this does not check i, so it must be a valid index.
    std::unique_ptr<graphics::CGraObject> Take(int i) override
    {
        auto o = std::move(objects[size_t(i)]);
        objects.erase(objects.begin() + i);
        return o;
    }
    int Focus() const override { return focus; }
    void SetFocus(int i) override { focus = i; }
    QSize PageSize() const override { return QSize(21000, 29700); }

    std::vector<std::unique_ptr<graphics::CGraObject>> objects;
    int focus = -1;
};

}  // namespace formtest
