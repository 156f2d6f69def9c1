#pragma once
// The designer's editing commands work on a form through this narrow view of
// it: its objects in drawing order (index 0 at the bottom), its focus index
// and its page size. The designer's form definition provides it; so can a
// plain list in tests.

#include "graphics/GraObject.h"

#include <QSize>

#include <memory>

namespace zor::forms {

class IFormObjects
{
public:
    virtual ~IFormObjects() = default;

    virtual int Count() const = 0;
    // Null outside 0..Count()-1.
    virtual graphics::CGraObject* At(int index) const = 0;
    virtual void Append(std::unique_ptr<graphics::CGraObject> object) = 0;
    // Removes the entry and hands the object over.
    virtual std::unique_ptr<graphics::CGraObject> Take(int index) = 0;
    virtual int Focus() const = 0;
    virtual void SetFocus(int index) = 0;
    // Paper size in 0.01 mm.
    virtual QSize PageSize() const = 0;
};

}  // namespace zor::forms
