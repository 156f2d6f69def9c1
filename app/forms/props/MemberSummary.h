#pragma once
// What the group dialog's member list shows of a member: its kind ("Objekt")
// and a one-line summary of its properties ("Eigenschaften"), numbers in mm
// and degrees as the dialogs show them.

#include <QString>

namespace graphics {
class CGraObject;
}

namespace zor::forms {

QString MemberTypeName(const graphics::CGraObject& object);
QString MemberProperties(const graphics::CGraObject& object);

}  // namespace zor::forms
