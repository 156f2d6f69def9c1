#pragma once
// What the designer's lists say about an object: its kind ("Rechteck",
// "Kreis", ...) and a short line of its size, shape and turn in millimetres
// and degrees, numbers written as CvtDoubleToText writes them. The sequence
// dialog shows both for every object; the group dialog lists its members'
// kinds.

#include <QString>

namespace graphics {
class CGraObject;
}

namespace zor::forms {

QString ObjectTypeName(const graphics::CGraObject& object);
// Texts as typed (variables not put in); a group names its members' kinds,
// the one drawn last first.
QString ObjectProperties(const graphics::CGraObject& object);

}  // namespace zor::forms
